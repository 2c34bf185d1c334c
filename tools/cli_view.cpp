/*
 * Brings a view and a renderer into the state a figure is drawn from, by running their set-up
 * calls in a fixed order.
 */
#include "cli_view.h"

namespace vornalis::cli {

void SetUpView(ViewGeometry& view, const ViewSettings& settings) {
  view.AllocateMatrixStore();
  // The build calls below take no arguments, so the parameters have to be in view before them.
  view.Zoom = settings.Zoom;
  view.Latitude = settings.Latitude;
  view.Longitude = settings.Longitude;
  view.Distance = settings.Distance;
  // OnLongitudeChanged
  view.BuildLongitudeMatrices();
  view.ComposeViewMatrices();
  // OnDistanceChanged, through OnProjectionPlaneChanged
  view.SetProjectionPlane();
  view.BuildProjectionMatrix();
  view.ComposeViewMatrices();
  // OnLatitudeChanged
  view.BuildLatitudeMatrix();
  view.ComposeViewMatrices();
  view.ComposeViewMatrices();
  // OnZoomChanged
  view.SetWindowBounds(settings.ClientWidth, settings.ClientHeight);
}

void Scene::SetDisplay(std::int32_t imageWidth, std::int32_t imageHeight, std::int32_t mode) {
  renderer.ImageWidth = imageWidth;
  renderer.ImageHeight = imageHeight;
  renderer.StereoMode = mode;
  // Comes last, as it works from the mode just stored.
  renderer.ApplyDisplayMode();
}

}  // namespace vornalis::cli
