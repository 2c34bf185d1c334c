#include "view/view_geometry.h"

namespace vornalis {

void ViewGeometry::AllocateMatrixStore() {
  ready_ = false;
  store_.AllocateMatrixStore();
}

void ViewGeometry::ReleaseMatrixStore() {
  ready_ = false;
  store_.ReleaseMatrixStore();
}

void ViewGeometry::SetUpView(const ViewParameters& parameters, std::int32_t width,
                             std::int32_t height) {
  zoom_ = parameters.Zoom;
  latitude_ = parameters.Latitude;
  longitude_ = parameters.Longitude;
  distance_ = parameters.Distance;
  LongitudeChanged();
  DistanceChanged();
  LatitudeChanged();
  store_.ComposeViewMatrices();
  ZoomChanged(width, height);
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

void ViewGeometry::ZoomChanged(std::int32_t width, std::int32_t height) {
  SetWindowBounds(width, height);
}

}  // namespace vornalis
