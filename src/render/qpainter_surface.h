#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>

#include "render/drawing_surface.h"

namespace vornalis {

// Draws the figure through a painter that the caller has opened on any paint device, one
// unit to a pixel of the drawing area: lines as paths through the pixels' centres, labels as
// text, the background as a filled rectangle. On a vector device (an SVG or PDF file) the
// figure stays sharp at any size.
class QPainterSurface : public DrawingSurface {
 public:
  QPainterSurface(QPainter& painter, int width, int height);
  ~QPainterSurface() override;

  /// Strokes the lines still held: everything drawn is then in the painter.
  void Finish();

  void SetPenColor(TColor color) override;
  void SetPenWidth(int width) override;
  void SetFontColor(TColor color) override;
  void SetBrushColor(TColor color) override;
  void SetBrushSolid() override;
  void MoveTo(std::int32_t x, std::int32_t y) override;
  void LineTo(std::int32_t x, std::int32_t y) override;
  std::int32_t TextWidth(const std::string& text) override;
  std::int32_t TextHeight(const std::string& text) override;
  void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override;
  PixelRect ClipRect() const override;
  void FillRect(const PixelRect& rect) override;

 private:
  void StrokeLines();

  QPainter& painter_;
  int width_;
  int height_;
  // The lines of one pen, joined where one starts at the other's end: one path per colour
  // keeps a file small.
  QPainterPath lines_;
  QPoint penPosition_;
  QColor penColor_{Qt::black};
  int penWidth_ = 1;
  QColor fontColor_{Qt::black};
  QColor brushColor_{Qt::white};
};

}  // namespace vornalis
