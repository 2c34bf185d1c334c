/*
 * Runs the segments mode: computes field lines from sixteen charge texts or from the default set,
 * then prints the number of stored segments and a line for each. Printing waits until the
 * computation has succeeded, so an Error there leaves a single error line and no partial list.
 */
#include <cstdio>
#include <memory>

#include "cli_charges.h"
#include "cli_modes.h"
#include "core/error.h"
#include "field/field_line_computation.h"

namespace vornalis::cli {

namespace {

void PrintSegmentsUsage(std::FILE* to) {
  std::fprintf(to,
               "usage: vornalis-cli segments [Q1 X1 Y1 Z1 Q2 X2 Y2 Z2 Q3 X3 Y3 Z3 Q4 X4 Y4 Z4]\n"
               "  the charge table as the charge grid reads it (default set if absent)\n"
               "prints 'count N', then 'i sx sy sz ex ey ez' for every stored segment\n");
}

}  // namespace

int RunSegments(const std::vector<std::string>& args) {
  if (AsksForHelp(args)) {
    PrintSegmentsUsage(stdout);
    return FinishOutput(0);
  }
  if (!args.empty() && args.size() != 4 * kChargeEntries) {
    std::fprintf(stderr, "vornalis-cli segments: takes 16 charge texts or none, not %zu\n",
                 args.size());
    PrintSegmentsUsage(stderr);
    return 2;
  }
  auto field = std::make_unique<FieldLineComputation>();
  try {
    if (args.empty()) {
      field->PrepareFieldLines(true);
    } else {
      // The table must be stored before the lines are prepared; false keeps the default set out.
      field->StoreChargeTable(ParseChargeTable(ChargeTextsOf(args)));
      field->PrepareFieldLines(false);
    }
  } catch (const Error& e) {
    std::printf("error %s\n", e.what());
    return FinishOutput(1);
  }
  std::printf("count %d\n", field->SegmentCount());
  // Segments are numbered from 1, so the loop includes SegmentCount itself.
  for (int i = 1; i <= field->SegmentCount(); ++i) {
    // Seventeen significant digits are enough to read back the same double.
    const Segment& s = field->Segments(i);
    // A stored real is exact in a double.
    std::printf("%d %.17g %.17g %.17g %.17g %.17g %.17g\n", i, s.Start.x.AsDouble(),
                s.Start.y.AsDouble(), s.Start.z.AsDouble(), s.End.x.AsDouble(), s.End.y.AsDouble(),
                s.End.z.AsDouble());
  }
  return FinishOutput(0);
}

}  // namespace vornalis::cli
