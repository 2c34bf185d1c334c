#include <cmath>

#include "view/view_geometry.h"

namespace vornalis {

namespace {
constexpr Extended kFullTurn = 360.0L;
constexpr Extended kOneThird = Extended(1.0L) / 3;  // not in the host's long double
constexpr Extended kZoomDownMargin = 0.9L;  // makes Down at a power of ten take the smaller step

Extended Log10(Extended x) {
  return Log(x) / Log(10.0L);
}

// One tenth of a power of ten: 10^(Trunc(log10 x) - 1).
Real6 DecimalStep(Extended x) {
  const Extended n = Trunc(Log10(x)) - 1;
  return Exp(n * Log(10.0L));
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
