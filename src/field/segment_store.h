#pragma once

#include <array>
#include <cstdint>

#include "field/segment.h"

namespace vornalis {

inline constexpr int kSegmentCapacity = 9000;

/// Slots 1..kSegmentCapacity; slot 0 is never written.
using SegmentStore = std::array<Segment, kSegmentCapacity + 1>;

/// Zeroes every slot.
void ClearSegments(SegmentStore& store);

// A store being filled, and how many of its slots are filled: the next segment goes into slot
// SegmentTotal + 1.
struct WorkingStore {
  SegmentStore& segments;
  std::int32_t SegmentTotal = 0;

  /// Segments beyond the store's capacity are dropped; the computation goes on.
  void StoreSegment(const Segment& segment) {
    if (SegmentTotal < kSegmentCapacity) {
      ++SegmentTotal;
      segments[static_cast<std::size_t>(SegmentTotal)] = segment;
    }
  }
};

}  // namespace vornalis
