/*
 * Takes a scene point to pixels in two steps: ProjectLeft or ProjectRight applies that eye's view
 * matrix and divides by w, then MapX and MapY scale the result from the view window to the image.
 */
#include <cmath>

#include "render/renderer.h"

namespace vornalis {

namespace {
constexpr Extended kDegenerateW = 1e-9L;

void Project(const Matrix4& v, Extended x, Extended y, Extended z, Extended w, Real6& px,
             Real6& py) {
  // The matrix's third row is left out, as no depth is returned.
  const Real6 sx = v(1, 1) * x + v(1, 2) * y + v(1, 3) * z + v(1, 4) * w;
  const Real6 sy = v(2, 1) * x + v(2, 2) * y + v(2, 3) * z + v(2, 4) * w;
  const Real6 sw = v(4, 1) * x + v(4, 2) * y + v(4, 3) * z + v(4, 4) * w;
  // A w this close to zero, of either sign, gives the point (0, 0) instead of a division.
  if (Fabs(sw) < kDegenerateW) {
    px = 0.0L;
    py = 0.0L;
    return;
  }
  px = sx / static_cast<Extended>(sw);
  py = sy / static_cast<Extended>(sw);
}

}  // namespace

void Renderer::ProjectLeft(Extended x, Extended y, Extended z, Extended w, Real6& px,
                           Real6& py) const {
  Project(view_.LeftViewMatrix, x, y, z, w, px, py);
}

void Renderer::ProjectRight(Extended x, Extended y, Extended z, Extended w, Real6& px,
                            Real6& py) const {
  Project(view_.RightViewMatrix, x, y, z, w, px, py);
}

// XMin maps to 0 and XMax to imageWidth_; the two must differ.
Extended Renderer::MapX(Real6 px) const {
  return (px - view_.Window.XMin) / (view_.Window.XMax - view_.Window.XMin) *
         static_cast<Extended>(imageWidth_);
}

Extended Renderer::MapY(Real6 py) const {
  return (py - view_.Window.YMin) / (view_.Window.YMax - view_.Window.YMin) *
         static_cast<Extended>(imageHeight_);
}

}  // namespace vornalis
