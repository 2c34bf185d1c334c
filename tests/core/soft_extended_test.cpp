/*
 * Holds the software x87 extended type to the exact bits of the hardware. Known answers and
 * conversions through binary128 need no x87 unit; where one is available, generated operands also
 * go through both the software operation and the x87 oracle, and the two results must match. In
 * those tests Expect calls a lambda many times, and the lambda draws new operands and returns a
 * description of a mismatch or an empty string. Comparing by Show or BitsOf instead of == also
 * catches a wrong zero sign or NaN payload.
 */
#include "core/soft_extended.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/extended_operands.h"
#include "support/x87_oracle.h"

namespace vornalis {
namespace {

using x87::Bits;
using x87::BitsOf;
using x87::Show;

// An extended significand stores its leading 1 explicitly, so kTop with exponent 0x3fff is the
// value 1, and normal numbers have this bit set.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// signExponent is laid out like the top 16 bits of the x87 format: 0xbfff gives a minus sign and
// exponent 0x3fff, so with kTop it is -1.
SoftExtended Make(unsigned signExponent, std::uint64_t significand) {
  return SoftExtended::FromFields((signExponent & 0x8000u) != 0, signExponent & 0x7fffu,
                                  significand);
}

// Constants written as extended literals and expressions of them are compile-time values.
constexpr SoftExtended kSixth = SoftExtended(1) / 6;
constexpr SoftExtended kLiteral = 0.999L;
// 0.999 lies in [1/2, 1), one exponent below 0x3fff, and 1/6 in [1/8, 1/4), three below. The bits
// of 1/6 repeat 1010 without end; the part cut off exceeds half a unit, so the last digit rounds
// from a to b.
static_assert(kLiteral.BiasedExponent() == 0x3ffe && kLiteral.Significand() == 0xffbe76c8b4395810u);
static_assert(kSixth.BiasedExponent() == 0x3ffc && kSixth.Significand() == 0xaaaaaaaaaaaaaaabu);
static_assert(sqrt(SoftExtended(4)) == 2 && SoftExtended(2) < 3 && -SoftExtended(0) == 0);

// Known answers, taken from x87, so that processors without it check the same bits.
struct KnownAnswer {
  const char* what;
  char op;  // + - * / and 'r' for sqrt
  // The three exponent fields carry the sign in bit 15, as Make expects. Square root reads only a,
  // so its rows leave b as zeros.
  unsigned aExponent;
  std::uint64_t a;
  unsigned bExponent;
  std::uint64_t b;
  unsigned resultExponent;
  std::uint64_t result;
};

// The halfway sums use exponent 0x3fbf, 64 below 0x3fff: that operand is 2^-64, half of the last
// bit of 1. Ties go to the even significand, so kTop stays, kTop | 1 becomes kTop | 2, and all
// ones carry into the next power of two. Exponent 0 has the same scale as exponent 1, so halving
// 0xc000000000000000 at exponent 1 gives 0x6000000000000000 at exponent 0.
const KnownAnswer kKnownAnswers[] = {
    {"1/3", '/', 0x3fff, kTop, 0x4000, 0xc000000000000000u, 0x3ffd, 0xaaaaaaaaaaaaaaabu},
    {"2/3", '/', 0x4000, kTop, 0x4000, 0xc000000000000000u, 0x3ffe, 0xaaaaaaaaaaaaaaabu},
    {"sqrt 2", 'r', 0x4000, kTop, 0, 0, 0x3fff, 0xb504f333f9de6484u},
    {"sqrt 3", 'r', 0x4000, 0xc000000000000000u, 0, 0, 0x3fff, 0xddb3d742c265539eu},
    {"tie after even last bit stays", '+', 0x3fff, kTop, 0x3fbf, kTop, 0x3fff, kTop},
    {"tie after odd last bit goes up", '+', 0x3fff, kTop | 1, 0x3fbf, kTop, 0x3fff, kTop | 2},
    {"carry into the exponent", '+', 0x3fff, ~0ull, 0x3fbf, kTop, 0x4000, kTop},
    {"x - x is +0", '-', 0x3fff, kTop | 7, 0x3fff, kTop | 7, 0, 0},
    {"-0 + -0 is -0", '+', 0x8000, 0, 0x8000, 0, 0x8000, 0},
    {"product overflows to infinity", '*', 0x7ffe, kTop, 0x4000, kTop, 0x7fff, kTop},
    {"product rounds to the largest finite", '*', 0x7ffe, ~0ull, 0x3fff, kTop, 0x7ffe, ~0ull},
    {"product below the smallest subnormal's half is 0", '*', 1, kTop, 0x3fff - 65, kTop, 0, 0},
    {"product at half the smallest subnormal ties to 0", '*', 1, kTop, 0x3fff - 64, kTop, 0, 0},
    {"product above half rounds to the smallest subnormal", '*', 1, kTop, 0x3fff - 64, kTop | 1, 0,
     1},
    {"gradual underflow", '/', 1, 0xc000000000000000u, 0x4000, kTop, 0, 0x6000000000000000u},
    {"subnormal tie rounding up to the smallest normal", '*', 1, kTop, 0x3ffe, ~0ull, 1, kTop},
    {"subnormal sum", '+', 0, 5, 0, 7, 0, 12},
    {"pseudo-denormal is read as exponent 1", '+', 0, kTop | 5, 0, 0, 1, kTop | 5},
    {"x / 0 is infinity", '/', 0x8000 | 0x3fff, kTop, 0, 0, 0xffff, kTop},
    {"0 / 0 is the default NaN", '/', 0, 0, 0, 0, 0xffff, 0xc000000000000000u},
    {"inf - inf is the default NaN", '-', 0x7fff, kTop, 0x7fff, kTop, 0xffff, 0xc000000000000000u},
    {"0 * inf is the default NaN", '*', 0, 0, 0x7fff, kTop, 0xffff, 0xc000000000000000u},
    {"sqrt(-1) is the default NaN", 'r', 0xbfff, kTop, 0, 0, 0xffff, 0xc000000000000000u},
    {"sqrt(-0) is -0", 'r', 0x8000, 0, 0, 0, 0x8000, 0},
    {"signalling NaN comes out quiet", '+', 0x7fff, kTop | 1, 0x3fff, kTop, 0x7fff,
     0xc000000000000001u},
    {"of two quiet NaNs the larger significand", '*', 0x7fff, 0xc000000000000001u, 0xffff,
     0xc000000000000002u, 0xffff, 0xc000000000000002u},
    {"a quiet NaN wins over a signalling one", '+', 0x7fff, 0x8000000000000009u, 0xffff,
     0xc000000000000001u, 0xffff, 0xc000000000000001u},
    {"equal NaN significands give the positive", '-', 0xffff, 0xc000000000000005u, 0x7fff,
     0xc000000000000005u, 0x7fff, 0xc000000000000005u},
    {"an unnormal is invalid, even beside a NaN", '+', 0x3fff, 0x4000000000000000u, 0x7fff,
     0xc000000000000001u, 0xffff, 0xc000000000000000u},
};

// b is ignored for square root, which is the default branch, so a mistyped operator in the table
// would be run as a square root.
SoftExtended Apply(char op, SoftExtended a, SoftExtended b) {
  switch (op) {
    case '+':
      return a + b;
    case '-':
      return a - b;
    case '*':
      return a * b;
    case '/':
      return a / b;
    default:
      return sqrt(a);
  }
}

TEST(SoftExtendedKnownAnswers, GivesTheX87Bits) {
  for (const KnownAnswer& k : kKnownAnswers) {
    SCOPED_TRACE(k.what);
    const SoftExtended result = Apply(k.op, Make(k.aExponent, k.a), Make(k.bExponent, k.b));
    EXPECT_EQ(Show(result), Show(Make(k.resultExponent, k.result)));
  }
}

TEST(SoftExtendedKnownAnswers, IntegerRoundingAndConversions) {
  EXPECT_EQ(llrint(SoftExtended(5) / 2), 2);
  EXPECT_EQ(llrint(SoftExtended(-7) / 2), -4);
  // LLONG_MIN stands both for the true value -2^63 and for arguments without a 64-bit result, as
  // in the x87 integer store. 2^63 - 1/2 is a tie between 2^63 - 1 and 2^63; the even one is 2^63,
  // which no longer fits.
  EXPECT_EQ(llrint(Make(0x3fff + 63, kTop)), LLONG_MIN);   // 2^63 is out of range
  EXPECT_EQ(llrint(Make(0xbfff + 63, kTop)), LLONG_MIN);   // -2^63 is in range
  EXPECT_EQ(llrint(Make(0x3fff + 62, ~0ull)), LLONG_MIN);  // 2^63 - 1/2 rounds out of range
  EXPECT_EQ(llrint(SoftExtended::DefaultNaN()), LLONG_MIN);
  EXPECT_EQ(lrint(SoftExtended(-3) / 2), -2);
  EXPECT_EQ(Show(nearbyint(SoftExtended(-1) / 4)), Show(-SoftExtended(0)));
  EXPECT_EQ(Show(nearbyint(SoftExtended(5) / 2)), Show(SoftExtended(2)));
  EXPECT_EQ(Show(trunc(SoftExtended(-7) / 2)), Show(SoftExtended(-3)));
  // 1/3 is rounded up to the significand 0xaaaaaaaaaaaaaaab. Three times that is 2^65 + 1, and
  // rounding to 64 bits drops the odd 1, so the product is exactly 1.
  EXPECT_EQ(SoftExtended(1) / 3 * 3 == 1, true);
  EXPECT_EQ(SoftExtended(INT64_MIN).Significand(), kTop);
  EXPECT_EQ(Show(SoftExtended(UINT64_MAX)), Show(Make(0x3fff + 63, ~0ull)));
  EXPECT_EQ((SoftExtended(1) / 3).ToDouble(), 1.0 / 3);
  EXPECT_EQ(Show(SoftExtended::FromDouble(0.1)), Show(Make(0x3ffb, 0xccccccccccccd000u)));
}

// binary128 is what long double is on aarch64: its 113 bits round once to 64.
TEST(SoftExtendedKnownAnswers, RoundsBinary128Once) {
  // The high word holds the sign, 15 exponent bits and the first 48 fraction bits. Extended keeps
  // 63 fraction bits, so bit 49 of the low word is the last one kept, bit 48 alone makes a tie,
  // and a lower bit breaks it. Both formats share the exponent bias, so bit 49 with a zero high
  // word is also the smallest extended subnormal.
  const std::uint64_t one = std::uint64_t{0x3fff} << 48;
  const struct {
    const char* what;
    std::uint64_t high, low;
    unsigned exponent;
    std::uint64_t significand;
  } cases[] = {
      {"one", one, 0, 0x3fff, kTop},
      {"tie after an even last bit stays", one, std::uint64_t{1} << 48, 0x3fff, kTop},
      {"just above the tie goes up", one, (std::uint64_t{1} << 48) | 1, 0x3fff, kTop | 1},
      {"tie after an odd last bit goes up", one, std::uint64_t{3} << 48, 0x3fff, kTop | 2},
      {"carry into the exponent", one | 0xffffffffffffu, ~0ull, 0x4000, kTop},
      {"largest binary128 overflows", (std::uint64_t{0x7ffe} << 48) | 0xffffffffffffu, ~0ull,
       0x7fff, kTop},
      {"negative zero", kTop, 0, 0x8000, 0},
      {"binary128 subnormal far below extended's is 0", 0, 1, 0, 0},
      {"smallest extended subnormal", 0, std::uint64_t{1} << 49, 0, 1},
      {"half of it ties to 0", 0, std::uint64_t{1} << 48, 0, 0},
      {"a little more rounds up to it", 0, (std::uint64_t{1} << 48) + 1, 0, 1},
      {"infinity", std::uint64_t{0xffff} << 48, 0, 0xffff, kTop},
      {"signalling NaN comes out quiet", std::uint64_t{0x7fff} << 48, 1, 0x7fff,
       0xc000000000000000u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Show(SoftExtended::FromBinary128(c.high, c.low)),
              Show(Make(c.exponent, c.significand)));
  }
}

TEST(SoftExtendedKnownAnswers, Binary128HoldsEveryExtendedValue) {
  ExtendedOperands operands(5);
  for (int i = 0; i < 100000; ++i) {
    const SoftExtended x = operands.Next();
    // NaNs are left out because FromBinary128 makes a signalling one quiet, so its bits need not
    // come back.
    if (isnan(x)) continue;
    // Through binary128 and back: the same value, a pseudo-denormal as exponent 1.
    const bool pseudoDenormal = x.BiasedExponent() == 0 && x.Significand() >= kTop;
    const Bits expected =
        BitsOf(pseudoDenormal ? SoftExtended::FromFields(x.Negative(), 1, x.Significand()) : x);
    const auto [high, low] = x.ToBinary128();
    ASSERT_EQ(Show(SoftExtended::FromBinary128(high, low)), Show(expected));
  }
}

#if VORNALIS_HAVE_X87

// Runs `count` cases through a check that returns "" or a description of the mismatch, and
// reports the first few mismatches and their number.
void Expect(const char* what, int count, const std::function<std::string()>& check) {
  int failures = 0;
  std::string first;
  for (int i = 0; i < count; ++i) {
    // Each call must draw its own operands; the lambdas capture the generator by reference, so it
    // moves on from case to case.
    std::string failure = check();
    if (failure.empty()) continue;
    if (++failures <= 5) first += "\n  " + failure;
  }
  EXPECT_EQ(failures, 0) << what << ":" << first;
}

struct BinaryOperation {
  const char* name;
  SoftExtended (*soft)(SoftExtended, SoftExtended);
  long double (*hardware)(long double, long double);
};

const BinaryOperation kBinaryOperations[] = {
    {"+", [](SoftExtended a, SoftExtended b) { return a + b; }, x87::Add},
    {"-", [](SoftExtended a, SoftExtended b) { return a - b; }, x87::Subtract},
    {"*", [](SoftExtended a, SoftExtended b) { return a * b; }, x87::Multiply},
    {"/", [](SoftExtended a, SoftExtended b) { return a / b; }, x87::Divide},
};

TEST(SoftExtendedDifferential, ArithmeticGivesTheX87Bits) {
  for (const BinaryOperation& op : kBinaryOperations) {
    ExtendedOperands operands(1);
    Expect(op.name, 150000, [&] {
      const auto [a, b] = operands.NextPair();
      const Bits soft = BitsOf(op.soft(a, b));
      const Bits hard = BitsOf(op.hardware(a.ToLongDouble(), b.ToLongDouble()));
      if (soft == hard) return std::string();
      return Show(a) + " " + op.name + " " + Show(b) + ": " + Show(soft) + ", x87 " + Show(hard);
    });
  }
}

struct UnaryOperation {
  const char* name;
  SoftExtended (*soft)(SoftExtended);
  long double (*hardware)(long double);
};

const UnaryOperation kUnaryOperations[] = {
    {"sqrt", [](SoftExtended a) { return sqrt(a); }, x87::Sqrt},
    {"negate", [](SoftExtended a) { return -a; }, x87::Negate},
    {"fabs", [](SoftExtended a) { return fabs(a); }, x87::Fabs},
    {"nearbyint", [](SoftExtended a) { return nearbyint(a); }, x87::Nearbyint},
    {"trunc", [](SoftExtended a) { return trunc(a); }, x87::Trunc},
};

// Integers and halves, and their neighbours one unit away, where rounding to an integer
// decides.
SoftExtended NearInteger(ExtendedOperands& operands) {
  const std::uint64_t r = operands.Random();
  // The low six bits of r choose how far it is shifted, which spreads the integers over many
  // sizes; dividing by 2 gives whole numbers and halves. A 5 gives 2.5, a tie, while its
  // neighbours 2^-62 above and below must round to 3 and 2.
  const SoftExtended n = SoftExtended(static_cast<std::int64_t>(r >> (r % 64))) / 2;
  const std::uint64_t m = n.Significand();
  switch ((r >> 7) % 3) {
    case 0:
      return n;
    case 1:
      // An all-ones significand stays as it is, since adding 1 would wrap it to 0.
      return SoftExtended::FromFields(n.Negative(), n.BiasedExponent(), m + (m != ~0ull));
    default:
      // Stepping down from kTop would clear the leading bit of a normal number and make an
      // unnormal, so kTop, like zero, is left unchanged.
      return SoftExtended::FromFields(n.Negative(), n.BiasedExponent(), m - (m > kTop));
  }
}

TEST(SoftExtendedDifferential, UnaryOperationsGiveTheX87Bits) {
  for (const UnaryOperation& op : kUnaryOperations) {
    ExtendedOperands operands(2);
    Expect(op.name, 60000, [&] {
      const SoftExtended a = operands.Random() % 4 == 0 ? NearInteger(operands) : operands.Next();
      const Bits soft = BitsOf(op.soft(a));
      const Bits hard = BitsOf(op.hardware(a.ToLongDouble()));
      if (soft == hard) return std::string();
      return std::string(op.name) + "(" + Show(a) + "): " + Show(soft) + ", x87 " + Show(hard);
    });
  }
}

TEST(SoftExtendedDifferential, RoundingToIntegersGivesTheX87Values) {
  ExtendedOperands operands(3);
  Expect("llrint, lrint", 100000, [&] {
    const SoftExtended a = operands.Random() % 2 == 0 ? NearInteger(operands) : operands.Next();
    const long double hard = a.ToLongDouble();
    if (llrint(a) == x87::Llrint(hard) && lrint(a) == x87::Lrint(hard)) return std::string();
    return Show(a) + ": " + std::to_string(llrint(a)) + ", x87 " +
           std::to_string(x87::Llrint(hard));
  });
}

TEST(SoftExtendedDifferential, ComparisonsGiveTheX87Answers) {
  ExtendedOperands operands(4);
  Expect("comparisons", 150000, [&] {
    const auto [a, b] = operands.NextPair();
    const unsigned soft = x87::Comparisons(a, b);
    const unsigned hard = x87::Comparisons(a.ToLongDouble(), b.ToLongDouble());
    if (soft == hard) return std::string();
    return Show(a) + " vs " + Show(b) + ": " + std::to_string(soft) + ", x87 " +
           std::to_string(hard);
  });
}

TEST(SoftExtendedDifferential, ConversionsGiveTheX87Bits) {
  ExtendedOperands operands(5);
  Expect("to double", 100000, [&] {
    const SoftExtended a = operands.Next();
    const auto soft = BitCast<std::uint64_t>(a.ToDouble());
    const auto hard = BitCast<std::uint64_t>(x87::ToDouble(a.ToLongDouble()));
    if (soft == hard) return std::string();
    return Show(a) + ": " + std::to_string(soft) + ", x87 " + std::to_string(hard);
  });
  Expect("from double", 100000, [&] {
    // When r is divisible by 4, its bit 2 picks an exponent field of all ones or zero, and bit 63
    // the sign. Another random number shifted right by 12 to 63 then stays within the 52 fraction
    // bits, so subnormals of many sizes occur.
    const std::uint64_t r = operands.Random();
    // Any bits; every fourth a subnormal or a NaN.
    const std::uint64_t bits = r % 4 ? operands.Random()
                                     : (r & kTop) | ((r >> 2 & 1) ? 0x7ff0000000000000u : 0) |
                                           (operands.Random() >> (12 + r % 52));
    const double d = BitCast<double>(bits);
    const Bits soft = BitsOf(SoftExtended::FromDouble(d));
    const Bits hard = BitsOf(x87::FromDouble(d));
    if (soft == hard) return std::string();
    return std::to_string(bits) + ": " + Show(soft) + ", x87 " + Show(hard);
  });
  Expect("from and to long double", 100000, [&] {
    const SoftExtended a = operands.RandomBits();
    const long double hard = a.ToLongDouble();
    // Nothing may change on this path in either direction: no rounding, and no quieting of a NaN
    // such as FromBinary128 does.
    if (BitsOf(a) == BitsOf(hard) && BitsOf(SoftExtended(hard)) == BitsOf(a)) return std::string();
    return Show(a) + " does not round-trip";
  });
}

TEST(SoftExtendedDifferential, IntegersConvertLikeX87) {
  ExtendedOperands operands(6);
  Expect("integers", 100000, [&] {
    const std::uint64_t r = operands.Random();
    // A shift count drawn separately gives integers of many lengths; unshifted random numbers
    // would nearly all be close to 64 bits long.
    const std::uint64_t u = r >> (operands.Random() % 64);
    const auto i64 = static_cast<std::int64_t>(u);
    const auto i32 = static_cast<std::int32_t>(r);
    // The shift binds before the |, so r fills the low bits and w has up to 127 bits. Unlike the
    // 64-bit and 32-bit values, which fit the significand exactly, such a number may have to be
    // rounded.
    const auto w =
        static_cast<unsigned __int128>(operands.Random()) << (operands.Random() % 64) | r;
    const auto s = static_cast<__int128>(w) >> (r % 64);
    if (BitsOf(SoftExtended(u)) == BitsOf(x87::FromUint64(u)) &&
        BitsOf(SoftExtended(i64)) == BitsOf(x87::FromInt64(i64)) &&
        BitsOf(SoftExtended(i32)) == BitsOf(x87::FromInt32(i32)) &&
        BitsOf(SoftExtended(w)) == BitsOf(x87::FromUint128(w)) &&
        BitsOf(SoftExtended(s)) == BitsOf(x87::FromInt128(s))) {
      return std::string();
    }
    return "integer " + std::to_string(r);
  });
}

#else

// Reports the comparisons as skipped where they are not compiled.
TEST(SoftExtendedDifferential, ComparedWithX87) {
  GTEST_SKIP() << "no x87 unit here to compare with";
}

#endif  // VORNALIS_HAVE_X87

}  // namespace
}  // namespace vornalis
