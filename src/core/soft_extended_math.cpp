/*
 * Evaluates four transcendental functions in software: each public function passes its MPFR
 * routine to one shared helper, which settles NaNs itself before MPFR is called.
 */
#include "core/soft_extended_math.h"

#include "core/extended_mpfr.h"

namespace vornalis {

namespace {

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

SoftExtended Apply(MpfrFunction function, SoftExtended x) {
  using soft_extended_detail::Classify;
  using soft_extended_detail::Kind;
  if (Classify(x) == Kind::kUnsupported) return SoftExtended::DefaultNaN();
  if (Classify(x) == Kind::kNaN) return soft_extended_detail::Quiet(x);
  ExtendedMpfr argument(x);
  ExtendedMpfr result;
  // The sign of ternary tells whether result lies above or below the exact value, which result
  // alone no longer shows.
  const int ternary = function(result.get(), argument.get(), MPFR_RNDN);
  return result.Rounded(ternary);
}

}  // namespace

SoftExtended sin(SoftExtended x) {
  return Apply(mpfr_sin, x);
}

SoftExtended cos(SoftExtended x) {
  return Apply(mpfr_cos, x);
}

SoftExtended log(SoftExtended x) {
  return Apply(mpfr_log, x);
}

SoftExtended exp(SoftExtended x) {
  return Apply(mpfr_exp, x);
}

}  // namespace vornalis
