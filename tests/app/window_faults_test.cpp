#include <QPaintEvent>
#include <QResizeEvent>
#include <QScreen>

#include "window_fixture.h"

namespace vornalis::testing {
namespace {

TEST_F(WindowTest, MinimiseAndRestoreKeepViewAndPicture) {
  ClickSpin(form->Controls().LongitudeSpinBtn, true);
  const QImage before = Picture();
  form->showMinimized();
  QApplication::processEvents();
  form->showNormal();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QApplication::processEvents();
  EXPECT_EQ(form->Controls().LongitudeLabel->text(), "1");  // no second activation
  EXPECT_EQ(Picture(), before);
  EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
}

TEST_F(WindowTest, TinyClientAreaStillSteps) {
  const QSize restored = form->size();
  form->setMinimumSize(1, 1);
  form->resize(1, 1);
  QApplication::processEvents();
  ASSERT_EQ(form->size(), QSize(1, 1));
  form->repaint();
  ClickSpin(form->Controls().LongitudeSpinBtn, true);
  form->StereoBtn1Click();
  form->resize(restored);
  QApplication::processEvents();
  EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
  EXPECT_EQ(static_cast<Extended>(View().Window().YMin),
            static_cast<Extended>(Real6(Extended(-0.005L) * 479 / 799)));
}

TEST_F(WindowTest, BurstOfResizesEndsOnTheLastSize) {
  const QImage before = Picture();
  const QSize restored = form->size();
  for (int i = 0; i < 50; ++i) {
    form->resize(200 + 37 * (i % 17), 100 + 23 * (i % 11));
    if (i % 5 == 0) QApplication::processEvents();
  }
  form->resize(restored);
  QApplication::processEvents();
  EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
  EXPECT_EQ(static_cast<Extended>(View().Window().YMin),
            static_cast<Extended>(Real6(Extended(-0.005L) * 479 / 799)));
  EXPECT_EQ(Picture(), before);
}

// An overflowing step ends its handler with one message each time and leaves the held
// button and the step's parameter as they were.
TEST_F(WindowTest, ErrorWhileTheButtonIsHeldIsReportedPerStep) {
  QTest::mousePress(form->Controls().Image2, Qt::LeftButton, Qt::NoModifier,
                    QPoint(0, 240));  // an edge
  ASSERT_TRUE(form->Session().HeldPointer().held);
  // One step up passes the largest stored real.
  View().SetUpView({0, 0, 10, 1.7e38L}, Render().ImageWidth(), Render().ImageHeight());
  const Extended zoom = View().Zoom();
  for (int i = 0; i < 3; ++i) ClickSpin(form->Controls().ZoomSpinBtn, true);
  RunEventLoopFor(100);
  ASSERT_EQ(errors.size(), 3u);
  for (const QString& e : errors) EXPECT_EQ(e, "Floating point overflow.");
  EXPECT_TRUE(form->Session().HeldPointer().held);
  EXPECT_EQ(static_cast<Extended>(View().Zoom()), zoom);
  // Still usable: turning and stepping down work again.
  View().SetUpView(kDefaultView, Render().ImageWidth(), Render().ImageHeight());
  ClickSpin(form->Controls().ZoomSpinBtn, false);
  QTest::mouseRelease(form->Controls().Image2, Qt::LeftButton, Qt::NoModifier, QPoint(0, 240));
  EXPECT_FALSE(form->Session().HeldPointer().held);
  EXPECT_EQ(errors.size(), 3u);
}

TEST_F(WindowTest, RecalculationWhileHeldStopsTurning) {
  QTest::mouseMove(form->Controls().Image2, QPoint(700, 240));
  QTest::mousePress(form->Controls().Image2, Qt::LeftButton, Qt::NoModifier, QPoint(700, 240));
  RunEventLoopFor(400);  // past the steer delay
  ASSERT_NE(form->Controls().LongitudeLabel->text(), "0");
  QTest::mouseClick(form->Controls().RecalculateBtn, Qt::LeftButton);
  EXPECT_FALSE(form->Session().HeldPointer().held);
  const QString turned = form->Controls().LongitudeLabel->text();
  EXPECT_NE(turned, "0") << "the view stays";
  RunEventLoopFor(200);
  EXPECT_EQ(form->Controls().LongitudeLabel->text(), turned);
  QTest::mouseRelease(form->Controls().Image2, Qt::LeftButton, Qt::NoModifier, QPoint(700, 240));
  EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
}

// A drawing that fails leaves the drawing area hidden: the window's background shows there at
// once, not the picture from before, until a drawing completes.
TEST_F(WindowTest, FailedDrawingShowsTheBackgroundAtOnce) {
  const auto onScreen = [this] {
    QApplication::processEvents();
    return form->screen()
        ->grabWindow(form->winId(), form->Controls().Image1->x(), form->Controls().Image1->y() + 40,
                     400, 400)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  };
  const auto black = [](const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == qRgb(0, 0, 0);
    }
    return n;
  };
  form->StereoBtn1Click();
  ASSERT_GT(black(onScreen()), 1000);
  // A charge so far out that the right eye's w, and only the right eye's, passes the largest
  // stored real: the left eye's pass is drawn, the right eye's fails at the label.
  ChargeTable charges = form->Session().Scene().Field().Charges();
  charges[4].ChargeX = -1.7e38L;
  charges[4].ChargeZ = 1.7e38L;
  form->Session().Scene().Field().StoreChargeTable(charges);
  HandleEvent([this] { form->ChangeView(); });
  ASSERT_EQ(errors, std::vector<QString>{"Floating point overflow."});
  EXPECT_TRUE(form->Controls().Image1->IsPictureHidden());
  EXPECT_EQ(black(onScreen()), 0);
  // The next drawing that completes shows the figure again: turned by a degree, the right
  // eye looks straight along z, and w fits.
  form->LongitudeSpinBtnUpClick();
  EXPECT_FALSE(form->Controls().Image1->IsPictureHidden());
  EXPECT_GT(black(onScreen()), 1000);
}

// Resize and paint reach a window that was never shown: they take the drawing area's size
// and must not touch the matrices, which do not exist yet.
TEST(WindowBeforeActivation, ResizeAndPaintLeaveMatricesAlone) {
  std::vector<QString> errors;
  SetErrorReporter([&](const QString& message, const QString&) { errors.push_back(message); });
  {
    TForm1 form(qobject_cast<TApplication*>(qApp));
    QResizeEvent resize(QSize(729, 348), QSize(100, 100));
    QApplication::sendEvent(&form, &resize);
    QPaintEvent paint(QRect(0, 0, 729, 348));
    QApplication::sendEvent(&form, &paint);
    form.repaint();
    form.FormResize();
    form.FormPaint();
    QApplication::processEvents();
    EXPECT_FALSE(form.Session().Scene().View().IsReady());
    EXPECT_FALSE(form.Session().Scene().View().Matrices().HasMatrixStore());
    EXPECT_EQ(form.Session().Scene().Render().ImageWidth(), form.Controls().Image1->width());
    EXPECT_EQ(form.Session().Scene().Render().ImageHeight(), form.Controls().Image1->height());
    EXPECT_EQ(form.Session().Scene().Field().SegmentCount(), 0);
  }
  SetErrorReporter(nullptr);
  EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
}

}  // namespace
}  // namespace vornalis::testing
