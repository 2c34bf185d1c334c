// One view change as a spin button makes it: the parameter's step, then what its change
// rebuilds. Each reads sin and cos, or log and exp, the way the window does.
//
//   view_bench [--benchmark_repetitions=N]

#include <benchmark/benchmark.h>

#include "view/view_geometry.h"

namespace {

using vornalis::kDefaultView;
using vornalis::ViewGeometry;

constexpr int kWidth = 799;
constexpr int kHeight = 479;

struct Fixture {
  ViewGeometry view;

  Fixture() {
    view.AllocateMatrixStore();
    view.SetUpView(kDefaultView, kWidth, kHeight);
  }
};

// Two rotations: two sines and two cosines.
void BM_LongitudeStep(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    f.view.LongitudeUp();
    f.view.LongitudeChanged();
  }
}
BENCHMARK(BM_LongitudeStep);

// Two logarithms; each step starts from the default distance, so that it does not drift.
void BM_DistanceStep(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    f.view.Distance = kDefaultView.Distance;
    f.view.DistanceUp();
    f.view.DistanceChanged();
  }
}
BENCHMARK(BM_DistanceStep);

// Three logarithms and an exponential, from the default zoom.
void BM_ZoomStep(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    f.view.Zoom = kDefaultView.Zoom;
    f.view.ZoomUp();
    f.view.ZoomChanged(kWidth, kHeight);
  }
}
BENCHMARK(BM_ZoomStep);

}  // namespace

BENCHMARK_MAIN();
