/*
 * Holds the two-word arithmetic of UInt128 to the compiler's unsigned __int128, which serves as
 * the reference for reciprocals, division, square roots and the portable product. Each test loops
 * over drawn operands and uses the loop index to mix in edge values. Mismatches stop the test and
 * print the operands in hex. Where the compiler has no such type, one skipped test takes the place
 * of them all.
 */
#include "core/uint128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/extended_operands.h"

namespace vornalis {
namespace {

#if defined(__SIZEOF_INT128__)

using Wide = unsigned __int128;

Wide ToWide(UInt128 x) {
  // hi is widened before the shift, since shifting a 64-bit word by 64 is undefined.
  return static_cast<Wide>(x.hi) << 64 | x.lo;
}

std::string Hex(std::uint64_t x) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(x));
  return text;
}

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kOnes = ~std::uint64_t{0};

// Divisors at the ends of the range and of the reciprocal table's intervals, then random.
std::uint64_t Divisor(ExtendedOperands& random, int i) {
  const std::uint64_t edges[] = {kTop,
                                 kTop + 1,
                                 kOnes,
                                 kOnes - 1,
                                 0xff00000000000000u,
                                 0xfeffffffffffffffu,
                                 0x8080808080808080u,
                                 0xc000000000000000u};
  if (i < 8) return edges[i];
  const std::uint64_t r = random.Random();
  // The top bit is set either way, which the reciprocal relies on. Every third divisor also loses
  // its low 0 to 54 bits: r % 55 = 8 clears the lowest eight.
  return i % 3 == 0 ? (r & ~((std::uint64_t{1} << (r % 55)) - 1)) | kTop : r | kTop;
}

TEST(UInt128, ReciprocalIsTheFloorOfTwoTo128MinusOneOverD) {
  ExtendedOperands random(31);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t d = Divisor(random, i);
    // For d from 2^63 up, the full quotient lies between 2^64 and 2^65, so the cast drops exactly
    // 2^64. For d = kTop it is 2^65 - 1, which leaves all ones.
    const auto expected = static_cast<std::uint64_t>(~Wide{0} / d);  // minus 2^64
    ASSERT_EQ(Hex(Reciprocal(d)), Hex(expected)) << "d " << Hex(d);
  }
}

TEST(UInt128, DivisionByReciprocalGivesQuotientAndRemainder) {
  ExtendedOperands random(32);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t d = Divisor(random, i % 1000);
    // The largest numerators (hi = d - 1, lo all ones) are where corrections happen.
    const std::uint64_t hi = i % 4 == 0 ? d - 1 : random.Random() % d;
    const std::uint64_t lo = i % 5 == 0 ? kOnes : random.Random();
    // hi is below d in both cases, so n / d fits in 64 bits and the casts below lose nothing.
    const QuotientRemainder qr = DivideByReciprocal(hi, lo, d, Reciprocal(d));
    const Wide n = static_cast<Wide>(hi) << 64 | lo;
    ASSERT_EQ(Hex(qr.quotient), Hex(static_cast<std::uint64_t>(n / d))) << Hex(hi) << Hex(lo);
    ASSERT_EQ(Hex(qr.remainder), Hex(static_cast<std::uint64_t>(n % d))) << Hex(hi) << Hex(lo);
    const QuotientRemainder fast = Divide(hi, lo, d);
    ASSERT_EQ(Hex(fast.quotient), Hex(qr.quotient)) << Hex(hi) << Hex(lo);
    ASSERT_EQ(Hex(fast.remainder), Hex(qr.remainder)) << Hex(hi) << Hex(lo);
  }
}

TEST(UInt128, SquareRootIsTheFloorWithItsRemainder) {
  ExtendedOperands random(33);
  for (int i = 0; i < 200000; ++i) {
    UInt128 x{random.Random() | (std::uint64_t{1} << 62), random.Random()};
    const std::uint64_t s = random.Random() | kTop;
    const Wide square = static_cast<Wide>(s) * s;
    switch (i % 6) {
      case 0:  // perfect squares and their neighbours: exact roots and remainders 0 or 2s
        x = {static_cast<std::uint64_t>(square >> 64), static_cast<std::uint64_t>(square)};
        break;
      case 1:
        // This has root s - 1 and remainder 2(s - 1), the largest a floor root can leave: 99 gives
        // 9 and 18.
        x = {static_cast<std::uint64_t>((square - 1) >> 64),
             static_cast<std::uint64_t>(square - 1)};
        break;
      case 2:  // both ends of the range
        x = i % 12 == 2 ? UInt128{std::uint64_t{1} << 62, random.Random() % 4}
                        : UInt128{kOnes, kOnes - random.Random() % 4};
        break;
      default:
        break;
    }
    if (x.hi < (std::uint64_t{1} << 62)) continue;  // 1 - 1 wraps below the range
    const RootRemainder rr = SquareRoot(x);
    const Wide root = rr.root;
    const Wide remainder = ToWide(x) - root * root;
    // Checked first, because a root too large would make the remainder wrap. With the next bound
    // it proves root * root <= x < (root + 1)^2.
    ASSERT_LE(root * root, ToWide(x)) << Hex(x.hi) << Hex(x.lo);
    ASSERT_LE(remainder, 2 * root) << Hex(x.hi) << Hex(x.lo);
    ASSERT_EQ(ToWide(rr.remainder), remainder) << Hex(x.hi) << Hex(x.lo);
  }
}

TEST(UInt128, PortableProductMatchesTheCompilers) {
  ExtendedOperands random(34);
  for (int i = 0; i < 200000; ++i) {
    // Shifting a by 0 to 63 bits brings in short factors too.
    const std::uint64_t a = i < 4 ? kOnes - i : random.Random() >> (i % 64);
    const std::uint64_t b = i < 4 ? kOnes : random.Random();
    ASSERT_EQ(ToWide(MulWidePortable(a, b)), static_cast<Wide>(a) * b) << Hex(a) << Hex(b);
  }
}

#else

TEST(UInt128, ComparedWithUnsignedInt128) {
  GTEST_SKIP() << "no unsigned __int128 here to compare with";
}

#endif

}  // namespace
}  // namespace vornalis
