#pragma once

#include <QImage>
#include <QString>
#include <optional>

#include "core/error.h"
#include "render/renderer.h"

class QIODevice;
class QPainter;

namespace vornalis {

enum class PictureFormat { kPng, kSvg, kPdf };

/// The format that a file name's extension names: .png, .svg or .pdf, in any case.
std::optional<PictureFormat> PictureFormatOf(const QString& fileName);
/// The extensions PictureFormatOf knows, for messages.
inline constexpr const char* kPictureExtensions = ".png, .svg or .pdf";

// A picture file that could not be written; its text names the file and the reason.
class PictureWriteError : public Error {
 public:
  PictureWriteError(const QString& fileName, const QString& reason);
  const QString& FileName() const { return fileName_; }
  const QString& Reason() const { return reason_; }

 private:
  QString fileName_;
  QString reason_;
};

// Writes the drawing area to a file whole or not at all: a PNG holds the pixels shown, an
// SVG or a PDF the same figure drawn again as vectors on white, the size of the drawing area.
class PictureWriter {
 public:
  explicit PictureWriter(const Renderer& renderer) : renderer_(renderer) {}

  /// `shown` is the drawing area's picture, written as is to a PNG. Raises
  /// PictureWriteError when the file cannot be written, which leaves no file behind.
  void Write(const QString& fileName, PictureFormat format, const QImage& shown) const;

  /// The figure as vectors in its colours for paper, white background first, on an open
  /// painter whose unit is a pixel of the drawing area, cut to the drawing area; its labels
  /// in the application's font, as large against the figure as on screen.
  void DrawOnPaper(QPainter& painter) const;

 private:
  bool DrawSvg(QIODevice& device) const;
  bool DrawPdf(QIODevice& device) const;

  const Renderer& renderer_;
};

}  // namespace vornalis
