#pragma once

#include <cfloat>
#include <cmath>

// The type all arithmetic is done in: the x87 unit's long double where there is one, else
// SoftExtended, which gives the same bits. VORNALIS_SOFT_EXTENDED takes the software type on
// x86 too, to test it against the hardware's results.
#if !defined(VORNALIS_SOFT_EXTENDED) && (defined(__x86_64__) || defined(__i386__)) && \
    (defined(__GNUC__) || defined(__clang__)) && LDBL_MANT_DIG == 64
#define VORNALIS_HARDWARE_EXTENDED 1
#else
#define VORNALIS_HARDWARE_EXTENDED 0
#include "core/soft_extended.h"
#endif

namespace vornalis {

#if VORNALIS_HARDWARE_EXTENDED
using Extended = long double;
#else
using Extended = SoftExtended;
#endif

// One name for each function the computation calls, so that it reads the same for both
// types. sin, cos, log and exp are one implementation on every build (extended.cpp):
// correctly rounded in x87's format by MPFR, the x87 argument and result converted bit for
// bit, so that no stored value depends on the processor's or the C library's own functions.
// The rest are exact or correctly rounded operations: for long double the x87 instructions
// behind the standard overloads, for SoftExtended its own, found by argument.
Extended Sin(Extended x);
Extended Cos(Extended x);
Extended Log(Extended x);
Extended Exp(Extended x);
#if VORNALIS_HARDWARE_EXTENDED
inline Extended Sqrt(Extended x) {
  using std::sqrt;
  return sqrt(x);
}
#else
// The computation takes a root for every charge: its fast path belongs inline there.
VORNALIS_ALWAYS_INLINE Extended Sqrt(Extended x) {
  return sqrt(x);
}
#endif
inline Extended Fabs(Extended x) {
  using std::fabs;
  return fabs(x);
}
/// To an integral value in the current rounding mode (a half to even).
inline Extended Nearbyint(Extended x) {
  using std::nearbyint;
  return nearbyint(x);
}
inline Extended Trunc(Extended x) {
  using std::trunc;
  return trunc(x);
}
/// To the nearest long, a half to even; LONG_MIN for NaNs and values beyond the range.
inline long Lrint(Extended x) {
  using std::lrint;
  return lrint(x);
}

#if VORNALIS_HARDWARE_EXTENDED

/// An integral value known to fit in an int.
inline int IntegralToInt(long double x) {
  return static_cast<int>(x);
}
/// The nearest double; exact for a stored real.
inline double ToDouble(long double x) {
  return static_cast<double>(x);
}
/// A double, exactly.
constexpr long double FromDouble(double x) {
  return x;
}

#else

/// An integral value known to fit in an int.
inline int IntegralToInt(SoftExtended x) {
  return static_cast<int>(llrint(x));
}
/// The nearest double; exact for a stored real.
inline double ToDouble(SoftExtended x) {
  return x.ToDouble();
}
/// A double, exactly.
constexpr SoftExtended FromDouble(double x) {
  return SoftExtended::FromDouble(x);
}

#endif

}  // namespace vornalis
