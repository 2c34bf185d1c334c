#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/drawing_surface.h"
#include "render/tile_mask.h"

namespace vornalis {

/// The colour a TColor stands for; system colours come from the application's palette.
QColor ToQColor(TColor color);

// An off-screen picture that keeps its contents between drawings. Lines are written into its
// pixels directly; labels that cannot be stamped go through a painter, which Finish() ends
// so the picture can be shown.
// Coordinates are in pixels of the drawing area; at a device pixel ratio above 1 the picture
// holds that many device pixels per pixel; lines keep their width in pixels, and lines and
// labels are drawn at the device's resolution.
class QImageSurface : public DrawingSurface {
 public:
  QImageSurface() = default;
  QImageSurface(int width, int height, qreal ratio = 1.0) { Resize(width, height, ratio); }
  ~QImageSurface() override;

  /// Creates the picture if it has another size or ratio; its contents are then undefined.
  void Resize(int width, int height, qreal ratio = 1.0);
  bool IsCreated() const { return !image_.isNull(); }
  /// Ends the painting: everything drawn is in the picture.
  void Finish();
  /// The finished picture.
  const QImage& Image();
  /// Where the picture may have changed since the last call, in rectangles of the drawing
  /// area's pixels; the first call after a resize gives the whole picture.
  std::vector<QRect> TakeChanged();

  void DrawSegment(const DrawnSegment& segment) override;
  void DrawLabel(const DrawnLabel& label) override;
  std::int32_t TextWidth(std::string_view text) override;
  std::int32_t TextHeight(std::string_view text) override;
  PixelRect ClipRect() const override;
  void FillRect(const PixelRect& rect, TColor color) override;

 private:
  QPainter& Painter();
  // A pixel's top-left device pixel: the line between two of them keeps the geometry and is
  // one device pixel wide. At ratio 1 the pixels are drawn exactly as they always were.
  QPoint ToDevice(QPoint p) const {
    return ratio_ == 1.0 ? p : QPoint(qRound(p.x() * ratio_), qRound(p.y() * ratio_));
  }
  QRgb LineRgb(TColor color);
  void DrawThinLine(QPoint from, QPoint to, QRgb color);
  void DrawWideLine(QPoint from, QPoint to, int low, int high, QRgb color);
  QRect ToDevice(const QRect& logical) const;
  void FillDevice(const QRect& area, QRgb color);
  void MarkWritten(const QRect& logical);

  // A label as the painter draws it at (0, 0): its metrics, and where its glyphs stay inside
  // the filled box, the box's pixels, which are then the same wherever the label goes.
  struct Label {
    std::string text;
    QRgb fontColor;
    QRgb boxColor;
    int advance;
    int height;
    int ascent;
    QRect ink;
    QImage stamp;  // null: drawn by the painter
  };
  const Label& FindLabel(std::string_view text, const QColor& fontColor, const QColor& boxColor);
  QSize MeasureLabel(std::string_view text);
  void ForgetLabelsOfAnotherFont();
  QImage MakeStamp(const QString& text, const QRect& box, const QRect& marked, int ascent,
                   const QColor& fontColor, const QColor& boxColor);

  QImage image_;
  int width_ = 0;
  int height_ = 0;
  qreal ratio_ = 1.0;
  std::unique_ptr<QPainter> painter_;
  // The last line colour and its pixel value, converted once rather than for each segment.
  TColor lineColor_ = clBlack;
  QRgb lineRgb_ = qRgb(0, 0, 0);
  // The picture is `background_` outside the tiles of `written_`; `filled_` holds what was
  // filled since TakeChanged. An erase then fills only what was drawn on, and showing the
  // picture copies only what an erase or a drawing touched. Both in device pixels.
  std::optional<QRgb> background_;
  // Shaping a label's text each time a figure is drawn cost more than drawing its lines.
  std::vector<Label> labels_;
  QFont labelFont_;
  TileMask written_;
  TileMask filled_;
};

}  // namespace vornalis
