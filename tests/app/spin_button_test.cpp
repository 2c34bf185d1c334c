/*
 * Tests a two-halved spin button through simulated mouse and keyboard input, counting its two
 * click signals with a spy for each. A press starts a hold, the repeat timer fires during it, and
 * a release over the same half fires once more. The tests never wait for that timer: they emit its
 * timeout by hand and check its interval, so the counts are exact. Tests that run several cases
 * make a fresh control for each, which also sets the counts back to zero. The last tests grab the
 * control as an image and check its pixels.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

#include "app/tspin_button.h"

namespace vornalis::testing {
namespace {

using Half = TSpinButton::Half;

class SpinButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(100, 60);
    window.show();
    window.activateWindow();
    // Keyboard focus needs an active window, so a test stops here if the window does not become
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Make();
  }

  // A fresh control at the window's spin-button size, with its signals recorded.
  void Make() {
    // Null on the first call, where delete does nothing. Deleting a child also takes it out of the
    // window, so the old control cannot lie under the new one.
    delete spin;
    spin = new TSpinButton(&window);
    spin->setGeometry(40, 20, 17, 17);
    spin->show();
    // A spy is bound to one sender, so both must be made again with the control.
    up = std::make_unique<QSignalSpy>(spin, &TSpinButton::UpClick);
    down = std::make_unique<QSignalSpy>(spin, &TSpinButton::DownClick);
  }

  // For the 17 by 17 control this is (8, 3) in the upper half and (8, 12) in the lower.
  QPoint Centre(Half half) const { return spin->HalfRect(half).center(); }
  int Ups() const { return static_cast<int>(up->count()); }
  int Downs() const { return static_cast<int>(down->count()); }
  // Emits the timeout as if the interval had passed. It does so even when the timer is stopped,
  // which lets a test show that a late timeout fires nothing.
  void FireRepeatTimer() { QMetaObject::invokeMethod(&spin->RepeatTimer(), "timeout"); }

  QWidget window;
  // Owned by the window as its child. The spies are declared after the window and so are destroyed
  // before it and the control.
  TSpinButton* spin = nullptr;
  std::unique_ptr<QSignalSpy> up;
  std::unique_ptr<QSignalSpy> down;
};

TEST_F(SpinButtonTest, ClickFiresOnceOnReleaseOverThePressedHalf) {
  struct Case {
    Half press;
    QPoint release;  // relative to the control
    int ups;
    int downs;
  };
  // The upper half is rows 0 to 7 and the lower rows 8 to 16. After the plain clicks come releases
  // over the other half, then to the right of the control and below it, which fire nothing. The
  // last two are at the very edge of the pressed half, (0, 7) and (16, 8), and still count.
  const Case cases[] = {
      {Half::kUp, {8, 4}, 1, 0},   {Half::kDown, {8, 12}, 0, 1}, {Half::kUp, {8, 12}, 0, 0},
      {Half::kDown, {8, 4}, 0, 0}, {Half::kUp, {30, 4}, 0, 0},   {Half::kDown, {8, 40}, 0, 0},
      {Half::kUp, {0, 7}, 1, 0},   {Half::kDown, {16, 8}, 0, 1},
  };
  for (const Case& c : cases) {
    Make();
    QTest::mousePress(spin, Qt::LeftButton, Qt::NoModifier, Centre(c.press));
    EXPECT_EQ(Ups() + Downs(), 0) << "a press alone fires nothing";
    QTest::mouseMove(spin, c.release);
    QTest::mouseRelease(spin, Qt::LeftButton, Qt::NoModifier, c.release);
    EXPECT_EQ(Ups(), c.ups) << c.release.x() << "," << c.release.y();
    EXPECT_EQ(Downs(), c.downs) << c.release.x() << "," << c.release.y();
    // The release ends the hold in every case, whether or not it fired a click.
    EXPECT_FALSE(spin->RepeatTimer().isActive());
  }
}

TEST_F(SpinButtonTest, HalvesSplitTheHeightAtAnySize) {
  spin->resize(17, 17);
  // An odd height gives its extra row to the lower half: 17 / 2 is 8, leaving 9.
  EXPECT_EQ(spin->HalfRect(Half::kUp), QRect(0, 0, 17, 8));
  EXPECT_EQ(spin->HalfRect(Half::kDown), QRect(0, 8, 17, 9));
  EXPECT_EQ(spin->HalfAt({5, 7}), Half::kUp);
  EXPECT_EQ(spin->HalfAt({5, 8}), Half::kDown);
  spin->resize(30, 64);
  EXPECT_EQ(spin->HalfAt({29, 31}), Half::kUp);
  EXPECT_EQ(spin->HalfAt({29, 32}), Half::kDown);
  // With a width of 30 the last column is 29, so x = 30 is already outside.
  EXPECT_EQ(spin->HalfAt({30, 32}), Half::kNone);
  QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, {15, 50});
  EXPECT_EQ(Downs(), 1);
}

TEST_F(SpinButtonTest, OtherMouseButtonsFireNothing) {
  QTest::mouseClick(spin, Qt::RightButton, Qt::NoModifier, Centre(Half::kUp));
  QTest::mouseClick(spin, Qt::MiddleButton, Qt::NoModifier, Centre(Half::kDown));
  EXPECT_EQ(Ups() + Downs(), 0);
  EXPECT_FALSE(spin->RepeatTimer().isActive());
}

TEST_F(SpinButtonTest, HeldHalfRepeatsAfterTheDelayThenAtTheInterval) {
  EXPECT_EQ(TSpinButton::kRepeatDelay.count(), 400);
  EXPECT_EQ(TSpinButton::kRepeatInterval.count(), 100);
  // Both halves go through the same steps, with the other half's spy showing that nothing leaks
  // across.
  for (Half half : {Half::kUp, Half::kDown}) {
    Make();
    const QSignalSpy& fired = half == Half::kUp ? *up : *down;
    const QSignalSpy& other = half == Half::kUp ? *down : *up;
    QTest::mousePress(spin, Qt::LeftButton, Qt::NoModifier, Centre(half));
    ASSERT_TRUE(spin->RepeatTimer().isActive());
    EXPECT_EQ(spin->RepeatTimer().intervalAsDuration(), TSpinButton::kRepeatDelay);
    EXPECT_EQ(fired.count(), 0);

    // The first timeout fires a click and shortens the interval from 400 to 100 ms. Three more
    // bring the count to 4, and the release makes it 5.
    FireRepeatTimer();
    EXPECT_EQ(fired.count(), 1);
    EXPECT_EQ(spin->RepeatTimer().intervalAsDuration(), TSpinButton::kRepeatInterval);
    for (int i = 0; i < 3; ++i) FireRepeatTimer();
    EXPECT_EQ(fired.count(), 4);
    EXPECT_TRUE(spin->RepeatTimer().isActive());

    // The release over the half still counts as the click.
    QTest::mouseRelease(spin, Qt::LeftButton, Qt::NoModifier, Centre(half));
    EXPECT_EQ(fired.count(), 5);
    EXPECT_EQ(other.count(), 0);
    EXPECT_FALSE(spin->RepeatTimer().isActive());
  }
}

TEST_F(SpinButtonTest, NextPressStartsWithTheFullDelayAgain) {
  QTest::mousePress(spin, Qt::LeftButton, Qt::NoModifier, Centre(Half::kUp));
  // This timeout leaves the interval at 100 ms. The second press has to set it back to 400, or a
  // short click could already start repeating.
  FireRepeatTimer();
  QTest::mouseRelease(spin, Qt::LeftButton, Qt::NoModifier, Centre(Half::kUp));
  QTest::mousePress(spin, Qt::LeftButton, Qt::NoModifier, Centre(Half::kUp));
  EXPECT_EQ(spin->RepeatTimer().intervalAsDuration(), TSpinButton::kRepeatDelay);
  QTest::mouseRelease(spin, Qt::LeftButton, Qt::NoModifier, Centre(Half::kUp));
}

TEST_F(SpinButtonTest, HeldHalfPausesWhileThePointerIsOffIt) {
  QTest::mousePress(spin, Qt::LeftButton, Qt::NoModifier, Centre(Half::kUp));
  // Moving off the pressed half pauses the hold without ending it: two timeouts fire nothing,
  // neither for the half pressed nor for the one under the pointer. Back on the upper half the
  // next timeout fires 1, and the release makes 2.
  QTest::mouseMove(spin, Centre(Half::kDown));
  FireRepeatTimer();
  FireRepeatTimer();
  EXPECT_EQ(Ups() + Downs(), 0);
  QTest::mouseMove(spin, Centre(Half::kUp));
  FireRepeatTimer();
  EXPECT_EQ(Ups(), 1);
  EXPECT_EQ(Downs(), 0);
  QTest::mouseRelease(spin, Qt::LeftButton, Qt::NoModifier, Centre(Half::kUp));
  EXPECT_EQ(Ups(), 2);
}

TEST_F(SpinButtonTest, ModalBoxEndsTheHold) {
  QTest::mousePress(spin, Qt::LeftButton, Qt::NoModifier, Centre(Half::kUp));
  ASSERT_TRUE(spin->RepeatTimer().isActive());
  {
    // Showing a modal box ends the hold at once, or the control would go on firing behind it. The
    // box is gone at the closing brace, so it cannot be what keeps the later release silent.
    QDialog box(&window);
    box.setModal(true);
    box.show();
    EXPECT_FALSE(spin->RepeatTimer().isActive());
  }
  QTest::mouseRelease(spin, Qt::LeftButton, Qt::NoModifier, Centre(Half::kUp));
  EXPECT_EQ(Ups(), 0);
}

TEST_F(SpinButtonTest, DisabledFiresNothing) {
  spin->setEnabled(false);
  QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, Centre(Half::kUp));
  QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, Centre(Half::kDown));
  // The keys are sent to the disabled control directly, without relying on focus.
  for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Space}) QTest::keyClick(spin, key);
  EXPECT_EQ(Ups() + Downs(), 0);
}

TEST_F(SpinButtonTest, DisablingAHeldHalfStopsIt) {
  QTest::mousePress(spin, Qt::LeftButton, Qt::NoModifier, Centre(Half::kDown));
  spin->setEnabled(false);
  EXPECT_FALSE(spin->RepeatTimer().isActive());
  // The timer is already stopped, so this stands for a timeout that comes late.
  FireRepeatTimer();
  // Enabled again before the release, so the silence must come from the press having been
  // forgotten, not from the control being disabled.
  spin->setEnabled(true);
  QTest::mouseRelease(spin, Qt::LeftButton, Qt::NoModifier, Centre(Half::kDown));
  EXPECT_EQ(Ups() + Downs(), 0);
}

TEST_F(SpinButtonTest, TakesFocusWithTab) {
  auto* before = new QLineEdit(&window);
  before->setGeometry(0, 0, 30, 17);
  before->show();
  QWidget::setTabOrder(before, spin);
  before->setFocus();
  QTest::keyClick(before, Qt::Key_Tab);
  EXPECT_TRUE(spin->hasFocus());
}

// Space fires the half that holds the focus mark, and the mark goes to the half last used by mouse
// or arrow key. After a click on the lower half, for example, Downs is 1, and Space makes it 2
// while Ups stays 0.
TEST_F(SpinButtonTest, KeysFireAndSpaceFollowsTheFocusMark) {
  enum class Before { kNothing, kPressLower, kPressUpper, kDownKey, kUpKey };
  struct Case {
    Before before;
    Half mark;
  };
  const Case cases[] = {
      {Before::kNothing, Half::kUp},    {Before::kPressLower, Half::kDown},
      {Before::kPressUpper, Half::kUp}, {Before::kDownKey, Half::kDown},
      {Before::kUpKey, Half::kUp},
  };
  for (const Case& c : cases) {
    Make();
    int up_expected = 0;
    int down_expected = 0;
    switch (c.before) {
      case Before::kNothing:
        break;
      case Before::kPressLower:
        QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, Centre(Half::kDown));
        ++down_expected;
        break;
      case Before::kPressUpper:
        QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, Centre(Half::kUp));
        ++up_expected;
        break;
      case Before::kDownKey:
        QTest::keyClick(spin, Qt::Key_Down);
        ++down_expected;
        break;
      case Before::kUpKey:
        // A fresh control is already marked on the upper half, so the mark is moved down first.
        // Otherwise the Up key would have nothing to change.
        QTest::keyClick(spin, Qt::Key_Down);
        QTest::keyClick(spin, Qt::Key_Up);
        ++down_expected;
        ++up_expected;
        break;
    }
    EXPECT_EQ(Ups(), up_expected);
    EXPECT_EQ(Downs(), down_expected);
    EXPECT_EQ(spin->FocusedHalf(), c.mark);
    QTest::keyClick(spin, Qt::Key_Space);
    EXPECT_EQ(Ups(), up_expected + (c.mark == Half::kUp ? 1 : 0));
    EXPECT_EQ(Downs(), down_expected + (c.mark == Half::kDown ? 1 : 0));
  }
}

TEST_F(SpinButtonTest, OtherKeysPassToTheParent) {
  for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Return, Qt::Key_A}) {
    // The event is sent by hand so that its accepted flag can be read afterwards. Qt offers a key
    // press that a widget ignores to its parent.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(spin, &press);
    EXPECT_FALSE(press.isAccepted()) << key;
  }
  EXPECT_EQ(Ups() + Downs(), 0);
}

// The black pixels of one half, row by row from the top: the first column and the width of
// each row's run. A row with a gap shows as width -1.
struct BlackRun {
  int y;
  int left;
  int width;
};

// Rows without black add no entry, so the number of runs is the number of rows with black in them.
// Black at x = 5, 6 and 8 gives left 5, right 8 and count 3; a solid run would need 4, so the
// width is -1.
std::vector<BlackRun> BlackRuns(const QImage& image, const QRect& half) {
  std::vector<BlackRun> runs;
  for (int y = half.top(); y <= half.bottom(); ++y) {
    int left = -1;
    int right = -1;
    int count = 0;
    for (int x = half.left(); x <= half.right(); ++x) {
      if (image.pixel(x, y) != qRgb(0, 0, 0)) continue;
      if (left < 0) left = x;
      right = x;
      ++count;
    }
    if (count > 0) runs.push_back({y, left, count == right - left + 1 ? count : -1});
  }
  return runs;
}

TEST_F(SpinButtonTest, GlyphIsABlackTriangleCentredInEachHalf) {
  // Odd and even widths and heights, because centring rounds differently for each.
  const QSize sizes[] = {{17, 17}, {17, 16}, {31, 40}, {60, 25}};
  for (const QSize& size : sizes)
    for (bool focused : {false, true}) {
      spin->resize(size);
      if (focused) {
        spin->setFocus();
        ASSERT_TRUE(spin->hasFocus());
      } else {
        spin->clearFocus();
      }
      const QImage image = spin->grab().toImage();
      // Equal sizes mean that one image pixel is one widget pixel, which the coordinates below
      // rely on.
      ASSERT_EQ(image.size(), size);
      for (Half half : {Half::kUp, Half::kDown}) {
        const QRect face = spin->HalfRect(half);
        const std::vector<BlackRun> runs = BlackRuns(image, face);
        // Exactly four rows, focused or not: the focus mark must add no pure black of its own.
        ASSERT_EQ(runs.size(), 4u)
            << size.width() << "x" << size.height() << " focused " << focused;
        const int glyph_top = face.top() + (face.height() - TSpinButton::kGlyphHeight) / 2;
        const int centre = (size.width() - TSpinButton::kGlyphWidth) / 2 + 4;
        for (int i = 0; i < 4; ++i) {
          // The upper triangle widens downwards, 1, 3, 5, 7, and the lower one narrows, 7, 5, 3,
          // 1. Each row is centred on the same column, so a row of width 7 starts 3 pixels left of
          // it.
          const int width = half == Half::kUp ? 2 * i + 1 : 7 - 2 * i;
          EXPECT_EQ(runs[i].y, glyph_top + 1 + i);
          EXPECT_EQ(runs[i].width, width) << "row " << i;
          EXPECT_EQ(runs[i].left, centre - width / 2) << "row " << i;
        }
      }
    }
}

TEST_F(SpinButtonTest, FocusMarkShowsOnTheMarkedHalfOnly) {
  spin->clearFocus();
  ASSERT_FALSE(spin->hasFocus());
  const QImage plain = spin->grab().toImage();
  spin->setFocus();
  ASSERT_TRUE(spin->hasFocus());
  // Compares one half with the same half of the unfocused picture, so that a change in the other
  // half does not count.
  const auto differs = [&](const QImage& image, Half half) {
    const QRect face = spin->HalfRect(half);
    return image.copy(face) != plain.copy(face);
  };
  const QImage upper_marked = spin->grab().toImage();
  EXPECT_TRUE(differs(upper_marked, Half::kUp));
  EXPECT_FALSE(differs(upper_marked, Half::kDown));

  // A whole click, so no half is held down when the picture is taken and only the mark has moved.
  QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, Centre(Half::kDown));
  const QImage lower_marked = spin->grab().toImage();
  EXPECT_FALSE(differs(lower_marked, Half::kUp));
  EXPECT_TRUE(differs(lower_marked, Half::kDown));
}

}  // namespace
}  // namespace vornalis::testing
