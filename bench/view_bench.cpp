// One view change as a spin button makes it: the parameter's step, then what its change
// rebuilds. Each reads sin and cos, or log and exp, the way the window does.
//
//   view_bench [--benchmark_repetitions=N]

#include <benchmark/benchmark.h>

#include "view/view_geometry.h"
#include "view/view_step.h"

namespace {

using vornalis::kDefaultView;
using vornalis::ViewGeometry;
using vornalis::ViewStep;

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
    f.view.Step(ViewStep::kLongitudeUp);
  }
}
BENCHMARK(BM_LongitudeStep);

// Two logarithms; the steps go up and down in turn, so that the distance does not drift.
void BM_DistanceStep(benchmark::State& state) {
  Fixture f;
  bool up = true;
  for (auto _ : state) {
    f.view.Step(up ? ViewStep::kDistanceUp : ViewStep::kDistanceDown);
    up = !up;
  }
}
BENCHMARK(BM_DistanceStep);

// Three logarithms and an exponential; up and down in turn, near the default zoom.
void BM_ZoomStep(benchmark::State& state) {
  Fixture f;
  bool up = true;
  for (auto _ : state) {
    f.view.Step(up ? ViewStep::kZoomUp : ViewStep::kZoomDown);
    up = !up;
  }
}
BENCHMARK(BM_ZoomStep);

}  // namespace

BENCHMARK_MAIN();
