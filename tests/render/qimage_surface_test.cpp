// An erase after a drawing fills only what the drawing touched, and TakeChanged reports only
// some of the picture: both must still leave exactly the pixels of a full fill and a report
// that covers every changed pixel.
#include "render/qimage_surface.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <functional>
#include <string>
#include <vector>

#include "render/colors.h"
#include "support/gui_environment.h"

namespace vornalis {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 200;

void Erase(QImageSurface& surface, TColor color) {
  surface.FillRect(surface.ClipRect(), color);
}

void Line(QImageSurface& surface, PixelPoint from, PixelPoint to, int width = 1) {
  surface.DrawSegment({1, 1, from, to, clBlack, width, {}, {}});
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

}  // namespace
}  // namespace vornalis
