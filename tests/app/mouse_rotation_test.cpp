#include <QDialog>

#include "window_fixture.h"

namespace vornalis::testing {
namespace {

struct TriangleCase {
  int x, y;
  const char* longitude;
  const char* latitude;
};

TEST_F(WindowTest, PressTurnsByTheTriangleUnderThePointer) {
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
  // About 30 frames at 60 Hz; never the thousands an unpaced idle loop would make.
  EXPECT_GE(turned, 10);
  EXPECT_LE(turned, 45);
  RunEventLoopFor(200);
  EXPECT_EQ(form->Controls().LongitudeLabel->text().toInt(), turned);
}

TEST_F(WindowTest, TurningStopsOutsideTheImageAndResumesOnIt) {
  QTest::mouseMove(form->Controls().Image2, QPoint(700, 240));
  QTest::mousePress(form->Controls().Image2, Qt::LeftButton, Qt::NoModifier, QPoint(700, 240));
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

// With the button held, every move makes one step, chosen by the new position. No event
// loop runs between the moves here, so no idle step comes in between.
TEST_F(WindowTest, EachMoveWhileHeldStepsFromTheNewPosition) {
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
    RunEventLoopFor(200);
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

TEST_F(WindowTest, NothingRunsWhileNoButtonIsHeld) {
  RunEventLoopFor(100);
  const QImage before = Picture();
  RunEventLoopFor(300);
  EXPECT_EQ(Picture(), before);
  EXPECT_EQ(form->Controls().LongitudeLabel->text(), "0");
}

}  // namespace
}  // namespace vornalis::testing
