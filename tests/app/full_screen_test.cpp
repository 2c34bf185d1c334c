#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "window_fixture.h"

// F11 and Esc, and the window at work in full screen.

namespace vornalis::testing {
namespace {

class FullScreenTest : public WindowTest {
 protected:
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QApplication::processEvents();
  }
  QRect Area() const { return form->Controls().Image1->geometry(); }
};

TEST_F(FullScreenTest, F11TogglesAndEscLeavesBackToTheWindowAsItWas) {
  const QRect windowed = Area();
  const QRect screen = form->screen()->geometry();
  for (Qt::Key leave : {Qt::Key_F11, Qt::Key_Escape}) {
    Press(Qt::Key_F11);
    ASSERT_TRUE(form->isFullScreen());
    EXPECT_EQ(form->size(), screen.size());
    EXPECT_EQ(Area(), QRect(0, windowed.y(), screen.width(), screen.height() - windowed.y()));
    EXPECT_EQ(Render().ImageWidth(), screen.width());
    EXPECT_EQ(Picture().size(), Area().size());
    Press(leave);
    EXPECT_FALSE(form->isFullScreen());
    EXPECT_EQ(Area(), windowed);
    EXPECT_EQ(Render().ImageWidth(), windowed.width());
  }
  // Esc outside full screen changes nothing; leaving a maximised window's full screen
  // maximises it again.
  Press(Qt::Key_Escape);
  EXPECT_EQ(Area(), windowed);
  form->showMaximized();
  QApplication::processEvents();
  Press(Qt::Key_F11);
  ASSERT_TRUE(form->isFullScreen());
  Press(Qt::Key_Escape);
  EXPECT_TRUE(form->isMaximized());
  EXPECT_TRUE(errors.empty());
}

// An edit in a charge cell keeps its Esc: it cancels the edit, and only the next Esc leaves.
TEST_F(FullScreenTest, EscCancelsACellEditBeforeLeavingFullScreen) {
  Press(Qt::Key_F11);
  ASSERT_TRUE(form->isFullScreen());
  TStringGrid* grid = form->Controls().StringGrid1;
  grid->setFocus();
  grid->SetCurrentCell(1, 1);
  Press(Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  editor->setText("7");
  Press(Qt::Key_Escape);
  EXPECT_TRUE(form->isFullScreen());
  EXPECT_NE(QApplication::focusWidget(), editor);
  EXPECT_EQ(grid->Cells(1, 1), "1");
  Press(Qt::Key_Escape);
  EXPECT_FALSE(form->isFullScreen());
}

// The mouse, the wheel, a view key and Ctrl+S work in full screen as in the window.
TEST_F(FullScreenTest, MouseWheelKeysAndSaveWorkInFullScreen) {
  Press(Qt::Key_F11);
  ASSERT_TRUE(form->isFullScreen());
  TImage* mouse = form->Controls().Image2;
  // Near the left edge, halfway down: the left triangle, which turns the longitude down.
  const QPoint left(20, Area().height() / 2);
  QTest::mousePress(mouse, Qt::LeftButton, Qt::NoModifier, left);
  QTest::mouseRelease(mouse, Qt::LeftButton, Qt::NoModifier, left);
  EXPECT_EQ(form->Controls().LongitudeLabel->text(), "-1");
  // Near the bottom edge, halfway across: the bottom triangle, which tilts up.
  const QPoint bottom(Area().width() / 2, Area().height() - 20);
  QTest::mousePress(mouse, Qt::LeftButton, Qt::NoModifier, bottom);
  QTest::mouseRelease(mouse, Qt::LeftButton, Qt::NoModifier, bottom);
  EXPECT_EQ(form->Controls().LatitudeLabel->text(), "1");
  Press(Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(form->Controls().LongitudeLabel->text(), "0");
  const QPointF at(300, 300);
  QWheelEvent wheel(at, mouse->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(mouse, &wheel);
  EXPECT_EQ(form->Controls().ZoomLabel->text(), "1.1");

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath("full.png");
  form->SetSaveDialogRunner([file] { return file; });
  Press(Qt::Key_S, Qt::ControlModifier);
  const QImage saved(file);
  ASSERT_EQ(saved.size(), Area().size());
  EXPECT_TRUE(saved.convertToFormat(QImage::Format_RGB32) == Picture());
  EXPECT_TRUE(form->isFullScreen());
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace vornalis::testing
