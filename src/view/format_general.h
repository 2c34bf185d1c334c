#pragma once

#include <string>

namespace vornalis {

/// The general number format with p significant digits: "9.667", "0.0001235", "1.235E4",
/// "9E-5", "-1", "0". Halves round away from zero.
std::string FormatGeneral(long double value, int p, char decimalSeparator = '.');

}  // namespace vornalis
