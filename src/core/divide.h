#pragma once

#include "core/error.h"
#include "core/extended.h"

namespace vornalis {

// x87 does not trap here, so a division that can meet zero goes through this check.
inline Extended DivideChecked(Extended numerator, Extended denominator) {
  if (denominator == 0.0L) {
    if (numerator == 0.0L || numerator != numerator) RaiseInvalidOperation();
    RaiseDivisionByZero();
  }
  return numerator / denominator;
}

#if VORNALIS_HARDWARE_EXTENDED
inline Extended Divide(Extended numerator, Extended denominator) {
  return DivideChecked(numerator, denominator);
}
#else
// A normal denominator is not zero, and with a normal numerator too the quotient needs no
// classification: inline, where the computation's divisions all go.
VORNALIS_ALWAYS_INLINE Extended Divide(Extended numerator, Extended denominator) {
  using namespace soft_extended_detail;
  if (BothNormal(numerator, denominator)) [[likely]] {
    return RoundPack(
        DivideFinite(numerator.Negative() != denominator.Negative(),
                     static_cast<int>(numerator.BiasedExponent()), numerator.Significand(),
                     static_cast<int>(denominator.BiasedExponent()), denominator.Significand()));
  }
  return DivideChecked(numerator, denominator);
}
#endif

}  // namespace vornalis
