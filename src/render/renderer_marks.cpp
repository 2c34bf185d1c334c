#include <algorithm>
#include <cmath>

#include "render/arrowhead_spacing.h"
#include "render/renderer.h"

namespace vornalis {

namespace {
constexpr const char* kAxisNames[3] = {"x", "y", "z"};
// The triad's arrows against the shorter side, and never shorter than this many pixels.
constexpr double kAxisFraction = 0.06;
constexpr double kLeastAxisLength = 24.0;

// The pixel nearest a point of a mark, which lies near the drawing area.
std::int32_t Round(double v) {
  if (!(v == v)) return 0;  // NaN
  return static_cast<std::int32_t>(std::floor(std::clamp(v, -1e9, 1e9) + 0.5));
}
}  // namespace

TColor Renderer::LabelInk(int pass, TColor passColor) const {
  if (!marks_.classroomLabels) return passColor;
  return Describe(stereoMode_).classroomLabelInk[pass == 2 ? 1 : 0];
}

void Renderer::DrawMarkLine(DrawingSurface& surface, int pass, int segment, LineMark mark,
                            ExactPoint from, ExactPoint to, TColor color) const {
  DrawnSegment line{
      pass, segment, {Round(from.x), Round(from.y)}, {Round(to.x), Round(to.y)}, color, lineWidth_,
      from, to};
  line.mark = mark;
  surface.DrawSegment(line);
}

// Two strokes back from the tip, as a V: any surface draws them as it draws the lines. A
// wider line's head has the same tip and longer arms.
void Renderer::DrawArrowhead(DrawingSurface& surface, int pass, int segment, ExactPoint tip,
                             ExactPoint direction, TColor color) const {
  const double head = ArrowheadLength(lineWidth_);
  // Nothing beyond the drawing area and the head's own size.
  if (!(tip.x >= -head && tip.y >= -head && tip.x <= imageWidth_ + head &&
        tip.y <= imageHeight_ + head)) {
    return;
  }
  const double length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  if (!(length > 0.0)) return;
  const double ux = direction.x / length, uy = direction.y / length;
  const double backX = tip.x - ux * head, backY = tip.y - uy * head;
  const double sideX = -uy * head / 2.0, sideY = ux * head / 2.0;
  DrawMarkLine(surface, pass, segment, LineMark::kArrowhead, {backX + sideX, backY + sideY}, tip,
               color);
  DrawMarkLine(surface, pass, segment, LineMark::kArrowhead, tip, {backX - sideX, backY - sideY},
               color);
}

// Each axis is the screen direction of a short step from the origin along it, which the view
// keeps in the middle of the area: the same turn as the figure's, without its zoom.
void Renderer::DrawAxes(DrawingSurface& surface, int pass, Projector project, std::int32_t shift,
                        TColor color) const {
  const double shorter = std::min(imageWidth_, imageHeight_);
  const double length = std::max(kLeastAxisLength, kAxisFraction * shorter);
  const double margin = marks_.labelSize + length * 0.5;
  const ExactPoint origin{margin + length + stereoOffset_ + shift, imageHeight_ - margin - length};
  Real6 px, py;
  (this->*project)(0.0L, 0.0L, 0.0L, 1.0L, px, py);
  const double x0 = ToDouble(MapX(px)), y0 = ToDouble(MapY(py));
  ExactPoint steps[3];
  double sum = 0.0;
  for (int axis = 0; axis < 3; ++axis) {
    const Extended step = 0.001L;
    (this->*project)(axis == 0 ? step : 0.0L, axis == 1 ? step : 0.0L, axis == 2 ? step : 0.0L,
                     1.0L, px, py);
    steps[axis] = {ToDouble(MapX(px)) - x0, ToDouble(MapY(py)) - y0};
    sum += steps[axis].x * steps[axis].x + steps[axis].y * steps[axis].y;
  }
  // The three steps of a turned unit triad have squared lengths that add up to two units.
  const double unit = std::sqrt(sum / 2.0);
  if (!(unit > 0.0)) return;
  for (int axis = 0; axis < 3; ++axis) {
    const ExactPoint d{steps[axis].x / unit * length, steps[axis].y / unit * length};
    const ExactPoint end{origin.x + d.x, origin.y + d.y};
    DrawMarkLine(surface, pass, 0, LineMark::kAxis, origin, end, color);
    const double shown = std::sqrt(d.x * d.x + d.y * d.y);
    if (shown > ArrowheadLength(lineWidth_)) DrawArrowhead(surface, pass, 0, end, d, color);
    const std::int32_t w = surface.TextWidth(kAxisNames[axis], marks_.labelSize);
    const std::int32_t h = surface.TextHeight(kAxisNames[axis], marks_.labelSize);
    // The name beyond the tip, or by the origin where the axis points at the viewer.
    const double reach = shown > 1.0 ? (shown + 0.6 * std::max(w, h)) / shown : 0.0;
    const ExactPoint name{origin.x + d.x * reach, origin.y + d.y * reach + (shown > 1.0 ? 0 : h)};
    surface.DrawLabel({pass,
                       0,
                       kAxisNames[axis],
                       {Round(name.x) - w / 2, Round(name.y) - h / 2},
                       LabelInk(pass, color),
                       BackColor(),
                       marks_.labelSize});
  }
}

}  // namespace vornalis
