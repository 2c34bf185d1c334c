#include "core/string_to_soft_extended.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <mpfr.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "support/extended_operands.h"
#include "support/x87_oracle.h"

namespace vornalis {
namespace {

using x87::Show;

SoftExtended Read(const std::string& text, bool& overflow) {
  return StringToSoftExtended(text, overflow);
}

TEST(StringToSoftExtended, KnownTexts) {
  const struct {
    const char* text;
    unsigned signExponent;
    std::uint64_t significand;
    bool overflow;
  } cases[] = {
      {"0", 0, 0, false},
      {"-0", 0x8000, 0, false},
      {"1", 0x3fff, 0x8000000000000000u, false},
      {"0.1", 0x3ffb, 0xcccccccccccccccdu, false},
      {"-2.5e-1", 0xbffd, 0x8000000000000000u, false},
      {"1.18973149535723176502e4932", 0x7ffe, 0xffffffffffffffffu, false},  // largest
      {"1.2e4932", 0x7fff, 0x8000000000000000u, true},
      {"-1e5000", 0xffff, 0x8000000000000000u, true},
      {"3.6451995318824746025e-4951", 0, 1, false},  // smallest subnormal
      {"1.8e-4951", 0, 0, false},                    // below half of it
      {"1e-5000", 0, 0, false},
      {"000123.4500e0002", 0x400c, 0xc0e4000000000000u, false},
  };
  for (const auto& c : cases) {
    bool overflow = !c.overflow;
    const SoftExtended value = Read(c.text, overflow);
    EXPECT_EQ(Show(value), Show(SoftExtended::FromFields((c.signExponent & 0x8000u) != 0,
                                                         c.signExponent & 0x7fffu, c.significand)))
        << c.text;
    EXPECT_EQ(overflow, c.overflow) << c.text;
  }
}

#if VORNALIS_HAVE_X87

// strtold in the C locale, with the overflow that ParseReal reports.
long double Strtold(const std::string& text, bool& overflow) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  errno = 0;
  const long double value = strtold_l(text.c_str(), nullptr, cLocale);
  overflow = errno == ERANGE && std::isinf(value);
  return value;
}

std::string Digits(std::mt19937_64& random, int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + random() % 10);
  return digits;
}

// "[-]digits[.digits][e[+-]digits]" with up to 40 digits on each side of the point and
// exponents across and beyond the whole range.
std::string RandomText(std::mt19937_64& random) {
  std::string text = random() % 2 ? "-" : "";
  text += Digits(random, 1 + static_cast<int>(random() % 40));
  if (random() % 2) text += "." + Digits(random, static_cast<int>(random() % 40));
  if (random() % 4) {
    const int exponent = static_cast<int>(random() % 10400) - 5200;
    text += "e" +
            std::string(exponent < 0   ? "-"
                        : random() % 2 ? "+"
                                       : "") +
            std::to_string(std::abs(exponent));
  }
  return text;
}

// The exact decimal text of the point halfway between x and the next extended value above,
// with `digits` significant digits (enough to be exact when large).
std::string Halfway(SoftExtended x, int digits) {
  mpfr_t value;
  mpfr_init2(value, 128);
  mpfr_set_ld(value, x.ToLongDouble(), MPFR_RNDN);
  mpfr_t ulp;
  mpfr_init2(ulp, 128);
  const int exponent = x.BiasedExponent() == 0 ? 1 : static_cast<int>(x.BiasedExponent());
  mpfr_set_ui_2exp(ulp, 1, exponent - SoftExtended::kBias - 64, MPFR_RNDN);  // half a unit
  mpfr_add(value, value, ulp, MPFR_RNDN);
  mpfr_exp_t decimalExponent = 0;
  char* text =
      mpfr_get_str(nullptr, &decimalExponent, 10, static_cast<size_t>(digits), value, MPFR_RNDN);
  std::string result = text;
  mpfr_free_str(text);
  mpfr_clears(value, ulp, static_cast<mpfr_ptr>(nullptr));
  // "d.ddd" e(exponent - 1)
  const bool negative = result[0] == '-';
  const std::string mantissa = negative ? result.substr(1) : result;
  return (negative ? "-" : "") + mantissa.substr(0, 1) + "." + mantissa.substr(1) + "e" +
         std::to_string(decimalExponent - 1);
}

void ExpectSameAsStrtold(const std::string& text, int& failures) {
  bool softOverflow = false, hardOverflow = false;
  const SoftExtended soft = Read(text, softOverflow);
  const long double hard = Strtold(text, hardOverflow);
  if (x87::BitsOf(soft) == x87::BitsOf(hard) && softOverflow == hardOverflow) return;
  if (++failures <= 5) {
    ADD_FAILURE() << "'" << text << "': " << Show(soft) << (softOverflow ? " overflow" : "")
                  << ", strtold " << Show(x87::BitsOf(hard)) << (hardOverflow ? " overflow" : "");
  }
}

TEST(StringToSoftExtended, SameAsStrtoldOnRandomTexts) {
  std::mt19937_64 random(21);
  int failures = 0;
  for (int i = 0; i < 60000; ++i) ExpectSameAsStrtold(RandomText(random), failures);
}

// Exact ties between two extended values, and the texts one unit in the last digit away, at
// ordinary magnitudes and at both ends of the range (subnormals, overflow).
TEST(StringToSoftExtended, SameAsStrtoldAtHalfwayPoints) {
  ExtendedOperands operands(22);
  int failures = 0;
  for (int i = 0; i < 3000; ++i) {
    SoftExtended x = i % 2 ? operands.ShortSignificand() : operands.Extreme();
    if (isnan(x) || isinf(x)) continue;
    x = fabs(x);
    const bool far = x.BiasedExponent() < 0x3fff - 200 || x.BiasedExponent() > 0x3fff + 200;
    const std::string tie = Halfway(x, far ? 5000 : 400);  // exact, trailing zeros and all
    ExpectSameAsStrtold(tie, failures);
    ExpectSameAsStrtold("-" + tie, failures);
    // Just above the tie: a 1 far beyond the exact digits.
    const std::size_t e = tie.find('e');
    ExpectSameAsStrtold(tie.substr(0, e) + "0000000001" + tie.substr(e), failures);
    // Just below: the tie cut to 30 digits.
    ExpectSameAsStrtold(tie.substr(0, 31) + tie.substr(e), failures);
  }
  // The overflow threshold: halfway above the largest finite value rounds to infinity.
  ExpectSameAsStrtold(Halfway(SoftExtended::FromFields(false, 0x7ffe, ~0ull), 5000), failures);
}

TEST(StringToSoftExtended, SameAsStrtoldOnLongMantissas) {
  std::mt19937_64 random(23);
  int failures = 0;
  for (int i = 0; i < 2000; ++i) {
    std::string text = Digits(random, 1 + static_cast<int>(random() % 3)) + "." +
                       Digits(random, 100 + static_cast<int>(random() % 900));
    text += "e" + std::to_string(static_cast<int>(random() % 9800) - 4900);
    ExpectSameAsStrtold(text, failures);
  }
}

#else

TEST(StringToSoftExtended, ComparedWithX87) {
  GTEST_SKIP() << "no x87 unit here to compare with";
}

#endif  // VORNALIS_HAVE_X87

}  // namespace
}  // namespace vornalis
