#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>

namespace vornalis::testing {

// A private X server (Xvfb) that lives as long as this object, or as its owner process.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool IsRunning() const { return pid_ > 0 && !name_.isEmpty(); }
  /// ":N", for DISPLAY.
  const QString& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  QString name_;
};

// A client connection to a display: finds windows, reads pixels, closes windows as a
// window manager would.
class XConnection {
 public:
  explicit XConnection(const QString& display);
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  bool IsConnected() const;
  /// A mapped top-level window with this title.
  std::optional<xcb_window_t> FindWindow(const QString& title);
  /// The window's client area in root coordinates.
  QRect Geometry(xcb_window_t window);
  /// The pixels of the screen in `area` (root coordinates).
  QImage Grab(const QRect& area);
  /// Asks the window to close (WM_DELETE_WINDOW), as the close box of a desktop does.
  void RequestClose(xcb_window_t window);

 private:
  xcb_atom_t Atom(const char* name);

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
};

// The program, started on a display; killed when this object goes if it still runs.
class ProgramProcess {
 public:
  ProgramProcess(const QString& program, const QString& display, const QStringList& arguments = {});
  ~ProgramProcess();

  QProcess& Process() { return process_; }
  qint64 Pid() const { return process_.processId(); }
  /// Waits for the end; true when it ended by itself, with its exit status in `exitCode`.
  bool WaitForExit(int milliseconds, int& exitCode);

 private:
  QProcess process_;
};

/// Runs a helper program on the display and waits for it; true on exit code 0.
bool RunOnDisplay(const QString& display, const QString& program, const QStringList& arguments,
                  int timeoutMs = 10000);

/// CPU time (user + system) the process has used so far, in clock ticks.
long CpuTicks(qint64 pid);

/// Black pixels in the image.
int BlackPixels(const QImage& image);

}  // namespace vornalis::testing
