#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/real6.h"
#include "field/field_lines.h"
#include "render/colors.h"
#include "render/drawing_surface.h"
#include "view/view_geometry.h"

namespace vornalis {

inline constexpr std::int32_t kStereogram = 1;
inline constexpr std::int32_t kRedGreen = 2;
inline constexpr std::int32_t kMono = 3;

/// Names of the display modes, indexed by StereoMode from 1.
inline constexpr std::array<std::string_view, 4> ModeNames{"", "Stereogram", "Red/Green", "Mono"};

// Pixels further than this outside the drawing area are never handed to the surface:
// segments are cut back to this guard in floating point, so no pixel leaves the int range.
inline constexpr long double kPixelGuard = 1 << 20;

// The rendering subsystem: drawing-area size, display state, projection and the figure.
class Renderer {
 public:
  Renderer(const ViewGeometry& view, const FieldLineComputation& field)
      : view_(view), field_(field) {}

  std::int32_t ImageWidth = 0;
  std::int32_t ImageHeight = 0;
  std::int32_t StereoMode = kMono;
  TColor DrawColor = clBlack;
  TColor BackColor = clBtnFace;
  std::int32_t StereoOffset = 0;

  /// Carries (x, y, z, w) through the left-eye view matrix and divides by w; |w| < 1e-9
  /// gives (0, 0).
  void ProjectLeft(long double x, long double y, long double z, long double w, Real6& px,
                   Real6& py) const;
  /// The same through the right-eye view matrix.
  void ProjectRight(long double x, long double y, long double z, long double w, Real6& px,
                    Real6& py) const;
  /// Pixel column of a projected x, ties to even; saturates at the guard.
  std::int32_t PixelX(Real6 px) const;
  /// Pixel row of a projected y, ties to even; saturates at the guard.
  std::int32_t PixelY(Real6 py) const;
  /// Unrounded pixel column and row of a projected point.
  long double MapX(Real6 px) const;
  long double MapY(Real6 py) const;

  /// Draws every stored segment and charge label for StereoMode with the pen as it stands.
  void Figure(DrawingSurface& surface) const;
  /// Sets pen and font to DrawColor, pen width 1, then draws the figure.
  void DrawFigure(DrawingSurface& surface) const;
  /// Fills the whole surface with BackColor; the brush keeps that colour for the labels.
  void EraseFigure(DrawingSurface& surface) const;
  /// Colours and shift of the current StereoMode.
  void ApplyDisplayMode();
  /// StereoOffset for the current mode and ImageWidth.
  void UpdateStereoOffset();

 private:
  using Projector = void (Renderer::*)(long double, long double, long double, long double, Real6&,
                                       Real6&) const;
  void DrawPass(DrawingSurface& surface, Projector project, std::int32_t shift) const;
  bool BoundsAreUsable() const;

  const ViewGeometry& view_;
  const FieldLineComputation& field_;
};

}  // namespace vornalis
