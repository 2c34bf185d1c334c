/*
 * Gives each positive charge a number of lines in proportion to the largest charge, traces them
 * from offsets around it, and makes the filled store the visible one at the end.
 */
#include <cmath>

#include "field/field_lines.h"
#include "field/seed_offsets.h"

namespace vornalis {

void FieldLineComputation::ComputeFieldLines() {
  MaxCharge = Charge[1];
  for (ChargeIndex = 2; ChargeIndex <= kChargeEntries; ++ChargeIndex) {
    if (Charge[ChargeIndex] > MaxCharge) MaxCharge = Charge[ChargeIndex];
  }
  SegmentTotal = 0;
  for (SeedCharge = 1; SeedCharge <= kChargeEntries; ++SeedCharge) {
    const std::int32_t q = Charge[SeedCharge];
    if (q <= 0) continue;
    // nearbyintl follows the default rounding mode: a half goes to the even integer.
    const long double lines = nearbyintl(kMaxLinesPerCharge * static_cast<long double>(q) /
                                         static_cast<long double>(MaxCharge));
    const int n = static_cast<int>(lines);
    // Seed rows are taken in order: with MaxCharge 2, a charge of 1 gets 13 lines, the eight cube
    // diagonals and five of the six axis directions.
    for (SeedIndex = 1; SeedIndex <= n; ++SeedIndex) {
      const SeedOffset& offset = SeedOffsets[SeedIndex];
      TraceX = ChargeX[SeedCharge] + static_cast<long double>(Real6(offset.x));
      TraceY = ChargeY[SeedCharge] + static_cast<long double>(Real6(offset.y));
      TraceZ = ChargeZ[SeedCharge] + static_cast<long double>(Real6(offset.z));
      TraceFieldLine();
    }
  }
  segmentCount_ = SegmentTotal;
  published_ = 1 - published_;
}

void FieldLineComputation::PrepareFieldLines(bool installDefaults) {
  if (installDefaults) InstallDefaultCharges();
  // Must precede the tracing: a shorter run would otherwise leave an earlier run's segments in the
  // slots past its count.
  ClearSegments();
  ComputeFieldLines();
}

}  // namespace vornalis
