/*
 * Turns text into 32-bit integers and extended reals, or raises an Error that quotes the whole
 * text. Both parsers walk an index over the string and demand that it reaches the end. The real
 * parser checks the syntax itself and rebuilds the number with a point as separator, so that the
 * library or software conversion behind StringToExtended sees one fixed form.
 */
#include "core/parse_number.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "core/error.h"
#if !VORNALIS_HARDWARE_EXTENDED
#include "core/string_to_soft_extended.h"
#endif

namespace vornalis {

namespace {

[[noreturn]] void RaiseNotInteger(const std::string& text) {
  throw Error("'" + text + "' is not a valid integer value");
}

[[noreturn]] void RaiseNotReal(const std::string& text) {
  throw Error("'" + text + "' is not a valid floating point value");
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::size_t SkipSpaces(const std::string& text, std::size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

// Tested before a digit is added, so the exponent stays an int of at most 4999: after 499 one more
// digit is taken, after 500 the next one raises.
constexpr int kExponentCut = 500;

#if VORNALIS_HARDWARE_EXTENDED
// strtold in the C locale, whatever the process locale says about the decimal point.
Extended StringToExtended(const std::string& normalized, bool& overflow) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  // strtold_l sets errno but does not clear it, so an older ERANGE would otherwise pass for this
  // call's.
  errno = 0;
  const long double value = strtold_l(normalized.c_str(), nullptr, cLocale);
  // ERANGE may report underflow too; the infinity test keeps a tiny result as a value.
  overflow = errno == ERANGE && std::isinf(value);
  return value;
}
#else
Extended StringToExtended(const std::string& normalized, bool& overflow) {
  return StringToSoftExtended(normalized, overflow);
}
#endif

}  // namespace

std::int32_t ParseInteger(const std::string& text) {
  std::size_t at = SkipSpaces(text, 0);
  if (at < text.size() && text[at] == '$') {
    ++at;
    if (at == text.size()) RaiseNotInteger(text);
    std::uint64_t value = 0;
    for (; at < text.size(); ++at) {
      const int digit = HexDigitValue(text[at]);
      if (digit < 0) RaiseNotInteger(text);
      value = value * 16 + static_cast<std::uint64_t>(digit);
      // Checked at each digit, so value is at most 32 bits wide before the next step and the
      // 64-bit product cannot wrap. $FFFFFFFF passes and comes out as -1.
      if (value > 0xFFFFFFFFu) RaiseNotInteger(text);
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  }
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  if (at == text.size()) RaiseNotInteger(text);
  // The negative range reaches one further: -2147483648 is accepted, 2147483648 is not.
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  std::uint64_t value = 0;
  for (; at < text.size(); ++at) {
    if (!IsDigit(text[at])) RaiseNotInteger(text);
    value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
    if (value > limit) RaiseNotInteger(text);
  }
  // Negated in 64 bits, since 2147483648 has no positive int32 form.
  const std::int64_t signedValue =
      negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
  return static_cast<std::int32_t>(signedValue);
}

Extended ParseReal(const std::string& text, char decimalSeparator) {
  std::size_t at = SkipSpaces(text, 0);
  std::string normalized;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    if (text[at] == '-') normalized += '-';
    ++at;
  }
  bool tookMantissa = false;
  std::string digits;
  while (at < text.size() && IsDigit(text[at])) {
    digits += text[at++];
    tookMantissa = true;
  }
  std::string fraction;
  if (at < text.size() && text[at] == decimalSeparator) {
    ++at;
    tookMantissa = true;
    while (at < text.size() && IsDigit(text[at])) fraction += text[at++];
  }
  if (!tookMantissa) RaiseNotReal(text);
  // Gives ".5" the form 0.5 and "5." the form 5.
  normalized += digits.empty() ? "0" : digits;
  if (!fraction.empty()) normalized += "." + fraction;

  if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
    ++at;
    bool negativeExponent = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      negativeExponent = text[at] == '-';
      ++at;
    }
    int exponent = 0;
    while (at < text.size() && IsDigit(text[at])) {
      if (exponent >= kExponentCut) RaiseNotReal(text);
      exponent = exponent * 10 + (text[at++] - '0');
    }
    // Appended piece by piece: GCC 12 at -O3 takes `"e" + std::string(...)` for an
    // overlapping copy and stops the build under -Werror.
    normalized += negativeExponent ? "e-" : "e";
    normalized += std::to_string(exponent);
  }
  // Trailing spaces are accepted here, while ParseInteger raises on them.
  at = SkipSpaces(text, at);
  if (at != text.size()) RaiseNotReal(text);

  bool overflow = false;
  const Extended value = StringToExtended(normalized, overflow);
  if (overflow) RaiseNotReal(text);
  return value;
}

}  // namespace vornalis
