#include <array>
#include <cmath>

#include "field/field_line_computation.h"

namespace vornalis {

void FieldLineComputation::InstallDefaultCharges() {
  charges_ = kDefaultCharges;
  measuredAt_ = {};
}

void FieldLineComputation::FieldDirection() {
  // A charge's term is a long chain of dependent operations and its addition to the sum a
  // short one: with every term taken before the first is added, the charges' chains run side
  // by side.
  std::array<Intermediate, kChargeEntries + 1> termX, termY, termZ;
  Real6 ex = 0.0L;
  Real6 ey = 0.0L;
  Real6 ez = 0.0L;
  int added = 0;
  const auto addTerms = [&](int through) {
    while (added < through) {
      ++added;
      ex = ex + termX[added];
      ey = ey + termY[added];
      ez = ez + termZ[added];
    }
  };
  measuredAt_ = {};
  for (ChargeIndex = 1; ChargeIndex <= kChargeEntries; ++ChargeIndex) {
    const ChargeEntry& entry = charges_[ChargeIndex];
    const Intermediate dx = Intermediate(TraceX) - entry.ChargeX;
    const Intermediate dy = Intermediate(TraceY) - entry.ChargeY;
    const Intermediate dz = Intermediate(TraceZ) - entry.ChargeZ;
    const Real6 r = Sqrt((dx * dx + dy * dy) + dz * dz);
    distances_[ChargeIndex] = r;
    const Intermediate q = entry.Charge;
    const Intermediate r2 = Intermediate(r) * r;
    // These divisions raise an error; an overflow of the sums before it comes first, as when
    // each term is added as soon as it is taken.
    if (r2 == 0) addTerms(ChargeIndex - 1);
    termX[ChargeIndex] = Divide(Divide(q * dx, r2), r);
    termY[ChargeIndex] = Divide(Divide(q * dy, r2), r);
    termZ[ChargeIndex] = Divide(Divide(q * dz, r2), r);
  }
  measuredAt_ = {TraceX, TraceY, TraceZ, true};
  addTerms(kChargeEntries);
  const Intermediate sumX = ex, sumY = ey, sumZ = ez;
  FieldMagnitude = Sqrt((sumX * sumX + sumY * sumY) + sumZ * sumZ);
  FieldX = Divide(sumX, FieldMagnitude);
  FieldY = Divide(sumY, FieldMagnitude);
  FieldZ = Divide(sumZ, FieldMagnitude);
}

void FieldLineComputation::NearestChargeDistance() {
  // The tracer asks where the field direction was just taken, which measured the distances.
  const bool measured = measuredAt_.valid && Identical(measuredAt_.x, TraceX) &&
                        Identical(measuredAt_.y, TraceY) && Identical(measuredAt_.z, TraceZ);
  NearestDistance = 1000.0L;
  for (ChargeIndex = 1; ChargeIndex <= kChargeEntries; ++ChargeIndex) {
    const ChargeEntry& entry = charges_[ChargeIndex];
    Real6 d = distances_[ChargeIndex];
    if (!measured) {
      const Intermediate dx = Intermediate(TraceX) - entry.ChargeX;
      const Intermediate dy = Intermediate(TraceY) - entry.ChargeY;
      const Intermediate dz = Intermediate(TraceZ) - entry.ChargeZ;
      d = Sqrt((dx * dx + dy * dy) + dz * dz);
    }
    if (entry.Charge != 0 && d < NearestDistance) NearestDistance = d;
  }
}

}  // namespace vornalis
