#include "field/field_evaluation.h"

#include <array>
#include <cmath>

#include "core/divide.h"
#include "core/inlining.h"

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

FieldAtPoint FieldDirection(const ChargeTable& charges, const Point3& trace) {
  // A charge's term is a long chain of dependent operations and its addition to the sum a
  // short one: with every term taken before the first is added, the charges' chains run side
  // by side.
  FieldAtPoint field;
  FieldSum sum;
  for (int i = 1; i <= kChargeEntries; ++i) {
    const ChargeEntry& entry = charges[i];
    const Intermediate dx = Difference(trace.x, entry.ChargeX);
    const Intermediate dy = Difference(trace.y, entry.ChargeY);
    const Intermediate dz = Difference(trace.z, entry.ChargeZ);
    const Real6 r = Sqrt(SumOfSquares(dx, dy, dz));
    field.distances[i] = r;
    const Intermediate q = entry.Charge;
    const Intermediate r2 = Intermediate(r) * r;
    // With r2 zero the divisions raise an error. An overflow in adding the terms before comes
    // first, as it would if each term were added as soon as it is taken.
    if (r2 == 0) sum.AddTerms(i - 1);
    sum.termX[i] = Divide(Divide(q * dx, r2), r);
    sum.termY[i] = Divide(Divide(q * dy, r2), r);
    sum.termZ[i] = Divide(Divide(q * dz, r2), r);
  }
  sum.AddTerms(kChargeEntries);
  const Intermediate sumX = sum.ex, sumY = sum.ey, sumZ = sum.ez;
  field.FieldMagnitude = Sqrt(SumOfSquares(sumX, sumY, sumZ));
  field.FieldX = Divide(sumX, field.FieldMagnitude);
  field.FieldY = Divide(sumY, field.FieldMagnitude);
  field.FieldZ = Divide(sumZ, field.FieldMagnitude);
  return field;
}

ChargeDistances MeasureChargeDistances(const ChargeTable& charges, const Point3& trace) {
  ChargeDistances distances;
  for (int i = 1; i <= kChargeEntries; ++i) {
    const ChargeEntry& entry = charges[i];
    const Intermediate dx = Difference(trace.x, entry.ChargeX);
    const Intermediate dy = Difference(trace.y, entry.ChargeY);
    const Intermediate dz = Difference(trace.z, entry.ChargeZ);
    distances[i] = Sqrt(SumOfSquares(dx, dy, dz));
  }
  return distances;
}

Real6 NearestChargeDistance(const ChargeTable& charges, const ChargeDistances& distances) {
  Real6 nearest = 1000.0L;
  for (int i = 1; i <= kChargeEntries; ++i) {
    if (charges[i].Charge != 0 && distances[i] < nearest) nearest = distances[i];
  }
  return nearest;
}

}  // namespace vornalis
