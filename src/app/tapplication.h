#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace vornalis {

// The application object: the event loop, and an idle notification that comes when the
// event queue has become empty after some event was handled, at most once per display
// frame. A handler that turns the figure draws, and that drawing is the event that brings
// the next notification one frame later; a handler that does nothing lets the loop sleep.
class TApplication : public QApplication {
  Q_OBJECT

 public:
  /// Done is true on entry; a handler that leaves it true waits for the next event.
  using IdleHandler = std::function<void(QObject* Sender, bool& Done)>;

  TApplication(int& argc, char** argv);

  /// Installs the idle handler, replacing any installed before.
  void SetOnIdle(IdleHandler handler);
  /// Time between two idle notifications: one frame of the primary screen (60 Hz default).
  int FrameIntervalMs() const;

  /// SIGTERM and SIGINT end the event loop like closing the window does (a desktop session
  /// that logs out, or Ctrl+C in a terminal).
  void QuitOnTerminationSignals();

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  void ScheduleIdle();
  void RunIdle();

  IdleHandler onIdle_;
  QTimer idleTimer_;
  QElapsedTimer sinceLastIdle_;
  bool eventsSinceIdle_ = true;
};

}  // namespace vornalis
