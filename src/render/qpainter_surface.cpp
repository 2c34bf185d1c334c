#include "render/qpainter_surface.h"

#include <QFontMetrics>
#include <QPen>
#include <QRect>
#include <QString>

#include "render/qimage_surface.h"

namespace vornalis {

namespace {
// A pixel's line runs through its centre, as the one-pixel pen of a picture draws it.
QPointF Centre(QPoint pixel) {
  return {pixel.x() + 0.5, pixel.y() + 0.5};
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
  painter_.strokePath(
      lines_, QPen(ToQColor(linesColor_), linesWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  lines_.clear();
}

void QPainterSurface::DrawSegment(const DrawnSegment& segment) {
  if (segment.color != linesColor_ || segment.width != linesWidth_) {
    StrokeLines();
    linesColor_ = segment.color;
    linesWidth_ = segment.width;
  }
  const QPointF from = Centre(QPoint(segment.from.x, segment.from.y));
  if (lines_.isEmpty() || lines_.currentPosition() != from) lines_.moveTo(from);
  lines_.lineTo(Centre(QPoint(segment.to.x, segment.to.y)));
}

std::int32_t QPainterSurface::TextWidth(std::string_view text) {
  return QFontMetrics(painter_.font())
      .horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::int32_t QPainterSurface::TextHeight(std::string_view) {
  return QFontMetrics(painter_.font()).height();
}

void QPainterSurface::DrawLabel(const DrawnLabel& drawn) {
  StrokeLines();
  const QString label =
      QString::fromUtf8(drawn.text.data(), static_cast<qsizetype>(drawn.text.size()));
  const QFontMetrics metrics(painter_.font());
  painter_.fillRect(
      QRect(drawn.at.x, drawn.at.y, metrics.horizontalAdvance(label), metrics.height()),
      ToQColor(drawn.boxColor));
  painter_.setPen(ToQColor(drawn.fontColor));
  painter_.drawText(drawn.at.x, drawn.at.y + metrics.ascent(), label);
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
