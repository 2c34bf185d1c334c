#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <memory>
#include <vector>

#include "render/drawing_surface.h"

namespace vornalis {

/// The colour a TColor stands for; system colours come from the application's palette.
QColor ToQColor(TColor color);

// An off-screen picture that keeps its contents between drawings. Lines are collected and
// handed to QPainter in batches; Finish() ends the painting so the picture can be shown.
class QImageSurface : public DrawingSurface {
 public:
  QImageSurface() = default;
  QImageSurface(int width, int height) { Resize(width, height); }
  ~QImageSurface() override;

  /// Creates the picture if it has another size; its contents are then undefined.
  void Resize(int width, int height);
  bool IsCreated() const { return !image_.isNull(); }
  /// Ends the painting: every drawn line is in the picture.
  void Finish();
  /// The finished picture.
  const QImage& Image();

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
  QPainter& Painter();
  void DrawThinLine(QPoint from, QPoint to);
  void FlushLines();

  QImage image_;
  std::unique_ptr<QPainter> painter_;
  std::vector<QLine> pendingLines_;
  QColor penColor_{Qt::black};
  QRgb penRgb_ = qRgb(0, 0, 0);
  int penWidth_ = 1;
  QColor fontColor_{Qt::black};
  QColor brushColor_{Qt::white};
  QPoint penPosition_;
};

}  // namespace vornalis
