#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "field/charge_table.h"
#include "field/segment.h"
#include "field/segment_store.h"

namespace vornalis {

// The field-line subsystem's state: the charge table and the segment stores that the lines
// are traced into. A computation reads the table and publishes a new store.
class FieldLineComputation {
 public:
  /// The charges the lines are traced from.
  const ChargeTable& Charges() const { return charges_; }
  /// Replaces the charge table; the store keeps the last computation's lines.
  void StoreChargeTable(const ChargeTable& table) { charges_ = table; }

  /// The one entry to a computation: defaults if asked, clear, compute. An error of the
  /// field leaves the published store as it was.
  void PrepareFieldLines(bool installDefaults);

  /// Slot i (1..kSegmentCapacity) of the published store: Segments(1..SegmentCount()) are
  /// the lines of the last computation that completed.
  const Segment& Segments(int i) const { return stores_[published_][i]; }
  std::int32_t SegmentCount() const { return segmentCount_; }

  /// Slot i of the store that the next computation fills; after a failed computation it holds
  /// the segments stored before the error, and cleared slots behind them.
  const Segment& WorkingSegments(int i) const { return stores_[1 - published_][i]; }

  /// Publishes chosen segments, each with w = 1, as a completed computation publishes its
  /// lines: for figures that no charge table traces.
  void PublishSegments(std::span<const Segment> segments);

 private:
  /// Writes kDefaultCharges into the table.
  void InstallDefaultCharges() { charges_ = kDefaultCharges; }
  /// Traces every line of every positive charge and publishes the result.
  void ComputeFieldLines();
  /// Makes the working store the published one, with its first `count` slots shown.
  void Publish(std::int32_t count);

  SegmentStore& WorkingStoreSlots() { return stores_[1 - published_]; }

  ChargeTable charges_;

  // A failed computation must not disturb what is shown, so lines are traced into the
  // second store and the two swap roles only when the computation completes.
  std::array<SegmentStore, 2> stores_{};
  int published_ = 0;
  std::int32_t segmentCount_ = 0;
};

}  // namespace vornalis
