#include "render/qimage_surface.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QString>
#include <algorithm>
#include <cstring>

namespace vornalis {

namespace {
constexpr std::uint8_t kSystemWindowText = 0x08;
constexpr std::uint8_t kSystemButtonFace = 0x0F;
constexpr std::size_t kMaxLabels = 64;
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

QImageSurface::~QImageSurface() {
  Finish();
}

void QImageSurface::Resize(int width, int height, qreal ratio) {
  if (pixels_.Width() == width && pixels_.Height() == height && pixels_.Ratio() == ratio &&
      !image_.isNull()) {
    return;
  }
  Finish();
  KeepPixelsOfCopies();
  image_ = QImage();  // no wrap of a buffer that Resize may free
  pixels_.Resize(width, height, ratio);
  WrapPixels();
  labels_.clear();
}

void QImageSurface::WrapPixels() {
  if (pixels_.DeviceWidth() <= 0 || pixels_.DeviceHeight() <= 0) {
    image_ = QImage();
    kept_ = nullptr;
    return;
  }
  kept_ = new KeptPixels;
  image_ = QImage(
      reinterpret_cast<uchar*>(pixels_.Pixels()), pixels_.DeviceWidth(), pixels_.DeviceHeight(),
      static_cast<qsizetype>(pixels_.DeviceWidth()) * sizeof(QRgb), QImage::Format_RGB32,
      [](void* kept) { delete static_cast<KeptPixels*>(kept); }, kept_);
  image_.setDevicePixelRatio(pixels_.Ratio());
}

// A QImage over outside memory cannot copy itself on a write the way its own does, so the
// copies are left the old buffer and the surface goes on in a new one.
void QImageSurface::KeepPixelsOfCopies() {
  if (image_.isNull() || image_.isDetached()) return;
  Finish();
  if (image_.isDetached()) return;
  kept_->pixels = pixels_.HandOverPixels();
  WrapPixels();
}

QPainter& QImageSurface::Painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
  }
  return *painter_;
}

void QImageSurface::Finish() {
  painter_.reset();
}

const QImage& QImageSurface::Image() {
  Finish();
  return image_;
}

std::uint32_t QImageSurface::SystemRgb(TColor systemColor) {
  return ToQColor(systemColor).rgb();
}

void QImageSurface::DrawSegment(const DrawnSegment& segment) {
  KeepPixelsOfCopies();
  pixels_.DrawSegment(segment);
}

void QImageSurface::ForgetLabelsOfAnotherFont() {
  if (labelFont_ != QFont()) {  // the application's font changed
    labels_.clear();
    labelFont_ = QFont();
  }
}

// The application's font, or larger where the figure asks for it.
QFont QImageSurface::LabelFont(std::int32_t size) {
  QFont font;
  if (size > QFontInfo(font).pixelSize()) font.setPixelSize(size);
  return font;
}

const QImageSurface::Label& QImageSurface::FindLabel(std::string_view text, std::int32_t size,
                                                     const QColor& fontColor,
                                                     const QColor& boxColor) {
  ForgetLabelsOfAnotherFont();
  const QRgb fontRgb = fontColor.rgb();
  const QRgb boxRgb = boxColor.rgb();
  for (const Label& label : labels_) {
    if (label.text == text && label.size == size && label.fontColor == fontRgb &&
        label.boxColor == boxRgb) {
      return label;
    }
  }
  if (labels_.size() >= kMaxLabels) labels_.clear();
  const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QFont font = LabelFont(size);
  const QFontMetrics metrics(font);
  Label label{std::string(text),
              size,
              font,
              fontRgb,
              boxRgb,
              metrics.horizontalAdvance(string),
              metrics.height(),
              metrics.ascent(),
              metrics.boundingRect(string).translated(0, metrics.ascent()),
              {}};
  const QRect box(0, 0, label.advance, label.height);
  // Glyphs may reach a little beyond their advance.
  const QRect marked = box.united(label.ink).adjusted(-2, -2, 2, 2);
  if (pixels_.Ratio() == 1.0) {
    label.stamp = MakeStamp(string, font, box, marked, label.ascent, fontColor, boxColor);
  }
  labels_.push_back(std::move(label));
  return labels_.back();
}

// A label's size does not depend on its colours: any label of the text has it. A text not
// drawn yet is measured without shaping a label in colours it may never be drawn in.
QSize QImageSurface::MeasureLabel(std::string_view text, std::int32_t size) {
  ForgetLabelsOfAnotherFont();
  for (const Label& label : labels_) {
    if (label.text == text && label.size == size) return {label.advance, label.height};
  }
  const QFontMetrics metrics(LabelFont(size));
  return {metrics.horizontalAdvance(
              QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))),
          metrics.height()};
}

// The label drawn as DrawLabel draws it, over two backgrounds and at two positions. Only if
// every pixel outside the box keeps its background and the box comes out the same in both
// do its pixels stand for the painter's anywhere.
QImage QImageSurface::MakeStamp(const QString& text, const QFont& font, const QRect& box,
                                const QRect& marked, int ascent, const QColor& fontColor,
                                const QColor& boxColor) {
  const QSize size = marked.size() + QSize(1, 1);
  const QPoint at[2] = {-marked.topLeft(), -marked.topLeft() + QPoint(1, 1)};
  const QRgb background[2] = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
  QImage drawn[2];
  for (int i = 0; i < 2; ++i) {
    drawn[i] = QImage(size, QImage::Format_RGB32);
    drawn[i].fill(background[i]);
    QPainter painter(&drawn[i]);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    painter.fillRect(box.translated(at[i]), boxColor);
    painter.setPen(fontColor);
    painter.drawText(at[i].x(), at[i].y() + ascent, text);
  }
  for (int i = 0; i < 2; ++i) {
    const QRect inBox = box.translated(at[i]);
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        if (!inBox.contains(x, y) && drawn[i].pixel(x, y) != background[i]) return {};
      }
    }
  }
  const QImage stamp = drawn[0].copy(box.translated(at[0]));
  return stamp == drawn[1].copy(box.translated(at[1])) ? stamp : QImage();
}

std::int32_t QImageSurface::TextWidth(std::string_view text, std::int32_t size) {
  return MeasureLabel(text, size).width();
}

std::int32_t QImageSurface::TextHeight(std::string_view text, std::int32_t size) {
  return MeasureLabel(text, size).height();
}

void QImageSurface::DrawLabel(const DrawnLabel& label) {
  KeepPixelsOfCopies();
  pixels_.DrawLabel(label);
}

void QImageSurface::DrawLabel(PixelSurface& surface, const DrawnLabel& drawn) {
  const QColor fontColor = ToQColor(drawn.fontColor);
  const QColor boxColor = ToQColor(drawn.boxColor);
  const Label& label = FindLabel(drawn.text, drawn.size, fontColor, boxColor);
  const int x = drawn.at.x;
  const int y = drawn.at.y;
  const QRect box(x, y, label.advance, label.height);
  if (!label.stamp.isNull()) {  // only at ratio 1: device pixels are the drawing area's
    const QRect area = box.intersected(image_.rect());
    if (area.isEmpty()) return;
    std::uint32_t* const pixels = surface.Pixels();
    const qsizetype stride = surface.DeviceWidth();
    for (int row = area.top(); row <= area.bottom(); ++row) {
      const uchar* from = label.stamp.constScanLine(row - y) + (area.left() - x) * sizeof(QRgb);
      std::memcpy(pixels + row * stride + area.left(), from, area.width() * sizeof(QRgb));
    }
    MarkWritten(area);
    return;
  }
  QPainter& painter = Painter();
  painter.fillRect(box, boxColor);
  MarkWritten(box.united(label.ink.translated(x, y)).adjusted(-2, -2, 2, 2));
  painter.setPen(fontColor);
  painter.setFont(label.font);
  painter.drawText(x, y + label.ascent,
                   QString::fromUtf8(drawn.text.data(), static_cast<qsizetype>(drawn.text.size())));
}

PixelRect QImageSurface::ClipRect() const {
  return pixels_.ClipRect();
}

void QImageSurface::FillRect(const PixelRect& rect, TColor fill) {
  KeepPixelsOfCopies();
  pixels_.FillRect(rect, fill);
}

void QImageSurface::MarkWritten(const QRect& logical) {
  pixels_.MarkWritten({logical.left(), logical.top(), logical.right() + 1, logical.bottom() + 1});
}

std::vector<QRect> QImageSurface::TakeChanged() {
  std::vector<QRect> changed;
  const qreal ratio = pixels_.Ratio();
  // Qt hands a copy of 96 rows or more to other threads, and waking them costs more than the
  // copy: a band has fewer.
  for (const PixelRect& band : pixels_.TakeChangedRects()) {
    const QRectF device(QPointF(band.left, band.top), QPointF(band.right, band.bottom));
    changed.push_back(
        ratio == 1.0 ? device.toRect()
                     : QRectF(device.topLeft() / ratio, device.size() / ratio).toAlignedRect());
  }
  return changed;
}

}  // namespace vornalis
