#pragma once

#include "core/soft_extended.h"

namespace vornalis {

// sin, cos, log and exp of SoftExtended, correctly rounded to nearest even by MPFR in x87's
// format (subnormals included). A NaN argument comes back quiet; invalid arguments (sin of
// an infinity, log of a negative number) give the default NaN; log(0) is -infinity.

/// The sine of x (radians).
SoftExtended sin(SoftExtended x);
/// The cosine of x (radians).
SoftExtended cos(SoftExtended x);
/// The natural logarithm of x.
SoftExtended log(SoftExtended x);
/// e to the power x.
SoftExtended exp(SoftExtended x);

}  // namespace vornalis
