#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>

#include "printed_page.h"
#include "qstring_printer.h"
#include "render/qimage_surface.h"
#include "window_fixture.h"

namespace vornalis::testing {
namespace {

// Printing to a PDF file through the program's print code, with the dialog answered by
// the test.
class PrintTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    pdf = dir.filePath(QStringLiteral("window.pdf"));
  }

  /// The dialog sends the job to `file` with these margins (points), and is confirmed or
  /// cancelled. Letter paper is a whole number of pixels at 96 dpi, so the rasterised page
  /// lines up with the screen's pixels.
  void AnswerDialog(const QString& file, QMarginsF margins, bool confirm) {
    form->SetPrintDialogRunner([=](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(file);
      printer.setPageSize(QPageSize(QPageSize::Letter));
      printer.setPageMargins(margins, QPageLayout::Point);
      return confirm;
    });
  }

  int Dpi() const { return form->logicalDpiX(); }
  int PointsToPixels(qreal points) const { return qRound(points * Dpi() / 72.0); }

  // What printing must leave as it was.
  struct Snapshot {
    QStringList labels;
    DisplayMode mode;
    int segments;
    QImage picture;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() const {
    return {{form->Controls().LatitudeLabel->text(), form->Controls().LongitudeLabel->text(),
             form->Controls().DistanceLabel->text(), form->Controls().ZoomLabel->text(),
             form->Controls().StereoLabel->text()},
            Render().StereoMode(),
            state->Scene.Field().SegmentCount(),
            Picture()};
  }

  QTemporaryDir dir;
  QString pdf;
};

struct PlacementCase {
  const char* name;
  QMarginsF margins;  // points: left, top, right, bottom
  QSize window;
  bool throughHandler;  // the handler called directly, not the button clicked
};

// The picture sits at the printable area's corner, one screen pixel to one pixel of a page
// rasterised at the screen's resolution; a picture wider or taller than the printable area
// is scaled down to fit it, with its proportions kept.
TEST_F(PrintTest, OnePageWithTheWholeWindowAtTheCorner) {
  const PlacementCase cases[] = {
      {"no margins", {0, 0, 0, 0}, {807, 562}, false},
      {"margins", {36, 18, 36, 18}, {807, 562}, true},
      {"smaller than the page", {36, 18, 36, 18}, {769, 348}, false},
      {"much wider than the page", {36, 18, 36, 18}, {1000, 400}, false},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    form->resize(c.window);
    QApplication::processEvents();
    ASSERT_EQ(form->size(), c.window);
    QFile::remove(pdf);
    AnswerDialog(pdf, c.margins, true);
    const Snapshot before = Take();
    if (c.throughHandler) {
      form->PrintButton1Click();
    } else {
      QTest::mouseClick(form->Controls().PrintButton1, Qt::LeftButton);
    }
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_TRUE(Take() == before);

    const PrintedPage printed = ReadPrintedPage(pdf, Dpi());
    EXPECT_EQ(printed.pages, 1);
    ASSERT_FALSE(printed.image.isNull());
    const QPoint corner(PointsToPixels(c.margins.left()), PointsToPixels(c.margins.top()));
    const QSize printable(printed.image.width() - PointsToPixels(c.margins.right()) - corner.x(),
                          printed.image.height() - PointsToPixels(c.margins.bottom()) - corner.y());
    const qreal fit = std::min({1.0, qreal(printable.width()) / c.window.width(),
                                qreal(printable.height()) / c.window.height()});
    const QRect ink = InkBounds(printed.image);
    EXPECT_EQ(ink.topLeft(), corner);
    EXPECT_NEAR(ink.width(), c.window.width() * fit, 1);
    EXPECT_NEAR(ink.height(), c.window.height() * fit, 1);

    const QImage window = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (fit == 1.0) {
      EXPECT_LT(DifferingPixels(printed.image, corner, ink.size(), window), 20);
    }
    EXPECT_TRUE(FigureEdgeIsPrinted(printed.image, corner, fit, window));
  }
}

TEST_F(PrintTest, RedGreenModePrintsTheBlackBackground) {
  form->StereoSpinButtonDownClick();
  ASSERT_EQ(form->Controls().StereoLabel->text(), "Red/Green");
  AnswerDialog(pdf, {}, true);
  QTest::mouseClick(form->Controls().PrintButton1, Qt::LeftButton);
  ASSERT_TRUE(errors.empty());

  const PrintedPage printed = ReadPrintedPage(pdf, Dpi());
  EXPECT_EQ(printed.pages, 1);
  const QRect drawing(0, 117, form->width(), form->height() - 117);
  const int area = drawing.width() * drawing.height();
  EXPECT_GT(CountPixels(printed.image, drawing, IsBlack), area / 2);
  const auto red = [](QRgb p) { return qRed(p) > 150 && qGreen(p) < 80 && qBlue(p) < 80; };
  const auto green = [](QRgb p) { return qGreen(p) > 90 && qRed(p) < 60 && qBlue(p) < 60; };
  EXPECT_GT(CountPixels(printed.image, drawing, red), 500);
  EXPECT_GT(CountPixels(printed.image, drawing, green), 500);
  // The window's own background between the controls is black too.
  EXPECT_TRUE(IsBlack(printed.image.pixel(2, 2)));
}

TEST_F(PrintTest, CancellingPrintsNothing) {
  AnswerDialog(pdf, {}, false);
  const Snapshot before = Take();
  QTest::mouseClick(form->Controls().PrintButton1, Qt::LeftButton);
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(Take() == before);
}

struct FailureCase {
  const char* name;
  QString file;
  const char* message;
};

TEST_F(PrintTest, PrinterFailuresAreReportedAndChangeNothing) {
  const FailureCase cases[] = {
      {"unwritable file", QStringLiteral("/nonexistent-vornalis/sub/window.pdf"),
       "Printer selected is not valid."},
      {"no printer chosen", QString(), "There is no default printer currently selected."},
  };
  form->LongitudeSpinBtnUpClick();
  form->StereoBtn1Click();
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    AnswerDialog(c.file, {}, true);
    const Snapshot before = Take();
    QTest::mouseClick(form->Controls().PrintButton1, Qt::LeftButton);
    EXPECT_EQ(errors, std::vector<QString>{QString::fromUtf8(c.message)});
    EXPECT_TRUE(Take() == before);
  }
  // The program goes on.
  form->LongitudeSpinBtnUpClick();
  EXPECT_EQ(form->Controls().LongitudeLabel->text(), "2");
}

// Qt's own dialog: its PDF choice is a printer like any other.
TEST_F(PrintTest, TheDialogsPdfChoicePrints) {
  QString offered;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    poll.stop();
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!printers || !file) {
      dialog->reject();
      return;
    }
    for (int i = 0; i < printers->count(); ++i) offered += printers->itemText(i) + QLatin1Char(';');
    printers->setCurrentIndex(printers->count() - 1);
    file->setText(pdf);
    dialog->accept();
  });
  poll.start(20);
  form->PrintButton1Click();
  EXPECT_TRUE(offered.contains(QStringLiteral("PDF"))) << offered.toStdString();
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(ReadPrintedPage(pdf, Dpi()).pages, 1);
}

using PanicTest = WindowTest;

// The panic button ends the event loop with exit code 0 at once; the window's destruction
// that follows in the program's entry releases the matrix rows.
TEST_F(PanicTest, EndsTheEventLoopWithZeroAndTheWindowReleasesTheMatrices) {
  QTimer::singleShot(0, [this] { QTest::mouseClick(form->Controls().PanicBtn, Qt::LeftButton); });
  QTimer guard;  // ends the loop if the button did nothing
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(1); });
  guard.start(5000);
  EXPECT_EQ(QApplication::exec(), 0);
  ASSERT_TRUE(View().Matrices().HasMatrixStore());
  form.reset();
  EXPECT_FALSE(View().Matrices().HasMatrixStore());
}

}  // namespace
}  // namespace vornalis::testing
