#include "core/extended_mpfr.h"

#include <cstdint>

namespace vornalis {

namespace {

// MPFR writes x = m 2^e with m in [1/2, 1): x87's largest finite value has e = 16384, its
// smallest subnormal 2^-16445 has e = -16444.
constexpr mpfr_exp_t kMinExponent = -16444;
constexpr mpfr_exp_t kMaxExponent = 16384;

}  // namespace

ExtendedMpfr::ExtendedMpfr() : savedMin_(mpfr_get_emin()), savedMax_(mpfr_get_emax()) {
  mpfr_set_emin(kMinExponent);
  mpfr_set_emax(kMaxExponent);
  mpfr_init2(value_, 64);
  mpfr_set_zero(value_, 1);
}

ExtendedMpfr::ExtendedMpfr(SoftExtended x) : ExtendedMpfr() {
  if (isnan(x)) {
    mpfr_set_nan(value_);
  } else if (isinf(x)) {
    mpfr_set_inf(value_, x.Negative() ? -1 : 1);
  } else if (x.Significand() == 0) {
    mpfr_set_zero(value_, x.Negative() ? -1 : 1);
  } else {
    // A subnormal (or pseudo-denormal) counts as exponent 1.
    const auto exponent = static_cast<long>(x.BiasedExponent() == 0 ? 1 : x.BiasedExponent());
    mpfr_set_uj(value_, x.Significand(), MPFR_RNDN);  // exact: 64 bits
    mpfr_mul_2si(value_, value_, exponent - SoftExtended::kBias - 63, MPFR_RNDN);
    if (x.Negative()) mpfr_neg(value_, value_, MPFR_RNDN);
  }
}

ExtendedMpfr::~ExtendedMpfr() {
  mpfr_clear(value_);
  mpfr_set_emin(savedMin_);
  mpfr_set_emax(savedMax_);
}

SoftExtended ExtendedMpfr::Rounded(int ternary) {
  mpfr_subnormalize(value_, ternary, MPFR_RNDN);
  if (mpfr_nan_p(value_)) return SoftExtended::DefaultNaN();
  const bool negative = mpfr_signbit(value_) != 0;
  if (mpfr_inf_p(value_)) return SoftExtended::Infinity(negative);
  if (mpfr_zero_p(value_)) return SoftExtended::FromFields(negative, 0, 0);
  // |x| = m 2^e, m in [1/2, 1): the significand is m 2^64, exact in 64 bits.
  const mpfr_exp_t e = mpfr_get_exp(value_);
  mpfr_t scaled;
  mpfr_init2(scaled, 64);
  mpfr_abs(scaled, value_, MPFR_RNDN);
  mpfr_set_exp(scaled, 64);
  const std::uintmax_t significand = mpfr_get_uj(scaled, MPFR_RNDN);
  mpfr_clear(scaled);
  const long biased = static_cast<long>(e) - 1 + SoftExtended::kBias;
  if (biased >= 1) {
    return SoftExtended::FromFields(negative, static_cast<unsigned>(biased), significand);
  }
  // Subnormal: the same bits at the fixed exponent; subnormalize left none below it.
  return SoftExtended::FromFields(negative, 0, significand >> (1 - biased));
}

}  // namespace vornalis
