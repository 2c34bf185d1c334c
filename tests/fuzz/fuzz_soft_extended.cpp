// The first byte picks an operation, the bytes after it are its raw operands (ten bytes of
// x87 extended each: significand, then sign and exponent; or a double, an integer, a
// decimal text). SoftExtended must give the x87 unit's bits exactly.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "../support/x87_oracle.h"
#include "core/soft_extended.h"
#include "core/string_to_soft_extended.h"
#include "fuzz_check.h"

#if VORNALIS_HAVE_X87
#include <locale.h>

namespace {

using vornalis::SoftExtended;
namespace x87 = vornalis::x87;

// Reads the input from the front, zeros past its end.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  // Puts byte i at bits 8 * i, so the bytes 34 12 read as 0x1234 on a host of either byte order.
  // The length must not exceed 8, since a larger shift of a 64-bit value is undefined.
  std::uint64_t Word(std::size_t length) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < length; ++i) {
      value |= static_cast<std::uint64_t>(at_ < size_ ? data_[at_] : 0) << (8 * i);
      ++at_;
    }
    return value;
  }
  SoftExtended Extended() {
    // Separate statements fix the reading order, significand first; as two arguments of one call
    // the order of the reads would be unspecified.
    const std::uint64_t significand = Word(8);
    const auto signExponent = static_cast<unsigned>(Word(2));
    return SoftExtended::FromFields((signExponent & 0x8000u) != 0, signExponent & 0x7fffu,
                                    significand);
  }
  // "[-]digits[.digits][e[+-]digits]" from what is left: the grammar the parser hands over.
  std::string DecimalText() {
    std::string text;
    // The fields of the shape: bit 0 is the sign, bits 7 to 12 the digit count before the
    // exponent, bit 13 switches the exponent on and bit 14 makes it negative. The point position
    // is a remainder of everything above bit 0, so it overlaps the others. The bytes 02 21 give
    // 0x2102: point after one digit, exponent after two. With 01 02 05 07 00 following, the text
    // is "1.2e7"; the 05 is read as a digit but dropped when the exponent starts.
    const std::uint64_t shape = Word(2);
    if (shape & 1) text += '-';
    const std::size_t point = (shape >> 1) % 48, exponentAt = (shape >> 7) % 64;
    std::size_t digits = 0;
    while (at_ < size_ && digits < 120) {
      const int digit = data_[at_++] % 10;
      if (digits == point && digits > 0) text += '.';
      if (digits == exponentAt && digits > 0 && (shape >> 13 & 1)) {
        text += (shape >> 14 & 1) ? "e-" : "e";
        // Exponents run from 0 to 5199, past both ends of the x87 range (about 1e4932 and
        // 1e-4951), so overflow and underflow are both reached.
        text += std::to_string(Word(2) % 5200);
        return text;
      }
      text += static_cast<char>('0' + digit);
      ++digits;
    }
    // An input that ends after the shape still gives a number, "0" or "-0".
    if (digits == 0) text += '0';
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  // Word() moves this past size_ when the input runs short, so it has to be compared with size_;
  // the difference size_ - at_ would wrap.
  std::size_t at_ = 0;
};

std::string Hex(const std::uint8_t* data, std::size_t size) {
  std::string text;
  char byte[4];
  for (std::size_t i = 0; i < size; ++i) {
    std::snprintf(byte, sizeof byte, "%02x", data[i]);
    text += byte;
  }
  return text;
}

// Compares encodings instead of numbers: == on long double would take -0 for +0 and would find a
// NaN different from itself.
void Compare(x87::Bits soft, x87::Bits hard, const char* what, const std::string& input) {
  vornalis::fuzz::Require(
      soft == hard, std::string(what) + ": " + x87::Show(soft) + ", x87 " + x87::Show(hard), input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // For an empty input data[0] does not exist, and size - 1 would wrap to a huge length.
  if (size == 0) return 0;
  const std::string input = Hex(data, size);
  Bytes bytes(data + 1, size - 1);
  switch (data[0] % 16) {
    case 0:
    case 1:
    case 2:
    case 3: {
      const SoftExtended a = bytes.Extended(), b = bytes.Extended();
      const long double x = a.ToLongDouble(), y = b.ToLongDouble();
      static const char* const kNames[] = {"+", "-", "*", "/"};
      // The case label doubles as the index into kNames, so the labels 0 to 3, the names and both
      // conditional chains must keep one order.
      const int op = data[0] % 16;
      const SoftExtended soft = op == 0 ? a + b : op == 1 ? a - b : op == 2 ? a * b : a / b;
      const long double hard = op == 0   ? x87::Add(x, y)
                               : op == 1 ? x87::Subtract(x, y)
                               : op == 2 ? x87::Multiply(x, y)
                                         : x87::Divide(x, y);
      Compare(x87::BitsOf(soft), x87::BitsOf(hard), kNames[op], input);
      break;
    }
    case 4: {
      const SoftExtended a = bytes.Extended();
      Compare(x87::BitsOf(sqrt(a)), x87::BitsOf(x87::Sqrt(a.ToLongDouble())), "sqrt", input);
      break;
    }
    case 5: {
      const SoftExtended a = bytes.Extended(), b = bytes.Extended();
      vornalis::fuzz::Require(
          x87::Comparisons(a, b) == x87::Comparisons(a.ToLongDouble(), b.ToLongDouble()),
          "comparisons", input);
      break;
    }
    case 6: {
      const SoftExtended a = bytes.Extended();
      Compare(x87::BitsOf(nearbyint(a)), x87::BitsOf(x87::Nearbyint(a.ToLongDouble())), "nearbyint",
              input);
      Compare(x87::BitsOf(trunc(a)), x87::BitsOf(x87::Trunc(a.ToLongDouble())), "trunc", input);
      break;
    }
    case 7: {
      const SoftExtended a = bytes.Extended();
      vornalis::fuzz::Require(
          llrint(a) == x87::Llrint(a.ToLongDouble()) && lrint(a) == x87::Lrint(a.ToLongDouble()),
          "lrint", input);
      break;
    }
    case 8: {
      const SoftExtended a = bytes.Extended();
      const double soft = a.ToDouble(), hard = x87::ToDouble(a.ToLongDouble());
      // Compares bytes for the sake of NaNs and the sign of zero, which == on doubles does not
      // settle.
      vornalis::fuzz::Require(std::memcmp(&soft, &hard, sizeof soft) == 0, "to double", input);
      break;
    }
    case 9: {
      double d;
      const std::uint64_t bits = bytes.Word(8);
      // Copying a raw pattern lets the input form any double, including infinities, NaNs and
      // subnormals.
      std::memcpy(&d, &bits, sizeof d);
      Compare(x87::BitsOf(SoftExtended::FromDouble(d)), x87::BitsOf(x87::FromDouble(d)),
              "from double", input);
      break;
    }
    case 10: {
      const std::uint64_t u = bytes.Word(8);
      // One pattern serves both conversions: all bits set is 2^64 - 1 as unsigned and -1 as
      // signed.
      const auto i = static_cast<std::int64_t>(u);
      Compare(x87::BitsOf(SoftExtended(u)), x87::BitsOf(x87::FromUint64(u)), "from uint64", input);
      Compare(x87::BitsOf(SoftExtended(i)), x87::BitsOf(x87::FromInt64(i)), "from int64", input);
      break;
    }
    case 11: {
      const SoftExtended a = bytes.Extended();
      Compare(x87::BitsOf(-a), x87::BitsOf(x87::Negate(a.ToLongDouble())), "negate", input);
      Compare(x87::BitsOf(fabs(a)), x87::BitsOf(x87::Fabs(a.ToLongDouble())), "fabs", input);
      break;
    }
    // Takes the remainders 12 to 15, so a quarter of all first bytes leads to decimal texts.
    default: {
      static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
      const std::string text = bytes.DecimalText();
      bool overflow = false;
      const SoftExtended soft = vornalis::StringToSoftExtended(text, overflow);
      // The C library sets errno on a range error but does not clear it on success, so an old
      // ERANGE would be taken for this text's.
      errno = 0;
      const long double hard = strtold_l(text.c_str(), nullptr, cLocale);
      // ERANGE may also report underflow, as for "1e-5000"; only together with an infinite result
      // does it mean overflow.
      const bool hardOverflow = errno == ERANGE && std::isinf(hard);
      Compare(x87::BitsOf(soft), x87::BitsOf(hard), ("text '" + text + "'").c_str(), input);
      vornalis::fuzz::Require(overflow == hardOverflow, "overflow of '" + text + "'", input);
      break;
    }
  }
  return 0;
}

#else  // no x87 to compare with

// Keeps the target building and linking where there is no x87 unit; it accepts each input without
// checking anything.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) {
  return 0;
}

#endif
