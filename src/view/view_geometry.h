#pragma once

#include <cstdint>

#include "core/real6.h"
#include "view/matrix_store.h"

namespace vornalis {

/// The four view parameters a view is set up from (degrees, model units, factor).
struct ViewParameters {
  Extended Longitude = 0.0L;
  Extended Latitude = 0.0L;
  Extended Distance = 10.0L;
  Extended Zoom = 1.0L;
};

/// The view every activation of the window starts from.
inline constexpr ViewParameters kDefaultView{};

// View parameters, their derived values, the builders that turn them into the input
// matrices of the view chain, and what each change of a parameter rebuilds. The window
// bounds follow the width and height passed in, the shape of the area the picture fills.
class ViewGeometry : public MatrixStore {
 public:
  Real6 Longitude, Latitude, Distance, Zoom;
  Real6 ProjectionPlane;
  Real6 WindowXMin, WindowXMax, WindowYMin, WindowYMax;
  Real6 DistanceStep, ZoomStep;

  /// Sets the parameters in the order Zoom, Latitude, Longitude, Distance and rebuilds
  /// everything from them: longitude, distance and latitude changes, one more composition,
  /// then the zoom change. The matrix store must exist.
  void SetUpView(const ViewParameters& parameters, std::int32_t width, std::int32_t height);

  // What a change of one parameter rebuilds; the matrices are composed again where it
  // feeds them.
  /// The two longitude matrices, then the composition.
  void LongitudeChanged();
  /// The latitude matrix, then the composition.
  void LatitudeChanged();
  /// The projection plane, then ProjectionPlaneChanged. The eye offset keeps the distance
  /// of the last longitude change.
  void DistanceChanged();
  /// The projection matrix, then the composition.
  void ProjectionPlaneChanged();
  /// The window bounds; no matrix.
  void ZoomChanged(std::int32_t width, std::int32_t height);

  /// Rotation about the x axis by Latitude.
  void BuildLatitudeMatrix();
  /// Rotations about the y axis by Longitude +/- 10/Distance degrees, left eye first.
  void BuildLongitudeMatrices();
  /// Perspective projection onto ProjectionPlane.
  void BuildProjectionMatrix();
  /// ProjectionPlane = (-Distance) - 0.01.
  void SetProjectionPlane();
  /// Window bounds from Zoom and the width and height in pixels. A width of 0 (a minimised
  /// window) keeps the previous vertical bounds.
  void SetWindowBounds(std::int32_t width, std::int32_t height);

  // One spin-button step of a parameter: whole degrees wrapping at +/-360, a logarithmic
  // distance, a decimal zoom. Nothing is rebuilt.
  void LongitudeUp() { AngleUp(Longitude); }
  void LongitudeDown() { AngleDown(Longitude); }
  void LatitudeUp() { AngleUp(Latitude); }
  void LatitudeDown() { AngleDown(Latitude); }
  void DistanceUp();
  void DistanceDown();
  void ZoomUp();
  void ZoomDown();

  /// One whole degree up or down, with the wrap past +/-360.
  static void AngleUp(Real6& angle);
  static void AngleDown(Real6& angle);
};

}  // namespace vornalis
