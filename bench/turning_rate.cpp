// Steps per second while a mouse button is held on the figure, for the default figure and
// for a full store, and the time and processor time each step takes, its repaints included.
// Runs the real window and event loop, its drawing area 799x479 unless --size gives another.
//   QT_QPA_PLATFORM=offscreen ./bench/turning_rate [--size WxH] [seconds] [default|full]
#include <time.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/tapplication.h"
#include "app/tform1.h"
#include "area_size.h"
#include "support/traced_full_store.h"

namespace {

using namespace vornalis;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void RunEventLoopFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// CPU per call of `work` with its repaints, each call a frame after the one before.
template <class Work>
double PausedCpuMs(Work work) {
  constexpr int kCalls = 100;
  const int frameMs = static_cast<TApplication*>(QCoreApplication::instance())->FrameIntervalMs();
  double cpu = 0;
  for (int i = 0; i < kCalls; ++i) {
    ::usleep(static_cast<useconds_t>(frameMs) * 1000);
    const double before = CpuSeconds();
    work();
    QApplication::processEvents();
    cpu += CpuSeconds() - before;
  }
  return cpu * 1e3 / kCalls;
}

// Holds the button in the right triangle for `seconds`, then times single steps.
void Measure(const char* name, TForm1& form, int seconds, const std::vector<Segment>* store) {
  form.RecalculateBtnClick();  // traces the default lines again
  form.ResetViewClick();
  if (store != nullptr) form.Session().Scene().Field().PublishSegments(*store);
  // The recalculation's own repaints are not part of turning.
  RunEventLoopFor(300);
  // Inside the right triangle, at any size of the drawing area.
  const QPoint held(form.Controls().Image1->width() * 7 / 8, form.Controls().Image1->height() / 2);
  QTest::mouseMove(form.Controls().Image2, held);
  QTest::mousePress(form.Controls().Image2, Qt::LeftButton, Qt::NoModifier, held);
  const long drawingsStart = form.FigureDrawings();
  QElapsedTimer clock;
  const double heldCpuStart = CpuSeconds();
  clock.start();
  RunEventLoopFor(seconds * 1000);
  const double heldCpu = CpuSeconds() - heldCpuStart;
  const double elapsed = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
  const auto heldSteps = static_cast<double>(form.FigureDrawings() - drawingsStart);
  QTest::mouseRelease(form.Controls().Image2, Qt::LeftButton, Qt::NoModifier, held);

  // Each step as the idle notification makes it, with the repaints it asks for.
  QElapsedTimer step;
  constexpr int kSteps = 200;
  const double cpuStart = CpuSeconds();
  step.start();
  for (int i = 0; i < kSteps; ++i) {
    form.LongitudeSpinBtnUpClick();
    QApplication::processEvents();
  }
  const double cpu = CpuSeconds() - cpuStart;
  const double stepMs = static_cast<double>(step.nsecsElapsed()) * 1e-6 / kSteps;

  // The same steps a frame apart, as when held but without the event loop's timer: what a
  // step costs once the pause has let other work take the caches.
  const double pausedMs = PausedCpuMs([&form] { form.LongitudeSpinBtnUpClick(); });
  std::printf(
      "%-8s %5d segments: %6.1f steps/s held, %6.3f ms CPU per held step; "
      "one step alone %6.3f ms, %6.3f ms CPU; after a frame's pause %6.3f ms CPU\n",
      name, form.Session().Scene().Field().SegmentCount(), heldSteps / elapsed,
      heldCpu * 1e3 / heldSteps, stepMs, cpu * 1e3 / kSteps, pausedMs);
}

// What every step pays whatever the figure: a new label and the smallest paint of the
// picture, a frame apart.
void MeasureFloor(TForm1& form) {
  int value = 0;
  const double pausedMs = PausedCpuMs([&form, &value] {
    form.Controls().LongitudeLabel->SetCaption(QString::number(++value % 360));
    form.Controls().Image1->update(QRect(0, 0, 10, 10));
  });
  std::printf("a label and a 10 x 10 paint after a frame's pause: %6.3f ms CPU\n", pausedMs);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  AreaSize area;
  if (!TakeAreaSize(argc, argv, area)) return 1;
  TApplication application(argc, argv);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 3;
  const std::string which = argc > 2 ? argv[2] : "";
  TForm1 form(&application);
  form.show();
  form.activateWindow();
  if (!QTest::qWaitForWindowActive(&form)) return 1;
  form.resize(area.width, form.Controls().Image1->y() + area.height);
  QApplication::processEvents();
  std::printf("frame interval %d ms, drawing area %dx%d\n", application.FrameIntervalMs(),
              form.Controls().Image1->width(), form.Controls().Image1->height());
  if (which != "full") Measure("default", form, seconds, nullptr);
  if (which != "default") {
    const std::vector<Segment> full = TracedFullStore();
    Measure("full", form, seconds, &full);
  }
  MeasureFloor(form);
  return 0;
}
