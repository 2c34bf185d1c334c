/*
 * Turns the charge table into a published set of field lines, handing each start point to the
 * tracer in TraceX, TraceY and TraceZ and swapping the stores only after the last line.
 */
#include <cmath>

#include "field/field_line_computation.h"
#include "field/seed_offsets.h"

namespace vornalis {

void FieldLineComputation::ComputeFieldLines() {
  MaxCharge = charges_[1].Charge;
  for (ChargeIndex = 2; ChargeIndex <= kChargeEntries; ++ChargeIndex) {
    if (charges_[ChargeIndex].Charge > MaxCharge) MaxCharge = charges_[ChargeIndex].Charge;
  }
  // The tracer appends after SegmentTotal, so without this reset the new lines would start behind
  // the last run's.
  SegmentTotal = 0;
  // The field evaluations run their own loops on ChargeIndex, so the seeding needs a separate
  // counter that survives the tracing.
  for (SeedCharge = 1; SeedCharge <= kChargeEntries; ++SeedCharge) {
    const ChargeEntry& entry = charges_[SeedCharge];
    const std::int32_t q = entry.Charge;
    if (q <= 0) continue;
    // Nearbyint follows the default rounding mode: a half goes to the even integer.
    const Extended lines =
        Nearbyint(kMaxLinesPerCharge * static_cast<Extended>(q) / static_cast<Extended>(MaxCharge));
    const int n = IntegralToInt(lines);
    for (SeedIndex = 1; SeedIndex <= n; ++SeedIndex) {
      const SeedOffset& offset = SeedOffsets[SeedIndex];
      TraceX = entry.ChargeX + offset.x;
      TraceY = entry.ChargeY + offset.y;
      TraceZ = entry.ChargeZ + offset.z;
      TraceFieldLine();
    }
  }
  segmentCount_ = SegmentTotal;
  published_ = 1 - published_;
}

void FieldLineComputation::PrepareFieldLines(bool installDefaults) {
  if (installDefaults) InstallDefaultCharges();
  ClearSegments();
  ComputeFieldLines();
}

}  // namespace vornalis
