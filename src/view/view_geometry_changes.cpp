/*
 * Applies changes to the view and rebuilds what depends on them. Set-up, reshaping and single
 * steps share the same rebuild methods: longitude, latitude and distance refill their matrices and
 * compose again, while zoom touches just the window bounds. The store has to be allocated before
 * the view is set up.
 */
#include "view/view_geometry.h"

namespace vornalis {

void ViewGeometry::AllocateMatrixStore() {
  // Cleared first, so an allocation that throws cannot leave the view marked ready.
  ready_ = false;
  store_.AllocateMatrixStore();
}

void ViewGeometry::ReleaseMatrixStore() {
  ready_ = false;
  store_.ReleaseMatrixStore();
}

void ViewGeometry::SetUpView(const ViewParameters& parameters, std::int32_t width,
                             std::int32_t height) {
  width_ = width;
  height_ = height;
  zoom_ = parameters.Zoom;
  latitude_ = parameters.Latitude;
  longitude_ = parameters.Longitude;
  distance_ = parameters.Distance;
  // All four parameters are stored by now, because the longitude matrices read the distance too.
  // Products composed before the latitude matrix is built are provisional and get overwritten
  // below.
  LongitudeChanged();
  DistanceChanged();
  LatitudeChanged();
  store_.ComposeViewMatrices();
  ZoomChanged();
  ready_ = true;
}

void ViewGeometry::LongitudeChanged() {
  BuildLongitudeMatrices();
  store_.ComposeViewMatrices();
}

void ViewGeometry::LatitudeChanged() {
  BuildLatitudeMatrix();
  store_.ComposeViewMatrices();
}

void ViewGeometry::DistanceChanged() {
  SetProjectionPlane();
  ProjectionPlaneChanged();
}

void ViewGeometry::ProjectionPlaneChanged() {
  BuildProjectionMatrix();
  store_.ComposeViewMatrices();
}

void ViewGeometry::ZoomChanged() {
  SetWindowBounds(width_, height_);
}

void ViewGeometry::Reshape(std::int32_t width, std::int32_t height) {
  width_ = width;
  height_ = height;
  if (!ready_) return;
  LatitudeChanged();
  // Also brings the eye offset up to the current distance, which distance steps leave unchanged.
  LongitudeChanged();
  DistanceChanged();
  ZoomChanged();
}

ViewValue ViewGeometry::Step(ViewStep step) {
  struct Change {
    void (ViewGeometry::*step)();
    void (ViewGeometry::*rebuild)();
  };
  // In ViewStep's order.
  static constexpr Change kChanges[kViewStepCount] = {
      {&ViewGeometry::LongitudeUp, &ViewGeometry::LongitudeChanged},
      {&ViewGeometry::LongitudeDown, &ViewGeometry::LongitudeChanged},
      {&ViewGeometry::LatitudeUp, &ViewGeometry::LatitudeChanged},
      {&ViewGeometry::LatitudeDown, &ViewGeometry::LatitudeChanged},
      {&ViewGeometry::DistanceUp, &ViewGeometry::DistanceChanged},
      {&ViewGeometry::DistanceDown, &ViewGeometry::DistanceChanged},
      {&ViewGeometry::ZoomUp, &ViewGeometry::ZoomChanged},
      {&ViewGeometry::ZoomDown, &ViewGeometry::ZoomChanged},
  };
  // The step's value is the row index: kDistanceDown is 5 and picks DistanceDown with
  // DistanceChanged, and ValueOf gives 5 / 2 = 2, kDistance. The step runs before the rebuild,
  // which reads the new value.
  const Change& change = kChanges[static_cast<int>(step)];
  (this->*change.step)();
  (this->*change.rebuild)();
  return ValueOf(step);
}

}  // namespace vornalis
