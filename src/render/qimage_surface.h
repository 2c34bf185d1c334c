#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "render/drawing_surface.h"
#include "render/pixel_surface.h"

namespace vornalis {

/// The colour a TColor stands for; system colours come from the application's palette.
QColor ToQColor(TColor color);

// An off-screen picture that keeps its contents between drawings: the pixels of a
// PixelSurface, with Qt's text for its labels. Labels that cannot be stamped go through a
// painter, which Finish() ends so the picture can be shown.
// Coordinates are in pixels of the drawing area; at a device pixel ratio above 1 the picture
// holds that many device pixels per pixel; lines keep their width in pixels, and lines and
// labels are drawn at the device's resolution.
class QImageSurface : public DrawingSurface, private PixelSurface::Host {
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
  std::int32_t TextWidth(std::string_view text, std::int32_t size) override;
  std::int32_t TextHeight(std::string_view text, std::int32_t size) override;
  PixelRect ClipRect() const override;
  void FillRect(const PixelRect& rect, TColor color) override;

 private:
  // PixelSurface::Host
  void DrawLabel(PixelSurface& surface, const DrawnLabel& label) override;
  std::uint32_t SystemRgb(TColor systemColor) override;

  QPainter& Painter();
  // Before the pixels change: a copy of the picture taken earlier keeps what it showed.
  void KeepPixelsOfCopies();
  void WrapPixels();
  void MarkWritten(const QRect& logical);

  // A label as the painter draws it at (0, 0): its metrics, and where its glyphs stay inside
  // the filled box, the box's pixels, which are then the same wherever the label goes.
  struct Label {
    std::string text;
    std::int32_t size;
    QFont font;
    QRgb fontColor;
    QRgb boxColor;
    int advance;
    int height;
    int ascent;
    QRect ink;
    QImage stamp;  // null: drawn by the painter
  };
  static QFont LabelFont(std::int32_t size);
  const Label& FindLabel(std::string_view text, std::int32_t size, const QColor& fontColor,
                         const QColor& boxColor);
  QSize MeasureLabel(std::string_view text, std::int32_t size);
  void ForgetLabelsOfAnotherFont();
  QImage MakeStamp(const QString& text, const QFont& font, const QRect& box, const QRect& marked,
                   int ascent, const QColor& fontColor, const QColor& boxColor);

  // Owns the buffer that `image_` shows once a copy of the picture holds it and the surface
  // draws on in a fresh one; freed with the last such copy.
  struct KeptPixels {
    std::vector<std::uint32_t> pixels;
  };

  PixelSurface pixels_{*this};
  QImage image_;                // over pixels_'s buffer
  KeptPixels* kept_ = nullptr;  // image_'s, owned by its data
  std::unique_ptr<QPainter> painter_;
  // Shaping a label's text each time a figure is drawn cost more than drawing its lines.
  std::vector<Label> labels_;
  QFont labelFont_;
};

}  // namespace vornalis
