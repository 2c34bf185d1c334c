#include <QApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>

#include "app/tform1.h"
#include "core/error.h"
#include "render/picture_writer.h"

namespace vornalis {

namespace {
constexpr const char* kNoDefaultPrinterText = "There is no default printer currently selected";
constexpr const char* kPrinterNotValidText = "Printer selected is not valid";
// Labels a class reads on a printout handed round: no lower than this on paper.
constexpr qreal kPaperLabelMm = 4.0;
constexpr qreal kMmPerInch = 25.4;

// Page numbers and copies mean nothing for a one-page picture; the dialog's PDF choice
// stays, as it is the printer a desktop without printers still has.
bool RunQtPrintDialog(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  return dialog.exec() == QDialog::Accepted;
}

// A printer is chosen when the job goes to a print queue or to a file.
bool HasChosenPrinter(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::NativeFormat ? !printer.printerName().isEmpty()
                                                          : !printer.outputFileName().isEmpty();
}

// Asks the print system again: a queue can vanish while its dialog is open.
bool QueueStillExists(const QPrinter& printer) {
  return printer.outputFormat() != QPrinter::NativeFormat ||
         !QPrinterInfo::printerInfo(printer.printerName()).isNull();
}
}  // namespace

void TForm1::PrintButton1Click(QObject*) {
  QPrinter printer(QPrinter::HighResolution);
  const bool confirmed = printDialog_ ? printDialog_(printer) : RunQtPrintDialog(printer, this);
  if (!confirmed) return;
  PrintForm(printer);
}

// The figure as vectors on white paper, as large as the printable area takes it with a
// caption line under it, the two centred as one block; the page is turned to the figure's
// shape before it is started. The labels are drawn from a copy of the renderer, so the
// figure on screen keeps its own.
void TForm1::PrintForm(QPrinter& printer) {
  if (!HasChosenPrinter(printer)) throw Error(kNoDefaultPrinterText);
  if (!QueueStillExists(printer)) throw Error(kPrinterNotValidText);
  const Renderer& render = session_->Scene().Render();
  const qreal width = render.ImageWidth();
  const qreal height = render.ImageHeight();
  printer.setPageOrientation(width > height ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPainter page;
  if (!page.begin(&printer)) throw Error(kPrinterNotValidText);

  // Plain text: drawn as it is, never read as markup.
  const QString caption = QString::fromStdString(session_->Caption());
  constexpr int kCaptionFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
  page.setFont(QApplication::font());
  const QFontMetricsF metrics(page.font(), &printer);
  const QRectF printable(0, 0, printer.width(), printer.height());
  const qreal captionHeight = metrics.boundingRect(printable, kCaptionFlags, caption).height();
  const qreal gap = metrics.height() / 2;
  const qreal fit =
      std::min(printable.width() / width, (printable.height() - captionHeight - gap) / height);
  const QPointF corner((printable.width() - width * fit) / 2,
                       (printable.height() - (height * fit + gap + captionHeight)) / 2);

  // The printer's pixels per millimetre, over the printer pixels a drawing-area pixel takes.
  const qreal paperLabel = kPaperLabelMm * printer.resolution() / kMmPerInch / fit;
  Renderer paper = render;
  FigureMarks marks = render.Marks();
  marks.labelSize = std::max(marks.labelSize, static_cast<std::int32_t>(std::ceil(paperLabel)));
  paper.SetMarks(marks);

  page.save();
  page.translate(corner);
  page.scale(fit, fit);
  PictureWriter(paper).DrawOnPaper(page);
  page.restore();
  page.setPen(Qt::black);
  page.drawText(QRectF(0, corner.y() + height * fit + gap, printable.width(), captionHeight),
                kCaptionFlags, caption);
  page.end();
}

// Ends the event loop at once; the window's destruction then releases the matrices.
void TForm1::PanicBtnClick(QObject*) {
  QApplication::exit(0);
}

}  // namespace vornalis
