#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "core/bit_cast.h"
#include "core/error.h"
#include "core/extended.h"
#if !VORNALIS_HARDWARE_EXTENDED
#include "core/wide_extended.h"
#endif

namespace vornalis {

// Rounds an extended value to the 6-byte real grid: 40 significant bits, ties away from
// zero; magnitudes below 2^-128 give 0, above (2 - 2^-39) * 2^126 raise the overflow error.
// The result is exact in a double. constexpr, so that tables of stored values can be too.
constexpr double RoundToReal6(Extended value) {
  std::uint64_t mantissa = 0;
  std::uint16_t signExponent = 0;
#if VORNALIS_HARDWARE_EXTENDED
  // The x87 layout: 64-bit significand with its integer bit, then sign and exponent.
  struct X87Bits {
    std::uint64_t mantissa;
    std::uint16_t signExponent;
    unsigned char padding[sizeof(long double) - 10];
  };
  if (std::is_constant_evaluated()) {
    // Only the fields: the padding behind them holds no value a constant may copy.
    mantissa = BitCast<X87Bits>(value).mantissa;
    signExponent = BitCast<X87Bits>(value).signExponent;
  } else {
    // Only the ten bytes the processor stored: a read of the padding behind them cannot be
    // served from the pending store and made the whole computation a quarter slower.
    std::memcpy(&mantissa, &value, sizeof mantissa);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&value) + 8, sizeof signExponent);
  }
#else
  mantissa = value.Significand();
  signExponent =
      static_cast<std::uint16_t>((value.Negative() ? 0x8000u : 0u) | value.BiasedExponent());
#endif
  int exponent = signExponent & 0x7fff;
  const std::uint64_t sign = static_cast<std::uint64_t>(signExponent >> 15) << 63;
  if (exponent == 0x7fff) {
    if ((mantissa << 1) == 0) RaiseOverflow();
    RaiseInvalidOperation();
  }
  if (exponent == 0 || mantissa == 0) return 0.0;
  // Adding half a unit of the 40th bit and cutting the rest rounds ties away from zero.
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 23;
  constexpr std::uint64_t kKeep = ~((std::uint64_t{1} << 24) - 1);
  std::uint64_t rounded = mantissa + kHalf;
  if (rounded < mantissa) {
    rounded = std::uint64_t{1} << 63;
    ++exponent;
  } else {
    rounded &= kKeep;
  }
  const int unbiased = exponent - 16383;
  if (unbiased < -128) return 0.0;
  if (unbiased > 126) RaiseOverflow();
  const std::uint64_t bits =
      sign | (static_cast<std::uint64_t>(unbiased + 1023) << 52) | ((rounded << 1) >> 12);
  return BitCast<double>(bits);
}

// The real type of all stored state. Every store rounds; reading is a free widening to the
// extended type in which all arithmetic is done.
class Real6 {
 public:
  constexpr Real6() = default;
#if VORNALIS_HARDWARE_EXTENDED
  constexpr Real6(long double value) : value_(RoundToReal6(value)) {}  // NOLINT: stores round
  Real6& operator=(long double value) {
    value_ = RoundToReal6(value);  // on overflow the target keeps its value
    return *this;
  }
  // NOLINTNEXTLINE(google-explicit-constructor): free widening
  constexpr operator long double() const {
    return value_;
  }
  constexpr double AsDouble() const {
    return value_;
  }
  /// Whether both hold the same stored value; a comparison with an extended value would
  /// first round it.
  friend constexpr bool Identical(Real6 a, Real6 b) {
    return a.value_ == b.value_;
  }
#else
  // Whatever converts to the extended type, as extended literals and integers do to long
  // double: one conversion, so that `Real6 r = 0.5L;` reads as on x87.
  template <class T>
  requires std::constructible_from<Extended, T>
  constexpr Real6(T value) : bits_(Round(Extended(value))) {}  // NOLINT: stores round
  template <class T>
  requires std::constructible_from<Extended, T> Real6& operator=(T value) {
    bits_ = Round(Extended(value));  // on overflow the target keeps its value
    return *this;
  }
  constexpr operator Extended() const {  // NOLINT: free widening
    return Extended::FromImage(bits_ & kSignificandMask, static_cast<std::uint16_t>(bits_));
  }
  constexpr Real6(WideExtended value) : bits_(Round(value)) {}  // NOLINT: stores round
  Real6& operator=(WideExtended value) {
    bits_ = Round(value);
    return *this;
  }
  constexpr operator WideExtended() const {  // NOLINT: free widening
    return WideExtended::FromFields((bits_ >> 15 & 1) != 0, static_cast<int>(bits_ & 0x7fff),
                                    bits_ & kSignificandMask);
  }
  // SoftExtended's own negation is found only for its own operands.
  friend constexpr Extended operator-(Real6 x) {
    return -Extended(x);
  }
  friend constexpr bool Identical(Real6 a, Real6 b) {
    return a.bits_ == b.bits_;  // no store gives -0
  }
  constexpr double AsDouble() const {
    if (bits_ == 0) return 0.0;
    const std::uint64_t sign = (bits_ >> 15 & 1) << 63;
    const std::uint64_t exponent = (bits_ & 0x7fff) - Extended::kBias + 1023;
    return BitCast<double>(sign | (exponent << 52) | ((bits_ & kSignificandMask) << 1 >> 12));
  }
#endif

 private:
#if VORNALIS_HARDWARE_EXTENDED
  double value_ = 0.0;
#else
  // Reads outnumber stores many times over, so the value is kept as the extended fields
  // that reads give: the 40-bit significand, whose low 24 bits are zero, holds the sign and
  // exponent there. Zero is all zeros.
  static constexpr std::uint64_t kSignificandMask = ~((std::uint64_t{1} << 24) - 1);

  VORNALIS_ALWAYS_INLINE static constexpr std::uint64_t Round(Extended value) {
    const std::uint64_t mantissa = value.Significand();
    const unsigned exponent = value.BiasedExponent();
    // The common case: normal, and neither too small nor too large even after a carry.
    if ((mantissa >> 63) != 0 && exponent - (Extended::kBias - 128) < 254u) [[likely]] {
      return RoundInRange(mantissa, value.SignExponent());
    }
    return RoundRare(value);
  }
  VORNALIS_ALWAYS_INLINE static constexpr std::uint64_t Round(WideExtended value) {
    const std::uint64_t mantissa = value.Significand();
    const int exponent = value.Exponent();
    if ((mantissa >> 63) != 0 && static_cast<unsigned>(exponent - (Extended::kBias - 128)) < 254u)
        [[likely]] {
      return RoundInRange(mantissa, (static_cast<std::uint64_t>(value.Negative()) << 15) |
                                        static_cast<unsigned>(exponent));
    }
    return RoundRare(value.ToSoftExtended());
  }
  // A normal value whose exponent stays inside the range after a carry: half a unit of the
  // 40th bit added and the rest cut rounds ties away from zero.
  VORNALIS_ALWAYS_INLINE static constexpr std::uint64_t RoundInRange(std::uint64_t mantissa,
                                                                     std::uint64_t signExponent) {
    const std::uint64_t rounded = mantissa + (std::uint64_t{1} << 23);
    if (rounded < mantissa) return Extended::kIntegerBit | (signExponent + 1);
    return (rounded & kSignificandMask) | signExponent;
  }
  // Zeros, tiny and huge values, and what raises an error.
  VORNALIS_NOINLINE static constexpr std::uint64_t RoundRare(Extended value) {
    const double stored = RoundToReal6(value);
    if (stored == 0.0) return 0;
    const Extended widened = Extended::FromDouble(stored);
    return widened.Significand() | widened.SignExponent();
  }

  std::uint64_t bits_ = 0;
#endif
};

// The type of the intermediate values of routines that compute short expressions over stored
// reals: the hardware's long double, or in software WideExtended, which gives the same bits
// for such values without checking the range at every operation.
#if VORNALIS_HARDWARE_EXTENDED

using Intermediate = long double;

/// a - b, for the differences of points.
inline Intermediate Difference(Real6 a, Real6 b) {
  return Intermediate(a) - b;
}
/// (x * x + y * y) + z * z, in that order, as every length here is taken.
inline Intermediate SumOfSquares(Intermediate x, Intermediate y, Intermediate z) {
  return (x * x + y * y) + z * z;
}

#elif defined(VORNALIS_PLAIN_INTERMEDIATE)

// The software type throughout, to weigh what WideExtended saves.
using Intermediate = Extended;

inline Intermediate Difference(Real6 a, Real6 b) {
  return Extended(a) - Extended(b);
}
inline Intermediate SumOfSquares(Intermediate x, Intermediate y, Intermediate z) {
  return (x * x + y * y) + z * z;
}

#else

using Intermediate = WideExtended;

// Both inline in every caller: each is a handful of operations, called where the field is
// evaluated.
VORNALIS_ALWAYS_INLINE Intermediate Difference(Real6 a, Real6 b) {
  // Stored reals have 40 bits: the difference of two nearby ones needs no rounding.
  return WideExtended::AddShort(a, -WideExtended(b));
}
VORNALIS_ALWAYS_INLINE Intermediate SumOfSquares(Intermediate x, Intermediate y, Intermediate z) {
  // Squares are never negative: their sums need no path for cancellation.
  return WideExtended::AddSameSigns(WideExtended::AddSameSigns(x * x, y * y), z * z);
}

#endif

}  // namespace vornalis
