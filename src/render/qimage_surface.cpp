#include "render/qimage_surface.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QString>
#include <QtMath>
#include <algorithm>
#include <cstring>
#include <cwchar>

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
  if (width_ == width && height_ == height && ratio_ == ratio && !image_.isNull()) return;
  Finish();
  width_ = width;
  height_ = height;
  ratio_ = ratio;
  image_ = QImage(qCeil(width * ratio), qCeil(height * ratio), QImage::Format_RGB32);
  image_.setDevicePixelRatio(ratio);
  image_.fill(Qt::white);
  background_ = image_.pixel(0, 0);
  written_.Resize(image_.width(), image_.height());
  filled_.Resize(image_.width(), image_.height());
  filled_.MarkAll();
  labels_.clear();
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

// A system colour follows the palette, which may change between two segments' drawings.
QRgb QImageSurface::LineRgb(TColor color) {
  if (color != lineColor_ || IsSystemColor(color)) {
    lineColor_ = color;
    lineRgb_ = ToQColor(color).rgb();
  }
  return lineRgb_;
}

void QImageSurface::DrawSegment(const DrawnSegment& segment) {
  const QPoint from = ToDevice(QPoint(segment.from.x, segment.from.y));
  const QPoint to = ToDevice(QPoint(segment.to.x, segment.to.y));
  if (segment.width == 1 && ratio_ == 1.0) [[likely]] {
    DrawThinLine(from, to, LineRgb(segment.color));
    return;
  }
  // The width counts pixels of the drawing area, so that the picture has the same weight at
  // any resolution: across the line the same device pixels as a pixel's own, scaled.
  const int across = std::max(1, qRound(segment.width * ratio_));
  const int before = qRound((segment.width - 1) / 2 * ratio_);
  DrawWideLine(from, to, -before, across - before - 1, LineRgb(segment.color));
}

// Lines go straight into the picture's device pixels: a line's pixels from `from`
// up to, not including, `to`, the minor coordinate of pixel k being the major step's share
// k * minor / major rounded half up. Only the steps inside the picture are walked, so an end
// a million pixels away costs nothing. The painter, when one is open, paints synchronously
// into the same pixels, so the two stay in order.
void QImageSurface::DrawThinLine(QPoint from, QPoint to, QRgb color) {
  const std::int64_t dx = std::int64_t{to.x()} - from.x();
  const std::int64_t dy = std::int64_t{to.y()} - from.y();
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const std::int64_t major = xMajor ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy);
  const std::int64_t minor = xMajor ? (dy < 0 ? -dy : dy) : (dx < 0 ? -dx : dx);
  if (major == 0) return;
  const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const std::int64_t majorStart = xMajor ? from.x() : from.y();
  const std::int64_t minorStart = xMajor ? from.y() : from.x();
  const std::int64_t majorSize = xMajor ? image_.width() : image_.height();
  const std::int64_t minorSize = xMajor ? image_.height() : image_.width();

  // Steps whose major coordinate lies inside the picture.
  std::int64_t first = 0;
  std::int64_t last = major - 1;
  if (majorStep > 0) {
    first = std::max(first, -majorStart);
    last = std::min(last, majorSize - 1 - majorStart);
  } else {
    first = std::max(first, majorStart - (majorSize - 1));
    last = std::min(last, majorStart);
  }
  if (first > last) return;

  const std::int64_t twoMajor = 2 * major;
  const std::int64_t numerator = 2 * first * minor + major;
  std::int64_t minorAt = minorStart + minorStep * (numerator / twoMajor);
  std::int64_t remainder = numerator % twoMajor;
  std::int64_t majorAt = majorStart + majorStep * first;

  uchar* const bits = image_.bits();
  const qsizetype stride = image_.bytesPerLine();
  for (std::int64_t k = first; k <= last; ++k) {
    if (minorAt >= 0 && minorAt < minorSize) {
      const std::int64_t px = xMajor ? majorAt : minorAt;
      const std::int64_t py = xMajor ? minorAt : majorAt;
      reinterpret_cast<QRgb*>(bits + py * stride)[px] = color;
      written_.MarkPixel(static_cast<int>(px), static_cast<int>(py));
    } else if ((minorStep > 0) == (minorAt >= minorSize)) {
      break;  // gone past the picture for good
    }
    majorAt += majorStep;
    remainder += 2 * minor;
    if (remainder >= twoMajor) {
      remainder -= twoMajor;
      minorAt += minorStep;
    }
  }
}

// The thin line's walk, each of its pixels drawn as a run across the longer axis from
// `low` to `high` device pixels beside it: every column (or row) the line crosses gets the
// same count of pixels, and the line still ends where the thin one does. The runs of
// steps outside the picture are not walked, those that reach in from beside it are.
void QImageSurface::DrawWideLine(QPoint from, QPoint to, int low, int high, QRgb color) {
  const std::int64_t dx = std::int64_t{to.x()} - from.x();
  const std::int64_t dy = std::int64_t{to.y()} - from.y();
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const std::int64_t major = xMajor ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy);
  const std::int64_t minor = xMajor ? (dy < 0 ? -dy : dy) : (dx < 0 ? -dx : dx);
  if (major == 0) return;
  const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const std::int64_t majorStart = xMajor ? from.x() : from.y();
  const std::int64_t minorStart = xMajor ? from.y() : from.x();
  const std::int64_t majorSize = xMajor ? image_.width() : image_.height();
  const std::int64_t minorSize = xMajor ? image_.height() : image_.width();

  std::int64_t first = 0;
  std::int64_t last = major - 1;
  if (majorStep > 0) {
    first = std::max(first, -majorStart);
    last = std::min(last, majorSize - 1 - majorStart);
  } else {
    first = std::max(first, majorStart - (majorSize - 1));
    last = std::min(last, majorStart);
  }
  if (first > last) return;

  const std::int64_t twoMajor = 2 * major;
  const std::int64_t numerator = 2 * first * minor + major;
  std::int64_t minorAt = minorStart + minorStep * (numerator / twoMajor);
  std::int64_t remainder = numerator % twoMajor;
  std::int64_t majorAt = majorStart + majorStep * first;

  uchar* const bits = image_.bits();
  const qsizetype stride = image_.bytesPerLine();
  for (std::int64_t k = first; k <= last; ++k) {
    const std::int64_t runFirst = std::max<std::int64_t>(minorAt + low, 0);
    const std::int64_t runLast = std::min<std::int64_t>(minorAt + high, minorSize - 1);
    if (runFirst <= runLast) {
      const int at = static_cast<int>(majorAt);
      const int lo = static_cast<int>(runFirst);
      const int hi = static_cast<int>(runLast);
      if (xMajor) {
        for (int y = lo; y <= hi; ++y) reinterpret_cast<QRgb*>(bits + y * stride)[at] = color;
        written_.MarkRect({at, lo, at + 1, hi + 1});
      } else {
        std::fill_n(reinterpret_cast<QRgb*>(bits + at * stride) + lo, hi - lo + 1, color);
        written_.MarkRect({lo, at, hi + 1, at + 1});
      }
    } else if (minorStep > 0 ? runFirst >= minorSize : runLast < 0) {
      break;  // gone past the picture for good
    }
    majorAt += majorStep;
    remainder += 2 * minor;
    if (remainder >= twoMajor) {
      remainder -= twoMajor;
      minorAt += minorStep;
    }
  }
}

void QImageSurface::ForgetLabelsOfAnotherFont() {
  if (labelFont_ != QFont()) {  // the application's font changed
    labels_.clear();
    labelFont_ = QFont();
  }
}

const QImageSurface::Label& QImageSurface::FindLabel(std::string_view text, const QColor& fontColor,
                                                     const QColor& boxColor) {
  ForgetLabelsOfAnotherFont();
  const QRgb fontRgb = fontColor.rgb();
  const QRgb boxRgb = boxColor.rgb();
  for (const Label& label : labels_) {
    if (label.text == text && label.fontColor == fontRgb && label.boxColor == boxRgb) {
      return label;
    }
  }
  if (labels_.size() >= kMaxLabels) labels_.clear();
  const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QFontMetrics metrics(Painter().font());
  Label label{std::string(text),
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
  if (ratio_ == 1.0) {
    label.stamp = MakeStamp(string, box, marked, label.ascent, fontColor, boxColor);
  }
  labels_.push_back(std::move(label));
  return labels_.back();
}

// A label's size does not depend on its colours: any label of the text has it. A text not
// drawn yet is measured without shaping a label in colours it may never be drawn in.
QSize QImageSurface::MeasureLabel(std::string_view text) {
  ForgetLabelsOfAnotherFont();
  for (const Label& label : labels_) {
    if (label.text == text) return {label.advance, label.height};
  }
  const QFontMetrics metrics(Painter().font());
  return {metrics.horizontalAdvance(
              QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))),
          metrics.height()};
}

// The label drawn as DrawLabel draws it, over two backgrounds and at two positions. Only if
// every pixel outside the box keeps its background and the box comes out the same in both
// do its pixels stand for the painter's anywhere.
QImage QImageSurface::MakeStamp(const QString& text, const QRect& box, const QRect& marked,
                                int ascent, const QColor& fontColor, const QColor& boxColor) {
  const QSize size = marked.size() + QSize(1, 1);
  const QPoint at[2] = {-marked.topLeft(), -marked.topLeft() + QPoint(1, 1)};
  const QRgb background[2] = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
  QImage drawn[2];
  for (int i = 0; i < 2; ++i) {
    drawn[i] = QImage(size, image_.format());
    drawn[i].fill(background[i]);
    QPainter painter(&drawn[i]);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(Painter().font());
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

std::int32_t QImageSurface::TextWidth(std::string_view text) {
  return MeasureLabel(text).width();
}

std::int32_t QImageSurface::TextHeight(std::string_view text) {
  return MeasureLabel(text).height();
}

void QImageSurface::DrawLabel(const DrawnLabel& drawn) {
  const QColor fontColor = ToQColor(drawn.fontColor);
  const QColor boxColor = ToQColor(drawn.boxColor);
  const Label& label = FindLabel(drawn.text, fontColor, boxColor);
  const int x = drawn.at.x;
  const int y = drawn.at.y;
  const QRect box(x, y, label.advance, label.height);
  if (!label.stamp.isNull()) {
    const QRect area = box.intersected(image_.rect());
    if (area.isEmpty()) return;
    uchar* const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    for (int row = area.top(); row <= area.bottom(); ++row) {
      const uchar* from = label.stamp.constScanLine(row - y) + (area.left() - x) * sizeof(QRgb);
      std::memcpy(bits + row * stride + area.left() * sizeof(QRgb), from,
                  area.width() * sizeof(QRgb));
    }
    MarkWritten(area);
    return;
  }
  QPainter& painter = Painter();
  painter.fillRect(box, boxColor);
  MarkWritten(box.united(label.ink.translated(x, y)).adjusted(-2, -2, 2, 2));
  painter.setPen(fontColor);
  painter.drawText(x, y + label.ascent,
                   QString::fromUtf8(drawn.text.data(), static_cast<qsizetype>(drawn.text.size())));
}

PixelRect QImageSurface::ClipRect() const {
  return {0, 0, width_, height_};
}

void QImageSurface::FillRect(const PixelRect& rect, TColor fill) {
  const QRect logical(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
  const QRect area = ToDevice(logical).intersected(image_.rect());
  if (area.isEmpty()) return;
  const QRgb color = ToQColor(fill).rgb();
  if (area != image_.rect()) {
    FillDevice(area, color);
    const PixelRect marked{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    written_.MarkRect(marked);
    filled_.MarkRect(marked);
    return;
  }
  if (background_ == color) {
    // Outside the written tiles the picture already has this colour.
    for (const PixelRect& tile : written_.Rects()) {
      FillDevice(QRect(QPoint(tile.left, tile.top), QPoint(tile.right - 1, tile.bottom - 1)),
                 color);
    }
    filled_.Merge(written_);
  } else {
    FillDevice(area, color);
    filled_.MarkAll();
  }
  written_.Clear();
  background_ = color;
}

// Written straight into the picture: a painter's fill of a whole picture is shared out among
// threads, and waking them costs more than the fill.
void QImageSurface::FillDevice(const QRect& area, QRgb color) {
  uchar* const bits = image_.bits();
  const qsizetype stride = image_.bytesPerLine();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride) + area.left();
    if constexpr (sizeof(wchar_t) == sizeof(QRgb)) {
      // The C library's wide fill is vectorised; the loop the compiler makes is not.
      std::wmemset(reinterpret_cast<wchar_t*>(line), static_cast<wchar_t>(color), area.width());
    } else {
      std::fill(line, line + area.width(), color);
    }
  }
}

QRect QImageSurface::ToDevice(const QRect& logical) const {
  if (ratio_ == 1.0) return logical;
  return QRectF(QPointF(logical.topLeft()) * ratio_, QSizeF(logical.size()) * ratio_)
      .toAlignedRect();
}

void QImageSurface::MarkWritten(const QRect& logical) {
  const QRect device = ToDevice(logical);
  written_.MarkRect({device.left(), device.top(), device.right() + 1, device.bottom() + 1});
}

std::vector<QRect> QImageSurface::TakeChanged() {
  filled_.Merge(written_);
  std::vector<QRect> changed;
  // A copy to the screen costs as much as some thousands of pixels, so the changed tiles go
  // in a few bands rather than one rectangle each. Qt hands a copy of 96 rows or more to
  // other threads, and waking them costs more than the copy: a band has fewer.
  constexpr int kRowsPerBand = 4;  // 16 rows of pixels
  for (const PixelRect& tile : filled_.Bands(kRowsPerBand)) {
    const QRectF device(QPointF(tile.left, tile.top), QPointF(tile.right, tile.bottom));
    changed.push_back(
        ratio_ == 1.0 ? device.toRect()
                      : QRectF(device.topLeft() / ratio_, device.size() / ratio_).toAlignedRect());
  }
  filled_.Clear();
  return changed;
}

}  // namespace vornalis
