#include <gtest/gtest.h>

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
#include <string>
#include <vector>

namespace {

struct CliRun {
  int exitCode = -1;
  std::string out, err;
};

CliRun Cli(const QStringList& args) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(VORNALIS_CLI), args);
  CliRun run;
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
    return run;
  }
  run.exitCode = process.exitCode();
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

QStringList Split(const char* text) {
  return QString(text).split(' ', Qt::SkipEmptyParts);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

struct PixelsCase {
  const char* args;
  int exitCode;
  const char* firstLine;  // of stdout, or nullptr for usage on stderr
};

TEST(CliPixelsTest, ExitCodesAndErrors) {
  const char* kView = "pixels 0 0 10 1 799 479 ";
  const PixelsCase cases[] = {
      {"pixels 0 0 10 1 799 479", 2, nullptr},
      {"pixels 0 0 10 1 799 479 3 1 2 3", 2, nullptr},
      {"pixels 0 0 ten 1 799 479 3", 2, nullptr},
      {"pixels 0 0 10 1 799 4.5 3", 2, nullptr},
      {"pixels 0 0 10 1 -799 479 3", 2, nullptr},
      {"pixels 0 0 10 1 799 479 0", 2, nullptr},
      {"pixels 0 0 10 1 799 479 4", 2, nullptr},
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
  const PixelsCase charges[] = {
      {"1 0 0 0 -1 1 1 1 -1 0 0 0 x 0 0 0", 1, "error 'x' is not a valid integer value"},
      {"1 0 0 0 -1 1 1,5 1 -1 0 0 0 1 0 0 0", 1, "error '1,5' is not a valid floating point value"},
      {"1 0 0 0 -1 1 1e39 1 -1 0 0 0 1 0 0 0", 1, "error Floating point overflow"},
  };
  for (const PixelsCase& c : charges) {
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
  EXPECT_TRUE(Has(monoLines, "label 1 2 400 319"));
  EXPECT_TRUE(Has(monoLines, "label 1 3 400 160"));
  EXPECT_FALSE(Has(monoLines, "label 2 2 400 319"));

  const CliRun stereo = Cli(Split("pixels 0 0 10 1 799 479 1"));
  ASSERT_EQ(stereo.exitCode, 0) << stereo.err;
  const auto stereoLines = Lines(stereo.out);
  EXPECT_TRUE(Has(stereoLines, "label 1 2 312 319"));
  EXPECT_TRUE(Has(stereoLines, "label 2 2 488 319"));
  EXPECT_EQ(stereoLines.size(), 2 * monoLines.size());

  // Every segment of the first pass appears in mono unchanged and, in the stereogram,
  // moved left by 88 pixels; segments are numbered from 1 in store order.
  const std::string& first = monoLines.at(0);
  int pass, i, x0, y0, x1, y1;
  ASSERT_EQ(std::sscanf(first.c_str(), "%d %d %d %d %d %d", &pass, &i, &x0, &y0, &x1, &y1), 6);
  EXPECT_EQ(pass, 1);
  EXPECT_EQ(i, 1);
  const std::string shifted = "1 1 " + std::to_string(x0 - 88) + " " + std::to_string(y0) + " " +
                              std::to_string(x1 - 88) + " " + std::to_string(y1);
  EXPECT_EQ(stereoLines.at(0), shifted);
}

// Only negative charges: no segment, labels only, and a charge of 0 has none.
TEST(CliPixelsTest, LabelsWithoutSegmentsKeepTheirEntries) {
  const CliRun run =
      Cli(Split("pixels 0 0 10 1 799 479 2 -1 0 0 0 0 0 1 0 -1 0 -1 0 -2 0 0 0"));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"label 1 1 400 240", "label 1 3 400 319",
                                                      "label 1 4 400 240", "label 2 1 400 240",
                                                      "label 2 3 400 319", "label 2 4 400 240"}));
}

TEST(CliRenderTest, BadOptionsExitWithUsage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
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

TEST(CliRenderTest, WritesThePictureTheWindowShows) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString mono = dir.filePath("mono.png");
  const QString redGreen = dir.filePath("rg.png");
  ASSERT_EQ(Cli({"render", "-o", mono}).exitCode, 0);
  const CliRun run = Cli({"render", "--mode", "red-green", "--longitude", "30", "--latitude", "20",
                          "--size", "400x300", "--charges",
                          "2 1 0 0; -1 0 -1 0; -1 0 1 0; 0 0 0 0", "-o", redGreen});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const QImage monoImage(mono);
  ASSERT_FALSE(monoImage.isNull());
  EXPECT_EQ(monoImage.size(), QSize(799, 479));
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
      red += rg.pixel(x, y) == qRgb(255, 0, 0);
      green += rg.pixel(x, y) == qRgb(0, 128, 0);
    }
  }
  EXPECT_EQ(rg.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_GT(red, 100);
  EXPECT_GT(green, 100);
}

TEST(CliRenderTest, UnwritablePathFailsAndLeavesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A regular file where a folder should be: not writable even with every permission.
  const QString notAFolder = dir.filePath("file");
  {
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const QString outputs[] = {notAFolder + "/x.png", dir.filePath("missing/x.png")};
  for (const QString& out : outputs) {
    const CliRun run = Cli({"render", "-o", out});
    EXPECT_EQ(run.exitCode, 1) << out.toStdString();
    EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{"file"});
}

TEST(CliRenderTest, ChargeAndFieldErrorsExitWithOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString out = dir.filePath("x.png");
  const CliRun bad = Cli({"render", "--charges", "1 0 0 0; q 0 0 0; 0 0 0 0; 0 0 0 0", "-o", out});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_EQ(bad.out, "error 'q' is not a valid integer value\n");
  const CliRun far = Cli({"render", "--distance", "1e39", "-o", out});
  EXPECT_EQ(far.exitCode, 1);
  EXPECT_EQ(far.out, "error Floating point overflow\n");
  EXPECT_FALSE(QFileInfo::exists(out));
}

}  // namespace
