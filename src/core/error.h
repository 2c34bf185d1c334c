#pragma once

#include <stdexcept>
#include <string>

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

}  // namespace vornalis
