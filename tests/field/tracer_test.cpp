#include <gtest/gtest.h>

#include <cmath>

#include "field_support.h"
#include "support/extended_functions.h"

namespace vornalis {
namespace {

Extended Length(Extended x, Extended y, Extended z) {
  return Sqrt((x * x + y * y) + z * z);
}

struct ConstantStepCase {
  Extended sx, sy, sz;  // step start, on a ray from the lone charge at the origin
  Extended h;
};

TEST(RungeKuttaStep, MovesByTheStepAlongAConstantDirection) {
  const ConstantStepCase cases[] = {
      {3.0L, 4.0L, 0.0L, 0.2L},
      {0.0L, 0.0L, -2.0L, 0.05L},
      {1.0L, -2.0L, 2.0L, 0.18L},
      {0.004L, 0.004L, 0.002L, 0.0054L},
  };
  for (const ConstantStepCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "start " << ToDouble(c.sx) << "," << ToDouble(c.sy) << ","
                                      << ToDouble(c.sz) << " h " << ToDouble(c.h));
    const Point3 start = {c.sx, c.sy, c.sz};
    const Real6 stepSize = c.h;
    const RungeKuttaStepResult step = RungeKuttaStep(LoneAt(1, 0.0L, 0.0L, 0.0L), start, stepSize);
    const Extended r = Length(start.x, start.y, start.z);
    const Extended ux = start.x / r, uy = start.y / r, uz = start.z / r;
    const Extended h = stepSize;
    EXPECT_NEAR(ToDouble(step.end.x), ToDouble(start.x + h * ux), 1e-11L);
    EXPECT_NEAR(ToDouble(step.end.y), ToDouble(start.y + h * uy), 1e-11L);
    EXPECT_NEAR(ToDouble(step.end.z), ToDouble(start.z + h * uz), 1e-11L);
    for (const Point3& k : {step.K1, step.K2, step.K3, step.K4}) {
      EXPECT_NEAR(ToDouble(k.x), ToDouble(ux), 1e-11L);
      EXPECT_NEAR(ToDouble(k.y), ToDouble(uy), 1e-11L);
      EXPECT_NEAR(ToDouble(k.z), ToDouble(uz), 1e-11L);
    }
  }
}

// The default set's field direction, without any stored rounding, for a reference line.
struct Point {
  Extended x, y, z;
};

Point ReferenceDirection(const Point& p) {
  const Extended q[] = {1, -1, -1, 1}, cx[] = {1, 0, 0, -1}, cy[] = {0, -1, 1, 0};
  Point e{0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    const Extended dx = p.x - cx[i], dy = p.y - cy[i], dz = p.z;
    const Extended r = Length(dx, dy, dz);
    const Extended k = q[i] / (r * r * r);
    e = {e.x + k * dx, e.y + k * dy, e.z + k * dz};
  }
  const Extended m = Length(e.x, e.y, e.z);
  return {e.x / m, e.y / m, e.z / m};
}

Point ReferenceLine(Point p, Extended length) {
  const int steps = 2000;
  const Extended h = length / steps;
  const auto along = [](const Point& a, const Point& k, Extended s) {
    return Point{a.x + k.x * s, a.y + k.y * s, a.z + k.z * s};
  };
  for (int i = 0; i < steps; ++i) {
    const Point k1 = ReferenceDirection(p);
    const Point k2 = ReferenceDirection(along(p, k1, h / 2));
    const Point k3 = ReferenceDirection(along(p, k2, h / 2));
    const Point k4 = ReferenceDirection(along(p, k3, h));
    p = {p.x + (k1.x + 2 * k2.x + 2 * k3.x + k4.x) * h / 6,
         p.y + (k1.y + 2 * k2.y + 2 * k3.y + k4.y) * h / 6,
         p.z + (k1.z + 2 * k2.z + 2 * k3.z + k4.z) * h / 6};
  }
  return p;
}

TEST(RungeKuttaStep, FollowsACurvedLineToFourthOrder) {
  // One step of 0.2 lands within 1e-4 of the line; a second-order step misses by over 1e-3.
  const Point starts[] = {{0.5L, 0.5L, 0.2L}, {1.3L, 0.4L, -0.1L}, {0.2L, -0.7L, 0.3L}};
  for (const Point& s : starts) {
    const Point3 start = {s.x, s.y, s.z};
    const Point3 end = RungeKuttaStep(kDefaultCharges, start, 0.2L).end;
    const Point reference = ReferenceLine({start.x, start.y, start.z}, 0.2L);
    EXPECT_LT(Length(end.x - reference.x, end.y - reference.y, end.z - reference.z), 1e-4L);
  }
}

TEST(TraceFieldLine, StraightLineFromALoneChargeIsOneSegment) {
  const ChargeTable charges = LoneAt(1, 0.0L, 0.0L, 0.0L);
  for (const int row : {1, 8, 9, 10, 13, 15, 26}) {
    SCOPED_TRACE(row);
    const Vector4 start = SeedPoint(charges, 1, row);
    const std::vector<Segment> line = TraceOneLine(charges, start);
    ASSERT_EQ(line.size(), 1u);
    const Segment& s = line[0];
    EXPECT_EQ(s.Start, start);
    EXPECT_EQ(s.End.w, 1.0L);
    const Extended out = Length(s.End.x, s.End.y, s.End.z);
    // The first point outside the sphere: one longest step before it was still inside.
    EXPECT_GT(out * out, 80.0L);
    EXPECT_LE((out - 0.2L) * (out - 0.2L), 80.0L + 1e-9L);
    // Still on the ray from the charge through the start point.
    const Extended in = Length(start.x, start.y, start.z);
    EXPECT_NEAR(ToDouble(s.End.x / out), ToDouble(start.x / in), 1e-9L);
    EXPECT_NEAR(ToDouble(s.End.y / out), ToDouble(start.y / in), 1e-9L);
    EXPECT_NEAR(ToDouble(s.End.z / out), ToDouble(start.z / in), 1e-9L);
  }
}

struct FirstStepCase {
  const char* name;
  Extended distance;  // from the lone charge to the start point
  Extended step;
};

// Real6 cannot hold 0.2 itself: the stored value nearest to it lies above the extended
// constant 0.2L, and the one below it is the largest distance that still shrinks the step.
const Extended kStoredNearTwoTenths = Real6(0.2L);
const Extended kStoredBelowTwoTenths = kStoredNearTwoTenths - test::Ldexp(1.0L, -42);

TEST(TraceFieldLine, StepIsNineTenthsOfTheDistanceUpToTwoTenths) {
  const FirstStepCase cases[] = {
      {"a line's start distance", 0.01L, Real6(0.9L * Real6(0.01L))},
      {"well inside", 0.1L, Real6(0.9L * Real6(0.1L))},
      {"largest stored distance not above 0.2", kStoredBelowTwoTenths,
       Real6(0.9L * kStoredBelowTwoTenths)},
      {"stored value nearest 0.2", kStoredNearTwoTenths, Real6(0.2L)},
      {"beyond", 0.3L, Real6(0.2L)},
  };
  // The charge sits just outside the bounding sphere and the line leaves it sideways, so
  // the line stops after its first step whatever that step's length.
  const Extended height = 8.945L;
  ASSERT_GT(height * height, 80.0L);
  for (const FirstStepCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.distance * c.distance + height * height, 80.0L);
    const std::vector<Segment> line =
        TraceOneLine(LoneAt(1, 0.0L, 0.0L, height), {c.distance, 0.0L, height, 1.0L});
    ASSERT_EQ(line.size(), 1u);
    // Straight out from the charge every sample is (1, 0, 0) exactly, so the step's end is
    // the start plus six samples times the step, times one sixth.
    const Real6 end = Real6(c.distance) + (6 * c.step) * (Extended(1.0L) / 6);
    EXPECT_EQ(line[0].End.x, end);
    EXPECT_EQ(line[0].End.y, 0.0L);
    EXPECT_EQ(line[0].End.z, Real6(height));
  }
}

TEST(TraceFieldLine, StopsWithinTheStopDistanceOfACharge) {
  struct Case {
    Extended start;  // on the x axis, the lone negative charge at the origin
    Extended end;
  };
  const Case cases[] = {
      // One step of 0.9 times the distance leaves a tenth of it: 0.01005 < 0.0101 stops.
      {0.1005L, 0.01005L},
      // 0.01015 is not near enough; one more step.
      {0.1015L, 0.001015L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToDouble(c.start));
    const std::vector<Segment> line =
        TraceOneLine(LoneAt(-1, 0.0L, 0.0L, 0.0L), {c.start, 0.0L, 0.0L, 1.0L});
    ASSERT_EQ(line.size(), 1u);
    EXPECT_NEAR(ToDouble(line[0].End.x), ToDouble(c.end), 1e-12L);
  }
}

TEST(TraceFieldLine, ZeroChargesNeitherShortenStepsNorStopTheLine) {
  // Zero charges beside the path, nearer than the stop distance, against the same far away.
  const ChargeTable beside = {{1, 0.0L, 0.0L, 0.0L},
                              {0, 0.05L, 0.005L, 0.0L},
                              {0, 1.0L, 0.0L, 0.005L},
                              {0, 3.0L, -0.003L, 0.001L}};
  const ChargeTable away = {{1, 0.0L, 0.0L, 0.0L},
                            {0, -50.0L, 0.0L, 0.0L},
                            {0, 0.0L, 50.0L, 0.0L},
                            {0, 0.0L, 0.0L, -50.0L}};
  const std::vector<Segment> a = TraceOneLine(beside, {0.01L, 0.0L, 0.0L, 1.0L});
  const std::vector<Segment> b = TraceOneLine(away, {0.01L, 0.0L, 0.0L, 1.0L});
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(a[0], b[0]);
  EXPECT_GT(a[0].End.x * a[0].End.x, 80.0L);
}

TEST(TraceFieldLine, LineThatNeverArrivesStopsAfterItsStepLimit) {
  // On the axis between two equal charges the steps stall at the field's zero point: the
  // line reaches neither a charge nor the sphere, and only the step count ends it.
  const ChargeTable charges = {
      {1, 1.0L, 0.0L, 0.0L}, {1, -1.0L, 0.0L, 0.0L}, {0, 0.0L, 0.0L, 5.0L}, {0, 0.0L, 0.0L, 5.0L}};
  const Vector4 start = SeedPoint(charges, 1, 9);
  const std::vector<Segment> line = TraceOneLine(charges, start);
  ASSERT_EQ(line.size(), 1u);
  EXPECT_EQ(line[0].Start, start);
  const Vector4& end = line[0].End;
  EXPECT_EQ(end.y, 0.0L);
  EXPECT_EQ(end.z, 0.0L);
  EXPECT_LT(Fabs(end.x), 0.2L);
  EXPECT_NE(end.x, 0.0L);
}

TEST(TraceFieldLine, TurnOnTheLastStepLeavesAZeroLengthClosingSegment) {
  // A strong charge's line bends round a weak one as it leaves the sphere.
  const ChargeTable charges = {
      {100, 0.0L, 0.0L, 0.0L}, {1, 9.0L, 0.5L, 0.0L}, {0, 0.0L, 0.0L, 0.0L}, {0, 0.0L, 0.0L, 0.0L}};
  const std::vector<Segment> line = TraceOneLine(charges, {0.01L, 0.0L, 0.0L, 1.0L});
  ASSERT_GE(line.size(), 2u);
  const Segment& closing = line.back();
  const Segment& before = line[line.size() - 2];
  EXPECT_EQ(closing.Start, closing.End);
  EXPECT_EQ(before.End, closing.Start);
  EXPECT_NE(before.Start, before.End);
  EXPECT_GT((closing.End.x * closing.End.x + closing.End.y * closing.End.y) +
                closing.End.z * closing.End.z,
            80.0L);
}

TEST(TraceFieldLine, SegmentsChainFromStartToEnd) {
  const ChargeTable charges = {{3, 0.5L, 0.2L, 0.1L},
                               {-2, -0.4L, 0.3L, 0.0L},
                               {1, 0.0L, -0.5L, 0.2L},
                               {-1, 0.1L, 0.1L, -0.6L}};
  const Vector4 start = SeedPoint(charges, 1, 5);
  auto slots = std::make_unique<SegmentStore>();
  WorkingStore store{*slots};
  const Point3 end = TraceFieldLine(charges, PointOf(start), store);
  const SegmentStore& s = *slots;
  ASSERT_GT(store.SegmentTotal, 3);
  EXPECT_EQ(s[1].Start, start);
  for (int i = 1; i <= store.SegmentTotal; ++i) {
    EXPECT_EQ(s[i].Start.w, 1.0L);
    EXPECT_EQ(s[i].End.w, 1.0L);
    if (i > 1) {
      EXPECT_EQ(s[i - 1].End, s[i].Start) << i;
    }
  }
  const Segment& last = s[store.SegmentTotal];
  EXPECT_EQ(last.End.x, end.x);
  EXPECT_EQ(last.End.y, end.y);
  EXPECT_EQ(last.End.z, end.z);
}

}  // namespace
}  // namespace vornalis
