// Turns a full store in the stereogram for many steps through the real handlers and checks
// that the resident memory after the first 1000 steps has not grown by the end.
//   QT_QPA_PLATFORM=offscreen ./bench/soak [steps]     (default 100000; exit 1 on growth)
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "app/event_boundary.h"
#include "app/tapplication.h"
#include "app/tform1.h"
#include "support/make_segment.h"

namespace {

using namespace vornalis;

constexpr long kWarmUpSteps = 1000;
#ifdef __SANITIZE_ADDRESS__
// AddressSanitizer holds freed blocks back (up to 256 MiB) to catch late uses, so the
// resident size grows by design; there LeakSanitizer at exit is the check.
constexpr long kAllowedGrowth = 1L << 30;
#else
constexpr long kAllowedGrowth = 1L << 20;
#endif

long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// A spiral over a sphere, cut into a full store of segments that all land in the picture.
std::vector<Segment> FullStore() {
  std::vector<Segment> segments;
  auto at = [](int i, Extended& x, Extended& y, Extended& z) {
    const Extended t = static_cast<Extended>(i) / kSegmentCapacity;
    const Extended polar = 3.14159265358979323846L * t;
    const Extended around = 200.0L * polar;
    x = 1.5L * Sin(polar) * Cos(around);
    y = 1.5L * Sin(polar) * Sin(around);
    z = 1.5L * Cos(polar);
  };
  for (int i = 0; i < kSegmentCapacity; ++i) {
    Extended x0, y0, z0, x1, y1, z1;
    at(i, x0, y0, z0);
    at(i + 1, x1, y1, z1);
    segments.push_back(MakeSegment(x0, y0, z0, x1, y1, z1));
  }
  return segments;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication application(argc, argv);
  const long steps = argc > 1 ? std::atol(argv[1]) : 100000;
  if (steps <= kWarmUpSteps) {
    std::fprintf(stderr, "steps must exceed %ld\n", kWarmUpSteps);
    return 2;
  }
  long errors = 0;
  SetErrorReporter([&](const QString& message, const QString&) {
    if (++errors == 1) std::fprintf(stderr, "error: %s\n", qPrintable(message));
  });
  {
    TForm1 form(&application);
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) return 1;
    form.Session().Scene().Field().PublishSegments(FullStore());
    form.StereoBtn1Click();
    if (form.Session().Scene().Render().StereoMode() != DisplayMode::Stereogram) return 1;

    long warm = 0;
    QElapsedTimer clock;
    clock.start();
    for (long i = 1; i <= steps; ++i) {
      HandleEvent([&] { form.LongitudeSpinBtnUpClick(); });
      if (i % 100 == 0) QApplication::processEvents();
      if (i == kWarmUpSteps) warm = ResidentBytes();
    }
    QApplication::processEvents();
    const long end = ResidentBytes();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    std::printf("%ld steps of %d segments (stereogram) in %.1f s, %.2f ms per step\n", steps,
                form.Session().Scene().Field().SegmentCount(), seconds,
                seconds * 1e3 / static_cast<double>(steps));
    std::printf("resident after %ld steps: %ld KiB, at the end: %ld KiB, growth %+ld KiB\n",
                kWarmUpSteps, warm / 1024, end / 1024, (end - warm) / 1024);
    std::printf("longitude %s, errors %ld\n", qPrintable(form.Controls().LongitudeLabel->text()),
                errors);
    SetErrorReporter(nullptr);
    if (errors != 0 || end - warm > kAllowedGrowth) return 1;
  }
  return 0;
}
