#include <cmath>

#include "render/renderer.h"

namespace vornalis {

namespace {
constexpr long double kDegenerateW = 1e-9L;

void Project(const Matrix4& v, long double x, long double y, long double z, long double w,
             Real6& px, Real6& py) {
  const Real6 sx = v(1, 1) * x + v(1, 2) * y + v(1, 3) * z + v(1, 4) * w;
  const Real6 sy = v(2, 1) * x + v(2, 2) * y + v(2, 3) * z + v(2, 4) * w;
  const Real6 sw = v(4, 1) * x + v(4, 2) * y + v(4, 3) * z + v(4, 4) * w;
  if (fabsl(sw) < kDegenerateW) {
    px = 0.0L;
    py = 0.0L;
    return;
  }
  px = sx / static_cast<long double>(sw);
  py = sy / static_cast<long double>(sw);
}

}  // namespace

void Renderer::ProjectLeft(long double x, long double y, long double z, long double w, Real6& px,
                           Real6& py) const {
  Project(view_.LeftViewMatrix, x, y, z, w, px, py);
}

void Renderer::ProjectRight(long double x, long double y, long double z, long double w, Real6& px,
                            Real6& py) const {
  Project(view_.RightViewMatrix, x, y, z, w, px, py);
}

long double Renderer::MapX(Real6 px) const {
  return (px - view_.WindowXMin) / (view_.WindowXMax - view_.WindowXMin) *
         static_cast<long double>(imageWidth_);
}

long double Renderer::MapY(Real6 py) const {
  return (py - view_.WindowYMin) / (view_.WindowYMax - view_.WindowYMin) *
         static_cast<long double>(imageHeight_);
}

}  // namespace vornalis
