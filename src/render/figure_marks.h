#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vornalis {

// Marks drawn over the figure for a room to read it. All off, the figure is drawn exactly as
// the listings of its pixels give it.
struct FigureMarks {
  /// Labels read "+1" for a positive charge, and each eye's labels have colours readable on
  /// what they lie on.
  bool classroomLabels = false;
  /// The labels' font height in pixels of the drawing area; 0 keeps the surface's own font,
  /// and a smaller size than the surface's own font gives way to it.
  std::int32_t labelSize = 0;
  /// Arrowheads along each line, pointing along the field.
  bool arrowheads = false;
  /// The x, y and z axes as a small triad in a corner, turned with the view.
  bool axes = false;

  friend bool operator==(const FigureMarks&, const FigureMarks&) = default;
};

/// A fortieth of the area's shorter side, rounded up: the labels' height for a room.
inline std::int32_t ClassroomLabelSize(std::int32_t width, std::int32_t height) {
  const std::int32_t shorter = std::max<std::int32_t>(0, std::min(width, height));
  return (shorter + 39) / 40;
}

/// The marks a room reads the figure by, at an area's size: signed readable labels of that
/// size, with the axes and the arrowheads as given.
inline FigureMarks ClassroomMarks(std::int32_t width, std::int32_t height, bool axes = true,
                                  bool arrowheads = true) {
  return {true, ClassroomLabelSize(width, height), arrowheads, axes};
}

}  // namespace vornalis
