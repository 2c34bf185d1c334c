#pragma once

#include <cstdint>

#include "core/real6.h"
#include "view/matrix_store.h"
#include "view/view_projection.h"
#include "view/view_step.h"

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

// The view parameters, the matrices and window bounds they give, what each change of a
// parameter rebuilds, and the spin-button steps. The window bounds follow the width and
// height passed in, the shape of the area the picture fills.
class ViewGeometry {
 public:
  /// Allocates the matrix rows on the first call and zeroes all matrices; out of memory
  /// keeps the rows taken so far. The view is not ready again until it is set up.
  void AllocateMatrixStore();
  /// Releases the rows that exist; the view is no longer ready.
  void ReleaseMatrixStore();
  /// Whether the matrices and window bounds hold a view that was set up completely: from
  /// the end of SetUpView until the store is allocated again or released.
  bool IsReady() const { return ready_; }

  /// Sets the parameters in the order Zoom, Latitude, Longitude, Distance and rebuilds
  /// everything from them: longitude, distance and latitude changes, one more composition,
  /// then the zoom change. The matrix store must exist.
  void SetUpView(const ViewParameters& parameters, std::int32_t width, std::int32_t height);

  /// A new shape of the drawing area: every matrix and the window bounds rebuilt, as after
  /// a resize. Before the view is set up, only the shape is kept.
  void Reshape(std::int32_t width, std::int32_t height);
  /// One step of a parameter (whole degrees wrapping at +/-360, a logarithmic distance, a
  /// decimal zoom) and what it rebuilds; gives the parameter that changed.
  ViewValue Step(ViewStep step);

  Real6 Longitude() const { return longitude_; }
  Real6 Latitude() const { return latitude_; }
  Real6 Distance() const { return distance_; }
  Real6 Zoom() const { return zoom_; }
  const WindowBounds& Window() const { return window_; }
  /// The eight matrices of the chain.
  const MatrixStore& Matrices() const { return store_; }
  /// What the drawing reads; it follows every later change of this view.
  ViewProjection Projection() const {
    return {store_.LeftViewMatrix(), store_.RightViewMatrix(), window_};
  }

 private:
  // A parameter's rebuild; the matrices are composed again where it feeds them.
  /// The two longitude matrices, then the composition.
  void LongitudeChanged();
  /// The latitude matrix, then the composition.
  void LatitudeChanged();
  /// The projection plane, the projection matrix, then the composition. The eye offset
  /// keeps the distance of the last longitude change.
  void DistanceChanged();
  /// The window bounds; no matrix. A width of 0 (a minimised window) keeps the previous
  /// vertical bounds.
  void ZoomChanged();

  void LongitudeUp();
  void LongitudeDown();
  void LatitudeUp();
  void LatitudeDown();
  void DistanceUp();
  void DistanceDown();
  void ZoomUp();
  void ZoomDown();

  /// Rotation about the x axis by Latitude.
  void BuildLatitudeMatrix();
  /// Rotations about the y axis by Longitude +/- 10/Distance degrees, left eye first.
  void BuildLongitudeMatrices();
  /// Perspective projection onto ProjectionPlane.
  void BuildProjectionMatrix();
  /// ProjectionPlane = (-Distance) - 0.01.
  void SetProjectionPlane();
  /// The projection matrix, then the composition.
  void ProjectionPlaneChanged();
  /// Window bounds from Zoom and the width and height in pixels.
  void SetWindowBounds(std::int32_t width, std::int32_t height);

  MatrixStore store_;
  Real6 longitude_, latitude_, distance_, zoom_;
  Real6 projectionPlane_;
  WindowBounds window_;
  // The drawing area's shape, which the window bounds follow.
  std::int32_t width_ = 0, height_ = 0;
  // The last step taken, each set and read only by its parameter's two steps.
  Real6 distanceStep_, zoomStep_;
  bool ready_ = false;
};

}  // namespace vornalis
