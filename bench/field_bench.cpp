#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "field/field_lines.h"

// Counts every allocation of the process, so that a benchmark can show that a computation
// makes none.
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

namespace {

using vornalis::FieldLineComputation;

struct Entry {
  std::int32_t q;
  long double x, y, z;
};

// The heaviest table that heaviest_search found: 78 lines, 2521 segments.
constexpr Entry kHeaviest[vornalis::kChargeEntries] = {
    {-13, 3.3599523154116469L, 1.1292798986196431L, 1.0477620529327396L},
    {3, 0.24836982687270392L, -0.57308816917702643L, -1.1901536254172242L},
    {3, -0.58787846651921427L, 0.056372746311296851L, -1.1189607174310368L},
    {3, 0.25503753176053578L, -0.55742109861967037L, -1.1134203676429024L},
};

void RunComputation(benchmark::State& state, bool defaults) {
  auto field = std::make_unique<FieldLineComputation>();
  if (!defaults) {
    for (int i = 1; i <= vornalis::kChargeEntries; ++i) {
      const Entry& e = kHeaviest[i - 1];
      field->Charge[i] = e.q;
      field->ChargeX[i] = e.x;
      field->ChargeY[i] = e.y;
      field->ChargeZ[i] = e.z;
    }
  }
  long allocated = 0;
  for (auto _ : state) {
    const long before = allocations.load(std::memory_order_relaxed);
    field->PrepareFieldLines(defaults);
    allocated += allocations.load(std::memory_order_relaxed) - before;
    benchmark::DoNotOptimize(field->SegmentCount());
  }
  state.counters["segments"] = field->SegmentCount();
  state.counters["allocations"] = static_cast<double>(allocated);
}

void BM_DefaultCharges(benchmark::State& state) {
  RunComputation(state, true);
}
void BM_HeaviestCharges(benchmark::State& state) {
  RunComputation(state, false);
}

BENCHMARK(BM_DefaultCharges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaviestCharges)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
