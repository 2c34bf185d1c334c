#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "field_support.h"

// Every allocation of this test program is counted.
namespace {
std::atomic<long> allocations{0};
}  // namespace

// GCC takes the free in the replaced delete for a mismatch with the replaced new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace vornalis {
namespace {

TEST(FieldLineComputation, ComputesWithoutAllocating) {
  auto field = std::make_unique<FieldLineComputation>();
  const ChargeSet tables[] = {
      {{{1, 1.0L, 0.0L, 0.0L},
        {-1, 0.0L, -1.0L, 0.0L},
        {-1, 0.0L, 1.0L, 0.0L},
        {1, -1.0L, 0.0L, 0.0L}}},
      {{{3, 0.5L, 0.2L, 0.1L},
        {-2, -0.4L, 0.3L, 0.0L},
        {1, 0.0L, -0.5L, 0.2L},
        {-1, 0.1L, 0.1L, -0.6L}}},
      {{{1, 1.0L, 0.0L, 0.0L},
        {1, -1.0L, 0.0L, 0.0L},
        {1, 0.0L, 1.0L, 0.0L},
        {1, 0.0L, -1.0L, 0.0L}}},
  };
  for (const ChargeSet& table : tables) {
    InstallCharges(*field, table);
    const long before = allocations.load();
    field->PrepareFieldLines(false);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GT(field->SegmentCount(), 0);
  }
}

}  // namespace
}  // namespace vornalis
