#pragma once

#include <cstdint>
#include <string_view>

#include "render/colors.h"

namespace vornalis {

struct PixelRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct PixelPoint {
  std::int32_t x = 0, y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

/// A point of the drawing area before it is rounded to a pixel: pixel p is where this is
/// nearest to p.
struct ExactPoint {
  double x = 0, y = 0;
};

/// What a drawn line is: a stored segment, or a stroke of a mark drawn over the figure.
enum class LineMark { kNone, kArrowhead, kAxis };

/// One stored segment as a pass of the figure draws it.
struct DrawnSegment {
  int pass = 0;     // 1 or 2
  int segment = 0;  // 1..SegmentCount; an arrowhead's the segment it sits on, an axis' 0
  PixelPoint from, to;
  TColor color = clBlack;
  int width = 1;  // in the drawing area's pixels, whatever the device's resolution
  // The ends as projected, `from` and `to` unrounded: for a picture that is not pixels.
  ExactPoint exactFrom, exactTo;
  LineMark mark = LineMark::kNone;
};

/// One charge label as a pass of the figure draws it.
struct DrawnLabel {
  int pass = 0;   // 1 or 2
  int entry = 0;  // charge entry 1..4; 0 an axis' name
  std::string_view text;
  PixelPoint at;  // the top-left corner of its box
  TColor fontColor = clBlack;
  TColor boxColor = clWhite;
  std::int32_t size = 0;  // the font's height in pixels; 0 the surface's own font
};

// The drawing operations the figure needs of a picture, in pixels from its top-left corner.
// Every call carries all it draws: a surface keeps no pen, font or brush for the figure.
class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;
  /// A line `width` pixels wide from `from` up to, not including, `to`. A segment wholly
  /// beyond the drawable range is never handed over.
  virtual void DrawSegment(const DrawnSegment& segment) = 0;
  /// Glyphs in the font colour on a box of the text's size filled with the box colour.
  virtual void DrawLabel(const DrawnLabel& label) = 0;
  /// A label's box in a font `size` pixels high, or the surface's own font where that is
  /// larger or `size` is 0.
  virtual std::int32_t TextWidth(std::string_view text, std::int32_t size) = 0;
  virtual std::int32_t TextHeight(std::string_view text, std::int32_t size) = 0;
  virtual PixelRect ClipRect() const = 0;
  virtual void FillRect(const PixelRect& rect, TColor color) = 0;
};

}  // namespace vornalis
