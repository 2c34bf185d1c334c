/*
 * Drives the view, mode and access-key controls of a real window and checks the labels, the
 * picture in memory and the pixels on the screen. SpinSequenceTest turns a SpinCase into clicks on
 * one spin button and gathers the label after each, so a whole sequence is compared at once; the
 * other tests use the WindowTest fixture directly. Input comes either as simulated mouse and key
 * events or as direct calls of the form's click handlers, which make long runs of steps short to
 * write. Steps add up in the form's one view, so a case that counts from the defaults has to call
 * ResetViewClick first.
 */
#include <QSignalSpy>

#include "render/qimage_surface.h"
#include "window_fixture.h"

namespace vornalis::testing {
namespace {

struct SpinCase {
  const char* name;
  // Must equal the number of labels: Run returns one entry per step, and vectors of different
  // lengths never compare equal.
  int steps;
  bool up;
  std::vector<const char*> labels;  // after each step
};

class SpinSequenceTest : public WindowTest {
 protected:
  // Clicks the half of `spin` that c.up selects and reads the label after each click, so an error
  // in the middle of a sequence shows even if the last value is right.
  std::vector<QString> Run(QWidget* spin, QLabel* label, const SpinCase& c) {
    std::vector<QString> seen;
    for (int i = 0; i < c.steps; ++i) {
      ClickSpin(spin, c.up);
      seen.push_back(label->text());
    }
    return seen;
  }
  static std::vector<QString> Expected(const SpinCase& c) {
    return {c.labels.begin(), c.labels.end()};
  }
};

// The labels fit a step of a third of the decimal logarithm of the current distance. From 10 that
// is 1/3, giving 9.667; then log10(9.667) / 3 = 0.328, giving 9.338. Steps therefore shrink on the
// way down and grow on the way up.
TEST_F(SpinSequenceTest, DistanceStepsAreLogarithmic) {
  const SpinCase cases[] = {
      {"down from 10", 4, false, {"9.667", "9.338", "9.015", "8.697"}},
      {"up from 10", 4, true, {"10.33", "10.67", "11.01", "11.36"}},
  };
  for (const SpinCase& c : cases) {
    form->ResetViewClick();  // back to the default view
    EXPECT_EQ(Run(form->Controls().DistanceSpinBtn, form->Controls().DistanceLabel, c), Expected(c))
        << c.name;
  }
}

TEST_F(SpinSequenceTest, ZoomStepsAreDecimal) {
  const SpinCase up{"up from 1", 1, true, {"1.1"}};
  EXPECT_EQ(Run(form->Controls().ZoomSpinBtn, form->Controls().ZoomLabel, up), Expected(up));
  form->ResetViewClick();
  const SpinCase down{"down from 1", 1, false, {"0.9"}};
  EXPECT_EQ(Run(form->Controls().ZoomSpinBtn, form->Controls().ZoomLabel, down), Expected(down));
  form->ResetViewClick();
  // Nine steps cross each decade: 1 to 0.1 by tenths, then 0.1 to 0.01 by hundredths, and so on.
  // Four decades make 36 steps and end on 0.0001.
  for (int i = 0; i < 36; ++i) form->ZoomSpinBtnDownClick();
  EXPECT_EQ(form->Controls().ZoomLabel->text(), "0.0001");
  // The step is now 0.00001, and the label changes to exponent form for the result.
  form->ZoomSpinBtnDownClick();
  EXPECT_EQ(form->Controls().ZoomLabel->text(), "9E-5");
}

// A full turn is itself still shown; the wrap comes with the step past it. Upwards the labels run
// 359, 360, 1, and downwards -359, -360, -1, so 0 is not shown again on the way.
TEST_F(SpinSequenceTest, AnglesWrapAtAFullTurn) {
  for (int i = 0; i < 359; ++i) form->LongitudeSpinBtnUpClick();
  ASSERT_EQ(form->Controls().LongitudeLabel->text(), "359");
  const SpinCase over{"over 360", 2, true, {"360", "1"}};
  EXPECT_EQ(Run(form->Controls().LongitudeSpinBtn, form->Controls().LongitudeLabel, over),
            Expected(over));

  form->ResetViewClick();
  const SpinCase below{"below 0", 1, false, {"-1"}};
  EXPECT_EQ(Run(form->Controls().LatitudeSpinBtn, form->Controls().LatitudeLabel, below),
            Expected(below));
  for (int i = 0; i < 359; ++i) form->LatitudeSpinBtnDownClick();
  ASSERT_EQ(form->Controls().LatitudeLabel->text(), "-360");
  const SpinCase under{"under -360", 1, false, {"-1"}};
  EXPECT_EQ(Run(form->Controls().LatitudeSpinBtn, form->Controls().LatitudeLabel, under),
            Expected(under));
}

TEST_F(WindowTest, EachStepDrawsTheFigureOnce) {
  // A step turns the figure: the picture changes, and drawing it again changes nothing.
  const QImage before = Picture();
  ClickSpin(form->Controls().LongitudeSpinBtn, true);
  const QImage after = Picture();
  EXPECT_NE(before, after);
  form->DrawFigure();
  EXPECT_EQ(Picture(), after);
}

// Each view step erases before it draws: its picture is a fresh picture of the new view,
// with nothing of the old figure left in it.
TEST_F(WindowTest, EveryViewStepLeavesAFreshPicture) {
  const struct {
    const char* name;
    void (TForm1::*handler)(QObject*);
  } steps[] = {
      {"longitude up", &TForm1::LongitudeSpinBtnUpClick},
      {"longitude down", &TForm1::LongitudeSpinBtnDownClick},
      {"latitude up", &TForm1::LatitudeSpinBtnUpClick},
      {"latitude down", &TForm1::LatitudeSpinBtnDownClick},
      {"distance up", &TForm1::DistanceSpinBtnUpClick},
      {"distance down", &TForm1::DistanceSpinBtnDownClick},
      {"zoom up", &TForm1::ZoomSpinBtnUpClick},
      {"zoom down", &TForm1::ZoomSpinBtnDownClick},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    form->ResetViewClick();
    const QImage before = Picture();
    ((*form).*step.handler)(nullptr);
    // Without a visible change, the comparison below would also pass for a handler that did
    // nothing.
    ASSERT_NE(Picture(), before);
    // The reference is a separate surface of the same size, erased and drawn once by the same
    // renderer in its current view. A pixel left over from the old figure can only be in the
    // window's picture, so it makes the two differ.
    QImageSurface fresh(Picture().width(), Picture().height());
    Render().EraseFigure(fresh);
    Render().DrawFigure(fresh);
    EXPECT_EQ(Picture(), fresh.Image());
  }
}

// A step shows only what changed: whatever it leaves out must already be on the screen.
TEST_F(WindowTest, ScreenShowsThePictureAfterEveryStep) {
  const auto screenMatchesPicture = [this] {
    // Pending paint events must be delivered before the grab, or the screen would still show the
    // earlier state.
    QApplication::processEvents();
    const QImage picture = Picture();
    // The grab is converted to RGB32 so that whole pixel values can be compared, and the loops
    // below count on one screen pixel for each picture pixel.
    const QImage screen =
        form->screen()
            ->grabWindow(form->winId(), form->Controls().Image1->x(), form->Controls().Image1->y(),
                         picture.width(), picture.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    QRegion visible = form->Controls().Image1->visibleRegion();
    // A note over the figure (the changed setting) hides the picture under it on purpose.
    for (const QWidget* note :
         form->Controls().Image1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (note->isVisible()) visible -= note->geometry();
    }
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        if (visible.contains(QPoint(x, y)) && screen.pixel(x, y) != picture.pixel(x, y)) {
          // Stops at the first difference, so one stale area gives one message instead of
          // thousands.
          ADD_FAILURE() << "pixel " << x << ", " << y;
          return false;
        }
      }
    }
    return true;
  };
  ASSERT_TRUE(screenMatchesPicture());
  // From Mono, three clicks pass through Stereogram and Red/Green and end in Mono again, so the
  // steps are checked in each mode.
  for (int mode = 0; mode < 3; ++mode) {
    SCOPED_TRACE(mode);
    form->StereoBtn1Click();
    ASSERT_TRUE(screenMatchesPicture());
    // Seven steps run before the next check, so their separate screen updates must add up to the
    // complete picture.
    for (int i = 0; i < 5; ++i) form->LongitudeSpinBtnUpClick();
    form->LatitudeSpinBtnDownClick();
    form->ZoomSpinBtnDownClick();
    ASSERT_TRUE(screenMatchesPicture());
  }
}

// The figure is drawn when it changes, and only then: once per clicked step, never for a
// pointer passing over the controls or a button pressed and released.
TEST_F(WindowTest, FigureIsDrawnOncePerStepAndNeverForHovering) {
  // Lets drawings still due from showing the window finish before counting starts. FigureDrawings
  // is a running total, so the test compares differences.
  RunEventLoopFor(100);
  long drawings = form->FigureDrawings();
  for (int i = 0; i < 10; ++i) {
    ClickSpin(form->Controls().LongitudeSpinBtn, true);
    // Running the event loop after each click lets a second, delayed drawing happen and be
    // counted.
    RunEventLoopFor(20);
  }
  EXPECT_EQ(form->FigureDrawings() - drawings, 10);

  drawings = form->FigureDrawings();
  for (QWidget* control :
       std::initializer_list<QWidget*>{form->Controls().StereoBtn1, form->Controls().PrintButton1,
                                       form->Controls().PanicBtn, form->Controls().RecalculateBtn,
                                       form->Controls().ZoomSpinBtn, form->Controls().LatitudeBtn,
                                       form->Controls().StringGrid1, form->Controls().ZoomLabel}) {
    // Two points in each control give both an entry and a move within it.
    QTest::mouseMove(control, QPoint(5, 5));
    RunEventLoopFor(20);
    QTest::mouseMove(control, QPoint(control->width() - 3, control->height() - 3));
    RunEventLoopFor(20);
  }
  QTest::mouseMove(form.get(), QPoint(600, 300));
  RunEventLoopFor(50);
  EXPECT_EQ(form->FigureDrawings() - drawings, 0);
}

TEST_F(WindowTest, ModeButtonCyclesModesWithTheirColours) {
  struct Step {
    const char* name;
    TColor back;
    int offset;
  };
  // One full cycle from Mono, the start mode, and back. Only Stereogram has an offset, and only
  // Red/Green has a black background.
  const Step forward[] = {
      {"Stereogram", clBtnFace, 88}, {"Red/Green", clBlack, 0}, {"Mono", clBtnFace, 0}};
  for (const Step& s : forward) {
    QTest::mouseClick(form->Controls().StereoBtn1, Qt::LeftButton);
    EXPECT_EQ(form->Controls().StereoLabel->text(), s.name);
    EXPECT_EQ(form->Color(), s.back) << s.name;
    EXPECT_EQ(Render().BackColor(), s.back) << s.name;
    EXPECT_EQ(Render().StereoOffset(), s.offset) << s.name;
    // A corner pixel shows that the new background reached the picture and not just the form and
    // renderer settings.
    EXPECT_EQ(Picture().pixelColor(1, 1), ToQColor(s.back)) << s.name;
  }
  // The lower half runs through the same cycle in reverse, from Mono back to Mono.
  const char* backward[] = {"Red/Green", "Stereogram", "Mono"};
  for (const char* name : backward) {
    ClickSpin(form->Controls().StereoSpinButton, false);
    EXPECT_EQ(form->Controls().StereoLabel->text(), name);
  }
  ClickSpin(form->Controls().StereoSpinButton, true);
  EXPECT_EQ(form->Controls().StereoLabel->text(), "Stereogram");
}

TEST_F(WindowTest, RedGreenModeLeavesNoTraceInMono) {
  form->StereoBtn1Click();
  form->StereoBtn1Click();
  ASSERT_EQ(Render().StereoMode(), DisplayMode::RedGreen);
  // Both pure colours must be found in Red/Green mode first; otherwise their absence in Mono would
  // prove nothing.
  bool sawRed = false;
  bool sawGreen = false;
  QImage picture = Picture();
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      sawRed = sawRed || c == QColor(255, 0, 0);
      sawGreen = sawGreen || c == QColor(0, 128, 0);
    }
  }
  EXPECT_TRUE(sawRed);
  EXPECT_TRUE(sawGreen);
  form->StereoBtn1Click();
  picture = Picture();
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      ASSERT_NE(c, QColor(255, 0, 0));
      ASSERT_NE(c, QColor(0, 128, 0));
    }
  }
}

TEST_F(WindowTest, AccessKeysReachTheirButtons) {
  // An access key presses its button visibly, so the click comes a moment later.
  QTest::keyClick(form->windowHandle(), Qt::Key_V, Qt::AltModifier);
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return form->Controls().StereoLabel->text() == "Stereogram"; }));
  // Row 4, column 1 of the grid is the Charge of entry 4 in the stored table. Waiting on the
  // stored table, not the cell, shows that Alt+R made the form read the grid.
  form->Controls().StringGrid1->SetCells(1, 4, QStringLiteral("0"));
  QTest::keyClick(form->windowHandle(), Qt::Key_R, Qt::AltModifier);
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return form->Session().Scene().Field().Charges()[4].Charge == 0; }));
  // The second access key must not have pressed the mode button again.
  EXPECT_EQ(form->Controls().StereoLabel->text(), "Stereogram");
}

}  // namespace
}  // namespace vornalis::testing
