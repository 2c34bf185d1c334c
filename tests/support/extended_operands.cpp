/*
 * Builds x87-format operands by cutting words from one seeded generator into sign, biased exponent
 * and significand. Next picks among five kinds of operand by weight, and NextPair either derives
 * its second operand from the first or draws it independently. Every draw advances the shared
 * random_ state, so a run repeats only with the same seed and the same order of calls. Adding or
 * moving a draw changes the operands that follow.
 */
#include "support/extended_operands.h"

#include <iterator>

namespace vornalis {

namespace {

// The explicit integer bit: set in every normal significand, and clear under a nonzero exponent
// only in invalid encodings.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kOnes = ~std::uint64_t{0};

// Raw fields rather than a number, so the table can also hold encodings that no arithmetic result
// would have.
struct Fields {
  bool negative;
  // Biased by 0x3fff. With a nonzero exponent the value is significand * 2^(exponent - 0x3fff -
  // 63), so 0x4000 with 0xc000000000000000 is 1.5 * 2 = 3.
  unsigned exponent;
  std::uint64_t significand;
};

// Zeros, infinities, NaNs, x87's invalid encodings, the ends of the subnormal, normal and
// stored (Real6) ranges, and significands that carry into the exponent when rounded up.
constexpr Fields kEdges[] = {
    {false, 0, 0},
    {true, 0, 0},
    {false, 0x7fff, kTop},  // infinity
    {true, 0x7fff, kTop},
    {true, 0x7fff, 0xc000000000000000u},   // the default NaN
    {false, 0x7fff, 0xc000000000001234u},  // quiet NaN with a payload
    {true, 0x7fff, 0x8000000000000001u},   // signalling NaNs
    {false, 0x7fff, 0xa5a5a5a5a5a5a5a5u},
    {false, 0x7fff, 0},                    // pseudo-infinity
    {false, 0x7fff, 0x4000000000000000u},  // pseudo-NaN
    {false, 0x3fff, 0x4000000000000000u},  // unnormal
    {true, 0x4000, 0},                     // pseudo-zero
    {false, 0, 1},                         // smallest subnormal
    {true, 0, kTop - 1},                   // largest subnormal
    {false, 0, kTop | 5},                  // pseudo-denormal
    {false, 1, kTop},                      // smallest normal
    {false, 0x7ffe, kOnes},                // largest finite
    {true, 0x7ffe, kOnes},
    {false, 0x7ffe, kTop},
    {false, 0x3fff, kTop},  // 1
    {true, 0x3fff, kTop},
    {false, 0x3fff, kTop | 1},                   // 1 + ulp
    {false, 0x3fff, kOnes},                      // 2 - ulp
    {false, 0x3ffe, kTop},                       // 1/2
    {false, 0x4000, 0xc000000000000000u},        // 3
    {false, 0x3fff - 128, kTop},                 // 2^-128, the smallest stored real
    {false, 0x3fff + 126, 0xffffffffff000000u},  // (2 - 2^-39) 2^126, the largest
    {true, 0x3fff + 126, 0xffffffffff000000u},
    {false, 0x3fff + 127, kTop},
    {false, 0x3fff + 62, kOnes},  // 2^63 - 1/2
    {true, 0x3fff + 63, kTop},    // -2^63
    {false, 0x3fff + 63, kTop},
    {false, 0x3fff - 1, 0xc000000000000000u},  // 3/4
    {false, 0x3fff + 1, 0xa000000000000000u},  // 2.5
    {false, 0x3fff - 16382, kTop},             // 2^-16382
    {false, 0x3fff + 1023, kOnes},             // beyond double
    {false, 0x3fff - 1074, kTop},              // double's smallest subnormal
    {false, 0x3fff - 1075, kTop},
    {false, 0x3fff + 1023, 0xfffffffffffff800u},  // largest double
    {false, 0x3fff + 1023, 0xfffffffffffffc00u},  // tie above it
};

SoftExtended FromFields(const Fields& f) {
  return SoftExtended::FromFields(f.negative, f.exponent, f.significand);
}

}  // namespace

SoftExtended ExtendedOperands::RandomBits() {
  const std::uint64_t high = random_();
  // Bit 0 gives the sign and bits 17 to 31 the exponent. The integer bit is left to chance, which
  // is what lets invalid encodings through.
  return SoftExtended::FromFields((high & 1) != 0, static_cast<unsigned>(high >> 17) & 0x7fffu,
                                  random_());
}

SoftExtended ExtendedOperands::Realistic() {
  const std::uint64_t high = random_();
  // The remainder runs from 0 to 140, so the unbiased exponent lies in -70..70.
  const auto exponent = static_cast<unsigned>(0x3fff - 70 + static_cast<int>(high % 141));
  return SoftExtended::FromFields((high >> 32 & 1) != 0, exponent, random_() | kTop);
}

SoftExtended ExtendedOperands::ShortSignificand() {
  const std::uint64_t high = random_();
  const int bits = 1 + static_cast<int>(high % 64);
  // Setting bit 0 before the shift fixes the lowest set bit at 64 - bits. With bits = 3 the shift
  // is 61, and the result is 0xa000000000000000 or 0xe000000000000000 once the top bit is set.
  std::uint64_t significand = (random_() | 1) << (64 - bits);
  significand |= kTop;
  // Also runs of ones, which carry all the way when rounded up.
  if ((high >> 8) % 4 == 0) significand = kOnes << (high >> 16) % 64;
  const auto exponent = static_cast<unsigned>(0x3fff - 40 + static_cast<int>((high >> 24) % 81));
  return SoftExtended::FromFields((high >> 40 & 1) != 0, exponent, significand);
}

SoftExtended ExtendedOperands::Edge() {
  return FromFields(kEdges[random_() % std::size(kEdges)]);
}

SoftExtended ExtendedOperands::Extreme() {
  const std::uint64_t high = random_();
  std::uint64_t significand = random_();
  unsigned exponent = 0;
  switch (high % 4) {
    case 0:  // subnormal, at any width
      // A shift of 0 can leave the integer bit set, which with exponent 0 makes a pseudo-denormal.
      significand >>= (high >> 8) % 64;
      break;
    case 1:
      exponent = 1 + static_cast<unsigned>((high >> 8) % 80);
      significand |= kTop;
      break;
    case 2:
      exponent = 0x7ffe - static_cast<unsigned>((high >> 8) % 80);
      significand |= kTop;
      break;
    default:  // around double's range ends
      // The offset is -35..34, giving unbiased exponents 989..1058 or -1109..-1040, on both sides
      // of each limit.
      exponent = static_cast<unsigned>(0x3fff + ((high >> 8 & 1) ? 1024 : -1074) +
                                       static_cast<int>((high >> 16) % 70) - 35);
      significand |= kTop;
      break;
  }
  return SoftExtended::FromFields((high >> 40 & 1) != 0, exponent, significand);
}

SoftExtended ExtendedOperands::Next() {
  // Weights in eighths: one for raw bits, three realistic, two short, one edge and one extreme.
  switch (random_() % 8) {
    case 0:
      return RandomBits();
    case 1:
    case 2:
    case 3:
      return Realistic();
    case 4:
    case 5:
      return ShortSignificand();
    case 6:
      return Edge();
    default:
      return Extreme();
  }
}

std::pair<SoftExtended, SoftExtended> ExtendedOperands::NextPair() {
  const SoftExtended a = Next();
  const std::uint64_t choice = random_();
  switch (choice % 6) {
    case 0: {
      // b about 2^-62 .. 2^-67 of a: rounds at a's last bit, ties included.
      const int distance = 62 + static_cast<int>((choice >> 8) % 6);
      const SoftExtended b = ShortSignificand();
      const int exponent = static_cast<int>(a.BiasedExponent()) - distance;
      // Too small an a leaves no normal exponent for b, so the pair falls back to an independent
      // second operand.
      if (exponent < 1) break;
      return {a, SoftExtended::FromFields((choice >> 16 & 1) != 0, static_cast<unsigned>(exponent),
                                          b.Significand())};
    }
    case 1: {
      // A close neighbour: cancellation.
      const std::uint64_t delta = random_() >> (1 + (choice >> 8) % 63);
      return {a, SoftExtended::FromFields((choice >> 16 & 1) != 0, a.BiasedExponent(),
                                          (a.Significand() + delta) | kTop)};
    }
    case 2:
      return {a, -a};
    case 3:
      return {a, a};
    default:
      break;
  }
  return {a, Next()};
}

}  // namespace vornalis
