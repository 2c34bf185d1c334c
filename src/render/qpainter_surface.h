#pragma once

#include <QColor>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPoint>

#include "render/drawing_surface.h"

namespace vornalis {

// Draws the figure through a painter that the caller has opened on any paint device, one
// unit to a pixel of the drawing area: lines as paths between their projected points, not
// rounded to pixels, labels as text, the background as a filled rectangle. On a vector
// device (an SVG or PDF file, a printer) the figure stays smooth at any size.
class QPainterSurface : public DrawingSurface {
 public:
  QPainterSurface(QPainter& painter, int width, int height);
  ~QPainterSurface() override;

  /// Strokes the lines still held: everything drawn is then in the painter.
  void Finish();

  void DrawSegment(const DrawnSegment& segment) override;
  void DrawLabel(const DrawnLabel& label) override;
  std::int32_t TextWidth(std::string_view text, std::int32_t size) override;
  std::int32_t TextHeight(std::string_view text, std::int32_t size) override;
  PixelRect ClipRect() const override;
  void FillRect(const PixelRect& rect, TColor color) override;

 private:
  void StrokeLines();
  /// The pen of a segment's line.
  static QPen LinePen(const DrawnSegment& segment);
  QFontMetricsF Metrics(const QFont& font) const;
  QFont LabelFont(std::int32_t size) const;

  QPainter& painter_;
  int width_;
  int height_;
  // The lines of one pen, joined where one starts at the other's end: one path per pen keeps
  // a file small.
  QPainterPath lines_;
  QPen linesPen_;
};

}  // namespace vornalis
