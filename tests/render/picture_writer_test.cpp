#include "render/picture_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

#include "render/qimage_surface.h"
#include "render/scene.h"
#include "support/ink_comparison.h"

namespace vornalis {
namespace {

class GuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[20] = "picture_writer_test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const kGui =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

TEST(PictureFormatTest, TheExtensionNamesTheFormat) {
  const struct {
    const char* name;
    std::optional<PictureFormat> format;
  } cases[] = {
      {"figure.png", PictureFormat::kPng}, {"figure.svg", PictureFormat::kSvg},
      {"figure.pdf", PictureFormat::kPdf}, {"/some/where/FIGURE.PNG", PictureFormat::kPng},
      {"figure.Svg", PictureFormat::kSvg}, {"a.b.pdf", PictureFormat::kPdf},
      {"figure.jpg", std::nullopt},        {"figure", std::nullopt},
      {"figure.png.tmp", std::nullopt},    {"png", std::nullopt},
      {"folder.png/", std::nullopt},       {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PictureFormatOf(QString::fromUtf8(c.name)), c.format) << c.name;
  }
}

// The figure of the default charges, turned so that no line lies along an axis, in the
// picture the drawing area shows.
class PictureWriterTest : public ::testing::Test {
 protected:
  void SetUpScene(std::int32_t mode) {
    scene.Field().PrepareFieldLines(true);
    scene.SetUp({{30, 20, 10, 1}, 799, 479, 799, 479, mode});
    surface.Resize(799, 479);
    scene.Render().EraseFigure(surface);
    scene.Render().DrawFigure(surface);
  }

  QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
  QStringList Files() const {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }
  void Write(const QString& path, PictureFormat format) {
    PictureWriter(scene.Render()).Write(path, format, surface.Image());
  }

  QTemporaryDir dir;
  Scene scene;
  QImageSurface surface;
};

QImage RenderSvg(const QString& path, QSize size) {
  QSvgRenderer svg(path);
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  if (!svg.isValid()) return image;
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  svg.render(&painter, QRectF(QPointF(0, 0), size));
  return image;
}

QString RunTool(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return QStringLiteral("failed");
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The first page at 72 pixels per inch, a pixel to each point: the size of the drawing area.
QImage RenderPdf(const QString& path, const QString& prefix) {
  RunTool(QStringLiteral("pdftoppm"),
          {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
           QStringLiteral("-singlefile"), path, prefix});
  return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

struct ModeInks {
  const char* name;
  std::int32_t mode;
  std::vector<TColor> inks;
};

const ModeInks kModes[] = {
    {"mono", kMono, {clBlack}},
    {"red/green", kRedGreen, {clRed, clGreen}},
    {"stereogram", kStereogram, {clBlack}},
};

std::vector<QRgb> Rgbs(const std::vector<TColor>& colors) {
  std::vector<QRgb> rgbs;
  for (const TColor c : colors) rgbs.push_back(ToQColor(c).rgb());
  return rgbs;
}

// Agreement "within antialiasing" (see InkComparison): nearly every ink pixel of each picture
// has ink of its colour in the other within a pixel, and nearly every ink pixel of the shown
// picture is itself at least a quarter covered in the redrawn one, which a figure moved by a
// whole pixel is not.
void ExpectSameFigure(const QImage& shown, const QImage& redrawn, QRgb background,
                      const std::vector<QRgb>& inks) {
  ASSERT_EQ(redrawn.size(), shown.size());
  const InkComparison near = CompareInk(shown, redrawn, background, inks, 1);
  EXPECT_GT(near.shownInk, 1000);
  EXPECT_LT(near.ShownUnmatchedShare(), 0.005) << near.shownUnmatched << " of " << near.shownInk;
  EXPECT_LT(near.RedrawnUnmatchedShare(), 0.005)
      << near.redrawnUnmatched << " of " << near.redrawnInk;
  const InkComparison same = CompareInk(shown, redrawn, background, inks, 0);
  EXPECT_LT(same.ShownUnmatchedShare(), 0.02) << same.shownUnmatched << " of " << same.shownInk;
}

// PNG holds the pixels; SVG and PDF draw the same figure again as vectors, which, rasterised
// at the drawing area's size, agree with the pixels within antialiasing.
TEST_F(PictureWriterTest, EachFormatShowsTheFigureOfThePicture) {
  for (const ModeInks& m : kModes) {
    SCOPED_TRACE(m.name);
    SetUpScene(m.mode);
    const QImage shown = surface.Image().copy();
    const QRgb background = ToQColor(scene.Render().BackColor()).rgb();

    Write(Path("figure.png"), PictureFormat::kPng);
    EXPECT_EQ(QImage(Path("figure.png")).convertToFormat(QImage::Format_RGB32), shown);

    Write(Path("figure.svg"), PictureFormat::kSvg);
    ExpectSameFigure(shown, RenderSvg(Path("figure.svg"), shown.size()), background, Rgbs(m.inks));

    Write(Path("figure.pdf"), PictureFormat::kPdf);
    ExpectSameFigure(shown, RenderPdf(Path("figure.pdf"), Path("page")), background, Rgbs(m.inks));
  }
}

// Vectors, not a picture inside a file: paths for the lines, text for the labels, a
// rectangle for the background, and nothing that holds pixels.
TEST_F(PictureWriterTest, SvgAndPdfHoldNoPixels) {
  SetUpScene(kMono);
  Write(Path("figure.svg"), PictureFormat::kSvg);
  QFile svg(Path("figure.svg"));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  const QByteArray text = svg.readAll();
  EXPECT_TRUE(text.contains("viewBox=\"0 0 799 479\""));
  EXPECT_TRUE(text.contains("<path"));
  EXPECT_TRUE(text.contains("<rect"));
  EXPECT_EQ(text.count("<text"), 4) << "one per charge";
  EXPECT_FALSE(text.contains("<image"));

  Write(Path("figure.pdf"), PictureFormat::kPdf);
  const QString images =
      RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), Path("figure.pdf")});
  // A heading and a rule, then one row per picture in the file.
  EXPECT_EQ(images.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 2) << images.toStdString();
  const QString info =
      RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-box"), Path("figure.pdf")});
  EXPECT_TRUE(info.contains(QStringLiteral("Pages:           1"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("MediaBox:            0.00     0.00   799.00   479.00")))
      << info.toStdString();
}

// Limits the size of any file this process writes, for as long as it lives; a write beyond it
// fails (EFBIG) instead of ending the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

// Whatever fails, the error names the file and the reason, the file is as it was, and no
// temporary is left beside it.
TEST_F(PictureWriterTest, AFailedWriteLeavesNothingAndSaysWhy) {
  SetUpScene(kRedGreen);
  const QString notAFolder = Path("file");
  const QString existing = Path("existing");
  for (const QString& name : {notAFolder, existing}) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("as it was");
  }
  const QStringList before = Files();
  const struct {
    const char* name;
    const char* file;
    bool limitSize;
  } cases[] = {
      {"a file where a folder should be", "file/figure", false},
      {"a folder that does not exist", "missing/figure", false},
      {"the disk fills up while writing", "existing", true},
  };
  const struct {
    PictureFormat format;
    const char* extension;
  } formats[] = {
      {PictureFormat::kPng, ".png"}, {PictureFormat::kSvg, ".svg"}, {PictureFormat::kPdf, ".pdf"}};
  for (const auto& c : cases) {
    for (const auto& f : formats) {
      const QString name =
          Path(c.file) + (c.limitSize ? QString() : QString::fromUtf8(f.extension));
      SCOPED_TRACE(name.toStdString());
      std::optional<FileSizeLimit> limit;
      if (c.limitSize) limit.emplace(100);
      try {
        Write(name, f.format);
        ADD_FAILURE() << "no error";
      } catch (const PictureWriteError& e) {
        EXPECT_EQ(e.FileName(), name);
        EXPECT_FALSE(e.Reason().isEmpty());
        EXPECT_EQ(QString::fromStdString(e.Text()),
                  QStringLiteral("Cannot save the picture as '") + name + "': " + e.Reason());
      }
      limit.reset();
      EXPECT_EQ(Files(), before);
    }
  }
  QFile file(existing);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "as it was");
}

}  // namespace
}  // namespace vornalis
