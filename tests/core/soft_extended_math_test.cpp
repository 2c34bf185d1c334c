/*
 * Checks the software sine, cosine, logarithm and exponential of SoftExtended in three ways: fixed
 * results for special arguments, bit equality with a 256-bit MPFR computation rounded to extended,
 * and closeness to the long double library functions. The last two need an x87 long double and
 * give way to a skipped test elsewhere. Results are mostly compared through Show or BitsOf,
 * because an ordinary comparison cannot tell -0 from +0 and finds no NaN equal to itself.
 */
#include "core/soft_extended_math.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <string>

#include "support/extended_operands.h"
#include "support/x87_oracle.h"

namespace vornalis {
namespace {

using x87::Show;

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

TEST(SoftExtendedMath, SpecialArguments) {
  const SoftExtended inf = SoftExtended::Infinity();
  const SoftExtended nan = SoftExtended::DefaultNaN();
  const SoftExtended negativeZero = -SoftExtended(0);
  const SoftExtended signalling = SoftExtended::FromFields(false, 0x7fff, kTop | 3);
  // A nonzero exponent with the top significand bit clear is an encoding that x87 refuses as an
  // operand, so the result must be the default NaN.
  const SoftExtended unnormal = SoftExtended::FromFields(false, 0x3fff, 1);
  const struct {
    const char* what;
    SoftExtended result, expected;
  } cases[] = {
      {"sin(-0)", sin(negativeZero), negativeZero},
      {"cos(-0)", cos(negativeZero), SoftExtended(1)},
      {"sin(inf)", sin(inf), nan},
      {"cos(-inf)", cos(-inf), nan},
      {"log(0)", log(SoftExtended(0)), -inf},
      {"log(-0)", log(negativeZero), -inf},
      {"log(-1)", log(SoftExtended(-1)), nan},
      {"log(inf)", log(inf), inf},
      {"log(1)", log(SoftExtended(1)), SoftExtended(0)},
      {"exp(-inf)", exp(-inf), SoftExtended(0)},
      {"exp(inf)", exp(inf), inf},
      {"exp(0)", exp(negativeZero), SoftExtended(1)},
      {"exp(20000) overflows", exp(SoftExtended(20000)), inf},
      {"exp(-20000) underflows to +0", exp(SoftExtended(-20000)), SoftExtended(0)},
      {"a signalling NaN comes back quiet", sin(signalling),
       SoftExtended::FromFields(false, 0x7fff, kTop | SoftExtended::kQuietBit | 3)},
      {"an unnormal is invalid", exp(unnormal), nan},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Show(c.result), Show(c.expected)) << c.what;
  }
}

TEST(SoftExtendedMath, KeepsToX87RangeWhateverTheCallersMpfrRange) {
  // Computed before the range is narrowed: exp(1000) is about 2^1443, far above the limit near
  // 2^100 set below, so using the caller's range would give infinity instead.
  const SoftExtended expected = exp(SoftExtended(1000));
  const mpfr_exp_t savedMin = mpfr_get_emin(), savedMax = mpfr_get_emax();
  mpfr_set_emin(-100);
  mpfr_set_emax(100);
  EXPECT_EQ(Show(exp(SoftExtended(1000))), Show(expected));
  EXPECT_EQ(mpfr_get_emin(), -100);
  EXPECT_EQ(mpfr_get_emax(), 100);
  // MPFR keeps this range as shared state, so leaving it narrowed would disturb later tests.
  mpfr_set_emin(savedMin);
  mpfr_set_emax(savedMax);
}

#if VORNALIS_HAVE_X87

struct Function {
  const char* name;
  SoftExtended (*soft)(SoftExtended);
  int (*mpfr)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
};

const Function kFunctions[] = {
    {"sin", [](SoftExtended x) { return sin(x); }, mpfr_sin},
    {"cos", [](SoftExtended x) { return cos(x); }, mpfr_cos},
    {"log", [](SoftExtended x) { return log(x); }, mpfr_log},
    {"exp", [](SoftExtended x) { return exp(x); }, mpfr_exp},
};

// The value at 256 bits, rounded to x87 extended by MPFR's own conversion to long double:
// another path than the one under test, subnormals included.
long double Reference(int (*function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), long double x) {
  mpfr_t argument, result;
  // The list of variables is variadic and ends at a null pointer, which must have the type
  // mpfr_ptr; a bare NULL could be passed as an integer.
  mpfr_inits2(256, argument, result, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_ld(argument, x, MPFR_RNDN);
  function(result, argument, MPFR_RNDN);
  const long double value = mpfr_get_ld(result, MPFR_RNDN);
  mpfr_clears(argument, result, static_cast<mpfr_ptr>(nullptr));
  return value;
}

TEST(SoftExtendedMath, CorrectlyRoundedInX87Format) {
  ExtendedOperands operands(11);
  for (const Function& f : kFunctions) {
    int failures = 0;
    for (int i = 0; i < 3000; ++i) {
      SoftExtended x = operands.Realistic();
      // Arguments whose exponentials are subnormal or overflow, and huge angles.
      if (i % 5 == 0) x = SoftExtended(-11400) + SoftExtended(i % 97) / 2 + x / 1000000;
      // The largest finite value is near exp(11356.5), so 11350 leaves little room before
      // overflow. Where the divisors coincide the later line wins: i = 77 ends as a huge angle.
      if (i % 7 == 0) x = SoftExtended(11350) + operands.Realistic() / 1000000000;
      if (i % 11 == 0) x = SoftExtended::FromFields(false, 0x3fff + 60 + i % 3000, x.Significand());
      if (std::string(f.name) == "log") x = fabs(x);
      const long double expected = Reference(f.mpfr, x.ToLongDouble());
      const SoftExtended result = f.soft(x);
      if (x87::BitsOf(result) != x87::BitsOf(expected) && ++failures <= 5) {
        ADD_FAILURE() << f.name << "(" << Show(x) << ") = " << Show(result) << ", expected "
                      << Show(x87::BitsOf(expected));
      }
    }
  }
}

// The x87 functions are not correctly rounded, but within a few units: a check that the
// arguments and results keep their scale on the way through MPFR.
TEST(SoftExtendedMath, CloseToTheX87Functions) {
  const struct {
    const char* name;
    SoftExtended (*soft)(SoftExtended);
    long double (*hardware)(long double);
  } functions[] = {
      {"sin", [](SoftExtended x) { return sin(x); }, sinl},
      {"cos", [](SoftExtended x) { return cos(x); }, cosl},
      {"log", [](SoftExtended x) { return log(fabs(x)); },
       [](long double x) { return logl(fabsl(x)); }},
      {"exp", [](SoftExtended x) { return exp(x); }, expl},
  };
  ExtendedOperands operands(12);
  for (const auto& f : functions) {
    for (int i = 0; i < 2000; ++i) {
      // Below 2^13 in magnitude: within exp's range.
      const SoftExtended r = operands.Realistic();
      // Remainders 0 to 32 give exponents from 2^-20 to 2^12, with the sign and significand kept.
      const SoftExtended x = SoftExtended::FromFields(
          r.Negative(), 0x3fff - 20 + r.BiasedExponent() % 33, r.Significand());
      const long double soft = f.soft(x).ToLongDouble();
      const long double hard = f.hardware(x.ToLongDouble());
      // The allowance is relative: for a result of 1 it is 2^-60, eight units of the last place,
      // which is 2^-63 there, and it shrinks along with results near zero.
      EXPECT_LE(fabsl(soft - hard), fabsl(hard) * 0x1p-60L) << f.name << "(" << Show(x) << ")";
    }
  }
}

#else

// Keeps the suite visible in the report as skipped where the comparisons are not compiled.
TEST(SoftExtendedMath, ComparedWithX87) {
  GTEST_SKIP() << "no x87 unit here to compare with";
}

#endif  // VORNALIS_HAVE_X87

}  // namespace
}  // namespace vornalis
