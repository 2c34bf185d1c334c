#include "field/field_line_computation.h"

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
}  // namespace

void FieldLineComputation::ClearSegments() {
  for (int i = 0; i <= kSegmentCapacity; ++i) WorkingSegments(i) = Segment{};
}

void FieldLineComputation::RungeKuttaStep() {
  FieldDirection();
  FinishRungeKuttaStep();
}

void FieldLineComputation::FinishRungeKuttaStep() {
  const Intermediate h = StepSize;
  const Intermediate halfH = h * 0.5L;
  K1 = {FieldX, FieldY, FieldZ};
  TraceX = StepStartX + K1.x * halfH;
  TraceY = StepStartY + K1.y * halfH;
  TraceZ = StepStartZ + K1.z * halfH;
  FieldDirection();
  K2 = {FieldX, FieldY, FieldZ};
  TraceX = StepStartX + K2.x * halfH;
  TraceY = StepStartY + K2.y * halfH;
  TraceZ = StepStartZ + K2.z * halfH;
  FieldDirection();
  K3 = {FieldX, FieldY, FieldZ};
  TraceX = StepStartX + K3.x * h;
  TraceY = StepStartY + K3.y * h;
  TraceZ = StepStartZ + K3.z * h;
  FieldDirection();
  K4 = {FieldX, FieldY, FieldZ};
  TraceX =
      StepStartX + ((((Intermediate(K1.x) + kTwo * K2.x) + kTwo * K3.x) + K4.x) * h) * kOneSixth;
  TraceY =
      StepStartY + ((((Intermediate(K1.y) + kTwo * K2.y) + kTwo * K3.y) + K4.y) * h) * kOneSixth;
  TraceZ =
      StepStartZ + ((((Intermediate(K1.z) + kTwo * K2.z) + kTwo * K3.z) + K4.z) * h) * kOneSixth;
}

// Segments beyond the store's capacity are dropped; the computation goes on.
void FieldLineComputation::StoreSegment() {
  if (SegmentTotal < kSegmentCapacity) {
    ++SegmentTotal;
    WorkingSegments(SegmentTotal) = {{SegStartX, SegStartY, SegStartZ, 1.0L},
                                     {TraceX, TraceY, TraceZ, 1.0L}};
  }
  SegStartX = TraceX;
  SegStartY = TraceY;
  SegStartZ = TraceZ;
}

// Both evaluations depend on nothing but the trace point and the charge table, so the ones
// made at the end of a step serve as those at the start of the next, and the field
// direction at a step's start as the step's first sample: a step costs four field
// evaluations instead of six, with every value the same.
void FieldLineComputation::TraceFieldLine() {
  StepStartX = TraceX;
  StepStartY = TraceY;
  StepStartZ = TraceZ;
  SegStartX = TraceX;
  SegStartY = TraceY;
  SegStartZ = TraceZ;
  int stepCount = 0;
  FieldDirection();
  NearestChargeDistance();
  for (;;) {
    PrevFieldX = FieldX;
    PrevFieldY = FieldY;
    PrevFieldZ = FieldZ;
    if (NearestDistance <= kLongestStep) {
      StepSize = kNearChargeStepFraction * NearestDistance;
    } else {
      StepSize = kLongestStep;
    }
    FinishRungeKuttaStep();
    ++stepCount;
    FieldDirection();
    const Intermediate x = FieldX, y = FieldY, z = FieldZ;
    const Intermediate alignment = (x * PrevFieldX + y * PrevFieldY) + z * PrevFieldZ;
    const Intermediate squared = SumOfSquares(x, y, z);
    if (alignment < kBendCosine * squared) StoreSegment();
    StepStartX = TraceX;
    StepStartY = TraceY;
    StepStartZ = TraceZ;
    NearestChargeDistance();
    const Intermediate radiusSquared = SumOfSquares(TraceX, TraceY, TraceZ);
    if (NearestDistance < kStopDistance || stepCount > kMaxStepCount ||
        radiusSquared > kBoundingRadiusSquared) {
      break;
    }
  }
  StoreSegment();
}

}  // namespace vornalis
