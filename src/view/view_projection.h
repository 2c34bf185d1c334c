#pragma once

#include "core/real6.h"
#include "view/matrix4.h"

namespace vornalis {

/// The rectangle of projected coordinates that fills the drawing area: XMin at its left
/// edge, YMin at its top edge.
struct WindowBounds {
  Real6 XMin, XMax, YMin, YMax;
};

/// What the projection to the drawing area reads of a view: both eyes' view matrices and the
/// window bounds. It refers into the view, so it follows every later change of it.
struct ViewProjection {
  const Matrix4& LeftViewMatrix;
  const Matrix4& RightViewMatrix;
  const WindowBounds& Window;
};

}  // namespace vornalis
