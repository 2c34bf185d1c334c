// An erase after a drawing fills only what the drawing touched, and TakeChanged reports only
// some of the picture: both must still leave exactly the pixels of a full fill and a report
// that covers every changed pixel.
#include "render/qimage_surface.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "render/colors.h"
#include "support/gui_environment.h"
#include "support/ink_pixels.h"

namespace vornalis {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 200;

void Erase(QImageSurface& surface, TColor color) {
  surface.FillRect(surface.ClipRect(), color);
}

void Line(QImageSurface& surface, QPoint from, QPoint to, int width = 1) {
  surface.DrawSegment({1, 1, {from.x(), from.y()}, {to.x(), to.y()}, clBlack, width, {}, {}});
}

// Lines inside, across and far outside the picture, thin and wide, and a label.
void DrawSome(QImageSurface& surface, int shift) {
  Line(surface, {10 + shift, 10}, {290, 190 - shift});
  Line(surface, {-1000000, 100 + shift}, {1000000, 50});
  Line(surface, {150, -5}, {151 + shift, 400});
  Line(surface, {20, 190 - shift}, {280 - shift, 15}, 3);
  Line(surface, {-1, 60 + shift}, {kWidth, 61}, 2);
  surface.DrawLabel({1, 1, "-3", {200 - shift, 30}, clRed, clWhite});
}

struct Case {
  const char* name;
  double ratio;
  std::function<void(QImageSurface&)> steps;
  std::function<void(QImageSurface&)> expected;  // the same picture, every erase a full fill
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"EraseAfterDrawing", 1.0,
       [](QImageSurface& s) {
         DrawSome(s, 0);
         Erase(s, clWhite);
         DrawSome(s, 7);
       },
       [](QImageSurface& s) { DrawSome(s, 7); }},
      {"NewBackgroundColour", 1.0,
       [](QImageSurface& s) {
         DrawSome(s, 0);
         Erase(s, clBlack);
         DrawSome(s, 3);
         Erase(s, clWhite);
       },
       [](QImageSurface&) {}},
      {"PartialFillIsErasedToo", 1.0,
       [](QImageSurface& s) {
         s.FillRect({40, 40, 90, 70}, clGreen);
         Erase(s, clWhite);
         DrawSome(s, 1);
       },
       [](QImageSurface& s) { DrawSome(s, 1); }},
      {"RatioTwo", 2.0,
       [](QImageSurface& s) {
         DrawSome(s, 0);
         Erase(s, clWhite);
         DrawSome(s, 5);
       },
       [](QImageSurface& s) { DrawSome(s, 5); }},
      {"RatioOneAndAHalf", 1.5,
       [](QImageSurface& s) {
         DrawSome(s, 0);
         Erase(s, clWhite);
         DrawSome(s, 5);
       },
       [](QImageSurface& s) { DrawSome(s, 5); }},
  };
  return cases;
}

class QImageSurfaceEraseTest : public ::testing::TestWithParam<Case> {};

TEST_P(QImageSurfaceEraseTest, LeavesThePixelsOfAFullFill) {
  QImageSurface surface(kWidth, kHeight, GetParam().ratio);
  GetParam().steps(surface);
  QImageSurface expected(kWidth, kHeight, GetParam().ratio);
  GetParam().expected(expected);
  EXPECT_EQ(surface.Image(), expected.Image());
}

TEST_P(QImageSurfaceEraseTest, ReportedChangesCoverEveryChangedPixel) {
  QImageSurface surface(kWidth, kHeight, GetParam().ratio);
  surface.TakeChanged();
  DrawSome(surface, 11);  // something on screen already
  surface.TakeChanged();
  const QImage before = surface.Image().copy();
  GetParam().steps(surface);
  const std::vector<QRect> changed = surface.TakeChanged();
  const QImage& after = surface.Image();
  const qreal ratio = after.devicePixelRatio();
  int differing = 0;
  for (int y = 0; y < after.height(); ++y) {
    for (int x = 0; x < after.width(); ++x) {
      if (after.pixel(x, y) == before.pixel(x, y)) continue;
      ++differing;
      const QPointF logical(x / ratio, y / ratio);
      bool covered = false;
      for (const QRect& r : changed) covered = covered || QRectF(r).contains(logical);
      ASSERT_TRUE(covered) << "device pixel " << x << ", " << y;
    }
  }
  EXPECT_GT(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Sequences, QImageSurfaceEraseTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QImageSurfaceChangesTest, AfterAResizeTheWholePictureThenOnlyWhatWasDrawn) {
  QImageSurface surface(kWidth, kHeight);
  QRegion whole;
  for (const QRect& r : surface.TakeChanged()) whole += r;
  EXPECT_EQ(whole, QRegion(0, 0, kWidth, kHeight));
  EXPECT_TRUE(surface.TakeChanged().empty());
  Line(surface, {5, 5}, {6, 5});
  const std::vector<QRect> changed = surface.TakeChanged();
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_TRUE(changed[0].contains(5, 5));
  EXPECT_LT(changed[0].width() * changed[0].height(), kWidth * kHeight / 4);
}

// A copy of the picture keeps what it showed whatever the surface does next, and without
// copies the surface keeps drawing into the same pixels.
TEST(QImageSurfaceCopiesTest, ACopyKeepsItsPicture) {
  const struct {
    const char* name;
    qreal ratio;
    std::function<void(QImageSurface&)> step;
  } cases[] = {
      {"Line", 1.0,
       [](QImageSurface& s) {
         Line(s, {0, 0}, {kWidth, kHeight}, 2);
       }},
      {"Erase", 1.0, [](QImageSurface& s) { Erase(s, clBlack); }},
      {"StampedLabel", 1.0,
       [](QImageSurface& s) {
         s.DrawLabel({1, 1, "-7", {100, 100}, clRed, clWhite});
       }},
      {"PaintedLabel", 2.0,
       [](QImageSurface& s) {
         s.DrawLabel({1, 1, "-7", {100, 100}, clRed, clWhite});
       }},
      {"Resize", 1.0, [](QImageSurface& s) { s.Resize(kWidth + 1, kHeight); }},
  };
  for (const auto& c : cases) {
    QImageSurface surface(kWidth, kHeight, c.ratio);
    DrawSome(surface, 2);
    const QImage copy = surface.Image();
    const QImage before = copy.copy();
    c.step(surface);
    Line(surface, {5, 5}, {50, 6});
    EXPECT_EQ(copy, before) << c.name;
    EXPECT_NE(surface.Image(), before) << c.name;
  }
}

TEST(QImageSurfaceCopiesTest, WithoutCopiesTheSurfaceDrawsInPlace) {
  for (const qreal ratio : {1.0, 2.0}) {
    QImageSurface surface(kWidth, kHeight, ratio);
    const uchar* const bits = surface.Image().constBits();
    DrawSome(surface, 0);
    Erase(surface, clBlack);
    DrawSome(surface, 1);
    EXPECT_EQ(surface.Image().constBits(), bits) << ratio;
  }
}

// A label as a painter of its own draws it: the box filled in the brush colour, then the
// text, over lines drawn before it.
struct LabelCase {
  const char* name;
  double ratio;
  std::string text;
  TColor color;
  QPoint at;
};

QImage DrawnLabels(const LabelCase& c, bool byPainter) {
  QImageSurface surface(kWidth, kHeight, c.ratio);
  for (int x = -20; x < kWidth; x += 7) {  // lines under and around every label
    Line(surface, {x, 0}, {x + 40, kHeight});
  }
  QImage picture = surface.Image().copy();
  const QPoint second = c.at + QPoint(37, 23);  // the same label again, from the cache
  if (!byPainter) {
    for (const QPoint& at : {c.at, second}) {
      // Another colour first: not the one to be drawn.
      surface.DrawLabel({1, 1, c.text, {at.x(), at.y()}, clGreen, clWhite});
      surface.DrawLabel({1, 1, c.text, {at.x(), at.y()}, c.color, clWhite});
    }
    return surface.Image().copy();
  }
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  const QString text = QString::fromStdString(c.text);
  const QFontMetrics metrics(painter.font());
  for (const QPoint& at : {c.at, second}) {
    painter.fillRect(QRect(at, QSize(metrics.horizontalAdvance(text), metrics.height())),
                     Qt::white);
    painter.setPen(ToQColor(c.color));
    painter.drawText(at.x(), at.y() + metrics.ascent(), text);
  }
  painter.end();
  return picture;
}

void PrintTo(const LabelCase& c, std::ostream* os) {
  *os << c.name;
}

class QImageSurfaceLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(QImageSurfaceLabelTest, LooksAsAPainterDrawsIt) {
  EXPECT_EQ(DrawnLabels(GetParam(), false), DrawnLabels(GetParam(), true));
}

INSTANTIATE_TEST_SUITE_P(
    Places, QImageSurfaceLabelTest,
    ::testing::Values(LabelCase{"Inside", 1.0, "-13", clRed, {100, 80}},
                      LabelCase{"OddPlace", 1.0, "3", clBlack, {101, 77}},
                      LabelCase{"OverTheLeftTopCorner", 1.0, "-1", clRed, {-6, -5}},
                      LabelCase{"OverTheRightEdge", 1.0, "12", clGreen, {kWidth - 10, 50}},
                      LabelCase{"BelowThePicture", 1.0, "2", clRed, {50, kHeight + 3}},
                      LabelCase{"RatioOneAndAHalf", 1.5, "-13", clRed, {101, 77}},
                      LabelCase{"RatioTwo", 2.0, "4", clBlack, {-3, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

void Whiten(QImageSurface& surface) {
  surface.FillRect(surface.ClipRect(), clWhite);
}

struct LineCase {
  const char* name;
  QPoint from, to;
};

// Like the desktop's line drawing: the start pixel is drawn, the end pixel is not, and a line
// has one pixel per step along its longer axis.
TEST(QImageSurfaceTest, LineDrawsItsStartButNotItsEnd) {
  const LineCase cases[] = {
      {"right", {10, 10}, {20, 10}}, {"left", {20, 10}, {10, 10}},
      {"down", {5, 3}, {5, 9}},      {"up", {5, 9}, {5, 3}},
      {"diagonal", {2, 2}, {8, 8}},  {"shallow", {1, 20}, {29, 11}},
      {"steep", {20, 1}, {14, 30}},  {"zero length", {7, 7}, {7, 7}},
  };
  for (const LineCase& c : cases) {
    QImageSurface surface(32, 32);
    Whiten(surface);
    Line(surface, c.from, c.to);
    const QImage& image = surface.Image();
    const int steps = std::max(std::abs(c.to.x() - c.from.x()), std::abs(c.to.y() - c.from.y()));
    EXPECT_EQ(Ink(image, qRgb(255, 255, 255)).size(), static_cast<std::size_t>(steps)) << c.name;
    if (steps > 0) {
      EXPECT_EQ(image.pixel(c.from), qRgb(0, 0, 0)) << c.name;
    }
    EXPECT_EQ(image.pixel(c.to), qRgb(255, 255, 255)) << c.name;
  }
}

// A field line is drawn as separate segments end to end; whichever way each one runs, the
// pixel where two of them meet is drawn.
TEST(QImageSurfaceTest, SegmentsEndToEndLeaveNoGapAtTheirJoins) {
  const QPoint path[] = {{4, 4},  {20, 6},  {8, 9},   {9, 24},  {3, 12},  {28, 14},
                         {27, 2}, {14, 20}, {30, 30}, {16, 29}, {22, 23}, {5, 28}};
  QImageSurface surface(32, 32);
  Whiten(surface);
  for (std::size_t i = 0; i + 1 < std::size(path); ++i) {
    Line(surface, path[i], path[i + 1]);
  }
  const QImage& image = surface.Image();
  for (std::size_t i = 1; i + 1 < std::size(path); ++i) {
    EXPECT_EQ(image.pixel(path[i]), qRgb(0, 0, 0)) << path[i].x() << "," << path[i].y();
  }
}

// Lines reaching far outside a small picture show the same pixels as the same lines drawn
// whole into a picture large enough to hold them.
TEST(QImageSurfaceTest, LinesCutAtTheEdgeKeepTheirPixels) {
  const LineCase cases[] = {
      {"shallow", {-300, -150}, {300, 150}},
      {"shallow back", {300, 140}, {-300, -150}},
      {"steep", {-40, -500}, {60, 400}},
      {"steep up", {70, 500}, {-50, -420}},
      {"start inside", {10, 12}, {-480, 350}},
      {"passing by", {-200, 40}, {40, -300}},
      {"in through the top", {-40, -30}, {60, 20}},
      {"in through the left", {-30, -40}, {20, 60}},
  };
  const QPoint offset(520, 520);
  for (const LineCase& c : cases) {
    QImageSurface small(32, 32);
    Whiten(small);
    Line(small, c.from, c.to);
    QImageSurface large(1100, 1100);
    Whiten(large);
    Line(large, c.from + offset, c.to + offset);
    EXPECT_EQ(small.Image(), large.Image().copy(QRect(offset, QSize(32, 32)))) << c.name;
  }
  // An end millions of pixels away, as a segment cut at the guard has.
  QImageSurface surface(32, 32);
  Whiten(surface);
  Line(surface, {16, 20}, {16 - 3, -(1 << 20)});
  const QImage& image = surface.Image();
  for (int y = 0; y <= 20; ++y) EXPECT_EQ(image.pixel(16, y), qRgb(0, 0, 0)) << y;
  EXPECT_EQ(Ink(image, qRgb(255, 255, 255)).size(), 21u);
}

// At two device pixels per pixel the coordinates stay pixels of the drawing area: a line runs
// from its start's device pixel up to its end's, two device pixels wide across its longer
// axis as a pixel is, with no more.
TEST(QImageSurfaceTest, AtRatioTwoALineIsTwoDevicePixelsWide) {
  const LineCase cases[] = {
      {"right", {10, 10}, {20, 10}}, {"left", {20, 10}, {10, 10}},
      {"down", {5, 3}, {5, 9}},      {"up", {5, 9}, {5, 3}},
      {"diagonal", {2, 2}, {8, 8}},  {"shallow", {1, 20}, {29, 11}},
      {"steep", {20, 1}, {14, 30}},  {"zero length", {7, 7}, {7, 7}},
  };
  for (const LineCase& c : cases) {
    QImageSurface surface(32, 32, 2.0);
    Whiten(surface);
    Line(surface, c.from, c.to);
    const QImage& image = surface.Image();
    ASSERT_EQ(image.size(), QSize(64, 64));
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    const int steps = std::max(std::abs(c.to.x() - c.from.x()), std::abs(c.to.y() - c.from.y()));
    // Two device pixels for each device step along the longer axis, of which there are
    // twice the steps.
    EXPECT_EQ(Ink(image, qRgb(255, 255, 255)).size(), static_cast<std::size_t>(4 * steps))
        << c.name;
    if (steps > 0) {
      EXPECT_EQ(image.pixel(c.from * 2), qRgb(0, 0, 0)) << c.name;
    }
    EXPECT_EQ(image.pixel(c.to * 2), qRgb(255, 255, 255)) << c.name;
  }
}

// The background and the label boxes cover their pixels' every device pixel; the labels keep
// their size in pixels and are drawn at the device's resolution, not enlarged from a picture
// of the screen's: an enlarged glyph is made of whole 2 x 2 blocks of one colour.
TEST(QImageSurfaceTest, AtRatioTwoFillsAndLabelsUseEveryDevicePixel) {
  QImageSurface one(60, 30);
  QImageSurface two(60, 30, 2.0);
  for (QImageSurface* surface : {&one, &two}) {
    EXPECT_EQ(surface->ClipRect().right, 60);
    EXPECT_EQ(surface->ClipRect().bottom, 30);
    surface->FillRect(surface->ClipRect(), clRed);
    surface->DrawLabel({1, 1, "-13", {5, 4}, clBlack, clWhite});
  }
  EXPECT_EQ(two.TextWidth("-13", 0), one.TextWidth("-13", 0));
  EXPECT_EQ(two.TextHeight("-13", 0), one.TextHeight("-13", 0));
  const QRect box(5, 4, one.TextWidth("-13", 0), one.TextHeight("-13", 0));
  const QImage& image = two.Image();
  int red = 0, inBox = 0, broken = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const bool inside = box.contains(x / 2, y / 2);
      red += image.pixel(x, y) == qRgb(255, 0, 0);
      inBox += inside && image.pixel(x, y) != qRgb(255, 0, 0);
    }
  }
  for (int y = 2 * box.top(); y < 2 * (box.bottom() + 1); y += 2) {
    for (int x = 2 * box.left(); x < 2 * (box.right() + 1); x += 2) {
      const QRgb p = image.pixel(x, y);
      broken += image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
                image.pixel(x + 1, y + 1) != p;
    }
  }
  EXPECT_EQ(inBox, 4 * box.width() * box.height());
  EXPECT_EQ(red, image.width() * image.height() - inBox);
  EXPECT_GT(broken, 10) << "the glyphs are whole 2 x 2 blocks";
}

}  // namespace
}  // namespace vornalis
