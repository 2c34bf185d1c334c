#pragma once

#include <span>
#include <stdexcept>

#include "field/field_line_computation.h"

namespace vornalis {

// A computation's working values and single steps, in reach of a test: the program itself
// only ever runs whole computations. The values go by the names they have inside.
class FieldLineComputationProbe {
 public:
  explicit FieldLineComputationProbe(FieldLineComputation& field)
      : TraceX(field.TraceX),
        TraceY(field.TraceY),
        TraceZ(field.TraceZ),
        FieldX(field.FieldX),
        FieldY(field.FieldY),
        FieldZ(field.FieldZ),
        FieldMagnitude(field.FieldMagnitude),
        NearestDistance(field.NearestDistance),
        StepSize(field.StepSize),
        StepStartX(field.StepStartX),
        StepStartY(field.StepStartY),
        StepStartZ(field.StepStartZ),
        K1(field.K1),
        K2(field.K2),
        K3(field.K3),
        K4(field.K4),
        SegmentTotal(field.SegmentTotal),
        field_(field) {}

  Real6 &TraceX, &TraceY, &TraceZ;
  Real6 &FieldX, &FieldY, &FieldZ, &FieldMagnitude;
  Real6& NearestDistance;
  Real6& StepSize;
  Real6 &StepStartX, &StepStartY, &StepStartZ;
  FieldLineComputation::Vector3 &K1, &K2, &K3, &K4;
  std::int32_t& SegmentTotal;

  void InstallDefaultCharges() { field_.InstallDefaultCharges(); }
  void FieldDirection() { field_.FieldDirection(); }
  void NearestChargeDistance() { field_.NearestChargeDistance(); }
  void ClearSegments() { field_.ClearSegments(); }
  void RungeKuttaStep() { field_.RungeKuttaStep(); }
  void TraceFieldLine() { field_.TraceFieldLine(); }
  const Segment& WorkingSegments(int i) { return field_.WorkingSegments(i); }

  /// Publishes chosen segments the way a completed computation does: into the working
  /// store, then the stores swap roles. Figures that no charge table traces (a full store,
  /// one crossing pair) are drawn through the same published store the window reads.
  static void Publish(FieldLineComputation& field, std::span<const Segment> segments) {
    if (segments.size() > static_cast<std::size_t>(kSegmentCapacity)) {
      throw std::length_error("more segments than the store holds");
    }
    for (const Segment& s : segments) {
      if (s.Start.w != 1.0L || s.End.w != 1.0L) {
        throw std::invalid_argument("stored segments carry w = 1");
      }
    }
    field.ClearSegments();
    int i = 0;
    for (const Segment& s : segments) field.WorkingSegments(++i) = s;
    field.SegmentTotal = i;
    field.segmentCount_ = i;
    field.published_ = 1 - field.published_;
  }

 private:
  FieldLineComputation& field_;
};

/// A segment between two points of the scene, w = 1 at both ends.
inline Segment MakeSegment(Extended x0, Extended y0, Extended z0, Extended x1, Extended y1,
                           Extended z1) {
  return {{x0, y0, z0, 1.0L}, {x1, y1, z1, 1.0L}};
}

}  // namespace vornalis
