#pragma once

#include <stdexcept>
#include <string>

#include "core/extended.h"

namespace vornalis {

// An error that ends the event handler raising it; its text is shown to the user as is,
// with the details, where there are any, below it.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& text, const std::string& details = {})
      : std::runtime_error(text), text_(text), details_(details) {}

  /// The whole text; what() ends at the first NUL, which a user's text may hold.
  const std::string& Text() const { return text_; }
  /// Where or why, for the user: "Row 2, x". Empty for most errors.
  const std::string& Details() const { return details_; }

 private:
  std::string text_;
  std::string details_;
};

inline constexpr const char* kInvalidOperationText = "Invalid floating point operation";
inline constexpr const char* kDivisionByZeroText = "Floating point division by zero";
inline constexpr const char* kOverflowText = "Floating point overflow";

[[noreturn]] inline void RaiseInvalidOperation() {
  throw Error(kInvalidOperationText);
}
[[noreturn]] inline void RaiseDivisionByZero() {
  throw Error(kDivisionByZeroText);
}
[[noreturn]] inline void RaiseOverflow() {
  throw Error(kOverflowText);
}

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
