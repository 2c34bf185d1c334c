// SoftExtended against the x87 unit, operation by operation, on a small kernel like the
// tracer's (a four-term dot product, a division and a square root) and on the projection of
// a point to pixels.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/soft_extended.h"

namespace {

using vornalis::SoftExtended;

constexpr int kCount = 1024;

// Positive values of the magnitudes the figure uses, as both types.
template <typename T>
std::vector<T> Values(std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<T> values;
  for (int i = 0; i < kCount; ++i) {
    const auto exponent = static_cast<unsigned>(0x3fff - 20 + static_cast<int>(random() % 41));
    const SoftExtended x = SoftExtended::FromFields(false, exponent, random() | (1ull << 63));
    if constexpr (std::is_same_v<T, long double>) {
      values.push_back(x.ToLongDouble());
    } else {
      values.push_back(x);
    }
  }
  return values;
}

long double SquareRoot(long double x) {
  return sqrtl(x);
}
SoftExtended SquareRoot(SoftExtended x) {
  return sqrt(x);
}
long long RoundToInteger(long double x) {
  return llrintl(x);
}
long long RoundToInteger(SoftExtended x) {
  return llrint(x);
}

template <typename T, typename Operation>
void Binary(benchmark::State& state, Operation operation) {
  const std::vector<T> a = Values<T>(1), b = Values<T>(2);
  std::vector<T> out(kCount);
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) out[i] = operation(a[i], b[i]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

template <typename T>
void BM_Add(benchmark::State& state) {
  Binary<T>(state, [](T a, T b) { return a + b; });
}
template <typename T>
void BM_Subtract(benchmark::State& state) {
  Binary<T>(state, [](T a, T b) { return a - b; });
}
template <typename T>
void BM_Multiply(benchmark::State& state) {
  Binary<T>(state, [](T a, T b) { return a * b; });
}
template <typename T>
void BM_Divide(benchmark::State& state) {
  Binary<T>(state, [](T a, T b) { return a / b; });
}
template <typename T>
void BM_Sqrt(benchmark::State& state) {
  Binary<T>(state, [](T a, T) { return SquareRoot(a); });
}
template <typename T>
void BM_Less(benchmark::State& state) {
  Binary<T>(state, [](T a, T b) { return a < b ? a : b; });
}
template <typename T>
void BM_Llrint(benchmark::State& state) {
  const std::vector<T> a = Values<T>(1);
  std::vector<long long> out(kCount);
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) out[i] = RoundToInteger(a[i]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

// Each item: sqrt((a . b) / c) for four-component a and b: 4 products, 3 sums, 1 division,
// 1 square root, one chained on the next.
template <typename T>
void BM_Kernel(benchmark::State& state) {
  const std::vector<T> a = Values<T>(1), b = Values<T>(2), c = Values<T>(3);
  std::vector<T> out(kCount / 4);
  for (auto _ : state) {
    for (int i = 0; i < kCount / 4; ++i) {
      const T* x = &a[4 * i];
      const T* y = &b[4 * i];
      const T dot = x[0] * y[0] + x[1] * y[1] + x[2] * y[2] + x[3] * y[3];
      out[i] = SquareRoot(dot / c[i]);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (kCount / 4));
}

// Each item: a point through a 4x4 matrix (12 products, 12 sums), divided by w (2
// divisions) and rounded to pixels, like the projection of the figure's points.
template <typename T>
void BM_Projection(benchmark::State& state) {
  const std::vector<T> m = Values<T>(4), p = Values<T>(5);
  std::vector<long long> out(kCount / 2);
  for (auto _ : state) {
    for (int i = 0; i < kCount / 4; ++i) {
      const T* q = &p[4 * i];
      T r[4];
      for (int row = 0; row < 4; ++row) {
        const T* mr = &m[4 * row];
        r[row] = mr[0] * q[0] + mr[1] * q[1] + mr[2] * q[2] + mr[3];
      }
      out[2 * i] = RoundToInteger(r[0] / r[3]);
      out[2 * i + 1] = RoundToInteger(r[1] / r[3]);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (kCount / 4));
}

#define VORNALIS_BOTH(name)              \
  BENCHMARK_TEMPLATE(name, long double); \
  BENCHMARK_TEMPLATE(name, SoftExtended)

VORNALIS_BOTH(BM_Add);
VORNALIS_BOTH(BM_Subtract);
VORNALIS_BOTH(BM_Multiply);
VORNALIS_BOTH(BM_Divide);
VORNALIS_BOTH(BM_Sqrt);
VORNALIS_BOTH(BM_Less);
VORNALIS_BOTH(BM_Llrint);
VORNALIS_BOTH(BM_Kernel);
VORNALIS_BOTH(BM_Projection);

}  // namespace

BENCHMARK_MAIN();
