// One redraw step of the drawing area (erase, draw the figure, end the painting) for a full
// store of 9000 segments, and beside it the bare cost of the same picture: the same image
// filled and the same pixel lines handed to QPainter, nothing else.
//
//   QT_QPA_PLATFORM=offscreen render_bench [--size WxH] [--benchmark_repetitions=N]
//
// --size sets the drawing area (799x479 unless given); the other flags are the library's.
//
// No charge table known traces 9000 segments, so the store is filled with the lines of several
// tables, each traced by the field-line computation, and published like a computation's.
// BM_FigureAlone is the figure's own share: projection, mapping and cutting, nothing drawn.
// BM_RedrawStep's `marks` is 0 for the figure alone, 1 with the labels a room reads (signed,
// of the area's size), 2 with those and the axes and arrowheads too; for instruction counts:
//
//   valgrind --tool=callgrind --toggle-collect='*RedrawOnce*' render_bench
//     --benchmark_filter='BM_RedrawStep/mode:3/marks:1$' --benchmark_min_time=0.5
//
// and the instructions collected divided by the steps it prints at the end.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "area_size.h"
#include "core/error.h"
#include "render/qimage_surface.h"
#include "render/recording_surface.h"
#include "render/scene.h"
#include "support/traced_full_store.h"

namespace {

using namespace vornalis;

AreaSize area;

struct Fixture {
  Scene scene;
  QImageSurface surface{area.width, area.height};

  explicit Fixture(std::int64_t mode, std::int64_t marks = 0) {
    scene.Field().PublishSegments(TracedFullStore());
    scene.SetUp({{20, 30, 10, 1},
                 area.width,
                 area.height,
                 static_cast<DisplayMode>(mode),
                 kMinLineWidth,
                 marks == 0 ? FigureMarks{}
                            : ClassroomMarks(area.width, area.height, marks == 2, marks == 2)});
    // The labels' font is found once, as on screen before the first step.
    scene.Render().DrawFigure(surface);
  }
};

// Every step taken, for an instruction count per step.
long redrawSteps = 0;

// Apart, so that an instruction count can take exactly one step.
[[gnu::noinline]] void RedrawOnce(Fixture& f) {
  ++redrawSteps;
  f.scene.Render().EraseFigure(f.surface);
  f.scene.Render().DrawFigure(f.surface);
  f.surface.Finish();
}

void BM_RedrawStep(benchmark::State& state) {
  Fixture f(state.range(0), state.range(1));
  for (auto _ : state) RedrawOnce(f);
  state.counters["segments"] = f.scene.Field().SegmentCount();
}

// What the figure itself costs: projections, mapping and cutting, with every drawing call
// discarded.
class NullSurface : public DrawingSurface {
 public:
  void DrawSegment(const DrawnSegment& s) override { benchmark::DoNotOptimize(s.to.x + s.to.y); }
  void DrawLabel(const DrawnLabel&) override {}
  std::int32_t TextWidth(std::string_view, std::int32_t) override { return 0; }
  std::int32_t TextHeight(std::string_view, std::int32_t) override { return 0; }
  PixelRect ClipRect() const override { return {}; }
  void FillRect(const PixelRect&, TColor) override {}
};

void BM_FigureAlone(benchmark::State& state) {
  Fixture f(state.range(0));
  NullSurface surface;
  for (auto _ : state) f.scene.Render().DrawFigure(surface);
}

// The lower bound: the same fill and the same lines straight into QPainter.
void BM_BareLines(benchmark::State& state) {
  Fixture f(state.range(0));
  RecordingSurface recording;
  f.scene.Render().DrawFigure(recording);
  struct Pass {
    QColor color;
    std::vector<QLine> lines;
  };
  std::vector<Pass> passes;
  for (const RecordingSurface::Item& s : recording.Segments()) {
    if (static_cast<std::size_t>(s.pass) > passes.size()) passes.push_back({ToQColor(s.color), {}});
    passes.back().lines.emplace_back(s.from.x, s.from.y, s.to.x, s.to.y);
  }
  QImage image(area.width, area.height, QImage::Format_RGB32);
  const QColor back = ToQColor(f.scene.Render().BackColor());
  for (auto _ : state) {
    QPainter painter(&image);
    painter.fillRect(image.rect(), back);
    for (const Pass& pass : passes) {
      painter.setPen(QPen(pass.color, 1));
      painter.drawLines(pass.lines.data(), static_cast<int>(pass.lines.size()));
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  std::size_t lines = 0;
  for (const Pass& pass : passes) lines += pass.lines.size();
  state.counters["lines"] = static_cast<double>(lines);
}

void Modes(benchmark::internal::Benchmark* b) {
  b->ArgName("mode");
  for (const DisplayMode mode :
       {DisplayMode::Mono, DisplayMode::RedGreen, DisplayMode::Stereogram}) {
    b->Arg(ModeNumber(mode));
  }
  b->Unit(benchmark::kMillisecond);
}

void ModesAndMarks(benchmark::internal::Benchmark* b) {
  b->ArgNames({"mode", "marks"});
  for (const DisplayMode mode :
       {DisplayMode::Mono, DisplayMode::RedGreen, DisplayMode::Stereogram}) {
    for (const int marks : {0, 1, 2}) b->Args({ModeNumber(mode), marks});
  }
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_RedrawStep)->Apply(ModesAndMarks);
BENCHMARK(BM_BareLines)->Apply(Modes);
BENCHMARK(BM_FigureAlone)->Apply(Modes);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  if (!TakeAreaSize(argc, argv, area)) return 1;
  benchmark::AddCustomContext("area",
                              std::to_string(area.width) + "x" + std::to_string(area.height));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (redrawSteps > 0) std::fprintf(stderr, "redraw steps: %ld\n", redrawSteps);
  return 0;
}
