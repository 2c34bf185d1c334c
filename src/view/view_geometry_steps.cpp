#include <cmath>

#include "view/view_geometry.h"

namespace vornalis {

namespace {
constexpr long double kFullTurn = 360.0L;
constexpr long double kOneThird = 1.0L / 3;
constexpr long double kZoomDownMargin = 0.9L;  // makes Down at a power of ten take the smaller step

long double Log10(long double x) {
  return logl(x) / logl(10.0L);
}

// One tenth of a power of ten: 10^(Trunc(log10 x) - 1).
Real6 DecimalStep(long double x) {
  const long double n = truncl(Log10(x)) - 1;
  return expl(n * logl(10.0L));
}
}  // namespace

void ViewGeometry::AngleUp(Real6& angle) {
  Real6 value = angle + 1.0L;
  if (value > kFullTurn) {
    do {
      value = value - kFullTurn;
    } while (!(value < kFullTurn));
  }
  angle = value;
}

void ViewGeometry::AngleDown(Real6& angle) {
  Real6 value = angle - 1.0L;
  if (value < -kFullTurn) {
    do {
      value = value + kFullTurn;
    } while (!(value > -kFullTurn));
  }
  angle = value;
}

void ViewGeometry::DistanceUp() {
  DistanceStep = Log10(Distance) * kOneThird;
  Distance = Distance + DistanceStep;
}

void ViewGeometry::DistanceDown() {
  DistanceStep = Log10(Distance) * kOneThird;
  Distance = Distance - DistanceStep;
}

void ViewGeometry::ZoomUp() {
  ZoomStep = DecimalStep(Zoom);
  Zoom = Zoom + ZoomStep;
}

void ViewGeometry::ZoomDown() {
  ZoomStep = DecimalStep(kZoomDownMargin * Zoom);
  Zoom = Zoom - ZoomStep;
}

}  // namespace vornalis
