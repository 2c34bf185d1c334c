#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/error.h"
#include "field/field_line_computation.h"
#include "render/renderer.h"
#include "support/extended_functions.h"
#include "view/view_geometry.h"

namespace vornalis {
namespace {

using Rows = Extended[4][4];

void SetMatrix(Matrix4& m, const Rows& rows) {
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) m(i, j) = rows[i - 1][j - 1];
  }
}

void CopyMatrix(const Matrix4& from, Matrix4& to) {
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) to(i, j) = from(i, j);
  }
}

// The renderer reads view matrices and window bounds of the test's own making.
class ProjectionTest : public ::testing::Test {
 protected:
  ProjectionTest()
      : field(std::make_unique<FieldLineComputation>()), renderer({left, right, window}, *field) {
    for (Matrix4* m : {&left, &right}) {
      m->AllocateRows();
      m->Zero();
    }
  }

  // The view and drawing area as the window has them after start-up.
  void DefaultView() {
    ViewGeometry view;
    view.AllocateMatrixStore();
    view.SetUpView(kDefaultView, 729, 348);
    CopyMatrix(view.Matrices().LeftViewMatrix(), left);
    CopyMatrix(view.Matrices().RightViewMatrix(), right);
    window = view.Window();
    renderer.SetImageSize(799, 479);
  }

  // Bounds of +/-512 on a 1024-pixel area: a projected value v maps to exactly v + 512.
  void ExactMapping() {
    window = {-512.0L, 512.0L, -512.0L, 512.0L};
    renderer.SetImageSize(1024, 1024);
  }

  Matrix4 left, right;
  WindowBounds window;
  std::unique_ptr<FieldLineComputation> field;
  Renderer renderer;
};

struct ProjectCase {
  const char* name;
  Extended w44;  // element [4,4] of the view matrix; the point is (1, 3, 5, 1)
  Extended x, y;
};

// One unit in the last place of a stored real near x.
Extended StoredUlp(Extended x) {
  return test::Ldexp(1.0L, test::BinaryExponent(x) - 40);
}

// Rows 1 and 2 pick x and y, row 4 supplies w alone.
TEST_F(ProjectionTest, DividesByWUnlessItIsTiny) {
  // The stored reals on either side of the cut at 1e-9.
  const Extended nearCut = Real6(1e-9L);
  const Extended justAbove = nearCut >= 1e-9L ? nearCut : nearCut + StoredUlp(nearCut);
  const Extended justBelow = nearCut < 1e-9L ? nearCut : nearCut - StoredUlp(nearCut);
  ASSERT_EQ(Real6(justAbove), justAbove);
  ASSERT_EQ(Real6(justBelow), justBelow);
  const ProjectCase cases[] = {
      {"w just below 1e-9", justBelow, 0.0L, 0.0L},
      {"w just above 1e-9", justAbove, Real6(1.0L / justAbove), Real6(3.0L / justAbove)},
      {"w zero", 0.0L, 0.0L, 0.0L},
      {"w 5e-10", 5e-10L, 0.0L, 0.0L},
      {"w -5e-10", -5e-10L, 0.0L, 0.0L},
      {"w negative", -2.0L, -0.5L, -1.5L},
      {"w 2e-9", 2e-9L, Real6(1.0L / Real6(2e-9L)), Real6(3.0L / Real6(2e-9L))},
      {"w 4", 4.0L, 0.25L, 0.75L},
  };
  for (const ProjectCase& c : cases) {
    const Rows rows = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, c.w44}};
    SetMatrix(left, rows);
    SetMatrix(right, rows);
    Real6 px = 9.0L, py = 9.0L;
    renderer.ProjectLeft(1, 3, 5, 1, px, py);
    EXPECT_EQ(px, c.x) << c.name;
    EXPECT_EQ(py, c.y) << c.name;
    px = 9.0L;
    py = 9.0L;
    renderer.ProjectRight(1, 3, 5, 1, px, py);
    EXPECT_EQ(px, c.x) << c.name << " (right)";
    EXPECT_EQ(py, c.y) << c.name << " (right)";
  }
}

TEST_F(ProjectionTest, EachEyeUsesItsOwnMatrix) {
  SetMatrix(left, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
  SetMatrix(right, {{0, 2, 0, 0}, {4, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
  Real6 px, py;
  renderer.ProjectLeft(1, 3, 5, 1, px, py);
  EXPECT_EQ(px, 1.0L);
  EXPECT_EQ(py, 3.0L);
  renderer.ProjectRight(1, 3, 5, 1, px, py);
  EXPECT_EQ(px, 6.0L);
  EXPECT_EQ(py, 4.0L);
}

// Row 3 holds values that would overflow a stored real if its sum were ever formed.
TEST_F(ProjectionTest, DepthRowIsNeverRead) {
  const Rows plain = {{0.5L, 0.25L, 2, 1}, {1, -1, 0.5L, 3}, {0, 0, 0, 0}, {0.1L, 0.2L, 0.3L, 4}};
  Rows loud = {
      {0.5L, 0.25L, 2, 1}, {1, -1, 0.5L, 3}, {1e38L, 1e38L, 1e38L, 1e38L}, {0.1L, 0.2L, 0.3L, 4}};
  SetMatrix(left, plain);
  Real6 x1, y1;
  renderer.ProjectLeft(7, 8, 9, 1, x1, y1);
  SetMatrix(left, loud);
  Real6 x2, y2;
  EXPECT_NO_THROW(renderer.ProjectLeft(7, 8, 9, 1, x2, y2));
  EXPECT_EQ(x1, x2);
  EXPECT_EQ(y1, y2);
}

// Each sum is rounded to a stored real before the division: 1 + 2^-41 rounds to 1.
TEST_F(ProjectionTest, SumsAreStoredBeforeDividing) {
  const Extended tiny = 0x1p-41L;
  SetMatrix(left, {{1, tiny, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 3}});
  Real6 px, py;
  renderer.ProjectLeft(1, 1, 0, 1, px, py);
  EXPECT_EQ(px, Real6(Extended(1.0L) / 3));
}

TEST_F(ProjectionTest, DefaultViewPutsTheOriginAtTheCentre) {
  DefaultView();
  Real6 px, py;
  renderer.ProjectLeft(0, 0, 0, 1, px, py);
  EXPECT_EQ(px, 0.0L);
  EXPECT_EQ(py, 0.0L);
  EXPECT_EQ(renderer.PixelX(px), 400);  // 399.5, ties to even
  EXPECT_EQ(renderer.PixelY(py), 240);  // 239.5
  renderer.ProjectRight(0, 0, 0, 1, px, py);
  EXPECT_EQ(renderer.PixelX(px), 400);
  EXPECT_EQ(renderer.PixelY(py), 240);

  // y is negated by the projection and not flipped by the mapping: +y is drawn higher up.
  renderer.ProjectLeft(0, 1, 0, 1, px, py);
  EXPECT_NEAR(ToDouble(py), ToDouble(-0.001L), 1e-12L);
  EXPECT_LT(renderer.PixelY(py), 240);
}

TEST_F(ProjectionTest, WindowBoundsMapToTheEdgesOfTheDrawingArea) {
  DefaultView();
  EXPECT_EQ(renderer.PixelX(window.XMin), 0);
  EXPECT_EQ(renderer.PixelX(window.XMax), 799);
  EXPECT_EQ(renderer.PixelY(window.YMin), 0);
  EXPECT_EQ(renderer.PixelY(window.YMax), 479);
  EXPECT_LT(renderer.PixelY(-0.001L), 240);
  EXPECT_GT(renderer.PixelY(0.001L), 240);
}

struct TieCase {
  Extended projected;
  std::int32_t pixel;
};

TEST_F(ProjectionTest, HalfPixelsGoToTheEvenNeighbour) {
  ExactMapping();
  const TieCase cases[] = {
      {399.5L - 512, 400},
      {398.5L - 512, 398},
      {400.5L - 512, 400},
      {238.5L - 512, 238},
      {-0.5L - 512, 0},
      {-1.5L - 512, -2},
      {0.5L - 512, 0},
      {1.5L - 512, 2},
      {399.25L - 512, 399},
      {399.75L - 512, 400},
      // Outside the area the value comes back unchanged, not cut to the edge.
      {-600, -88},
      {2000, 2512},
  };
  for (const TieCase& c : cases) {
    EXPECT_EQ(renderer.MapX(c.projected), c.projected + 512) << "setup";
    EXPECT_EQ(renderer.PixelX(c.projected), c.pixel) << c.projected + 512;
    EXPECT_EQ(renderer.PixelY(c.projected), c.pixel) << c.projected + 512;
  }
}

TEST_F(ProjectionTest, EmptyDrawingAreaMapsEverythingToTheCorner) {
  DefaultView();
  renderer.SetImageSize(0, 0);
  for (Extended p : {0.0L, -0.005L, 0.004L, 1e30L, -1e38L}) {
    EXPECT_EQ(renderer.PixelX(p), 0) << ToDouble(p);
    EXPECT_EQ(renderer.PixelY(p), 0) << ToDouble(p);
  }
}

// A point just in front of the eye projects far outside; the pixel saturates at the guard
// instead of wrapping round the integer range.
TEST_F(ProjectionTest, HugeProjectedValuesSaturate) {
  DefaultView();
  const std::int32_t guard = static_cast<std::int32_t>(kPixelGuardInt);
  for (Extended p : {1e9L, 1e20L, 1.7e38L}) {
    EXPECT_EQ(renderer.PixelX(p), guard) << ToDouble(p);
    EXPECT_EQ(renderer.PixelY(p), guard) << ToDouble(p);
    EXPECT_EQ(renderer.PixelX(-p), -guard) << ToDouble(p);
    EXPECT_EQ(renderer.PixelY(-p), -guard) << ToDouble(p);
  }

  // Through the projection: w just above the cut.
  Real6 px, py;
  SetMatrix(left, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 2e-9L}});
  renderer.ProjectLeft(1e20L, -1e20L, 0, 1, px, py);
  EXPECT_EQ(renderer.PixelX(px), guard);
  EXPECT_EQ(renderer.PixelY(py), -guard);
}

// Equal bounds (a window without client height) give no defined mapping; the pixel is
// still a safe integer.
TEST_F(ProjectionTest, EqualBoundsStillGiveAnInteger) {
  DefaultView();
  window.YMin = 0.0L;
  window.YMax = 0.0L;
  EXPECT_EQ(renderer.PixelY(0.0L), 0);  // 0/0
  const std::int32_t guard = static_cast<std::int32_t>(kPixelGuardInt);
  EXPECT_EQ(renderer.PixelY(0.001L), guard);
  EXPECT_EQ(renderer.PixelY(-0.001L), -guard);
}

}  // namespace
}  // namespace vornalis
