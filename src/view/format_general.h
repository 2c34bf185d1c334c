#pragma once

#include <string>

#include "core/extended.h"

namespace vornalis {

/// The general number format with p significant digits: "9.667", "0.0001235", "1.235E4",
/// "9E-5", "-1", "0". Halves round away from zero. The digits are those of the nearest
/// double, exactly those of a stored real.
std::string FormatGeneral(Extended value, int p, char decimalSeparator = '.');

}  // namespace vornalis
