#include "render/paper_surface.h"

namespace vornalis {

TColor PaperSurface::Ink(TColor screen, TColor under) {
  // The bright green that reads on black is too pale on white: the lines' green reads there.
  if (screen == clLime && under == clWhite) return clGreen;
  if (screen != under) return screen;
  return under == clBlack ? clWhite : clBlack;
}

void PaperSurface::DrawSegment(const DrawnSegment& segment) {
  DrawnSegment onPaper = segment;
  onPaper.color = Ink(segment.color, clWhite);
  target_.DrawSegment(onPaper);
}

void PaperSurface::DrawLabel(const DrawnLabel& label) {
  DrawnLabel onPaper = label;
  onPaper.boxColor = Surface(label.boxColor);
  onPaper.fontColor = Ink(label.fontColor, onPaper.boxColor);
  target_.DrawLabel(onPaper);
}

void PaperSurface::FillRect(const PixelRect& rect, TColor color) {
  target_.FillRect(rect, Surface(color));
}

}  // namespace vornalis
