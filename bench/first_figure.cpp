// Reports how long the program takes from the start of its process to the first frame whose
// drawing area is what it stays at: the program as a user starts it, on a private X server
// without a window manager. Usage: first_figure [program [starts]]; prints every start and
// the median.
#include <QElapsedTimer>
#include <QHash>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include "process/x_session.h"

using namespace vornalis::testing;

namespace {

const QString kTitle = QStringLiteral("Vornalis");
// The drawing area below the controls and the charge grid, in client coordinates.
const QRect kDrawingArea(0, 117, 799, 479);
// A figure is far more than the few black pixels of stray text.
constexpr int kFigureBlackPixels = 1000;
// The figure has long settled by then; the frames after it show when it did.
constexpr int kWatchMs = 2500;

// Milliseconds from the start to the first of the frames that equal the last one; -1 when
// no figure showed.
qint64 TimeToFirstFigure(const QString& program, const QString& display, XConnection& x) {
  struct Frame {
    qint64 ms;
    size_t hash;
  };
  std::vector<Frame> frames;
  QElapsedTimer clock;
  clock.start();
  ProgramProcess process(program, display);
  QImage frame;
  while (clock.elapsed() < kWatchMs) {
    const auto window = x.FindWindow(kTitle);
    if (window) {
      const QRect client = x.Geometry(*window);
      frame = x.Grab(kDrawingArea.translated(client.topLeft()).intersected(client));
      frames.push_back({clock.elapsed(),
                        qHashBits(frame.constBits(), static_cast<size_t>(frame.sizeInBytes()))});
    }
    QThread::msleep(5);
  }
  process.Process().terminate();
  int exitCode = -1;
  process.WaitForExit(10000, exitCode);
  if (frames.empty() || BlackPixels(frame) <= kFigureBlackPixels) return -1;
  auto first = frames.end();
  while (first != frames.begin() && std::prev(first)->hash == frames.back().hash) --first;
  return first->ms;
}

}  // namespace

int main(int argc, char** argv) {
  const QString program =
      argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(VORNALIS_PROGRAM);
  const int starts = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  VirtualDisplay display;
  if (!display.IsRunning()) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }
  XConnection x(display.Name());
  if (!x.IsConnected()) {
    std::fprintf(stderr, "no connection to %s\n", qPrintable(display.Name()));
    return 1;
  }
  std::vector<qint64> times;
  for (int i = 0; i < starts; ++i) {
    const qint64 ms = TimeToFirstFigure(program, display.Name(), x);
    if (ms < 0) {
      std::fprintf(stderr, "start %d: no figure within %d ms\n", i + 1, kWatchMs);
      return 1;
    }
    std::printf("start %d: first complete figure after %lld ms\n", i + 1,
                static_cast<long long>(ms));
    times.push_back(ms);
  }
  std::sort(times.begin(), times.end());
  std::printf("median of %d starts: %lld ms\n", starts,
              static_cast<long long>(times[times.size() / 2]));
  return 0;
}
