// The fuzz targets are only as good as the oracle they compare with: it must read the grid's
// own examples the way the grid does.
#include "number_oracle.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

namespace vornalis::oracle {
namespace {

TEST(NumberOracleTest, IntegerTexts) {
  struct Case {
    std::string text;
    std::optional<std::int32_t> value;
  };
  // An empty optional marks a text that must be refused. The limits are tested in pairs, the last
  // accepted value and the first refused one, and "$000000000001" shows that the value counts, not
  // the number of hex digits.
  const Case cases[] = {
      {" 7", 7},
      {"+3", 3},
      {"$10", 16},
      {"007", 7},
      {"$FFFFFFFF", -1},
      {"$ffffffff", -1},
      {"-2147483648", INT32_MIN},
      {"2147483647", INT32_MAX},
      {"2147483648", {}},
      {"-2147483649", {}},
      {"$100000000", {}},
      {"$000000000001", 1},
      {"7 ", {}},
      {"1.0", {}},
      {"", {}},
      {"   ", {}},
      {"-$1", {}},
      {"$-1", {}},
      {"$", {}},
      {"+", {}},
      {"\t7", {}},
      {"0x10", {}},
      {"99999999999999999999999", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Integer(c.text), c.value) << "'" << c.text << "'";
  }
}

TEST(NumberOracleTest, RealTexts) {
  struct Case {
    std::string text;
    char separator;
    std::optional<long double> value;
  };
  // "0e5000" is refused for its exponent digits although its value would be zero, whereas
  // "1e0000000499" passes because leading zeros do not count. "1e4933" passes the digit rule and
  // fails only because it is beyond the largest extended value, about 1.19e4932.
  const Case cases[] = {
      {" 1.5 ", '.', 1.5L},
      {"1,5", '.', {}},
      {"1,5", ',', 1.5L},
      {"1.5", ',', {}},
      {".", '.', 0.0L},
      {"5.", '.', 5.0L},
      {".5", '.', 0.5L},
      {"-.", '.', -0.0L},
      {"2e", '.', 2.0L},
      {"2e+", '.', 2.0L},
      {"2E-1", '.', 0.2L},
      {"", '.', {}},
      {"e5", '.', {}},
      {"+", '.', {}},
      {"1e4931", '.', 1e4931L},
      {"1e4933", '.', {}},
      {"1e499", '.', 1e499L},
      {"0e5000", '.', {}},
      {"1e0000000499", '.', 1e499L},
      {"1e 5", '.', {}},
      {"1..5", '.', {}},
      {"inf", '.', {}},
      {"nan", '.', {}},
      {"0x1p3", '.', {}},
      {"1e5e5", '.', {}},
  };
  for (const Case& c : cases) {
    const std::optional<long double> value = Real(c.text, c.separator);
    // Must be an ASSERT: the lines below dereference c.value whenever the oracle returned a value.
    ASSERT_EQ(value.has_value(), c.value.has_value()) << "'" << c.text << "'";
    if (value) {
      // Where long double is wider, the literals above are too: compare at x87's precision.
      const long double expected =
          LDBL_MANT_DIG == 64 ? *c.value : ToExtendedPrecision(*c.value).value();
      EXPECT_EQ(*value, expected) << "'" << c.text << "'";
      // Needed for "-.", since EXPECT_EQ treats -0 and +0 as equal.
      EXPECT_EQ(std::signbit(*value), std::signbit(*c.value)) << "'" << c.text << "'";
    }
  }
}

TEST(NumberOracleTest, StoredValues) {
  // Fifteen digits are enough to make the loss from 40-bit rounding visible: 0.1 shows as
  // 0.100000000000023.
  const auto shown = [](long double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15Lg", value);
    return std::string(text);
  };
  EXPECT_EQ(shown(*Stored(0.1L)), "0.100000000000023");
  EXPECT_EQ(shown(*Stored(0.3L)), "0.300000000000182");
  // An exact tie: rounding to even would give 1.0 here, so this and the negative case below fix
  // the direction as away from zero.
  EXPECT_EQ(*Stored(1.0L + std::ldexp(1.0L, -40)), 1.0L + std::ldexp(1.0L, -39));
  EXPECT_EQ(*Stored(-1.0L - std::ldexp(1.0L, -40)), -1.0L - std::ldexp(1.0L, -39));
  EXPECT_EQ(*Stored(1e-50L), 0.0L);
  const long double largest = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
  EXPECT_EQ(*Stored(largest), largest);
  // Lies halfway between the largest stored value and 2^127, so it rounds up and out of range.
  EXPECT_FALSE(Stored(std::ldexp(2.0L - std::ldexp(1.0L, -40), 126)).has_value());
  EXPECT_FALSE(Stored(1e39L).has_value());
}

}  // namespace
}  // namespace vornalis::oracle
