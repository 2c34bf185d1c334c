#pragma once

#include <cstdint>

namespace vornalis {

// Where the pointer was last seen on an image, and whether a mouse button is held there.
struct MouseState {
  std::int32_t MouseX = 0;
  std::int32_t MouseY = 0;
  bool MouseHeld = false;
};

}  // namespace vornalis
