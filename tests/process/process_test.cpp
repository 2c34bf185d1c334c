#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "x_session.h"

// The program as a user starts it: its own process on a private X server without a window
// manager, where its window keeps the position and size of its description.

namespace vornalis::testing {
namespace {

const QString kProgram = QStringLiteral(VORNALIS_PROGRAM);
const QString kTitle = QStringLiteral("Vornalis");
const QRect kClientArea(46, 147, 799, 596);
// The drawing area below the controls and the charge grid, in client coordinates.
const QRect kDrawingArea(0, 117, 799, 479);
// A figure is far more than the few black pixels of stray text.
constexpr int kFigureBlackPixels = 1000;
// Under the sanitizers everything takes several times as long; the waits grow, the checks
// stay the same.
#ifdef __SANITIZE_ADDRESS__
constexpr int kSlowdown = 6;
#else
constexpr int kSlowdown = 1;
#endif

class ProgramOnDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFileInfo(kProgram).isExecutable()) << kProgram.toStdString();
    display = std::make_unique<VirtualDisplay>();
    ASSERT_TRUE(display->IsRunning()) << "Xvfb did not start";
    x = std::make_unique<XConnection>(display->Name());
    ASSERT_TRUE(x->IsConnected());
  }

  void Start(const QStringList& arguments = {}) {
    program = std::make_unique<ProgramProcess>(kProgram, display->Name(), arguments);
  }

  QImage GrabDrawingArea(const QRect& client) {
    return x->Grab(kDrawingArea.translated(client.topLeft()).intersected(client));
  }

  /// Waits until the window shows a figure that stays as it is; its window then.
  std::optional<xcb_window_t> WaitForFigure(int timeoutMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    QImage last;
    while (clock.elapsed() < timeoutMs) {
      QThread::msleep(100);
      const auto window = x->FindWindow(kTitle);
      if (!window) continue;
      const QImage now = GrabDrawingArea(x->Geometry(*window));
      if (BlackPixels(now) > kFigureBlackPixels && now == last) return window;
      last = now;
    }
    return std::nullopt;
  }

  void ExpectExitCodeZero() {
    int exitCode = -1;
    ASSERT_TRUE(program->WaitForExit(10000 * kSlowdown, exitCode)) << "still running or crashed";
    EXPECT_EQ(exitCode, 0);
  }

  bool Xdotool(const QStringList& arguments) {
    return RunOnDisplay(display->Name(), QStringLiteral("xdotool"), arguments);
  }
  /// Moves the pointer to a point of the client area; true when it got there.
  bool MoveTo(const QRect& client, QPoint at) {
    at += client.topLeft();
    return Xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
  }
  bool ClickAt(const QRect& client, QPoint at) {
    return MoveTo(client, at) && Xdotool({QStringLiteral("click"), QStringLiteral("1")});
  }
  bool Key(const QString& keys) { return Xdotool({QStringLiteral("key"), keys}); }
  /// The pixels of a part of the client area, given in client coordinates.
  QImage GrabClient(const QRect& client, const QRect& area) {
    return x->Grab(area.translated(client.topLeft()).intersected(client));
  }

  /// Polls until `done` holds; false when `timeoutMs` passed first.
  static bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
      if (done()) return true;
      QThread::msleep(50);
    }
    return done();
  }

  /// Waits until a part of the client area shows the same pixels in two grabs `gapMs` apart;
  /// those pixels, or a null image when it kept changing.
  QImage Settled(const QRect& client, const QRect& area, int timeoutMs, int gapMs = 200) {
    QImage last = GrabClient(client, area);
    QImage settled;
    WaitUntil(
        [&] {
          QThread::msleep(static_cast<unsigned long>(gapMs));
          const QImage now = GrabClient(client, area);
          if (now == last) settled = now;
          last = now;
          return !settled.isNull();
        },
        timeoutMs);
    return settled;
  }

  std::unique_ptr<VirtualDisplay> display;
  std::unique_ptr<XConnection> x;
  std::unique_ptr<ProgramProcess> program;
};

struct EndCase {
  const char* name;
  std::function<void(xcb_window_t, const QRect&)> end;
};

TEST_F(ProgramOnDisplayTest, EndsWithExitCodeZero) {
  const EndCase cases[] = {
      {"panic button",
       [this](xcb_window_t, const QRect& client) {
         // The middle of the button at (352, 8), 145 x 17.
         const QPoint at = client.topLeft() + QPoint(352 + 72, 8 + 8);
         ASSERT_TRUE(
             RunOnDisplay(display->Name(), QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QString::number(at.x()),
                           QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")}));
       }},
      {"window closed", [this](xcb_window_t window, const QRect&) { x->RequestClose(window); }},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    const auto window = WaitForFigure();
    ASSERT_TRUE(window) << "no figure on the screen";
    const QRect client = x->Geometry(*window);
    ASSERT_EQ(client, kClientArea);
    c.end(*window, client);
    ExpectExitCodeZero();
    EXPECT_FALSE(x->FindWindow(kTitle));
  }
}

// A session as a person has it, with keyboard and mouse only: a charge typed into the grid,
// the figure recalculated with the button's key, the figure turned by holding the mouse on
// it, the view switched twice to red/green, and the panic button.
TEST_F(ProgramOnDisplayTest, PersonChangesAChargeTurnsTheFigureAndSwitchesTheView) {
  // All in client coordinates. The charge of row 4: column 1 of the grid at (504, 8),
  // right of the 51-pixel heading column, in the middle of the row's 21 pixels.
  const QPoint chargeOfRow4(504 + 51 + 25, 8 + 21 * 4 + 11);
  const QRect longitudeLabel(8, 56, 49, 17);
  const QRect modeLabel(152, 24, 175, 17);
  // Window background between the controls above the drawing area.
  const QRect background(150, 42, 200, 13);
  // A point of the figure's right triangle, in the image on top at (8, 125): turns the
  // longitude.
  const QPoint rightTriangle(8 + 700, 125 + 239);
  const QPoint viewButton(152 + 96, 8 + 8);
  const QPoint panicButton(352 + 72, 8 + 8);
  const int waitMs = 10000 * kSlowdown;

  Start();
  const auto window = WaitForFigure(waitMs);
  ASSERT_TRUE(window) << "no figure on the screen";
  const QRect client = x->Geometry(*window);
  ASSERT_EQ(client, kClientArea);

  // 1 becomes 2: typing opens the cell's editor, Enter keeps the text.
  const QImage original = GrabDrawingArea(client);
  ASSERT_TRUE(ClickAt(client, chargeOfRow4));
  ASSERT_TRUE(Key(QStringLiteral("2")));
  ASSERT_TRUE(Key(QStringLiteral("Return")));
  QThread::msleep(300);
  EXPECT_TRUE(GrabDrawingArea(client) == original) << "the figure changed before Recalculate";
  ASSERT_TRUE(Key(QStringLiteral("alt+r")));
  QImage recalculated;
  EXPECT_TRUE(WaitUntil(
      [&] {
        recalculated = Settled(client, kDrawingArea, 2000 * kSlowdown);
        return !recalculated.isNull() && recalculated != original &&
               BlackPixels(recalculated) > kFigureBlackPixels;
      },
      waitMs))
      << "Alt+R did not draw a new figure";

  // Held on the figure, the mouse keeps turning it; released, it stops.
  const QImage longitudeBefore = GrabClient(client, longitudeLabel);
  ASSERT_TRUE(MoveTo(client, rightTriangle));
  ASSERT_TRUE(Xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
  QThread::msleep(500);
  const bool turned =
      WaitUntil([&] { return GrabClient(client, longitudeLabel) != longitudeBefore; }, waitMs);
  ASSERT_TRUE(Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
  EXPECT_TRUE(turned) << "the longitude did not change while the mouse was held";
  const QImage stopped = Settled(client, longitudeLabel, waitMs, 300);
  ASSERT_FALSE(stopped.isNull()) << "the longitude kept changing after the release";
  QThread::msleep(500);
  EXPECT_TRUE(GrabClient(client, longitudeLabel) == stopped) << "still turning after the release";

  // Mono, then the stereogram, then red/green on black.
  EXPECT_EQ(BlackPixels(GrabClient(client, background)), 0);
  const QImage mono = GrabClient(client, modeLabel);
  ASSERT_TRUE(ClickAt(client, viewButton));
  EXPECT_TRUE(WaitUntil([&] { return GrabClient(client, modeLabel) != mono; }, waitMs))
      << "the mode name did not change";
  ASSERT_TRUE(ClickAt(client, viewButton));
  EXPECT_TRUE(WaitUntil(
      [&] {
        const QImage now = GrabClient(client, background);
        return BlackPixels(now) == now.width() * now.height();
      },
      waitMs))
      << "the window background did not turn black";

  ASSERT_TRUE(ClickAt(client, panicButton));
  ExpectExitCodeZero();
  EXPECT_FALSE(x->FindWindow(kTitle));
}

// Qt's own options on the command line change nothing: the program takes no arguments.
TEST_F(ProgramOnDisplayTest, CommandLineChangesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString styleSheet = dir.filePath(QStringLiteral("red.qss"));
  {
    QFile file(styleSheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("QWidget { background: red; color: red; font-size: 30px; }");
  }
  const QStringList options[] = {
      {},
      {QStringLiteral("-reverse"), QStringLiteral("-qwindowtitle"), QStringLiteral("Other"),
       QStringLiteral("-qwindowgeometry"), QStringLiteral("300x200+0+0"), QStringLiteral("-style"),
       QStringLiteral("Windows"), QStringLiteral("-stylesheet"), styleSheet},
  };
  QImage plain;
  for (const QStringList& arguments : options) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    Start(arguments);
    const auto window = WaitForFigure(10000 * kSlowdown);
    ASSERT_TRUE(window) << "no window titled " << kTitle.toStdString() << " with a figure";
    const QRect client = x->Geometry(*window);
    ASSERT_EQ(client, kClientArea);
    const QImage shown = Settled(client, QRect(QPoint(0, 0), client.size()), 5000 * kSlowdown);
    ASSERT_FALSE(shown.isNull());
    if (plain.isNull()) {
      plain = shown;
    } else {
      EXPECT_TRUE(shown == plain) << "the window looks different";
    }
    x->RequestClose(*window);
    ExpectExitCodeZero();
  }
}

// The program draws its first figure by itself, in the window of its description; how soon
// is measured by bench/first_figure.
TEST_F(ProgramOnDisplayTest, FirstFigureAppears) {
  Start();
  const auto window = WaitForFigure(10000 * kSlowdown);
  ASSERT_TRUE(window) << "no figure that stays";
  EXPECT_EQ(x->Geometry(*window), kClientArea);
  program->Process().terminate();
  ExpectExitCodeZero();
}

// Nothing pressed, nothing moving: the process sleeps.
TEST_F(ProgramOnDisplayTest, UsesNoCpuWhileIdle) {
  Start();
  ASSERT_TRUE(WaitForFigure());
  QThread::msleep(500);
  const long before = CpuTicks(program->Pid());
  ASSERT_GE(before, 0);
  QThread::msleep(3000);
  const long after = CpuTicks(program->Pid());
  std::printf("CPU while idle for 3 s: %ld ticks (start-up took %ld)\n", after - before, before);
  RecordProperty("idle_cpu_ticks", static_cast<int>(after - before));
  EXPECT_LE(after - before, 3);
}

// What a desktop reads to put the program into its menu: the entry's command and icon
// must be found in the prefix it was installed to.
TEST(InstalledProgramTest, DesktopEntryNamesTheInstalledProgramAndItsIcon) {
  const QString prefix = QStringLiteral(VORNALIS_PREFIX);
  QFile entry(QStringLiteral(VORNALIS_DESKTOP_ENTRY));
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text)) << "no desktop entry";
  QHash<QString, QString> keys;
  for (const QString& line : QString::fromUtf8(entry.readAll()).split(u'\n')) {
    const qsizetype equals = line.indexOf(u'=');
    if (equals > 0) keys.insert(line.left(equals), line.mid(equals + 1));
  }
  const QString command = keys.value(QStringLiteral("Exec")).section(u' ', 0, 0);
  EXPECT_TRUE(QFileInfo(prefix + QStringLiteral("/bin/") + command).isExecutable())
      << command.toStdString();
  EXPECT_EQ(QFileInfo(kProgram).fileName(), command);
  const QString icon = keys.value(QStringLiteral("Icon"));
  EXPECT_TRUE(QFileInfo::exists(prefix + QStringLiteral("/share/icons/hicolor/scalable/apps/") +
                                icon + QStringLiteral(".svg")))
      << icon.toStdString();
}

// The lead's screenshot script: starts the program on its own display, takes a screenshot
// of the whole screen once the window is up, and ends the program with SIGTERM.
TEST(VirtualDisplayScriptTest, ScreenshotShowsTheFigureAndTheProgramEndsWithZero) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString screenshot = dir.filePath(QStringLiteral("screen.png"));
  QProcess script;
  script.setProcessChannelMode(QProcess::ForwardedChannels);
  script.start(QStringLiteral("bash"),
               {QStringLiteral(VORNALIS_VIRTUAL_DISPLAY_SCRIPT), kProgram, screenshot});
  ASSERT_TRUE(script.waitForFinished(60000)) << "the script did not finish";
  EXPECT_EQ(script.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(script.exitCode(), 0);

  const QImage screen = QImage(screenshot).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(screen.isNull());
  // The script puts the window at the screen's corner and fills the screen with it: the
  // drawing area is everything below the controls.
  const QImage drawing = screen.copy(QRect(0, 117, screen.width(), screen.height() - 117));
  EXPECT_GT(BlackPixels(drawing), kFigureBlackPixels);
  std::map<QRgb, int> colours;
  for (int y = 0; y < drawing.height(); ++y) {
    for (int xx = 0; xx < drawing.width(); ++xx) ++colours[drawing.pixel(xx, y)];
  }
  const auto background =
      std::max_element(colours.begin(), colours.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  EXPECT_GT(qGray(background->first), 200) << "the background is not a light button face";
  EXPECT_GT(background->second, drawing.width() * drawing.height() / 2);
}

}  // namespace
}  // namespace vornalis::testing
