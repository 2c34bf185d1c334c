#include <cmath>

#include "field/field_line_computation.h"

namespace vornalis {

void FieldLineComputation::InstallDefaultCharges() {
  charges_ = kDefaultCharges;
}

void FieldLineComputation::FieldDirection() {
  Real6 ex = 0.0L;
  Real6 ey = 0.0L;
  Real6 ez = 0.0L;
  for (ChargeIndex = 1; ChargeIndex <= kChargeEntries; ++ChargeIndex) {
    const ChargeEntry& entry = charges_[ChargeIndex];
    const Extended dx = TraceX - entry.ChargeX;
    const Extended dy = TraceY - entry.ChargeY;
    const Extended dz = TraceZ - entry.ChargeZ;
    const Real6 r = Sqrt((dx * dx + dy * dy) + dz * dz);
    const Extended q = entry.Charge;
    const Extended r2 = r * r;
    ex = ex + Divide(Divide(q * dx, r2), r);
    ey = ey + Divide(Divide(q * dy, r2), r);
    ez = ez + Divide(Divide(q * dz, r2), r);
  }
  FieldMagnitude = Sqrt((ex * ex + ey * ey) + ez * ez);
  FieldX = Divide(ex, FieldMagnitude);
  FieldY = Divide(ey, FieldMagnitude);
  FieldZ = Divide(ez, FieldMagnitude);
}

void FieldLineComputation::NearestChargeDistance() {
  NearestDistance = 1000.0L;
  for (ChargeIndex = 1; ChargeIndex <= kChargeEntries; ++ChargeIndex) {
    const ChargeEntry& entry = charges_[ChargeIndex];
    const Extended dx = TraceX - entry.ChargeX;
    const Extended dy = TraceY - entry.ChargeY;
    const Extended dz = TraceZ - entry.ChargeZ;
    const Real6 d = Sqrt((dx * dx + dy * dy) + dz * dz);
    if (entry.Charge != 0 && d < NearestDistance) NearestDistance = d;
  }
}

}  // namespace vornalis
