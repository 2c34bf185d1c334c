// The time of one recompute for the default table and the heaviest ones, the median of N runs
// each (and the fastest), in whatever build runs it: native x87, the software type, or wasm under
// node.
//
//   recompute_timing [N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "core/real6.h"
#include "field/charge_table.h"
#include "field/field_line_computation.h"

namespace {

using vornalis::ChargeTexts;

struct Table {
  const char* name;
  std::optional<ChargeTexts> texts;  // none: the default charges
};

// As the grid reads them, so that every build parses the same stored values.
const Table kTables[] = {
    {"default", std::nullopt},
    {"heaviest",
     ChargeTexts{{{"-13", "3.3599523154116469", "1.1292798986196431", "1.0477620529327396"},
                  {"3", "0.24836982687270392", "-0.57308816917702643", "-1.1901536254172242"},
                  {"3", "-0.58787846651921427", "0.056372746311296851", "-1.1189607174310368"},
                  {"3", "0.25503753176053578", "-0.55742109861967037", "-1.1134203676429024"}}}},
    {"most-steps",
     ChargeTexts{
         {{"1", "-0.022333403749229319", "-0.13698212516396779", "-0.023951843119817795"},
          {"1", "-0.023349910970011933", "-0.16673665702910512", "-0.034340544125313954"},
          {"1", "-0.036058022851250371", "-0.16653531403972011", "-0.017857834396693306"},
          {"1", "-0.035189351167559835", "-0.17413385128543268", "-0.040176183972050694"}}}},
};

const char* ArithmeticName() {
#if VORNALIS_HARDWARE_EXTENDED
  return "x87 long double";
#elif defined(VORNALIS_PLAIN_INTERMEDIATE)
  return "SoftExtended, plain intermediates";
#else
  return "SoftExtended, WideExtended intermediates";
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 41;
  if (runs < 1) {
    std::fprintf(stderr, "usage: recompute_timing [RUNS]\n");
    return 2;
  }
  std::printf("%s, median of %d\n", ArithmeticName(), runs);
  auto field = std::make_unique<vornalis::FieldLineComputation>();
  for (const Table& table : kTables) {
    if (table.texts) field->StoreChargeTable(vornalis::ParseChargeTable(*table.texts));
    const bool defaults = !table.texts;
    field->PrepareFieldLines(defaults);  // a first run that no timing sees
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
      const auto start = std::chrono::steady_clock::now();
      field->PrepareFieldLines(defaults);
      const auto end = std::chrono::steady_clock::now();
      ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    // The fastest run too: on a busy machine it is the steadier figure.
    std::sort(ms.begin(), ms.end());
    std::printf("%-10s %4d segments  %8.3f ms per recompute (fastest %.3f)\n", table.name,
                field->SegmentCount(), ms[runs / 2], ms.front());
  }
  return 0;
}
