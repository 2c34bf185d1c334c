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
#include "core/soft_extended_math.h"
#endif

namespace vornalis {

// One name for each function the computation calls, so that it reads the same for both
// types. The hardware forms are the libm calls whose results every stored value depends on.
#if VORNALIS_HARDWARE_EXTENDED

using Extended = long double;

inline long double Sin(long double x) {
  return sinl(x);
}
inline long double Cos(long double x) {
  return cosl(x);
}
inline long double Log(long double x) {
  return logl(x);
}
inline long double Exp(long double x) {
  return expl(x);
}
inline long double Sqrt(long double x) {
  return sqrtl(x);
}
inline long double Fabs(long double x) {
  return fabsl(x);
}
/// To an integral value in the current rounding mode (a half to even).
inline long double Nearbyint(long double x) {
  return nearbyintl(x);
}
inline long double Trunc(long double x) {
  return truncl(x);
}
/// To the nearest long, a half to even; LONG_MIN for NaNs and values beyond the range.
inline long Lrint(long double x) {
  return lrintl(x);
}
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

using Extended = SoftExtended;

inline SoftExtended Sin(SoftExtended x) {
  return sin(x);
}
inline SoftExtended Cos(SoftExtended x) {
  return cos(x);
}
inline SoftExtended Log(SoftExtended x) {
  return log(x);
}
inline SoftExtended Exp(SoftExtended x) {
  return exp(x);
}
inline SoftExtended Sqrt(SoftExtended x) {
  return sqrt(x);
}
inline SoftExtended Fabs(SoftExtended x) {
  return fabs(x);
}
/// To an integral value, a half to even (frndint in the default mode).
inline SoftExtended Nearbyint(SoftExtended x) {
  return nearbyint(x);
}
inline SoftExtended Trunc(SoftExtended x) {
  return trunc(x);
}
/// To the nearest long, a half to even; LONG_MIN for NaNs and values beyond the range.
inline long Lrint(SoftExtended x) {
  return lrint(x);
}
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
