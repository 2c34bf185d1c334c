#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

#include "field/charge_examples.h"
#include "window_fixture.h"

namespace vornalis::testing {
namespace {

class ExamplesTest : public WindowTest {
 protected:
  void ExpectAltEOpensTheMenu(bool editing);
  QMenu* Menu() const { return form->Controls().ExamplesBtn->menu(); }
  QAction* Entry(const char* name) const {
    const auto examples = ChargeExamples();
    for (std::size_t i = 0; i < examples.size(); ++i) {
      if (std::string(examples[i].Name) == name) return Menu()->actions().at(static_cast<int>(i));
    }
    return nullptr;
  }
  QString Cell(int c, int r) const { return form->Controls().StringGrid1->Cells(c, r); }
  std::vector<QString> ViewLabels() const {
    const TForm1Controls c = form->Controls();
    return {c.LongitudeLabel->text(), c.LatitudeLabel->text(), c.DistanceLabel->text(),
            c.ZoomLabel->text(), c.StereoLabel->text()};
  }
};

TEST_F(ExamplesTest, TheMenuListsEveryExampleInOrder) {
  ASSERT_NE(Menu(), nullptr);
  QStringList titles;
  for (const QAction* action : Menu()->actions()) titles << action->text();
  EXPECT_EQ(titles, (QStringList{"Start-up charges", "Dipole", "Two like charges", "Quadrupole",
                                 "Single positive charge", QStringLiteral("+2 and \u2212") + "1"}));
  EXPECT_FALSE(form->Controls().ExamplesBtn->toolTip().isEmpty());
}

// An entry is read from the grid as typed texts would be, and drawn in the view the user chose,
// zoomed to fit.
TEST_F(ExamplesTest, AnEntryFillsTheGridAndRecalculatesInTheSameView) {
  form->LatitudeSpinBtnUpClick();
  form->ZoomSpinBtnDownClick();
  form->StereoBtn1Click();
  const std::vector<QString> view = ViewLabels();
  Entry("plus2-minus1")->trigger();
  EXPECT_TRUE(errors.empty());
  const char* expected[4][4] = {
      {"2", "1", "0", "0"}, {"-1", "-1", "0", "0"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}};
  for (int r = 1; r <= 4; ++r) {
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(Cell(c, r), expected[r - 1][c - 1]) << r << "," << c;
  }
  EXPECT_EQ(form->Session().Scene().Field().Charges()[1].Charge, 2);
  EXPECT_EQ(form->Session().Scene().Field().Charges()[4].Charge, 0);
  std::vector<QString> fitted = view;
  fitted[3] = QString::fromStdString(form->Session().ViewText(ViewValue::kZoom));
  EXPECT_EQ(ViewLabels(), fitted);
  EXPECT_NE(fitted[3], view[3]);
  QImageSurface fresh(Picture().width(), Picture().height());
  Render().EraseFigure(fresh);
  Render().DrawFigure(fresh);
  EXPECT_EQ(Picture(), fresh.Image());

  // Back to the start-up charges: the figure the window opened with, in this view.
  Entry("start-up")->trigger();
  EXPECT_EQ(form->Session().Scene().Field().Charges(), kDefaultCharges);
  EXPECT_EQ(form->Session().Scene().Field().SegmentCount(), 752);
}

// A cell being edited gives way to the example instead of being read over it.
TEST_F(ExamplesTest, AnOpenEditorGivesWayToTheExample) {
  form->Controls().StringGrid1->setFocus();
  form->Controls().StringGrid1->setCurrentCell(0, 0);
  QTest::keyClicks(form->Controls().StringGrid1, "7");
  ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
  Entry("single")->trigger();
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(Cell(1, 1), "1");
  EXPECT_EQ(form->Session().Scene().Field().Charges()[1].Charge, 1);
  EXPECT_EQ(form->Session().Scene().Field().Charges()[2].Charge, 0);
}

// Alt+E opens the menu wherever the focus is, in the grid's editor too.
// Each case in a window of its own: after a menu closes, the offscreen platform gives the
// window back its activation only some time later, and a key sent before then reaches nothing.
void ExamplesTest::ExpectAltEOpensTheMenu(bool editing) {
  form->Controls().StringGrid1->setFocus();
  if (editing) {
    form->Controls().StringGrid1->setCurrentCell(1, 1);
    QTest::keyClick(form->Controls().StringGrid1, Qt::Key_F2);
  }
  bool shown = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!Menu()->isVisible()) return;
    shown = true;
    Menu()->close();
  });
  poll.start(20);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }, 3000));
  poll.stop();
  EXPECT_TRUE(errors.empty());
}

TEST_F(ExamplesTest, AltEOpensTheMenuFromTheGrid) {
  ExpectAltEOpensTheMenu(false);
}

TEST_F(ExamplesTest, AltEOpensTheMenuWhileACellIsEdited) {
  ExpectAltEOpensTheMenu(true);
}

}  // namespace
}  // namespace vornalis::testing
