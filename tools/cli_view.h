#pragma once

#include <cstdint>
#include <memory>

#include "field/field_lines.h"
#include "render/renderer.h"
#include "view/view_geometry.h"

namespace vornalis::cli {

// The view parameters and the main window's client size that a full view set-up starts from.
struct ViewSettings {
  long double Longitude = 0.0L;
  long double Latitude = 0.0L;
  long double Distance = 10.0L;
  long double Zoom = 1.0L;
  std::int32_t ClientWidth = 799;
  std::int32_t ClientHeight = 479;
};

/// Builds the matrices and window bounds the way the window's activation does, with the
/// settings' parameters in place of the defaults. Raises the stored-real overflow of a
/// parameter out of range.
void SetUpView(ViewGeometry& view, const ViewSettings& settings);

// Everything a figure is drawn from: view, field lines and renderer, wired together.
struct Scene {
  ViewGeometry view;
  std::unique_ptr<FieldLineComputation> field = std::make_unique<FieldLineComputation>();
  Renderer renderer{view, *field};

  Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// Drawing-area size and display mode, with the mode's colours and shift.
  void SetDisplay(std::int32_t imageWidth, std::int32_t imageHeight, std::int32_t mode);
};

}  // namespace vornalis::cli
