#pragma once

#include "render/drawing_surface.h"

namespace vornalis {

// The picture a front end shows the figure in: the surface a session erases and draws on,
// and what the front end does around each drawing.
class FigureCanvas {
 public:
  virtual ~FigureCanvas() = default;
  /// The surface, at the drawing area's present size.
  virtual DrawingSurface& Surface() = 0;
  /// After each erase: what was drawn over the picture elsewhere goes too.
  virtual void Erased() {}
  /// Before each drawing of the whole figure.
  virtual void DrawingStarts() {}
  /// After it; `complete` is false when it failed part way.
  virtual void DrawingEnds(bool complete) { static_cast<void>(complete); }
};

}  // namespace vornalis
