#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/qimage_surface.h"
#include "render/recording_surface.h"
#include "render/renderer.h"
#include "render/scene.h"
#include "support/gui_environment.h"

namespace vornalis {
namespace {

using Item = RecordingSurface::Item;

void Whiten(QImageSurface& surface) {
  surface.FillRect(surface.ClipRect(), clWhite);
}

void Line(QImageSurface& surface, QPoint from, QPoint to, int width) {
  surface.DrawSegment({1, 1, {from.x(), from.y()}, {to.x(), to.y()}, clBlack, width, {}, {}});
}

// A picture as rows of '#' (black) and '.' (white).
std::vector<std::string> Art(const QImage& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.height(); ++y) {
    std::string row;
    for (int x = 0; x < image.width(); ++x) row += image.pixel(x, y) == qRgb(0, 0, 0) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

int InkCount(const QImage& image) {
  int ink = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ink += image.pixel(x, y) != qRgb(255, 255, 255);
  }
  return ink;
}

// The renderer hands its width to every segment, and only to segments: the labels keep their
// places. Widths beyond the range are its nearest end.
TEST(LineWidthTest, EverySegmentCarriesTheRenderersWidth) {
  Scene scene;
  scene.Field().PrepareFieldLines(true);
  const struct {
    int asked, kept;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 1}, {-7, 1}, {4, 3}, {1000, 3}};
  scene.SetUp({});
  EXPECT_EQ(scene.Render().LineWidth(), 1);
  RecordingSurface thin(7, 9);
  scene.Render().DrawFigure(thin);
  for (const DisplayMode mode : {DisplayMode::Mono, DisplayMode::Stereogram}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(ModeNames(mode)) + " width " + std::to_string(c.asked));
      scene.SetUp({kDefaultView, 799, 479, mode, c.asked});
      EXPECT_EQ(scene.Render().LineWidth(), c.kept);
      RecordingSurface recording(7, 9);
      scene.Render().DrawFigure(recording);
      ASSERT_GT(recording.Segments().size(), 100u);
      for (const Item& segment : recording.Segments()) ASSERT_EQ(segment.width, c.kept);
      if (mode == DisplayMode::Mono) {
        ASSERT_EQ(recording.items.size(), thin.items.size());
        for (std::size_t i = 0; i < thin.items.size(); ++i) {
          EXPECT_EQ(recording.items[i].from, thin.items[i].from);
          EXPECT_EQ(recording.items[i].to, thin.items[i].to);
        }
      }
    }
  }
}

struct ArtCase {
  const char* name;
  QPoint from, to;
  int width;
  std::vector<std::string> art;
};

// A wide line is the thin line's pixels, each widened across the line's longer axis: a
// width of 2 adds the pixel below (or to the right), 3 the pixels on both sides. It still
// ends where the thin line ends, and the way it is drawn does not matter.
TEST(LineWidthTest, WideLinesWidenTheThinLineAcrossItsLongerAxis) {
  const ArtCase cases[] = {
      {"across, 2",
       {1, 2},
       {7, 2},
       2,
       {"........", "........", ".######.", ".######.", "........"}},
      {"across back, 3",
       {7, 2},
       {1, 2},
       3,
       {"........", "..######", "..######", "..######", "........"}},
      {"down, 3", {3, 0}, {3, 4}, 3, {"..###...", "..###...", "..###...", "..###...", "........"}},
      {"diagonal, 2",
       {1, 0},
       {5, 4},
       2,
       {".#......", ".##.....", "..##....", "...##...", "....#..."}},
      {"shallow, 3",
       {0, 1},
       {8, 3},
       3,
       {"##......", "######..", "########", "..######", "......##"}},
      {"steep, 2", {5, 0}, {3, 5}, 2, {".....##.", ".....##.", "....##..", "....##..", "...##..."}},
      {"zero length, 3",
       {4, 2},
       {4, 2},
       3,
       {"........", "........", "........", "........", "........"}},
  };
  for (const ArtCase& c : cases) {
    QImageSurface surface(8, 5);
    Whiten(surface);
    Line(surface, c.from, c.to, c.width);
    EXPECT_EQ(Art(surface.Image()), c.art) << c.name;
  }
}

// Lines reaching far outside a small picture, or running just beside it, show the same
// pixels as the same lines drawn whole into a picture large enough to hold them.
TEST(LineWidthTest, WideLinesCutAtTheEdgeKeepTheirPixels) {
  const struct {
    const char* name;
    QPoint from, to;
  } cases[] = {
      {"shallow", {-300, -150}, {300, 150}},   {"steep up", {70, 500}, {-50, -420}},
      {"start inside", {10, 12}, {-480, 350}}, {"passing by", {-200, 40}, {40, -300}},
      {"just above", {-5, -1}, {40, -1}},      {"just left", {-1, 40}, {-1, -5}},
      {"just below", {40, 32}, {-5, 32}},      {"just right", {32, -5}, {32, 40}},
      {"two above", {-5, -2}, {40, -2}},       {"far end", {16, 20}, {13, -(1 << 20)}},
  };
  const QPoint offset(520, 520);
  for (const int width : {2, 3}) {
    for (const auto& c : cases) {
      for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(std::string(c.name) + " width " + std::to_string(width) + " ratio " +
                     std::to_string(ratio));
        QImageSurface small(32, 32, ratio);
        Whiten(small);
        Line(small, c.from, c.to, width);
        QImageSurface large(1100, 1100, ratio);
        Whiten(large);
        Line(large, c.from + offset, c.to + offset, width);
        const QRect part(offset * ratio, QSize(32, 32) * ratio);
        EXPECT_EQ(small.Image(), large.Image().copy(part));
      }
    }
  }
}

// The width counts pixels of the drawing area: at two device pixels per pixel a line along
// an axis is the same line at one device pixel per pixel with each pixel made 2 x 2 (drawn
// backwards it starts and ends a device pixel earlier, as a thin line does), and
// every line has twice the width in device pixels across each of its device steps.
TEST(LineWidthTest, AtRatioTwoTheWidthIsTwiceTheDevicePixels) {
  const struct {
    const char* name;
    QPoint from, to;
    bool alongAnAxis;
  } cases[] = {
      {"right", {3, 10}, {20, 10}, true},    {"down", {9, 3}, {9, 25}, true},
      {"up", {9, 25}, {9, 3}, false},        {"diagonal", {2, 2}, {20, 20}, false},
      {"shallow", {1, 20}, {29, 11}, false}, {"steep", {20, 4}, {14, 28}, false},
  };
  for (const int width : {1, 2, 3}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " width " + std::to_string(width));
      QImageSurface two(32, 32, 2.0);
      Whiten(two);
      Line(two, c.from, c.to, width);
      const QImage& image = two.Image();
      const int steps = std::max(std::abs(c.to.x() - c.from.x()), std::abs(c.to.y() - c.from.y()));
      EXPECT_EQ(InkCount(image), 2 * steps * 2 * width);
      EXPECT_EQ(image.pixel(c.from * 2), qRgb(0, 0, 0));
      if (!c.alongAnAxis) continue;
      QImageSurface one(32, 32);
      Whiten(one);
      Line(one, c.from, c.to, width);
      QImage enlarged = one.Image().scaled(64, 64);
      enlarged.setDevicePixelRatio(2.0);
      EXPECT_EQ(Art(image), Art(enlarged));
    }
  }
}

// A whole figure in each mode and width: the picture is the recorded segments and labels
// drawn into a larger picture and cut to the drawing area, so the stereogram's two views
// keep their width where they run over the area's sides.
TEST(LineWidthTest, TheFigureKeepsItsWidthUpToTheEdges) {
  Scene scene;
  scene.Field().PrepareFieldLines(true);
  const QPoint offset(200, 200);
  for (const DisplayMode mode : {DisplayMode::Mono, DisplayMode::Stereogram}) {
    for (const int width : {2, 3}) {
      SCOPED_TRACE(std::string(ModeNames(mode)) + " width " + std::to_string(width));
      ViewParameters view = kDefaultView;
      view.Zoom = 1.6L;  // the lines run over every side
      scene.SetUp({view, 399, 239, mode, width});
      QImageSurface surface(399, 239);
      scene.Render().EraseFigure(surface);
      scene.Render().DrawFigure(surface);
      RecordingSurface recording(surface);
      scene.Render().DrawFigure(recording);

      QImageSurface large(799, 639);
      large.FillRect(large.ClipRect(), scene.Render().BackColor());
      for (const Item& item : recording.items) {
        const PixelPoint from{item.from.x + offset.x(), item.from.y + offset.y()};
        if (item.kind == Item::Kind::kSegment) {
          const PixelPoint to{item.to.x + offset.x(), item.to.y + offset.y()};
          large.DrawSegment({item.pass, item.id, from, to, item.color, item.width, {}, {}});
        } else {
          large.DrawLabel({item.pass, item.id, item.text, from, item.color, item.boxColor});
        }
      }
      EXPECT_EQ(surface.Image(), large.Image().copy(QRect(offset, QSize(399, 239))));
    }
  }
}

}  // namespace
}  // namespace vornalis
