#pragma once

#include <array>

#include "core/real6.h"
#include "field/charge_table.h"

namespace vornalis {

/// A point of the scene.
struct Point3 {
  Real6 x, y, z;
};

/// The distance from a point to each charge's position, entries 1..4 (0 unused).
using ChargeDistances = std::array<Real6, kChargeEntries + 1>;

// The field at a point: its unit direction, the length of the summed field, and the distances
// to the charges that were measured on the way.
struct FieldAtPoint {
  Real6 FieldX, FieldY, FieldZ;
  Real6 FieldMagnitude;
  ChargeDistances distances;
};

/// Unit field direction at `trace`; raises the invalid-operation error on a charge position or
/// where the field cancels exactly.
FieldAtPoint FieldDirection(const ChargeTable& charges, const Point3& trace);

/// The distances from `trace` to the charges, as FieldDirection measures them.
ChargeDistances MeasureChargeDistances(const ChargeTable& charges, const Point3& trace);

/// The distance to the nearest charge with nonzero charge (1000 if none), from the distances
/// measured at the point.
Real6 NearestChargeDistance(const ChargeTable& charges, const ChargeDistances& distances);

/// The same, measuring the distances at `trace`.
inline Real6 NearestChargeDistance(const ChargeTable& charges, const Point3& trace) {
  return NearestChargeDistance(charges, MeasureChargeDistances(charges, trace));
}

}  // namespace vornalis
