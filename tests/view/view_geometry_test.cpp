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

// A view set up as the window's activation does, from the parameters given.
void SetUpView(ViewGeometry& view, const ViewParameters& parameters = kDefaultView) {
  view.AllocateMatrixStore();
  view.SetUpView(parameters, kImageWidth, kImageHeight);
}

// The geometry as the window's activation leaves it.
class ViewGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override { SetUpView(view); }

  const MatrixStore& matrices() const { return view.Matrices(); }
  const WindowBounds& window() const { return view.Window(); }

  ViewGeometry view;
};

const Rows kDefaultLeftView = {{-0.009998477L, 0, 0.0001745241L, 0},
                               {0, -0.01L, 0, 0},
                               {-0.0001745241L, 0, -0.009998477L, 0.1001L},
                               {-0.01745241L, 0, -0.9998477L, 10}};

TEST(ViewReadiness, ReadyFromACompleteSetUpUntilTheStoreIsAllocatedAgainOrReleased) {
  ViewGeometry view;
  EXPECT_FALSE(view.IsReady());
  view.AllocateMatrixStore();
  EXPECT_FALSE(view.IsReady());
  view.SetUpView(kDefaultView, kImageWidth, kImageHeight);
  EXPECT_TRUE(view.IsReady());
  view.AllocateMatrixStore();  // zeroed matrices are no view
  EXPECT_FALSE(view.IsReady());
  view.SetUpView(kDefaultView, kImageWidth, kImageHeight);
  view.ReleaseMatrixStore();
  EXPECT_FALSE(view.IsReady());
  EXPECT_FALSE(view.Matrices().HasMatrixStore());
}

// A set-up that fails part way (here a zoom of 0, whose window bounds divide by zero)
// leaves the view not ready.
TEST(ViewReadiness, FailedSetUpIsNotReady) {
  ViewGeometry view;
  view.AllocateMatrixStore();
  EXPECT_THROW(view.SetUpView({0, 0, 10, 0}, kImageWidth, kImageHeight), Error);
  EXPECT_FALSE(view.IsReady());
}

TEST_F(ViewGeometryTest, DefaultViewMatrices) {
  const Rows identity = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) {
      EXPECT_EQ(matrices().LatitudeMatrix()(i, j), identity[i - 1][j - 1]);
    }
  }
  ExpectMatrix(matrices().LeftViewMatrix(), kDefaultLeftView, "LeftViewMatrix");
  // What the drawing reads is these matrices, not copies.
  EXPECT_EQ(&view.Projection().LeftViewMatrix, &matrices().LeftViewMatrix());
  EXPECT_EQ(&view.Projection().RightViewMatrix, &matrices().RightViewMatrix());
  EXPECT_EQ(&view.Projection().Window, &view.Window());

  // The right eye turns the other way by exactly the same angle.
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) {
      const bool flipped = (i == 1 && j == 3) || (i == 3 && j == 1) || (i == 4 && j == 1);
      const Extended l = matrices().LeftViewMatrix()(i, j);
      EXPECT_EQ(matrices().RightViewMatrix()(i, j), flipped ? -l : l) << i << "," << j;
    }
  }
}

// The plane -10.01 shows in [3,4] = plane * -0.01 and [4,4] = -0.01 - plane.
TEST_F(ViewGeometryTest, DefaultProjectionPlaneAndMatrix) {
  const Rows projection = {
      {-0.01L, 0, 0, 0}, {0, -0.01L, 0, 0}, {0, 0, -0.01L, 0.1001L}, {0, 0, -1, 10}};
  const Matrix4& m = matrices().ProjectionMatrix();
  ExpectMatrix(m, projection, "ProjectionMatrix");
  // The diagonal is the stored value nearest to -0.01, not -0.01 itself.
  EXPECT_NEAR(ToDouble(m(1, 1)), ToDouble(-0.010000000000005116L), 1e-18L);
  EXPECT_EQ(m(1, 1), m(3, 3));
  EXPECT_EQ(m(4, 3), -1.0L);
}

TEST_F(ViewGeometryTest, LongitudeAndLatitudeTurnTheLeftEyeByFortySixAndThirtyDegrees) {
  SetUpView(view, {45, 30, 10, 1});
  const Rows left = {{-0.006946584L, 0, 0.007193398L, 0},
                     {0.003596699L, -0.008660254L, 0.003473292L, 0},
                     {-0.006229665L, -0.005L, -0.006015918L, 0.1001L},
                     {-0.6229665L, -0.5L, -0.6015918L, 10}};
  ExpectMatrix(matrices().LeftViewMatrix(), left, "LeftViewMatrix");
}

// The angle is rounded to a stored real before its cosine is taken, so the pole is missed
// by a little.
TEST_F(ViewGeometryTest, LatitudeNinetyLeavesATinyCosine) {
  SetUpView(view, {0, 90, 10, 1});
  const Matrix4& m = matrices().LatitudeMatrix();
  EXPECT_NEAR(ToDouble(m(2, 2)), ToDouble(7.4e-13L), 0.05e-13L);
  EXPECT_EQ(m(3, 3), m(2, 2));
  EXPECT_EQ(m(2, 3), -1.0L);
  EXPECT_EQ(m(3, 2), 1.0L);
  EXPECT_EQ(m(1, 1), 1.0L);
  EXPECT_EQ(m(4, 4), 1.0L);
}

// Rebuilding must overwrite every element of every matrix, not just the trigonometric ones:
// the default view set up over another leaves exactly the default matrices.
TEST_F(ViewGeometryTest, RebuildingOverAnotherViewLeavesNoTrace) {
  ViewGeometry fresh;
  SetUpView(fresh);
  view.SetUpView({45, 30, 4, 2}, kImageWidth, kImageHeight);
  view.SetUpView(kDefaultView, kImageWidth, kImageHeight);
  const auto all = [](const MatrixStore& s) {
    return std::array<const Matrix4*, 8>{&s.LatitudeMatrix(),       &s.LeftLongitudeMatrix(),
                                         &s.RightLongitudeMatrix(), &s.ProjectionMatrix(),
                                         &s.LeftRotationMatrix(),   &s.RightRotationMatrix(),
                                         &s.LeftViewMatrix(),       &s.RightViewMatrix()};
  };
  for (int m = 0; m < 8; ++m) {
    for (int i = 1; i <= 4; ++i) {
      for (int j = 1; j <= 4; ++j) {
        EXPECT_TRUE(Identical((*all(view.Matrices())[m])(i, j), (*all(fresh.Matrices())[m])(i, j)))
            << "matrix " << m << " [" << i << "," << j << "]";
      }
    }
  }
  ExpectMatrix(matrices().LeftViewMatrix(), kDefaultLeftView, "LeftViewMatrix");
}

TEST_F(ViewGeometryTest, DefaultWindowBoundsFollowTheDrawingArea) {
  EXPECT_EQ(window().XMin, Real6(-0.005L));
  EXPECT_EQ(window().XMax, -window().XMin);
  EXPECT_EQ(window().YMin, Real6(Real6(-0.005L) * kImageHeight / kImageWidth));
  EXPECT_EQ(window().YMax, -window().YMin);
  EXPECT_LT(window().YMin, 0.0L);
}

TEST_F(ViewGeometryTest, ZoomTwoHalvesTheWindow) {
  SetUpView(view, {0, 0, 10, 2});
  EXPECT_EQ(window().XMin, Real6(-0.0025L));
  EXPECT_EQ(window().XMax, Real6(0.0025L));
  EXPECT_EQ(window().YMin, Real6(Real6(-0.0025L) * kImageHeight / kImageWidth));
}

// Before the window's first resize the drawing area has no width: the horizontal bounds
// follow the zoom, the vertical ones stay as they were.
TEST_F(ViewGeometryTest, WidthZeroKeepsTheVerticalBounds) {
  const Real6 yMin = window().YMin;
  const Real6 yMax = window().YMax;
  EXPECT_NO_THROW(view.SetUpView({0, 0, 10, 2}, 0, 0));
  EXPECT_EQ(window().XMin, Real6(-0.0025L));
  EXPECT_EQ(window().XMax, Real6(0.0025L));
  EXPECT_EQ(window().YMin, yMin);
  EXPECT_EQ(window().YMax, yMax);
}

// A distance change alone rebuilds the projection, but the eye offset keeps the distance of
// the last longitude rebuild: 2.5 degrees from distance 4 until the longitude changes.
TEST_F(ViewGeometryTest, DistanceChangeLeavesTheEyeAnglesUntilTheNextLongitudeRebuild) {
  SetUpView(view, {0, 0, 4, 1});
  ExpectSevenDigits(matrices().ProjectionMatrix()(3, 4), 0.0401L, "[3,4]");
  ExpectSevenDigits(matrices().ProjectionMatrix()(4, 4), 4.0L, "[4,4]");
  const Real6 eyeCos = matrices().LeftLongitudeMatrix()(1, 1);
  const Real6 eyeSin = matrices().LeftLongitudeMatrix()(3, 1);
  const Extended eye = Extended(2.5L) * 3.14159265358979323846L / 180.0L;
  ExpectSevenDigits(eyeCos, Cos(eye), "left cos");
  ExpectSevenDigits(eyeSin, Sin(eye), "left sin");

  view.Step(ViewStep::kDistanceUp);
  const Extended distance = view.Distance();
  ASSERT_GT(distance, 4.1L);
  ExpectSevenDigits(matrices().ProjectionMatrix()(4, 4), distance, "[4,4]");
  ExpectSevenDigits(matrices().LeftViewMatrix()(4, 4), distance, "view [4,4]");
  EXPECT_EQ(matrices().LeftLongitudeMatrix()(1, 1), eyeCos);
  EXPECT_EQ(matrices().LeftLongitudeMatrix()(3, 1), eyeSin);
  EXPECT_EQ(matrices().RightLongitudeMatrix()(3, 1), -eyeSin);

  // A turn there and back leaves the longitude and rebuilds the eyes at the new distance.
  view.Step(ViewStep::kLongitudeUp);
  view.Step(ViewStep::kLongitudeDown);
  const Extended newEye = Extended(10.0L) / distance * 3.14159265358979323846L / 180.0L;
  ExpectSevenDigits(matrices().LeftLongitudeMatrix()(1, 1), Cos(newEye), "left cos");
  ExpectSevenDigits(matrices().LeftLongitudeMatrix()(3, 1), Sin(newEye), "left sin");
  ExpectSevenDigits(matrices().RightLongitudeMatrix()(3, 1), -Sin(newEye), "right sin");
}

// --- Spin-button steps ---

struct AngleCase {
  Extended start;
  bool up;
  Extended expected;
  const char* label;
};

// The same rule for both angles; each step leaves the other angle alone.
TEST(AngleStepTest, WholeDegreesWrappingPastBothEnds) {
  const AngleCase cases[] = {
      {359, true, 360, "360"}, {360, true, 1, "1"},        {-359, false, -360, "-360"},
      {-360, false, -1, "-1"}, {-360, true, -359, "-359"}, {0, false, -1, "-1"},
      {0, true, 1, "1"},       {360, false, 359, "359"},   {89, true, 90, "90"},
      {90, true, 91, "91"},    {-1, true, 0, "0"},
  };
  for (const AngleCase& c : cases) {
    ViewGeometry longitude;
    SetUpView(longitude, {c.start, 7, 10, 1});
    if (c.up) {
      longitude.Step(ViewStep::kLongitudeUp);
    } else {
      longitude.Step(ViewStep::kLongitudeDown);
    }
    EXPECT_EQ(longitude.Longitude(), c.expected) << c.start << (c.up ? " up" : " down");
    EXPECT_EQ(FormatGeneral(longitude.Longitude(), 15), c.label) << c.start;
    EXPECT_EQ(longitude.Latitude(), 7.0L);

    ViewGeometry latitude;
    SetUpView(latitude, {7, c.start, 10, 1});
    if (c.up) {
      latitude.Step(ViewStep::kLatitudeUp);
    } else {
      latitude.Step(ViewStep::kLatitudeDown);
    }
    EXPECT_EQ(latitude.Latitude(), c.expected) << c.start << (c.up ? " up" : " down");
    EXPECT_EQ(latitude.Longitude(), 7.0L);
  }
}

TEST(AngleStepTest, FullTurnsInEitherDirectionVisitEveryWholeDegree) {
  ViewGeometry view;
  SetUpView(view);
  for (int i = 1; i <= 720; ++i) {
    view.Step(ViewStep::kLongitudeUp);
    const Extended expected = i <= 360 ? i : i - 360;
    ASSERT_EQ(view.Longitude(), expected) << "up press " << i;
  }
  SetUpView(view);
  for (int i = 1; i <= 720; ++i) {
    view.Step(ViewStep::kLongitudeDown);
    const Extended expected = i <= 360 ? -i : -(i - 360);
    ASSERT_EQ(view.Longitude(), expected) << "down press " << i;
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
    SetUpView(view);
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
      if (c.up) {
        view.Step(ViewStep::kDistanceUp);
      } else {
        view.Step(ViewStep::kDistanceDown);
      }
      EXPECT_EQ(FormatGeneral(view.Distance(), 4), c.labels[i]) << c.name << " press " << i + 1;
    }
  }
}

// The step is rounded to a stored real before it is taken off.
TEST(DistanceStepTest, FirstStepFromTenIsOneThird) {
  ViewGeometry view;
  SetUpView(view);
  view.Step(ViewStep::kDistanceDown);
  const Real6 step = Extended(1.0L) / 3;
  EXPECT_TRUE(Identical(view.Distance(), Real6(Extended(10.0L) - step)));
}

// Each press leaves about 0.855 of the excess over 1; the stored value stops moving a few
// units of the last place above 1 and never reaches it.
TEST(DistanceStepTest, HoldingDownApproachesOneFromAbove) {
  ViewGeometry view;
  SetUpView(view);
  int pressesToLabelOne = 0;
  for (int press = 1; press <= 2000; ++press) {
    const Real6 before = view.Distance();
    view.Step(ViewStep::kDistanceDown);
    ASSERT_GT(view.Distance(), 1.0L) << "press " << press;
    ASSERT_LE(view.Distance(), before) << "press " << press;
    if (pressesToLabelOne == 0 && FormatGeneral(view.Distance(), 4) == "1") {
      pressesToLabelOne = press;
    }
  }
  EXPECT_GT(pressesToLabelOne, 0);
  EXPECT_EQ(FormatGeneral(view.Distance(), 4), "1");
  const Real6 settled = view.Distance();
  view.Step(ViewStep::kDistanceDown);
  EXPECT_EQ(view.Distance(), settled);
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
    SetUpView(view, {0, 0, 10, c.start});
    for (char press : c.presses) {
      if (press == 'U') {
        view.Step(ViewStep::kZoomUp);
      } else {
        view.Step(ViewStep::kZoomDown);
      }
    }
    EXPECT_EQ(FormatGeneral(view.Zoom(), 4), c.label)
        << "from " << c.start << " after " << c.presses.size() << " " << c.presses[0];
  }
}

// At 10^15 the correctly rounded logarithms' quotient lies just below 15, so the step is
// 10^13; x87's logl gives a quotient of at least 15 and a step of 10^14. Every build takes
// the first.
TEST(ZoomStepTest, StepAtTenToTheFifteenFollowsTheCorrectlyRoundedLogarithms) {
  ViewGeometry view;
  SetUpView(view, {0.0L, 0.0L, 10.0L, 1e15L});
  view.Step(ViewStep::kZoomUp);
  EXPECT_EQ(view.Zoom(), Real6(1.01e15L));
}

// 10^n below the smallest stored real stores as 0: the zoom stops, still above 0. Until
// then every step is at least a hundredth of the zoom, so the zoom moves on every press.
TEST(ZoomStepTest, StepVanishesFarDownAndZoomStaysPositive) {
  ViewGeometry view;
  SetUpView(view);
  int press = 0;
  for (; press < 1000; ++press) {
    const Real6 before = view.Zoom();
    view.Step(ViewStep::kZoomDown);
    ASSERT_GT(view.Zoom(), 0.0L) << "press " << press + 1;
    if (view.Zoom() == before) break;
  }
  ASSERT_LT(press, 1000) << "the zoom still moved after 1000 presses";
  EXPECT_GT(press, 200);  // nine presses a decade, from 1 down past 1e-30
  EXPECT_LT(view.Zoom(), 1e-37L);
  const Real6 stuck = view.Zoom();
  view.Step(ViewStep::kZoomDown);
  EXPECT_EQ(view.Zoom(), stuck);
  // Each step rebuilt the window: still a finite one.
  EXPECT_LT(view.Window().XMin, 0.0L);
}

// Beyond the range of a stored real the step raises the overflow error and the zoom keeps
// its value.
TEST(ZoomStepTest, UpBeyondTheStoredRangeRaisesOverflow) {
  ViewGeometry view;
  SetUpView(view, {0, 0, 10, 1.7e38L});
  const Real6 before = view.Zoom();
  try {
    view.Step(ViewStep::kZoomUp);
    FAIL() << "no overflow";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Floating point overflow");
  }
  EXPECT_EQ(view.Zoom(), before);
}

}  // namespace
}  // namespace vornalis
