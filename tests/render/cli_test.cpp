/*
 * Runs the command-line program as a child process and judges it by its exit code, its two output
 * streams and the files it leaves. Each test builds an argument list, by hand or with Split,
 * passes it to Cli and checks the returned CliRun, often after cutting a listing apart with Lines.
 * The exit codes follow one contract: 0 for success, 2 for wrong usage, and 1 for a well-formed
 * request that fails over its values or its output file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// The exit code stays -1 when the program did not end normally in time, which matches none of the
// codes 0, 1 and 2 that the tests expect.
struct CliRun {
  int exitCode = -1;
  std::string out, err;
};

// `child`, when given, runs in the child process before the program starts.
CliRun Cli(const QStringList& args, std::function<void()> child = {}) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  process.setProcessEnvironment(env);
  if (child) process.setChildProcessModifier(child);
  // With an empty emulator setting the list is empty here and the program itself becomes the
  // command. Otherwise the emulator's first word is the command, and its other words and the
  // program's path become arguments.
  QStringList command = QString(VORNALIS_CLI_EMULATOR).split(' ', Qt::SkipEmptyParts);
  command << QStringLiteral(VORNALIS_CLI) << args;
  // The argument list is taken by reference, so start sees it after takeFirst has removed the
  // command, whichever argument is evaluated first.
  process.start(command.takeFirst(), command);
  CliRun run;
  // Covers a program that cannot start, runs longer than 60 seconds or crashes. The process object
  // kills a child that still runs when it goes out of scope, so a hanging run does not outlive its
  // test.
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
    return run;
  }
  run.exitCode = process.exitCode();
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

// Cuts at spaces and knows no quoting, so an argument that itself contains spaces, such as a
// --charges table, has to be passed to Cli as a list instead.
QStringList Split(const char* text) {
  return QString(text).split(' ', Qt::SkipEmptyParts);
}

// A final newline adds no empty line, but an empty line in the middle is kept: "a\n\nb\n" gives
// "a", "" and "b". Empty text gives an empty vector, on which at(0) throws and fails the test.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // Without a newline `end` is npos and the length is huge; substr cuts it to what is left, so
    // an unfinished last line is still returned.
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool StartsWith(const std::string& text, const std::string& start) {
  // Searching backwards from position 0 can only match at the very start. An empty `start` matches
  // any text, so a test that expects no output must compare with "" instead.
  return text.rfind(start, 0) == 0;
}

// What every mode shares: asked-for usage on standard output with 0, wrong usage on standard
// error with 2, each such message led by the program's name.
TEST(CliConventionsTest, HelpVersionAndUsageErrors) {
  // Has to outlive the table below, which keeps only the pointer from c_str().
  const std::string version = std::string("vornalis-cli ") + VORNALIS_VERSION + "\n";
  const struct {
    QStringList args;
    int exitCode;
    const char* out;  // what standard output starts with; "": it is empty
    const char* err;  // the same of standard error
  } cases[] = {
      {{"--help"}, 0, "usage: vornalis-cli segments", ""},
      {{"-h"}, 0, "usage: vornalis-cli segments", ""},
      {{"--version"}, 0, version.c_str(), ""},
      {{}, 2, "", "vornalis-cli: no mode given\nusage: vornalis-cli segments"},
      {{"draw"}, 2, "", "vornalis-cli: unknown mode 'draw'\nusage: "},
      {{"--verbose"}, 2, "", "vornalis-cli: unknown mode '--verbose'\nusage: "},
      {{"segments", "--help"}, 0, "usage: vornalis-cli segments", ""},
      {{"pixels", "--help"}, 0, "usage: vornalis-cli pixels", ""},
      {{"render", "--help"}, 0, "usage: vornalis-cli render", ""},
      {{"segments", "1", "2"}, 2, "", "vornalis-cli segments: takes 16 charge texts or none"},
      {{"pixels", "0"}, 2, "", "vornalis-cli pixels: takes 7 or 23 arguments, not 1\nusage: "},
      {Split("pixels 0 0 ten 1 799 479 3"), 2, "",
       "vornalis-cli pixels: DIST 'ten' is not a number\nusage: "},
      {Split("pixels 0 0 10 1 799 479 7"), 2, "", "vornalis-cli pixels: MODE '7'"},
      {{"render", "--colour", "red"}, 2, "", "vornalis-cli render: unknown option '--colour'"},
  };
  for (const auto& c : cases) {
    const std::string name = c.args.join(' ').toStdString();
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << name;
    if (*c.out == 0) {
      EXPECT_EQ(run.out, "") << name;
    } else {
      EXPECT_TRUE(StartsWith(run.out, c.out)) << name << ": " << run.out;
    }
    if (*c.err == 0) {
      EXPECT_EQ(run.err, "") << name;
    } else {
      EXPECT_TRUE(StartsWith(run.err, c.err)) << name << ": " << run.err;
    }
  }
  // The version is the whole line.
  EXPECT_EQ(Cli({"--version"}).out, version);
}

struct PixelsCase {
  const char* args;
  int exitCode;
  const char* firstLine;  // of stdout, or nullptr for usage on stderr
};

TEST(CliPixelsTest, ExitCodesAndErrors) {
  const char* kView = "pixels 0 0 10 1 799 479 ";
  // The first two rows give 6 and 10 numbers where 7 or 23 are taken. The last row is well formed
  // but its distance overflows, so it is no usage error: exit 1, with the message on standard
  // output.
  const PixelsCase cases[] = {
      {"pixels 0 0 10 1 799 479", 2, nullptr},
      {"pixels 0 0 10 1 799 479 3 1 2 3", 2, nullptr},
      {"pixels 0 0 ten 1 799 479 3", 2, nullptr},
      {"pixels 0 0 10 1 799 4.5 3", 2, nullptr},
      {"pixels 0 0 10 1 -799 479 3", 2, nullptr},
      {"pixels 0 0 10 1 799 479 0", 2, nullptr},
      {"pixels 0 0 10 1 799 479 4", 2, nullptr},
      {"pixels --line-width 4 0 0 10 1 799 479 3", 2, nullptr},
      {"pixels --line-width 1.5 0 0 10 1 799 479 3", 2, nullptr},
      {"pixels --line-width", 2, nullptr},
      {"pixels 0 0 10 1 799 479 3 --line-width 2", 2, nullptr},
      {"pixels 0 0 1e39 1 799 479 3", 1, "error Floating point overflow"},
  };
  for (const PixelsCase& c : cases) {
    const CliRun run = Cli(Split(c.args));
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args;
    if (c.firstLine) {
      EXPECT_EQ(Lines(run.out).at(0), c.firstLine) << c.args;
    } else {
      EXPECT_TRUE(run.out.empty()) << c.args;
      EXPECT_NE(run.err.find("usage"), std::string::npos) << c.args;
    }
  }
  // Here `args` holds just the sixteen charge texts, four for each entry. Each row spoils one of
  // them: a letter as a charge, a decimal comma and an overflowing coordinate.
  const PixelsCase charges[] = {
      {"1 0 0 0 -1 1 1 1 -1 0 0 0 x 0 0 0", 1, "error 'x' is not a valid integer value"},
      {"1 0 0 0 -1 1 1,5 1 -1 0 0 0 1 0 0 0", 1, "error '1,5' is not a valid floating point value"},
      {"1 0 0 0 -1 1 1e39 1 -1 0 0 0 1 0 0 0", 1, "error Floating point overflow"},
  };
  for (const PixelsCase& c : charges) {
    // Six numbers from kView, the mode 3 and sixteen texts make the 23 arguments of the long form,
    // so the run gets past the argument count and fails on the value itself.
    const CliRun run = Cli(Split((std::string(kView) + "3 " + c.args).c_str()));
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args;
    EXPECT_EQ(run.out, std::string(c.firstLine) + "\n") << c.args;
  }
}

// The default charges at the default view: the labels of entries 2 and 3 (at y = -1 and
// y = 1) stand on the centre column, 80 rows below and above the centre row 240.
TEST(CliPixelsTest, LabelsOfEachPassAtTheirShiftedPositions) {
  const CliRun mono = Cli(Split("pixels 0 0 10 1 799 479 3"));
  ASSERT_EQ(mono.exitCode, 0) << mono.err;
  const auto monoLines = Lines(mono.out);
  // A label line reads pass, entry, column, row. Mono has a single pass, so no label of pass 2 may
  // appear.
  EXPECT_TRUE(Has(monoLines, "label 1 2 400 319"));
  EXPECT_TRUE(Has(monoLines, "label 1 3 400 160"));
  EXPECT_FALSE(Has(monoLines, "label 2 2 400 319"));

  const CliRun stereo = Cli(Split("pixels 0 0 10 1 799 479 1"));
  ASSERT_EQ(stereo.exitCode, 0) << stereo.err;
  const auto stereoLines = Lines(stereo.out);
  // The passes move apart by 88 pixels each way: 400 - 88 = 312 for the first and 400 + 88 = 488
  // for the second, while the row stays 319.
  EXPECT_TRUE(Has(stereoLines, "label 1 2 312 319"));
  EXPECT_TRUE(Has(stereoLines, "label 2 2 488 319"));
  EXPECT_EQ(stereoLines.size(), 2 * monoLines.size());

  // Every segment of the first pass appears in mono unchanged and, in the stereogram,
  // moved left by 88 pixels; segments are numbered from 1 in store order.
  const std::string& first = monoLines.at(0);
  int pass, i, x0, y0, x1, y1;
  // A label line would convert no number at all, so a count of 6 also proves that segments are
  // listed before labels.
  ASSERT_EQ(std::sscanf(first.c_str(), "%d %d %d %d %d %d", &pass, &i, &x0, &y0, &x1, &y1), 6);
  EXPECT_EQ(pass, 1);
  EXPECT_EQ(i, 1);
  // Only the two x values move; a segment that starts at column 400 in mono must start at 312
  // here.
  const std::string shifted = "1 1 " + std::to_string(x0 - 88) + " " + std::to_string(y0) + " " +
                              std::to_string(x1 - 88) + " " + std::to_string(y1);
  EXPECT_EQ(stereoLines.at(0), shifted);
}

// Only negative charges: no segment, labels only, and a charge of 0 has none.
TEST(CliPixelsTest, LabelsWithoutSegmentsKeepTheirEntries) {
  // The texts make four entries: -1 at the origin, 0 at y = 1, -1 at y = -1 and -2 at the origin.
  // Entry 2 is skipped without renumbering the others, and both passes of mode 2 put a label at
  // the same place.
  const CliRun run = Cli(Split("pixels 0 0 10 1 799 479 2 -1 0 0 0 0 0 1 0 -1 0 -1 0 -2 0 0 0"));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"label 1 1 400 240", "label 1 3 400 319",
                                                      "label 1 4 400 240", "label 2 1 400 240",
                                                      "label 2 3 400 319", "label 2 4 400 240"}));
}

// --line-width draws the same segments, each listed with its width when that is not 1; the
// rendered picture has the wider lines.
TEST(CliLineWidthTest, PixelsListTheWidthAndRenderDrawsIt) {
  const CliRun thin = Cli(Split("pixels 0 0 10 1 799 479 1"));
  ASSERT_EQ(thin.exitCode, 0) << thin.err;
  // Asking for width 1 must give the default listing exactly, with no width at the end of a line.
  EXPECT_EQ(Cli(Split("pixels --line-width 1 0 0 10 1 799 479 1")).out, thin.out);
  const CliRun wide = Cli(Split("pixels --line-width 3 0 0 10 1 799 479 1"));
  ASSERT_EQ(wide.exitCode, 0) << wide.err;
  const auto thinLines = Lines(thin.out);
  const auto wideLines = Lines(wide.out);
  // Must stop the test on a mismatch, because the loop below indexes both lists with the same `i`.
  ASSERT_EQ(wideLines.size(), thinLines.size());
  for (std::size_t i = 0; i < thinLines.size(); ++i) {
    const bool label = StartsWith(thinLines[i], "label");
    EXPECT_EQ(wideLines[i], label ? thinLines[i] : thinLines[i] + " 3") << i;
  }

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  int black[2] = {0, 0};
  for (int width = 1; width <= 2; ++width) {
    const QString file = dir.filePath(QString("w%1.png").arg(width));
    const CliRun run = Cli({"render", "--line-width", QString::number(width), "-o", file});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage image(file);
    ASSERT_FALSE(image.isNull());
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x)
        black[width - 1] += image.pixel(x, y) == qRgb(0, 0, 0);
    }
  }
  // Multiplies before dividing, so the factor really is one and a half: 1000 black pixels at width
  // 1 demand more than 1500 at width 2. Written as 3 / 2 first, it would shrink to 1.
  EXPECT_GT(black[1], black[0] * 3 / 2);
}

TEST(CliRenderTest, BadOptionsExitWithUsage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Shared by the cases, none of which may create it. Once one run writes the file, the cases
  // after it fail as well, so the first failure is the one to look at.
  const QString out = dir.filePath("x.png");
  const QStringList cases[] = {
      {"render"},
      {"render", "--mode", "sideways", "-o", out},
      {"render", "--zoom", "-o", out},
      {"render", "--zoom", "big", "-o", out},
      {"render", "--size", "0x10", "-o", out},
      {"render", "--size", "800", "-o", out},
      {"render", "--client", "400x300", "-o", out},  // the drawing area alone sets the shape
      {"render", "--charges", "1 0 0 0", "-o", out},
      {"render", "--charges", "1 0 0 0; 1 0 0 0; 1 0 0 0; 1 0 0", "-o", out},
      {"render", "--colour", "red", "-o", out},
      {"render", "--line-width", "0", "-o", out},
      {"render", "--line-width", "4", "-o", out},
      {"render", "--line-width", "two", "-o", out},
      {"render", "--line-width", "-o", out},
      {"render", "-o", out, "extra"},
  };
  for (const QStringList& args : cases) {
    const std::string name = args.join(' ').toStdString();
    const CliRun run = Cli(args);
    EXPECT_EQ(run.exitCode, 2) << name;
    EXPECT_NE(run.err.find("vornalis-cli render: "), std::string::npos) << name;
    EXPECT_FALSE(QFileInfo::exists(out)) << name;
  }
}

// An example is the same as its sixteen texts given in full; a wrong name or a second table
// is a usage error that lists the names.
TEST(CliExamplesTest, AnExampleIsItsTableAndAWrongOneListsTheNames) {
  const char* kNames = "start-up, dipole, like, quadrupole, single, plus2-minus1";
  for (const char* help : {"--help", "pixels --help", "render --help"}) {
    EXPECT_NE(Cli(Split(help)).out.find(kNames), std::string::npos) << help;
  }

  // The option may follow the numbers, and the count then stays at 7 because the table comes from
  // the example.
  const CliRun byName = Cli(Split("pixels 0 0 10 1 799 479 3 --example plus2-minus1"));
  const CliRun byTexts = Cli(Split("pixels 0 0 10 1 799 479 3 2 1 0 0 -1 -1 0 0 0 0 0 0 0 0 0 0"));
  ASSERT_EQ(byName.exitCode, 0) << byName.err;
  EXPECT_EQ(byName.out, byTexts.out);
  // Guards against an option that is accepted but ignored: the result has to differ from that of
  // the default charges.
  EXPECT_NE(byName.out, Cli(Split("pixels 0 0 10 1 799 479 3")).out);
  // Anywhere after the mode, as the other options go.
  EXPECT_EQ(Cli(Split("pixels --example plus2-minus1 0 0 10 1 799 479 3")).out, byTexts.out);

  const struct {
    const char* args;
    const char* err;
  } wrong[] = {
      {"pixels 0 0 10 1 799 479 3 --example Dipole",
       "vornalis-cli pixels: --example: no "
       "example 'Dipole'; the examples are "},
      {"pixels 0 0 10 1 799 479 3 --example", "vornalis-cli pixels: option '--example' needs"},
      {"pixels 0 0 10 1 799 479 3 --example single 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
       "vornalis-cli pixels: --example takes the place of the 16 charge texts"},
      {"pixels 0 0 10 1 799 479 --example single", "vornalis-cli pixels: --example takes"},
      {"render --example quadrupel -o x.png",
       "vornalis-cli render: --example: no example "
       "'quadrupel'; the examples are "},
  };
  for (const auto& c : wrong) {
    const CliRun run = Cli(Split(c.args));
    EXPECT_EQ(run.exitCode, 2) << c.args;
    EXPECT_TRUE(StartsWith(run.err, c.err)) << c.args << ": " << run.err;
    EXPECT_NE(run.err.find("usage"), std::string::npos) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
  }
  // The loop checks only how each message begins; this checks that the full list of names follows
  // it.
  EXPECT_NE(Cli(Split(wrong[0].args)).err.find(kNames), std::string::npos);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString named = dir.filePath("named.png"), given = dir.filePath("given.png");
  ASSERT_EQ(Cli({"render", "--example", "quadrupole", "--longitude", "30", "-o", named}).exitCode,
            0);
  ASSERT_EQ(Cli({"render", "--charges", "1 1 1 0; -1 -1 1 0; 1 -1 -1 0; -1 1 -1 0", "--longitude",
                 "30", "-o", given})
                .exitCode,
            0);
  // Compares byte for byte, so a picture may not contain anything that differs between two equal
  // runs, such as its own path or the time of writing.
  QFile a(named), b(given);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  EXPECT_EQ(a.readAll(), b.readAll());
}

TEST(CliRenderTest, WritesThePictureTheWindowShows) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString mono = dir.filePath("mono.png");
  const QString redGreen = dir.filePath("rg.png");
  ASSERT_EQ(Cli({"render", "-o", mono}).exitCode, 0);
  const CliRun run =
      Cli({"render", "--mode", "red-green", "--longitude", "30", "--latitude", "20", "--size",
           "400x300", "--charges", "2 1 0 0; -1 0 -1 0; -1 0 1 0; 0 0 0 0", "-o", redGreen});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const QImage monoImage(mono);
  ASSERT_FALSE(monoImage.isNull());
  EXPECT_EQ(monoImage.size(), QSize(799, 479));
  // The corner stands for the background. It must not be black, or the count of black pixels would
  // measure the background instead of the lines.
  const QRgb background = monoImage.pixel(0, 0);
  int black = 0;
  for (int y = 0; y < monoImage.height(); ++y) {
    for (int x = 0; x < monoImage.width(); ++x) black += monoImage.pixel(x, y) == qRgb(0, 0, 0);
  }
  EXPECT_NE(background, qRgb(0, 0, 0));
  EXPECT_GT(black, 1000);

  const QImage rg(redGreen);
  ASSERT_FALSE(rg.isNull());
  EXPECT_EQ(rg.size(), QSize(400, 300));
  int red = 0, green = 0;
  for (int y = 0; y < rg.height(); ++y) {
    for (int x = 0; x < rg.width(); ++x) {
      // Counts exact matches only; a pixel of a blended colour adds to neither sum.
      red += rg.pixel(x, y) == qRgb(255, 0, 0);
      green += rg.pixel(x, y) == qRgb(0, 128, 0);
    }
  }
  EXPECT_EQ(rg.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_GT(red, 100);
  EXPECT_GT(green, 100);
}

TEST(CliRenderTest, TheOutputsExtensionGivesItsFormat) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The names in mixed and upper case require that the extension is matched without regard to
  // case. The content is checked by its first bytes, so a PNG saved under another extension would
  // fail.
  const struct {
    const char* name;
    QByteArray start;  // of the file
  } written[] = {
      {"figure.png", "\x89PNG\r\n"}, {"figure.svg", "<?xml"}, {"figure.pdf", "%PDF-"},
      {"FIGURE.SVG", "<?xml"},       {"figure.Pdf", "%PDF-"},
  };
  for (const auto& c : written) {
    const QString out = dir.filePath(c.name);
    const CliRun run = Cli({"render", "--mode", "stereogram", "-o", out});
    EXPECT_EQ(run.exitCode, 0) << c.name << run.err;
    EXPECT_EQ(run.out, "") << c.name;
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
    EXPECT_TRUE(file.readAll().startsWith(c.start)) << c.name;
  }
  // A stereogram fits both passes into the usual picture size rather than doubling the width.
  EXPECT_TRUE(QImage(dir.filePath("figure.png")).size() == QSize(799, 479));

  // Not a picture under another name: a usage error, and nothing written.
  QTemporaryDir empty;
  // A second folder, since the first now holds the written figures and could not be checked for
  // being empty.
  ASSERT_TRUE(empty.isValid());
  // Only the end of the name counts, and it must match in full: .png.tmp and .svgz are refused
  // although they contain a known extension.
  for (const char* name : {"figure.jpg", "figure", "figure.png.tmp", "figure.svgz"}) {
    const CliRun run = Cli({"render", "-o", empty.filePath(name)});
    EXPECT_EQ(run.exitCode, 2) << name;
    EXPECT_TRUE(StartsWith(run.err, "vornalis-cli render: -o: '")) << name << ": " << run.err;
    EXPECT_NE(run.err.find("does not end in .png, .svg or .pdf"), std::string::npos) << run.err;
  }
  EXPECT_TRUE(QDir(empty.path()).isEmpty());
}

// Wherever writing fails, in every format: exit 1, why on standard error, and the folder as
// it was, without a temporary file; a file that was there keeps what it held.
TEST(CliRenderTest, UnwritablePathFailsAndLeavesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A regular file where a folder should be: not writable even with every permission.
  const QString notAFolder = dir.filePath("file");
  const QString existing = dir.filePath("existing");
  for (const QString& name : {notAFolder, existing}) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("as it was");
  }
  // The disk fills up after 100 bytes, as a file-size limit makes any write beyond them fail.
  const auto fullDisk = [] {
    // Runs in the child between fork and exec, so the test's own process keeps its limits. Both
    // the limit and the ignored signal carry over into the program.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &limit);
    // By default this signal ends the process at the first write past the limit. Ignored, it lets
    // the write fail with "File too large", which the program can report.
    signal(SIGXFSZ, SIG_IGN);
  };
  for (const char* extension : {".png", ".svg", ".pdf"}) {
    const struct {
      QString out;
      std::function<void()> child;
      const char* reason;
    } cases[] = {
        {notAFolder + "/x" + extension, {}, nullptr},
        {dir.filePath("missing/x") + extension, {}, nullptr},
        {existing + extension, fullDisk, "File too large"},
    };
    // Gives the third case a file to replace, so that a failed write can be seen to leave the nine
    // old bytes alone.
    QFile::copy(existing, existing + extension);
    for (const auto& c : cases) {
      const std::string name = c.out.toStdString();
      const CliRun run = Cli({"render", "-o", c.out}, c.child);
      EXPECT_EQ(run.exitCode, 1) << name;
      EXPECT_EQ(run.out, "") << name;
      EXPECT_NE(run.err.find("vornalis-cli render: cannot write '" + name + "': "),
                std::string::npos)
          << run.err;
      if (c.reason) {
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
      }
    }
    QFile kept(existing + extension);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "as it was") << extension;
  }
  // Hidden entries are included so that a leftover temporary file with a leading dot shows up too.
  // The listing is sorted by name, as the expected one is.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            (QStringList{"existing", "existing.pdf", "existing.png", "existing.svg", "file"}));
}

TEST(CliRenderTest, ChargeAndFieldErrorsExitWithOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString out = dir.filePath("x.png");
  // The table has its four entries of four texts, so its shape passes and only the conversion of
  // 'q' fails: exit 1. A table of the wrong shape is a usage error with exit 2.
  const CliRun bad = Cli({"render", "--charges", "1 0 0 0; q 0 0 0; 0 0 0 0; 0 0 0 0", "-o", out});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_EQ(bad.out, "error 'q' is not a valid integer value\n");
  const CliRun far = Cli({"render", "--distance", "1e39", "-o", out});
  EXPECT_EQ(far.exitCode, 1);
  EXPECT_EQ(far.out, "error Floating point overflow\n");
  // One check serves both runs, as they name the same output file.
  EXPECT_FALSE(QFileInfo::exists(out));
}

}  // namespace
