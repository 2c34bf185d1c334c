#pragma once

#include <array>
#include <cstdint>

#include "core/real6.h"

namespace vornalis {

inline constexpr int kChargeEntries = 4;
inline constexpr int kSegmentCapacity = 9000;

// Homogeneous point; stored segments carry w = 1.
struct Vector4 {
  Real6 x, y, z, w;
};

struct Segment {
  Vector4 Start, End;
};

struct Vector3 {
  Real6 x, y, z;
};

// The field-line subsystem: charge table, field evaluation, tracer, segment store and
// seeding. All routines work on the members and are not re-entrant. Arrays are numbered
// from 1; element 0 is unused.
class FieldLineComputation {
 public:
  // Charge table.
  std::array<std::int32_t, kChargeEntries + 1> Charge{};
  std::array<Real6, kChargeEntries + 1> ChargeX{}, ChargeY{}, ChargeZ{};

  // Evaluation state.
  Real6 TraceX, TraceY, TraceZ;
  Real6 FieldX, FieldY, FieldZ, FieldMagnitude;
  Real6 NearestDistance;
  std::int32_t ChargeIndex = 0;

  // Tracer state.
  Real6 StepSize;
  Real6 StepStartX, StepStartY, StepStartZ;
  Real6 PrevFieldX, PrevFieldY, PrevFieldZ;
  Real6 SegStartX, SegStartY, SegStartZ;
  Vector3 K1, K2, K3, K4;
  std::int32_t SegmentTotal = 0;

  // Seeding state.
  Real6 MaxCharge;
  std::int32_t SeedCharge = 0;
  std::int32_t SeedIndex = 0;

  /// Writes the default set: +1 at (1,0,0), -1 at (0,-1,0), -1 at (0,1,0), +1 at (-1,0,0).
  void InstallDefaultCharges();
  /// Unit field direction at the trace point; raises the invalid-operation error on a charge
  /// position or where the field cancels exactly.
  void FieldDirection();
  /// Distance from the trace point to the nearest charge with nonzero charge (1000 if none).
  void NearestChargeDistance();

  /// Zeroes every slot of the store the next computation fills; SegmentCount is unchanged.
  void ClearSegments();
  /// One classical Runge-Kutta step of length StepSize from the step start point.
  void RungeKuttaStep();
  /// Traces one line from the trace point, appending its segments after SegmentTotal.
  void TraceFieldLine();

  /// Traces every line of every positive charge and publishes the result on success.
  void ComputeFieldLines();
  /// The one entry to a computation: defaults if asked, clear, compute.
  void PrepareFieldLines(bool installDefaults);

  /// Slot i (1..kSegmentCapacity) of the published store: Segments[1..SegmentCount] are the
  /// lines of the last computation that completed.
  const Segment& Segments(int i) const { return stores_[published_][i]; }
  std::int32_t SegmentCount() const { return segmentCount_; }
  /// Slot i of the store that the running (or next) computation fills.
  const Segment& WorkingSegments(int i) const { return stores_[1 - published_][i]; }

 private:
  // Tests and benchmarks publish figures that no charge table traces (a full store).
  friend struct SegmentStoreAccess;

  /// RungeKuttaStep with the field direction at the step start already evaluated.
  void FinishRungeKuttaStep();
  void StoreSegment();

  // A failed computation must not disturb what is shown, so lines are traced into the
  // second store and the two swap roles only when the computation completes.
  std::array<std::array<Segment, kSegmentCapacity + 1>, 2> stores_{};
  int published_ = 0;
  std::int32_t segmentCount_ = 0;
};

}  // namespace vornalis
