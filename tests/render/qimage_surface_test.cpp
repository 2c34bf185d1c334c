// An erase after a drawing fills only what the drawing touched, and TakeChanged reports only
// some of the picture: both must still leave exactly the pixels of a full fill and a report
// that covers every changed pixel.
#include "render/qimage_surface.h"

#include <gtest/gtest.h>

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
  surface.SetBrushColor(color);
  surface.SetBrushSolid();
  surface.FillRect(surface.ClipRect());
}

// Lines inside, across and far outside the picture, and a label.
void DrawSome(QImageSurface& surface, int shift) {
  surface.SetPenColor(clBlack);
  surface.SetFontColor(clRed);
  surface.MoveTo(10 + shift, 10);
  surface.LineTo(290, 190 - shift);
  surface.MoveTo(-1000000, 100 + shift);
  surface.LineTo(1000000, 50);
  surface.MoveTo(150, -5);
  surface.LineTo(151 + shift, 400);
  surface.TextOut(200 - shift, 30, "-3");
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
         s.SetBrushColor(clGreen);
         s.FillRect({40, 40, 90, 70});
         Erase(s, clWhite);
         DrawSome(s, 1);
       },
       [](QImageSurface& s) { DrawSome(s, 1); }},
      {"WidePen", 1.0,
       [](QImageSurface& s) {
         s.SetPenWidth(5);
         DrawSome(s, 0);
         Erase(s, clWhite);
         s.SetPenWidth(1);
         DrawSome(s, 2);
       },
       [](QImageSurface& s) { DrawSome(s, 2); }},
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
  surface.MoveTo(5, 5);
  surface.LineTo(6, 5);
  const std::vector<QRect> changed = surface.TakeChanged();
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_TRUE(changed[0].contains(5, 5));
  EXPECT_LT(changed[0].width() * changed[0].height(), kWidth * kHeight / 4);
}

}  // namespace
}  // namespace vornalis
