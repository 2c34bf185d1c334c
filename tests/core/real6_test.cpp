#include "core/real6.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "support/extended_functions.h"

namespace vornalis {
namespace {

// m * 2^e, exact in the extended type for |m| < 2^64.
Extended Scaled(Extended m, int e) {
  return test::Ldexp(m, e);
}

Extended Stored(Extended value) {
  return Real6(value);
}

struct RoundingCase {
  const char* name;
  Extended input;
  Extended expected;
};

// 2^-39 is the unit of the last kept bit for values in [1, 2).
const RoundingCase kRoundingCases[] = {
    {"exact value kept", 1.0L + Scaled(1, -39), 1.0L + Scaled(1, -39)},
    {"tie after an even last bit goes up", 1.0L + Scaled(1, -40), 1.0L + Scaled(1, -39)},
    {"tie after an odd last bit goes up", 1.0L + Scaled(3, -40), 1.0L + Scaled(2, -39)},
    {"just below a tie goes down", 1.0L + Scaled(1, -40) - Scaled(1, -63), 1.0L},
    {"just above a tie goes up", 1.0L + Scaled(1, -40) + Scaled(1, -63), 1.0L + Scaled(1, -39)},
    {"lowest cut bit alone goes down", 1.0L + Scaled(1, -63), 1.0L},
    {"tie below a power of two carries into the exponent", 2.0L - Scaled(1, -40), 2.0L},
    {"largest value below two kept", 2.0L - Scaled(1, -39), 2.0L - Scaled(1, -39)},
    {"32-bit integers are exact", 2147483647.0L, 2147483647.0L},
    {"zero", 0.0L, 0.0L},
    {"negative zero", -0.0L, 0.0L},
};

TEST(Real6Rounding, RoundsToFortyBitsWithTiesAwayFromZero) {
  for (const RoundingCase& c : kRoundingCases) {
    for (const Extended sign : {1.0L, -1.0L}) {
      SCOPED_TRACE(std::string(c.name) + (sign < 0 ? " (negative)" : ""));
      EXPECT_EQ(Stored(sign * c.input), sign * c.expected);
    }
  }
}

TEST(Real6Rounding, ExtendedLiteralsBecomeTheirFortyBitNeighbours) {
  // The exact decimal expansions of the stored values.
  EXPECT_EQ(Stored(0.1L), 0.1000000000000227373675443232059478759765625L);
  EXPECT_EQ(Stored(0.3L), 0.3000000000001818989403545856475830078125L);
  EXPECT_EQ(Stored(-0.1L), -0.1000000000000227373675443232059478759765625L);
}

// An independent rounding: scale the significand to 40 integer bits, where adding a half
// is exact, and cut toward zero: halves go away from zero.
Extended ReferenceRound(Extended value) {
  const int exponent = test::BinaryExponent(value);
  const Extended scaled = Fabs(test::Ldexp(value, 40 - exponent));  // [2^39, 2^40)
  const Extended rounded = test::Ldexp(Trunc(scaled + 0.5L), exponent - 40);
  return value < 0 ? -rounded : rounded;
}

TEST(Real6Rounding, AgreesWithReferenceOnRandomSignificands) {
  std::mt19937_64 random(20240613);
  for (int i = 0; i < 200000; ++i) {
    std::uint64_t bits = random() | (std::uint64_t{1} << 63);
    // Every fourth value is an exact tie, the case where rounding rules differ.
    if (i % 4 == 0) bits = (bits & ~((std::uint64_t{1} << 24) - 1)) | (std::uint64_t{1} << 23);
    const int exponent = static_cast<int>(random() % 240) - 120;
    Extended value = test::Ldexp(static_cast<Extended>(bits), exponent - 63);
    if (i % 2 == 1) value = -value;
    ASSERT_EQ(Stored(value), ReferenceRound(value)) << "bits " << bits << " exp " << exponent;
  }
}

TEST(Real6Rounding, StoringAStoredValueChangesNothing) {
  for (const Extended v : {0.1L, -0.3L, 3.14159265358979323846L, 1e-30L, 1e30L}) {
    const Real6 once = v;
    const Real6 twice = static_cast<Extended>(once);
    EXPECT_EQ(static_cast<Extended>(twice), static_cast<Extended>(once));
  }
}

const Extended kLargest = Scaled(2, 126) - Scaled(1, 87);  // (2 - 2^-39) * 2^126
const Extended kSmallest = Scaled(1, -128);

TEST(Real6Range, LargestAndSmallestValuesAreKept) {
  for (const Extended sign : {1.0L, -1.0L}) {
    EXPECT_EQ(Stored(sign * kLargest), sign * kLargest);
    EXPECT_EQ(Stored(sign * kSmallest), sign * kSmallest);
    // Just below the tie above the largest value rounds down onto it.
    EXPECT_EQ(Stored(sign * (kLargest + Scaled(1, 86) - Scaled(1, 63))), sign * kLargest);
  }
}

TEST(Real6Storage, AsDoubleGivesTheBitsOfTheValueRead) {
  // Where the stored form is not a double, AsDouble builds one: signs, both ends of the
  // range, a rounding carry into the exponent, and zero, which is always positive.
  const Extended values[] = {0.0L,     -0.0L,     0.1L,      -0.3L,     2.0L - Scaled(1, -40),
                             kLargest, -kLargest, kSmallest, -kSmallest};
  for (const Extended v : values) {
    const Real6 stored = v;
    const double expected = ToDouble(static_cast<Extended>(stored));
    EXPECT_EQ(BitCast<std::uint64_t>(stored.AsDouble()), BitCast<std::uint64_t>(expected))
        << expected;
  }
}

struct FailingStore {
  const char* name;
  Extended input;
  const char* text;
};

const FailingStore kFailingStores[] = {
    {"tie above the largest value", kLargest + Scaled(1, 86), kOverflowText},
    {"2^127", Scaled(1, 127), kOverflowText},
    {"far beyond the range", 1e4000L, kOverflowText},
    {"largest extended", test::Largest(), kOverflowText},
    {"infinity", test::Infinity(), kOverflowText},
    {"NaN", test::QuietNaN(), kInvalidOperationText},
};

TEST(Real6Range, OutOfRangeStoresRaiseAndLeaveTheTargetUnchanged) {
  for (const FailingStore& c : kFailingStores) {
    for (const Extended sign : {1.0L, -1.0L}) {
      SCOPED_TRACE(std::string(c.name) + (sign < 0 ? " (negative)" : ""));
      Real6 target = 1.5L;
      try {
        target = sign * c.input;
        ADD_FAILURE() << "no error raised";
      } catch (const Error& e) {
        EXPECT_STREQ(e.what(), c.text);
      }
      EXPECT_EQ(static_cast<Extended>(target), 1.5L);
    }
  }
}

TEST(Real6Range, MagnitudesBelowTheSmallestStoreZeroWithoutError) {
  const Extended tiny[] = {
      Scaled(1, -129),
      kSmallest - Scaled(1, -168),  // (2 - 2^-39) * 2^-129: forty bits, one binade too low
      1e-40L,
      1e-4000L,
      test::SmallestSubnormal(),
  };
  for (const Extended v : tiny) {
    for (const Extended sign : {1.0L, -1.0L}) {
      Real6 target = 1.5L;
      EXPECT_NO_THROW(target = sign * v);
      EXPECT_EQ(static_cast<Extended>(target), 0.0L) << ToDouble(sign * v);
    }
  }
}

TEST(Real6Range, RangeIsCheckedAfterRounding) {
  // Like the overflow edge: a value that rounds up onto the smallest magnitude keeps it.
  const Extended justBelow = kSmallest - Scaled(1, -170);
  EXPECT_EQ(Stored(justBelow), kSmallest);
  EXPECT_EQ(Stored(-justBelow), -kSmallest);
}

}  // namespace
}  // namespace vornalis
