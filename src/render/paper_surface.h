#pragma once

#include <cstdint>
#include <string_view>

#include "render/drawing_surface.h"

namespace vornalis {

// The figure in its colours for paper, passed on to another surface: the screen's background
// becomes the white of the page, and ink that would then vanish into what it lies on becomes
// black (white on black).
// Every other colour stays, so red and green lines stay red and green for coloured glasses.
class PaperSurface : public DrawingSurface {
 public:
  /// `screenBack` is the colour of the drawing area's background on screen.
  PaperSurface(DrawingSurface& target, TColor screenBack)
      : target_(target), screenBack_(screenBack) {}

  /// A surface's colour on paper: the screen's background is the page's white.
  TColor Surface(TColor screen) const { return screen == screenBack_ ? clWhite : screen; }
  /// Ink's colour on paper where it lies on the paper colour `under`: as on screen, unless
  /// that would vanish into `under`.
  static TColor Ink(TColor screen, TColor under);

  void DrawSegment(const DrawnSegment& segment) override;
  void DrawLabel(const DrawnLabel& label) override;
  std::int32_t TextWidth(std::string_view text, std::int32_t size) override {
    return target_.TextWidth(text, size);
  }
  std::int32_t TextHeight(std::string_view text, std::int32_t size) override {
    return target_.TextHeight(text, size);
  }
  PixelRect ClipRect() const override { return target_.ClipRect(); }
  void FillRect(const PixelRect& rect, TColor color) override;

 private:
  DrawingSurface& target_;
  TColor screenBack_;
};

}  // namespace vornalis
