#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "app/presentation_corner.h"
#include "window_fixture.h"

// F11 and Esc, and the window at work in full screen, which shows the figure alone.

namespace vornalis::testing {
namespace {

class FullScreenTest : public WindowTest {
 protected:
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "the keys need a focus in the window";
    QTest::keyClick(focus, key, modifiers);
    QApplication::processEvents();
  }
  QRect Area() const { return form->Controls().Image1->geometry(); }
  /// Every child of the window but the figure's two images.
  std::vector<QWidget*> Controls() const {
    std::vector<QWidget*> controls;
    for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!child->isWindow() && child != form->Controls().Image1 &&
          child != form->Controls().Image2) {
        controls.push_back(child);
      }
    }
    return controls;
  }
};

TEST_F(FullScreenTest, F11TogglesAndEscLeavesBackToTheWindowAsItWas) {
  const QRect windowed = Area();
  const QRect screen = form->screen()->geometry();
  for (Qt::Key leave : {Qt::Key_F11, Qt::Key_Escape}) {
    Press(Qt::Key_F11);
    ASSERT_TRUE(form->isFullScreen());
    EXPECT_EQ(form->size(), screen.size());
    EXPECT_EQ(Area(), QRect(QPoint(0, 0), screen.size()));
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

// An edit in a charge cell keeps its Esc: it cancels the edit and leaves nothing. Full
// screen hides the grid with an edit open; Esc then leaves, and the grid has the focus back.
TEST_F(FullScreenTest, EscCancelsACellEditAndLeavesFullScreenWithTheGridBack) {
  TStringGrid* grid = form->Controls().StringGrid1;
  grid->setFocus();
  grid->SetCurrentCell(1, 1);
  Press(Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  editor->setText("7");
  Press(Qt::Key_Escape);
  EXPECT_FALSE(form->isFullScreen());
  EXPECT_NE(QApplication::focusWidget(), editor);
  EXPECT_EQ(grid->Cells(1, 1), "1");

  Press(Qt::Key_F2);
  ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
  Press(Qt::Key_F11);
  ASSERT_TRUE(form->isFullScreen());
  EXPECT_FALSE(grid->isVisible());
  Press(Qt::Key_Escape);
  EXPECT_FALSE(form->isFullScreen());
  EXPECT_TRUE(grid->isVisible());
  EXPECT_TRUE(grid->isAncestorOf(QApplication::focusWidget()) ||
              QApplication::focusWidget() == grid);
  EXPECT_TRUE(errors.empty());
}

// Full screen shows the figure alone over the whole screen, with one corner button; Esc,
// F11 or that button brings every control back where it was.
TEST_F(FullScreenTest, FullScreenShowsTheFigureAloneUntilTheControlsAreBroughtBack) {
  const QRect windowed = Area();
  const std::vector<QWidget*> controls = Controls();
  ASSERT_GT(controls.size(), 20u);
  PresentationCorner* corner = form->Corner();
  const struct {
    const char* name;
    std::function<void()> leave;
  } ways[] = {
      {"Esc", [] { Press(Qt::Key_Escape); }},
      {"F11", [] { Press(Qt::Key_F11); }},
      {"corner button", [corner] { QTest::mouseClick(corner, Qt::LeftButton); }},
      // Image2 lies over the button: a press there is the button's.
      {"press on the corner's place",
       [this, corner] {
         const QPoint at =
             form->Controls().Image2->mapFromGlobal(corner->mapToGlobal(corner->rect().center()));
         QTest::mousePress(form->Controls().Image2, Qt::LeftButton, Qt::NoModifier, at);
         QTest::mouseRelease(form->Controls().Image2, Qt::LeftButton, Qt::NoModifier, at);
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    Press(Qt::Key_F11);
    ASSERT_TRUE(form->isFullScreen());
    EXPECT_TRUE(form->IsPresenting());
    for (const QWidget* control : controls) {
      EXPECT_FALSE(control->isVisible()) << control->objectName().toStdString();
    }
    EXPECT_EQ(Area(), form->rect());
    EXPECT_EQ(Picture().size(), form->size());
    EXPECT_TRUE(form->Controls().Image2->isVisible());
    ASSERT_TRUE(corner->isVisible());
    EXPECT_TRUE(form->Controls().Image1->rect().contains(corner->geometry()));
    EXPECT_EQ(corner->focusPolicy(), Qt::NoFocus);
    const QString longitude = form->Controls().LongitudeLabel->text();
    way.leave();
    QApplication::processEvents();
    EXPECT_FALSE(form->isFullScreen());
    EXPECT_FALSE(form->IsPresenting());
    EXPECT_EQ(form->Controls().LongitudeLabel->text(), longitude) << "no turn on the way out";
    for (const QWidget* control : controls) {
      EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
    }
    EXPECT_FALSE(corner->isVisible());
    EXPECT_EQ(Area(), windowed);
  }
  EXPECT_TRUE(errors.empty());
}

// The corner button goes while the mouse rests, and comes back when it moves.
TEST_F(FullScreenTest, TheCornerButtonFadesAtRestAndComesBackWithTheMouse) {
  Press(Qt::Key_F11);
  PresentationCorner* corner = form->Corner();
  ASSERT_TRUE(corner->isVisible());
  RunEventLoopFor(PresentationCorner::kRestMs * 2);
  EXPECT_FALSE(corner->isVisible());
  EXPECT_TRUE(form->isFullScreen());
  QTest::mouseMove(form->Controls().Image2, QPoint(100, 100));
  QApplication::processEvents();
  EXPECT_TRUE(corner->isVisible());
  // Outside full screen no move shows it.
  Press(Qt::Key_Escape);
  QTest::mouseMove(form->Controls().Image2, QPoint(120, 120));
  EXPECT_FALSE(corner->isVisible());
}

// The window's keys work with the controls hidden, the View button's Alt+V included.
TEST_F(FullScreenTest, TheKeysWorkWithTheControlsHidden) {
  Press(Qt::Key_F11);
  ASSERT_TRUE(form->IsPresenting());
  const QString zoom = form->Controls().ZoomLabel->text();
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::function<bool()> done;
  } cases[] = {
      {"Alt+Right", Qt::Key_Right, Qt::AltModifier,
       [this] { return form->Controls().LongitudeLabel->text() == "1"; }},
      {"Ctrl+Shift+Up", Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier,
       [this] { return form->Session().LineWidth() == 2; }},
      {"Alt+X", Qt::Key_X, Qt::AltModifier, [this] { return !form->Session().ShowsAxes(); }},
      {"Alt+W", Qt::Key_W, Qt::AltModifier, [this] { return !form->Session().ShowsArrowheads(); }},
      {"Alt+F", Qt::Key_F, Qt::AltModifier,
       [this, zoom] { return form->Controls().ZoomLabel->text() != zoom; }},
      {"Alt+V", Qt::Key_V, Qt::AltModifier,
       [this] { return form->Session().Mode() == DisplayMode::Stereogram; }},
      {"Ctrl+0", Qt::Key_0, Qt::ControlModifier,
       [this, zoom] { return form->Controls().ZoomLabel->text() == zoom; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Press(c.key, c.modifiers);
    EXPECT_TRUE(c.done());
    EXPECT_TRUE(form->IsPresenting());
  }
  // Back in the window Alt+V is the button's again, and takes one step, not two.
  Press(Qt::Key_Escape);
  Press(Qt::Key_V, Qt::AltModifier);
  RunEventLoopFor(300);  // an access key's click comes after its animation
  EXPECT_EQ(form->Session().Mode(), DisplayMode::RedGreen);
  EXPECT_TRUE(errors.empty());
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
