#include <QCheckBox>
#include <QDialog>

#include "window_fixture.h"

namespace vornalis::testing {
namespace {

struct TriangleCase {
  int x, y;
  const char* longitude;
  const char* latitude;
};

// A click steps once, by the triangle it is in.
TEST_F(WindowTest, ClickTurnsByTheTriangleUnderThePointer) {
  const TriangleCase cases[] = {
      {100, 240, "-1", "0"},  // left
      {700, 240, "1", "0"},   // right
      {400, 20, "0", "-1"},   // top
      {400, 460, "0", "1"},   // bottom
      {400, 240, "0", "1"},   // centre: on the first diagonal, which counts as below it
      {399, 239, "0", "-1"}, {1, 1, "-1", "0"},
  };
  for (const TriangleCase& c : cases) {
    form->ResetViewClick();
    form->Image1MouseDown(form->Controls().Image2, Qt::LeftButton, 0, c.x, c.y);
    form->Image1MouseUp(form->Controls().Image2, Qt::LeftButton, 0, c.x, c.y);
    EXPECT_EQ(form->Controls().LongitudeLabel->text(), c.longitude) << c.x << "," << c.y;
    EXPECT_EQ(form->Controls().LatitudeLabel->text(), c.latitude) << c.x << "," << c.y;
  }
}

TEST_F(WindowTest, EdgesAndReleasedButtonTurnNothing) {
  const QPoint points[] = {{0, 240}, {400, 0}, {799, 240}, {400, 479}, {-5, 240}};
  for (const QPoint& p : points) {
    form->Image1MouseDown(form->Controls().Image2, Qt::LeftButton, 0, p.x(), p.y());
  }
  form->Image1MouseUp(form->Controls().Image2, Qt::LeftButton, 0, 100, 240);
  form->Image1MouseMove(form->Controls().Image2, 0, 100, 240);
  EXPECT_EQ(form->Controls().LongitudeLabel->text(), "0");
  EXPECT_EQ(form->Controls().LatitudeLabel->text(), "0");
}

TEST_F(WindowTest, MovingWithoutAButtonOnlyRecordsThePosition) {
  QTest::mouseMove(form->Controls().Image2, QPoint(100, 240));
  QTest::mouseMove(form->Controls().Image2, QPoint(120, 250));
  RunEventLoopFor(100);
  EXPECT_EQ(form->Session().HeldPointer().x, 120);
  EXPECT_EQ(form->Session().HeldPointer().y, 250);
  EXPECT_EQ(form->Controls().LongitudeLabel->text(), "0");
}

TEST_F(WindowTest, HeldButtonKeepsTurningOncePerFrameUntilReleased) {
  QTest::mouseMove(form->Controls().Image2, QPoint(700, 240));
  QTest::mousePress(form->Controls().Image2, Qt::LeftButton, Qt::NoModifier, QPoint(700, 240));
  EXPECT_TRUE(form->Session().HeldPointer().held);
  RunEventLoopFor(500);
  QTest::mouseRelease(form->Controls().Image2, Qt::LeftButton, Qt::NoModifier, QPoint(700, 240));
  const int turned = form->Controls().LongitudeLabel->text().toInt();
  // About 30 frames at 60 Hz, the first 12 the steer delay; never the thousands an unpaced
  // idle loop would make.
  EXPECT_GE(turned, 8);
  EXPECT_LE(turned, 45);
  RunEventLoopFor(200);
  EXPECT_EQ(form->Controls().LongitudeLabel->text().toInt(), turned);
}

// Once the hold steers.
TEST_F(WindowTest, TurningStopsOutsideTheImageAndResumesOnIt) {
  QTest::mouseMove(form->Controls().Image2, QPoint(700, 240));
  QTest::mousePress(form->Controls().Image2, Qt::LeftButton, Qt::NoModifier, QPoint(700, 240));
  RunEventLoopFor(400);
  ASSERT_EQ(form->Session().HeldPointer().hold, FigureSession::Hold::kSteer);
  QTest::mouseMove(form->Controls().Image2, QPoint(900, 240));
  RunEventLoopFor(50);
  const QString stopped = form->Controls().LongitudeLabel->text();
  RunEventLoopFor(200);
  EXPECT_EQ(form->Controls().LongitudeLabel->text(), stopped);
  QTest::mouseMove(form->Controls().Image2, QPoint(700, 240));
  RunEventLoopFor(200);
  EXPECT_GT(form->Controls().LongitudeLabel->text().toInt(), stopped.toInt());
  QTest::mouseRelease(form->Controls().Image2, Qt::LeftButton, Qt::NoModifier, QPoint(900, 240));
  EXPECT_FALSE(form->Session().HeldPointer().held);
}

TEST_F(WindowTest, EveryButtonTurnsTheFigure) {
  for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    form->ResetViewClick();
    QTest::mousePress(form->Controls().Image2, button, Qt::NoModifier, QPoint(400, 460));
    EXPECT_TRUE(form->Session().HeldPointer().held);
    QTest::mouseRelease(form->Controls().Image2, button, Qt::NoModifier, QPoint(400, 460));
    EXPECT_FALSE(form->Session().HeldPointer().held);
    EXPECT_GE(form->Controls().LatitudeLabel->text().toInt(), 1);
  }
}

TEST_F(WindowTest, ImageOneReceivesTheStripsImageTwoLeavesUncovered) {
  QTest::mousePress(form->Controls().Image1, Qt::LeftButton, Qt::NoModifier, QPoint(4, 240));
  QTest::mouseRelease(form->Controls().Image1, Qt::LeftButton, Qt::NoModifier, QPoint(4, 240));
  EXPECT_EQ(form->Controls().LongitudeLabel->text(), "-1");
}

TEST_F(WindowTest, RecalculationEndsTurning) {
  QTest::mousePress(form->Controls().Image2, Qt::LeftButton, Qt::NoModifier, QPoint(700, 240));
  form->RecalculateBtnClick();
  EXPECT_FALSE(form->Session().HeldPointer().held);
  const QString longitude = form->Controls().LongitudeLabel->text();
  RunEventLoopFor(100);
  EXPECT_EQ(form->Controls().LongitudeLabel->text(), longitude);
}

// Drag turns unchecked, the held button is the joystick alone: a step at the press, and with
// every move one step, chosen by the new position. No event loop runs between the moves
// here, so no idle step comes in between.
TEST_F(WindowTest, EachMoveWhileHeldStepsFromTheNewPositionWithDragTurnsOff) {
  QTest::mouseClick(form->Controls().DragBox, Qt::LeftButton);
  ASSERT_FALSE(form->Session().DragTurns());
  ASSERT_FALSE(form->Controls().DragBox->isChecked());
  const struct {
    QPoint at;
    const char* longitude;
    const char* latitude;
  } moves[] = {
      {{100, 240}, "0", "0"},  // left: down again from the press's 1
      {{400, 460}, "0", "1"},  // bottom
      {{400, 20}, "0", "0"},   // top
      {{700, 240}, "1", "0"},  // right
      {{701, 240}, "2", "0"},  // one pixel further is a move too
  };
  QTest::mouseMove(form->Controls().Image2, QPoint(700, 240));
  QTest::mousePress(form->Controls().Image2, Qt::LeftButton, Qt::NoModifier, QPoint(700, 240));
  ASSERT_EQ(form->Controls().LongitudeLabel->text(), "1");
  for (const auto& m : moves) {
    QTest::mouseMove(form->Controls().Image2, m.at);
    EXPECT_EQ(form->Controls().LongitudeLabel->text(), m.longitude) << m.at.x() << "," << m.at.y();
    EXPECT_EQ(form->Controls().LatitudeLabel->text(), m.latitude) << m.at.x() << "," << m.at.y();
  }
  QTest::mouseRelease(form->Controls().Image2, Qt::LeftButton, Qt::NoModifier, QPoint(701, 240));
}

// A press on the left column or the top row holds the button but turns nothing, also from
// the idle notifications, until the pointer moves inward.
TEST_F(WindowTest, PressOnTheEdgeTurnsNothingUntilThePointerMovesIn) {
  for (const QPoint edge : {QPoint(0, 240), QPoint(400, 0)}) {
    SCOPED_TRACE(edge.x() == 0 ? "left column" : "top row");
    form->ResetViewClick();
    QTest::mouseMove(form->Controls().Image2, edge);
    QTest::mousePress(form->Controls().Image2, Qt::LeftButton, Qt::NoModifier, edge);
    EXPECT_TRUE(form->Session().HeldPointer().held);
    RunEventLoopFor(400);
    EXPECT_EQ(form->Controls().LongitudeLabel->text(), "0");
    EXPECT_EQ(form->Controls().LatitudeLabel->text(), "0");
    QTest::mouseMove(form->Controls().Image2, edge + (edge.x() == 0 ? QPoint(1, 0) : QPoint(0, 1)));
    EXPECT_TRUE(form->Controls().LongitudeLabel->text() != "0" ||
                form->Controls().LatitudeLabel->text() != "0");
    QTest::mouseRelease(form->Controls().Image2, Qt::LeftButton, Qt::NoModifier, edge);
  }
}

// A modal dialog runs its own event loop: the held button must not turn the figure behind
// it, and turning goes on once it has closed.
TEST_F(WindowTest, NoIdleStepWhileAModalDialogIsOpen) {
  QTest::mouseMove(form->Controls().Image2, QPoint(700, 240));
  QTest::mousePress(form->Controls().Image2, Qt::LeftButton, Qt::NoModifier, QPoint(700, 240));
  RunEventLoopFor(400);  // past the steer delay
  QString atOpen, atClose;
  QTimer::singleShot(0, [&] {
    QDialog dialog(form.get());
    dialog.setModal(true);
    QTimer::singleShot(50, [&] { atOpen = form->Controls().LongitudeLabel->text(); });
    QTimer::singleShot(400, [&] {
      atClose = form->Controls().LongitudeLabel->text();
      dialog.accept();
    });
    dialog.exec();
  });
  RunEventLoopFor(600);
  EXPECT_FALSE(atOpen.isEmpty());
  EXPECT_EQ(atClose, atOpen);
  // Still held: the steps resume after the dialog.
  const int after = form->Controls().LongitudeLabel->text().toInt();
  RunEventLoopFor(200);
  EXPECT_GT(form->Controls().LongitudeLabel->text().toInt(), after);
  QTest::mouseRelease(form->Controls().Image2, Qt::LeftButton, Qt::NoModifier, QPoint(700, 240));
}

// A drag turns the figure with the pointer, a degree per two pixels from the press, with any
// button; a button held still steers; Drag turns unchecked, the press steps at once again.
TEST_F(WindowTest, DragTurnsWithTheMovementAndAStillHoldSteers) {
  TImage* image = form->Controls().Image2;
  const struct {
    Qt::MouseButton button;
    QPoint from, to;
    const char* longitude;
    const char* latitude;
  } drags[] = {
      {Qt::LeftButton, {300, 240}, {500, 240}, "100", "0"},
      {Qt::LeftButton, {500, 240}, {300, 240}, "-100", "0"},
      {Qt::RightButton, {400, 200}, {400, 260}, "0", "30"},
      {Qt::MiddleButton, {400, 240}, {441, 220}, "20", "-10"},
  };
  for (const auto& d : drags) {
    SCOPED_TRACE(d.longitude);
    form->ResetViewClick();
    QTest::mousePress(image, d.button, Qt::NoModifier, d.from);
    for (int i = 1; i <= 4; ++i) QTest::mouseMove(image, d.from + (d.to - d.from) * i / 4);
    RunEventLoopFor(300);  // frames while held take no step in a drag
    QTest::mouseRelease(image, d.button, Qt::NoModifier, d.to);
    EXPECT_EQ(form->Controls().LongitudeLabel->text(), d.longitude);
    EXPECT_EQ(form->Controls().LatitudeLabel->text(), d.latitude);
  }

  // Held still near the press: nothing at first, then steps by the triangle.
  form->ResetViewClick();
  QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, QPoint(700, 240));
  QTest::mouseMove(image, QPoint(703, 242));
  EXPECT_EQ(form->Controls().LongitudeLabel->text(), "0");
  RunEventLoopFor(500);
  QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier, QPoint(703, 242));
  EXPECT_GE(form->Controls().LongitudeLabel->text().toInt(), 5);
  EXPECT_EQ(form->Controls().LatitudeLabel->text(), "0");

  // Unchecked by its key: the press steps at once, a long move is one step.
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, Qt::Key_J, Qt::AltModifier);
  EXPECT_FALSE(form->Controls().DragBox->isChecked());
  form->ResetViewClick();
  QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, QPoint(300, 240));
  EXPECT_EQ(form->Controls().LongitudeLabel->text(), "-1");
  QTest::mouseMove(image, QPoint(500, 240));
  EXPECT_EQ(form->Controls().LongitudeLabel->text(), "0");
  QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier, QPoint(500, 240));
  EXPECT_EQ(form->Controls().LongitudeLabel->text(), "0");
  QTest::mouseClick(form->Controls().DragBox, Qt::LeftButton);
  EXPECT_TRUE(form->Session().DragTurns());
  EXPECT_TRUE(errors.empty());
}

TEST_F(WindowTest, NothingRunsWhileNoButtonIsHeld) {
  RunEventLoopFor(100);
  const QImage before = Picture();
  RunEventLoopFor(300);
  EXPECT_EQ(Picture(), before);
  EXPECT_EQ(form->Controls().LongitudeLabel->text(), "0");
}

}  // namespace
}  // namespace vornalis::testing
