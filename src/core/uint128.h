#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

#include "core/inlining.h"

namespace vornalis {

// An unsigned 128-bit integer as two halves, for the software extended arithmetic. Built on
// unsigned __int128 where the compiler has it; otherwise only 64-bit operations are needed.
struct UInt128 {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;

  friend constexpr bool operator==(UInt128, UInt128) = default;
};

/// The full product of two 64-bit integers from 32-bit pieces: compiles anywhere.
constexpr UInt128 MulWidePortable(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kLow = 0xffffffffu;
  const std::uint64_t aLo = a & kLow, aHi = a >> 32, bLo = b & kLow, bHi = b >> 32;
  const std::uint64_t low = aLo * bLo, cross1 = aLo * bHi, cross2 = aHi * bLo;
  const std::uint64_t middle = (low >> 32) + (cross1 & kLow) + (cross2 & kLow);
  return {aHi * bHi + (cross1 >> 32) + (cross2 >> 32) + (middle >> 32),
          (middle << 32) | (low & kLow)};
}

/// The full product of two 64-bit integers.
VORNALIS_ALWAYS_INLINE constexpr UInt128 MulWide(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__) && !defined(VORNALIS_PORTABLE_WIDE)
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
  return MulWidePortable(a, b);
#endif
}

/// The upper half of the product of two 64-bit integers.
VORNALIS_ALWAYS_INLINE constexpr std::uint64_t MulHigh(std::uint64_t a, std::uint64_t b) {
  return MulWide(a, b).hi;
}

/// x >> shift for 0 < shift < 128, with every bit shifted out ORed into the lowest bit, so
/// that a later rounding still sees that the value was inexact.
constexpr UInt128 ShiftRightSticky(UInt128 x, int shift) {
  if (shift < 64) {
    const std::uint64_t lost = x.lo << (64 - shift);
    return {x.hi >> shift, (x.hi << (64 - shift)) | (x.lo >> shift) | (lost != 0)};
  }
  if (shift == 64) return {0, x.hi | (x.lo != 0)};
  if (shift < 128) {
    const std::uint64_t lost = (x.hi << (128 - shift)) | x.lo;
    return {0, (x.hi >> (shift - 64)) | (lost != 0)};
  }
  return {0, (x.hi | x.lo) != 0};
}

namespace uint128_detail {

// floor((2^19 - 3 * 2^8) / d9) for the top nine bits d9 of a normalized divisor: the first
// eleven bits of its reciprocal.
constexpr std::array<std::uint16_t, 256> MakeReciprocalTable() {
  std::array<std::uint16_t, 256> table{};
  for (unsigned i = 0; i < 256; ++i) table[i] = static_cast<std::uint16_t>(523520u / (256u + i));
  return table;
}
inline constexpr std::array<std::uint16_t, 256> kReciprocalTable = MakeReciprocalTable();

// floor(2^73 / d) for odd 1 < d < 2^11, without a 128-bit type.
constexpr std::uint64_t TwoTo73Over(std::uint64_t d) {
  const std::uint64_t q = ~std::uint64_t{0} / d;  // floor(2^64 / d), d being odd
  const std::uint64_t r = 0 - q * d;              // 2^64 - q d
  return (q << 9) + (r << 9) / d;
}

// 1 / sqrt(X) on each of the 768 intervals [1 + i / 256, 1 + (i + 1) / 256) that split
// [1, 4), as its tangent at the interval's middle m: c0 - c1 (X - 1 - i / 256) with
// c1 = m^(-3/2) / 2, both scaled by 2^32. A tangent lies below the convex function, by at
// most 2^-19.4: one Newton step then gives 38 bits.
struct RootLine {
  std::uint32_t c0;
  std::uint32_t c1;
};
constexpr std::uint64_t IntegerSqrt(std::uint64_t n) {
  std::uint64_t root = 0;
  for (std::uint64_t bit = std::uint64_t{1} << 62; bit != 0; bit >>= 2) {
    if (n >= root + bit) {
      n -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
  }
  return root;
}
constexpr std::array<RootLine, 768> MakeRootTable() {
  std::array<RootLine, 768> table{};
  for (unsigned i = 0; i < 768; ++i) {
    // m = (513 + 2i) / 512, so 2^32 / sqrt(m) = sqrt(2^73 / (513 + 2i)).
    const std::uint64_t f = IntegerSqrt(TwoTo73Over(513 + 2 * i));
    const std::uint64_t slope = (((f * f) >> 32) * f) >> 33;  // f^3 / 2
    table[i] = {static_cast<std::uint32_t>(f + (slope >> 9)), static_cast<std::uint32_t>(slope)};
  }
  return table;
}
inline constexpr std::array<RootLine, 768> kRootTable = MakeRootTable();

}  // namespace uint128_detail

/// floor((2^128 - 1) / d) - 2^64 for 2^63 <= d: lets DivideByReciprocal divide by d with
/// multiplications only (the reciprocal of Moller and Granlund's "Improved division by
/// invariant integers").
VORNALIS_ALWAYS_INLINE constexpr std::uint64_t Reciprocal(std::uint64_t d) {
  const std::uint64_t d0 = d & 1;
  const std::uint64_t d40 = (d >> 24) + 1;
  const std::uint64_t d63 = (d >> 1) + d0;
  const std::uint64_t v0 = uint128_detail::kReciprocalTable[(d >> 55) - 256];
  const std::uint64_t v1 = (v0 << 11) - ((v0 * v0 * d40) >> 40) - 1;
  const std::uint64_t v2 = (v1 << 13) + ((v1 * ((std::uint64_t{1} << 60) - v1 * d40)) >> 47);
  const std::uint64_t e = ((v2 >> 1) & (0 - d0)) - v2 * d63;
  const std::uint64_t v3 = (v2 << 31) + (MulHigh(v2, e) >> 1);
  const UInt128 p = MulWide(v3, d);
  const std::uint64_t low = p.lo + d;
  const std::uint64_t high = p.hi + d + (low < d);
  return v3 - high;
}

/// Quotient and remainder of (hi * 2^64 + lo) / d for 2^63 <= d and hi < d, given
/// reciprocal = Reciprocal(d).
struct QuotientRemainder {
  std::uint64_t quotient;
  std::uint64_t remainder;
};
VORNALIS_ALWAYS_INLINE constexpr QuotientRemainder DivideByReciprocal(std::uint64_t hi,
                                                                      std::uint64_t lo,
                                                                      std::uint64_t d,
                                                                      std::uint64_t reciprocal) {
  UInt128 q = MulWide(hi, reciprocal);
  const std::uint64_t sumLo = q.lo + lo;
  q.hi += hi + 1 + (sumLo < lo);
  q.lo = sumLo;
  std::uint64_t r = lo - q.hi * d;
  // One too many about half the time: a mask, not a branch.
  const std::uint64_t over = 0 - static_cast<std::uint64_t>(r > q.lo);
  q.hi += over;
  r += over & d;
  if (r >= d) [[unlikely]] {
    ++q.hi;
    r -= d;
  }
  return {q.hi, r};
}

/// The same as DivideByReciprocal(hi, lo, d, Reciprocal(d)). x86-64's divide instruction
/// takes less time than computing the reciprocal, where it can be used.
VORNALIS_ALWAYS_INLINE constexpr QuotientRemainder Divide(std::uint64_t hi, std::uint64_t lo,
                                                          std::uint64_t d) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && \
    !defined(VORNALIS_PORTABLE_WIDE)
  if (!std::is_constant_evaluated()) {
    QuotientRemainder qr{};
    // hi < d: the quotient fits, so the instruction does not trap.
    asm("divq %[d]" : "=a"(qr.quotient), "=d"(qr.remainder) : [d] "r"(d), "a"(lo), "d"(hi) : "cc");
    return qr;
  }
#endif
  return DivideByReciprocal(hi, lo, d, Reciprocal(d));
}

/// floor(sqrt(x)) and x - floor(sqrt(x))^2 for 2^126 <= x < 2^128.
struct RootRemainder {
  std::uint64_t root;
  UInt128 remainder;
};
VORNALIS_ALWAYS_INLINE constexpr RootRemainder SquareRoot(UInt128 x) {
  // r ~ 2^63 / sqrt(X) for X = x.hi / 2^62 in [1, 4), from the table's tangent and one
  // Newton step r' = r (3 - X r^2) / 2, which never overshoots 1 / sqrt(X).
  const uint128_detail::RootLine line = uint128_detail::kRootTable[(x.hi >> 54) - 256];
  const std::uint64_t within = (x.hi << 10) >> 32;  // X - 1 - i / 256, units 2^-40
  std::uint64_t r = (std::uint64_t{line.c0} << 31) - ((std::uint64_t{line.c1} * within) >> 9);
  {
    const std::uint64_t rr = MulHigh(r, r) << 1;                       // r^2, units 2^-63
    const std::uint64_t xrr = MulHigh(x.hi, rr) << 2;                  // X r^2, units 2^-63
    const std::uint64_t half = (std::uint64_t{3} << 62) - (xrr >> 1);  // (3 - X r^2) / 2
    r = MulHigh(r, half) << 1;
  }
  // s = X r 2^63, less a margin for the truncations that might put r above 1 / sqrt(X), lies
  // below sqrt(x) by less than 2^26, so 0 <= x - s^2 < 2^91. One Newton step
  // s + (x - s^2) / (2s), with 1 / (2s) taken as r 2^-127 and the step's fraction kept until
  // the sum, lands within 2^-12 of sqrt(x): its floor is right but near integers.
  std::uint64_t s = (MulHigh(x.hi, r) << 2) - 32;
  UInt128 square = MulWide(s, s);
  std::uint64_t dLo = x.lo - square.lo;
  std::uint64_t dHi = x.hi - square.hi - (x.lo < square.lo);
  s += MulHigh((dHi << 36) | (dLo >> 28), r) >> 35;
  // Exact from here on: d = x - s^2, moved by single units of s (rarely more than one)
  // until 0 <= d <= 2s, that is s^2 <= x < (s + 1)^2.
  square = MulWide(s, s);
  dLo = x.lo - square.lo;
  dHi = x.hi - square.hi - (x.lo < square.lo);
  while (static_cast<std::int64_t>(dHi) < 0) [[unlikely]] {
      --s;  // x - (s - 1)^2 = d + 2(s - 1) + 1
      const std::uint64_t addLo = (s << 1) | 1;
      dLo += addLo;
      dHi += (s >> 63) + (dLo < addLo);
    }
  while (dHi > (s >> 63) || (dHi == (s >> 63) && dLo > (s << 1))) [[unlikely]] {
      const std::uint64_t subLo = (s << 1) | 1;  // x - (s + 1)^2 = d - 2s - 1
      dHi -= (s >> 63) + (dLo < subLo);
      dLo -= subLo;
      ++s;
    }
  return {s, {dHi, dLo}};
}

}  // namespace vornalis
