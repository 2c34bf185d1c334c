// One redraw step of the drawing area (erase, draw the figure, end the painting) for a full
// store of 9000 segments, and beside it the bare cost of the same picture: the same image
// filled and the same pixel lines handed to QPainter, nothing else.
//
//   QT_QPA_PLATFORM=offscreen render_bench [--benchmark_repetitions=N]
//
// No charge table known traces 9000 segments, so the store is filled with the lines of several
// tables, each traced by the field-line computation, and published like a computation's.
// BM_FigureAlone is the figure's own share: projection, mapping and cutting, nothing drawn.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "core/error.h"
#include "render/qimage_surface.h"
#include "render/scene.h"
#include "support/traced_full_store.h"

namespace {

using namespace vornalis;

// Collects the pixel lines of each pass, as the figure hands them to a surface.
class LineCollector : public DrawingSurface {
 public:
  struct Pass {
    QColor color;
    std::vector<QLine> lines;
  };
  std::vector<Pass> passes;

  void SetPenColor(TColor c) override { pen_ = ToQColor(c); }
  void SetPenWidth(int) override {}
  void SetFontColor(TColor) override {}
  void SetBrushColor(TColor) override {}
  void SetBrushSolid() override {}
  bool WantsItems() const override { return true; }
  void StartSegment(int pass, int) override {
    if (static_cast<std::size_t>(pass) > passes.size()) passes.push_back({pen_, {}});
  }
  void MoveTo(std::int32_t x, std::int32_t y) override { at_ = QPoint(x, y); }
  void LineTo(std::int32_t x, std::int32_t y) override {
    passes.back().lines.emplace_back(at_, QPoint(x, y));
    at_ = QPoint(x, y);
  }
  std::int32_t TextWidth(const std::string&) override { return 0; }
  std::int32_t TextHeight(const std::string&) override { return 0; }
  void TextOut(std::int32_t, std::int32_t, const std::string&) override {}
  PixelRect ClipRect() const override { return {}; }
  void FillRect(const PixelRect&) override {}

 private:
  QColor pen_;
  QPoint at_;
};

struct Fixture {
  Scene scene;
  QImageSurface surface{799, 479};

  explicit Fixture(std::int32_t mode) {
    scene.Field().PublishSegments(TracedFullStore());
    scene.SetUp({{20, 30, 10, 1}, 799, 479, mode});
  }
};

void BM_RedrawStep(benchmark::State& state) {
  Fixture f(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    f.scene.Render().EraseFigure(f.surface);
    f.scene.Render().DrawFigure(f.surface);
    f.surface.Finish();
  }
  state.counters["segments"] = f.scene.Field().SegmentCount();
}

// What the figure itself costs: projections, mapping and cutting, with every drawing call
// discarded.
class NullSurface : public DrawingSurface {
 public:
  void SetPenColor(TColor) override {}
  void SetPenWidth(int) override {}
  void SetFontColor(TColor) override {}
  void SetBrushColor(TColor) override {}
  void SetBrushSolid() override {}
  void MoveTo(std::int32_t x, std::int32_t y) override { benchmark::DoNotOptimize(x + y); }
  void LineTo(std::int32_t x, std::int32_t y) override { benchmark::DoNotOptimize(x + y); }
  std::int32_t TextWidth(const std::string&) override { return 0; }
  std::int32_t TextHeight(const std::string&) override { return 0; }
  void TextOut(std::int32_t, std::int32_t, const std::string&) override {}
  PixelRect ClipRect() const override { return {}; }
  void FillRect(const PixelRect&) override {}
};

void BM_FigureAlone(benchmark::State& state) {
  Fixture f(static_cast<std::int32_t>(state.range(0)));
  NullSurface surface;
  for (auto _ : state) f.scene.Render().DrawFigure(surface);
}

// The lower bound: the same fill and the same lines straight into QPainter.
void BM_BareLines(benchmark::State& state) {
  Fixture f(static_cast<std::int32_t>(state.range(0)));
  LineCollector collector;
  f.scene.Render().DrawFigure(collector);
  QImage image(799, 479, QImage::Format_RGB32);
  const QColor back = ToQColor(f.scene.Render().BackColor());
  for (auto _ : state) {
    QPainter painter(&image);
    painter.fillRect(image.rect(), back);
    for (const LineCollector::Pass& pass : collector.passes) {
      painter.setPen(QPen(pass.color, 1));
      painter.drawLines(pass.lines.data(), static_cast<int>(pass.lines.size()));
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  std::size_t lines = 0;
  for (const LineCollector::Pass& pass : collector.passes) lines += pass.lines.size();
  state.counters["lines"] = static_cast<double>(lines);
}

void Modes(benchmark::internal::Benchmark* b) {
  b->ArgName("mode")->Arg(kMono)->Arg(kRedGreen)->Arg(kStereogram);
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_RedrawStep)->Apply(Modes);
BENCHMARK(BM_BareLines)->Apply(Modes);
BENCHMARK(BM_FigureAlone)->Apply(Modes);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
