/*
 * Drives the window from the fixture as a user would, with clicks and key presses, and in places
 * by calling its click handlers directly. After an action the tests compare what the controls show
 * with the state held by the session, and where drawing matters also with the picture or the count
 * of drawings. Keys go to whichever widget has the focus, so a test must leave the focus inside
 * the window before it presses one. Steps within a test build on each other: toggles and zoom
 * steps add up on the same form.
 */
#include <QCheckBox>
#include <QTableWidget>

#include "app/figure_indicator.h"
#include "app/help_dialog.h"
#include "app/presentation_corner.h"
#include "app/window_keys.h"
#include "session/help_table.h"
#include "window_fixture.h"

// The marks' and Fit's controls, the help, the note over the figure and its grab cursor.

namespace vornalis::testing {
namespace {

class FigureControlsTest : public WindowTest {
 protected:
  // Sends the key to the focused widget, then lets pending events run so that the caller can check
  // the result at once. A missing focus fails the test but returns from this helper alone; the
  // caller's next lines still run.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
    QApplication::processEvents();
  }
  // Reads the label, so zooms are compared as the text shown, not as numbers.
  QString Zoom() const { return form->Controls().ZoomLabel->text(); }
};

TEST_F(FigureControlsTest, TheNewControlsSayWhatTheyDoAndNameTheirKeys) {
  const struct {
    QWidget* control;
    WindowCommand command;
    const char* keys;
  } cases[] = {
      {form->Controls().AxesBox, WindowCommand::kToggleAxes, "Alt+X"},
      {form->Controls().ArrowsBox, WindowCommand::kToggleArrowheads, "Alt+W"},
      {form->Controls().FitBtn, WindowCommand::kFit, "Alt+F"},
      {form->Controls().HelpBtn, WindowCommand::kHelp, "F1"},
      {form->Controls().DragBox, WindowCommand::kToggleDragTurns, "Alt+J"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const QString tip = c.control->toolTip();
    EXPECT_TRUE(tip.contains(QString::fromLatin1(c.keys))) << tip.toStdString();
    // Ties the tip to the key table: if a shortcut changes in one place and not in the other, this
    // or the check above fails.
    EXPECT_EQ(WindowKeys::TextOf(c.command), QString::fromLatin1(c.keys));
    // The longest key text here has five characters, so a tip of more than 20 must say something
    // besides its key.
    EXPECT_GT(tip.size(), 20) << tip.toStdString();
  }
}

// A caption wider than its control would be cut off at the controls' fixed places.
TEST_F(FigureControlsTest, TheNewControlsShowTheirCaptionsWhole) {
  // The casts give the braced list one element type, which the loop needs to deduce it from
  // controls of different classes.
  for (QWidget* control : {static_cast<QWidget*>(form->Controls().AxesBox),
                           static_cast<QWidget*>(form->Controls().ArrowsBox),
                           static_cast<QWidget*>(form->Controls().FitBtn),
                           static_cast<QWidget*>(form->Controls().DragBox)}) {
    EXPECT_LE(control->minimumSizeHint().width(), control->width())
        << control->objectName().toStdString();
    EXPECT_TRUE(control->isVisible());
  }
}

// The boxes start checked as the session starts with the marks, and follow each toggle,
// whether clicked or keyed, wherever the focus is.
TEST_F(FigureControlsTest, TheCheckBoxesFollowTheSession) {
  QCheckBox* axes = form->Controls().AxesBox;
  QCheckBox* arrows = form->Controls().ArrowsBox;
  ASSERT_TRUE(form->Session().ShowsAxes());
  ASSERT_TRUE(form->Session().ShowsArrowheads());
  EXPECT_TRUE(axes->isChecked());
  EXPECT_TRUE(arrows->isChecked());

  // Taken before the first toggle, so that the comparison after the click shows that the figure
  // was redrawn without its axes.
  const QImage shown = Picture();
  QTest::mouseClick(axes, Qt::LeftButton);
  EXPECT_FALSE(form->Session().ShowsAxes());
  EXPECT_FALSE(axes->isChecked());
  EXPECT_NE(Picture(), shown);
  QTest::mouseClick(arrows, Qt::LeftButton);
  EXPECT_FALSE(form->Session().ShowsArrowheads());
  EXPECT_FALSE(arrows->isChecked());

  // Compares box and session with each other, as the expected value alternates from place to
  // place. The clicks above left both marks off, so four places give on, off, on, off. An odd
  // number of places would end with the marks on and fail the check after the loop.
  for (const FocusPlace& place : FocusPlaces()) {
    SCOPED_TRACE(place.name);
    place.focus();
    Press(Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(axes->isChecked(), form->Session().ShowsAxes());
    Press(Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(arrows->isChecked(), form->Session().ShowsArrowheads());
  }
  // Four toggles each from unchecked: unchecked again.
  EXPECT_FALSE(form->Session().ShowsAxes());
  Press(Qt::Key_X, Qt::AltModifier);
  EXPECT_TRUE(form->Session().ShowsAxes());
  EXPECT_TRUE(axes->isChecked());

  // Drag turns starts checked and follows its click and its key the same way.
  QCheckBox* drag = form->Controls().DragBox;
  EXPECT_TRUE(drag->isChecked());
  QTest::mouseClick(drag, Qt::LeftButton);
  EXPECT_FALSE(form->Session().DragTurns());
  EXPECT_FALSE(drag->isChecked());
  Press(Qt::Key_J, Qt::AltModifier);
  EXPECT_TRUE(form->Session().DragTurns());
  EXPECT_TRUE(drag->isChecked());
  EXPECT_TRUE(errors.empty());
}

TEST_F(FigureControlsTest, FitChangesTheZoomOnceAndAnExampleIsFitted) {
  // Moves the zoom away from the fitted value first; otherwise Fit might have nothing to change
  // and the test would show nothing.
  for (int i = 0; i < 5; ++i) form->ZoomSpinBtnDownClick();
  const QString start = Zoom();
  QTest::mouseClick(form->Controls().FitBtn, Qt::LeftButton);
  const QString fitted = Zoom();
  EXPECT_NE(fitted, start);
  for (int i = 0; i < 3; ++i) form->ZoomSpinBtnUpClick();
  // Guards the key's check below: were the zoom still the fitted one, Alt+F could do nothing and
  // pass.
  ASSERT_NE(Zoom(), fitted);
  Press(Qt::Key_F, Qt::AltModifier);
  EXPECT_EQ(Zoom(), fitted);
  // Fitted already: nothing changes, not even the picture.
  const long drawings = form->FigureDrawings();
  form->FitClick();
  EXPECT_EQ(form->FigureDrawings(), drawings);

  for (const ChargeExample& example : ChargeExamples()) {
    SCOPED_TRACE(example.Title);
    form->ExampleClick(example);
    const QString afterExample = Zoom();
    // Read after the example has been drawn, so its own drawings don't count and the difference is
    // Fit's alone.
    const long drawn = form->FigureDrawings();
    form->FitClick();
    EXPECT_EQ(Zoom(), afterExample) << "the example comes fitted";
    EXPECT_EQ(form->FigureDrawings(), drawn);
  }
  EXPECT_TRUE(errors.empty());
}

// Every row of the one help table, keys and what they do, in both columns, titles spanning.
void ExpectHelpLists(const HelpDialog& help) {
  const QTableWidget* table = help.Table();
  // Runs through the table across all sections: a title takes one row and each of its entries
  // another, so a section of three entries moves it on by four.
  int row = 0;
  for (const HelpSection& section : HelpSections()) {
    // Must come before the cell is read: item() returns null for a row outside the table, and the
    // next line dereferences it.
    ASSERT_LT(row, table->rowCount());
    EXPECT_EQ(table->item(row, 0)->text().toStdString(), section.title);
    EXPECT_EQ(table->columnSpan(row, 0), 2);
    ++row;
    for (const HelpRow& r : section.rows) {
      ASSERT_LT(row, table->rowCount());
      EXPECT_EQ(table->item(row, 0)->text().toStdString(), r.keys);
      EXPECT_EQ(table->item(row, 1)->text().toStdString(), r.does);
      ++row;
    }
  }
  // The loops show that no listed row is missing; this shows that the table has none beyond them.
  EXPECT_EQ(row, table->rowCount());
}

TEST_F(FigureControlsTest, F1AndTheQuestionMarkOpenTheHelpAndEscClosesIt) {
  const struct {
    const char* name;
    std::function<void()> open;
  } openers[] = {
      {"F1 in a cell editor",
       [this] {
         ASSERT_NE(EditCell(), nullptr);
         Press(Qt::Key_F1);
       }},
      {"F1 on the grid",
       [this] {
         form->Controls().StringGrid1->setFocus();
         Press(Qt::Key_F1);
       }},
      {"? button", [this] { QTest::mouseClick(form->Controls().HelpBtn, Qt::LeftButton); }},
  };
  for (const auto& o : openers) {
    SCOPED_TRACE(o.name);
    o.open();
    QApplication::processEvents();
    HelpDialog* help = form->Help();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isVisible());
    // Esc goes to the application's focused widget, which is the dialog's only once the dialog is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    ExpectHelpLists(*help);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    // Hands activation back to the main window, so that the next opener finds its focus there and
    // not in the closed help.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  EXPECT_TRUE(errors.empty());
}

// A changed setting shows briefly over the figure, taking neither the keys nor the mouse.
TEST_F(FigureControlsTest, AChangedSettingShowsBrieflyOverTheFigure) {
  FigureIndicator* note = form->Indicator();
  EXPECT_FALSE(note->isVisible()) << "not at the start";
  // The order counts, as the cases share one form: zooming in from 1 gives "Zoom 1.1", and the
  // reset then brings "Zoom 1".
  const struct {
    const char* name;
    std::function<void()> act;
    const char* text;
  } cases[] = {
      {"wider", [this] { Press(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier); },
       "Line width 2"},
      {"mode before", [this] { form->StereoSpinButtonDownClick(); }, "Red/Green"},
      {"zoom in", [this] { Press(Qt::Key_Plus, Qt::ControlModifier); }, "Zoom 1.1"},
      {"reset", [this] { form->ResetViewClick(); }, "Zoom 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    EXPECT_TRUE(note->isVisible());
    // The cases follow without a wait, so the note can still be up from the one before; its text
    // tells them apart.
    EXPECT_EQ(note->text(), QString::fromLatin1(c.text));
    EXPECT_TRUE(form->Controls().Image1->rect().contains(note->geometry()));
  }
  EXPECT_EQ(note->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(note->testAttribute(Qt::WA_TransparentForMouseEvents));
  // Twice the showing time leaves a margin for a late timer, and the event loop has to run for the
  // timer to fire at all.
  RunEventLoopFor(FigureIndicator::kShownMs * 2);
  EXPECT_FALSE(note->isVisible());
  // A new table is a new figure, not one setting: no note.
  form->RecalculateBtnClick();
  EXPECT_FALSE(note->isVisible());
  EXPECT_TRUE(errors.empty());
}

// From the start a hint over the figure says how to turn it; a new mode or table keeps it,
// the first turn takes it away for good, and the mouse reaches the figure through it.
TEST_F(FigureControlsTest, TheTurnHintShowsUntilTheFirstTurn) {
  FigureIndicator* hint = form->TurnHint();
  EXPECT_TRUE(hint->isVisible());
  EXPECT_EQ(hint->text(), QString::fromUtf8(TForm1::kTurnHintText));
  EXPECT_TRUE(form->Controls().Image1->rect().contains(hint->geometry()));
  EXPECT_TRUE(hint->testAttribute(Qt::WA_TransparentForMouseEvents));
  form->StereoBtn1Click();
  form->RecalculateBtnClick();
  // The hint is of the same type as the passing note, so this waits well past the note's time to
  // show that the hint doesn't expire with it.
  RunEventLoopFor(FigureIndicator::kShownMs * 2);
  EXPECT_TRUE(hint->isVisible()) << "only a turn takes it";
  TImage* figure = form->Controls().Image2;
  // Near the right edge, halfway down, where a press turns the figure: in an area of 799 by 479
  // this is (779, 239).
  const QPoint right(figure->width() - 20, figure->height() / 2);
  QTest::mousePress(figure, Qt::LeftButton, Qt::NoModifier, right);
  QTest::mouseRelease(figure, Qt::LeftButton, Qt::NoModifier, right);
  EXPECT_FALSE(hint->isVisible());
  // Resetting the view undoes the turn but must not bring the hint back.
  form->ResetViewClick();
  EXPECT_FALSE(hint->isVisible());
  EXPECT_TRUE(errors.empty());
}

TEST_F(FigureControlsTest, TheFigureShowsAHandThatClosesWhileHeld) {
  // The events are sent straight to each image, so the lower one is tested too although the other
  // lies over it.
  for (TImage* image : {form->Controls().Image1, form->Controls().Image2}) {
    SCOPED_TRACE(image->objectName().toStdString());
    const QPoint at(image->width() / 2, image->height() / 2);
    EXPECT_EQ(image->cursor().shape(), Qt::OpenHandCursor);
    QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(image->cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(image->cursor().shape(), Qt::OpenHandCursor);
  }
}

}  // namespace
}  // namespace vornalis::testing
