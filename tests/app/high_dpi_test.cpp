#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/qimage_surface.h"
#include "render/recording_surface.h"
#include "support/make_segment.h"
#include "window_fixture.h"

// The window on a screen of two device pixels per pixel: ctest runs this with
// QT_SCALE_FACTOR=2 on the offscreen platform.

namespace vornalis::testing {
namespace {

// What the figure hands to a surface, in pixels of the drawing area: its lines and its label
// boxes, measured with the window's own font.
struct FigureRecord {
  std::vector<QLine> lines;
  std::vector<QRect> labels;
};

class HighDpiTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_EQ(form->devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
    // The lines alone: the marks over them have no width to count.
    form->Session().ToggleAxes();
    form->Session().ToggleArrowheads();
  }

  FigureRecord Record() {
    RecordingSurface recording(form->Controls().Image1->Canvas());
    Render().DrawFigure(recording);
    FigureRecord figure;
    for (const RecordingSurface::Item& item : recording.items) {
      const QPoint from(item.from.x, item.from.y);
      const QPoint to(item.to.x, item.to.y);
      if (item.kind == RecordingSurface::Item::Kind::kSegment) {
        figure.lines.emplace_back(from, to);
      } else {
        figure.labels.emplace_back(from, to - QPoint(1, 1));
      }
    }
    return figure;
  }

  // Device pixels of the picture that are not the background, away from the label boxes.
  struct Ink {
    std::vector<bool> at;
    int width = 0, height = 0, count = 0;
    bool operator()(int x, int y) const {
      return x >= 0 && y >= 0 && x < width && y < height &&
             at[static_cast<std::size_t>(y) * width + x];
    }
  };
  Ink InkAwayFromLabels(const std::vector<QRect>& labels) {
    const QImage picture = Picture();
    const QRgb background = ToQColor(Render().BackColor()).rgb();
    Ink ink{std::vector<bool>(static_cast<std::size_t>(picture.width()) * picture.height()),
            picture.width(), picture.height()};
    for (int y = 0; y < ink.height; ++y) {
      for (int x = 0; x < ink.width; ++x) {
        const bool nearLabel = std::any_of(labels.begin(), labels.end(), [&](const QRect& box) {
          return box.adjusted(-4, -4, 4, 4).contains(x / 2, y / 2);
        });
        const bool isInk = !nearLabel && picture.pixel(x, y) != background;
        ink.at[static_cast<std::size_t>(y) * ink.width + x] = isInk;
        ink.count += isInk;
      }
    }
    return ink;
  }
};

// The drawing area keeps its size in pixels; its picture holds the device's.
TEST_F(HighDpiTest, TheDrawingAreaHasTheDevicesPixels) {
  EXPECT_EQ(Render().ImageWidth(), 799);
  EXPECT_EQ(Render().ImageHeight(), 479);
  const QImage picture = Picture();
  EXPECT_EQ(picture.devicePixelRatio(), 2.0);
  EXPECT_EQ(picture.size(), QSize(1598, 958));
}

// A resize, full screen included, makes the picture anew with the device's pixels, drawn
// once, and the figure within it follows the area as at a ratio of 1. Full screen hides or
// shows the controls before the window's new size comes: twice then.
TEST_F(HighDpiTest, ThePictureFollowsTheResizeInDevicePixels) {
  const auto resized = [this](auto resize, long drawings = 1) {
    const long before = form->FigureDrawings();
    resize();
    RunEventLoopFor(50);
    EXPECT_EQ(form->FigureDrawings() - before, drawings);
    const QSize area = form->Controls().Image1->size();
    EXPECT_EQ(QSize(Render().ImageWidth(), Render().ImageHeight()), area);
    const QImage picture = Picture();
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);
    EXPECT_EQ(picture.size(), area * 2);
  };
  resized([this] { form->resize(1100, 700); });
  EXPECT_EQ(form->Controls().Image1->width(), 1100);
  resized([this] { form->ToggleFullScreenClick(); }, 2);
  EXPECT_TRUE(form->isFullScreen());
  resized([this] { form->LeaveFullScreenClick(); }, 2);
  EXPECT_EQ(form->Controls().Image1->width(), 1100);
}

// Lines apart from each other, each as wide as its width in pixels: twice that many device
// pixels across its longer axis for each device step along it, and those only.
TEST_F(HighDpiTest, LinesAreTwiceTheirWidthInDevicePixels) {
  form->Session().Scene().Field().PublishSegments(std::vector<Segment>{
      MakeSegment(-3, 2.2L, 0, 3, 2.2L, 0),    // across
      MakeSegment(-4.5L, -2, 0, -4.5L, 2, 0),  // up and down
      MakeSegment(1.5L, -1.2L, 0, 4, -2, 0),   // shallow
      MakeSegment(2, 0.5L, 0, 2.6L, 1.8L, 0),  // steep
      // three joined end to end
      MakeSegment(-3.5L, -2.2L, 0, -2, -1.6L, 0),
      MakeSegment(-2, -1.6L, 0, -0.5L, -2.3L, 0),
      MakeSegment(-0.5L, -2.3L, 0, 0.8L, -1.7L, 0),
  });
  for (int width = 1; width <= 3; ++width) {
    SCOPED_TRACE(width);
    Render().SetLineWidth(width);
    form->ChangeView();
    const FigureRecord figure = Record();
    ASSERT_EQ(figure.lines.size(), 7u);

    int steps = 0;
    for (const QLine& line : figure.lines) {
      steps += std::max(std::abs(line.dx()), std::abs(line.dy()));
    }
    const Ink ink = InkAwayFromLabels(figure.labels);
    EXPECT_EQ(ink.count, 2 * steps * 2 * width);
  }
}

// The default figure, whose lines run side by side and meet: at half the resolution its ink
// lies where the same figure drawn at one device pixel per pixel has it, with about four
// device pixels for each of its pixels, so that it looks as heavy as there; lines one device
// pixel wide would have two.
TEST_F(HighDpiTest, TheFigureKeepsItsGeometryAndItsWeight) {
  for (const DisplayMode mode : {DisplayMode::Mono, DisplayMode::Stereogram}) {
    SCOPED_TRACE(std::string(ModeNames(mode)));
    if (Render().StereoMode() != mode) form->StereoBtn1Click();
    ASSERT_EQ(Render().StereoMode(), mode);
    const FigureRecord figure = Record();
    const Ink ink = InkAwayFromLabels(figure.labels);
    EXPECT_GT(ink.count, 4000);

    QImageSurface single(799, 479);
    Render().EraseFigure(single);
    Render().DrawFigure(single);
    const QImage& one = single.Image();
    const QRgb background = ToQColor(Render().BackColor()).rgb();
    const auto singleInk = [&](QPoint p) {
      return one.rect().contains(p) && one.pixel(p) != background &&
             std::none_of(figure.labels.begin(), figure.labels.end(),
                          [&](const QRect& box) { return box.adjusted(-4, -4, 4, 4).contains(p); });
    };
    int unmatched = 0;
    for (int y = 0; y < ink.height; ++y) {
      for (int x = 0; x < ink.width; ++x) {
        if (!ink(x, y)) continue;
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy) {
          for (int dx = -1; dx <= 1 && !near; ++dx)
            near = singleInk(QPoint(x / 2 + dx, y / 2 + dy));
        }
        unmatched += !near;
      }
    }
    EXPECT_EQ(unmatched, 0);
    int singleCount = 0;
    for (int y = 0; y < one.height(); ++y) {
      for (int x = 0; x < one.width(); ++x) singleCount += singleInk(QPoint(x, y));
    }
    const double perPixel = double(ink.count) / singleCount;
    EXPECT_GT(perPixel, 3.2);
    EXPECT_LT(perPixel, 4.8);
  }
}

// The pointer's place is measured in pixels of the drawing area, as at one device pixel per
// pixel: (600, 240) lies in the right triangle of the 799 x 479 area, where device pixels
// (1200, 480) would be outside it and turn nothing.
TEST_F(HighDpiTest, MousePositionsStayInPixelsOfTheDrawingArea) {
  const struct {
    QPoint at;
    const char* longitude;
    const char* latitude;
  } cases[] = {
      {{600, 240}, "1", "0"},
      {{100, 240}, "-1", "0"},
      {{400, 250}, "0", "1"},
  };
  for (const auto& c : cases) {
    form->ResetViewClick();
    QTest::mousePress(form->Controls().Image2, Qt::LeftButton, Qt::NoModifier, c.at);
    QTest::mouseRelease(form->Controls().Image2, Qt::LeftButton, Qt::NoModifier, c.at);
    EXPECT_EQ(form->Controls().LongitudeLabel->text(), c.longitude) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(form->Controls().LatitudeLabel->text(), c.latitude) << c.at.x() << "," << c.at.y();
  }
  QTest::mouseMove(form->windowHandle(),
                   form->Controls().Image2->mapTo(form.get(), QPoint(600, 200)));
  RunEventLoopFor(50);
  EXPECT_EQ(form->Session().HeldPointer().x, 600);
  EXPECT_EQ(form->Session().HeldPointer().y, 200);
}

}  // namespace
}  // namespace vornalis::testing
