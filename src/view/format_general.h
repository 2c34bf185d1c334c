#pragma once

#include <string>

#include "core/extended.h"

namespace vornalis {

// The significant digits of the numbers the window shows: the charges' positions in the grid,
// the angles, and the distance and zoom in their labels.
inline constexpr int kPositionDigits = 15;
inline constexpr int kAngleDigits = 15;
inline constexpr int kDistanceZoomDigits = 4;

/// The general number format with p significant digits: "9.667", "0.0001235", "1.235E4",
/// "9E-5", "-1", "0". Halves round away from zero. The digits are those of the nearest
/// double, exactly those of a stored real.
std::string FormatGeneral(Extended value, int p, char decimalSeparator = '.');

}  // namespace vornalis
