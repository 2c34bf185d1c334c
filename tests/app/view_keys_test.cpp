#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWheelEvent>
#include <functional>

#include "app/window_keys.h"
#include "support/make_segment.h"
#include "window_fixture.h"

namespace vornalis::testing {
namespace {

// The view parameters as the labels show them, and what else a view key must not touch.
struct Shown {
  QString longitude, latitude, distance, zoom, mode;
  int segments;
  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << "lon " << s.longitude.toStdString() << " lat " << s.latitude.toStdString()
             << " dist " << s.distance.toStdString() << " zoom " << s.zoom.toStdString() << " "
             << s.mode.toStdString() << " " << s.segments << " segments";
}

class ViewKeysTest : public WindowTest {
 protected:
  Shown Now() const {
    return {
        form->Controls().LongitudeLabel->text(), form->Controls().LatitudeLabel->text(),
        form->Controls().DistanceLabel->text(),  form->Controls().ZoomLabel->text(),
        form->Controls().StereoLabel->text(),    form->Session().Scene().Field().SegmentCount()};
  }

  /// What the view shows after `handler` from the start view, which it then goes back to.
  Shown After(const std::function<void()>& handler) {
    form->ResetViewClick();
    handler();
    const Shown shown = Now();
    form->ResetViewClick();
    return shown;
  }

  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }

  /// Turns the mouse wheel over `target`: `delta` eighths of a degree, away from the user
  /// when positive.
  static void Wheel(QWidget* target, QPoint delta) {
    const QPointF at(200, 200);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
  }
};

// Each key takes one step of its parameter through the parameter's spin-button half, and
// changes nothing else, wherever the focus is: in a charge cell's editor, on the grid, on a
// spin button (whose own keys are Up, Down and Space), on a button.
TEST_F(ViewKeysTest, EachKeyStepsItsParameterOnceWhereverTheFocusIs) {
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    void (TForm1::*half)(QObject*);
  } keys[] = {
      {"Alt+Right", Qt::Key_Right, Qt::AltModifier, &TForm1::LongitudeSpinBtnUpClick},
      {"Alt+Left", Qt::Key_Left, Qt::AltModifier, &TForm1::LongitudeSpinBtnDownClick},
      {"Alt+Up", Qt::Key_Up, Qt::AltModifier, &TForm1::LatitudeSpinBtnUpClick},
      {"Alt+Down", Qt::Key_Down, Qt::AltModifier, &TForm1::LatitudeSpinBtnDownClick},
      {"Alt+PgUp", Qt::Key_PageUp, Qt::AltModifier, &TForm1::DistanceSpinBtnUpClick},
      {"Alt+PgDown", Qt::Key_PageDown, Qt::AltModifier, &TForm1::DistanceSpinBtnDownClick},
      {"Ctrl++", Qt::Key_Plus, Qt::ControlModifier, &TForm1::ZoomSpinBtnUpClick},
      {"Ctrl+=", Qt::Key_Equal, Qt::ControlModifier, &TForm1::ZoomSpinBtnUpClick},
      {"Ctrl+-", Qt::Key_Minus, Qt::ControlModifier, &TForm1::ZoomSpinBtnDownClick},
  };
  const std::vector<FocusPlace> places = FocusPlaces();
  const Shown start = Now();
  for (const auto& k : keys) {
    const Shown expected = After([&] { (form.get()->*k.half)(nullptr); });
    ASSERT_NE(expected, start) << k.name;
    for (const auto& p : places) {
      SCOPED_TRACE(std::string(k.name) + " in the " + p.name);
      p.focus();
      QWidget* focused = QApplication::focusWidget();
      Press(k.key, k.modifiers);
      EXPECT_EQ(Now(), expected);
      EXPECT_EQ(QApplication::focusWidget(), focused);
      if (auto* editor = qobject_cast<QLineEdit*>(focused)) {
        EXPECT_EQ(editor->text(), QStringLiteral("1"));
        Press(Qt::Key_Escape);
      }
      form->ResetViewClick();
    }
  }
  EXPECT_TRUE(errors.empty());
}

// The keys that edit a cell, and a focused spin button's own keys, stay theirs: no view key
// takes them.
TEST_F(ViewKeysTest, EditingKeysStayWithTheCellAndTheSpinButtons) {
  const Shown start = Now();
  QLineEdit* editor = EditCell();
  ASSERT_NE(editor, nullptr);
  editor->end(false);
  for (const char* typed : {"+", "-", "=", "0", "s", "c"}) QTest::keyClicks(editor, typed);
  EXPECT_EQ(editor->text(), QStringLiteral("1+-=0sc"));
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } editing[] = {
      {Qt::Key_Left, Qt::NoModifier},      {Qt::Key_Right, Qt::NoModifier},
      {Qt::Key_Home, Qt::NoModifier},      {Qt::Key_End, Qt::NoModifier},
      {Qt::Key_Left, Qt::ControlModifier}, {Qt::Key_Right, Qt::ControlModifier},
      {Qt::Key_A, Qt::ControlModifier},    {Qt::Key_C, Qt::ControlModifier},
      {Qt::Key_Z, Qt::ControlModifier},    {Qt::Key_Backspace, Qt::NoModifier},
      {Qt::Key_Delete, Qt::NoModifier},    {Qt::Key_Up, Qt::NoModifier},
      {Qt::Key_Down, Qt::NoModifier},      {Qt::Key_Return, Qt::NoModifier},
      {Qt::Key_F2, Qt::NoModifier},        {Qt::Key_Tab, Qt::NoModifier},
  };
  for (const auto& e : editing) {
    Press(e.key, e.modifiers);
    EXPECT_EQ(Now(), start) << e.key << " " << e.modifiers.toInt();
  }

  // Moving about the grid itself, which claims no keys from the window as its editor does.
  form->Controls().StringGrid1->setFocus();
  for (const auto& e : editing) {
    if (e.key == Qt::Key_Tab || e.key == Qt::Key_F2 || e.key == Qt::Key_Return) continue;
    Press(e.key, e.modifiers);
    EXPECT_EQ(Now(), start) << "grid " << e.key << " " << e.modifiers.toInt();
  }

  // A focused spin button steps its own parameter once for each of its keys.
  form->Controls().LongitudeSpinBtn->setFocus();
  Press(Qt::Key_Up);
  EXPECT_EQ(form->Controls().LongitudeLabel->text(), QStringLiteral("1"));
  Press(Qt::Key_Down);
  EXPECT_EQ(form->Controls().LongitudeLabel->text(), QStringLiteral("0"));
  Press(Qt::Key_Space);
  EXPECT_EQ(form->Controls().LongitudeLabel->text(), QStringLiteral("-1"));
}

// The wheel over the drawing area zooms like the zoom spin button: a step per notch of 120,
// finer turns adding up to whole notches, the rest kept for the next turn; nothing else moves.
TEST_F(ViewKeysTest, TheWheelZoomsAStepPerNotch) {
  const struct {
    const char* name;
    std::vector<int> turns;
    int steps;     // zoom steps after the turns, in when positive
    int complete;  // the turn that then completes the next notch
  } cases[] = {
      {"a notch away", {120}, 1, 120},
      {"a notch towards", {-120}, -1, -120},
      {"two notches at once", {240}, 2, 120},
      {"halves of a notch", {60, 60}, 1, 120},
      {"parts short of a notch", {40, 40}, 0, 40},
      {"parts towards", {-30, -30, -30}, 0, -30},
      {"back and forth", {100, -100, 60}, 0, 60},
      {"a notch and a half", {180}, 1, 60},
      {"eighths", {15, 15, 15, 15, 15, 15, 15, 15}, 1, 120},
  };
  const auto zoomAfter = [&](int steps) {
    return After([&] {
      for (int i = 0; i < steps; ++i) form->ZoomSpinBtnUpClick();
      for (int i = 0; i > steps; --i) form->ZoomSpinBtnDownClick();
    });
  };
  // Each case ends on a whole notch, so the next starts with none in part.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Shown expected = zoomAfter(c.steps);
    const Shown completed = zoomAfter(c.steps + (c.complete > 0 ? 1 : -1));
    for (int turn : c.turns) Wheel(form->Controls().Image2, QPoint(0, turn));
    EXPECT_EQ(Now(), expected);
    Wheel(form->Controls().Image2, QPoint(0, c.complete));
    EXPECT_EQ(Now(), completed);
    form->ResetViewClick();
  }
  // Over the strip of the drawing area that the upper image leaves, and sideways.
  const Shown oneStep = zoomAfter(1);
  Wheel(form->Controls().Image1, QPoint(0, 120));
  EXPECT_EQ(Now(), oneStep);
  form->ResetViewClick();
  const Shown start = Now();
  Wheel(form->Controls().Image2, QPoint(120, 0));
  EXPECT_EQ(Now(), start);
  EXPECT_TRUE(errors.empty());
}

// The start view again, labels included, in the mode chosen and with the field lines as they
// are: a store that no charge table traces shows that nothing was recomputed.
TEST_F(ViewKeysTest, ResetGoesBackToTheStartViewAndRecomputesNothing) {
  form->StereoSpinButtonDownClick();
  ASSERT_EQ(Render().StereoMode(), DisplayMode::RedGreen);
  form->Session().Scene().Field().PublishSegments(
      std::vector<Segment>{MakeSegment(-3, 1, 0, 3, 1, 0.5L), MakeSegment(3, 1, 0.5L, 0, -2, 0)});
  form->ChangeView();
  const Shown start = Now();
  const QImage startPicture = Picture();
  ASSERT_EQ(start.segments, 2);

  EditCell();
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_Right, Qt::AltModifier}, std::pair{Qt::Key_Up, Qt::AltModifier},
        std::pair{Qt::Key_PageDown, Qt::AltModifier},
        std::pair{Qt::Key_Plus, Qt::ControlModifier}}) {
    Press(key, modifiers);
  }
  ASSERT_EQ(Now(), (Shown{"1", "1", "9.667", "1.1", "Red/Green", 2}));
  ASSERT_NE(Picture(), startPicture);

  Press(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(Now(), start);
  EXPECT_EQ(Render().StereoMode(), DisplayMode::RedGreen);
  EXPECT_EQ(form->Color(), clBlack);
  EXPECT_EQ(static_cast<Extended>(form->Session().Scene().Field().Segments(2).End.y), -2.0L);
  EXPECT_EQ(Picture(), startPicture);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr) << "the edit goes on";
  EXPECT_TRUE(errors.empty());
}

// Every control says what it does; each spin button what each half does and its keys, and
// the drawing area every key of the window.
TEST_F(ViewKeysTest, EveryControlHasATipWithItsKeys) {
  QWidget* controls[] = {form->Controls().LatitudeBtn,
                         form->Controls().LatitudeLabel,
                         form->Controls().LatitudeSpinBtn,
                         form->Controls().LongitudeBtn,
                         form->Controls().LongitudeLabel,
                         form->Controls().LongitudeSpinBtn,
                         form->Controls().DistanceBtn,
                         form->Controls().DistanceLabel,
                         form->Controls().DistanceSpinBtn,
                         form->Controls().ZoomBtn,
                         form->Controls().ZoomLabel,
                         form->Controls().ZoomSpinBtn,
                         form->Controls().StereoBtn1,
                         form->Controls().StereoLabel,
                         form->Controls().StereoSpinButton,
                         form->Controls().PanicBtn,
                         form->Controls().PrintButton1,
                         form->Controls().RecalculateBtn,
                         form->Controls().StringGrid1,
                         form->Controls().Image1,
                         form->Controls().Image2};
  for (QWidget* control : controls) {
    EXPECT_GT(control->toolTip().size(), 10) << control->objectName().toStdString();
  }
  using C = WindowCommand;
  const struct {
    QWidget* spin;
    ViewStep up, down;
  } spins[] = {
      {form->Controls().LongitudeSpinBtn, ViewStep::kLongitudeUp, ViewStep::kLongitudeDown},
      {form->Controls().LatitudeSpinBtn, ViewStep::kLatitudeUp, ViewStep::kLatitudeDown},
      {form->Controls().DistanceSpinBtn, ViewStep::kDistanceUp, ViewStep::kDistanceDown},
      {form->Controls().ZoomSpinBtn, ViewStep::kZoomUp, ViewStep::kZoomDown},
  };
  for (const auto& s : spins) {
    const QString tip = s.spin->toolTip();
    const qsizetype upper = tip.indexOf(QStringLiteral("Upper half"));
    const qsizetype lower = tip.indexOf(QStringLiteral("Lower half"));
    ASSERT_GE(upper, 0) << tip.toStdString();
    ASSERT_GT(lower, upper) << tip.toStdString();
    EXPECT_GT(tip.indexOf(WindowKeys::TextOf(s.up), upper), upper) << tip.toStdString();
    EXPECT_GT(tip.indexOf(WindowKeys::TextOf(s.down), lower), lower) << tip.toStdString();
  }
  // Every key is named somewhere: the drawing area's own tip is a single line.
  QString tips;
  for (const QWidget* control : form->findChildren<QWidget*>()) tips += control->toolTip();
  QStringList named;
  for (int c = 0; c < kViewStepCount; ++c) named << WindowKeys::TextOf(static_cast<ViewStep>(c));
  for (int c = 0; c <= static_cast<int>(C::kCopyPicture); ++c) {
    named << WindowKeys::TextOf(static_cast<C>(c));
  }
  for (const QString& keys : named) EXPECT_TRUE(tips.contains(keys)) << keys.toStdString();
  EXPECT_TRUE(form->Controls().Image2->toolTip().contains(WindowKeys::TextOf(C::kResetView)));
  EXPECT_TRUE(form->Controls().StereoBtn1->toolTip().contains(QStringLiteral("Alt+V")));
  EXPECT_TRUE(form->Controls().PrintButton1->toolTip().contains(QStringLiteral("Alt+P")));
  EXPECT_TRUE(form->Controls().RecalculateBtn->toolTip().contains(QStringLiteral("Alt+R")));
}

// The manual and the README name every key of the window as the window reads it out, the
// access keys of its buttons, Delete and the wheel.
TEST(KeysDocumentation, ManualAndReadmeNameEveryKey) {
  const auto read = [](const char* path) {
    QFile file(QStringLiteral(VORNALIS_PROJECT_DIR "/") + path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    // groff writes a minus as "\-" and a font change as "\fR"; read it as man shows it.
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QRegularExpression(QStringLiteral(R"(\\f[RBIP])")), QString());
    return text.remove(QLatin1Char('\\'));
  };
  const QString manual = read("data/man/vornalis.1"), readme = read("README.md");
  QStringList keys = {"Alt+V", "Alt+P", "Alt+R", "Alt+E", "Delete", "wheel"};
  QList<QKeySequence> sequences;
  for (int c = 0; c < kViewStepCount; ++c) sequences << WindowKeys::Of(static_cast<ViewStep>(c));
  for (int c = 0; c <= static_cast<int>(WindowCommand::kNextModePresenting); ++c) {
    sequences << WindowKeys::Of(static_cast<WindowCommand>(c));
  }
  for (const QKeySequence& key : sequences) keys << key.toString(QKeySequence::NativeText);
  for (const QString& key : keys) {
    EXPECT_TRUE(manual.contains(key)) << "vornalis(1): " << key.toStdString();
    EXPECT_TRUE(readme.contains(key)) << "README: " << key.toStdString();
  }
}

}  // namespace
}  // namespace vornalis::testing
