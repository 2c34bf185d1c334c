#pragma once

#include "field/charge_table.h"
#include "field/field_evaluation.h"
#include "field/segment_store.h"

namespace vornalis {

// One Runge-Kutta step: its four direction samples and where it ends.
struct RungeKuttaStepResult {
  Point3 K1, K2, K3, K4;
  Point3 end;
};

/// One classical Runge-Kutta step of length `stepSize` from `start` along the unit field
/// direction.
RungeKuttaStepResult RungeKuttaStep(const ChargeTable& charges, const Point3& start,
                                    Real6 stepSize);

/// RungeKuttaStep with the field direction at `start` already evaluated: `k1`.
RungeKuttaStepResult FinishRungeKuttaStep(const ChargeTable& charges, const Point3& start,
                                          Real6 stepSize, const Point3& k1);

/// Traces the line from `start`, appending its segments to `store`; returns the line's end
/// point. An error of the field ends the line at once, with the segments stored before it kept.
Point3 TraceFieldLine(const ChargeTable& charges, const Point3& start, WorkingStore& store);

}  // namespace vornalis
