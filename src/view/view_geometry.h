#pragma once

#include <cstdint>

#include "core/real6.h"
#include "view/matrix_store.h"

namespace vornalis {

// View parameters (degrees, model units, factor), their derived values, and the builders
// that turn them into the input matrices of the view chain.
class ViewGeometry : public MatrixStore {
 public:
  Real6 Longitude, Latitude, Distance, Zoom;
  Real6 ProjectionPlane;
  Real6 WindowXMin, WindowXMax, WindowYMin, WindowYMax;
  Real6 DistanceStep, ZoomStep;

  /// Rotation about the x axis by Latitude.
  void BuildLatitudeMatrix();
  /// Rotations about the y axis by Longitude +/- 10/Distance degrees, left eye first.
  void BuildLongitudeMatrices();
  /// Perspective projection onto ProjectionPlane.
  void BuildProjectionMatrix();
  /// ProjectionPlane = (-Distance) - 0.01.
  void SetProjectionPlane();
  /// Window bounds from Zoom and the main window's client size in pixels. A client width
  /// of 0 (minimised window) keeps the previous vertical bounds.
  void SetWindowBounds(std::int32_t clientWidth, std::int32_t clientHeight);

  /// Spin-button steps: whole degrees wrapping at +/-360, logarithmic distance, decimal zoom.
  static void AngleUp(Real6& angle);
  static void AngleDown(Real6& angle);
  void DistanceUp();
  void DistanceDown();
  void ZoomUp();
  void ZoomDown();
};

}  // namespace vornalis
