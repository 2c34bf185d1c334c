/*
 * Drives the charge table of the main window end to end: text goes into grid cells, the
 * recalculation button is clicked, and the stored charges, the figure and the reported errors are
 * compared with what is expected. Good text is stored and written back in its stored form, while
 * bad text stores nothing. A computation that fails after the table was read keeps the new charges
 * but the old figure. Errors pile up in two lists, message and detail, so a loop over several
 * cases has to clear them between rounds.
 */
#include <QMessageBox>
#include <QTimer>

#include "window_fixture.h"

namespace vornalis::testing {
namespace {

// Grid cells are addressed column first, both from 1: column 1 is the charge and columns 2 to 4
// are x, y and z.
class RecalculationTest : public WindowTest {
 protected:
  void Type(int c, int r, const QString& text) {
    form->Controls().StringGrid1->SetCells(c, r, text);
  }
  QString Cell(int c, int r) const { return form->Controls().StringGrid1->Cells(c, r); }
  // Through the button, so that an error reaches the user as it would.
  void Recalculate() { QTest::mouseClick(form->Controls().RecalculateBtn, Qt::LeftButton); }
};

TEST_F(RecalculationTest, StoredValuesComeBackInTheirOwnForm) {
  struct Case {
    int column;
    const char* typed;
    const char* shown;
  };
  // Column 1 holds integers, where a leading space, a plus sign, leading zeros and a $ for
  // hexadecimal are taken: $10 is 16. Column 2 holds reals: 0.5 and 2.25 are exact in binary and
  // come back unchanged, 0.1 shows its rounding, and 1e-50 is too small and becomes 0.
  const Case cases[] = {
      {1, " 7", "7"},
      {1, "+3", "3"},
      {1, "$10", "16"},
      {1, "007", "7"},
      {1, "0", "0"},
      {2, "0.1", "0.100000000000023"},
      {2, "0.3", "0.300000000000182"},
      {2, "0.5", "0.5"},
      {2, "2.25", "2.25"},
      {2, "-1", "-1"},
      {2, " 1.5 ", "1.5"},
      {2, ".", "0"},
      {2, "1e-50", "0"},
  };
  for (const Case& c : cases) {
    Type(c.column, 1, c.typed);
    Recalculate();
    EXPECT_EQ(Cell(c.column, 1), c.shown) << c.typed;
    EXPECT_TRUE(errors.empty()) << c.typed;
    errors.clear();
  }
}

TEST_F(RecalculationTest, BadTextIsReportedAndChangesNothing) {
  struct Case {
    int column;
    const char* typed;
    const char* message;
  };
  // A space is refused after a number though it is accepted before one. The text with percent
  // signs must reach the message unchanged, not be taken for a format.
  const Case cases[] = {
      {1, "7 ", "'7 ' is not a valid integer value."},
      {1, "1.0", "'1.0' is not a valid integer value."},
      {1, "", "'' is not a valid integer value."},
      {3, "1,5", "'1,5' is not a valid floating point value."},
      {3, "abc", "'abc' is not a valid floating point value."},
      {3, "1e39", "Floating point overflow."},
      {3, "%s%n", "'%s%n' is not a valid floating point value."},
  };
  for (const Case& c : cases) {
    // Rows above the bad cell hold changes that must not be stored either.
    Type(1, 1, "5");
    Type(2, 2, "0.25");
    Type(c.column, 3, c.typed);
    Type(4, 4, "2");
    // Starts the selection away from the bad cell, so that finding it in row 3 afterwards proves
    // the recalculation moved it.
    form->Controls().StringGrid1->SetCurrentCell(1, 1);
    Recalculate();
    ASSERT_EQ(errors.size(), 1u) << c.typed;
    EXPECT_EQ(errors[0], c.message);
    // The message says where, and the grid goes there.
    const QString heading = c.column == 1 ? "charge" : "y";
    EXPECT_EQ(errorDetails[0], "Row 3, " + heading) << c.typed;
    // The current row and column are Qt's own, which count value cells from 0: row 3 is 2, and the
    // y column, 3, is 2.
    EXPECT_EQ(form->Controls().StringGrid1->currentRow(), 3 - 1) << c.typed;
    EXPECT_EQ(form->Controls().StringGrid1->currentColumn(), c.column - 1) << c.typed;
    errors.clear();
    errorDetails.clear();
    // Charges are indexed by table row from 1. Rows 1, 2 and 4 must all still hold their old
    // values, so nothing is stored on either side of the bad cell.
    EXPECT_EQ(form->Session().Scene().Field().Charges()[1].Charge, 1) << c.typed;
    EXPECT_EQ(static_cast<Extended>(form->Session().Scene().Field().Charges()[2].ChargeX), 0.0L)
        << c.typed;
    EXPECT_EQ(static_cast<Extended>(form->Session().Scene().Field().Charges()[4].ChargeZ), 0.0L)
        << c.typed;
    EXPECT_EQ(Cell(c.column, 3), c.typed) << "the grid keeps what was typed";
    EXPECT_EQ(form->Session().Scene().Field().SegmentCount(), 752);
    // Puts the starting values back, so that the next case again has exactly one bad cell.
    Type(c.column, 3, c.column == 1 ? "-1" : "1");
    Type(1, 1, "1");
    Type(2, 2, "0");
    Type(4, 4, "0");
  }
}

// A teacher's chosen angle survives a change of the charges; only Ctrl+0 goes back to the
// start view, and it keeps the mode.
TEST_F(RecalculationTest, KeepsViewAndModeAndRecomputes) {
  form->LongitudeSpinBtnUpClick();
  form->LatitudeSpinBtnDownClick();
  form->DistanceSpinBtnDownClick();
  form->ZoomSpinBtnUpClick();
  form->StereoBtn1Click();
  form->StereoBtn1Click();
  ASSERT_EQ(form->Controls().StereoLabel->text(), "Red/Green");
  const TColor background = form->Color();
  // Reads the labels afresh at each call, so the same lambda serves before the recalculation,
  // after it and after the reset.
  const auto labels = [this] {
    const TForm1Controls c = form->Controls();
    return std::vector<QString>{c.LongitudeLabel->text(), c.LatitudeLabel->text(),
                                c.DistanceLabel->text(), c.ZoomLabel->text(),
                                c.StereoLabel->text()};
  };
  const std::vector<QString> chosen = labels();
  EXPECT_EQ(chosen, (std::vector<QString>{"1", "-1", "9.667", "1.1", "Red/Green"}));
  // The labels are only text, so the stored view values are compared as well.
  const Real6 longitude = View().Longitude(), zoom = View().Zoom();

  // Without the fourth charge the figure has fewer than 752 segments, which proves that it was
  // computed again.
  Type(1, 4, "0");
  Recalculate();
  EXPECT_TRUE(errors.empty());
  EXPECT_LT(form->Session().Scene().Field().SegmentCount(), 752);
  EXPECT_EQ(labels(), chosen);
  EXPECT_EQ(View().Longitude(), longitude);
  EXPECT_EQ(View().Zoom(), zoom);
  EXPECT_EQ(Render().StereoMode(), DisplayMode::RedGreen);
  EXPECT_EQ(form->Color(), background);
  // The picture is the new lines in the kept view, with nothing of the old ones.
  QImageSurface fresh(Picture().width(), Picture().height());
  Render().EraseFigure(fresh);
  Render().DrawFigure(fresh);
  EXPECT_EQ(Picture(), fresh.Image());

  QTest::keyClick(form.get(), Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(labels(), (std::vector<QString>{"0", "0", "10", "1", "Red/Green"}));
}

TEST_F(RecalculationTest, FailedComputationKeepsTheFigureShown) {
  form->LongitudeSpinBtnUpClick();
  const QImage shown = Picture();
  // Charge 1 at the origin with zero charges 0.01 away: a line starts on them.
  const char* table[4][4] = {{"1", "0", "0", "0"},
                             {"0", "0.01", "0", "0"},
                             {"0", "0.01", "0", "0"},
                             {"0", "0.01", "0", "0"}};
  for (int r = 1; r <= 4; ++r) {
    for (int c = 1; c <= 4; ++c) Type(c, r, table[r - 1][c - 1]);
  }
  Recalculate();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Invalid floating point operation.");
  EXPECT_TRUE(errorDetails[0].contains("the previous figure is kept"))
      << errorDetails[0].toStdString();
  EXPECT_EQ(form->Session().Scene().Field().SegmentCount(), 752);
  // Unlike bad text, this failure comes after the table was stored: charge 2 is already 0 while
  // the segment count is still that of the old figure.
  EXPECT_EQ(form->Session().Scene().Field().Charges()[2].Charge, 0)
      << "the charge table is as read";
  EXPECT_EQ(form->Controls().LongitudeLabel->text(), "1");
  EXPECT_EQ(Cell(2, 2), "0.01");
  EXPECT_EQ(Picture(), shown);
}

TEST_F(RecalculationTest, TypedTextIsReadWithoutLeavingTheCell) {
  form->Controls().StringGrid1->setFocus();
  // Qt's cell (0, 0) is grid cell (1, 1). No Return follows the typing, so the 3 is still in the
  // open editor when the button is clicked.
  form->Controls().StringGrid1->setCurrentCell(0, 0);
  QTest::keyClicks(form->Controls().StringGrid1, "3");
  Recalculate();
  EXPECT_EQ(Cell(1, 1), "3");
  EXPECT_EQ(form->Session().Scene().Field().Charges()[1].Charge, 3);
}

TEST_F(RecalculationTest, MessageShowsATextWithANulWhole) {
  // Joined from pieces because a plain C string would end at the NUL. The message must hold all
  // three characters.
  const QString typed = QStringLiteral("1") + QChar(0) + QStringLiteral("2");
  Type(1, 2, typed);
  Recalculate();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "'" + typed + "' is not a valid integer value.");
}

// The message box itself: the user's text shown as it was typed, never read as markup, and
// the cell named under it.
TEST_F(RecalculationTest, MessageBoxShowsTheTextAsTypedAndNamesTheCell) {
  // With no reporter set, the error opens a real modal box.
  SetErrorReporter(nullptr);
  const QString typed = QStringLiteral("<b>1</b><img src=\"/nonexistent.png\">");
  Type(2, 4, typed);
  QString text, informative;
  Qt::TextFormat format = Qt::AutoText;
  // The box blocks inside the click until it is closed, so the timer must be running beforehand.
  // Its callback fires in the box's own event loop, copies what is shown and accepts the box,
  // which lets the click return. If no box came, the text would stay empty and the checks below
  // would fail.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    poll.stop();
    text = box->text();
    informative = box->informativeText();
    format = box->textFormat();
    box->accept();
  });
  poll.start(20);
  Recalculate();
  EXPECT_EQ(text, "'" + typed + "' is not a valid floating point value.");
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(informative, "Row 4, x");
}

}  // namespace
}  // namespace vornalis::testing
