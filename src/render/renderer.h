#pragma once

#include <cmath>
#include <cstdint>

#include "core/real6.h"
#include "field/field_line_computation.h"
#include "render/colors.h"
#include "render/display_mode.h"
#include "render/drawing_surface.h"
#include "render/figure_marks.h"
#include "view/view_projection.h"

namespace vornalis {

// Pixels further than this outside the drawing area are never handed to the surface:
// segments are cut back to this guard in floating point, so no pixel leaves the int range.
inline constexpr long kPixelGuardInt = 1 << 20;
inline constexpr Extended kPixelGuard = kPixelGuardInt;

inline constexpr int kMinLineWidth = 1;
inline constexpr int kMaxLineWidth = 3;

/// The pixel of a mapped coordinate: nearest, a half to the even neighbour; saturates at
/// the guard, and NaN (equal window bounds) gives 0.
inline std::int32_t RoundToPixel(Extended mapped) {
  // Lrint rounds in the default mode like Nearbyint, which would save and restore the
  // floating-point environment on every call: a third of a whole redraw.
  if (Fabs(mapped) <= kPixelGuard) [[likely]]
    return static_cast<std::int32_t>(Lrint(mapped));
  constexpr auto kGuard = static_cast<std::int32_t>(kPixelGuardInt);
  return mapped > 0.0L ? kGuard : mapped < 0.0L ? -kGuard : 0;  // NaN gives 0
}

// The rendering subsystem: drawing-area size, display state, projection and the figure.
class Renderer {
 public:
  Renderer(ViewProjection view, const FieldLineComputation& field) : view_(view), field_(field) {}

  std::int32_t ImageWidth() const { return imageWidth_; }
  std::int32_t ImageHeight() const { return imageHeight_; }
  /// The drawing area's size in pixels; the stereogram's shift follows its width.
  void SetImageSize(std::int32_t width, std::int32_t height);

  DisplayMode StereoMode() const { return stereoMode_; }
  TColor DrawColor() const { return Describe(stereoMode_).passColors[0]; }
  TColor BackColor() const { return Describe(stereoMode_).backColor; }
  std::int32_t StereoOffset() const { return stereoOffset_; }
  /// Switches to a display mode with its colours and shift.
  void SetStereoMode(DisplayMode mode);

  /// The field lines' width in pixels of the drawing area, kMinLineWidth to kMaxLineWidth.
  int LineWidth() const { return lineWidth_; }
  /// Widths outside the range are taken as its nearest end.
  void SetLineWidth(int width);

  const FigureMarks& Marks() const { return marks_; }
  void SetMarks(const FigureMarks& marks) { marks_ = marks; }

  /// Carries (x, y, z, w) through the left-eye view matrix and divides by w; |w| < 1e-9
  /// gives (0, 0).
  void ProjectLeft(Extended x, Extended y, Extended z, Extended w, Real6& px, Real6& py) const;
  /// The same through the right-eye view matrix.
  void ProjectRight(Extended x, Extended y, Extended z, Extended w, Real6& px, Real6& py) const;
  /// Pixel column of a projected x.
  std::int32_t PixelX(Real6 px) const { return RoundToPixel(MapX(px)); }
  /// Pixel row of a projected y.
  std::int32_t PixelY(Real6 py) const { return RoundToPixel(MapY(py)); }
  /// Unrounded pixel column and row of a projected point.
  Extended MapX(Real6 px) const;
  Extended MapY(Real6 py) const;

  /// Draws every stored segment and charge label for StereoMode, in the mode's colours and
  /// LineWidth, the labels on boxes of BackColor or, where the mode marks signs, of the
  /// charge's sign colour.
  void Figure(DrawingSurface& surface) const;
  /// Draws the figure over what the surface holds.
  void DrawFigure(DrawingSurface& surface) const { Figure(surface); }
  /// Fills the whole surface with BackColor.
  void EraseFigure(DrawingSurface& surface) const;

 private:
  using Projector = void (Renderer::*)(Extended, Extended, Extended, Extended, Real6&,
                                       Real6&) const;
  void DrawPass(DrawingSurface& surface, int pass, Projector project, std::int32_t shift,
                TColor color) const;
  bool BoundsAreUsable() const;
  /// A label's glyphs in a pass.
  TColor LabelInk(int pass, TColor passColor) const;
  /// An arrowhead with its tip at `tip` pointing along `direction`, in the line's width.
  void DrawArrowhead(DrawingSurface& surface, int pass, int segment, ExactPoint tip,
                     ExactPoint direction, TColor color) const;
  /// The triad of axes in the bottom-left corner, turned as the pass projects.
  void DrawAxes(DrawingSurface& surface, int pass, Projector project, std::int32_t shift,
                TColor color) const;
  /// A stroke of a mark from one exact point to another.
  void DrawMarkLine(DrawingSurface& surface, int pass, int segment, LineMark mark, ExactPoint from,
                    ExactPoint to, TColor color) const;
  void UpdateStereoOffset();

  ViewProjection view_;
  const FieldLineComputation& field_;
  std::int32_t imageWidth_ = 0;
  std::int32_t imageHeight_ = 0;
  DisplayMode stereoMode_ = DisplayMode::Mono;
  std::int32_t stereoOffset_ = 0;
  int lineWidth_ = kMinLineWidth;
  FigureMarks marks_;
};

}  // namespace vornalis
