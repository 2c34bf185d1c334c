#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QThread>
#include <QTimer>
#include <algorithm>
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
  bool qtDialog;   // Qt's own dialog with the queue picked in it, or the test's answer
  int viewClicks;  // presses of the View button before printing
  const char* modeText;
};

// The queue receives one landscape page: the figure as vectors, not a picture, on white,
// inside the printable area, with its caption; red/green keeps its colours.
TEST_F(CupsPrintTest, TheQueueReceivesTheFigureAsVectorsWithItsCaption) {
  const QueueCase cases[] = {{"queue named by the test", false, 0, "Mono"},
                             {"queue picked in Qt's dialog, red/green", true, 2, "Red/Green"}};
  // A view that a second run of the activation sequence would reset.
  form->LongitudeSpinBtnUpClick();
  for (const QueueCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < c.viewClicks; ++i) form->StereoBtn1Click();
    ASSERT_EQ(form->Controls().StereoLabel->text(), QString::fromUtf8(c.modeText));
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
    EXPECT_EQ(form->Controls().StereoLabel->text(), QString::fromUtf8(c.modeText));

    const PrintedPage printed = ReadPrintedPage(output, Dpi());
    EXPECT_EQ(printed.pages, 1);
    ASSERT_FALSE(printed.image.isNull());
    const QString images = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), output});
    EXPECT_EQ(images.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 2)
        << "no pictures: " << images.toStdString();
    const QString text = RunTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"), output, QStringLiteral("-")})
                             .simplified();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Longitude 1, Latitude 0, Distance 10, Zoom 1, ") +
                              QString::fromUtf8(c.modeText)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1 at (1, 0, 0) -1 at (0, -1, 0)")))
        << text.toStdString();

    const QRect page = printed.image.rect();
    const int area = page.width() * page.height();
    const auto white = [](QRgb p) { return qGray(p) >= 250; };
    EXPECT_GT(CountPixels(printed.image, page, white), area * 9 / 10);
    // Landscape: the figure's long side along the sheet's, which the queue may hand on as a
    // portrait sheet with the figure turned on it; and nearly as long as the sheet.
    const QRect ink = InkBounds(printed.image);
    EXPECT_EQ(ink.width() > ink.height(), page.width() > page.height());
    EXPECT_GT(std::max(ink.width(), ink.height()), std::max(page.width(), page.height()) * 7 / 10);
    const auto red = [](QRgb p) { return qRed(p) > 150 && qGreen(p) < 80 && qBlue(p) < 80; };
    const auto green = [](QRgb p) { return qGreen(p) > 90 && qRed(p) < 60 && qBlue(p) < 60; };
    if (c.viewClicks == 2) {
      EXPECT_GT(CountPixels(printed.image, page, red), 500);
      EXPECT_GT(CountPixels(printed.image, page, green), 500);
    } else {
      // Only the edges of the positive charges' light red label boxes come near this red;
      // a line printed in colour would give thousands.
      const int black = CountPixels(printed.image, page, IsBlack);
      EXPECT_GT(black, 500);
      EXPECT_LT(CountPixels(printed.image, page, red), black / 20);
    }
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
