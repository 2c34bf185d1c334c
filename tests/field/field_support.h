#pragma once

#include <memory>
#include <vector>

#include "field/charge_table.h"
#include "field/field_line_computation.h"
#include "field/seed_offsets.h"
#include "support/field_line_computation_probe.h"

namespace vornalis {

// The computation holds two full segment stores, far too much for the stack.
inline std::unique_ptr<FieldLineComputation> NewField(const ChargeTable& charges) {
  auto field = std::make_unique<FieldLineComputation>();
  field->StoreChargeTable(charges);
  return field;
}

/// Entry 1 of charge q at (x, y, z), the other three without charge at the same place.
inline ChargeTable LoneAt(std::int32_t q, Extended x, Extended y, Extended z) {
  return {{q, x, y, z}, {0, x, y, z}, {0, x, y, z}, {0, x, y, z}};
}

inline void SetTrace(FieldLineComputationProbe& probe, Extended x, Extended y, Extended z) {
  probe.TraceX = x;
  probe.TraceY = y;
  probe.TraceZ = z;
}

// The start point of a line: the charge's position plus a row of the offsets, as stored.
inline Vector4 SeedPoint(const FieldLineComputation& field, int entry, int row) {
  const SeedOffset& o = SeedOffsets[static_cast<std::size_t>(row)];
  const ChargeEntry& e = field.Charges()[entry];
  return {e.ChargeX + o.x, e.ChargeY + o.y, e.ChargeZ + o.z, 1.0L};
}

// Traces one line from a start point into an empty working count; returns its segments.
inline std::vector<Segment> TraceOneLine(FieldLineComputation& field, const Vector4& start) {
  FieldLineComputationProbe probe(field);
  SetTrace(probe, start.x, start.y, start.z);
  probe.SegmentTotal = 0;
  probe.TraceFieldLine();
  std::vector<Segment> segments;
  for (int i = 1; i <= probe.SegmentTotal; ++i) segments.push_back(probe.WorkingSegments(i));
  return segments;
}

}  // namespace vornalis
