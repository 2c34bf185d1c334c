#include "render/picture_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

#include "render/qimage_surface.h"
#include "render/scene.h"
#include "support/file_size_limit.h"
#include "support/gui_environment.h"
#include "support/ink_comparison.h"
#include "support/picture_files.h"

namespace vornalis {
namespace {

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
  void SetUpScene(DisplayMode mode) {
    scene.Field().PrepareFieldLines(true);
    scene.SetUp({{30, 20, 10, 1}, 799, 479, mode});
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

struct ModeInks {
  const char* name;
  DisplayMode mode;
  std::vector<TColor> inks;
};

const ModeInks kModes[] = {
    {"mono", DisplayMode::Mono, {clBlack}},
    {"red/green", DisplayMode::RedGreen, {clRed, clGreen}},
    {"stereogram", DisplayMode::Stereogram, {clBlack}},
};

std::vector<QRgb> Rgbs(const std::vector<TColor>& colors) {
  std::vector<QRgb> rgbs;
  for (const TColor c : colors) rgbs.push_back(ToQColor(c).rgb());
  return rgbs;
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
    ExpectSameFigure(shown, RenderSvgFile(Path("figure.svg"), shown.size()), background,
                     Rgbs(m.inks));

    Write(Path("figure.pdf"), PictureFormat::kPdf);
    ExpectSameFigure(shown, RenderPdfFile(Path("figure.pdf"), Path("page")), background,
                     Rgbs(m.inks));
  }
}

// Vectors, not a picture inside a file: paths for the lines, text for the labels, a
// rectangle for the background, and nothing that holds pixels.
TEST_F(PictureWriterTest, SvgAndPdfHoldNoPixels) {
  SetUpScene(DisplayMode::Mono);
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
      RunProgram(QStringLiteral("pdfimages"), {QStringLiteral("-list"), Path("figure.pdf")});
  // A heading and a rule, then one row per picture in the file.
  EXPECT_EQ(images.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 2) << images.toStdString();
  const QString info =
      RunProgram(QStringLiteral("pdfinfo"), {QStringLiteral("-box"), Path("figure.pdf")});
  EXPECT_TRUE(info.contains(QStringLiteral("Pages:           1"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("MediaBox:            0.00     0.00   799.00   479.00")))
      << info.toStdString();
}

// Whatever fails, the error names the file and the reason, the file is as it was, and no
// temporary is left beside it.
TEST_F(PictureWriterTest, AFailedWriteLeavesNothingAndSaysWhy) {
  SetUpScene(DisplayMode::RedGreen);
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
