/*
 * Prints the window as a picture: once the dialog is confirmed, PrintForm paints the window into
 * an image and draws that image, scaled, at the top left of one page. Errors are thrown to the
 * caller.
 */
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

#include "app/matrix2.h"
#include "core/error.h"

namespace vornalis {

namespace {
constexpr const char* kNoDefaultPrinterText = "There is no default printer currently selected";
constexpr const char* kPrinterNotValidText = "Printer selected is not valid";

bool RunQtPrintDialog(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  return dialog.exec() == QDialog::Accepted;
}
}  // namespace

void TForm1::PrintButton1Click(QObject*) {
  QPrinter printer(QPrinter::HighResolution);
  const bool confirmed =
      printDialog_ ? printDialog_(printer) : RunQtPrintDialog(printer, this);
  if (!confirmed) return;
  PrintForm(printer);
}

void TForm1::PrintLabelClick(QObject* Sender) { PrintButton1Click(Sender); }

void TForm1::PrintForm(QPrinter& printer) {
  // Only native output needs a named printer; output to a PDF file passes without one.
  if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName().isEmpty()) {
    throw Error(kNoDefaultPrinterText);
  }
  // The window paints itself into the picture; its paint event draws the figure again.
  QImage picture(size(), QImage::Format_RGB32);
  // A new QImage holds undefined pixels, and render is told to draw the children but not the
  // window's background, so the background is filled in first.
  picture.fill(palette().color(QPalette::Window));
  render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);

  QPainter page;
  if (!page.begin(&printer)) throw Error(kPrinterNotValidText);
  const QScreen* screen = this->screen() ? this->screen() : QApplication::primaryScreen();
  const qreal screenX = screen ? screen->logicalDotsPerInchX() : 96.0;
  const qreal screenY = screen ? screen->logicalDotsPerInchY() : 96.0;
  // Keeps the picture's size in inches. With a 96 dpi screen and a 1200 dpi printer the scale is
  // 12.5, so 960 pixels become 12000 dots, 10 inches on both.
  const qreal scaleX = printer.logicalDpiX() / screenX;
  const qreal scaleY = printer.logicalDpiY() / screenY;
  page.drawImage(QRectF(0, 0, picture.width() * scaleX, picture.height() * scaleY), picture);
  page.end();
}

// Ends the event loop at once; the window's destruction then releases the matrices.
void TForm1::PanicBtnClick(QObject*) { QApplication::exit(0); }

}  // namespace vornalis
