#include "render/qimage_surface.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QString>

namespace vornalis {

namespace {
constexpr std::uint8_t kSystemWindowText = 0x08;
constexpr std::uint8_t kSystemButtonFace = 0x0F;
constexpr std::size_t kLineBatch = 4096;
}  // namespace

QColor ToQColor(TColor color) {
  if (IsSystemColor(color)) {
    const QPalette palette = QGuiApplication::palette();
    switch (color & 0xFF) {
      case kSystemButtonFace:
        return palette.color(QPalette::Button);
      case kSystemWindowText:
        return palette.color(QPalette::WindowText);
      default:
        return palette.color(QPalette::Window);
    }
  }
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QImageSurface::~QImageSurface() { Finish(); }

void QImageSurface::Resize(int width, int height) {
  if (image_.width() == width && image_.height() == height && !image_.isNull()) return;
  Finish();
  image_ = QImage(width, height, QImage::Format_RGB32);
  image_.fill(Qt::white);
  pendingLines_.reserve(kLineBatch);
}

QPainter& QImageSurface::Painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setPen(QPen(penColor_, penWidth_));
  }
  return *painter_;
}

void QImageSurface::FlushLines() {
  if (pendingLines_.empty()) return;
  Painter().drawLines(pendingLines_.data(), static_cast<int>(pendingLines_.size()));
  pendingLines_.clear();
}

void QImageSurface::Finish() {
  FlushLines();
  painter_.reset();
}

const QImage& QImageSurface::Image() {
  Finish();
  return image_;
}

void QImageSurface::SetPenColor(TColor color) {
  FlushLines();
  penColor_ = ToQColor(color);
  if (painter_) painter_->setPen(QPen(penColor_, penWidth_));
}

void QImageSurface::SetPenWidth(int width) {
  FlushLines();
  penWidth_ = width;
  if (painter_) painter_->setPen(QPen(penColor_, penWidth_));
}

void QImageSurface::SetFontColor(TColor color) { fontColor_ = ToQColor(color); }

void QImageSurface::SetBrushColor(TColor color) { brushColor_ = ToQColor(color); }

void QImageSurface::SetBrushSolid() {}

void QImageSurface::MoveTo(std::int32_t x, std::int32_t y) { penPosition_ = QPoint(x, y); }

void QImageSurface::LineTo(std::int32_t x, std::int32_t y) {
  const QPoint to(x, y);
  pendingLines_.emplace_back(penPosition_, to);
  penPosition_ = to;
  if (pendingLines_.size() >= kLineBatch) FlushLines();
}

std::int32_t QImageSurface::TextWidth(const std::string& text) {
  return QFontMetrics(Painter().font()).horizontalAdvance(QString::fromStdString(text));
}

std::int32_t QImageSurface::TextHeight(const std::string&) {
  return QFontMetrics(Painter().font()).height();
}

void QImageSurface::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
  FlushLines();
  QPainter& painter = Painter();
  const QString label = QString::fromStdString(text);
  const QFontMetrics metrics(painter.font());
  const QRect box(x, y, metrics.horizontalAdvance(label), metrics.height());
  painter.fillRect(box, brushColor_);
  painter.setPen(fontColor_);
  painter.drawText(x, y + metrics.ascent(), label);
  painter.setPen(QPen(penColor_, penWidth_));
}

PixelRect QImageSurface::ClipRect() const { return {0, 0, image_.width(), image_.height()}; }

void QImageSurface::FillRect(const PixelRect& rect) {
  FlushLines();
  Painter().fillRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)),
                     brushColor_);
}

}  // namespace vornalis
