#pragma once

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QSvgRenderer>

namespace vornalis {

// Picture files read back as pixels the size of the drawing area they were saved from.

/// What the program prints on standard output, or "failed".
inline QString RunProgram(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return QStringLiteral("failed");
  return QString::fromUtf8(process.readAllStandardOutput());
}

/// An SVG file drawn by Qt's own renderer, antialiased, into `size` pixels.
inline QImage RenderSvgFile(const QString& path, QSize size) {
  QSvgRenderer svg(path);
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  if (!svg.isValid()) return image;
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  svg.render(&painter, QRectF(QPointF(0, 0), size));
  return image;
}

/// The first page of a PDF file drawn by poppler at 72 pixels per inch, a pixel to each of
/// the page's points; `prefix` names the temporary picture.
inline QImage RenderPdfFile(const QString& path, const QString& prefix) {
  RunProgram(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
              QStringLiteral("-singlefile"), path, prefix});
  return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

}  // namespace vornalis
