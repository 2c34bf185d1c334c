#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "render/qimage_surface.h"
#include "render/scene.h"
#include "window_fixture.h"

// The window's figure at any drawing-area size is the library's and the CLI's at that size.

namespace vornalis::testing {
namespace {

// The figure of the start-up charges as the library draws it, alone, at `size`.
QImage LibraryFigure(QSize size, const ViewParameters& view, DisplayMode mode) {
  Scene scene;
  scene.Field().PrepareFieldLines(true);
  scene.SetUp({view, size.width(), size.height(), mode, kMinLineWidth,
               ClassroomMarks(size.width(), size.height())});
  QImageSurface surface(size.width(), size.height());
  scene.Render().EraseFigure(surface);
  scene.Render().DrawFigure(surface);
  return surface.Image().copy();
}

class DrawingAreaTest : public WindowTest {
 protected:
  /// Resizes the window so that its drawing area has `area`'s size.
  void ResizeArea(QSize area) {
    form->resize(area.width(), form->Controls().Image1->y() + area.height());
    QApplication::processEvents();
    ASSERT_EQ(form->Controls().Image1->size(), area);
  }
  ViewParameters Shown() const {
    return {View().Longitude(), View().Latitude(), View().Distance(), View().Zoom()};
  }
};

// A turned, tilted, zoomed stereogram, whose shift follows the width too: the default size,
// a wide, a tall and a large area, and back to a small one.
TEST_F(DrawingAreaTest, WindowFigureIsTheLibrarysAtEverySize) {
  for (int i = 0; i < 3; ++i) form->LongitudeSpinBtnUpClick();
  form->LatitudeSpinBtnDownClick();
  form->ZoomSpinBtnUpClick();
  form->StereoBtn1Click();
  ASSERT_EQ(Render().StereoMode(), DisplayMode::Stereogram);
  const QSize areas[] = {{799, 479}, {1900, 260}, {790, 1300}, {1920, 1000}, {803, 487}};
  for (const QSize& area : areas) {
    SCOPED_TRACE(::testing::Message() << area.width() << "x" << area.height());
    ResizeArea(area);
    EXPECT_TRUE(Picture() == LibraryFigure(area, Shown(), DisplayMode::Stereogram));
  }
  EXPECT_TRUE(errors.empty());
}

// The same through the CLI's PNG, at a size other than the default, in mono.
TEST_F(DrawingAreaTest, WindowFigureIsTheClisPng) {
  for (int i = 0; i < 7; ++i) form->LongitudeSpinBtnDownClick();
  for (int i = 0; i < 4; ++i) form->LatitudeSpinBtnUpClick();
  const QSize area(1280, 850);
  ResizeArea(area);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString png = dir.filePath("figure.png");
  QStringList command = QString(VORNALIS_CLI_EMULATOR).split(' ', Qt::SkipEmptyParts);
  command << VORNALIS_CLI << "render"
          << "--longitude"
          << "-7"
          << "--latitude"
          << "4"
          << "--size"
          << "1280x850"
          << "-o" << png;
  QProcess cli;
  cli.start(command.takeFirst(), command);
  ASSERT_TRUE(cli.waitForFinished(60000));
  ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  const QImage written(png);
  ASSERT_FALSE(written.isNull());
  EXPECT_TRUE(written.convertToFormat(QImage::Format_RGB32) == Picture());
}

}  // namespace
}  // namespace vornalis::testing
