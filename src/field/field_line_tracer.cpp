#include "field/field_line_tracer.h"

namespace vornalis {

namespace {
constexpr Extended kLongestStep = 0.2L;
constexpr Extended kNearChargeStepFraction = 0.9L;
constexpr Intermediate kBendCosine = 0.999L;
constexpr Extended kStopDistance = 0.0101L;
constexpr int kMaxStepCount = 200;  // may be exceeded once: 201 steps at most
constexpr Intermediate kBoundingRadiusSquared = 80.0L;
constexpr Intermediate kTwo = 2;
constexpr Intermediate kOneSixth =
    Intermediate(Extended(1.0L) / 6);  // not in the host's long double

Point3 DirectionOf(const FieldAtPoint& field) {
  return {field.FieldX, field.FieldY, field.FieldZ};
}
}  // namespace

void ClearSegments(SegmentStore& store) {
  for (Segment& slot : store) slot = Segment{};
}

RungeKuttaStepResult RungeKuttaStep(const ChargeTable& charges, const Point3& start,
                                    Real6 stepSize) {
  return FinishRungeKuttaStep(charges, start, stepSize,
                              DirectionOf(FieldDirection(charges, start)));
}

RungeKuttaStepResult FinishRungeKuttaStep(const ChargeTable& charges, const Point3& start,
                                          Real6 stepSize, const Point3& k1) {
  const Intermediate h = stepSize;
  const Intermediate halfH = h * 0.5L;
  RungeKuttaStepResult step;
  step.K1 = k1;
  const Point3 second = {start.x + step.K1.x * halfH, start.y + step.K1.y * halfH,
                         start.z + step.K1.z * halfH};
  step.K2 = DirectionOf(FieldDirection(charges, second));
  const Point3 third = {start.x + step.K2.x * halfH, start.y + step.K2.y * halfH,
                        start.z + step.K2.z * halfH};
  step.K3 = DirectionOf(FieldDirection(charges, third));
  const Point3 fourth = {start.x + step.K3.x * h, start.y + step.K3.y * h, start.z + step.K3.z * h};
  step.K4 = DirectionOf(FieldDirection(charges, fourth));
  const Point3 &k2 = step.K2, &k3 = step.K3, &k4 = step.K4;
  step.end = {
      start.x + ((((Intermediate(k1.x) + kTwo * k2.x) + kTwo * k3.x) + k4.x) * h) * kOneSixth,
      start.y + ((((Intermediate(k1.y) + kTwo * k2.y) + kTwo * k3.y) + k4.y) * h) * kOneSixth,
      start.z + ((((Intermediate(k1.z) + kTwo * k2.z) + kTwo * k3.z) + k4.z) * h) * kOneSixth};
  return step;
}

// Both evaluations depend on nothing but the point and the charge table, so the ones made at
// the end of a step serve as those at the start of the next, the field direction at a step's
// start as the step's first sample, and the distances the field direction measured as those
// to the nearest charge: a step costs four field evaluations instead of six, with every value
// the same.
Point3 TraceFieldLine(const ChargeTable& charges, const Point3& start, WorkingStore& store) {
  Point3 trace = start;
  Point3 segStart = start;
  int stepCount = 0;
  FieldAtPoint field = FieldDirection(charges, trace);
  Real6 nearestDistance = NearestChargeDistance(charges, field.distances);
  for (;;) {
    const Point3 prevField = DirectionOf(field);
    const Real6 stepSize = nearestDistance <= kLongestStep
                               ? Real6(kNearChargeStepFraction * nearestDistance)
                               : Real6(kLongestStep);
    trace = FinishRungeKuttaStep(charges, trace, stepSize, prevField).end;
    ++stepCount;
    field = FieldDirection(charges, trace);
    const Intermediate x = field.FieldX, y = field.FieldY, z = field.FieldZ;
    const Intermediate alignment = (x * prevField.x + y * prevField.y) + z * prevField.z;
    const Intermediate squared = SumOfSquares(x, y, z);
    if (alignment < kBendCosine * squared) {
      store.StoreSegment(
          {{segStart.x, segStart.y, segStart.z, 1.0L}, {trace.x, trace.y, trace.z, 1.0L}});
      segStart = trace;
    }
    nearestDistance = NearestChargeDistance(charges, field.distances);
    const Intermediate radiusSquared = SumOfSquares(trace.x, trace.y, trace.z);
    if (nearestDistance < kStopDistance || stepCount > kMaxStepCount ||
        radiusSquared > kBoundingRadiusSquared) {
      break;
    }
  }
  store.StoreSegment(
      {{segStart.x, segStart.y, segStart.z, 1.0L}, {trace.x, trace.y, trace.z, 1.0L}});
  return trace;
}

}  // namespace vornalis
