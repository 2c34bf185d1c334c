#include "render/picture_writer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "render/paper_surface.h"
#include "render/qpainter_surface.h"

namespace vornalis {

namespace {
// The resolution of a picture on screen, which the labels' point size is measured in there.
constexpr int kScreenPixelsPerInch = 96;
// A PDF page measures whole points, so a pixel of the drawing area becomes one point.
constexpr int kPdfPixelsPerInch = 72;
const QString kTitle = QStringLiteral("Electric field lines");

// The labels' font on a device of `dpi`, as large against the figure as in the drawing area.
// The family is the one found for the font, so that a file names a font a viewer can have.
QFont LabelFont(int dpi) {
  QFont font = QGuiApplication::font();
  font.setFamily(QFontInfo(font).family());
  if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * kScreenPixelsPerInch / dpi);
  return font;
}

// A file can take fewer bytes than it is given without saying why (a disk that fills up);
// only the next write then fails with the reason.
bool WriteAll(QIODevice& device, const QByteArray& bytes) {
  qint64 written = 0;
  while (written < bytes.size()) {
    const qint64 part = device.write(bytes.constData() + written, bytes.size() - written);
    if (part <= 0) return false;
    written += part;
  }
  return true;
}
}  // namespace

std::optional<PictureFormat> PictureFormatOf(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == QLatin1String("png")) return PictureFormat::kPng;
  if (suffix == QLatin1String("svg")) return PictureFormat::kSvg;
  if (suffix == QLatin1String("pdf")) return PictureFormat::kPdf;
  return std::nullopt;
}

// Joined rather than formatted: a file name may hold anything, "%1" included.
PictureWriteError::PictureWriteError(const QString& fileName, const QString& reason)
    : Error((QStringLiteral("Cannot save the picture as '") + fileName + QStringLiteral("': ") +
             reason)
                .toStdString()),
      fileName_(fileName),
      reason_(reason) {}

// The picture is made whole in memory first, where nothing can fail half-way, then written
// through a temporary beside the file that takes the file's name only once all of it is
// there; any failure removes the temporary and leaves the file as it was.
void PictureWriter::Write(const QString& fileName, PictureFormat format,
                          const QImage& shown) const {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool made = false;
    switch (format) {
      case PictureFormat::kPng:
        made = shown.save(&buffer, "PNG");
        break;
      case PictureFormat::kSvg:
        made = DrawSvg(buffer);
        break;
      case PictureFormat::kPdf:
        made = DrawPdf(buffer);
        break;
    }
    if (!made) throw PictureWriteError(fileName, QStringLiteral("the picture could not be made"));
  }
  // Unbuffered, so that a failing write reports its reason at once.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    throw PictureWriteError(fileName, file.errorString());
  }
  if (!WriteAll(file, bytes)) {
    const QString reason = file.errorString();
    file.cancelWriting();
    throw PictureWriteError(fileName, reason);
  }
  if (!file.commit()) throw PictureWriteError(fileName, file.errorString());
}

bool PictureWriter::DrawSvg(QIODevice& device) const {
  const int width = renderer_.ImageWidth();
  const int height = renderer_.ImageHeight();
  QSvgGenerator svg;
  svg.setOutputDevice(&device);
  svg.setSize(QSize(width, height));
  svg.setViewBox(QRect(0, 0, width, height));
  svg.setResolution(kScreenPixelsPerInch);
  svg.setTitle(kTitle);
  svg.setDescription(QStringLiteral("Drawn by Vornalis"));
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  DrawOnPaper(painter);
  return painter.end();
}

bool PictureWriter::DrawPdf(QIODevice& device) const {
  QPdfWriter pdf(&device);
  pdf.setResolution(kPdfPixelsPerInch);
  pdf.setTitle(kTitle);
  pdf.setCreator(QStringLiteral("Vornalis"));
  // One page the size of the drawing area, without margins: a picture, not a printout.
  const QPageSize page(QSize(renderer_.ImageWidth(), renderer_.ImageHeight()), QString(),
                       QPageSize::ExactMatch);
  pdf.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&pdf)) return false;
  DrawOnPaper(painter);
  return painter.end();
}

void PictureWriter::DrawOnPaper(QPainter& painter) const {
  painter.save();
  painter.setFont(LabelFont(painter.device()->logicalDpiY()));
  {
    QPainterSurface surface(painter, renderer_.ImageWidth(), renderer_.ImageHeight());
    PaperSurface paper(surface, renderer_.BackColor());
    renderer_.EraseFigure(paper);
    renderer_.DrawFigure(paper);
  }
  painter.restore();
}

}  // namespace vornalis
