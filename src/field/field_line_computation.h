#pragma once

#include <array>
#include <cstdint>

#include "core/real6.h"
#include "field/charge_table.h"
#include "field/segment.h"

namespace vornalis {

inline constexpr int kSegmentCapacity = 9000;

// The field-line subsystem: the charge table, the field it makes, and the tracing of field
// lines into the segment store. A computation reads the table and publishes a new store;
// everything it uses on the way is its own.
class FieldLineComputation {
 public:
  /// The charges the lines are traced from.
  const ChargeTable& Charges() const { return charges_; }
  /// Replaces the charge table; the store keeps the last computation's lines.
  void StoreChargeTable(const ChargeTable& table) {
    charges_ = table;
    measuredAt_ = {};
  }

  /// The one entry to a computation: defaults if asked, clear, compute. An error of the
  /// field leaves the published store as it was.
  void PrepareFieldLines(bool installDefaults);

  /// Slot i (1..kSegmentCapacity) of the published store: Segments(1..SegmentCount()) are
  /// the lines of the last computation that completed.
  const Segment& Segments(int i) const { return stores_[published_][i]; }
  std::int32_t SegmentCount() const { return segmentCount_; }

 private:
  // Tests trace single lines and publish figures that no charge table traces.
  friend class FieldLineComputationProbe;

  struct Vector3 {
    Real6 x, y, z;
  };

  /// Writes kDefaultCharges into the table.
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
  /// RungeKuttaStep with the field direction at the step start already evaluated.
  void FinishRungeKuttaStep();
  /// Traces one line from the trace point, appending its segments after SegmentTotal.
  void TraceFieldLine();
  void StoreSegment();
  /// Traces every line of every positive charge and publishes the result.
  void ComputeFieldLines();

  /// Slot i of the store that the running (or next) computation fills.
  Segment& WorkingSegments(int i) { return stores_[1 - published_][i]; }

  ChargeTable charges_;

  // Evaluation state.
  Real6 TraceX, TraceY, TraceZ;
  Real6 FieldX, FieldY, FieldZ, FieldMagnitude;
  Real6 NearestDistance;
  std::int32_t ChargeIndex = 0;
  // The distances to the charges that FieldDirection measured, and where, for
  // NearestChargeDistance at the same point.
  struct MeasuredPoint {
    Real6 x, y, z;
    bool valid = false;
  };
  std::array<Real6, kChargeEntries + 1> distances_{};
  MeasuredPoint measuredAt_;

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

  // A failed computation must not disturb what is shown, so lines are traced into the
  // second store and the two swap roles only when the computation completes.
  std::array<std::array<Segment, kSegmentCapacity + 1>, 2> stores_{};
  int published_ = 0;
  std::int32_t segmentCount_ = 0;
};

}  // namespace vornalis
