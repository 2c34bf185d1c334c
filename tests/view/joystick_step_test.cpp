#include "view/joystick_step.h"

#include <gtest/gtest.h>

namespace vornalis {
namespace {

struct StepCase {
  std::int64_t x, y, width, height;
  std::optional<ViewStep> step;
};

TEST(JoystickStepTest, TriangleUnderThePoint) {
  constexpr std::optional<ViewStep> kNone;
  constexpr ViewStep kLeft = ViewStep::kLongitudeDown;
  constexpr ViewStep kRight = ViewStep::kLongitudeUp;
  constexpr ViewStep kTop = ViewStep::kLatitudeDown;
  constexpr ViewStep kBottom = ViewStep::kLatitudeUp;
  constexpr std::int64_t kHuge = std::int64_t{1} << 30;
  const StepCase cases[] = {
      {100, 240, 800, 480, kLeft},
      {700, 240, 800, 480, kRight},
      {400, 20, 800, 480, kTop},
      {400, 460, 800, 480, kBottom},
      // On a diagonal the strict comparisons give the point to the triangle after it.
      {400, 240, 800, 480, kRight},
      {200, 120, 800, 480, kTop},     // first diagonal, upper left
      {200, 360, 800, 480, kBottom},  // second diagonal, lower left
      {600, 360, 800, 480, kRight},   // first diagonal, lower right
      {1, 1, 800, 480, kLeft},
      {799, 479, 800, 480, kRight},
      {799, 1, 800, 480, kRight},
      {1, 479, 800, 480, kLeft},
      // Tall areas: the steep diagonals leave thin left and right triangles.
      {10, 400, 100, 800, kLeft},
      {10, 60, 100, 800, kTop},
      {1, 1, 2, 2, kRight},
      // Products beyond 32 bits stay exact.
      {1, kHuge - 1, kHuge, kHuge, kBottom},
      {kHuge - 1, kHuge / 2, kHuge, kHuge, kRight},
      // The edges and outside turn nothing.
      {0, 240, 800, 480, kNone},
      {800, 240, 800, 480, kNone},
      {400, 0, 800, 480, kNone},
      {400, 480, 800, 480, kNone},
      {-5, 240, 800, 480, kNone},
      {400, 900, 800, 480, kNone},
      {0, 0, 1, 1, kNone},
      {0, 0, 0, 0, kNone},
  };
  for (const StepCase& c : cases) {
    EXPECT_EQ(JoystickStepAt(c.x, c.y, c.width, c.height), c.step)
        << c.x << "," << c.y << " in " << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace vornalis
