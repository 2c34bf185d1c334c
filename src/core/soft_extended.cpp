/*
 * Holds the slow paths of add, multiply, divide and square root, entered when the inline paths
 * decline the operands, plus the rounding of results outside the normal exponent range. Apart from
 * a shortcut for adding to zero, the operations first settle rejected encodings and NaNs, then
 * infinities and zeros. What remains is finite and nonzero, as Unpack requires, and goes through
 * the header's finite routines.
 */
#include "core/soft_extended.h"

namespace vornalis::soft_extended_detail {

// At least one operand must be a NaN; the callers have already filtered out rejected encodings.
SoftExtended PropagateNaN(SoftExtended a, SoftExtended b) {
  const bool aNaN = Classify(a) == Kind::kNaN, bNaN = Classify(b) == Kind::kNaN;
  if (!bNaN) return Quiet(a);
  if (!aNaN) return Quiet(b);
  const bool aQuiet = (a.Significand() & SoftExtended::kQuietBit) != 0;
  const bool bQuiet = (b.Significand() & SoftExtended::kQuietBit) != 0;
  if (aQuiet != bQuiet) return aQuiet ? a : b;
  if (a.Significand() != b.Significand()) return Quiet(a.Significand() > b.Significand() ? a : b);
  return Quiet(a.Negative() ? b : a);
}

// The exponent is below 1 or at least 0x7fff. A low one shifts s right to the subnormal scale:
// with exponent 0, a high word of all ones and a low word of 0, the shift by one leaves 2^63 - 1
// and a tie, which rounds up to 2^63 and exponent field 1.
SoftExtended RoundPackOutOfRange(bool negative, int exponent, UInt128 s) {
  if (exponent >= SoftExtended::kMaxExponent) return SoftExtended::Infinity(negative);
  const UInt128 d = ShiftRightSticky(s, 1 - exponent);
  const bool up = d.lo > kHalf || (d.lo == kHalf && (d.hi & 1) != 0);
  const std::uint64_t significand = d.hi + up;
  // A carry into the integer bit gives the smallest normal number.
  return SoftExtended::FromFields(negative, static_cast<unsigned>(significand >> 63), significand);
}

SoftExtended AddSlow(SoftExtended a, SoftExtended b, bool subtract) {
  // A running total starts from zero: the other operand as it is, without classification.
  const auto isZero = [](SoftExtended x) { return (x.Significand() | x.BiasedExponent()) == 0; };
  if (isZero(a) && IsNormal(b)) return subtract ? -b : b;
  if (isZero(b) && IsNormal(a)) return a;
  const Kind ka = Classify(a), kb = Classify(b);
  if (ka == Kind::kUnsupported || kb == Kind::kUnsupported) return SoftExtended::DefaultNaN();
  if (ka == Kind::kNaN || kb == Kind::kNaN) return PropagateNaN(a, b);
  // Folds the subtraction into b's sign, so the rest only adds. It follows the NaN check, where b
  // keeps its own sign.
  const bool negativeB = b.Negative() != subtract;
  if (ka == Kind::kInfinity) {
    return kb == Kind::kInfinity && a.Negative() != negativeB ? SoftExtended::DefaultNaN() : a;
  }
  if (kb == Kind::kInfinity) return SoftExtended::Infinity(negativeB);
  if (ka == Kind::kZero && kb == Kind::kZero) return Zero(a.Negative() && negativeB);
  if (kb == Kind::kZero) {
    // The shortcut above took a normal a, so this one is subnormal; with an empty low word,
    // RoundPack repacks it exactly.
    const Unpacked ua = Unpack(a);
    return RoundPack(ua.negative, ua.exponent, {ua.significand, 0});
  }
  const Unpacked ub = Unpack(b);
  if (ka == Kind::kZero) return RoundPack(negativeB, ub.exponent, {ub.significand, 0});
  const Unpacked ua = Unpack(a);
  return AddFinite(ua.negative, ua.exponent, ua.significand, negativeB, ub.exponent, ub.significand,
                   RoundAndPack());
}

SoftExtended MultiplySlow(SoftExtended a, SoftExtended b) {
  const Kind ka = Classify(a), kb = Classify(b);
  if (ka == Kind::kUnsupported || kb == Kind::kUnsupported) return SoftExtended::DefaultNaN();
  if (ka == Kind::kNaN || kb == Kind::kNaN) return PropagateNaN(a, b);
  const bool negative = a.Negative() != b.Negative();
  if (ka == Kind::kInfinity || kb == Kind::kInfinity) {
    if (ka == Kind::kZero || kb == Kind::kZero) return SoftExtended::DefaultNaN();
    return SoftExtended::Infinity(negative);
  }
  if (ka == Kind::kZero || kb == Kind::kZero) return Zero(negative);
  // A subnormal may unpack to an exponent as low as 1 - 63 = -62; RoundPack takes the product's
  // exponent in range or not.
  const Unpacked ua = Unpack(a), ub = Unpack(b);
  return RoundPack(
      MultiplyFinite(negative, ua.exponent, ua.significand, ub.exponent, ub.significand));
}

SoftExtended DivideSlow(SoftExtended a, SoftExtended b) {
  const Kind ka = Classify(a), kb = Classify(b);
  if (ka == Kind::kUnsupported || kb == Kind::kUnsupported) return SoftExtended::DefaultNaN();
  if (ka == Kind::kNaN || kb == Kind::kNaN) return PropagateNaN(a, b);
  const bool negative = a.Negative() != b.Negative();
  if (ka == Kind::kInfinity) {
    return kb == Kind::kInfinity ? SoftExtended::DefaultNaN() : SoftExtended::Infinity(negative);
  }
  if (kb == Kind::kInfinity) return Zero(negative);
  if (kb == Kind::kZero) {
    return ka == Kind::kZero ? SoftExtended::DefaultNaN() : SoftExtended::Infinity(negative);
  }
  if (ka == Kind::kZero) return Zero(negative);
  const Unpacked ua = Unpack(a), ub = Unpack(b);
  return RoundPack(
      DivideFinite(negative, ua.exponent, ua.significand, ub.exponent, ub.significand));
}

SoftExtended SqrtSlow(SoftExtended x) {
  switch (Classify(x)) {
    case Kind::kUnsupported:
      return SoftExtended::DefaultNaN();
    case Kind::kNaN:
      return Quiet(x);
    case Kind::kZero:
      return x;  // sqrt(-0) = -0
    default:
      break;
  }
  // Tested after zero, so that -0 keeps its sign, and before infinity, so that minus infinity
  // gives the default NaN.
  if (x.Negative()) return SoftExtended::DefaultNaN();
  if (Classify(x) == Kind::kInfinity) return x;
  const Unpacked u = Unpack(x);
  // No range check is needed: even the smallest subnormal, exponent -62, gives (-16445 >> 1) +
  // 16383 = 8160.
  return PackRoot(SqrtFinite(u.exponent, u.significand));
}

}  // namespace vornalis::soft_extended_detail
