#pragma once

#include <span>
#include <stdexcept>

#include "field/field_lines.h"

namespace vornalis {

// Publishes chosen segments the way a completed computation does: into the working store,
// then the stores swap roles. Figures that no charge table traces (a full store, one
// crossing pair) are drawn through the same published store the window reads.
struct SegmentStoreAccess {
  static void Publish(FieldLineComputation& field, std::span<const Segment> segments) {
    if (segments.size() > static_cast<std::size_t>(kSegmentCapacity)) {
      throw std::length_error("more segments than the store holds");
    }
    for (const Segment& s : segments) {
      if (s.Start.w != 1.0L || s.End.w != 1.0L) {
        throw std::invalid_argument("stored segments carry w = 1");
      }
    }
    auto& working = field.stores_[1 - field.published_];
    for (Segment& slot : working) slot = Segment{};
    int i = 0;
    for (const Segment& s : segments) working[++i] = s;
    field.SegmentTotal = i;
    field.segmentCount_ = i;
    field.published_ = 1 - field.published_;
  }
};

/// A segment between two points of the scene, w = 1 at both ends.
inline Segment MakeSegment(long double x0, long double y0, long double z0, long double x1,
                           long double y1, long double z1) {
  return {{x0, y0, z0, 1.0L}, {x1, y1, z1, 1.0L}};
}

}  // namespace vornalis
