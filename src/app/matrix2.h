#pragma once

#include "app/mouse_state.h"
#include "render/scene.h"

namespace vornalis {

// All state of the main window's module, one instance per running program: the scene
// (charges and field lines, the view, the display state and drawing-area size) and the
// mouse. Neither copied nor moved: the window and the renderer refer into it.
struct Matrix2 {
  vornalis::Scene Scene;
  MouseState Mouse;
};

}  // namespace vornalis
