#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "field/field_lines.h"
#include "field/seed_offsets.h"

namespace vornalis {

struct ChargeEntry {
  std::int32_t q;
  long double x, y, z;
};

using ChargeSet = std::array<ChargeEntry, kChargeEntries>;

/// The program's start-up charges.
inline const ChargeSet kDefaultSet = {{{1, 1.0L, 0.0L, 0.0L},
                                       {-1, 0.0L, -1.0L, 0.0L},
                                       {-1, 0.0L, 1.0L, 0.0L},
                                       {1, -1.0L, 0.0L, 0.0L}}};

inline void InstallCharges(FieldLineComputation& field, const ChargeSet& charges) {
  for (int i = 1; i <= kChargeEntries; ++i) {
    const ChargeEntry& e = charges[static_cast<std::size_t>(i - 1)];
    field.Charge[i] = e.q;
    field.ChargeX[i] = e.x;
    field.ChargeY[i] = e.y;
    field.ChargeZ[i] = e.z;
  }
}

// The computation holds two full segment stores, far too much for the stack.
inline std::unique_ptr<FieldLineComputation> NewField(const ChargeSet& charges) {
  auto field = std::make_unique<FieldLineComputation>();
  InstallCharges(*field, charges);
  return field;
}

inline void SetTrace(FieldLineComputation& field, long double x, long double y, long double z) {
  field.TraceX = x;
  field.TraceY = y;
  field.TraceZ = z;
}

inline bool SamePoint(const Vector4& a, const Vector4& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

inline bool SameSegment(const Segment& a, const Segment& b) {
  return SamePoint(a.Start, b.Start) && SamePoint(a.End, b.End);
}

// The start point of a line: the charge's position plus a row of the offsets, as stored.
inline Vector4 SeedPoint(const FieldLineComputation& field, int entry, int row) {
  const SeedOffset& o = SeedOffsets[static_cast<std::size_t>(row)];
  return {field.ChargeX[entry] + static_cast<long double>(Real6(o.x)),
          field.ChargeY[entry] + static_cast<long double>(Real6(o.y)),
          field.ChargeZ[entry] + static_cast<long double>(Real6(o.z)), 1.0L};
}

// Traces one line from a start point into an empty working count; returns its segments.
inline std::vector<Segment> TraceOneLine(FieldLineComputation& field, const Vector4& start) {
  SetTrace(field, start.x, start.y, start.z);
  field.SegmentTotal = 0;
  field.TraceFieldLine();
  std::vector<Segment> segments;
  for (int i = 1; i <= field.SegmentTotal; ++i) segments.push_back(field.WorkingSegments(i));
  return segments;
}

}  // namespace vornalis
