#pragma once

#include <cstdint>
#include <memory>

#include "field/field_line_computation.h"
#include "render/renderer.h"
#include "view/view_geometry.h"

namespace vornalis {

/// How a picture of the scene is set up: the view, the size of the area it fills, and the
/// display mode.
struct SceneSettings {
  ViewParameters View = kDefaultView;
  std::int32_t ImageWidth = 799;
  std::int32_t ImageHeight = 479;
  DisplayMode Mode = DisplayMode::Mono;
  int LineWidth = kMinLineWidth;
  FigureMarks Marks = {};  // none: the figure as its listings give it
};

// Everything a figure is drawn from: the charges and their field lines, the view, and the
// renderer that joins them. Neither copied nor moved, since the renderer refers to the
// other two.
class Scene {
 public:
  Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  FieldLineComputation& Field() { return *field_; }
  const FieldLineComputation& Field() const { return *field_; }
  ViewGeometry& View() { return view_; }
  const ViewGeometry& View() const { return view_; }
  Renderer& Render() { return renderer_; }
  const Renderer& Render() const { return renderer_; }

  /// Sets up a picture as the window's activation and first resize do, from the settings
  /// instead of the defaults: matrices allocated, view built, size and mode set.
  void SetUp(const SceneSettings& settings);

 private:
  // Two full segment stores: too large for a stack.
  std::unique_ptr<FieldLineComputation> field_;
  ViewGeometry view_;
  Renderer renderer_;
};

}  // namespace vornalis
