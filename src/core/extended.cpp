/*
 * Computes sine, cosine, logarithm and exponential through SoftExtended on every build, converting
 * the argument in and the result back.
 */
#include "core/extended.h"

#include "core/soft_extended_math.h"

namespace vornalis {

namespace {

#if VORNALIS_HARDWARE_EXTENDED
long double FromSoftExtended(SoftExtended x) {
  return x.ToLongDouble();
}
#else
// Identity, so the functions below need no second version.
SoftExtended FromSoftExtended(SoftExtended x) {
  return x;
}
#endif

}  // namespace

Extended Sin(Extended x) {
  return FromSoftExtended(sin(SoftExtended(x)));
}

Extended Cos(Extended x) {
  return FromSoftExtended(cos(SoftExtended(x)));
}

Extended Log(Extended x) {
  return FromSoftExtended(log(SoftExtended(x)));
}

Extended Exp(Extended x) {
  return FromSoftExtended(exp(SoftExtended(x)));
}

}  // namespace vornalis
