// The line rasteriser, the erase and the change bookkeeping over a plain pixel buffer, against
// a walk of every step of each line and against full fills.
#include "render/pixel_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "render/colors.h"

namespace vornalis {

void PrintTo(const PixelSurface::RowRange& r, std::ostream* os) {
  *os << "[" << r.first << ", " << r.end << ")";
}

namespace {

constexpr std::uint32_t kWhitePixel = 0xFFFFFFFFu;
constexpr std::uint32_t kBlackPixel = 0xFF000000u;
constexpr std::uint32_t kBoxPixel = 0xFF123456u;

// Labels as a filled box of 6 pixels per character by 10, in device pixels at the label's
// logical place scaled; system colours from a table the test can change.
class FakeHost : public PixelSurface::Host {
 public:
  std::int32_t TextWidth(std::string_view text, std::int32_t) override {
    return 6 * static_cast<std::int32_t>(text.size());
  }
  std::int32_t TextHeight(std::string_view, std::int32_t) override { return 10; }
  void DrawLabel(PixelSurface& surface, const DrawnLabel& label) override {
    labels.emplace_back(label.text);
    const PixelRect box{label.at.x, label.at.y, label.at.x + TextWidth(label.text, label.size),
                        label.at.y + TextHeight(label.text, label.size)};
    const double r = surface.Ratio();
    for (int y = static_cast<int>(box.top * r); y < static_cast<int>(box.bottom * r); ++y) {
      for (int x = static_cast<int>(box.left * r); x < static_cast<int>(box.right * r); ++x) {
        if (x >= 0 && y >= 0 && x < surface.DeviceWidth() && y < surface.DeviceHeight()) {
          surface.Pixels()[y * surface.DeviceWidth() + x] = kBoxPixel;
        }
      }
    }
    surface.MarkWritten(box);
  }
  std::uint32_t SystemRgb(TColor systemColor) override {
    return systemColor == clWindowText ? windowText : 0xFF00FF00u;
  }

  std::uint32_t windowText = 0xFF445566u;
  std::vector<std::string> labels;
};

struct Surface {
  explicit Surface(int width, int height, double ratio = 1.0) {
    pixels.Resize(width, height, ratio);
  }
  FakeHost host;
  PixelSurface pixels{host};

  std::uint32_t At(int x, int y) const { return pixels.Pixels()[y * pixels.DeviceWidth() + x]; }
  std::vector<std::uint32_t> All() const {
    const std::uint32_t* p = pixels.Pixels();
    return {p, p + static_cast<std::size_t>(pixels.DeviceWidth()) * pixels.DeviceHeight()};
  }
  void Line(PixelPoint from, PixelPoint to, int width = 1, TColor color = clBlack) {
    pixels.DrawSegment({1, 1, from, to, color, width, {}, {}});
  }
  void Erase(TColor color = clWhite) { pixels.FillRect(pixels.ClipRect(), color); }
  // The device pixels that are not white.
  std::set<std::pair<int, int>> Inked() const {
    std::set<std::pair<int, int>> inked;
    for (int y = 0; y < pixels.DeviceHeight(); ++y) {
      for (int x = 0; x < pixels.DeviceWidth(); ++x) {
        if (At(x, y) != kWhitePixel) inked.insert({x, y});
      }
    }
    return inked;
  }
};

// Every step of a line, inside the picture or not: step k of the longer axis has the shorter
// axis's share k * minor / major rounded half up; each drawn as a run from `low` to `high`
// across. The line ends before `to`.
std::set<std::pair<int, int>> Expected(PixelPoint from, PixelPoint to, int low, int high, int width,
                                       int height) {
  std::set<std::pair<int, int>> pixels;
  const std::int64_t dx = std::int64_t{to.x} - from.x;
  const std::int64_t dy = std::int64_t{to.y} - from.y;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
  const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
  for (std::int64_t k = 0; k < major; ++k) {
    const std::int64_t a = (xMajor ? from.x : from.y) + majorSign * k;
    const std::int64_t b =
        (xMajor ? from.y : from.x) + minorSign * ((2 * k * minor + major) / (2 * major));
    for (std::int64_t across = b + low; across <= b + high; ++across) {
      const std::int64_t x = xMajor ? a : across;
      const std::int64_t y = xMajor ? across : a;
      if (x >= 0 && y >= 0 && x < width && y < height) pixels.insert({int(x), int(y)});
    }
  }
  return pixels;
}

struct LineCase {
  const char* name;
  PixelPoint from, to;
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

constexpr int kW = 40;
constexpr int kH = 30;
constexpr int kFar = 1000000;

const LineCase kLines[] = {
    // The eight octants from the middle, and the axes and diagonals between them.
    {"EastShallow", {20, 15}, {37, 21}},
    {"EastSteep", {20, 15}, {26, 29}},
    {"SouthWestSteep", {20, 15}, {14, 29}},
    {"WestShallow", {20, 15}, {3, 21}},
    {"WestShallowUp", {20, 15}, {3, 9}},
    {"NorthWestSteep", {20, 15}, {14, 1}},
    {"NorthEastSteep", {20, 15}, {26, 1}},
    {"EastShallowUp", {20, 15}, {37, 9}},
    {"East", {2, 7}, {38, 7}},
    {"West", {38, 7}, {2, 7}},
    {"South", {5, 1}, {5, 28}},
    {"North", {5, 28}, {5, 1}},
    {"Diagonal", {1, 1}, {28, 28}},
    {"AntiDiagonal", {28, 1}, {1, 28}},
    {"HalfwaySteps", {0, 0}, {8, 1}},  // the share of 4 is exactly one half
    {"OnePixel", {3, 3}, {4, 3}},
    {"NoLength", {3, 3}, {3, 3}},
    // Through the edges, and ends far outside on every side.
    {"AcrossTheWholePicture", {-10, -7}, {50, 37}},
    {"InFromTheLeft", {-25, 3}, {20, 20}},
    {"OutAtTheBottom", {10, 10}, {30, 60}},
    {"PastTheRightTopCorner", {30, -5}, {45, 2}},
    {"FarLeftToFarRight", {-kFar, 10}, {kFar, 20}},
    {"FarRightToFarLeft", {kFar, 20}, {-kFar, 10}},
    {"FarAboveToFarBelow", {12, -kFar}, {30, kFar}},
    {"FarBelowToInside", {7, kFar}, {8, 5}},
    {"FarCornerToFarCorner", {-kFar, -kFar}, {kFar, kFar + 3}},
    {"SteepPastTheLeftEdge", {3, -20}, {-4, 50}},
    {"WhollyOutside", {-30, -30}, {-5, 25}},
    {"BesideThePictureAlongIt", {-1, -kFar}, {-1, kFar}},
};

class PixelSurfaceLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(PixelSurfaceLineTest, ThinLineHasEveryStepInsideThePicture) {
  Surface s(kW, kH);
  s.Line(GetParam().from, GetParam().to);
  EXPECT_EQ(s.Inked(), Expected(GetParam().from, GetParam().to, 0, 0, kW, kH));
}

// The run across starts `(width - 1) / 2` before the thin line.
TEST_P(PixelSurfaceLineTest, WideLinesAreRunsAcrossTheThinOnesSteps) {
  for (const int width : {2, 3}) {
    Surface s(kW, kH);
    s.Line(GetParam().from, GetParam().to, width);
    const int before = (width - 1) / 2;
    EXPECT_EQ(s.Inked(),
              Expected(GetParam().from, GetParam().to, -before, width - 1 - before, kW, kH))
        << "width " << width;
  }
}

// At ratio 2 the ends are doubled and each pixel of width is two device pixels across.
TEST_P(PixelSurfaceLineTest, RatioTwoDrawsInDevicePixels) {
  for (const int width : {1, 2, 3}) {
    Surface s(kW, kH, 2.0);
    s.Line(GetParam().from, GetParam().to, width);
    const auto twice = [](PixelPoint p) { return PixelPoint{p.x * 2, p.y * 2}; };
    const int across = 2 * width;
    const int before = (width - 1) / 2 * 2;
    EXPECT_EQ(s.Inked(), Expected(twice(GetParam().from), twice(GetParam().to), -before,
                                  across - before - 1, 2 * kW, 2 * kH))
        << "width " << width;
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, PixelSurfaceLineTest, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PixelSurfaceGeometryTest, DeviceSizeIsRoundedUpAndThePictureStartsWhite) {
  const struct {
    int width, height;
    double ratio;
    int deviceWidth, deviceHeight;
  } cases[] = {{7, 5, 1.0, 7, 5},
               {7, 5, 2.0, 14, 10},
               {7, 5, 1.5, 11, 8},
               {3, 3, 1.25, 4, 4},
               {0, 4, 2.0, 0, 8}};
  for (const auto& c : cases) {
    Surface s(c.width, c.height, c.ratio);
    EXPECT_EQ(s.pixels.DeviceWidth(), c.deviceWidth) << c.width << " at " << c.ratio;
    EXPECT_EQ(s.pixels.DeviceHeight(), c.deviceHeight) << c.height << " at " << c.ratio;
    EXPECT_EQ(s.pixels.ClipRect(), (PixelRect{0, 0, c.width, c.height}));
    EXPECT_TRUE(s.Inked().empty());
  }
}

// At ratio 1.5 a pixel's device place is rounded half away from zero: 3 * 1.5 = 4.5 -> 5,
// -3 * 1.5 = -4.5 -> -5; a line one pixel wide is 1.5, so two, device pixels across.
TEST(PixelSurfaceGeometryTest, EndsAtAFractionalRatioRoundHalfAwayFromZero) {
  Surface s(20, 10, 1.5);
  s.Line({3, 1}, {13, 1});
  EXPECT_EQ(s.Inked(), Expected({5, 2}, {20, 2}, 0, 1, 30, 15));
  Surface left(20, 10, 1.5);
  left.Line({-3, 3}, {3, 3});
  EXPECT_EQ(left.Inked(), Expected({-5, 5}, {5, 5}, 0, 1, 30, 15));
}

TEST(PixelSurfaceColourTest, PlainColoursBecomeOpaquePixels) {
  Surface s(4, 4);
  EXPECT_EQ(s.pixels.Rgb(clBlack), kBlackPixel);
  EXPECT_EQ(s.pixels.Rgb(clRed), 0xFFFF0000u);
  EXPECT_EQ(s.pixels.Rgb(clGreen), 0xFF008000u);
  EXPECT_EQ(s.pixels.Rgb(0x00332211u), 0xFF112233u);
}

// A system colour may change between two segments: each one asks the host again.
TEST(PixelSurfaceColourTest, SystemColoursComeFromTheHostEachTime) {
  Surface s(10, 4);
  s.Line({0, 1}, {10, 1}, 1, clWindowText);
  EXPECT_EQ(s.At(3, 1), 0xFF445566u);
  s.host.windowText = 0xFF998877u;
  s.Line({0, 2}, {10, 2}, 1, clWindowText);
  EXPECT_EQ(s.At(3, 2), 0xFF998877u);
  s.pixels.FillRect({0, 3, 10, 4}, clBtnFace);
  EXPECT_EQ(s.At(3, 3), 0xFF00FF00u);
  EXPECT_EQ(s.pixels.Rgb(clWindowText), 0xFF998877u);
}

TEST(PixelSurfaceColourTest, LinesKeepTheirOwnColourAfterAnother) {
  Surface s(10, 4);
  s.Line({0, 0}, {10, 0}, 1, clRed);
  s.Line({0, 1}, {10, 1}, 1, clGreen);
  s.Line({0, 2}, {10, 2}, 1, clRed);
  EXPECT_EQ(s.At(5, 0), 0xFFFF0000u);
  EXPECT_EQ(s.At(5, 1), 0xFF008000u);
  EXPECT_EQ(s.At(5, 2), 0xFFFF0000u);
}

TEST(PixelSurfaceHostTest, LabelsAndTextGoToTheHost) {
  Surface s(100, 50);
  EXPECT_EQ(s.pixels.TextWidth("-13", 0), 18);
  EXPECT_EQ(s.pixels.TextHeight("-13", 0), 10);
  s.pixels.DrawLabel({1, 2, "-13", {40, 20}, clRed, clWhite});
  EXPECT_EQ(s.host.labels, std::vector<std::string>{"-13"});
  EXPECT_EQ(s.At(40, 20), kBoxPixel);
}

// Lines inside, across and far outside the picture, thin and wide, and a label.
void DrawSome(Surface& s, int shift) {
  s.Line({10 + shift, 10}, {290, 190 - shift});
  s.Line({-1000000, 100 + shift}, {1000000, 50});
  s.Line({150, -5}, {151 + shift, 400});
  s.Line({20, 190 - shift}, {280 - shift, 15}, 3);
  s.Line({-1, 60 + shift}, {300, 61}, 2);
  s.pixels.DrawLabel({1, 1, "-3", {200 - shift, 30}, clRed, clWhite});
}

struct EraseCase {
  const char* name;
  double ratio;
  void (*steps)(Surface&);
  void (*expected)(Surface&);  // the same picture, every erase a full fill
};

void PrintTo(const EraseCase& c, std::ostream* os) {
  *os << c.name;
}

const EraseCase kErases[] = {
    {"EraseAfterDrawing", 1.0,
     [](Surface& s) {
       DrawSome(s, 0);
       s.Erase();
       DrawSome(s, 7);
     },
     [](Surface& s) { DrawSome(s, 7); }},
    {"NewBackgroundColour", 1.0,
     [](Surface& s) {
       DrawSome(s, 0);
       s.Erase(clBlack);
       DrawSome(s, 3);
       s.Erase();
     },
     [](Surface&) {}},
    {"PartialFillIsErasedToo", 1.0,
     [](Surface& s) {
       s.pixels.FillRect({40, 40, 90, 70}, clGreen);
       s.Erase();
       DrawSome(s, 1);
     },
     [](Surface& s) { DrawSome(s, 1); }},
    {"RatioTwo", 2.0,
     [](Surface& s) {
       DrawSome(s, 0);
       s.Erase();
       DrawSome(s, 5);
     },
     [](Surface& s) { DrawSome(s, 5); }},
    {"RatioOneAndAHalf", 1.5,
     [](Surface& s) {
       DrawSome(s, 0);
       s.Erase();
       DrawSome(s, 5);
     },
     [](Surface& s) { DrawSome(s, 5); }},
    {"PartialFillAtRatioOneAndAHalf", 1.5,
     [](Surface& s) {
       s.pixels.FillRect({41, 37, 87, 71}, clGreen);
       s.Erase();
     },
     [](Surface&) {}},
};

class PixelSurfaceEraseTest : public ::testing::TestWithParam<EraseCase> {};

TEST_P(PixelSurfaceEraseTest, LeavesThePixelsOfAFullFill) {
  Surface s(300, 200, GetParam().ratio);
  GetParam().steps(s);
  Surface expected(300, 200, GetParam().ratio);
  GetParam().expected(expected);
  EXPECT_TRUE(s.All() == expected.All());
}

TEST_P(PixelSurfaceEraseTest, ChangedBandsCoverEveryChangedRow) {
  Surface s(300, 200, GetParam().ratio);
  s.pixels.TakeChangedBands();
  DrawSome(s, 11);  // something on screen already
  s.pixels.TakeChangedBands();
  const std::vector<std::uint32_t> before = s.All();
  GetParam().steps(s);
  const std::vector<PixelSurface::RowRange> changed = s.pixels.TakeChangedBands();
  const std::vector<std::uint32_t> after = s.All();
  const int width = s.pixels.DeviceWidth();
  int differing = 0;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i] == before[i]) continue;
    ++differing;
    const int row = static_cast<int>(i) / width;
    const bool covered = std::any_of(changed.begin(), changed.end(),
                                     [&](const auto& r) { return r.first <= row && row < r.end; });
    ASSERT_TRUE(covered) << "device row " << row;
  }
  EXPECT_GT(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Sequences, PixelSurfaceEraseTest, ::testing::ValuesIn(kErases),
                         [](const auto& info) { return std::string(info.param.name); });

// The erase trusts the marks: pixels written without MarkWritten outlive it, and those marked
// do not, at any ratio.
TEST(PixelSurfaceEraseMarksTest, EraseClearsWhatWasMarkedOnly) {
  for (const double ratio : {1.0, 2.0}) {
    Surface s(100, 60, ratio);
    const int w = s.pixels.DeviceWidth();
    s.pixels.Pixels()[50 * w + 80] = kBoxPixel;  // unmarked
    s.pixels.Pixels()[10 * w + 10] = kBoxPixel;
    s.pixels.Pixels()[(static_cast<int>(21 * ratio) - 1) * w + static_cast<int>(31 * ratio) - 1] =
        kBoxPixel;
    s.pixels.MarkWritten({5, 5, 31, 21});  // in logical pixels
    s.Erase();
    EXPECT_EQ(s.Inked(), (std::set<std::pair<int, int>>{{80, 50}})) << "ratio " << ratio;
    s.Erase(clBlack);  // a new background is a full fill
    EXPECT_EQ(s.Inked().size(), std::size_t(s.pixels.DeviceWidth()) * s.pixels.DeviceHeight());
  }
}

using Rows = std::vector<PixelSurface::RowRange>;

// Drawn tiles count as changed until an erase clears them.
TEST(PixelSurfaceBandsTest, AfterAResizeTheWholePictureThenOnlyWhatChanged) {
  Surface s(300, 50);  // the last band is 2 rows
  EXPECT_EQ(s.pixels.TakeChangedBands(), (Rows{{0, 50}}));
  EXPECT_TRUE(s.pixels.TakeChangedBands().empty());

  s.Line({5, 5}, {6, 5});
  EXPECT_EQ(s.pixels.TakeChangedBands(), (Rows{{0, 16}}));
  EXPECT_EQ(s.pixels.TakeChangedBands(), (Rows{{0, 16}}));
  s.Erase();
  EXPECT_EQ(s.pixels.TakeChangedBands(), (Rows{{0, 16}}));
  EXPECT_TRUE(s.pixels.TakeChangedBands().empty());

  s.Line({5, 20}, {6, 40});  // rows 20 to 39: two bands
  s.Line({5, 49}, {6, 49});  // and the short last band: one range
  EXPECT_EQ(s.pixels.TakeChangedBands(), (Rows{{16, 50}}));
  s.Erase();
  EXPECT_EQ(s.pixels.TakeChangedBands(), (Rows{{16, 50}}));

  s.Line({5, 2}, {6, 2});
  s.Line({5, 40}, {6, 40});
  EXPECT_EQ(s.pixels.TakeChangedBands(), (Rows{{0, 16}, {32, 48}}));
  s.Erase();
  s.Erase();  // nothing left to clear
  EXPECT_EQ(s.pixels.TakeChangedBands(), (Rows{{0, 16}, {32, 48}}));
  EXPECT_TRUE(s.pixels.TakeChangedBands().empty());

  s.Erase(clRed);  // a new background: all of it
  EXPECT_EQ(s.pixels.TakeChangedBands(), (Rows{{0, 50}}));
  s.pixels.MarkWritten({0, 33, 1, 34});
  s.Erase(clRed);
  EXPECT_EQ(s.pixels.TakeChangedBands(), (Rows{{32, 48}}));
  EXPECT_TRUE(s.pixels.TakeChangedBands().empty());

  s.pixels.Resize(300, 50);  // the same size: nothing new
  EXPECT_TRUE(s.pixels.TakeChangedBands().empty());
  s.pixels.Resize(300, 50, 2.0);
  EXPECT_EQ(s.pixels.TakeChangedBands(), (Rows{{0, 100}}));
  s.pixels.MarkWritten({0, 9, 1, 10});  // device rows 18 and 19
  EXPECT_EQ(s.pixels.TakeChangedBands(), (Rows{{16, 32}}));
}

TEST(PixelSurfaceBandsTest, ChangedRectsSpanTheChangedColumnsOfEachBand) {
  Surface s(300, 50);
  s.pixels.TakeChangedRects();
  s.Line({40, 5}, {41, 5});
  s.Line({200, 10}, {201, 10});
  s.Line({100, 20}, {101, 20});
  EXPECT_EQ(s.pixels.TakeChangedRects(),
            (std::vector<PixelRect>{{32, 0, 208, 16}, {96, 16, 112, 32}}));
}

TEST(PixelSurfaceBandsTest, HandedOverPixelsStayAsTheyWere) {
  Surface s(20, 10);
  s.Line({0, 3}, {20, 3});
  const std::uint32_t* before = s.pixels.Pixels();
  const std::vector<std::uint32_t> kept = s.pixels.HandOverPixels();
  EXPECT_EQ(kept.data(), before);
  EXPECT_NE(s.pixels.Pixels(), before);
  EXPECT_TRUE(kept == s.All());
  s.Erase(clBlack);
  EXPECT_EQ(kept[3 * 20 + 5], kBlackPixel);
  EXPECT_EQ(kept[4 * 20 + 5], kWhitePixel);
}

}  // namespace
}  // namespace vornalis
