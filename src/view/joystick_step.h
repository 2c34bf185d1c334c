#pragma once

#include <cstdint>

namespace vornalis {

// The spin button a held pointer presses on the figure.
enum class JoystickStep { kNone, kLongitudeDown, kLongitudeUp, kLatitudeDown, kLatitudeUp };

/// The figure's diagonals split it into four triangles: left and right turn the longitude,
/// top and bottom the latitude. Points on the edge or outside turn nothing.
JoystickStep JoystickStepAt(std::int64_t x, std::int64_t y, std::int64_t width,
                            std::int64_t height);

}  // namespace vornalis
