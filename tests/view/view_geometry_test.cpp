#include "view/view_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/error.h"
#include "support/extended_functions.h"
#include "view/format_general.h"

namespace vornalis {
namespace {

// The drawing area, whose shape the window bounds follow.
constexpr int kImageWidth = 799;
constexpr int kImageHeight = 479;

using Rows = Extended[4][4];

// |actual - expected| within half a unit of the seventh significant digit of expected.
void ExpectSevenDigits(Extended actual, Extended expected, const std::string& where) {
  if (expected == 0.0L) {
    EXPECT_EQ(actual, 0.0L) << where;
    return;
  }
  const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(ToDouble(expected)))) - 6);
  EXPECT_NEAR(ToDouble(actual), ToDouble(expected), 0.5 * unit) << where;
}

void ExpectMatrix(const Matrix4& m, const Rows& expected, const char* name) {
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) {
      ExpectSevenDigits(
          m(i, j), expected[i - 1][j - 1],
          std::string(name) + "[" + std::to_string(i) + "," + std::to_string(j) + "]");
    }
  }
}

// The geometry as the window's activation leaves it.
class ViewGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.AllocateMatrixStore();
    view.SetUpView(kDefaultView, kImageWidth, kImageHeight);
  }

  ViewGeometry view;
};

TEST_F(ViewGeometryTest, DefaultViewMatrices) {
  const Rows identity = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(view.LatitudeMatrix(i, j), identity[i - 1][j - 1]);
  }
  const Rows left = {{-0.009998477L, 0, 0.0001745241L, 0},
                     {0, -0.01L, 0, 0},
                     {-0.0001745241L, 0, -0.009998477L, 0.1001L},
                     {-0.01745241L, 0, -0.9998477L, 10}};
  ExpectMatrix(view.LeftViewMatrix, left, "LeftViewMatrix");

  // The right eye turns the other way by exactly the same angle.
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) {
      const bool flipped = (i == 1 && j == 3) || (i == 3 && j == 1) || (i == 4 && j == 1);
      const Extended l = view.LeftViewMatrix(i, j);
      EXPECT_EQ(view.RightViewMatrix(i, j), flipped ? -l : l) << i << "," << j;
    }
  }
}

TEST_F(ViewGeometryTest, DefaultProjectionPlaneAndMatrix) {
  ExpectSevenDigits(view.ProjectionPlane, -10.01L, "ProjectionPlane");
  const Rows projection = {
      {-0.01L, 0, 0, 0}, {0, -0.01L, 0, 0}, {0, 0, -0.01L, 0.1001L}, {0, 0, -1, 10}};
  ExpectMatrix(view.ProjectionMatrix, projection, "ProjectionMatrix");
  // The diagonal is the stored value nearest to -0.01, not -0.01 itself.
  EXPECT_NEAR(ToDouble(view.ProjectionMatrix(1, 1)), ToDouble(-0.010000000000005116L), 1e-18L);
  EXPECT_EQ(view.ProjectionMatrix(1, 1), view.ProjectionMatrix(3, 3));
  EXPECT_EQ(view.ProjectionMatrix(4, 3), -1.0L);
}

TEST_F(ViewGeometryTest, LongitudeAndLatitudeTurnTheLeftEyeByFortySixAndThirtyDegrees) {
  view.Latitude = 30.0L;
  view.LatitudeChanged();
  view.Longitude = 45.0L;
  view.LongitudeChanged();
  const Rows left = {{-0.006946584L, 0, 0.007193398L, 0},
                     {0.003596699L, -0.008660254L, 0.003473292L, 0},
                     {-0.006229665L, -0.005L, -0.006015918L, 0.1001L},
                     {-0.6229665L, -0.5L, -0.6015918L, 10}};
  ExpectMatrix(view.LeftViewMatrix, left, "LeftViewMatrix");
}

// The angle is rounded to a stored real before its cosine is taken, so the pole is missed
// by a little.
TEST_F(ViewGeometryTest, LatitudeNinetyLeavesATinyCosine) {
  view.Latitude = 90.0L;
  view.LatitudeChanged();
  EXPECT_NEAR(ToDouble(view.LatitudeMatrix(2, 2)), ToDouble(7.4e-13L), 0.05e-13L);
  EXPECT_EQ(view.LatitudeMatrix(3, 3), view.LatitudeMatrix(2, 2));
  EXPECT_EQ(view.LatitudeMatrix(2, 3), -1.0L);
  EXPECT_EQ(view.LatitudeMatrix(3, 2), 1.0L);
  EXPECT_EQ(view.LatitudeMatrix(1, 1), 1.0L);
  EXPECT_EQ(view.LatitudeMatrix(4, 4), 1.0L);
}

// Rebuilding a rotation must overwrite every element, not just the trigonometric ones.
TEST_F(ViewGeometryTest, BuildersWriteEveryElement) {
  for (Matrix4* m : {&view.LatitudeMatrix, &view.LeftLongitudeMatrix, &view.RightLongitudeMatrix,
                     &view.ProjectionMatrix}) {
    for (int i = 1; i <= 4; ++i) {
      for (int j = 1; j <= 4; ++j) (*m)(i, j) = 99.0L;
    }
  }
  view.BuildLatitudeMatrix();
  view.BuildLongitudeMatrices();
  view.BuildProjectionMatrix();
  view.ComposeViewMatrices();
  const Rows left = {{-0.009998477L, 0, 0.0001745241L, 0},
                     {0, -0.01L, 0, 0},
                     {-0.0001745241L, 0, -0.009998477L, 0.1001L},
                     {-0.01745241L, 0, -0.9998477L, 10}};
  ExpectMatrix(view.LeftViewMatrix, left, "LeftViewMatrix");
}

TEST_F(ViewGeometryTest, DefaultWindowBoundsFollowTheDrawingArea) {
  EXPECT_EQ(view.WindowXMin, Real6(-0.005L));
  EXPECT_EQ(view.WindowXMax, -view.WindowXMin);
  EXPECT_EQ(view.WindowYMin, Real6(Real6(-0.005L) * kImageHeight / kImageWidth));
  EXPECT_EQ(view.WindowYMax, -view.WindowYMin);
  EXPECT_LT(view.WindowYMin, 0.0L);
}

TEST_F(ViewGeometryTest, ZoomTwoHalvesTheWindow) {
  view.Zoom = 2.0L;
  view.SetWindowBounds(kImageWidth, kImageHeight);
  EXPECT_EQ(view.WindowXMin, Real6(-0.0025L));
  EXPECT_EQ(view.WindowXMax, Real6(0.0025L));
  EXPECT_EQ(view.WindowYMin, Real6(Real6(-0.0025L) * kImageHeight / kImageWidth));
}

// Before the window's first resize the drawing area has no width: the horizontal bounds
// follow the zoom, the vertical ones stay as they were.
TEST_F(ViewGeometryTest, WidthZeroKeepsTheVerticalBounds) {
  const Real6 yMin = view.WindowYMin;
  const Real6 yMax = view.WindowYMax;
  view.Zoom = 2.0L;
  EXPECT_NO_THROW(view.SetWindowBounds(0, 0));
  EXPECT_EQ(view.WindowXMin, Real6(-0.0025L));
  EXPECT_EQ(view.WindowXMax, Real6(0.0025L));
  EXPECT_EQ(view.WindowYMin, yMin);
  EXPECT_EQ(view.WindowYMax, yMax);
}

// A distance change alone rebuilds the projection, but the eye offset keeps the distance of
// the last longitude rebuild.
TEST_F(ViewGeometryTest, DistanceChangeLeavesTheEyeAnglesUntilTheNextLongitudeRebuild) {
  const Real6 oneDegreeCos = view.LeftLongitudeMatrix(1, 1);
  const Real6 oneDegreeSin = view.LeftLongitudeMatrix(3, 1);
  view.Distance = 4.0L;
  view.DistanceChanged();
  ExpectSevenDigits(view.ProjectionMatrix(3, 4), 0.0401L, "[3,4]");
  ExpectSevenDigits(view.ProjectionMatrix(4, 4), 4.0L, "[4,4]");
  ExpectSevenDigits(view.LeftViewMatrix(4, 4), 4.0L, "view [4,4]");
  EXPECT_EQ(view.LeftLongitudeMatrix(1, 1), oneDegreeCos);
  EXPECT_EQ(view.LeftLongitudeMatrix(3, 1), oneDegreeSin);
  EXPECT_EQ(view.RightLongitudeMatrix(3, 1), -oneDegreeSin);

  view.LongitudeChanged();
  const Extended eye = Extended(2.5L) * 3.14159265358979323846L / 180.0L;
  ExpectSevenDigits(view.LeftLongitudeMatrix(1, 1), Cos(eye), "left cos");
  ExpectSevenDigits(view.LeftLongitudeMatrix(3, 1), Sin(eye), "left sin");
  ExpectSevenDigits(view.RightLongitudeMatrix(3, 1), -Sin(eye), "right sin");
}

// --- Spin-button steps ---

struct AngleCase {
  Extended start;
  bool up;
  Extended expected;
  const char* label;
};

TEST(AngleStepTest, WholeDegreesWrappingPastBothEnds) {
  const AngleCase cases[] = {
      {359, true, 360, "360"}, {360, true, 1, "1"},        {-359, false, -360, "-360"},
      {-360, false, -1, "-1"}, {-360, true, -359, "-359"}, {0, false, -1, "-1"},
      {0, true, 1, "1"},       {360, false, 359, "359"},   {89, true, 90, "90"},
      {90, true, 91, "91"},    {-1, true, 0, "0"},
  };
  for (const AngleCase& c : cases) {
    Real6 angle = c.start;
    if (c.up) {
      ViewGeometry::AngleUp(angle);
    } else {
      ViewGeometry::AngleDown(angle);
    }
    EXPECT_EQ(angle, c.expected) << c.start << (c.up ? " up" : " down");
    EXPECT_EQ(FormatGeneral(angle, 15), c.label) << c.start << (c.up ? " up" : " down");
  }
}

TEST(AngleStepTest, FullTurnsInEitherDirectionVisitEveryWholeDegree) {
  Real6 angle = 0.0L;
  for (int i = 1; i <= 720; ++i) {
    ViewGeometry::AngleUp(angle);
    const Extended expected = i <= 360 ? i : i - 360;
    ASSERT_EQ(angle, expected) << "up press " << i;
  }
  angle = 0.0L;
  for (int i = 1; i <= 720; ++i) {
    ViewGeometry::AngleDown(angle);
    const Extended expected = i <= 360 ? -i : -(i - 360);
    ASSERT_EQ(angle, expected) << "down press " << i;
  }
}

struct LabelSequence {
  const char* name;
  bool up;
  std::vector<std::string> labels;
};

TEST(DistanceStepTest, LabelsFromTheDefaultDistance) {
  const LabelSequence cases[] = {
      {"down", false, {"9.667", "9.338", "9.015", "8.697"}},
      {"up", true, {"10.33", "10.67", "11.01", "11.36"}},
  };
  for (const LabelSequence& c : cases) {
    ViewGeometry view;
    view.Distance = 10.0L;
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
      if (c.up) {
        view.DistanceUp();
      } else {
        view.DistanceDown();
      }
      EXPECT_EQ(FormatGeneral(view.Distance, 4), c.labels[i]) << c.name << " press " << i + 1;
    }
  }
}

TEST(DistanceStepTest, FirstStepFromTenIsOneThird) {
  ViewGeometry view;
  view.Distance = 10.0L;
  view.DistanceDown();
  EXPECT_EQ(view.DistanceStep, Real6(Extended(1.0L) / 3));
}

// Each press leaves about 0.855 of the excess over 1; the stored value stops moving a few
// units of the last place above 1 and never reaches it.
TEST(DistanceStepTest, HoldingDownApproachesOneFromAbove) {
  ViewGeometry view;
  view.Distance = 10.0L;
  int pressesToLabelOne = 0;
  for (int press = 1; press <= 2000; ++press) {
    const Real6 before = view.Distance;
    view.DistanceDown();
    ASSERT_GT(view.Distance, 1.0L) << "press " << press;
    ASSERT_LE(view.Distance, before) << "press " << press;
    if (pressesToLabelOne == 0 && FormatGeneral(view.Distance, 4) == "1") {
      pressesToLabelOne = press;
    }
  }
  EXPECT_GT(pressesToLabelOne, 0);
  EXPECT_EQ(FormatGeneral(view.Distance, 4), "1");
  const Real6 settled = view.Distance;
  view.DistanceDown();
  EXPECT_EQ(view.Distance, settled);
}

struct ZoomCase {
  Extended start;
  std::string presses;  // 'U' up, 'D' down
  const char* label;
};

std::string Repeat(char press, int count) {
  return std::string(count, press);
}

TEST(ZoomStepTest, PowerOfTenSteps) {
  const ZoomCase cases[] = {
      {1, "U", "1.1"},
      {1, "D", "0.9"},
      {1, Repeat('D', 9), "0.1"},
      {1, Repeat('D', 10), "0.09"},  // 0.1 reached by Down, then Down
      {10, "D", "9.9"},
      {10, "U", "11"},
      {11, "D", "10.9"},
      {0.5L, "U", "0.6"},
      {1, Repeat('U', 90), "10"},
      {1, Repeat('U', 91), "11"},
      {1, Repeat('D', 36), "0.0001"},
      {1, Repeat('D', 37), "9E-5"},
      {1, Repeat('U', 360), "1E4"},
  };
  for (const ZoomCase& c : cases) {
    ViewGeometry view;
    view.Zoom = c.start;
    for (char press : c.presses) {
      if (press == 'U') {
        view.ZoomUp();
      } else {
        view.ZoomDown();
      }
    }
    EXPECT_EQ(FormatGeneral(view.Zoom, 4), c.label)
        << "from " << c.start << " after " << c.presses.size() << " " << c.presses[0];
  }
}

// At 10^15 the correctly rounded logarithms' quotient lies just below 15, so the step is
// 10^13; x87's logl gives a quotient of at least 15 and a step of 10^14. Every build takes
// the first.
TEST(ZoomStepTest, StepAtTenToTheFifteenFollowsTheCorrectlyRoundedLogarithms) {
  ViewGeometry view;
  view.Zoom = 1e15L;
  view.ZoomUp();
  EXPECT_EQ(view.ZoomStep, 1e13L);
  EXPECT_EQ(view.Zoom, Real6(1.01e15L));
}

// 10^n below the smallest stored real stores as 0: the zoom stops, still above 0.
TEST(ZoomStepTest, StepVanishesFarDownAndZoomStaysPositive) {
  ViewGeometry view;
  view.Zoom = 1.0L;
  int press = 0;
  for (; press < 1000; ++press) {
    view.ZoomDown();
    ASSERT_GT(view.Zoom, 0.0L) << "press " << press + 1;
    if (view.ZoomStep == 0.0L) break;
  }
  ASSERT_EQ(view.ZoomStep, 0.0L) << "no zero step within 1000 presses";
  EXPECT_GT(press, 200);  // nine presses a decade, from 1 down past 1e-30
  EXPECT_LT(view.Zoom, 1e-37L);
  const Real6 stuck = view.Zoom;
  view.ZoomDown();
  EXPECT_EQ(view.Zoom, stuck);
  view.SetWindowBounds(kImageWidth, kImageHeight);  // still a finite window
  EXPECT_LT(view.WindowXMin, 0.0L);
}

// Beyond the range of a stored real the step raises the overflow error and the zoom keeps
// its value.
TEST(ZoomStepTest, UpBeyondTheStoredRangeRaisesOverflow) {
  ViewGeometry view;
  view.Zoom = 1.7e38L;
  const Real6 before = view.Zoom;
  try {
    view.ZoomUp();
    FAIL() << "no overflow";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Floating point overflow");
  }
  EXPECT_EQ(view.Zoom, before);
}

}  // namespace
}  // namespace vornalis
