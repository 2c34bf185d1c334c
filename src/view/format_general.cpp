#include "view/format_general.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vornalis {

namespace {
// Enough digits that the decimal expansion of any stored real decides its rounding.
constexpr int kExactDigits = 36;
}  // namespace

std::string FormatGeneral(Extended value, int p, char decimalSeparator) {
  if (value == 0.0L) return "0";
  std::string text = value < 0.0L ? "-" : "";
  // Stored reals are exact in a double, whose digits the C library gives on every processor.
  const double magnitude = ToDouble(Fabs(value));

  // d.ddd...e±x: the leading digits of the magnitude, far beyond p.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", kExactDigits - 1, magnitude);
  std::string digits;
  const char* c = buffer;
  for (; *c != 'e'; ++c) {
    if (*c != '.') digits += *c;
  }
  int e = std::atoi(c + 1) + 1;  // magnitude = 0.d1d2... * 10^e

  // Round to p digits, a half going away from zero.
  const bool roundUp = digits[p] >= '5';
  digits.resize(p);
  if (roundUp) {
    int i = p - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++e;
    } else {
      ++digits[i];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());

  if (e > p || e < -3) {
    text += digits[0];
    if (n > 1) text += decimalSeparator + digits.substr(1);
    text += 'E';
    if (e - 1 < 0) text += '-';
    text += std::to_string(std::abs(e - 1));
  } else if (e <= 0) {
    text += "0";
    text += decimalSeparator;
    text += std::string(-e, '0') + digits;
  } else {
    if (n <= e) {
      text += digits + std::string(e - n, '0');
    } else {
      text += digits.substr(0, e) + decimalSeparator + digits.substr(e);
    }
  }
  return text;
}

}  // namespace vornalis
