#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "app/tform1.h"
#include "core/error.h"

namespace vornalis {

namespace {
constexpr const char* kNoDefaultPrinterText = "There is no default printer currently selected";
constexpr const char* kPrinterNotValidText = "Printer selected is not valid";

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

// The page is the printer's printable area: the picture starts at its corner in its size on
// the screen, or, where that does not fit, as large as fits with its proportions kept.
void TForm1::PrintForm(QPrinter& printer) {
  if (!HasChosenPrinter(printer)) throw Error(kNoDefaultPrinterText);
  if (!QueueStillExists(printer)) throw Error(kPrinterNotValidText);
  QPainter page;
  if (!page.begin(&printer)) throw Error(kPrinterNotValidText);

  // The window paints itself into the picture; its paint event draws the figure again.
  QImage picture(size(), QImage::Format_RGB32);
  picture.fill(palette().color(QPalette::Window));
  render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);

  // Each screen pixel becomes printer-dpi / screen-dpi dots, so the picture keeps its size.
  const qreal width = picture.width() * (qreal(printer.logicalDpiX()) / logicalDpiX());
  const qreal height = picture.height() * (qreal(printer.logicalDpiY()) / logicalDpiY());
  const qreal fit = std::min({1.0, printer.width() / width, printer.height() / height});
  // A line drawing would smear under a lossy encoding of the picture.
  page.setRenderHint(QPainter::LosslessImageRendering);
  page.drawImage(QRectF(0, 0, width * fit, height * fit), picture);
  page.end();
}

// Ends the event loop at once; the window's destruction then releases the matrices.
void TForm1::PanicBtnClick(QObject*) {
  QApplication::exit(0);
}

}  // namespace vornalis
