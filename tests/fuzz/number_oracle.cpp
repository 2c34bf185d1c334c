/*
 * Computes reference values for number texts in two stages: character sets decide whether a text
 * is valid, and only then does a C library routine work out its value. This order keeps the
 * library's wider syntax, such as "inf" or "0x10", from being accepted. Real also rewrites the
 * text into C form first, and sends the result through ToExtendedPrecision where long double does
 * not have 64 significant bits. Stored is a separate step, applied by the caller to a value
 * already read. An empty optional means refusal, and calls share nothing but a locale object.
 */
#include "number_oracle.h"

#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace vornalis::oracle {

namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kHexDigits = "0123456789ABCDEFabcdef";

// True for an empty text as well. Real relies on this for "5." and ".5"; where a digit is
// required, the caller tests for emptiness itself.
bool AllOf(std::string_view text, std::string_view allowed) {
  return text.find_first_not_of(allowed) == std::string_view::npos;
}

// Strips spaces only: a tab stays in place and later fails the digit check.
std::string_view WithoutLeadingSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view WithoutTrailingSpaces(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// Exponent digits are read while the value so far is below 500: every digit but the last
// must leave it there.
bool ExponentIsCut(std::string_view digits) {
  // A lone digit has nothing read before it, so it cannot be cut. "4999" passes because its
  // leading 499 is below 500, while "5000" is cut at 500.
  if (digits.size() < 2) return false;
  std::string_view leading = digits.substr(0, digits.size() - 1);
  const std::size_t firstNonZero = leading.find_first_not_of('0');
  if (firstNonZero == std::string_view::npos) return false;
  leading = leading.substr(firstNonZero);
  // With zeros gone, more than three digits means at least 1000. Testing the length first also
  // keeps std::stoi from throwing on a very long run of digits.
  return leading.size() > 3 || std::stoi(std::string(leading)) >= 500;
}

// The fixed "C" locale makes '.' the decimal point whatever locale the process runs in.
long double CLocaleStrtold(const std::string& text, char** end) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtold_l(text.c_str(), end, cLocale);
}

}  // namespace

std::optional<std::int32_t> Integer(const std::string& text) {
  const std::string_view body = WithoutLeadingSpaces(text);
  if (!body.empty() && body[0] == '$') {
    const std::string hex(body.substr(1));
    // strtoull by itself would skip blanks and accept a sign or a "0x" prefix; the set check rules
    // these out.
    if (hex.empty() || !AllOf(hex, kHexDigits)) return std::nullopt;
    errno = 0;
    const unsigned long long value = std::strtoull(hex.c_str(), nullptr, 16);
    if (errno == ERANGE || value > 0xFFFFFFFFull) return std::nullopt;
    // The 32 bits are taken as two's complement, so "$FFFFFFFF" is -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  }
  std::string_view digits = body;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
  if (digits.empty() || !AllOf(digits, kDigits)) return std::nullopt;
  errno = 0;
  const long long value = std::strtoll(std::string(body).c_str(), nullptr, 10);
  if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<long double> Real(const std::string& text, char decimalSeparator,
                                long double* other) {
  std::string_view body = WithoutTrailingSpaces(WithoutLeadingSpaces(text));
  std::string cText;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    if (body[0] == '-') cText += '-';
    body.remove_prefix(1);
  }
  // The exponent is split off before the separator is looked for, so a separator after the 'e'
  // fails the exponent's digit check.
  const std::size_t e = body.find_first_of("Ee");
  const std::string_view mantissa = body.substr(0, e);
  const std::size_t separator = mantissa.find(decimalSeparator);
  const std::string_view whole = mantissa.substr(0, separator);
  const std::string_view fraction =
      separator == std::string_view::npos ? std::string_view() : mantissa.substr(separator + 1);
  // Tests the mantissa and not its two parts: "." is valid, while "" and "e5" are not.
  if (mantissa.empty() || !AllOf(whole, kDigits) || !AllOf(fraction, kDigits)) {
    return std::nullopt;
  }
  std::string_view exponent = e == std::string_view::npos ? std::string_view() : body.substr(e + 1);
  std::string exponentSign;
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
    exponentSign = exponent.substr(0, 1);
    exponent.remove_prefix(1);
  }
  if (!AllOf(exponent, kDigits) || ExponentIsCut(exponent)) return std::nullopt;

  // "." and ".e7" have no digits at all: zero.
  cText +=
      whole.empty() && fraction.empty() ? "0" : std::string(whole) + "." + std::string(fraction);
  // A bare "e" or "e+" is left out, so "2e+" is converted as "2."; strtold would stop at an
  // exponent without digits and fail the end check below.
  if (!exponent.empty()) cText += "e" + exponentSign + std::string(exponent);
  char* end = nullptr;
  errno = 0;
  const long double value = CLocaleStrtold(cText, &end);
  if (end != cText.c_str() + cText.size()) return std::nullopt;
  // Underflow is not an error: a tiny value stays as the subnormal or zero that strtold returned.
  if (errno == ERANGE && std::isinf(value)) return std::nullopt;
  if (other != nullptr) *other = value;
  if constexpr (LDBL_MANT_DIG == 64) {
    return value;
  } else {
    return ToExtendedPrecision(value, other);
  }
}

std::optional<long double> Stored(long double value) {
  // Returns a positive zero for -0.0 too.
  if (value == 0.0L) return 0.0L;
  int exponent = 0;
  const long double fraction = std::frexp(value, &exponent);  // 0.5 <= |fraction| < 1
  // Scaling makes the 40 kept bits an integer. For 1 + 2^-40 the scaled fraction is 2^39 + 0.5,
  // which rounds to 2^39 + 1 and scales back to 1 + 2^-39.
  const long double rounded = std::ldexp(std::round(std::ldexp(fraction, 40)), exponent - 40);
  const long double largest = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
  // The limit applies after rounding, which can carry a value just below 2^127 up to it.
  if (std::fabs(rounded) > largest) return std::nullopt;
  if (std::fabs(rounded) < std::ldexp(1.0L, -128)) return 0.0L;
  return rounded;
}

// A wider long double rounded as x87 would have read the text: 64 significant bits, or the
// x87 subnormal spacing 2^-16445, ties to even; beyond x87's largest value, nothing.
std::optional<long double> ToExtendedPrecision(long double value, long double* other) {
  if (other != nullptr) *other = value;
  if (value == 0.0L || !std::isfinite(value)) return value;
  int exponent = 0;
  std::frexp(value, &exponent);
  // The exponent of the last bit kept: -63 for 1.0, whose frexp exponent is 1. The lower bound
  // gives subnormals their fixed spacing.
  const int unit = std::max(exponent - 64, -16445);
  const long double scaled = std::ldexp(value, -unit);
  const long double down = std::floor(scaled);
  const long double rounded = std::ldexp(std::nearbyint(scaled), unit);
  // On a tie, picks the neighbour that nearbyint did not: 6.5 rounds to 6 and gives 7 here, 7.5
  // rounds to 8 and also gives 7.
  if (other != nullptr) {
    *other = scaled - down == 0.5L ? std::ldexp(down + (rounded == std::ldexp(down, unit)), unit)
                                   : rounded;
  }
  const long double largest = std::ldexp(2.0L - std::ldexp(1.0L, -63), 16383);
  if (std::fabs(rounded) > largest) return std::nullopt;
  return rounded;
}

}  // namespace vornalis::oracle
