/*
 * Runs a program on an X screen of its own and observes it from outside, as a user would see it.
 * VirtualDisplay starts Xvfb and learns the display name, which XConnection, ProgramProcess and
 * RunOnDisplay then take, so the display has to come first and go last. XConnection finds the
 * window by title and reads its place and pixels through blocking requests, whose replies are heap
 * blocks released with std::free. CpuTicks and BlackPixels turn a process and a grabbed image into
 * numbers a test can compare.
 */
#include "x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QProcessEnvironment>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace vornalis::testing {

namespace {
constexpr int kStartTimeoutMs = 10000;

// Keeps the caller's environment, PATH included, but forces X11: with WAYLAND_DISPLAY left in
// place, a program could open its window on the developer's own desktop.
QProcessEnvironment DisplayEnvironment(const QString& display) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DISPLAY"), display);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  return environment;
}

// A child that outlives a crashed test would keep its display or window forever.
void DieWithParent() {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}
}  // namespace

VirtualDisplay::VirtualDisplay() {
  int ready[2];
  // Close-on-exec on both ends keeps the pipe out of other programs; the child lifts it from the
  // write end alone, which Xvfb needs.
  if (::pipe2(ready, O_CLOEXEC) != 0) return;
  // Xvfb picks a free display itself and writes its number once it accepts clients.
  const std::string fd = std::to_string(ready[1]);
  // Built before the fork, so the child only makes system calls until exec. The fd string must
  // outlive this array, which points into it.
  std::vector<const char*> argv = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                                   "1280x1024x24", "-nolisten",  "tcp",      nullptr};
  pid_ = ::fork();
  if (pid_ == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    ::fcntl(ready[1], F_SETFD, 0);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execvp(argv[0], const_cast<char* const*>(argv.data()));
    ::_exit(127);
  }
  ::close(ready[1]);
  std::string number;
  pollfd waiting{ready[0], POLLIN, 0};
  // The timeout applies to each wait for a byte, not to the whole number. The parent has closed
  // its write end, so an Xvfb that exits early gives end of file and ends the loop at once. The
  // bytes "99\n" become the name ":99".
  while (pid_ > 0 && ::poll(&waiting, 1, kStartTimeoutMs) > 0) {
    char c;
    if (::read(ready[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  ::close(ready[0]);
  if (!number.empty()) name_ = QStringLiteral(":") + QString::fromStdString(number);
}

VirtualDisplay::~VirtualDisplay() {
  // After a failed fork pid_ is -1, and kill with -1 would signal every process the user may
  // signal.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  // Gives Xvfb 100 x 20 ms, about two seconds, to shut down in order before SIGKILL. The waitpid
  // also reaps it, so no zombie stays.
  for (int i = 0; i < 100; ++i) {
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
    ::usleep(20000);
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
}

XConnection::XConnection(const QString& display) {
  int screenNumber = 0;
  connection_ = xcb_connect(display.toLocal8Bit().constData(), &screenNumber);
  // xcb_connect returns an object even on failure, and the destructor must still release it; root_
  // is not set then.
  if (xcb_connection_has_error(connection_)) return;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
  if (screens.rem) root_ = screens.data->root;
}

XConnection::~XConnection() {
  if (connection_) xcb_disconnect(connection_);
}

bool XConnection::IsConnected() const {
  return connection_ && !xcb_connection_has_error(connection_) && root_ != 0;
}

xcb_atom_t XConnection::Atom(const char* name) {
  // The 0 means the atom is created if it does not exist yet, so XCB_ATOM_NONE comes back only
  // when the request fails.
  auto* reply = xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// Looks only at direct children of the root, where top-level windows stay as long as no window
// manager puts them into frames. Windows not yet mapped are skipped, so a hit can be grabbed.
std::optional<xcb_window_t> XConnection::FindWindow(const QString& title) {
  if (!IsConnected()) return std::nullopt;
  auto* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
  if (!tree) return std::nullopt;
  const xcb_atom_t netName = Atom("_NET_WM_NAME");
  std::optional<xcb_window_t> found;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
    auto* attributes = xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, children[i]), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    if (!viewable) continue;
    for (xcb_atom_t property : {netName, xcb_atom_t(XCB_ATOM_WM_NAME)}) {
      // The length counts 32-bit units, so up to 1024 bytes are read. A property that is not set
      // gives an empty text.
      auto* name = xcb_get_property_reply(connection_,
                                          xcb_get_property(connection_, 0, children[i], property,
                                                           XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                                          nullptr);
      const QString text =
          name ? QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name)),
                                   xcb_get_property_value_length(name))
               : QString();
      std::free(name);
      if (text == title) {
        found = children[i];
        break;
      }
    }
  }
  std::free(tree);
  return found;
}

QRect XConnection::Geometry(xcb_window_t window) {
  auto* geometry =
      xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
  // xcb_get_geometry reports a position relative to the parent; translating the window's origin
  // (0, 0) gives it on the screen. If the window has vanished, the result is a null rectangle.
  auto* position = xcb_translate_coordinates_reply(
      connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr);
  QRect rect;
  if (geometry && position) {
    rect = QRect(position->dst_x, position->dst_y, geometry->width, geometry->height);
  }
  std::free(geometry);
  std::free(position);
  return rect;
}

// Reads from the root window, so the image holds what is visible there, including anything lying
// over the program. An area reaching beyond the screen makes the server refuse, which gives a null
// image.
QImage XConnection::Grab(const QRect& area) {
  if (!IsConnected() || area.isEmpty()) return {};
  auto* reply =
      xcb_get_image_reply(connection_,
                          xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, area.x(),
                                        area.y(), area.width(), area.height(), ~0u),
                          nullptr);
  if (!reply) return {};
  QImage image;
  // A 24-bit screen holds each pixel in 32 bits, blue first: Qt's RGB32 on little-endian.
  if (reply->depth == 24 && xcb_get_image_data_length(reply) == area.width() * area.height() * 4) {
    // This QImage only borrows the reply's memory; copy() must come before the free below.
    image = QImage(xcb_get_image_data(reply), area.width(), area.height(), area.width() * 4,
                   QImage::Format_RGB32)
                .copy();
  }
  std::free(reply);
  return image;
}

// Asks the program to close its window, as a title bar's close button does, so it can end by
// itself.
void XConnection::RequestClose(xcb_window_t window) {
  xcb_client_message_event_t event = {};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = Atom("WM_PROTOCOLS");
  event.data.data32[0] = Atom("WM_DELETE_WINDOW");
  event.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&event));
  // No reply is awaited here, so without the flush the event could stay in the client's buffer.
  xcb_flush(connection_);
}

ProgramProcess::ProgramProcess(const QString& program, const QString& display,
                               const QStringList& arguments) {
  process_.setProcessEnvironment(DisplayEnvironment(display));
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // Must be set before start(), as it runs in the child between fork and exec.
  process_.setChildProcessModifier(DieWithParent);
  process_.start(program, arguments);
}

ProgramProcess::~ProgramProcess() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.kill();
  process_.waitForFinished(5000);
}

// False covers both a timeout and a crash; exitCode is left untouched on a timeout.
bool ProgramProcess::WaitForExit(int milliseconds, int& exitCode) {
  if (!process_.waitForFinished(milliseconds)) return false;
  exitCode = process_.exitCode();
  return process_.exitStatus() == QProcess::NormalExit;
}

bool RunOnDisplay(const QString& display, const QString& program, const QStringList& arguments,
                  int timeoutMs) {
  QProcess helper;
  helper.setProcessEnvironment(DisplayEnvironment(display));
  helper.setProcessChannelMode(QProcess::ForwardedChannels);
  helper.start(program, arguments);
  // Also false when the program could not be started.
  if (!helper.waitForFinished(timeoutMs)) {
    helper.kill();
    helper.waitForFinished(2000);
    return false;
  }
  return helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0;
}

// User plus kernel time in clock ticks since the process started, or -1 when it cannot be read,
// for example because the process is gone.
long CpuTicks(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray text = stat.readAll();
  // Fields after the command name, which is in parentheses and may hold spaces: state is
  // field 3, utime 14 and stime 15.
  const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
  // The list begins at field 3, so field n sits at index n - 3: utime at 11, stime at 12, hence at
  // least 13 entries.
  if (fields.size() < 13) return -1;
  return fields[11].toLong() + fields[12].toLong();
}

// Expects 32 bits per pixel, as Grab delivers; a null image counts 0.
int BlackPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = line[x];
      // Dark grey counts too: (59, 59, 59) is black here, (60, 0, 0) is not.
      if (qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60) ++count;
    }
  }
  return count;
}

}  // namespace vornalis::testing
