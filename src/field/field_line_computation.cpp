/*
 * Seeds lines around the positive charges, traces them into the store that is not on show, and
 * swaps the two stores once the last line is done. An error thrown while tracing skips the swap,
 * so the earlier lines and their count stay visible. Ready-made segments go through the same
 * clearing, filling and publishing.
 */
#include "field/field_line_computation.h"

#include <cmath>
#include <stdexcept>

#include "field/field_line_tracer.h"
#include "field/seed_offsets.h"

namespace vornalis {

void FieldLineComputation::ComputeFieldLines() {
  Real6 maxCharge = charges_[1].Charge;
  for (int i = 2; i <= kChargeEntries; ++i) {
    if (charges_[i].Charge > maxCharge) maxCharge = charges_[i].Charge;
  }
  WorkingStore store{WorkingStoreSlots()};
  for (int seedCharge = 1; seedCharge <= kChargeEntries; ++seedCharge) {
    const ChargeEntry& entry = charges_[seedCharge];
    const std::int32_t q = entry.Charge;
    if (q <= 0) continue;
    // Nearbyint follows the default rounding mode: a half goes to the even integer.
    const Extended lines =
        Nearbyint(kMaxLinesPerCharge * static_cast<Extended>(q) / static_cast<Extended>(maxCharge));
    // Since q is at most maxCharge, n stays within the 26 seed rows: charges of 4 and 1 give 26
    // and 6.5, and the latter becomes 6.
    const int n = IntegralToInt(lines);
    for (int seedIndex = 1; seedIndex <= n; ++seedIndex) {
      const SeedOffset& offset = SeedOffsets[static_cast<std::size_t>(seedIndex)];
      const Point3 start = {entry.ChargeX + offset.x, entry.ChargeY + offset.y,
                            entry.ChargeZ + offset.z};
      TraceFieldLine(charges_, start, store);
    }
  }
  Publish(store.SegmentTotal);
}

void FieldLineComputation::Publish(std::int32_t count) {
  segmentCount_ = count;
  published_ = 1 - published_;
}

void FieldLineComputation::PrepareFieldLines(bool installDefaults) {
  if (installDefaults) InstallDefaultCharges();
  ClearSegments(WorkingStoreSlots());
  ComputeFieldLines();
}

void FieldLineComputation::PublishSegments(std::span<const Segment> segments) {
  if (segments.size() > static_cast<std::size_t>(kSegmentCapacity)) {
    throw std::length_error("more segments than the store holds");
  }
  // The whole list is checked before anything is cleared, so a rejected one leaves both stores
  // untouched.
  for (const Segment& s : segments) {
    if (s.Start.w != 1.0L || s.End.w != 1.0L) {
      throw std::invalid_argument("stored segments carry w = 1");
    }
  }
  ClearSegments(WorkingStoreSlots());
  WorkingStore store{WorkingStoreSlots()};
  for (const Segment& s : segments) store.StoreSegment(s);
  Publish(store.SegmentTotal);
}

}  // namespace vornalis
