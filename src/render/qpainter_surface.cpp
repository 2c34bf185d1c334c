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
  painter_.strokePath(lines_,
                      QPen(penColor_, penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  lines_.clear();
}

void QPainterSurface::SetPenColor(TColor color) {
  StrokeLines();
  penColor_ = ToQColor(color);
}

void QPainterSurface::SetPenWidth(int width) {
  StrokeLines();
  penWidth_ = width;
}

void QPainterSurface::SetFontColor(TColor color) {
  fontColor_ = ToQColor(color);
}

void QPainterSurface::SetBrushColor(TColor color) {
  brushColor_ = ToQColor(color);
}

void QPainterSurface::SetBrushSolid() {}

void QPainterSurface::MoveTo(std::int32_t x, std::int32_t y) {
  penPosition_ = QPoint(x, y);
}

void QPainterSurface::LineTo(std::int32_t x, std::int32_t y) {
  const QPointF from = Centre(penPosition_);
  if (lines_.isEmpty() || lines_.currentPosition() != from) lines_.moveTo(from);
  penPosition_ = QPoint(x, y);
  lines_.lineTo(Centre(penPosition_));
}

std::int32_t QPainterSurface::TextWidth(const std::string& text) {
  return QFontMetrics(painter_.font()).horizontalAdvance(QString::fromStdString(text));
}

std::int32_t QPainterSurface::TextHeight(const std::string&) {
  return QFontMetrics(painter_.font()).height();
}

void QPainterSurface::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
  StrokeLines();
  const QString label = QString::fromStdString(text);
  const QFontMetrics metrics(painter_.font());
  painter_.fillRect(QRect(x, y, metrics.horizontalAdvance(label), metrics.height()), brushColor_);
  painter_.setPen(fontColor_);
  painter_.drawText(x, y + metrics.ascent(), label);
}

PixelRect QPainterSurface::ClipRect() const {
  return {0, 0, width_, height_};
}

void QPainterSurface::FillRect(const PixelRect& rect) {
  StrokeLines();
  painter_.fillRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)),
                    brushColor_);
}

}  // namespace vornalis
