#pragma once

#include <bit>
#include <cstdint>

#include "core/error.h"
#include "core/soft_extended.h"

namespace vornalis {

// SoftExtended's arithmetic on values kept apart as sign, exponent and significand, with an
// exponent that is a whole int: the same significand, rounding and zeros, without the checks
// of the extended range and without packing a result only to take it apart for the next
// operation. It gives SoftExtended's bits for every result inside the extended range. The
// routines that use it compute short expressions over stored reals (magnitudes 2^-128 to
// 2^127), whose values stay within 2^-700 and 2^700, far inside that range.
//
// The values are zeros and normal numbers only: a division by zero raises its error at once
// and the root of a negative value the invalid-operation error, which the hardware raises
// when it stores the infinity or NaN these give.
class WideExtended {
 public:
  /// Positive zero.
  constexpr WideExtended() = default;
  /// An int, exactly.
  constexpr WideExtended(std::int32_t value)  // NOLINT: integers convert implicitly
      : negative_(value < 0) {
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (magnitude != 0) {
      const int lead = std::countl_zero(magnitude);
      exponent_ = SoftExtended::kBias + 63 - lead;
      significand_ = magnitude << lead;
    }
  }
  /// An extended constant: 0.5L.
  constexpr WideExtended(long double value)  // NOLINT: extended literals convert implicitly
      : WideExtended(SoftExtended(value)) {}
  /// A normal, subnormal or zero value; not an infinity or NaN.
  constexpr explicit WideExtended(SoftExtended x) : negative_(x.Negative()) {
    if (x.Significand() != 0) {
      const soft_extended_detail::Unpacked u = soft_extended_detail::Unpack(x);
      exponent_ = u.exponent;
      significand_ = u.significand;
    }
  }
  /// The value with exactly these fields: significand 0 or with its top bit set, exponent
  /// biased as SoftExtended's.
  static constexpr WideExtended FromFields(bool negative, int exponent, std::uint64_t significand) {
    WideExtended x;
    x.negative_ = negative;
    x.exponent_ = exponent;
    x.significand_ = significand;
    return x;
  }

  constexpr bool Negative() const { return negative_; }
  /// Biased by SoftExtended::kBias; meaningless for a zero.
  constexpr int Exponent() const { return exponent_; }
  /// The top bit set, or 0 for a zero.
  constexpr std::uint64_t Significand() const { return significand_; }

  /// The packed value, which is an infinity or subnormal where the exponent left the range.
  constexpr SoftExtended ToSoftExtended() const {
    if (significand_ == 0) return soft_extended_detail::Zero(negative_);
    return soft_extended_detail::RoundPack(negative_, exponent_, {significand_, 0});
  }

  friend constexpr WideExtended operator-(WideExtended x) {
    x.negative_ = !x.negative_;
    return x;
  }

  /// a + b
  VORNALIS_ALWAYS_INLINE friend constexpr WideExtended operator+(WideExtended a, WideExtended b) {
    if (static_cast<std::int64_t>(a.significand_ & b.significand_) < 0) [[likely]] {
      return soft_extended_detail::AddFinite(a.negative_, a.exponent_, a.significand_, b.negative_,
                                             b.exponent_, b.significand_, Round());
    }
    return AddZero(a, b);
  }
  /// a + b for a and b of the same sign (zeros count as either).
  VORNALIS_ALWAYS_INLINE static constexpr WideExtended AddSameSigns(WideExtended a,
                                                                    WideExtended b) {
    if (static_cast<std::int64_t>(a.significand_ & b.significand_) < 0) [[likely]] {
      return Round()(soft_extended_detail::AddSameSigns(a.negative_, a.exponent_, a.significand_,
                                                        b.exponent_, b.significand_));
    }
    return AddZero(a, b);
  }
  /// a + b, in few operations where both have at most 40 significant bits, as stored reals
  /// do, and exponents less than 24 apart: their sum is then exact in 64 bits.
  VORNALIS_ALWAYS_INLINE static constexpr WideExtended AddShort(WideExtended a, WideExtended b) {
    constexpr std::uint64_t kBeyond40Bits = (std::uint64_t{1} << 24) - 1;
    const int difference = a.exponent_ - b.exponent_;
    if (static_cast<std::int64_t>(a.significand_ & b.significand_) >= 0 ||
        ((a.significand_ | b.significand_) & kBeyond40Bits) != 0 ||
        static_cast<unsigned>(difference + 23) > 46u) [[unlikely]] {
      return a + b;
    }
    const bool bLarger = difference < 0 || (difference == 0 && b.significand_ > a.significand_);
    const std::uint64_t large = bLarger ? b.significand_ : a.significand_;
    const std::uint64_t small = bLarger ? a.significand_ : b.significand_;
    const int exponent = bLarger ? b.exponent_ : a.exponent_;
    const bool negative = bLarger ? b.negative_ : a.negative_;
    // The smaller loses only zeros to its shift, and the sum only a zero to its carry.
    const std::uint64_t aligned = small >> (bLarger ? -difference : difference);
    const bool subtract = a.negative_ != b.negative_;
    const std::uint64_t flip = 0 - static_cast<std::uint64_t>(subtract);
    const std::uint64_t sum = large + ((aligned ^ flip) - flip);
    const auto carry = static_cast<int>(!subtract && sum < large);
    const std::uint64_t carried = (sum >> carry) | (static_cast<std::uint64_t>(carry) << 63);
    if (carried == 0) return WideExtended();  // a difference that cancels
    const int lead = std::countl_zero(carried);
    return FromFields(negative, exponent + carry - lead, carried << lead);
  }
  /// a - b
  VORNALIS_ALWAYS_INLINE friend constexpr WideExtended operator-(WideExtended a, WideExtended b) {
    return a + -b;
  }
  /// a * b
  VORNALIS_ALWAYS_INLINE friend constexpr WideExtended operator*(WideExtended a, WideExtended b) {
    const bool negative = a.negative_ != b.negative_;
    if (static_cast<std::int64_t>(a.significand_ & b.significand_) < 0) [[likely]] {
      return Round()(soft_extended_detail::MultiplyFinite(negative, a.exponent_, a.significand_,
                                                          b.exponent_, b.significand_));
    }
    return FromFields(negative, 0, 0);
  }
  /// numerator / denominator, raising the division-by-zero error for a zero denominator, or
  /// the invalid-operation error when the numerator is zero too.
  VORNALIS_ALWAYS_INLINE friend constexpr WideExtended Divide(WideExtended numerator,
                                                              WideExtended denominator) {
    const bool negative = numerator.negative_ != denominator.negative_;
    if (static_cast<std::int64_t>(numerator.significand_ & denominator.significand_) < 0)
        [[likely]] {
      // Rounding needs only whether the remainder is above half the divisor: a quotient of
      // two 64-bit significands is never halfway between two 64-bit values.
      const auto [qr, shift] = soft_extended_detail::DivideSignificands(numerator.significand_,
                                                                        denominator.significand_);
      const bool up = qr.remainder > denominator.significand_ - qr.remainder;
      const int exponent =
          numerator.exponent_ - denominator.exponent_ + SoftExtended::kBias + shift;
      const std::uint64_t significand = qr.quotient + static_cast<std::uint64_t>(up);
      if (significand != 0) [[likely]]
        return FromFields(negative, exponent, significand);
      return FromFields(negative, exponent + 1, soft_extended_detail::kHalf);
    }
    if (denominator.significand_ == 0) {
      if (numerator.significand_ == 0) RaiseInvalidOperation();
      RaiseDivisionByZero();
    }
    return FromFields(negative, 0, 0);
  }
  /// IEEE order: -0 equals +0.
  friend constexpr bool operator<(WideExtended a, WideExtended b) {
    if (a.significand_ == 0 || b.significand_ == 0) {
      if (a.significand_ == 0 && b.significand_ == 0) return false;
      return a.significand_ == 0 ? !b.negative_ : a.negative_;
    }
    if (a.negative_ != b.negative_) return a.negative_;
    const bool less = a.exponent_ < b.exponent_ ||
                      (a.exponent_ == b.exponent_ && a.significand_ < b.significand_);
    const bool greater = a.exponent_ > b.exponent_ ||
                         (a.exponent_ == b.exponent_ && a.significand_ > b.significand_);
    return a.negative_ ? greater : less;
  }
  friend constexpr bool operator>(WideExtended a, WideExtended b) { return b < a; }
  friend constexpr bool operator==(WideExtended a, WideExtended b) {
    if (a.significand_ == 0 || b.significand_ == 0) return (a.significand_ | b.significand_) == 0;
    return a.negative_ == b.negative_ && a.exponent_ == b.exponent_ &&
           a.significand_ == b.significand_;
  }

  /// The correctly rounded square root; -0 for -0.
  VORNALIS_ALWAYS_INLINE friend constexpr WideExtended Sqrt(WideExtended x) {
    if (static_cast<std::int64_t>(x.significand_) < 0 && !x.negative_) [[likely]] {
      const soft_extended_detail::Unpacked root =
          soft_extended_detail::SqrtFinite(x.exponent_, x.significand_);
      return FromFields(false, root.exponent, root.significand);
    }
    if (x.significand_ != 0) RaiseInvalidOperation();
    return x;
  }

 private:
  // Rounds to 64 bits; an exact zero is +0, as a sum that cancels is.
  struct Round {
    VORNALIS_ALWAYS_INLINE constexpr WideExtended operator()(
        soft_extended_detail::Unrounded u) const {
      const std::uint64_t significand = soft_extended_detail::RoundedHigh(u.s);
      if (significand != 0) [[likely]]
        return FromFields(u.negative, u.exponent, significand);
      if (u.s.hi == 0) return WideExtended();
      // All ones rounded up: a carry into the exponent.
      return FromFields(u.negative, u.exponent + 1, soft_extended_detail::kHalf);
    }
  };

  // A sum with a zero operand: the other one, and of two zeros +0 unless both are -0.
  static constexpr WideExtended AddZero(WideExtended a, WideExtended b) {
    if (a.significand_ != 0) return a;
    if (b.significand_ != 0) return b;
    return FromFields(a.negative_ && b.negative_, 0, 0);
  }

  bool negative_ = false;
  int exponent_ = 0;
  std::uint64_t significand_ = 0;
};

}  // namespace vornalis
