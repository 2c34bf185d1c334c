#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/drawing_surface.h"

namespace vornalis {

/// The arrowheads' length in pixels for a line width.
inline double ArrowheadLength(int lineWidth) {
  return 5.0 * (lineWidth + 1);
}

/// The distance between arrowheads along a line on screen: a third of the shorter side, with
/// room for a few of the widest heads between two. The same for every line width, so that a
/// wider line's heads cover a thinner one's.
inline double ArrowheadSpacingFor(std::int32_t width, std::int32_t height) {
  return std::max(6.0 * ArrowheadLength(3), std::min(width, height) / 3.0);
}

// Where the arrowheads go along one line as its segments come, in pixels on screen: the first
// half a spacing from its start, then one every spacing. A line that ends before its first
// has one at the middle of its longest segment, so that every line shows its direction,
// unless that line is shorter on screen than two heads, which would hide it.
// `place(segment, at, direction)` gets each.
class ArrowheadSpacing {
 public:
  ArrowheadSpacing(double spacing, double shortest) : spacing_(spacing), shortest_(shortest) {}

  /// A new line starts: the last one's single arrowhead, if it needs one, is placed first.
  template <class Place>
  void StartLine(Place&& place) {
    EndLine(place);
    along_ = 0.0;
    next_ = spacing_ / 2.0;
    placed_ = false;
    longest_ = -1.0;
  }

  /// The line's next segment, from `a` to `b`.
  template <class Place>
  void Continue(int segment, ExactPoint a, ExactPoint b, Place&& place) {
    const ExactPoint d{b.x - a.x, b.y - a.y};
    const double length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length > longest_) {
      longest_ = length;
      longestSegment_ = segment;
      longestA_ = a;
      longestD_ = d;
    }
    while (length > 0.0 && along_ + length >= next_) {
      const double t = (next_ - along_) / length;
      place(segment, ExactPoint{a.x + t * d.x, a.y + t * d.y}, d);
      placed_ = true;
      next_ += spacing_;
    }
    along_ += length;
  }

  /// The last line ends.
  template <class Place>
  void EndLine(Place&& place) {
    if (!placed_ && longest_ > 0.0 && along_ >= shortest_) {
      place(longestSegment_,
            ExactPoint{longestA_.x + longestD_.x / 2.0, longestA_.y + longestD_.y / 2.0},
            longestD_);
    }
    placed_ = true;
  }

 private:
  double spacing_;
  double shortest_;
  double along_ = 0.0;
  double next_ = 0.0;
  bool placed_ = true;
  double longest_ = -1.0;
  int longestSegment_ = 0;
  ExactPoint longestA_, longestD_;
};

}  // namespace vornalis
