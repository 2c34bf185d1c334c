#pragma once

// What the tests need of the extended type beyond the computation's own functions, for the
// x87 long double and SoftExtended alike.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>

#include "core/extended.h"

namespace vornalis::test {

#if VORNALIS_HARDWARE_EXTENDED
/// x * 2^e.
inline Extended Ldexp(Extended x, int e) {
  return ldexpl(x, e);
}
/// The binary exponent e of x, with |x| in [2^(e-1), 2^e).
inline int BinaryExponent(Extended x) {
  int exponent = 0;
  frexpl(x, &exponent);
  return exponent;
}
inline Extended Largest() {
  return LDBL_MAX;
}
inline Extended SmallestSubnormal() {
  return std::numeric_limits<long double>::denorm_min();
}
inline Extended Infinity() {
  return std::numeric_limits<long double>::infinity();
}
inline Extended QuietNaN() {
  return std::numeric_limits<long double>::quiet_NaN();
}
/// The same value as the host's long double, for the C library's functions.
inline long double ToLongDouble(Extended x) {
  return x;
}
#else
/// x * 2^e, for the normal values the tests scale.
inline Extended Ldexp(Extended x, int e) {
  if (x == 0) return x;
  return SoftExtended::FromFields(x.Negative(), static_cast<unsigned>(x.BiasedExponent() + e),
                                  x.Significand());
}
/// The binary exponent e of a normal x, with |x| in [2^(e-1), 2^e).
inline int BinaryExponent(Extended x) {
  return static_cast<int>(x.BiasedExponent()) - SoftExtended::kBias + 1;
}
inline Extended Largest() {
  return SoftExtended::FromFields(false, SoftExtended::kMaxExponent - 1, ~std::uint64_t{0});
}
inline Extended SmallestSubnormal() {
  return SoftExtended::FromFields(false, 0, 1);
}
inline Extended Infinity() {
  return SoftExtended::Infinity();
}
inline Extended QuietNaN() {
  return SoftExtended::FromFields(false, SoftExtended::kMaxExponent,
                                  SoftExtended::kIntegerBit | SoftExtended::kQuietBit);
}
/// The same value as the host's long double, for the C library's functions.
inline long double ToLongDouble(Extended x) {
  return x.ToLongDouble();
}
#endif

}  // namespace vornalis::test

#if !VORNALIS_HARDWARE_EXTENDED
namespace vornalis {
/// For the tests' messages: the nearest double and the x87 fields.
inline std::ostream& operator<<(std::ostream& out, SoftExtended x) {
  char fields[40];
  std::snprintf(fields, sizeof fields, " [%04x:%016llx]",
                (x.Negative() ? 0x8000u : 0u) | x.BiasedExponent(),
                static_cast<unsigned long long>(x.Significand()));
  return out << x.ToDouble() << fields;
}
}  // namespace vornalis
#endif
