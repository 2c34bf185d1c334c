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

// One whole degree up or down, with the wrap past +/-360.
void AngleUp(Real6& angle) {
  Real6 value = angle + 1.0L;
  if (value > kFullTurn) {
    do {
      value = value - kFullTurn;
    } while (!(value < kFullTurn));
  }
  angle = value;
}

void AngleDown(Real6& angle) {
  Real6 value = angle - 1.0L;
  if (value < -kFullTurn) {
    do {
      value = value + kFullTurn;
    } while (!(value > -kFullTurn));
  }
  angle = value;
}
}  // namespace

void ViewGeometry::LongitudeUp() {
  AngleUp(longitude_);
}

void ViewGeometry::LongitudeDown() {
  AngleDown(longitude_);
}

void ViewGeometry::LatitudeUp() {
  AngleUp(latitude_);
}

void ViewGeometry::LatitudeDown() {
  AngleDown(latitude_);
}

void ViewGeometry::DistanceUp() {
  distanceStep_ = Log10(distance_) * kOneThird;
  distance_ = distance_ + distanceStep_;
}

void ViewGeometry::DistanceDown() {
  distanceStep_ = Log10(distance_) * kOneThird;
  distance_ = distance_ - distanceStep_;
}

void ViewGeometry::ZoomUp() {
  zoomStep_ = DecimalStep(zoom_);
  zoom_ = zoom_ + zoomStep_;
}

void ViewGeometry::ZoomDown() {
  zoomStep_ = DecimalStep(kZoomDownMargin * zoom_);
  zoom_ = zoom_ - zoomStep_;
}

}  // namespace vornalis
