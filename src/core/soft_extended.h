#pragma once

#include <bit>
#include <climits>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "core/bit_cast.h"
#include "core/inlining.h"
#include "core/uint128.h"

namespace vornalis {

// The x87 extended format in software: sign, 15-bit exponent biased by 16383 and a 64-bit
// significand with an explicit integer bit. Every operation gives the bits that the x87 unit
// gives with 64-bit precision and rounding to nearest even, its invalid encodings (unnormals,
// pseudo-NaNs) and NaN rules included, so that processors without x87 compute the same
// figure. Operands with the integer bit set and a normal exponent take an inline path with
// no classification; everything else goes through out-of-line code.
class SoftExtended {
 public:
  static constexpr int kBias = 16383;
  static constexpr int kMaxExponent = 0x7fff;  // infinities and NaNs
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

  /// Positive zero.
  constexpr SoftExtended() = default;

  /// Any integer, exactly when its magnitude fits in 64 bits, else rounded to nearest even.
  template <std::integral T>
  constexpr SoftExtended(T value) {  // NOLINT: integers convert implicitly, as to long double
    if constexpr (std::is_signed_v<T>) {
      const bool negative = value < 0;
      const auto bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
      *this = FromMagnitude(negative, negative ? 0 - bits : bits);
    } else {
      *this = FromMagnitude(false, static_cast<std::uint64_t>(value));
    }
  }
#if defined(__SIZEOF_INT128__)
  /// A 128-bit integer, rounded to nearest even where it needs more than 64 bits.
  constexpr SoftExtended(__int128 value) {  // NOLINT
    const bool negative = value < 0;
    const auto bits = static_cast<unsigned __int128>(value);
    *this = FromWideMagnitude(negative, negative ? 0 - bits : bits);
  }
  constexpr SoftExtended(unsigned __int128 value) {  // NOLINT
    *this = FromWideMagnitude(false, value);
  }
#endif

  /// The host's long double: bit for bit from x87 extended, rounded once to nearest even
  /// from IEEE binary128, exactly from a double-sized long double.
  constexpr SoftExtended(long double value);  // NOLINT: extended literals convert implicitly

  // A double or float constant here is a mistake (constants are extended literals);
  // FromDouble converts one on purpose.
  template <std::floating_point T>
  requires(!std::same_as<T, long double>) SoftExtended(T)
  = delete;

  /// The value with exactly these fields; the exponent keeps its low 15 bits.
  static constexpr SoftExtended FromFields(bool negative, unsigned biasedExponent,
                                           std::uint64_t significand) {
    SoftExtended x;
    x.significand_ = significand;
    x.signExponent_ =
        static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | (biasedExponent & 0x7fffu));
    return x;
  }
  /// The value with exactly these bits, as x87 stores them: significand, then sign and
  /// exponent.
  static constexpr SoftExtended FromImage(std::uint64_t significand, std::uint16_t signExponent) {
    SoftExtended x;
    x.significand_ = significand;
    x.signExponent_ = signExponent;
    return x;
  }
  /// A double, exactly; a signalling NaN becomes quiet, as when x87 loads it.
  static constexpr SoftExtended FromDouble(double value);
  /// An IEEE binary128 value from its two 64-bit halves, rounded once to nearest even.
  static constexpr SoftExtended FromBinary128(std::uint64_t high, std::uint64_t low);
  /// Positive or negative infinity.
  static constexpr SoftExtended Infinity(bool negative = false) {
    return FromFields(negative, kMaxExponent, kIntegerBit);
  }
  /// The NaN that invalid operations give: x87's negative quiet "real indefinite".
  static constexpr SoftExtended DefaultNaN() {
    return FromFields(true, kMaxExponent, kIntegerBit | kQuietBit);
  }

  /// The raw fields: sign, biased exponent (0x7fff for infinities and NaNs), significand
  /// with its explicit integer bit.
  constexpr bool Negative() const {
    return (signExponent_ >> 15) != 0;
  }
  constexpr unsigned BiasedExponent() const {
    return signExponent_ & 0x7fffu;
  }
  constexpr std::uint64_t Significand() const {
    return significand_;
  }
  /// Sign bit above the biased exponent, as x87 stores them.
  constexpr std::uint16_t SignExponent() const {
    return signExponent_;
  }

  /// The nearest double (ties to even), as an x87 store to a double gives it.
  constexpr double ToDouble() const;
  /// The value as IEEE binary128, which holds every extended value exactly.
  struct Binary128 {
    std::uint64_t high;
    std::uint64_t low;
  };
  constexpr Binary128 ToBinary128() const;
  /// The host's long double: the same bits on x87, the exact value in binary128, the nearest
  /// double where long double is a double.
  constexpr long double ToLongDouble() const;

  /// -x: flips the sign bit only, of NaNs too.
  friend constexpr SoftExtended operator-(SoftExtended x) {
    x.signExponent_ ^= 0x8000u;
    return x;
  }
  /// |x|: clears the sign bit only.
  friend constexpr SoftExtended fabs(SoftExtended x) {
    x.signExponent_ &= 0x7fffu;
    return x;
  }

 private:
  static constexpr SoftExtended FromMagnitude(bool negative, std::uint64_t magnitude) {
    if (magnitude == 0) return SoftExtended();
    const int lead = std::countl_zero(magnitude);
    return FromFields(negative, static_cast<unsigned>(kBias + 63 - lead), magnitude << lead);
  }
#if defined(__SIZEOF_INT128__)
  static constexpr SoftExtended FromWideMagnitude(bool negative, unsigned __int128 magnitude);
#endif

  std::uint64_t significand_ = 0;
  std::uint16_t signExponent_ = 0;
};

namespace soft_extended_detail {

constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;

// A finite nonzero value as sign, biased exponent (below 1 for subnormals) and a significand
// whose top bit is set: value = significand * 2^(exponent - 16383 - 63).
struct Unpacked {
  bool negative;
  int exponent;
  std::uint64_t significand;
};

// A result before its rounding to 64 bits: s has its top bit set and holds in its low half
// the bits below the last kept one, the lowest of them sticky. An exact zero has s = 0.
struct Unrounded {
  bool negative;
  int exponent;
  UInt128 s;
};

enum class Kind { kNormal, kZero, kSubnormal, kInfinity, kNaN, kUnsupported };

VORNALIS_ALWAYS_INLINE constexpr bool IsNormal(SoftExtended x) {
  return x.BiasedExponent() - 1u < 0x7ffeu && (x.Significand() >> 63) != 0;
}

// The common case of two normal operands, in few instructions: exponents 0 and 0x7fff
// wrap to the largest values of e - 1, so one bound on the larger checks both.
VORNALIS_ALWAYS_INLINE constexpr bool BothNormal(SoftExtended a, SoftExtended b) {
  const unsigned ea = a.BiasedExponent() - 1u, eb = b.BiasedExponent() - 1u;
  return (ea > eb ? ea : eb) < 0x7ffeu &&
         static_cast<std::int64_t>(a.Significand() & b.Significand()) < 0;
}

constexpr Kind Classify(SoftExtended x) {
  const unsigned e = x.BiasedExponent();
  const std::uint64_t m = x.Significand();
  const bool integerBit = (m >> 63) != 0;
  if (e == 0) return m == 0 ? Kind::kZero : Kind::kSubnormal;  // pseudo-denormals too
  // Unnormals, pseudo-infinities and pseudo-NaNs: x87 rejects them as invalid operands.
  if (!integerBit) return Kind::kUnsupported;
  if (e == SoftExtended::kMaxExponent) return (m << 1) == 0 ? Kind::kInfinity : Kind::kNaN;
  return Kind::kNormal;
}

// For a normal or subnormal value; a pseudo-denormal counts as exponent 1, like on x87.
constexpr Unpacked Unpack(SoftExtended x) {
  int exponent = static_cast<int>(x.BiasedExponent());
  std::uint64_t significand = x.Significand();
  if (exponent == 0) {
    const int lead = std::countl_zero(significand);
    significand <<= lead;
    exponent = 1 - lead;
  }
  return {x.Negative(), exponent, significand};
}

constexpr SoftExtended Zero(bool negative) {
  return SoftExtended::FromFields(negative, 0, 0);
}

constexpr SoftExtended Quiet(SoftExtended nan) {
  return SoftExtended::FromFields(nan.Negative(), nan.BiasedExponent(),
                                  nan.Significand() | SoftExtended::kQuietBit);
}

// The rare paths, out of line (soft_extended.cpp) so that the inline ones stay small: NaN
// operands, results beyond the normal range and operands that are not both normal. Constant
// evaluation never reaches them for the constants used.

// x87's choice when an operand is a NaN: a quiet one over a signalling one, else the larger
// significand (the positive one of two equal significands), made quiet.
VORNALIS_NOINLINE SoftExtended PropagateNaN(SoftExtended a, SoftExtended b);
// Below the normal range: denormalize with one rounding; above it: infinity.
VORNALIS_NOINLINE SoftExtended RoundPackOutOfRange(bool negative, int exponent, UInt128 s);

// The high half of s rounded to nearest, ties to even, by the bits below it in the low half;
// 0 where all ones round up.
VORNALIS_ALWAYS_INLINE constexpr std::uint64_t RoundedHigh(UInt128 s) {
  return s.hi + static_cast<std::uint64_t>((s.lo | (s.hi & 1)) > kHalf);
}

// Rounds s (top bit set; the low half holds the bits below the last kept one) to 64 bits at
// the given biased exponent.
VORNALIS_ALWAYS_INLINE constexpr SoftExtended RoundPack(bool negative, int exponent, UInt128 s) {
  if (static_cast<unsigned>(exponent - 1) < 0x7ffeu) [[likely]] {
    const std::uint64_t significand = RoundedHigh(s);
    if (significand != 0) [[likely]] {
      // The exponent is in range: no mask needed.
      return SoftExtended::FromImage(
          significand, static_cast<std::uint16_t>((static_cast<unsigned>(negative) << 15) |
                                                  static_cast<unsigned>(exponent)));
    }
    if (s.hi == 0) return Zero(negative);
    // All ones rounded up: a carry into the exponent, which packs as infinity past the
    // largest.
    return SoftExtended::FromFields(negative, static_cast<unsigned>(exponent + 1), kHalf);
  }
  return RoundPackOutOfRange(negative, exponent, s);
}
VORNALIS_ALWAYS_INLINE constexpr SoftExtended RoundPack(Unrounded u) {
  return RoundPack(u.negative, u.exponent, u.s);
}
struct RoundAndPack {
  VORNALIS_ALWAYS_INLINE constexpr SoftExtended operator()(Unrounded u) const {
    return RoundPack(u);
  }
};

VORNALIS_ALWAYS_INLINE constexpr UInt128 ShiftLeft(UInt128 x, int shift) {
  if (shift == 0) return x;
  if (shift < 64) return {(x.hi << shift) | (x.lo >> (64 - shift)), x.lo << shift};
  return {x.lo << (shift - 64), 0};
}

// The sum of two finite nonzero values of any exponents, through 128 bits. Sums of squares
// of very different sizes come here often: it stays in the header, where the compiler sees
// what it leaves untouched.
VORNALIS_NOINLINE constexpr Unrounded AddWide(bool negative, int exponent, std::uint64_t large,
                                              std::uint64_t small, int shift, bool subtract) {
  // Both at 2^62 times their significand, so that a sum stays below 2^127; the bits of the
  // smaller below the 128 kept ones only decide rounding, so one sticky bit stands for them.
  const UInt128 wideA{large >> 2, large << 62};
  UInt128 wideB;
  if (shift < 62) {
    wideB = {small >> (2 + shift), small << (62 - shift)};
  } else if (shift == 62) {
    wideB = {0, small};
  } else {
    wideB = ShiftRightSticky({0, small}, shift - 62);
  }
  UInt128 r;
  if (subtract) {
    r.lo = wideA.lo - wideB.lo;
    r.hi = wideA.hi - wideB.hi - (wideA.lo < wideB.lo);
    if ((r.hi | r.lo) == 0) return {false, 1, {}};
  } else {
    r.lo = wideA.lo + wideB.lo;
    r.hi = wideA.hi + wideB.hi + (r.lo < wideA.lo);
  }
  const int lead = r.hi != 0 ? std::countl_zero(r.hi) : 64 + std::countl_zero(r.lo);
  return {negative, exponent + 2 - lead, ShiftLeft(r, lead)};
}

// The exponents are only added and compared: any int will do, in range or not. The sum goes
// to finish on each path, so that the rare ones do not merge into the common one.
template <class Finish>
VORNALIS_ALWAYS_INLINE constexpr auto AddFinite(bool negativeA, int exponentA, std::uint64_t a,
                                                bool negativeB, int exponentB, std::uint64_t b,
                                                Finish finish) {
  // Masks rather than branches: which operand is larger is a coin toss in the figure. The
  // borrow of comparing the (exponent, significand) pairs gives the mask.
  const int difference = exponentA - exponentB;
  const int below = (difference - static_cast<int>(a < b)) >> 31;  // all ones when b is larger
  const auto mask = static_cast<std::uint64_t>(static_cast<std::int64_t>(below));
  const std::uint64_t large = a ^ ((a ^ b) & mask);
  const std::uint64_t small = b ^ ((a ^ b) & mask);
  const int exponent = exponentA - (difference & below);
  const int shift = (difference ^ below) - below;
  const auto signA = static_cast<unsigned>(negativeA);
  const auto signB = static_cast<unsigned>(negativeB);
  const auto negative = static_cast<bool>(signA ^ ((signA ^ signB) & static_cast<unsigned>(below)));
  const auto subtract = static_cast<bool>(signA ^ signB);
  if (shift >= 64) [[unlikely]] {
    return finish(AddWide(negative, exponent, large, small, shift, subtract));
  }
  // Both at 2^63 times their significand: a bit of headroom for the carry of a sum, and
  // the smaller keeps every bit. A difference adds the complement and one, so that neither
  // a carry nor the signs cost a branch.
  const std::uint64_t flip = 0 - static_cast<std::uint64_t>(subtract);
  const std::uint64_t largeHi = large >> 1, largeLo = large << 63;
  const std::uint64_t smallHi = ((small >> 1) >> shift) ^ flip;
  const std::uint64_t smallLo = (small << (63 - shift)) ^ flip;
  const std::uint64_t partLo = largeLo + smallLo;
  const std::uint64_t lo = partLo + (flip & 1);
  const std::uint64_t hi = largeHi + smallHi + static_cast<std::uint64_t>(partLo < largeLo) +
                           static_cast<std::uint64_t>(lo < partLo);
  // Cancellation of the whole upper word (and an exact zero) is rare.
  if (hi == 0) [[unlikely]]
    return finish(AddWide(negative, exponent, large, small, shift, true));
  const int lead = std::countl_zero(hi);
  const UInt128 normalized{(hi << lead) | ((lo >> 1) >> (63 - lead)), lo << lead};
  return finish(Unrounded{negative, exponent + 1 - lead, normalized});
}

// AddFinite for operands of the same sign, as squares are: no cancellation, so the sum is
// normalized by at most one place, without a count of leading zeros.
VORNALIS_ALWAYS_INLINE constexpr Unrounded AddSameSigns(bool negative, int exponentA,
                                                        std::uint64_t a, int exponentB,
                                                        std::uint64_t b) {
  const bool bLarger = exponentB > exponentA;
  const std::uint64_t large = bLarger ? b : a;
  const std::uint64_t small = bLarger ? a : b;
  const int exponent = bLarger ? exponentB : exponentA;
  const int shift = bLarger ? exponentB - exponentA : exponentA - exponentB;
  if (shift >= 64) [[unlikely]] {
    return AddWide(negative, exponent, large, small, shift, false);
  }
  // large * 2^64 plus small * 2^(64 - shift), in two words and a carry.
  const std::uint64_t lo = (small << (63 - shift)) << 1;
  const std::uint64_t hi = large + (small >> shift);
  const auto carry = static_cast<int>(hi < large);
  // A carry moves everything down one place; the low word's last bit, which that pushes
  // out, is always 0.
  const std::uint64_t normalizedHi = (hi >> carry) | (static_cast<std::uint64_t>(carry) << 63);
  const std::uint64_t normalizedLo =
      ((hi << 63) & (0 - static_cast<std::uint64_t>(carry))) | (lo >> carry);
  return {negative, exponent + carry, {normalizedHi, normalizedLo}};
}

VORNALIS_ALWAYS_INLINE constexpr Unrounded MultiplyFinite(bool negative, int exponentA,
                                                          std::uint64_t a, int exponentB,
                                                          std::uint64_t b) {
  const UInt128 p = MulWide(a, b);
  // The product lies in [2^126, 2^128): below 2^127 it is doubled, by adding it to itself
  // under a mask rather than by a shift of variable count.
  const auto top = static_cast<int>(p.hi >> 63);
  const std::uint64_t twice = static_cast<std::uint64_t>(top) - 1;
  const std::uint64_t lo = p.lo + (p.lo & twice);
  const UInt128 normalized{p.hi + (p.hi & twice) + static_cast<std::uint64_t>(lo < p.lo), lo};
  return {negative, exponentA + exponentB - SoftExtended::kBias + top, normalized};
}

// a * 2^63 / b or a * 2^64 / b, whichever lies in [2^63, 2^64): the quotient of two
// significands, its remainder, and the place it moves the exponent by (0 or -1).
struct SignificandQuotient {
  QuotientRemainder qr;
  int shift;
};
VORNALIS_ALWAYS_INLINE constexpr SignificandQuotient DivideSignificands(std::uint64_t a,
                                                                        std::uint64_t b) {
  const bool atLeast = a >= b;
  const std::uint64_t hi = a >> static_cast<int>(atLeast);
  const std::uint64_t lo = (a << 63) & (0 - static_cast<std::uint64_t>(atLeast));
  return {Divide(hi, lo, b), -static_cast<int>(!atLeast)};
}

VORNALIS_ALWAYS_INLINE constexpr Unrounded DivideFinite(bool negative, int exponentA,
                                                        std::uint64_t a, int exponentB,
                                                        std::uint64_t b) {
  const auto [qr, shift] = DivideSignificands(a, b);
  // Only whether the remainder is zero, below, at or above half of b matters.
  const std::uint64_t rest = b - qr.remainder;
  const std::uint64_t below = (static_cast<std::uint64_t>(qr.remainder >= rest) << 63) |
                              (static_cast<std::uint64_t>(qr.remainder != 0) &
                               static_cast<std::uint64_t>(qr.remainder != rest));
  return {negative, exponentA - exponentB + SoftExtended::kBias + shift, {qr.quotient, below}};
}

// The root of a positive value: rounded already, as a root never needs more.
VORNALIS_ALWAYS_INLINE constexpr Unpacked SqrtFinite(int exponent, std::uint64_t significand) {
  // x = significand * 2^63 or 2^64 so that the exponent left over is even; its root has 64
  // bits, and never needs a carry: x < 2^128 - 2^64 + 1.
  const int unbiased = exponent - SoftExtended::kBias;
  const bool odd = (unbiased & 1) != 0;
  const UInt128 x{significand >> static_cast<int>(!odd),
                  (significand << 63) & (static_cast<std::uint64_t>(odd) - 1)};
  const RootRemainder rr = SquareRoot(x);
  // The root is never a tie: x - s^2 > s means sqrt(x) > s + 1/2.
  const bool up = rr.remainder.hi != 0 || rr.remainder.lo > rr.root;
  return {false, (unbiased >> 1) + SoftExtended::kBias, rr.root + up};
}

VORNALIS_ALWAYS_INLINE constexpr SoftExtended PackRoot(Unpacked root) {
  return SoftExtended::FromFields(false, static_cast<unsigned>(root.exponent), root.significand);
}

// The operations for operands that are not both normal: zeros, subnormals, infinities, NaNs
// and the encodings that x87 rejects.
VORNALIS_NOINLINE SoftExtended AddSlow(SoftExtended a, SoftExtended b, bool subtract);
VORNALIS_NOINLINE SoftExtended MultiplySlow(SoftExtended a, SoftExtended b);
VORNALIS_NOINLINE SoftExtended DivideSlow(SoftExtended a, SoftExtended b);
VORNALIS_NOINLINE SoftExtended SqrtSlow(SoftExtended x);

enum class Order { kLess, kEqual, kGreater, kUnordered };

constexpr Order Compare(SoftExtended a, SoftExtended b) {
  const Kind ka = Classify(a), kb = Classify(b);
  if (ka == Kind::kNaN || ka == Kind::kUnsupported || kb == Kind::kNaN ||
      kb == Kind::kUnsupported) {
    return Order::kUnordered;
  }
  // Magnitudes order as (exponent, significand) once a pseudo-denormal counts as exponent 1.
  const auto magnitude = [](SoftExtended x) {
    const unsigned e =
        x.BiasedExponent() == 0 ? static_cast<unsigned>(x.Significand() >> 63) : x.BiasedExponent();
    return UInt128{e, x.Significand()};
  };
  const UInt128 ma = magnitude(a), mb = magnitude(b);
  const bool negativeA = a.Negative() && ka != Kind::kZero;
  const bool negativeB = b.Negative() && kb != Kind::kZero;
  if (negativeA != negativeB) return negativeA ? Order::kLess : Order::kGreater;
  if (ma == mb) return Order::kEqual;
  const bool lessMagnitude = ma.hi < mb.hi || (ma.hi == mb.hi && ma.lo < mb.lo);
  return lessMagnitude != negativeA ? Order::kLess : Order::kGreater;
}

// frndint: to an integral value, to nearest even or toward zero.
constexpr SoftExtended RoundToIntegral(SoftExtended x, bool towardZero) {
  switch (Classify(x)) {
    case Kind::kUnsupported:
      return SoftExtended::DefaultNaN();
    case Kind::kNaN:
      return Quiet(x);
    case Kind::kZero:
    case Kind::kInfinity:
      return x;
    case Kind::kSubnormal:
      return Zero(x.Negative());
    case Kind::kNormal:
      break;
  }
  const int unbiased = static_cast<int>(x.BiasedExponent()) - SoftExtended::kBias;
  if (unbiased >= 63) return x;
  if (unbiased < -1 || (unbiased == -1 && towardZero)) return Zero(x.Negative());
  const std::uint64_t m = x.Significand();
  std::uint64_t n = 0;
  if (unbiased == -1) {
    n = m > kHalf;  // one half goes to even zero
  } else {
    const int fractionBits = 63 - unbiased;
    n = m >> fractionBits;
    const std::uint64_t fraction = m << (64 - fractionBits);
    if (!towardZero) n += fraction > kHalf || (fraction == kHalf && (n & 1) != 0);
  }
  if (n == 0) return Zero(x.Negative());
  const int lead = std::countl_zero(n);
  return SoftExtended::FromFields(
      x.Negative(), static_cast<unsigned>(SoftExtended::kBias + 63 - lead), n << lead);
}

// fistp to 64 bits: to nearest even, and x87's "integer indefinite" 0x8000000000000000 for
// NaNs, infinities and values out of range.
constexpr std::int64_t RoundToInt64(SoftExtended x) {
  constexpr std::int64_t kIndefinite = std::numeric_limits<std::int64_t>::min();
  const Kind kind = Classify(x);
  if (kind == Kind::kZero || kind == Kind::kSubnormal) return 0;
  if (kind != Kind::kNormal) return kIndefinite;
  const int unbiased = static_cast<int>(x.BiasedExponent()) - SoftExtended::kBias;
  if (unbiased >= 63) return kIndefinite;  // -2^63 itself is the same bits
  if (unbiased < -1) return 0;
  const std::uint64_t m = x.Significand();
  std::uint64_t n = 0;
  if (unbiased == -1) {
    n = m > kHalf;
  } else {
    const int fractionBits = 63 - unbiased;
    n = m >> fractionBits;
    const std::uint64_t fraction = m << (64 - fractionBits);
    n += fraction > kHalf || (fraction == kHalf && (n & 1) != 0);
  }
  if (n >= kHalf) return kIndefinite;
  return x.Negative() ? -static_cast<std::int64_t>(n) : static_cast<std::int64_t>(n);
}

// The layout of x87 extended in memory, padded like long double: read through the first,
// written through the second, whose padding is set so that constant evaluation accepts it.
struct X87Image {
  std::uint64_t significand;
  std::uint16_t signExponent;
};
struct X87ImagePadded {
  std::uint64_t significand;
  std::uint16_t signExponent;
  std::uint16_t padding[(sizeof(X87Image) - 10) / 2];
};

struct Binary128Image {
  std::uint64_t low;
  std::uint64_t high;
};

}  // namespace soft_extended_detail

/// a + b
VORNALIS_ALWAYS_INLINE constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) {
  using namespace soft_extended_detail;
  if (BothNormal(a, b)) [[likely]] {
    return AddFinite(a.Negative(), static_cast<int>(a.BiasedExponent()), a.Significand(),
                     b.Negative(), static_cast<int>(b.BiasedExponent()), b.Significand(),
                     RoundAndPack());
  }
  return AddSlow(a, b, false);
}

/// a - b
VORNALIS_ALWAYS_INLINE constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) {
  using namespace soft_extended_detail;
  if (BothNormal(a, b)) [[likely]] {
    return AddFinite(a.Negative(), static_cast<int>(a.BiasedExponent()), a.Significand(),
                     !b.Negative(), static_cast<int>(b.BiasedExponent()), b.Significand(),
                     RoundAndPack());
  }
  return AddSlow(a, b, true);
}

/// a * b
VORNALIS_ALWAYS_INLINE constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) {
  using namespace soft_extended_detail;
  if (BothNormal(a, b)) [[likely]] {
    return RoundPack(MultiplyFinite(a.Negative() != b.Negative(),
                                    static_cast<int>(a.BiasedExponent()), a.Significand(),
                                    static_cast<int>(b.BiasedExponent()), b.Significand()));
  }
  return MultiplySlow(a, b);
}

/// a / b; x / 0 is an infinity and 0 / 0 a NaN, as on x87 with exceptions masked.
VORNALIS_ALWAYS_INLINE constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) {
  using namespace soft_extended_detail;
  if (BothNormal(a, b)) [[likely]] {
    return RoundPack(DivideFinite(a.Negative() != b.Negative(),
                                  static_cast<int>(a.BiasedExponent()), a.Significand(),
                                  static_cast<int>(b.BiasedExponent()), b.Significand()));
  }
  return DivideSlow(a, b);
}

/// Compound assignments, rounding as the operators do.
constexpr SoftExtended& operator+=(SoftExtended& a, SoftExtended b) {
  return a = a + b;
}
constexpr SoftExtended& operator-=(SoftExtended& a, SoftExtended b) {
  return a = a - b;
}
constexpr SoftExtended& operator*=(SoftExtended& a, SoftExtended b) {
  return a = a * b;
}
constexpr SoftExtended& operator/=(SoftExtended& a, SoftExtended b) {
  return a = a / b;
}

/// The correctly rounded square root; a NaN for negative operands, -0 for -0.
VORNALIS_ALWAYS_INLINE constexpr SoftExtended sqrt(SoftExtended x) {
  using namespace soft_extended_detail;
  if (IsNormal(x) && !x.Negative()) [[likely]] {
    return PackRoot(SqrtFinite(static_cast<int>(x.BiasedExponent()), x.Significand()));
  }
  return SqrtSlow(x);
}

/// IEEE comparisons: a NaN (or an encoding x87 rejects) is unordered with everything, so
/// only != holds for it; -0 equals +0.
constexpr bool operator==(SoftExtended a, SoftExtended b) {
  using namespace soft_extended_detail;
  if (BothNormal(a, b)) [[likely]] {
    return a.Significand() == b.Significand() && a.BiasedExponent() == b.BiasedExponent() &&
           a.Negative() == b.Negative();
  }
  return Compare(a, b) == Order::kEqual;
}
constexpr bool operator<(SoftExtended a, SoftExtended b) {
  using namespace soft_extended_detail;
  if (BothNormal(a, b)) [[likely]] {
    if (a.Negative() != b.Negative()) return a.Negative();
    const bool less =
        a.BiasedExponent() < b.BiasedExponent() ||
        (a.BiasedExponent() == b.BiasedExponent() && a.Significand() < b.Significand());
    const bool greater =
        a.BiasedExponent() > b.BiasedExponent() ||
        (a.BiasedExponent() == b.BiasedExponent() && a.Significand() > b.Significand());
    return a.Negative() ? greater : less;
  }
  return Compare(a, b) == Order::kLess;
}
constexpr bool operator>(SoftExtended a, SoftExtended b) {
  return b < a;
}
constexpr bool operator<=(SoftExtended a, SoftExtended b) {
  using namespace soft_extended_detail;
  if (BothNormal(a, b)) [[likely]] {
    return !(b < a);
  }
  const Order order = Compare(a, b);
  return order == Order::kLess || order == Order::kEqual;
}
constexpr bool operator>=(SoftExtended a, SoftExtended b) {
  return b <= a;
}

/// Whether x is a NaN (also the encodings that x87 rejects, which act as NaNs).
constexpr bool isnan(SoftExtended x) {
  using soft_extended_detail::Kind;
  const Kind kind = soft_extended_detail::Classify(x);
  return kind == Kind::kNaN || kind == Kind::kUnsupported;
}
/// Whether x is an infinity of either sign.
constexpr bool isinf(SoftExtended x) {
  return soft_extended_detail::Classify(x) == soft_extended_detail::Kind::kInfinity;
}
/// Whether the sign bit is set (-0 and negative NaNs too).
constexpr bool signbit(SoftExtended x) {
  return x.Negative();
}

/// To the nearest integral value, ties to even (frndint, as glibc's nearbyintl on x86).
constexpr SoftExtended nearbyint(SoftExtended x) {
  return soft_extended_detail::RoundToIntegral(x, false);
}
/// Toward zero to an integral value, as glibc's truncl on x86.
constexpr SoftExtended trunc(SoftExtended x) {
  return soft_extended_detail::RoundToIntegral(x, true);
}
/// To the nearest integer, ties to even; 0x8000000000000000 for NaNs, infinities and values
/// out of range, as glibc's llrintl on x86.
constexpr long long llrint(SoftExtended x) {
  return soft_extended_detail::RoundToInt64(x);
}
/// As llrint, within long: LONG_MIN when out of its range, as fistp to a long gives it.
constexpr long lrint(SoftExtended x) {
  const std::int64_t n = soft_extended_detail::RoundToInt64(x);
  if (n < LONG_MIN || n > LONG_MAX) return LONG_MIN;
  return static_cast<long>(n);
}

constexpr SoftExtended SoftExtended::FromDouble(double value) {
  const auto bits = BitCast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const auto exponent = static_cast<int>((bits >> 52) & 0x7ff);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (exponent == 0x7ff) {
    if (fraction == 0) return Infinity(negative);
    return FromFields(negative, kMaxExponent, kIntegerBit | kQuietBit | (fraction << 11));
  }
  if (exponent == 0) {
    if (fraction == 0) return soft_extended_detail::Zero(negative);
    const int lead = std::countl_zero(fraction);
    return FromFields(negative, static_cast<unsigned>(kBias - 1023 + 1 + 11 - lead),
                      fraction << lead);
  }
  return FromFields(negative, static_cast<unsigned>(exponent - 1023 + kBias),
                    kIntegerBit | (fraction << 11));
}

constexpr SoftExtended SoftExtended::FromBinary128(std::uint64_t high, std::uint64_t low) {
  using namespace soft_extended_detail;
  const bool negative = (high >> 63) != 0;
  const auto exponent = static_cast<int>((high >> 48) & 0x7fff);
  const std::uint64_t fractionHigh = high & ((std::uint64_t{1} << 48) - 1);
  if (exponent == kMaxExponent) {
    if ((fractionHigh | low) == 0) return Infinity(negative);
    // The leading fraction bits carry over; the NaN becomes quiet.
    return FromFields(negative, kMaxExponent,
                      kIntegerBit | kQuietBit | (fractionHigh << 15) | (low >> 49));
  }
  // Both formats have the same exponent bias and the same smallest normal exponent.
  UInt128 s{(std::uint64_t{exponent != 0} << 48) | fractionHigh, low};
  if ((s.hi | s.lo) == 0) return Zero(negative);
  const int lead = s.hi != 0 ? std::countl_zero(s.hi) : 64 + std::countl_zero(s.lo);
  const int biased = (exponent != 0 ? exponent : 1) + 15 - lead;
  return RoundPack(negative, biased, ShiftLeft(s, lead));
}

#if defined(__SIZEOF_INT128__)
constexpr SoftExtended SoftExtended::FromWideMagnitude(bool negative, unsigned __int128 magnitude) {
  const UInt128 s{static_cast<std::uint64_t>(magnitude >> 64),
                  static_cast<std::uint64_t>(magnitude)};
  if (s.hi == 0) return FromMagnitude(negative, s.lo);
  const int lead = std::countl_zero(s.hi);
  return soft_extended_detail::RoundPack(negative, kBias + 127 - lead,
                                         soft_extended_detail::ShiftLeft(s, lead));
}
#endif

constexpr SoftExtended::SoftExtended(long double value) {
  using namespace soft_extended_detail;
  constexpr int kDigits = std::numeric_limits<long double>::digits;
  static_assert(kDigits == 64 || kDigits == 113 || kDigits == 53, "unknown long double format");
  static_assert(std::endian::native == std::endian::little, "little-endian long double expected");
  if constexpr (kDigits == 64) {
    const auto image = BitCast<X87Image>(value);
    significand_ = image.significand;
    signExponent_ = image.signExponent;
  } else if constexpr (kDigits == 113) {
    const auto image = BitCast<Binary128Image>(value);
    *this = FromBinary128(image.high, image.low);
  } else {
    *this = FromDouble(static_cast<double>(value));
  }
}

constexpr double SoftExtended::ToDouble() const {
  using namespace soft_extended_detail;
  const std::uint64_t sign = std::uint64_t{Negative()} << 63;
  switch (Classify(*this)) {
    case Kind::kUnsupported:
      return BitCast<double>(std::uint64_t{0xfff8000000000000u});
    case Kind::kNaN:
      return BitCast<double>(sign | 0x7ff8000000000000u | ((significand_ << 1) >> 12));
    case Kind::kInfinity:
      return BitCast<double>(sign | 0x7ff0000000000000u);
    case Kind::kZero:
      return BitCast<double>(sign);
    default:
      break;
  }
  const Unpacked u = Unpack(*this);
  const int biased = u.exponent - kBias + 1023;
  // 53 bits kept of the 64; below the normal range fewer, at the fixed smallest exponent.
  const int shift = biased >= 1 ? 11 : 12 - biased;
  const UInt128 d = ShiftRightSticky({u.significand, 0}, shift);
  const bool up = d.lo > kHalf || (d.lo == kHalf && (d.hi & 1) != 0);
  std::uint64_t m = d.hi + up;
  if (biased < 1) return BitCast<double>(sign | m);  // a carry makes it normal
  int e = biased;
  if ((m >> 53) != 0) {
    m >>= 1;
    ++e;
  }
  if (e >= 0x7ff) return BitCast<double>(sign | 0x7ff0000000000000u);
  return BitCast<double>(sign | (static_cast<std::uint64_t>(e) << 52) |
                         (m & ((std::uint64_t{1} << 52) - 1)));
}

constexpr SoftExtended::Binary128 SoftExtended::ToBinary128() const {
  using namespace soft_extended_detail;
  const std::uint64_t sign = std::uint64_t{Negative()} << 63;
  const Kind kind = Classify(*this);
  if (kind == Kind::kUnsupported) return {0xffff800000000000u, 0};
  // The exponent carries over unchanged. A subnormal's integer bit, set in a pseudo-denormal,
  // lands on the exponent's lowest bit: exponent 1, as its value is.
  const std::uint64_t m = kind == Kind::kNaN ? significand_ | kQuietBit : significand_;
  const std::uint64_t top = BiasedExponent() == 0 ? m >> 15 : (m >> 15) & 0xffffffffffffu;
  return {sign | (std::uint64_t{BiasedExponent()} << 48) | top, m << 49};
}

constexpr long double SoftExtended::ToLongDouble() const {
  using namespace soft_extended_detail;
  constexpr int kDigits = std::numeric_limits<long double>::digits;
  if constexpr (kDigits == 64) {
    return BitCast<long double>(X87ImagePadded{significand_, signExponent_, {}});
  } else if constexpr (kDigits == 113) {
    const Binary128 bits = ToBinary128();
    return BitCast<long double>(Binary128Image{bits.low, bits.high});
  } else {
    return static_cast<long double>(ToDouble());
  }
}

}  // namespace vornalis
