#pragma once

#include <cstdint>
#include <optional>

#include "view/view_step.h"

namespace vornalis {

/// The step a held pointer at (x, y) presses: the figure's diagonals split it into four
/// triangles, left and right turning the longitude, top and bottom the latitude. Points on
/// the edge or outside turn nothing.
std::optional<ViewStep> JoystickStepAt(std::int64_t x, std::int64_t y, std::int64_t width,
                                       std::int64_t height);

}  // namespace vornalis
