/*
 * Runs single long double operations natively and brings native and software results into one
 * form, so that a test can compare them bit for bit. A result from a wrapper such as Add goes
 * through BitsOf, as a SoftExtended does; the two Bits are then compared with == and printed by
 * Show. Where VORNALIS_HAVE_X87 is 0 the long double functions do not exist and the SoftExtended
 * ones remain, so callers must guard native calls with #if.
 */
#pragma once

// The x87 unit as the oracle for SoftExtended: each operation is kept out of line so that the
// compiler cannot fold it and the hardware does it. x86 only.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/soft_extended.h"

#if defined(__x86_64__) && !defined(_MSC_VER)
#define VORNALIS_HAVE_X87 1
#else
#define VORNALIS_HAVE_X87 0
#endif

namespace vornalis::x87 {

#if VORNALIS_HAVE_X87
// The x87 control word sets the precision and direction of rounding here.
[[gnu::noinline]] inline long double Add(long double a, long double b) {
  return a + b;
}
[[gnu::noinline]] inline long double Subtract(long double a, long double b) {
  return a - b;
}
[[gnu::noinline]] inline long double Multiply(long double a, long double b) {
  return a * b;
}
[[gnu::noinline]] inline long double Divide(long double a, long double b) {
  return a / b;
}
[[gnu::noinline]] inline long double Sqrt(long double a) {
  return sqrtl(a);
}
[[gnu::noinline]] inline long double Negate(long double a) {
  return -a;
}
[[gnu::noinline]] inline long double Fabs(long double a) {
  return fabsl(a);
}
// Follows the current rounding mode, by default ties to even: 2.5 gives 2. Trunc ignores the mode.
[[gnu::noinline]] inline long double Nearbyint(long double a) {
  return nearbyintl(a);
}
[[gnu::noinline]] inline long double Trunc(long double a) {
  return truncl(a);
}
[[gnu::noinline]] inline long long Llrint(long double a) {
  return llrintl(a);
}
[[gnu::noinline]] inline long Lrint(long double a) {
  return lrintl(a);
}
[[gnu::noinline]] inline double ToDouble(long double a) {
  return static_cast<double>(a);
}
[[gnu::noinline]] inline long double FromDouble(double a) {
  return a;
}
// Exact for every input, as the significand has 64 bits; the 128-bit conversions below may have to
// round.
[[gnu::noinline]] inline long double FromInt64(std::int64_t a) {
  return static_cast<long double>(a);
}
[[gnu::noinline]] inline long double FromUint64(std::uint64_t a) {
  return static_cast<long double>(a);
}
[[gnu::noinline]] inline long double FromInt32(std::int32_t a) {
  return static_cast<long double>(a);
}
[[gnu::noinline]] inline long double FromInt128(__int128 a) {
  return static_cast<long double>(a);
}
[[gnu::noinline]] inline long double FromUint128(unsigned __int128 a) {
  return static_cast<long double>(a);
}
// The six comparisons as one bit each: ==, !=, <, <=, >, >=.
[[gnu::noinline]] inline unsigned Comparisons(long double a, long double b) {
  // For 1 and 2 this is 2 + 4 + 8 = 14, for equal values 1 + 8 + 32 = 41; a NaN operand leaves
  // only !=, giving 2.
  return (a == b) | (a != b) << 1 | (a < b) << 2 | (a <= b) << 3 | (a > b) << 4 | (a >= b) << 5;
}
#endif

inline unsigned Comparisons(SoftExtended a, SoftExtended b) {
  return (a == b) | (a != b) << 1 | (a < b) << 2 | (a <= b) << 3 | (a > b) << 4 | (a >= b) << 5;
}

/// The 80 bits of an x87 value as sign/exponent and significand.
struct Bits {
  std::uint16_t signExponent;
  std::uint64_t significand;
  // Compares fields, not numbers: +0 and -0 differ, and a NaN equals one with the same bits.
  friend bool operator==(const Bits&, const Bits&) = default;
};

inline Bits BitsOf(SoftExtended x) {
  return {static_cast<std::uint16_t>((x.Negative() ? 0x8000u : 0u) | x.BiasedExponent()),
          x.Significand()};
}

#if VORNALIS_HAVE_X87
// Copies only the ten bytes that carry the value, significand first; the rest of a long double is
// padding with unspecified content.
inline Bits BitsOf(long double x) {
  Bits bits{};
  std::memcpy(&bits.significand, &x, 8);
  std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&x) + 8, 2);
  return bits;
}
#endif

/// "sign:exponent:significand" in hex, for failure messages.
inline std::string Show(Bits bits) {
  // The sign is the top bit of the first field: -1.0L shows as bfff:8000000000000000.
  char text[40];
  std::snprintf(text, sizeof text, "%04x:%016llx", bits.signExponent,
                static_cast<unsigned long long>(bits.significand));
  return text;
}
inline std::string Show(SoftExtended x) {
  return Show(BitsOf(x));
}

}  // namespace vornalis::x87
