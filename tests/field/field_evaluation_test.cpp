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
  ChargeTable table = Lone(7);
  table[3].ChargeZ = 5.0L;
  auto field = NewField(table);
  FieldLineComputationProbe(*field).InstallDefaultCharges();
  for (int i = 1; i <= kChargeEntries; ++i) {
    const ChargeEntry& e = field->Charges()[i];
    EXPECT_EQ(e.Charge, expected[i - 1].q) << "entry " << i;
    EXPECT_EQ(e.ChargeX, expected[i - 1].x) << "entry " << i;
    EXPECT_EQ(e.ChargeY, expected[i - 1].y) << "entry " << i;
    EXPECT_EQ(e.ChargeZ, expected[i - 1].z) << "entry " << i;
  }
}

TEST(FieldDirection, DefaultSetOnTheAxisBeyondAPositiveCharge) {
  auto field = NewField(kDefaultCharges);
  FieldLineComputationProbe probe(*field);
  SetTrace(probe, 2.0L, 0.0L, 0.0L);
  probe.FieldDirection();
  // The negative charges' y terms cancel only up to the rounding of the running sum.
  EXPECT_NEAR(ToDouble(probe.FieldX), ToDouble(1.0L), 1e-11L);
  EXPECT_NEAR(ToDouble(probe.FieldY), ToDouble(0.0L), 1e-11L);
  EXPECT_EQ(probe.FieldZ, 0.0L);
}

struct LoneChargeCase {
  std::int32_t q;
  Extended fieldZ;
  Extended magnitude;
};

TEST(FieldDirection, LoneChargeDirectionFollowsItsSignOnly) {
  const LoneChargeCase cases[] = {{1, 1.0L, 0.25L}, {-1, -1.0L, 0.25L}, {5, 1.0L, 1.25L}};
  for (const LoneChargeCase& c : cases) {
    SCOPED_TRACE(c.q);
    auto field = NewField(Lone(c.q));
    FieldLineComputationProbe probe(*field);
    SetTrace(probe, 0.0L, 0.0L, 2.0L);
    probe.FieldDirection();
    EXPECT_EQ(probe.FieldX, 0.0L);
    EXPECT_EQ(probe.FieldY, 0.0L);
    EXPECT_EQ(probe.FieldZ, c.fieldZ);
    EXPECT_EQ(probe.FieldMagnitude, c.magnitude);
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
    auto field = NewField(kDefaultCharges);
    FieldLineComputationProbe probe(*field);
    SetTrace(probe, p.x, p.y, p.z);
    try {
      probe.FieldDirection();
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
  ChargeTable faraway = nearby;
  faraway[3] = {0, 5.0L, 5.0L, 5.0L};
  faraway[4] = {0, -5.0L, 5.0L, 5.0L};
  auto nearbyField = NewField(nearby);
  auto farawayField = NewField(faraway);
  FieldLineComputationProbe withNearby(*nearbyField);
  FieldLineComputationProbe withFaraway(*farawayField);
  const UndefinedPoint points[] = {
      {"beside the zero charge", 0.3L, 0.2L, 0.1001L},
      {"between the charges", 0.5L, 0.4L, -0.3L},
      {"far out", -3.0L, 2.0L, 1.0L},
  };
  for (const UndefinedPoint& p : points) {
    SCOPED_TRACE(p.name);
    SetTrace(withNearby, p.x, p.y, p.z);
    SetTrace(withFaraway, p.x, p.y, p.z);
    withNearby.FieldDirection();
    withFaraway.FieldDirection();
    EXPECT_EQ(withNearby.FieldX, withFaraway.FieldX);
    EXPECT_EQ(withNearby.FieldY, withFaraway.FieldY);
    EXPECT_EQ(withNearby.FieldZ, withFaraway.FieldZ);
    EXPECT_EQ(withNearby.FieldMagnitude, withFaraway.FieldMagnitude);
  }
  SetTrace(withNearby, 0.3L, 0.2L, 0.1L);
  EXPECT_THROW(withNearby.FieldDirection(), Error);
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
  const ChargeEntry far = {0, 5.0L, 5.0L, 5.0L};
  const ChargeEntry onThePoint = {1, 0.0L, 0.0L, 0.0L};
  const ChargeEntry beyondTheRange = {1, 1.5e38L, 1.5e38L, 0.0L};
  const ChargeTable sumOverflowsFirst = {{1, 1e-20L, 0.0L, 0.0L}, onThePoint, far, far};
  const ChargeTable distanceOverflowsFirst = {beyondTheRange, onThePoint, far, far};
  const ChargeTable onAChargeFirst = {onThePoint, beyondTheRange, far, far};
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
    auto field = NewField(c.charges);
    FieldLineComputationProbe probe(*field);
    SetTrace(probe, c.x, c.y, c.z);
    try {
      probe.FieldDirection();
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
};

TEST(NearestChargeDistance, CountsOnlyChargedEntries) {
  ChargeTable zeroBeside = kDefaultCharges;
  zeroBeside[4] = {0, 0.0L, 0.0L, 0.1L};
  ChargeTable zeroOnThePoint = kDefaultCharges;
  zeroOnThePoint[4] = {0, 0.0L, 0.0L, 0.0L};
  const DistanceCase cases[] = {
      {"no charged entry", Lone(0), 0.5L, -0.5L, 2.0L, 1000.0L},
      {"default set at the origin", kDefaultCharges, 0.0L, 0.0L, 0.0L, 1.0L},
      {"default set above a charge", kDefaultCharges, 1.0L, 0.0L, 0.5L, 0.5L},
      {"zero charge closer than the rest", zeroBeside, 0.0L, 0.0L, 0.0L, 1.0L},
      {"on a zero charge", zeroOnThePoint, 0.0L, 0.0L, 0.0L, 1.0L},
  };
  for (const DistanceCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto field = NewField(c.charges);
    FieldLineComputationProbe probe(*field);
    SetTrace(probe, c.x, c.y, c.z);
    probe.NearestChargeDistance();
    EXPECT_EQ(probe.NearestDistance, c.expected);
  }
}

// After a field direction the distances it measured serve, but only at its point and for its
// table.
TEST(NearestChargeDistance, MeasuresAgainWhereTheFieldDirectionDidNot) {
  auto field = NewField(kDefaultCharges);
  FieldLineComputationProbe probe(*field);
  SetTrace(probe, 1.0L, 0.0L, 0.5L);
  probe.FieldDirection();
  probe.NearestChargeDistance();
  EXPECT_EQ(probe.NearestDistance, 0.5L);

  SetTrace(probe, 1.0L, 0.0L, 0.25L);
  probe.NearestChargeDistance();
  EXPECT_EQ(probe.NearestDistance, 0.25L);

  SetTrace(probe, 1.0L, 0.0L, 0.5L);
  probe.FieldDirection();
  ChargeTable moved = kDefaultCharges;
  moved[1].ChargeZ = 0.375L;
  field->StoreChargeTable(moved);
  probe.NearestChargeDistance();
  EXPECT_EQ(probe.NearestDistance, 0.125L);

  probe.FieldDirection();
  probe.InstallDefaultCharges();
  probe.NearestChargeDistance();
  EXPECT_EQ(probe.NearestDistance, 0.5L);
}

}  // namespace
}  // namespace vornalis
