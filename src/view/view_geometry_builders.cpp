/*
 * Turns the view parameters into the four input matrices and the window bounds. Nothing here
 * composes the products, so callers do that after a matrix is rebuilt. The projection matrix reads
 * the stored plane, which has to be set before it.
 */
#include <cmath>

#include "core/divide.h"
#include "view/view_geometry.h"

namespace vornalis {

namespace {
constexpr Extended kPi = 3.14159265358979323846264338327950288L;
constexpr Extended kOneOver180 = Extended(1.0L) / 180;  // not in the host's long double
constexpr Extended kEyeOffsetDegreesTimesDistance = 10.0L;
constexpr Extended kProjectionScale = -0.01L;  // also the plane offset from the eye
constexpr Extended kHalfWindowWidth = -0.005L;

// Degrees to radians, rounded to the stored real before any sine or cosine is taken.
Real6 Radians(Extended degrees) {
  return (degrees * kPi) * kOneOver180;
}

void SetIdentity(Matrix4& m) {
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) m(i, j) = i == j ? 1.0L : 0.0L;
  }
}

void BuildYRotation(Matrix4& m, Extended degrees) {
  const Real6 angle = Radians(degrees);
  m.Zero();
  m(1, 1) = Cos(angle);
  m(1, 3) = -Sin(angle);
  m(2, 2) = 1.0L;
  m(3, 1) = -m(1, 3);
  m(3, 3) = m(1, 1);
  m(4, 4) = 1.0L;
}
}  // namespace

void ViewGeometry::BuildLatitudeMatrix() {
  const Real6 angle = Radians(latitude_);
  Matrix4& m = store_.LatitudeMatrix();
  SetIdentity(m);
  m(2, 2) = Cos(angle);
  m(2, 3) = -Sin(angle);
  m(3, 2) = -m(2, 3);
  m(3, 3) = m(2, 2);
}

// The offset shrinks with distance: at Longitude 0 and Distance 10 it is 10/10 = 1 degree, giving
// +1 for the left eye and -1 for the right.
void ViewGeometry::BuildLongitudeMatrices() {
  BuildYRotation(store_.LeftLongitudeMatrix(),
                 longitude_ + Divide(kEyeOffsetDegreesTimesDistance, distance_));
  BuildYRotation(store_.RightLongitudeMatrix(),
                 longitude_ - Divide(kEyeOffsetDegreesTimesDistance, distance_));
}

void ViewGeometry::BuildProjectionMatrix() {
  const Real6 q = kProjectionScale;
  Matrix4& m = store_.ProjectionMatrix();
  m.Zero();
  m(1, 1) = q;
  m(2, 2) = q;
  m(3, 3) = q;
  m(3, 4) = projectionPlane_ * kProjectionScale;
  m(4, 3) = -1.0L;
  // Works out to the distance: for Distance 10 the plane is -10.01, so this is -0.01 + 10.01 = 10.
  m(4, 4) = kProjectionScale - projectionPlane_;
}

void ViewGeometry::SetProjectionPlane() {
  projectionPlane_ = (-distance_) - 0.01L;
}

// At Zoom 1 and 799x479, XMin is -0.005 and YMin is -0.005 * 479 / 799, about -0.003. A larger
// zoom narrows both ranges.
void ViewGeometry::SetWindowBounds(std::int32_t width, std::int32_t height) {
  window_.XMin = Divide(kHalfWindowWidth, zoom_);
  window_.XMax = -window_.XMin;
  if (width == 0) return;
  window_.YMin = window_.XMin * static_cast<Extended>(height) / static_cast<Extended>(width);
  window_.YMax = -window_.YMin;
}

}  // namespace vornalis
