/*
 * Checks what the window shows right after it opens, then that focus changes, resizes and
 * minimising leave the user's settings and the figure as they were. Each test starts from the
 * freshly shown form its fixture builds, changes it through clicks, a button handler or a new
 * size, and reads back labels, renderer and view values, or the drawn image. Resizes are followed
 * by processEvents, so pending events are handled before geometry or pixels are read.
 */
#include <QWindow>

#include "render/qimage_surface.h"
#include "window_fixture.h"

namespace vornalis::testing {
namespace {

TEST_F(WindowTest, StartsWithDefaultChargesViewAndMonoMode) {
  const char* expected[5][5] = {{"", "charge", "x", "y", "z"},
                                {"1", "1", "1", "0", "0"},
                                {"2", "-1", "0", "-1", "0"},
                                {"3", "-1", "0", "1", "0"},
                                {"4", "1", "-1", "0", "0"}};
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) {
      // The table is written row by row while Cells takes the column first, so the indices swap:
      // Cells(1, 2) is expected[2][1], the charge "-1".
      EXPECT_EQ(form->Controls().StringGrid1->Cells(c, r), QString(expected[r][c]))
          << c << "," << r;
    }
  }
  EXPECT_EQ(form->Controls().LatitudeLabel->text(), "0");
  EXPECT_EQ(form->Controls().LongitudeLabel->text(), "0");
  EXPECT_EQ(form->Controls().DistanceLabel->text(), "10");
  EXPECT_EQ(form->Controls().ZoomLabel->text(), "1");
  EXPECT_EQ(form->Controls().StereoLabel->text(), "Mono");
  EXPECT_EQ(form->Color(), clBtnFace);
  EXPECT_EQ(form->Session().Scene().Field().SegmentCount(), 752);
  EXPECT_EQ(Render().ImageWidth(), 799);
  EXPECT_EQ(Render().ImageHeight(), 479);
  EXPECT_TRUE(errors.empty());
}

// Black lines on the button face, the labels on boxes of their charges' sign colours.
TEST_F(WindowTest, FirstFigureIsBlackOnButtonFace) {
  const QImage picture = Picture();
  const QColor face = ToQColor(clBtnFace);
  const QColor positive = ToQColor(clPositiveLabelBox);
  const QColor negative = ToQColor(clNegativeLabelBox);
  int black = 0, positiveBox = 0, negativeBox = 0, other = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      // Colours must match exactly to be counted by name, so a blended shade lands in other;
      // pixels of the button face are not counted at all.
      const QColor c = picture.pixelColor(x, y);
      if (c == Qt::black) {
        ++black;
      } else if (c == positive) {
        ++positiveBox;
      } else if (c == negative) {
        ++negativeBox;
      } else if (c != face) {
        ++other;
      }
    }
  }
  EXPECT_GT(black, 1000);
  // Two labels of each sign, each box some tens of pixels.
  EXPECT_GT(positiveBox, 40);
  EXPECT_GT(negativeBox, 40);
  // Only the labels' antialiased glyph edges may be neither.
  EXPECT_LT(other, 600);
}

TEST_F(WindowTest, RegainingFocusDoesNotRunActivationAgain) {
  // Longitude and mode both leave their opening values, "0" and "Mono", so a second activation
  // that reset them would show in the labels.
  ClickSpin(form->Controls().LongitudeSpinBtn, true);
  form->StereoBtn1Click();
  ASSERT_EQ(form->Controls().LongitudeLabel->text(), "1");
  QWidget other;
  other.show();
  other.activateWindow();
  // The form must really lose activation first, otherwise activating it again would test nothing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  EXPECT_EQ(form->Controls().LongitudeLabel->text(), "1");
  EXPECT_EQ(form->Controls().StereoLabel->text(), "Stereogram");
}

// The vertical bounds keep the drawing area's shape, whatever its size.
Extended DrawingAreaYMin(Extended zoom, QSize area) {
  // For zoom 1 and an area of 1000 by 500 this is about -0.005 * 500 / 1000 = -0.0025. The tests
  // compare for exact equality, so both Real6 roundings and their order matter.
  return Real6(Real6(-0.005L / zoom) * static_cast<Extended>(area.height()) /
               static_cast<Extended>(area.width()));
}

TEST_F(WindowTest, ResizeKeepsViewAndModeAndTheFigureFollowsTheArea) {
  ClickSpin(form->Controls().LatitudeSpinBtn, true);
  ClickSpin(form->Controls().ZoomSpinBtn, true);
  form->StereoBtn1Click();
  ASSERT_EQ(Render().StereoMode(), DisplayMode::Stereogram);
  form->resize(1000, 420);
  QApplication::processEvents();
  const QSize area = form->Controls().Image1->size();
  EXPECT_EQ(area.width(), 1000);
  // A ninth of the area's width in whole pixels: 1000 / 9 = 111.
  EXPECT_EQ(Render().StereoOffset(), 111);
  EXPECT_EQ(Render().StereoMode(), DisplayMode::Stereogram);
  EXPECT_EQ(form->Controls().LatitudeLabel->text(), "1");
  EXPECT_EQ(form->Controls().ZoomLabel->text(), "1.1");
  EXPECT_EQ(static_cast<Extended>(View().Window().YMin), DrawingAreaYMin(View().Zoom(), area));
  EXPECT_EQ(Render().ImageWidth(), area.width());
  EXPECT_EQ(Render().ImageHeight(), area.height());
}

// Maximising, restoring or any other size and back again gives back the same figure.
TEST_F(WindowTest, PixelsComeBackWithTheSize) {
  ClickSpin(form->Controls().LongitudeSpinBtn, true);
  const QSize restored = form->size();
  // Every round compares with this one picture, so a drift that builds up over several resizes
  // shows too.
  const QImage shown = Picture();
  const QSize sizes[] = {{1280, 1005}, {807, 562}, {1000, 500}, {780, 900}};
  for (const QSize& size : sizes) {
    SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
    form->resize(size);
    QApplication::processEvents();
    const QSize area = form->Controls().Image1->size();
    // No zoom click is made in this test, so the zoom is still the opening 1.
    EXPECT_EQ(static_cast<Extended>(View().Window().YMin), DrawingAreaYMin(1.0L, area));
    EXPECT_EQ(Picture().size(), area);
    form->resize(restored);
    QApplication::processEvents();
    EXPECT_TRUE(Picture() == shown);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(WindowTest, ResizeOnAMinimisedWindowKeepsDrawing) {
  const QImage shown = Picture();
  const QSize restored = form->size();
  form->showMinimized();
  QApplication::processEvents();
  form->resize(1, 1);
  QApplication::processEvents();
  form->showNormal();
  // The size asked for while minimised may have replaced the one to restore, so the starting size
  // is set again before the pixels are compared.
  form->resize(restored);
  QApplication::processEvents();
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(Render().ImageWidth(), 799);
  EXPECT_TRUE(Picture() == shown);
}

}  // namespace
}  // namespace vornalis::testing
