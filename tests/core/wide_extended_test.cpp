/*
 * Holds WideExtended to SoftExtended's answers by sending the same operands through both types and
 * comparing packed bits. Where the packed result is no normal number or zero, the wide exponent
 * must show that instead. Fixed cases cover the signs of zeros, integer conversion and the errors
 * raised, and a last test compares stores to Real6. The random loops count every mismatch,
 * describe the first five in one string and assert once at the end.
 */
#include "core/wide_extended.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

#include "core/real6.h"
#include "support/extended_operands.h"
#include "support/x87_oracle.h"

namespace vornalis {
namespace {

using soft_extended_detail::Classify;
using soft_extended_detail::Kind;
using x87::BitsOf;
using x87::Show;

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// The values a WideExtended holds: normal numbers and zeros.
bool Holds(SoftExtended x) {
  // Asked of operands and of expected results alike: operands that fail are skipped, while a
  // failing result sends the arithmetic test to LeftTheRange.
  const Kind kind = Classify(x);
  return kind == Kind::kNormal || kind == Kind::kZero;
}

bool LeftTheRange(WideExtended x) {
  // Biased exponents 1 to 0x7ffe belong to packed normal numbers; 0 marks subnormals and 0x7fff
  // infinities and NaNs. A zero significand does not count as leaving, whatever its exponent.
  return x.Significand() != 0 && (x.Exponent() < 1 || x.Exponent() > 0x7ffe);
}

// One operation in both types. The lambdas capture nothing, so they convert to plain function
// pointers.
struct BinaryOperation {
  const char* name;
  SoftExtended (*soft)(SoftExtended, SoftExtended);
  WideExtended (*wide)(WideExtended, WideExtended);
  // Set for AddSameSigns, which is compared only on operands whose signs agree.
  bool sameSignsOnly = false;
};

const BinaryOperation kBinaryOperations[] = {
    {"+", [](SoftExtended a, SoftExtended b) { return a + b; },
     [](WideExtended a, WideExtended b) { return a + b; }},
    {"-", [](SoftExtended a, SoftExtended b) { return a - b; },
     [](WideExtended a, WideExtended b) { return a - b; }},
    {"*", [](SoftExtended a, SoftExtended b) { return a * b; },
     [](WideExtended a, WideExtended b) { return a * b; }},
    {"/", [](SoftExtended a, SoftExtended b) { return a / b; },
     [](WideExtended a, WideExtended b) { return Divide(a, b); }},
    {"+ of same signs", [](SoftExtended a, SoftExtended b) { return a + b; },
     [](WideExtended a, WideExtended b) { return WideExtended::AddSameSigns(a, b); }, true},
};

// Where SoftExtended's result is a normal number or a zero, the wide one packs to its bits;
// where it is not, the wide exponent shows that the result left the range.
TEST(WideExtended, ArithmeticGivesSoftExtendedsBitsInsideTheRange) {
  for (const BinaryOperation& op : kBinaryOperations) {
    ExtendedOperands operands(7);
    int compared = 0, beyond = 0, failures = 0;
    std::string first;
    for (int i = 0; i < 200000; ++i) {
      const auto [a, b] = operands.NextPair();
      // The first character of the name picks out division. A zero divisor raises an error instead
      // of giving a result, and has its own test below.
      if (!Holds(a) || !Holds(b) || (op.name[0] == '/' && b == 0)) continue;
      if (op.sameSignsOnly && a.Negative() != b.Negative()) continue;
      const SoftExtended expected = op.soft(a, b);
      const WideExtended wide = op.wide(WideExtended(a), WideExtended(b));
      std::string failure;
      if (Holds(expected)) {
        ++compared;
        if (BitsOf(wide.ToSoftExtended()) != BitsOf(expected)) {
          failure = Show(a) + " " + op.name + " " + Show(b) + ": " + Show(wide.ToSoftExtended()) +
                    ", expected " + Show(expected);
        }
      } else {
        ++beyond;
        // Halving the smallest normal number, for example, takes the exponent from 1 to 0, which
        // packed form can only hold as a subnormal.
        if (!LeftTheRange(wide)) failure = Show(a) + " " + op.name + " " + Show(b) + " stayed";
      }
      if (!failure.empty() && ++failures <= 5) first += "\n  " + failure;
    }
    EXPECT_EQ(failures, 0) << op.name << ":" << first;
    // Guards against an empty success: if the filters above skipped nearly every pair, no failure
    // could show.
    EXPECT_GT(compared, 50000) << op.name;
    EXPECT_GT(beyond, 0) << op.name << ": the operands never leave the range";
  }
}

// Values with 40-bit significands as stored reals have, at exponents a few places apart: equal
// and neighbouring magnitudes, sums that carry, and differences that cancel.
TEST(WideExtended, ShortSumsGiveSoftExtendedsBits) {
  ExtendedOperands operands(10);
  const auto shortValue = [&](int exponent) {
    // One random word supplies everything: bits 0 to 2 choose the pattern, bit 3 the sign, and the
    // upper bits the significand. The mask clears the low 24 bits, so the choosing bits do not
    // reach the significand.
    const std::uint64_t bits = operands.Random();
    std::uint64_t significand = (bits | kTop) & ~((std::uint64_t{1} << 24) - 1);
    if ((bits & 7) == 0) significand |= ~std::uint64_t{0} << 50;       // carries
    // The shift is 0 to 31, so the second bit stays within the 40 kept. A shift of 0 gives kTop
    // alone, and two of those at one exponent add up to 2^64.
    if ((bits & 7) == 1) significand = kTop | (kTop >> (bits >> 59));  // sums of exactly 2^64
    return SoftExtended::FromFields((bits & 8) != 0, static_cast<unsigned>(exponent), significand);
  };
  int failures = 0;
  std::string first;
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t choice = operands.Random();
    const int exponent = 16383 + static_cast<int>(choice % 61) - 30;
    const SoftExtended a = shortValue(exponent);
    // b lies up to 25 places from a. At 24 places two 40-bit significands span exactly 64 bits; at
    // 25 they span 65, so the sum can need rounding.
    SoftExtended b = shortValue(exponent + static_cast<int>((choice >> 8) % 51) - 25);
    // Three of five rounds replace b: with -a for full cancellation, with a for doubling, or with
    // a close neighbour of opposite sign. The other two keep the independent value.
    if ((choice >> 16) % 5 == 0) b = -a;
    if ((choice >> 16) % 5 == 2) b = a;
    if ((choice >> 16) % 5 == 1) {
      // Flips the lowest bit a short significand can have, so the difference is 2^24 and must move
      // up 39 places to be normalized.
      const std::uint64_t neighbour = a.Significand() ^ (std::uint64_t{1} << 24);
      b = SoftExtended::FromFields(!a.Negative(), a.BiasedExponent(), neighbour);
    }
    const SoftExtended expected = a + b;
    const SoftExtended got =
        WideExtended::AddShort(WideExtended(a), WideExtended(b)).ToSoftExtended();
    if (BitsOf(got) != BitsOf(expected) && ++failures <= 5) {
      first +=
          "\n  " + Show(a) + " + " + Show(b) + ": " + Show(got) + ", expected " + Show(expected);
    }
  }
  EXPECT_EQ(failures, 0) << first;
}

TEST(WideExtended, SquareRootAndComparisonsGiveSoftExtendedsAnswers) {
  ExtendedOperands operands(8);
  int failures = 0;
  std::string first;
  for (int i = 0; i < 200000; ++i) {
    const auto [a, b] = operands.NextPair();
    if (!Holds(a) || !Holds(b)) continue;
    const WideExtended wa(a), wb(b);
    std::string failure;
    // The root is taken of the magnitude, since a negative number would raise an error; the
    // comparisons below use the signed values.
    const SoftExtended root = sqrt(fabs(a));
    if (BitsOf(Sqrt(WideExtended(fabs(a))).ToSoftExtended()) != BitsOf(root)) {
      failure = "sqrt " + Show(fabs(a));
    } else if ((wa < wb) != (a < b) || (wa > wb) != (a > b) || (wa == wb) != (a == b)) {
      failure = "compare " + Show(a) + " with " + Show(b);
    }
    if (!failure.empty() && ++failures <= 5) first += "\n  " + failure;
  }
  EXPECT_EQ(failures, 0) << first;
}

TEST(WideExtended, ZerosKeepTheirSignsAsOnX87) {
  const WideExtended plus, minus = -WideExtended();
  const WideExtended one = 1;
  // Opposite zeros, and a number minus itself, add up to plus zero; only two minus zeros keep the
  // minus.
  EXPECT_FALSE((plus + minus).Negative());
  EXPECT_TRUE((minus + minus).Negative());
  EXPECT_FALSE((one - one).Negative());
  EXPECT_TRUE((minus * one).Negative());
  EXPECT_TRUE(Divide(minus, one).Negative());
  // Minus zero is a valid operand here, unlike minus one in the error test below.
  EXPECT_TRUE(Sqrt(minus).Negative());
  EXPECT_EQ(plus, minus);
  EXPECT_FALSE(minus < plus);
}

TEST(WideExtended, IntegersConvertExactly) {
  // INT_MIN is the hard one: its magnitude, 2^31, does not fit in a 32-bit int, so negating it as
  // an int would overflow.
  for (const std::int32_t n : {0, 1, -1, 3, -13, 1 << 30, INT_MAX, INT_MIN, -123456789}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(BitsOf(WideExtended(n).ToSoftExtended()), BitsOf(SoftExtended(n)));
  }
}

struct ErrorCase {
  const char* name;
  // A std::function, because the operations capture local values by reference.
  std::function<void()> operation;
  const char* text;
};

TEST(WideExtended, RaisesTheErrorsOfTheStoreThatWouldFollow) {
  const WideExtended zero, one = 1;
  const ErrorCase cases[] = {
      {"zero by zero", [&] { Divide(zero, zero); }, kInvalidOperationText},
      {"one by zero", [&] { Divide(one, zero); }, kDivisionByZeroText},
      {"minus one by minus zero", [&] { Divide(-one, -zero); }, kDivisionByZeroText},
      {"root of minus one", [&] { Sqrt(-one); }, kInvalidOperationText},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.operation();
      // Reached only when the operation returns. It records the failure without leaving the loop,
      // so the remaining cases still run.
      ADD_FAILURE() << "no error raised";
    } catch (const Error& e) {
      EXPECT_EQ(e.Text(), c.text);
    }
  }
}

#if !VORNALIS_HARDWARE_EXTENDED

// A store from the wide type rounds as a store from the packed one: the same bits, the same
// overflow error, and 0 below the range; values beyond the extended range too.
TEST(WideExtended, StoresRoundAsFromThePackedValue) {
  ExtendedOperands operands(9);
  int failures = 0;
  std::string first;
  for (int i = 0; i < 200000; ++i) {
    const SoftExtended x = operands.Next();
    if (!Holds(x)) continue;
    std::string expected, got;
    try {
      // The outcome is kept as text, either the value read back or the error's message, so that
      // one string comparison covers both.
      expected = Show(Extended(Real6(x)));
    } catch (const Error& e) {
      expected = e.Text();
    }
    try {
      const Real6 stored = WideExtended(x);
      got = Show(Extended(stored));
      // The stored value must also read back alike through both types; the added words make got
      // differ from expected if it does not.
      if (BitsOf(WideExtended(stored).ToSoftExtended()) != BitsOf(Extended(stored))) {
        got += " read back differently";
      }
    } catch (const Error& e) {
      got = e.Text();
    }
    if (got != expected && ++failures <= 5)
      first += "\n  " + Show(x) + ": " + got + ", expected " + expected;
  }
  EXPECT_EQ(failures, 0) << first;

  // Exponents no packed value can carry: -40000 is far below 1, and 40000 is above 0x7ffe, which
  // is 32766.
  EXPECT_EQ(Extended(Real6(WideExtended::FromFields(true, -40000, kTop))), 0);
  EXPECT_THROW(Real6(WideExtended::FromFields(false, 40000, kTop)), Error);
  EXPECT_TRUE(Identical(Real6(WideExtended::FromFields(true, 0, 0)), Real6()));
}

#endif

}  // namespace
}  // namespace vornalis
