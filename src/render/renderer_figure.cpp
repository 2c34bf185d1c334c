/*
 * Draws the whole figure on a surface, in one pass or, for stereo modes, two with opposite shifts.
 * A pass projects each field line segment, maps it to pixels, feeds it to the arrowhead spacing,
 * cuts it to the guard square and hands it to the surface. Charge labels come after the lines, and
 * the axes last. Rounding to whole pixels waits until after the guard test, which bounds the
 * coordinates.
 */
#include <cmath>
#include <string>

#include "render/arrowhead_spacing.h"
#include "render/renderer.h"

namespace vornalis {

namespace {
// A pixel position before rounding, which may lie far outside the picture.
struct MappedPoint {
  Extended x, y;
};

bool InsideGuard(const MappedPoint& p) {
  return Fabs(p.x) <= kPixelGuard && Fabs(p.y) <= kPixelGuard;
}

// Cuts the segment a-b to the guard square (Liang-Barsky); false when nothing is left.
bool ClipToGuard(MappedPoint& a, MappedPoint& b) {
  if (InsideGuard(a) && InsideGuard(b)) return true;
  Extended t0 = 0.0L;
  Extended t1 = 1.0L;
  const Extended dx = b.x - a.x;
  const Extended dy = b.y - a.y;
  // Along a + t * (b - a), a point is inside a side while p * t <= q; the sides are low x, high x,
  // low y, high y.
  const Extended p[4] = {-dx, dx, -dy, dy};
  const Extended q[4] = {a.x + kPixelGuard, kPixelGuard - a.x, a.y + kPixelGuard,
                         kPixelGuard - a.y};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side, so it is either wholly beyond it or not limited by
    // it.
    if (p[i] == 0.0L) {
      if (q[i] < 0.0L) return false;
      continue;
    }
    const Extended t = q[i] / p[i];
    // A negative p means the segment enters through this side, a positive one that it leaves. From
    // x = -3G to x = G, with G the guard, the first side gives t = -2G / -4G = 0.5, which moves
    // the start to -G.
    if (p[i] < 0.0L) {
      if (t > t1) return false;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t;
    }
  }
  // Both new ends are measured from the old start, which the next line overwrites.
  const MappedPoint start = a;
  a = {start.x + t0 * dx, start.y + t0 * dy};
  b = {start.x + t1 * dx, start.y + t1 * dy};
  return true;
}

}  // namespace

// MapX and MapY divide by these two extents, so Figure draws nothing when either is zero.
bool Renderer::BoundsAreUsable() const {
  return view_.Window.XMax != view_.Window.XMin && view_.Window.YMax != view_.Window.YMin;
}

void Renderer::DrawPass(DrawingSurface& surface, int pass, Projector project, std::int32_t shift,
                        TColor color) const {
  Real6 x, y;
  // A field line's segments follow each other end to start, and projecting is a pure
  // function of the point, so a start equal to the previous end reuses its mapped pixel.
  const Vector4* previousEnd = nullptr;
  MappedPoint previousB{0.0L, 0.0L};
  const double exactShift = shift;
  const bool arrowheads = marks_.arrowheads;
  ArrowheadSpacing spacing(ArrowheadSpacingFor(imageWidth_, imageHeight_),
                           2.0 * ArrowheadLength(lineWidth_));
  const auto place = [&](int segment, ExactPoint at, ExactPoint direction) {
    DrawArrowhead(surface, pass, segment, {at.x + exactShift, at.y}, direction, color);
  };
  for (int i = 1; i <= field_.SegmentCount(); ++i) {
    const Segment& segment = field_.Segments(i);
    MappedPoint a;
    const bool continues = previousEnd != nullptr && segment.Start == *previousEnd;
    if (continues) {
      a = previousB;
    } else {
      (this->*project)(segment.Start.x, segment.Start.y, segment.Start.z, segment.Start.w, x, y);
      a = {MapX(x), MapY(y)};
    }
    (this->*project)(segment.End.x, segment.End.y, segment.End.z, segment.End.w, x, y);
    MappedPoint b{MapX(x), MapY(y)};
    previousEnd = &segment.End;
    // Saved before ClipToGuard can move b: the next segment has to start from the uncut position.
    previousB = b;
    if (arrowheads) {
      // The spacing gets the uncut ends, and gets them before the guard test, so segments out of
      // sight still count along their line.
      if (!continues) spacing.StartLine(place);
      spacing.Continue(i, {ToDouble(a.x), ToDouble(a.y)}, {ToDouble(b.x), ToDouble(b.y)}, place);
    }
    // Nothing of a segment wholly beyond the guard is near the picture.
    if (!ClipToGuard(a, b)) continue;
    surface.DrawSegment({pass,
                         i,
                         {RoundToPixel(a.x) + shift, RoundToPixel(a.y)},
                         {RoundToPixel(b.x) + shift, RoundToPixel(b.y)},
                         color,
                         lineWidth_,

                         {ToDouble(a.x) + exactShift, ToDouble(a.y)},
                         {ToDouble(b.x) + exactShift, ToDouble(b.y)}});
  }
  // Inside the loop a line's end shows only when another line starts, so the last one is closed
  // here.
  if (arrowheads) spacing.EndLine(place);
  const ChargeTable& charges = field_.Charges();
  const bool signedBoxes = Describe(stereoMode_).signedLabelBoxes;
  for (int i = 1; i <= kChargeEntries; ++i) {
    const ChargeEntry& entry = charges[i];
    (this->*project)(entry.ChargeX, entry.ChargeY, entry.ChargeZ, 1.0L, x, y);
    if (entry.Charge == 0) continue;
    const MappedPoint at{MapX(x), MapY(y)};
    if (!InsideGuard(at)) continue;
    // std::to_string already writes the minus sign, so a plus is the only sign to add.
    const std::string label =
        (marks_.classroomLabels && entry.Charge > 0 ? "+" : "") + std::to_string(entry.Charge);
    const std::int32_t w = surface.TextWidth(label, marks_.labelSize);
    const std::int32_t h = surface.TextHeight(label, marks_.labelSize);
    surface.DrawLabel({pass,
                       i,
                       label,
                       {RoundToPixel(at.x) + shift - w / 2, RoundToPixel(at.y) - h / 2},
                       LabelInk(pass, color),
                       !signedBoxes       ? BackColor()
                       : entry.Charge > 0 ? clPositiveLabelBox
                                          : clNegativeLabelBox,
                       marks_.labelSize});
  }
  if (marks_.axes) DrawAxes(surface, pass, project, shift, color);
}

void Renderer::Figure(DrawingSurface& surface) const {
  if (!BoundsAreUsable()) return;
  const DisplayModeInfo& mode = Describe(stereoMode_);
  // The shift is added after the guard cut and rounding: an offset of 4 moves the first pass 4
  // pixels left and the second 4 pixels right.
  DrawPass(surface, 1, &Renderer::ProjectLeft, -stereoOffset_, mode.passColors[0]);
  if (mode.passes == 2) {
    DrawPass(surface, 2, &Renderer::ProjectRight, stereoOffset_, mode.passColors[1]);
  }
}

// Fills the surface's clip rectangle, whatever the renderer's own image size is.
void Renderer::EraseFigure(DrawingSurface& surface) const {
  surface.FillRect(surface.ClipRect(), BackColor());
}

}  // namespace vornalis
