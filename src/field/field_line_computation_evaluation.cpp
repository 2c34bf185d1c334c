#include <array>
#include <cmath>

#include "core/divide.h"
#include "core/inlining.h"
#include "field/field_line_computation.h"

namespace vornalis {

namespace {

// The field's running sum, and the charges' terms taken but not yet added to it.
struct FieldSum {
  std::array<Intermediate, kChargeEntries + 1> termX, termY, termZ;
  Real6 ex = 0.0L;
  Real6 ey = 0.0L;
  Real6 ez = 0.0L;
  int added = 0;

  /// Adds the terms after those added, in the order of the charges, through charge `last`.
  VORNALIS_ALWAYS_INLINE void AddTerms(int last) {
    while (added < last) {
      ++added;
      ex = ex + termX[added];
      ey = ey + termY[added];
      ez = ez + termZ[added];
    }
  }
};

}  // namespace

void FieldLineComputation::InstallDefaultCharges() {
  charges_ = kDefaultCharges;
  measuredAt_ = {};
}

void FieldLineComputation::FieldDirection() {
  // A charge's term is a long chain of dependent operations and its addition to the sum a
  // short one: with every term taken before the first is added, the charges' chains run side
  // by side.
  FieldSum sum;
  measuredAt_.valid = false;
  for (ChargeIndex = 1; ChargeIndex <= kChargeEntries; ++ChargeIndex) {
    const ChargeEntry& entry = charges_[ChargeIndex];
    const Intermediate dx = Difference(TraceX, entry.ChargeX);
    const Intermediate dy = Difference(TraceY, entry.ChargeY);
    const Intermediate dz = Difference(TraceZ, entry.ChargeZ);
    const Real6 r = Sqrt(SumOfSquares(dx, dy, dz));
    distances_[ChargeIndex] = r;
    const Intermediate q = entry.Charge;
    const Intermediate r2 = Intermediate(r) * r;
    // With r2 zero the divisions raise an error. An overflow in adding the terms before comes
    // first, as it would if each term were added as soon as it is taken.
    if (r2 == 0) sum.AddTerms(ChargeIndex - 1);
    sum.termX[ChargeIndex] = Divide(Divide(q * dx, r2), r);
    sum.termY[ChargeIndex] = Divide(Divide(q * dy, r2), r);
    sum.termZ[ChargeIndex] = Divide(Divide(q * dz, r2), r);
  }
  measuredAt_ = {TraceX, TraceY, TraceZ, true};
  sum.AddTerms(kChargeEntries);
  const Intermediate sumX = sum.ex, sumY = sum.ey, sumZ = sum.ez;
  FieldMagnitude = Sqrt(SumOfSquares(sumX, sumY, sumZ));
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
      const Intermediate dx = Difference(TraceX, entry.ChargeX);
      const Intermediate dy = Difference(TraceY, entry.ChargeY);
      const Intermediate dz = Difference(TraceZ, entry.ChargeZ);
      d = Sqrt(SumOfSquares(dx, dy, dz));
    }
    if (entry.Charge != 0 && d < NearestDistance) NearestDistance = d;
  }
}

}  // namespace vornalis
