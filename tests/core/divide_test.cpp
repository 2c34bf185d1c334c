/*
 * Runs Divide over a table of cases: a nonzero divisor must give what the plain / operator gives,
 * and a zero of either sign must throw an Error with the expected text. Zero or NaN over zero
 * expects the invalid-operation text, one or infinity over zero the division-by-zero text.
 */
#include "core/divide.h"

#include <gtest/gtest.h>

#include <string>

#include "support/extended_functions.h"

namespace vornalis {
namespace {

// The checked division raises what x87 would report had it trapped, for both extended types.
struct DivideCase {
  const char* name;
  Extended numerator;
  Extended denominator;
  const char* error;  // nullptr: the quotient comes back
};

TEST(Divide, RaisesOnZeroDivisorsOnly) {
  const DivideCase cases[] = {
      {"ordinary", 1.0L, 4.0L, nullptr},
      {"by an infinity", 1.0L, test::Infinity(), nullptr},
      {"by a NaN", 1.0L, test::QuietNaN(), nullptr},
      {"by a subnormal", 1.0L, test::SmallestSubnormal(), nullptr},
      {"one by zero", 1.0L, 0.0L, kDivisionByZeroText},
      {"one by negative zero", 1.0L, -0.0L, kDivisionByZeroText},
      {"infinity by zero", test::Infinity(), 0.0L, kDivisionByZeroText},
      {"zero by zero", 0.0L, 0.0L, kInvalidOperationText},
      {"negative zero by zero", -0.0L, 0.0L, kInvalidOperationText},
      {"NaN by zero", test::QuietNaN(), 0.0L, kInvalidOperationText},
  };
  for (const DivideCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.error == nullptr) {
      Extended quotient = 0;
      ASSERT_NO_THROW(quotient = Divide(c.numerator, c.denominator));
      const Extended expected = c.numerator / c.denominator;
      // NaN is unequal to itself, so the second half accepts a NaN where one is expected, as for 1
      // / NaN; == alone would fail there.
      const bool same = quotient == expected || (quotient != quotient && expected != expected);
      EXPECT_TRUE(same);
      continue;
    }
    try {
      Divide(c.numerator, c.denominator);
      // Reached only when Divide returns; the failure is not fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << "no error raised";
    } catch (const Error& e) {
      EXPECT_EQ(e.Text(), c.error);
    }
  }
}

}  // namespace
}  // namespace vornalis
