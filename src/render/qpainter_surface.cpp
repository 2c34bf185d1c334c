#include "render/qpainter_surface.h"

#include <QFontMetricsF>
#include <QPen>
#include <QRect>
#include <QString>
#include <cmath>

#include "render/qimage_surface.h"

namespace vornalis {

namespace {
// Pixel p covers p to p + 1 and is where a projected point lies nearest p, so the point lies
// half a unit before the painter's place for it.
QPointF Place(ExactPoint point) {
  return {point.x + 0.5, point.y + 0.5};
}
}  // namespace

QPainterSurface::QPainterSurface(QPainter& painter, int width, int height)
    : painter_(painter), width_(width), height_(height) {
  painter_.setClipRect(QRect(0, 0, width, height));
}

QPainterSurface::~QPainterSurface() {
  Finish();
}

void QPainterSurface::Finish() {
  StrokeLines();
}

void QPainterSurface::StrokeLines() {
  if (lines_.isEmpty()) return;
  painter_.strokePath(lines_, linesPen_);
  lines_.clear();
}

// A pen of the painter's units, so that a printout scaled up draws its lines as much thicker.
QPen QPainterSurface::LinePen(const DrawnSegment& segment) {
  return QPen(ToQColor(segment.color), segment.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void QPainterSurface::DrawSegment(const DrawnSegment& segment) {
  const QPen pen = LinePen(segment);
  if (pen != linesPen_) {
    StrokeLines();
    linesPen_ = pen;
  }
  const QPointF from = Place(segment.exactFrom);
  if (lines_.isEmpty() || lines_.currentPosition() != from) lines_.moveTo(from);
  lines_.lineTo(Place(segment.exactTo));
}

// Measured on the painter's device, in the font the picture draws with: a screen's hinted
// metrics may be narrower than a file's glyphs.
QFontMetricsF QPainterSurface::Metrics(const QFont& font) const {
  return QFontMetricsF(font, painter_.device());
}

// The painter's font, or one `size` units high where that is larger.
QFont QPainterSurface::LabelFont(std::int32_t size) const {
  const QFont own = painter_.font();
  if (size <= 0) return own;
  QFont sized = own;
  sized.setPixelSize(size);
  return Metrics(sized).height() > Metrics(own).height() ? sized : own;
}

std::int32_t QPainterSurface::TextWidth(std::string_view text, std::int32_t size) {
  return static_cast<std::int32_t>(std::ceil(
      Metrics(LabelFont(size))
          .horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())))));
}

std::int32_t QPainterSurface::TextHeight(std::string_view, std::int32_t size) {
  return static_cast<std::int32_t>(std::ceil(Metrics(LabelFont(size)).height()));
}

// The box holds the text's advance and line height, and also any glyph that reaches beyond
// them, in whole units so that its edges stay sharp.
void QPainterSurface::DrawLabel(const DrawnLabel& drawn) {
  StrokeLines();
  const QString label =
      QString::fromUtf8(drawn.text.data(), static_cast<qsizetype>(drawn.text.size()));
  const QFont font = LabelFont(drawn.size);
  const QFontMetricsF metrics = Metrics(font);
  const QPointF baseline(drawn.at.x, drawn.at.y + metrics.ascent());
  const QRectF box =
      QRectF(drawn.at.x, drawn.at.y, metrics.horizontalAdvance(label), metrics.height())
          .united(metrics.tightBoundingRect(label).translated(baseline));
  painter_.fillRect(box.toAlignedRect(), ToQColor(drawn.boxColor));
  painter_.setPen(ToQColor(drawn.fontColor));
  const QFont own = painter_.font();
  painter_.setFont(font);
  painter_.drawText(baseline, label);
  painter_.setFont(own);
}

PixelRect QPainterSurface::ClipRect() const {
  return {0, 0, width_, height_};
}

void QPainterSurface::FillRect(const PixelRect& rect, TColor color) {
  StrokeLines();
  painter_.fillRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)),
                    ToQColor(color));
}

}  // namespace vornalis
