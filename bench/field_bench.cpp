/*
 * Times the recompute of the field lines for the default charges and for two fixed tables. Each
 * benchmark passes its table, or null, to one shared runner, which recomputes in the library's
 * loop on a single object. Beside the time, the runner reports the segment count and the
 * allocations made inside the recomputes.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <new>

#include "field/field_line_computation.h"
#include "support/allocation_counter.h"

namespace {

using vornalis::ChargeTable;
using vornalis::FieldLineComputation;

// The heaviest table that heaviest_search found: 78 lines, 2521 segments.
constexpr ChargeTable kHeaviest{
    {-13, 3.3599523154116469L, 1.1292798986196431L, 1.0477620529327396L},
    {3, 0.24836982687270392L, -0.57308816917702643L, -1.1901536254172242L},
    {3, -0.58787846651921427L, 0.056372746311296851L, -1.1189607174310368L},
    {3, 0.25503753176053578L, -0.55742109861967037L, -1.1134203676429024L},
};

// The table that took the most Runge-Kutta steps in a search like it: 104 lines, 342
// segments, but many lines stall at a zero of the field and run all their 201 steps.
constexpr ChargeTable kSlowest{
    {1, -0.022333403749229319L, -0.13698212516396779L, -0.023951843119817795L},
    {1, -0.023349910970011933L, -0.16673665702910512L, -0.034340544125313954L},
    {1, -0.036058022851250371L, -0.16653531403972011L, -0.017857834396693306L},
    {1, -0.035189351167559835L, -0.17413385128543268L, -0.040176183972050694L},
};

void RunComputation(benchmark::State& state, const ChargeTable* table) {
  auto field = std::make_unique<FieldLineComputation>();
  // Null stands for the default charges, so nothing is stored for it. A given table is stored once
  // before the loop, which keeps the storing out of the time.
  const bool defaults = table == nullptr;
  if (!defaults) field->StoreChargeTable(*table);
  long allocated = 0;
  for (auto _ : state) {
    const long before = vornalis::AllocationCount();
    field->PrepareFieldLines(defaults);
    allocated += vornalis::AllocationCount() - before;
    benchmark::DoNotOptimize(field->SegmentCount());
  }
  state.counters["segments"] = field->SegmentCount();
  // The sum over the whole loop, not a figure per iteration: 2 allocations in each of 50
  // recomputes would show as 100.
  state.counters["allocations"] = static_cast<double>(allocated);
}

void BM_DefaultCharges(benchmark::State& state) {
  RunComputation(state, nullptr);
}
void BM_HeaviestCharges(benchmark::State& state) {
  RunComputation(state, &kHeaviest);
}
void BM_SlowestCharges(benchmark::State& state) {
  RunComputation(state, &kSlowest);
}

BENCHMARK(BM_DefaultCharges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaviestCharges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlowestCharges)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
