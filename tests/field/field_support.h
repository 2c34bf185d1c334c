#pragma once

#include <memory>
#include <vector>

#include "field/charge_table.h"
#include "field/field_evaluation.h"
#include "field/field_line_computation.h"
#include "field/field_line_tracer.h"
#include "field/seed_offsets.h"
#include "field/segment_store.h"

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

// The start point of a line: the charge's position plus a row of the offsets, as stored.
inline Vector4 SeedPoint(const ChargeTable& charges, int entry, int row) {
  const SeedOffset& o = SeedOffsets[static_cast<std::size_t>(row)];
  const ChargeEntry& e = charges[entry];
  return {e.ChargeX + o.x, e.ChargeY + o.y, e.ChargeZ + o.z, 1.0L};
}

inline Point3 PointOf(const Vector4& v) {
  return {v.x, v.y, v.z};
}

// Traces one line from a start point into an empty store; returns its segments.
inline std::vector<Segment> TraceOneLine(const ChargeTable& charges, const Vector4& start) {
  auto slots = std::make_unique<SegmentStore>();
  WorkingStore store{*slots};
  TraceFieldLine(charges, PointOf(start), store);
  return {slots->begin() + 1, slots->begin() + 1 + store.SegmentTotal};
}

}  // namespace vornalis
