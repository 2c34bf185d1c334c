#pragma once

// clang-format off
#include <cstdint>  // first: mpfr.h declares its intmax_t functions only after it
#include <mpfr.h>
// clang-format on

#include "core/soft_extended.h"

namespace vornalis {

// An MPFR number with the precision, exponent range and subnormals of x87 extended: 64-bit
// significand, largest finite (2 - 2^-63) 2^16383, smallest subnormal 2^-16445. While one
// exists, the thread's MPFR exponent range is x87's; the previous range comes back after.
class ExtendedMpfr {
 public:
  /// Holds +0.
  ExtendedMpfr();
  /// Holds x exactly (a NaN of any kind as MPFR's NaN).
  explicit ExtendedMpfr(SoftExtended x);
  ~ExtendedMpfr();
  ExtendedMpfr(const ExtendedMpfr&) = delete;
  ExtendedMpfr& operator=(const ExtendedMpfr&) = delete;

  mpfr_ptr get() { return value_; }

  /// The value after an MPFR operation that returned `ternary`, rounded once more as x87
  /// rounds below the normal range; a NaN becomes the default NaN.
  SoftExtended Rounded(int ternary);

 private:
  mpfr_exp_t savedMin_;
  mpfr_exp_t savedMax_;
  mpfr_t value_;
};

}  // namespace vornalis
