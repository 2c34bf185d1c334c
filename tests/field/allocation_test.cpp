/*
 * Reads AllocationCount around PrepareFieldLines to check that computing field lines allocates
 * nothing, for three charge tables.
 */
#include <gtest/gtest.h>

#include <new>

#include "field_support.h"
#include "support/allocation_counter.h"

namespace vornalis {
namespace {

TEST(FieldLineComputation, ComputesWithoutAllocating) {
  auto field = std::make_unique<FieldLineComputation>();
  const ChargeTable tables[] = {
      kDefaultCharges,
      {{3, 0.5L, 0.2L, 0.1L},
       {-2, -0.4L, 0.3L, 0.0L},
       {1, 0.0L, -0.5L, 0.2L},
       {-1, 0.1L, 0.1L, -0.6L}},
      {{1, 1.0L, 0.0L, 0.0L},
       {1, -1.0L, 0.0L, 0.0L},
       {1, 0.0L, 1.0L, 0.0L},
       {1, 0.0L, -1.0L, 0.0L}},
  };
  for (const ChargeTable& table : tables) {
    field->StoreChargeTable(table);
    // Read after the table is stored, so only the computation itself is measured.
    const long before = AllocationCount();
    field->PrepareFieldLines(false);
    EXPECT_EQ(AllocationCount() - before, 0);
    // A computation that gave no segments would prove nothing.
    EXPECT_GT(field->SegmentCount(), 0);
  }
}

}  // namespace
}  // namespace vornalis
