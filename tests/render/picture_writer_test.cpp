#include "render/picture_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "render/paper_surface.h"
#include "render/qimage_surface.h"
#include "render/recording_surface.h"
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

// White pixels of a picture, for a background that must be the page's.
int WhitePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == qRgb(255, 255, 255);
  }
  return count;
}

// PNG holds the pixels; SVG and PDF draw the same figure again as vectors on white, which,
// rasterised at the drawing area's size, agree within antialiasing with the pixels drawn in
// the colours for paper.
TEST_F(PictureWriterTest, EachFormatShowsTheFigureOfThePicture) {
  for (const ModeInks& m : kModes) {
    SCOPED_TRACE(m.name);
    SetUpScene(m.mode);
    const QImage shown = surface.Image().copy();
    QImageSurface onPaper(799, 479);
    PaperSurface paper(onPaper, scene.Render().BackColor());
    scene.Render().EraseFigure(paper);
    scene.Render().DrawFigure(paper);
    const QImage paperPixels = onPaper.Image().copy();
    const QRgb white = qRgb(255, 255, 255);

    Write(Path("figure.png"), PictureFormat::kPng);
    EXPECT_EQ(QImage(Path("figure.png")).convertToFormat(QImage::Format_RGB32), shown);

    Write(Path("figure.svg"), PictureFormat::kSvg);
    const QImage svg = RenderSvgFile(Path("figure.svg"), shown.size());
    ExpectSameFigure(paperPixels, svg, white, Rgbs(m.inks));
    EXPECT_GT(WhitePixels(svg), 799 * 479 / 2);
    // The comparison tells a figure moved by a pixel.
    const QImage moved = svg.copy(QRect(1, 0, 799, 479));
    EXPECT_GT(CompareInk(paperPixels, moved, white, Rgbs(m.inks), 0).ShownUnmatchedShare(),
              2 * kSamePlaceUnmatchedShare);

    Write(Path("figure.pdf"), PictureFormat::kPdf);
    const QImage pdf = RenderPdfFile(Path("figure.pdf"), Path("page"));
    ExpectSameFigure(paperPixels, pdf, white, Rgbs(m.inks));
    EXPECT_GT(WhitePixels(pdf), 799 * 479 / 2);
  }
}

// The numbers of an SVG path's data, in pairs.
std::vector<QPointF> PathPoints(const QByteArray& svg) {
  std::vector<QPointF> points;
  const QRegularExpression data(QStringLiteral(" d=\"([^\"]*)\""));
  const QRegularExpression pair(QStringLiteral("(-?[\\d.]+),(-?[\\d.]+)"));
  for (auto paths = data.globalMatch(QString::fromUtf8(svg)); paths.hasNext();) {
    const QString d = paths.next().captured(1);
    for (auto p = pair.globalMatch(d); p.hasNext();) {
      const auto m = p.next();
      points.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
  }
  return points;
}

// The lines run between the points as projected, not between pixel centres, so that an
// enlarged file shows smooth curves: every point of the paths is an unrounded end of a
// segment, half a unit on to where its pixel is centred.
TEST_F(PictureWriterTest, SvgLinesRunBetweenTheUnroundedProjectedPoints) {
  for (const ModeInks& m : kModes) {
    SCOPED_TRACE(m.name);
    SetUpScene(m.mode);
    RecordingSurface recording;
    scene.Render().DrawFigure(recording);
    std::vector<QPointF> ends;
    for (const RecordingSurface::Item& s : recording.Segments()) {
      ends.emplace_back(s.exactFrom.x + 0.5, s.exactFrom.y + 0.5);
      ends.emplace_back(s.exactTo.x + 0.5, s.exactTo.y + 0.5);
    }
    std::sort(ends.begin(), ends.end(),
              [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });

    Write(Path("figure.svg"), PictureFormat::kSvg);
    QFile file(Path("figure.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<QPointF> points = PathPoints(file.readAll());
    ASSERT_GT(points.size(), recording.Segments().size() / 2);
    int centred = 0;
    int unmatched = 0;
    for (const QPointF& p : points) {
      // The file keeps six significant digits.
      constexpr double kDigits = 0.005;
      auto it = std::lower_bound(ends.begin(), ends.end(), p.x() - kDigits,
                                 [](const QPointF& e, double x) { return e.x() < x; });
      bool found = false;
      for (; it != ends.end() && it->x() <= p.x() + kDigits && !found; ++it) {
        found = std::abs(it->y() - p.y()) <= kDigits;
      }
      unmatched += !found;
      const auto atCentre = [](double v) { return std::abs(v - std::floor(v) - 0.5) < 0.001; };
      centred += atCentre(p.x()) && atCentre(p.y());
    }
    EXPECT_EQ(unmatched, 0);
    EXPECT_LT(centred, int(points.size()) / 20);
  }
}

// A label's box holds all of its glyphs, in the font the file draws with. The charges are
// all negative, so that no line crosses the labels.
TEST_F(PictureWriterTest, SvgLabelBoxesEncloseTheirText) {
  scene.Field().StoreChargeTable({{-1, 2, 0, 0}, {-3, -2, 0, 0}, {-12, 0, 2, 0}, {-111, 0, -2, 0}});
  scene.Field().PrepareFieldLines(false);
  scene.SetUp({{0, 0, 10, 1}, 799, 479, DisplayMode::Mono});
  Write(Path("figure.svg"), PictureFormat::kSvg);
  QFile file(Path("figure.svg"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  const QRegularExpression rect(QStringLiteral(
      "<rect x=\"([-\\d.]+)\" y=\"([-\\d.]+)\" width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
  std::vector<QRectF> boxes;
  for (auto r = rect.globalMatch(text); r.hasNext();) {
    const auto m = r.next();
    boxes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                       m.captured(4).toDouble());
  }
  // A viewer draws the labels in the font the file names: one that exists, not an alias
  // only this program's font matching would resolve.
  const QRegularExpression family(QStringLiteral("<text [^>]*font-family=\"([^\"]*)\""));
  int texts = 0;
  for (auto f = family.globalMatch(text); f.hasNext(); ++texts) {
    const QString name = f.next().captured(1);
    EXPECT_TRUE(QFontDatabase::families().contains(name)) << name.toStdString();
  }
  EXPECT_EQ(texts, 4);
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_EQ(boxes[0], QRectF(0, 0, 799, 479));  // the background
  QSvgRenderer svg(Path("figure.svg"));
  ASSERT_TRUE(svg.isValid());
  constexpr int kScale = 8;
  constexpr int kAround = 6;  // units around the box searched for glyphs
  for (std::size_t i = 1; i < boxes.size(); ++i) {
    const QRectF box = boxes[i];
    SCOPED_TRACE(i);
    const QRectF around = box.adjusted(-kAround, -kAround, kAround, kAround);
    QImage image((around.size() * kScale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.scale(kScale, kScale);
      painter.translate(-around.topLeft());
      svg.render(&painter, QRectF(0, 0, 799, 479));
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, y)) < 224) ink |= QRect(x, y, 1, 1);
      }
    }
    ASSERT_FALSE(ink.isEmpty());
    const QRectF inside(QPointF(kAround, kAround) * kScale, box.size() * kScale);
    EXPECT_TRUE(inside.adjusted(-1, -1, 1, 1).contains(QRectF(ink)))
        << "glyphs " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height()
        << " in a box " << inside.x() << "," << inside.y() << " " << inside.width() << "x"
        << inside.height();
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
