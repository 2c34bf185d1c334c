/*
 * Checks the field evaluation against values worked out by hand: the default table that
 * PrepareFieldLines(true) installs, the direction and magnitude from FieldDirection, the errors it
 * throws, and the distance to the nearest charged entry. Except for the first test, which goes
 * through a FieldLineComputation, the tests hand a ChargeTable and a point straight to free
 * functions and share no state. Tables are indexed from 1 to kChargeEntries, while the plain
 * arrays of cases start at 0. Exact comparison is used where rounding cannot enter or must enter
 * both sides alike.
 */
#include <gtest/gtest.h>

#include "field_support.h"

namespace vornalis {
namespace {

ChargeTable Lone(std::int32_t q) {
  return LoneAt(q, 0.0L, 0.0L, 0.0L);
}

TEST(DefaultCharges, InstallWritesTheWholeTable) {
  // Two positive unit charges on the x axis, two negative ones on the y axis.
  const struct {
    std::int32_t q;
    Extended x, y, z;
  } expected[kChargeEntries] = {{1, 1.0L, 0.0L, 0.0L},
                                {-1, 0.0L, -1.0L, 0.0L},
                                {-1, 0.0L, 1.0L, 0.0L},
                                {1, -1.0L, 0.0L, 0.0L}};
  // Charge 7 and the z of 5 match nothing in the defaults, so an entry or coordinate left over
  // from the stored table would show up.
  ChargeTable table = Lone(7);
  table[3].ChargeZ = 5.0L;
  auto field = NewField(table);
  field->PrepareFieldLines(true);
  for (int i = 1; i <= kChargeEntries; ++i) {
    const ChargeEntry& e = field->Charges()[i];
    EXPECT_EQ(e.Charge, expected[i - 1].q) << "entry " << i;
    EXPECT_EQ(e.ChargeX, expected[i - 1].x) << "entry " << i;
    EXPECT_EQ(e.ChargeY, expected[i - 1].y) << "entry " << i;
    EXPECT_EQ(e.ChargeZ, expected[i - 1].z) << "entry " << i;
  }
}

TEST(FieldDirection, DefaultSetOnTheAxisBeyondAPositiveCharge) {
  const FieldAtPoint field = FieldDirection(kDefaultCharges, {2.0L, 0.0L, 0.0L});
  // The negative charges' y terms cancel only up to the rounding of the running sum.
  EXPECT_NEAR(ToDouble(field.FieldX), ToDouble(1.0L), 1e-11L);
  EXPECT_NEAR(ToDouble(field.FieldY), ToDouble(0.0L), 1e-11L);
  // The point and the four charges share z = 0, so the z terms are exact zeros and need no
  // tolerance.
  EXPECT_EQ(field.FieldZ, 0.0L);
}

struct LoneChargeCase {
  std::int32_t q;
  Extended fieldZ;
  Extended magnitude;
};

TEST(FieldDirection, LoneChargeDirectionFollowsItsSignOnly) {
  // At distance 2 the magnitude is |q| / 4: 0.25 for 1 and -1, 1.25 for 5. The direction keeps
  // length 1 and only turns round with the sign. These values are exact in binary, hence EXPECT_EQ
  // below.
  const LoneChargeCase cases[] = {{1, 1.0L, 0.25L}, {-1, -1.0L, 0.25L}, {5, 1.0L, 1.25L}};
  for (const LoneChargeCase& c : cases) {
    SCOPED_TRACE(c.q);
    const FieldAtPoint field = FieldDirection(Lone(c.q), {0.0L, 0.0L, 2.0L});
    EXPECT_EQ(field.FieldX, 0.0L);
    EXPECT_EQ(field.FieldY, 0.0L);
    EXPECT_EQ(field.FieldZ, c.fieldZ);
    EXPECT_EQ(field.FieldMagnitude, c.magnitude);
  }
}

struct UndefinedPoint {
  const char* name;
  Extended x, y, z;
};

TEST(FieldDirection, FailsWhereTheFieldIsUndefined) {
  const UndefinedPoint points[] = {
      {"origin, where the four terms cancel", 0.0L, 0.0L, 0.0L},
      {"on the positive charge", 1.0L, 0.0L, 0.0L},
      {"on a negative charge", 0.0L, -1.0L, 0.0L},
  };
  for (const UndefinedPoint& p : points) {
    SCOPED_TRACE(p.name);
    try {
      FieldDirection(kDefaultCharges, {p.x, p.y, p.z});
      // ADD_FAILURE records the miss without leaving the loop, so the remaining points are still
      // tried.
      ADD_FAILURE() << "no error raised";
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
  }
}

TEST(FieldDirection, ZeroChargeChangesNothingButFailsOnItsOwnPosition) {
  ChargeTable nearby = {{1, 0.0L, 0.0L, 0.0L},
                        {-2, 1.0L, 1.0L, 0.0L},
                        {0, 0.3L, 0.2L, 0.1L},
                        {0, -0.4L, 0.5L, 0.25L}};
  // Both tables keep the charged entries in the same places, so the running sums round alike and
  // the results can be compared exactly.
  ChargeTable faraway = nearby;
  faraway[3] = {0, 5.0L, 5.0L, 5.0L};
  faraway[4] = {0, -5.0L, 5.0L, 5.0L};
  // UndefinedPoint merely carries a name and coordinates here; the field is defined at these three
  // points. The first lies 0.0001 from a zero charge, where a term that failed to vanish would be
  // large.
  const UndefinedPoint points[] = {
      {"beside the zero charge", 0.3L, 0.2L, 0.1001L},
      {"between the charges", 0.5L, 0.4L, -0.3L},
      {"far out", -3.0L, 2.0L, 1.0L},
  };
  for (const UndefinedPoint& p : points) {
    SCOPED_TRACE(p.name);
    const FieldAtPoint withNearby = FieldDirection(nearby, {p.x, p.y, p.z});
    const FieldAtPoint withFaraway = FieldDirection(faraway, {p.x, p.y, p.z});
    EXPECT_EQ(withNearby.FieldX, withFaraway.FieldX);
    EXPECT_EQ(withNearby.FieldY, withFaraway.FieldY);
    EXPECT_EQ(withNearby.FieldZ, withFaraway.FieldZ);
    EXPECT_EQ(withNearby.FieldMagnitude, withFaraway.FieldMagnitude);
  }
  // The point equals entry 3's position, so that distance is zero. An entry without charge is
  // therefore still measured and can raise an error.
  EXPECT_THROW(FieldDirection(nearby, {0.3L, 0.2L, 0.1L}), Error);
}

struct ErrorOrderCase {
  const char* name;
  ChargeTable charges;
  Extended x, y, z;
  const char* text;
};

// Where several charges meet errors, the one raised is the first in the order of the charges,
// each with its distance, then its term, then the sum.
TEST(FieldDirection, RaisesTheErrorOfTheFirstChargeThatMeetsOne) {
  // Filler for the unused entries: no charge, and far enough from the points to raise no error of
  // its own.
  const ChargeEntry far = {0, 5.0L, 5.0L, 5.0L};
  const ChargeEntry onThePoint = {1, 0.0L, 0.0L, 0.0L};
  // Both coordinates fit a Real6, but the distance from the origin is 1.5e38 times the square root
  // of 2, about 2.1e38, which is past the limit near 1.7e38.
  const ChargeEntry beyondTheRange = {1, 1.5e38L, 1.5e38L, 0.0L};
  // At 1e-20 from a unit charge the field is 1 / (1e-20)^2 = 1e40, too large to store, so entry 1
  // fails before entry 2 on the point is reached.
  const ChargeTable sumOverflowsFirst = {{1, 1e-20L, 0.0L, 0.0L}, onThePoint, far, far};
  const ChargeTable distanceOverflowsFirst = {beyondTheRange, onThePoint, far, far};
  const ChargeTable onAChargeFirst = {onThePoint, beyondTheRange, far, far};
  // The point at 3e-39 is about 5e-41 from this charge. That is below the smallest Real6, so the
  // distance becomes zero while the displacement does not: a division by zero rather than an
  // invalid operation.
  const ChargeTable closerThanTheRange = {{2, 2.95e-39L, 0.0L, 0.0L}, beyondTheRange, far, far};
  const ErrorOrderCase cases[] = {
      {"a sum overflows before a charge on the point", sumOverflowsFirst, 0.0L, 0.0L, 0.0L,
       kOverflowText},
      {"a distance overflows before a charge on the point", distanceOverflowsFirst, 0.0L, 0.0L,
       0.0L, kOverflowText},
      {"on a charge before a distance overflows", onAChargeFirst, 0.0L, 0.0L, 0.0L,
       kInvalidOperationText},
      {"nearer a charge than a distance can be", closerThanTheRange, 3e-39L, 0.0L, 0.0L,
       kDivisionByZeroText},
  };
  for (const ErrorOrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      FieldDirection(c.charges, {c.x, c.y, c.z});
      ADD_FAILURE() << "no error raised";
    } catch (const Error& e) {
      EXPECT_EQ(e.Text(), c.text);
    }
  }
}

struct DistanceCase {
  const char* name;
  ChargeTable charges;
  Extended x, y, z;
  Extended expected;
  bool fieldDefined;  // whether FieldDirection can measure the distances there
};

// Measured at the point, or taken from the distances the field direction measured there: the
// tracer takes them so.
TEST(NearestChargeDistance, CountsOnlyChargedEntries) {
  // Replacing entry 4 also breaks the balance at the origin: the charge at (1, 0, 0) has no
  // partner left, so the field is defined there, unlike with the full default set.
  ChargeTable zeroBeside = kDefaultCharges;
  zeroBeside[4] = {0, 0.0L, 0.0L, 0.1L};
  ChargeTable zeroOnThePoint = kDefaultCharges;
  zeroOnThePoint[4] = {0, 0.0L, 0.0L, 0.0L};
  // Off the axes, the nearest charge is (0, -1, 0): the differences 0.25, 0.5 and 0.5 give the
  // square root of 0.5625, which is 0.75. Without any charged entry the result is 1000.
  const DistanceCase cases[] = {
      {"no charged entry", Lone(0), 0.5L, -0.5L, 2.0L, 1000.0L, false},
      {"default set at the origin", kDefaultCharges, 0.0L, 0.0L, 0.0L, 1.0L, false},
      {"default set above a charge", kDefaultCharges, 1.0L, 0.0L, 0.5L, 0.5L, true},
      {"default set off the axes", kDefaultCharges, 0.25L, -0.5L, 0.5L, 0.75L, true},
      {"zero charge closer than the rest", zeroBeside, 0.0L, 0.0L, 0.0L, 1.0L, true},
      {"on a zero charge", zeroOnThePoint, 0.0L, 0.0L, 0.0L, 1.0L, false},
  };
  for (const DistanceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Point3 at = {c.x, c.y, c.z};
    EXPECT_EQ(NearestChargeDistance(c.charges, at), c.expected);
    // At the other points FieldDirection would throw, because the total field is zero or the point
    // lies on an entry.
    if (c.fieldDefined) {
      const FieldAtPoint field = FieldDirection(c.charges, at);
      EXPECT_EQ(NearestChargeDistance(c.charges, field.distances), c.expected);
      // The distances carried in FieldAtPoint must match a fresh measurement, or the two overloads
      // of NearestChargeDistance could disagree.
      const ChargeDistances measured = MeasureChargeDistances(c.charges, at);
      for (int i = 1; i <= kChargeEntries; ++i) {
        EXPECT_TRUE(Identical(field.distances[i], measured[i])) << "entry " << i;
      }
    }
  }
}

}  // namespace
}  // namespace vornalis
