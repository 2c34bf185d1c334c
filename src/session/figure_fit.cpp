#include "session/figure_fit.h"

#include <algorithm>

namespace vornalis {

namespace {
// A single charge has no spread: the lines within this of it count.
constexpr Extended kLeastSpread = 1.0L;
constexpr Extended kSpreadsAround = 2.0L;
constexpr Extended kLeastZoom = 0.01L;
constexpr Extended kMostZoom = 100.0L;
constexpr Extended kSlack = 1.001L;

struct Reach {
  Extended x = 0.0L, y = 0.0L;  // the farthest pixel from the area's middle, across and down
};

// Two significant digits, rounded down, so that the zoom box shows a plain number.
Extended RoundDownToTwoDigits(Extended z) {
  Extended scale = 1.0L;
  while (z * scale < 10.0L) scale = scale * 10.0L;
  while (z * scale >= 100.0L) scale = scale / 10.0L;
  return Trunc(z * scale) / scale;
}
}  // namespace

Real6 FittingZoom(const Scene& scene, std::int32_t margin) {
  const Renderer& render = scene.Render();
  const ChargeTable& charges = scene.Field().Charges();
  const Real6 zoom = scene.View().Zoom();
  Extended cx = 0.0L, cy = 0.0L, cz = 0.0L;
  int count = 0;
  for (int i = 1; i <= kChargeEntries; ++i) {
    if (charges[i].Charge == 0) continue;
    cx = cx + charges[i].ChargeX;
    cy = cy + charges[i].ChargeY;
    cz = cz + charges[i].ChargeZ;
    ++count;
  }
  if (count == 0 || !scene.View().IsReady()) return zoom;
  cx = cx / static_cast<Extended>(count);
  cy = cy / static_cast<Extended>(count);
  cz = cz / static_cast<Extended>(count);
  Extended spread = kLeastSpread;
  for (int i = 1; i <= kChargeEntries; ++i) {
    if (charges[i].Charge == 0) continue;
    const Extended dx = charges[i].ChargeX - cx, dy = charges[i].ChargeY - cy,
                   dz = charges[i].ChargeZ - cz;
    spread = std::max(spread, Sqrt(dx * dx + dy * dy + dz * dz));
  }
  const Extended within = spread * kSpreadsAround;
  const Extended midX = static_cast<Extended>(render.ImageWidth()) / 2.0L;
  const Extended midY = static_cast<Extended>(render.ImageHeight()) / 2.0L;
  Reach reach;
  const auto take = [&](Extended x, Extended y, Extended z) {
    const Extended dx = x - cx, dy = y - cy, dz = z - cz;
    // A point the sphere's edge gives may lie a rounding beyond it.
    if (dx * dx + dy * dy + dz * dz > within * within * kSlack) return;
    Real6 px, py;
    render.ProjectLeft(x, y, z, 1.0L, px, py);
    reach.x = std::max(reach.x, Fabs(render.MapX(px) - midX));
    reach.y = std::max(reach.y, Fabs(render.MapY(py) - midY));
    render.ProjectRight(x, y, z, 1.0L, px, py);
    reach.x = std::max(reach.x, Fabs(render.MapX(px) - midX));
    reach.y = std::max(reach.y, Fabs(render.MapY(py) - midY));
  };
  for (int i = 1; i <= kChargeEntries; ++i) {
    if (charges[i].Charge != 0) take(charges[i].ChargeX, charges[i].ChargeY, charges[i].ChargeZ);
  }
  // A line counts up to where it leaves the sphere: a straight line from a lone charge is
  // one segment that ends far outside it.
  const FieldLineComputation& field = scene.Field();
  for (int i = 1; i <= field.SegmentCount(); ++i) {
    const Vector4& a = field.Segments(i).Start;
    const Vector4& b = field.Segments(i).End;
    take(b.x, b.y, b.z);
    const Extended dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    const Extended ox = a.x - cx, oy = a.y - cy, oz = a.z - cz;
    const Extended qa = dx * dx + dy * dy + dz * dz;
    const Extended qb = ox * dx + oy * dy + oz * dz;
    const Extended qc = ox * ox + oy * oy + oz * oz - within * within;
    const Extended discriminant = qb * qb - qa * qc;
    if (qa == 0.0L || discriminant < 0.0L) continue;
    const Extended root = Sqrt(discriminant);
    for (const Extended t : {(-qb - root) / qa, (-qb + root) / qa}) {
      if (t >= 0.0L && t <= 1.0L) take(a.x + t * dx, a.y + t * dy, a.z + t * dz);
    }
  }
  const Extended roomX = midX - static_cast<Extended>(margin + render.StereoOffset());
  const Extended roomY = midY - static_cast<Extended>(margin);
  if (roomX <= 0.0L || roomY <= 0.0L) return zoom;
  // A pixel's distance from the middle grows with the zoom.
  Extended fit = kMostZoom;
  if (reach.x > 0.0L) fit = std::min(fit, zoom * roomX / reach.x);
  if (reach.y > 0.0L) fit = std::min(fit, zoom * roomY / reach.y);
  return RoundDownToTwoDigits(std::clamp(fit, kLeastZoom, kMostZoom));
}

}  // namespace vornalis
