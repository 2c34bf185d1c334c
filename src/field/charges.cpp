/*
 * Sets the starting charges and, for the trace point held in members, computes the field's unit
 * direction and the distance to the closest charge. Results go to members too. Both computations
 * use the member ChargeIndex as their counter, so neither can be called from a loop that runs on
 * it.
 */
#include <cmath>

#include "field/field_lines.h"

namespace vornalis {

void FieldLineComputation::InstallDefaultCharges() {
  Charge[1] = 1;
  ChargeX[1] = 1.0L;
  ChargeY[1] = 0.0L;
  ChargeZ[1] = 0.0L;
  Charge[2] = -1;
  ChargeX[2] = 0.0L;
  ChargeY[2] = -1.0L;
  ChargeZ[2] = 0.0L;
  Charge[3] = -1;
  ChargeX[3] = 0.0L;
  ChargeY[3] = 1.0L;
  ChargeZ[3] = 0.0L;
  Charge[4] = 1;
  ChargeX[4] = -1.0L;
  ChargeY[4] = 0.0L;
  ChargeZ[4] = 0.0L;
}

void FieldLineComputation::FieldDirection() {
  Real6 ex = 0.0L;
  Real6 ey = 0.0L;
  Real6 ez = 0.0L;
  for (ChargeIndex = 1; ChargeIndex <= kChargeEntries; ++ChargeIndex) {
    const int i = ChargeIndex;
    const long double dx = TraceX - ChargeX[i];
    const long double dy = TraceY - ChargeY[i];
    const long double dz = TraceZ - ChargeZ[i];
    const Real6 r = sqrtl((dx * dx + dy * dy) + dz * dz);
    const long double q = Charge[i];
    const long double r2 = r * r;
    // Dividing by r2 and then r gives q * dx / r^3: charge 2 at distance 2 along x adds 2 * 2 / 4
    // / 2 = 0.5.
    ex = ex + Divide(Divide(q * dx, r2), r);
    ey = ey + Divide(Divide(q * dy, r2), r);
    ez = ez + Divide(Divide(q * dz, r2), r);
  }
  FieldMagnitude = sqrtl((ex * ex + ey * ey) + ez * ez);
  FieldX = Divide(ex, FieldMagnitude);
  FieldY = Divide(ey, FieldMagnitude);
  FieldZ = Divide(ez, FieldMagnitude);
}

void FieldLineComputation::NearestChargeDistance() {
  // Also the upper limit of the result, which stays 1000 when no charged entry is nearer.
  NearestDistance = 1000.0L;
  for (ChargeIndex = 1; ChargeIndex <= kChargeEntries; ++ChargeIndex) {
    const int i = ChargeIndex;
    const long double dx = TraceX - ChargeX[i];
    const long double dy = TraceY - ChargeY[i];
    const long double dz = TraceZ - ChargeZ[i];
    const Real6 d = sqrtl((dx * dx + dy * dy) + dz * dz);
    if (Charge[i] != 0 && d < NearestDistance) NearestDistance = d;
  }
}

}  // namespace vornalis
