#pragma once

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtMath>
#include <algorithm>

namespace vornalis::testing {

// What a PDF printout looks like: its page count and its first page rasterised by poppler
// (through cairo, which maps an unscaled picture pixel for pixel).
struct PrintedPage {
  int pages = 0;
  QSizeF pointSize;  // of the first page
  QImage image;      // the first page
};

inline QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

/// Reads the PDF at `path`, its first page at `dpi` dots per inch.
inline PrintedPage ReadPrintedPage(const QString& path, int dpi) {
  PrintedPage page;
  const QRegularExpression pagesLine(QStringLiteral("^Pages:\\s+(\\d+)"),
                                     QRegularExpression::MultilineOption);
  const QRegularExpression sizeLine(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                    QRegularExpression::MultilineOption);
  const QString info = RunTool(QStringLiteral("pdfinfo"), {path});
  const auto pages = pagesLine.match(info);
  if (pages.hasMatch()) page.pages = pages.captured(1).toInt();
  const auto size = sizeLine.match(info);
  if (size.hasMatch())
    page.pointSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
  QTemporaryDir dir;
  const QString prefix = dir.filePath(QStringLiteral("page"));
  RunTool(QStringLiteral("pdftocairo"),
          {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
           QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
           QStringLiteral("-singlefile"), path, prefix});
  page.image = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
  return page;
}

/// The smallest rectangle holding every pixel of the page that is not paper white.
inline QRect InkBounds(const QImage& page) {
  int left = page.width(), top = page.height(), right = -1, bottom = -1;
  for (int y = 0; y < page.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    for (int x = 0; x < page.width(); ++x) {
      const QRgb p = line[x];
      if (qRed(p) >= 250 && qGreen(p) >= 250 && qBlue(p) >= 250) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

/// Pixels of `area` in `image` that `keep` accepts.
template <class Keep>
int CountPixels(const QImage& image, const QRect& area, Keep keep) {
  int count = 0;
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (keep(image.pixel(x, y))) ++count;
    }
  }
  return count;
}

inline bool IsBlack(QRgb p) {
  return qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60;
}

/// Pixels where the printed picture, starting at `origin` on the page, differs from the
/// window's own picture by more than a little in some channel, over the `printed` size.
inline int DifferingPixels(const QImage& page, QPoint origin, QSize printed, const QImage& window) {
  int count = 0;
  const int width = std::min(window.width(), printed.width());
  const int height = std::min(window.height(), printed.height());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const QRgb a = page.pixel(origin.x() + x, origin.y() + y);
      const QRgb b = window.pixel(x, y);
      const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
      if (d > 40) ++count;
    }
  }
  return count;
}

/// Whether the figure's right edge is on the page: the black of the rightmost columns of the
/// window's drawing area that hold any (below the controls and the grid, left of x = 799)
/// is found where the printout, `scale` times the window's size from `origin`, puts them.
inline bool FigureEdgeIsPrinted(const QImage& page, QPoint origin, qreal scale,
                                const QImage& window) {
  const QRect drawing = QRect(0, 117, 799, 479).intersected(window.rect());
  int column = -1;
  for (int x = drawing.right(); x >= drawing.left() && column < 0; --x) {
    if (CountPixels(window, QRect(x, drawing.top(), 1, drawing.height()), IsBlack) > 0) {
      column = x;
    }
  }
  if (column < drawing.right() - 40) return false;  // no figure near the edge to look for
  const int printed = origin.x() + qFloor(column * scale);
  const QRect strip(printed - 2, origin.y() + qFloor(drawing.top() * scale), 5,
                    qCeil(drawing.height() * scale));
  // A scaled one-pixel line may come out grey.
  const auto dark = [](QRgb p) { return qGray(p) < 128; };
  return CountPixels(page, strip, dark) > 0;
}

}  // namespace vornalis::testing
