#include <gtest/gtest.h>

#include "field_support.h"

namespace vornalis {
namespace {

ChargeSet Lone(std::int32_t q) {
  return {
      {{q, 0.0L, 0.0L, 0.0L}, {0, 0.0L, 0.0L, 0.0L}, {0, 0.0L, 0.0L, 0.0L}, {0, 0.0L, 0.0L, 0.0L}}};
}

TEST(DefaultCharges, InstallWritesTheWholeTable) {
  auto field = NewField(Lone(7));
  field->ChargeZ[3] = 5.0L;
  field->InstallDefaultCharges();
  for (int i = 1; i <= kChargeEntries; ++i) {
    const ChargeEntry& e = kDefaultSet[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(field->Charge[i], e.q) << "entry " << i;
    EXPECT_EQ(field->ChargeX[i], e.x) << "entry " << i;
    EXPECT_EQ(field->ChargeY[i], e.y) << "entry " << i;
    EXPECT_EQ(field->ChargeZ[i], e.z) << "entry " << i;
  }
}

TEST(FieldDirection, DefaultSetOnTheAxisBeyondAPositiveCharge) {
  auto field = NewField(kDefaultSet);
  SetTrace(*field, 2.0L, 0.0L, 0.0L);
  field->FieldDirection();
  // The negative charges' y terms cancel only up to the rounding of the running sum.
  EXPECT_NEAR(field->FieldX, 1.0L, 1e-11L);
  EXPECT_NEAR(field->FieldY, 0.0L, 1e-11L);
  EXPECT_EQ(field->FieldZ, 0.0L);
}

struct LoneChargeCase {
  std::int32_t q;
  long double fieldZ;
  long double magnitude;
};

TEST(FieldDirection, LoneChargeDirectionFollowsItsSignOnly) {
  const LoneChargeCase cases[] = {{1, 1.0L, 0.25L}, {-1, -1.0L, 0.25L}, {5, 1.0L, 1.25L}};
  for (const LoneChargeCase& c : cases) {
    SCOPED_TRACE(c.q);
    auto field = NewField(Lone(c.q));
    SetTrace(*field, 0.0L, 0.0L, 2.0L);
    field->FieldDirection();
    EXPECT_EQ(field->FieldX, 0.0L);
    EXPECT_EQ(field->FieldY, 0.0L);
    EXPECT_EQ(field->FieldZ, c.fieldZ);
    EXPECT_EQ(field->FieldMagnitude, c.magnitude);
  }
}

struct UndefinedPoint {
  const char* name;
  long double x, y, z;
};

TEST(FieldDirection, FailsWhereTheFieldIsUndefined) {
  const UndefinedPoint points[] = {
      {"origin, where the four terms cancel", 0.0L, 0.0L, 0.0L},
      {"on the positive charge", 1.0L, 0.0L, 0.0L},
      {"on a negative charge", 0.0L, -1.0L, 0.0L},
  };
  for (const UndefinedPoint& p : points) {
    SCOPED_TRACE(p.name);
    auto field = NewField(kDefaultSet);
    SetTrace(*field, p.x, p.y, p.z);
    try {
      field->FieldDirection();
      ADD_FAILURE() << "no error raised";
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
  }
}

TEST(FieldDirection, ZeroChargeChangesNothingButFailsOnItsOwnPosition) {
  ChargeSet nearby = {{{1, 0.0L, 0.0L, 0.0L},
                       {-2, 1.0L, 1.0L, 0.0L},
                       {0, 0.3L, 0.2L, 0.1L},
                       {0, -0.4L, 0.5L, 0.25L}}};
  ChargeSet faraway = nearby;
  faraway[2] = {0, 5.0L, 5.0L, 5.0L};
  faraway[3] = {0, -5.0L, 5.0L, 5.0L};
  auto withNearby = NewField(nearby);
  auto withFaraway = NewField(faraway);
  const UndefinedPoint points[] = {
      {"beside the zero charge", 0.3L, 0.2L, 0.1001L},
      {"between the charges", 0.5L, 0.4L, -0.3L},
      {"far out", -3.0L, 2.0L, 1.0L},
  };
  for (const UndefinedPoint& p : points) {
    SCOPED_TRACE(p.name);
    SetTrace(*withNearby, p.x, p.y, p.z);
    SetTrace(*withFaraway, p.x, p.y, p.z);
    withNearby->FieldDirection();
    withFaraway->FieldDirection();
    EXPECT_EQ(withNearby->FieldX, withFaraway->FieldX);
    EXPECT_EQ(withNearby->FieldY, withFaraway->FieldY);
    EXPECT_EQ(withNearby->FieldZ, withFaraway->FieldZ);
    EXPECT_EQ(withNearby->FieldMagnitude, withFaraway->FieldMagnitude);
  }
  SetTrace(*withNearby, 0.3L, 0.2L, 0.1L);
  EXPECT_THROW(withNearby->FieldDirection(), Error);
}

struct DistanceCase {
  const char* name;
  ChargeSet charges;
  long double x, y, z;
  long double expected;
};

TEST(NearestChargeDistance, CountsOnlyChargedEntries) {
  ChargeSet zeroBeside = kDefaultSet;
  zeroBeside[3] = {0, 0.0L, 0.0L, 0.1L};
  ChargeSet zeroOnThePoint = kDefaultSet;
  zeroOnThePoint[3] = {0, 0.0L, 0.0L, 0.0L};
  const DistanceCase cases[] = {
      {"no charged entry", Lone(0), 0.5L, -0.5L, 2.0L, 1000.0L},
      {"default set at the origin", kDefaultSet, 0.0L, 0.0L, 0.0L, 1.0L},
      {"default set above a charge", kDefaultSet, 1.0L, 0.0L, 0.5L, 0.5L},
      {"zero charge closer than the rest", zeroBeside, 0.0L, 0.0L, 0.0L, 1.0L},
      {"on a zero charge", zeroOnThePoint, 0.0L, 0.0L, 0.0L, 1.0L},
  };
  for (const DistanceCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto field = NewField(c.charges);
    SetTrace(*field, c.x, c.y, c.z);
    field->NearestChargeDistance();
    EXPECT_EQ(field->NearestDistance, c.expected);
  }
}

}  // namespace
}  // namespace vornalis
