#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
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
            form->Session().Scene().Field().SegmentCount(),
            Picture()};
  }

  QTemporaryDir dir;
  QString pdf;
};

// The printout's text, as poppler reads it.
QString PrintedText(const QString& pdf) {
  return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
      .simplified();
}

// Rows of `pdfimages -list` after its heading: pictures held in the file.
int PrintedImages(const QString& pdf) {
  const QString list = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
  return int(list.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()) - 2;
}

struct PlacementCase {
  const char* name;
  QMarginsF margins;    // points: left, top, right, bottom
  bool throughHandler;  // the handler called directly, not the button clicked
};

// The figure, not the window: vectors on a white page turned to the figure's shape, as wide
// as the printable area, with the caption line under it; the window stays as it was.
TEST_F(PrintTest, PrintsTheFigureAsVectorsWithItsCaption) {
  const PlacementCase cases[] = {
      {"no margins", {0, 0, 0, 0}, false},
      {"margins", {36, 18, 36, 18}, true},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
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
    EXPECT_EQ(printed.pointSize, QSizeF(792, 612)) << "landscape Letter";
    EXPECT_EQ(PrintedImages(pdf), 0);
    // The labels' texts come first, then the caption.
    EXPECT_TRUE(PrintedText(pdf).endsWith(
        QStringLiteral("1 at (1, 0, 0) -1 at (0, -1, 0) -1 at (0, 1, 0) 1 at (-1, 0, 0) "
                       "Longitude 0, Latitude 0, Distance 10, Zoom 1, Mono")))
        << PrintedText(pdf).toStdString();
    ASSERT_FALSE(printed.image.isNull());
    const QRect page = printed.image.rect();
    const QRect printable(QPoint(PointsToPixels(c.margins.left()), PointsToPixels(c.margins.top())),
                          QPoint(page.right() - PointsToPixels(c.margins.right()),
                                 page.bottom() - PointsToPixels(c.margins.bottom())));
    const QRect ink = InkBounds(printed.image);
    EXPECT_TRUE(printable.contains(ink));
    const auto white = [](QRgb p) { return qGray(p) >= 250; };
    EXPECT_GT(CountPixels(printed.image, page, white), page.width() * page.height() * 9 / 10);
    // The figure is scaled to the printable width: its middle, the drawing area's, is the
    // printable area's, and its lines reach far beyond the 799 pixels of the screen.
    const qreal fit = qreal(printable.width()) / Render().ImageWidth();
    EXPECT_GT(ink.width(), 799 * 1.1);
    const int middle = printable.left() + printable.width() / 2;
    EXPECT_GT(CountPixels(printed.image, QRect(middle - 3, printable.top(), 7, qRound(479 * fit)),
                          [](QRgb p) { return qGray(p) < 128; }),
              0);
  }
}

// A word of the printout and its box, in points, as poppler places it.
struct PrintedWord {
  QString text;
  QRectF box;
};

std::vector<PrintedWord> PrintedWords(const QString& pdf) {
  const QString html =
      RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  const QRegularExpression word(QStringLiteral(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  std::vector<PrintedWord> words;
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    words.push_back(
        {m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
  }
  return words;
}

// A figure much wider than the page would shrink its labels to nothing: on paper they stay
// at least 4 mm high, and the figure on screen keeps its own marks. The figure and its
// caption stand centred on the page as one block.
TEST_F(PrintTest, LabelsAreReadableOnPaperAndTheBlockIsCentred) {
  constexpr qreal kMinLabelPoints = 4.0 / 25.4 * 72;
  const struct {
    const char* name;
    QSize area;
  } cases[] = {{"wide", {2400, 1440}}, {"as on screen", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.area.isEmpty()) Render().SetImageSize(c.area.width(), c.area.height());
    const FigureMarks marks = Render().Marks();
    QFile::remove(pdf);
    AnswerDialog(pdf, {36, 36, 36, 36}, true);
    form->PrintButton1Click();
    ASSERT_TRUE(errors.empty());
    EXPECT_EQ(Render().Marks(), marks);

    const std::vector<PrintedWord> words = PrintedWords(pdf);
    const auto caption = std::find_if(words.begin(), words.end(), [](const PrintedWord& w) {
      return w.text == QStringLiteral("Longitude");
    });
    ASSERT_NE(caption, words.end());
    int labels = 0;
    for (const PrintedWord& w : words) {
      if (w.box.bottom() > caption->box.top()) continue;  // the caption's own words
      ++labels;
      EXPECT_GE(w.box.height(), kMinLabelPoints) << w.text.toStdString();
    }
    EXPECT_GE(labels, 4);

    const PrintedPage printed = ReadPrintedPage(pdf, Dpi());
    const QRect page = printed.image.rect();
    const QRect ink = InkBounds(printed.image);
    const int margin = PointsToPixels(36);
    // The white paper on either side of the block is the same, to a few pixels: the lines
    // need not reach the figure's top edge. A block at the top would leave tens of pixels.
    EXPECT_NEAR(ink.left() - margin, page.right() - margin - ink.right(), 3);
    EXPECT_NEAR(ink.top() - margin, page.bottom() - margin - ink.bottom(), 8);
  }
}

// A figure taller than wide is printed upright.
TEST_F(PrintTest, ATallFigurePrintsUpright) {
  Render().SetImageSize(300, 479);
  AnswerDialog(pdf, {}, true);
  QTest::mouseClick(form->Controls().PrintButton1, Qt::LeftButton);
  ASSERT_TRUE(errors.empty());
  EXPECT_EQ(ReadPrintedPage(pdf, Dpi()).pointSize, QSizeF(612, 792));
}

TEST_F(PrintTest, RedGreenPrintsRedAndGreenLinesOnWhite) {
  form->StereoSpinButtonDownClick();
  ASSERT_EQ(form->Controls().StereoLabel->text(), "Red/Green");
  AnswerDialog(pdf, {}, true);
  QTest::mouseClick(form->Controls().PrintButton1, Qt::LeftButton);
  ASSERT_TRUE(errors.empty());

  const PrintedPage printed = ReadPrintedPage(pdf, Dpi());
  EXPECT_EQ(printed.pages, 1);
  const QRect page = printed.image.rect();
  EXPECT_LT(CountPixels(printed.image, page, IsBlack), page.width() * page.height() / 100);
  const auto red = [](QRgb p) { return qRed(p) > 150 && qGreen(p) < 80 && qBlue(p) < 80; };
  const auto green = [](QRgb p) { return qGreen(p) > 90 && qRed(p) < 60 && qBlue(p) < 60; };
  EXPECT_GT(CountPixels(printed.image, page, red), 500);
  EXPECT_GT(CountPixels(printed.image, page, green), 500);
  EXPECT_TRUE(PrintedText(pdf).endsWith(QStringLiteral("Zoom 1, Red/Green")));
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
  // What the window's destruction runs before its figure goes with it.
  form->FormDestroy();
  EXPECT_FALSE(View().Matrices().HasMatrixStore());
}

}  // namespace
}  // namespace vornalis::testing
