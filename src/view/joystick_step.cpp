#include "view/joystick_step.h"

namespace vornalis {

std::optional<ViewStep> JoystickStepAt(std::int64_t x, std::int64_t y, std::int64_t width,
                                       std::int64_t height) {
  if (x <= 0 || x >= width || y <= 0 || y >= height) return std::nullopt;
  // Y / X > H / W and (H - Y) / X > H / W, compared exactly in integers.
  const bool belowFirstDiagonal = y * width > height * x;
  const bool aboveSecondDiagonal = (height - y) * width > height * x;
  if (belowFirstDiagonal && aboveSecondDiagonal) return ViewStep::kLongitudeDown;
  if (belowFirstDiagonal) return ViewStep::kLatitudeUp;
  if (aboveSecondDiagonal) return ViewStep::kLatitudeDown;
  return ViewStep::kLongitudeUp;
}

}  // namespace vornalis
