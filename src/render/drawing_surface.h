#pragma once

#include <cstdint>
#include <string>

#include "render/colors.h"

namespace vornalis {

struct PixelRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The drawing operations the figure needs of a picture, in pixels from its top-left corner.
class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;
  virtual void SetPenColor(TColor color) = 0;
  virtual void SetPenWidth(int width) = 0;
  virtual void SetFontColor(TColor color) = 0;
  virtual void SetBrushColor(TColor color) = 0;
  virtual void SetBrushSolid() = 0;
  /// Sets the pen position; draws nothing.
  virtual void MoveTo(std::int32_t x, std::int32_t y) = 0;
  /// Straight line from the pen position, which moves to (x, y); the end pixel is not drawn.
  virtual void LineTo(std::int32_t x, std::int32_t y) = 0;
  virtual std::int32_t TextWidth(const std::string& text) = 0;
  virtual std::int32_t TextHeight(const std::string& text) = 0;
  /// Glyphs in the font colour on a box filled with the brush colour.
  virtual void TextOut(std::int32_t x, std::int32_t y, const std::string& text) = 0;
  virtual PixelRect ClipRect() const = 0;
  virtual void FillRect(const PixelRect& rect) = 0;

  /// Whether the figure announces its items through StartSegment and StartLabel. Off by
  /// default: a call per segment costs a picture's redraw a tenth of its time.
  virtual bool WantsItems() const { return false; }
  /// The figure's next line is segment `segment` (1..SegmentCount) of pass `pass` (1 or 2).
  /// A segment wholly beyond the drawable range is neither announced nor drawn.
  virtual void StartSegment(int /*pass*/, int /*segment*/) {}
  /// The figure's next text is the label of charge entry `entry` (1..4) in pass `pass`.
  virtual void StartLabel(int /*pass*/, int /*entry*/) {}
};

}  // namespace vornalis
