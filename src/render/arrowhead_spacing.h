#pragma once

#include <algorithm>
#include <cstdint>

namespace vornalis {

/// The arrowheads' length in pixels for a line width.
inline double ArrowheadLength(int lineWidth) {
  return 5.0 * (lineWidth + 1);
}

/// The distance between arrowheads along a line on screen: a sixth of the shorter side, with
/// room for a few of the widest heads between two. The same for every line width, so that a
/// wider line's heads cover a thinner one's.
inline double ArrowheadSpacingFor(std::int32_t width, std::int32_t height) {
  return std::max(6.0 * ArrowheadLength(3), std::min(width, height) / 6.0);
}

// Where the arrowheads go along one line as its segments come, in pixels on screen: the first
// half a spacing from its start, then one every spacing. A line that ends before its first
// has one at the middle of its longest segment, so that every line shows its direction.
class ArrowheadSpacing {
 public:
  explicit ArrowheadSpacing(double spacing) : spacing_(spacing) {}

  /// A new line starts: the last one's single arrowhead, if it needs one, is handed to
  /// `place(segment, fraction)` first.
  template <class Place>
  void StartLine(Place&& place) {
    EndLine(place);
    along_ = 0.0;
    next_ = spacing_ / 2.0;
    placed_ = false;
    longest_ = -1.0;
  }

  /// The line's next segment, `length` pixels long: `place(segment, fraction)` for each
  /// arrowhead on it.
  template <class Place>
  void Continue(int segment, double length, Place&& place) {
    if (length > longest_) {
      longest_ = length;
      longestSegment_ = segment;
    }
    while (length > 0.0 && along_ + length >= next_) {
      place(segment, (next_ - along_) / length);
      placed_ = true;
      next_ += spacing_;
    }
    along_ += length;
  }

  /// The last line ends.
  template <class Place>
  void EndLine(Place&& place) {
    if (!placed_ && longest_ > 0.0) place(longestSegment_, 0.5);
    placed_ = true;
  }

 private:
  double spacing_;
  double along_ = 0.0;
  double next_ = 0.0;
  bool placed_ = true;
  double longest_ = -1.0;
  int longestSegment_ = 0;
};

}  // namespace vornalis
