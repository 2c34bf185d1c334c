#pragma once

#include <memory>
#include <random>
#include <vector>

#include "core/error.h"
#include "field/field_line_computation.h"

namespace vornalis {

// No charge table known traces 9000 segments: a full store is filled with the lines that
// random tables (whole-number charges, positions on a quarter grid) really trace.
inline std::vector<Segment> TracedFullStore(unsigned seed = 20240611) {
  auto field = std::make_unique<FieldLineComputation>();
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> charge(-3, 3);
  std::uniform_int_distribution<int> quarter(-12, 12);
  std::vector<Segment> segments;
  while (segments.size() < static_cast<std::size_t>(kSegmentCapacity)) {
    ChargeTable table;
    for (int i = 1; i <= kChargeEntries; ++i) {
      table[i].Charge = charge(rng);
      table[i].ChargeX = quarter(rng) * 0.25L;
      table[i].ChargeY = quarter(rng) * 0.25L;
      table[i].ChargeZ = quarter(rng) * 0.125L;
    }
    field->StoreChargeTable(table);
    try {
      field->PrepareFieldLines(false);
    } catch (const Error&) {
      continue;
    }
    for (int i = 1;
         i <= field->SegmentCount() && segments.size() < static_cast<std::size_t>(kSegmentCapacity);
         ++i) {
      segments.push_back(field->Segments(i));
    }
  }
  return segments;
}

}  // namespace vornalis
