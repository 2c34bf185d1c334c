/*
 * Runs idle work between events and turns termination signals into a normal end of the event loop.
 * notify records that an event was handled; when the dispatcher is about to block, ScheduleIdle
 * starts a timer for the rest of the frame, and RunIdle then calls the installed handler.
 */
#include "app/tapplication.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimerEvent>
#include <cmath>

#include "app/event_boundary.h"

namespace vornalis {

namespace {
constexpr qreal kDefaultRefreshRateHz = 60.0;

int terminationPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
  // A signal handler may call only async-signal-safe functions such as write; the notifier at the
  // other end of the socket pair ends the loop from normal code.
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(terminationPipe[0], &byte, 1);
}
}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  idleTimer_.setSingleShot(true);
  idleTimer_.setTimerType(Qt::PreciseTimer);
  connect(&idleTimer_, &QTimer::timeout, this, &TApplication::RunIdle);
  connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
          &TApplication::ScheduleIdle);
  sinceLastIdle_.start();
}

void TApplication::SetOnIdle(IdleHandler handler) {
  onIdle_ = std::move(handler);
}

int TApplication::FrameIntervalMs() const {
  const QScreen* screen = primaryScreen();
  const qreal rate =
      screen && screen->refreshRate() > 1.0 ? screen->refreshRate() : kDefaultRefreshRateHz;
  return static_cast<int>(std::lround(1000.0 / rate));
}

void TApplication::QuitOnTerminationSignals() {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, terminationPipe) != 0) return;
  auto* notifier = new QSocketNotifier(terminationPipe[1], QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [] {
    char byte;
    [[maybe_unused]] const ssize_t got = ::read(terminationPipe[1], &byte, 1);
    QApplication::exit(0);
  });
  struct sigaction action = {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  // The idle timer's own event must not count, or each idle run would bring about the next and the
  // loop would never sleep.
  const bool ownTimer = receiver == &idleTimer_ && event->type() == QEvent::Timer;
  if (!ownTimer) eventsSinceIdle_ = true;
  return QApplication::notify(receiver, event);
}

void TApplication::ScheduleIdle() {
  // A modal dialog's own loop runs while a handler waits for it: no idle work then.
  if (!onIdle_ || !eventsSinceIdle_ || idleTimer_.isActive() || activeModalWidget()) return;
  // At 60 Hz a frame is 17 ms: 5 ms after the last idle run the wait is 12 ms, after 40 ms it is
  // 0.
  const qint64 wait = FrameIntervalMs() - sinceLastIdle_.elapsed();
  idleTimer_.start(static_cast<int>(wait > 0 ? wait : 0));
}

void TApplication::RunIdle() {
  // Cleared before the handler runs, so that events delivered during it still count.
  eventsSinceIdle_ = false;
  if (!onIdle_ || activeModalWidget()) return;
  sinceLastIdle_.restart();
  bool done = true;
  HandleEvent([&] { onIdle_(this, done); });
  if (!done) eventsSinceIdle_ = true;
}

}  // namespace vornalis
