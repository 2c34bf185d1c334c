#include "view/view_geometry.h"

namespace vornalis {

void ViewGeometry::SetUpView(const ViewParameters& parameters, std::int32_t width,
                             std::int32_t height) {
  Zoom = parameters.Zoom;
  Latitude = parameters.Latitude;
  Longitude = parameters.Longitude;
  Distance = parameters.Distance;
  LongitudeChanged();
  DistanceChanged();
  LatitudeChanged();
  ComposeViewMatrices();
  ZoomChanged(width, height);
}

void ViewGeometry::LongitudeChanged() {
  BuildLongitudeMatrices();
  ComposeViewMatrices();
}

void ViewGeometry::LatitudeChanged() {
  BuildLatitudeMatrix();
  ComposeViewMatrices();
}

void ViewGeometry::DistanceChanged() {
  SetProjectionPlane();
  ProjectionPlaneChanged();
}

void ViewGeometry::ProjectionPlaneChanged() {
  BuildProjectionMatrix();
  ComposeViewMatrices();
}

void ViewGeometry::ZoomChanged(std::int32_t width, std::int32_t height) {
  SetWindowBounds(width, height);
}

}  // namespace vornalis
