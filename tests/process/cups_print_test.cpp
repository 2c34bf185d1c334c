#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QThread>
#include <QTimer>
#include <functional>

#include "app/printed_page.h"
#include "app/qstring_printer.h"
#include "app/window_fixture.h"

// Printing through a real print server: the private cupsd that
// scripts/cups_test_printer.sh starts in VORNALIS_CUPS_DIR around these tests. Its queue
// writes each job as a PDF file, on Letter paper whose printable area begins 36 points from
// the left and 18 points from the top.

namespace vornalis::testing {
namespace {

const QString kQueue = QStringLiteral("VornalisPdf");
constexpr int kPrintableLeftPt = 36;
constexpr int kPrintableTopPt = 18;
constexpr int kPrintableRightMarginPt = 18;

class CupsPrintTest : public WindowTest {
 protected:
  void SetUp() override {
    server = QStringLiteral(VORNALIS_CUPS_DIR);
    const QString socket = server + QStringLiteral("/cups.sock");
    if (!QFileInfo::exists(socket)) {
      GTEST_SKIP() << "no print server at " << socket.toStdString()
                   << " (ctest starts it with scripts/cups_test_printer.sh)";
    }
    // Before the first use of the print system: it reads the server's address once. The
    // queue tools started by the test inherit it.
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    output = server + QStringLiteral("/out/printout.pdf");
    QFile::remove(output);
    WindowTest::SetUp();
  }

  /// Waits until the queue has no job left and its output file is there.
  bool WaitForPrintout() const {
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
      const bool idle = RunTool(QStringLiteral("lpstat"), {QStringLiteral("-o"), kQueue}).isEmpty();
      if (idle && QFileInfo(output).size() > 0) return true;
      QThread::msleep(100);
    }
    return false;
  }

  int Dpi() const { return form->logicalDpiX(); }

  QString server;
  QString output;
};

struct QueueCase {
  const char* name;
  bool qtDialog;  // Qt's own dialog with the queue picked in it, or the test's answer
};

TEST_F(CupsPrintTest, TheQueueReceivesOnePageWithTheWindowAtThePrintableCorner) {
  const QueueCase cases[] = {{"queue named by the test", false},
                             {"queue picked in Qt's dialog", true}};
  // A view and a mode that a second run of the activation sequence would reset.
  form->LongitudeSpinBtnUpClick();
  form->StereoBtn1Click();
  for (const QueueCase& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(output);
    QString picked;
    QTimer poll;
    if (c.qtDialog) {
      form->SetPrintDialogRunner(nullptr);
      QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll.stop();
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        const int index = printers ? printers->findText(kQueue) : -1;
        if (index < 0) {
          dialog->reject();
          return;
        }
        printers->setCurrentIndex(index);
        picked = printers->currentText();
        dialog->accept();
      });
      poll.start(20);
    } else {
      form->SetPrintDialogRunner([&](QPrinter& printer) {
        printer.setPrinterName(kQueue);
        picked = printer.printerName();
        return true;
      });
    }
    QTest::mouseClick(form->Controls().PrintButton1, Qt::LeftButton);
    ASSERT_EQ(picked, kQueue);
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    ASSERT_TRUE(WaitForPrintout());
    // The window regains the focus from the dialog without a second activation.
    QApplication::processEvents();
    EXPECT_EQ(form->Controls().LongitudeLabel->text(), "1");
    EXPECT_EQ(form->Controls().StereoLabel->text(), "Stereogram");

    const PrintedPage printed = ReadPrintedPage(output, Dpi());
    EXPECT_EQ(printed.pages, 1);
    ASSERT_FALSE(printed.image.isNull());
    const QPoint corner(qRound(kPrintableLeftPt * Dpi() / 72.0),
                        qRound(kPrintableTopPt * Dpi() / 72.0));
    const int printableWidth = qRound(
        (printed.pointSize.width() - kPrintableLeftPt - kPrintableRightMarginPt) * Dpi() / 72.0);
    // The restored window is wider than the page's printable area: it is scaled to fit.
    ASSERT_GT(form->width(), printableWidth);
    const qreal fit = qreal(printableWidth) / form->width();
    const QRect ink = InkBounds(printed.image);
    EXPECT_EQ(ink.topLeft(), corner);
    EXPECT_NEAR(ink.width(), printableWidth, 1);
    EXPECT_NEAR(ink.height(), form->height() * fit, 1);
    const QImage window = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(FigureEdgeIsPrinted(printed.image, corner, fit, window));
  }
}

// A queue removed while its dialog was open cannot be opened any more.
TEST_F(CupsPrintTest, AVanishedQueueIsNotValid) {
  const QString gone = QStringLiteral("VornalisGone");
  ASSERT_TRUE(
      QProcess::execute(QStringLiteral("lpadmin"),
                        {QStringLiteral("-p"), gone, QStringLiteral("-E"), QStringLiteral("-v"),
                         QStringLiteral("file:///dev/null"), QStringLiteral("-P"),
                         server + QStringLiteral("/vornalis-pdf.ppd")}) == 0);
  form->SetPrintDialogRunner([&](QPrinter& printer) {
    printer.setPrinterName(gone);
    const bool chosen = printer.printerName() == gone;
    QProcess::execute(QStringLiteral("lpadmin"), {QStringLiteral("-x"), gone});
    return chosen;
  });
  QTest::mouseClick(form->Controls().PrintButton1, Qt::LeftButton);
  EXPECT_EQ(errors, std::vector<QString>{QStringLiteral("Printer selected is not valid.")});
}

}  // namespace
}  // namespace vornalis::testing
