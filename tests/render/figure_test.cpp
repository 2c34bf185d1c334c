#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/error.h"
#include "render/qimage_surface.h"
#include "render/recording_surface.h"
#include "render/renderer.h"
#include "render/scene.h"
#include "support/gui_environment.h"
#include "support/ink_pixels.h"
#include "support/make_segment.h"

namespace vornalis {
namespace {

using Item = RecordingSurface::Item;

// A recorded label's box.
QRect Box(const Item& label) {
  return QRect(QPoint(label.from.x, label.from.y), QPoint(label.to.x - 1, label.to.y - 1));
}

QRgb Rgb(TColor c) {
  return ToQColor(c).rgb();
}

// A scene drawn into a 799 x 479 picture as the window shows it after start-up, with the
// view and charges each test needs.
class FigureTest : public ::testing::Test {
 protected:
  void SetUpScene(ViewParameters view = {}, DisplayMode mode = DisplayMode::Mono,
                  std::int32_t imageHeight = 479) {
    scene.SetUp({view, 799, imageHeight, mode});
    surface.Resize(799, 479);
  }

  void SetCharges(const ChargeTable& charges) { scene.Field().StoreChargeTable(charges); }

  // Charges far from every drawn point, none of them positive: they trace no line and their
  // labels stay clear of the picture's middle.
  void FarNegativeCharges() {
    SetCharges({{-1, -400, 0, 0}, {-1, -400, 0, 0}, {-1, -400, 0, 0}, {-1, -400, 0, 0}});
  }

  void Publish(const std::vector<Segment>& segments) { scene.Field().PublishSegments(segments); }

  QImage Draw() {
    scene.Render().EraseFigure(surface);
    scene.Render().DrawFigure(surface);
    return surface.Image().copy();
  }

  Scene scene;
  QImageSurface surface;
};

TEST_F(FigureTest, WithoutSegmentsOnlyNonzeroChargesAreLabelled) {
  SetCharges({{-1, 0, 0, 0}, {0, 1, 0, 0}, {-2, 0, 1, 0}, {-30, -1, -1, 0}});
  scene.Field().PrepareFieldLines(false);
  ASSERT_EQ(scene.Field().SegmentCount(), 0);
  SetUpScene();

  RecordingSurface recording;
  scene.Render().DrawFigure(recording);
  EXPECT_TRUE(recording.Segments().empty());
  std::vector<std::string> texts;
  std::vector<int> entries;
  for (const Item& label : recording.Labels()) {
    texts.push_back(label.text);
    entries.push_back(label.id);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"-1", "-2", "-30"}));
  EXPECT_EQ(entries, (std::vector<int>{1, 3, 4}));

  // On the picture every mark lies in one of the three label boxes, and each box has ink.
  const QImage image = Draw();
  RecordingSurface boxes(surface);
  scene.Render().DrawFigure(boxes);
  const std::vector<Item> labels = boxes.Labels();
  ASSERT_EQ(labels.size(), 3u);
  std::vector<QRect> rects;
  for (const Item& label : labels) rects.push_back(Box(label));
  std::vector<int> inkPerBox(rects.size(), 0);
  for (const auto& [x, y] : Ink(image, Rgb(clBtnFace))) {
    bool inside = false;
    for (std::size_t i = 0; i < rects.size(); ++i) {
      if (rects[i].contains(x, y)) {
        inside = true;
        ++inkPerBox[i];
      }
    }
    EXPECT_TRUE(inside) << "mark outside every label at " << x << "," << y;
  }
  for (std::size_t i = 0; i < rects.size(); ++i) {
    EXPECT_GT(inkPerBox[i], 0) << labels[i].text;
  }
}

// The label's top-left corner is the charge's pixel less half the text size, rounded toward
// zero; the origin is drawn at (400, 240).
TEST_F(FigureTest, LabelIsCentredOnItsCharge) {
  SetCharges({{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}});
  scene.Field().PrepareFieldLines(false);
  SetUpScene();
  const struct {
    std::int32_t w, h, x, y;
  } cases[] = {{0, 0, 400, 240}, {1, 1, 400, 240}, {11, 7, 395, 237}, {12, 16, 394, 232}};
  for (const auto& c : cases) {
    RecordingSurface recording(c.w, c.h);
    scene.Render().DrawFigure(recording);
    const std::vector<Item> labels = recording.Labels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "-1");
    EXPECT_EQ(labels[0].from, (PixelPoint{c.x, c.y})) << c.w << "x" << c.h;
  }

  // The glyphs sit inside the text's box, their ink balanced about the charge's column.
  const QImage image = Draw();
  const std::int32_t w = surface.TextWidth("-1", 0);
  const std::int32_t h = surface.TextHeight("-1", 0);
  const QRect box(400 - w / 2, 240 - h / 2, w, h);
  const auto ink = Ink(image, Rgb(clBtnFace));
  ASSERT_FALSE(ink.empty());
  int left = 799, right = -1;
  for (const auto& [x, y] : ink) {
    EXPECT_TRUE(box.contains(x, y)) << x << "," << y;
    left = std::min(left, x);
    right = std::max(right, x);
  }
  EXPECT_NEAR((left + right) / 2.0, 400.0, 2.0);
}

// A right-eye matrix whose every sum overflows a stored real: evaluating it raises.
TEST_F(FigureTest, MonoNeverEvaluatesTheRightEye) {
  scene.Field().PrepareFieldLines(true);
  ASSERT_GT(scene.Field().SegmentCount(), 0);
  Matrix4 loud;
  loud.AllocateRows();
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) loud(i, j) = 1.5e38L;
  }
  for (const DisplayModeInfo& info : kDisplayModes) {
    const DisplayMode mode = info.mode;
    SetUpScene({}, mode);
    const ViewProjection view = scene.View().Projection();
    Renderer renderer({view.LeftViewMatrix, loud, view.Window}, scene.Field());
    renderer.SetImageSize(799, 479);
    renderer.SetStereoMode(mode);
    RecordingSurface recording;
    if (mode == DisplayMode::Mono) {
      EXPECT_NO_THROW(renderer.DrawFigure(recording));
      EXPECT_EQ(static_cast<int>(recording.Segments().size()), scene.Field().SegmentCount());
    } else {
      try {
        renderer.DrawFigure(recording);
        ADD_FAILURE() << info.name << " drew without the right eye";
      } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Floating point overflow");
      }
    }
  }
}

// The right eye at longitude L is the left eye at L - 2 (eye offset 1 degree at distance 10),
// so single-eye pictures show which pixels each pass of the red/green picture owns.
class RedGreenTest : public FigureTest {
 protected:
  QImage LeftEyeAlone(Extended longitude) {
    SetUpScene({longitude, 0, 10, 1}, DisplayMode::Mono);
    return Draw();
  }
};

TEST_F(RedGreenTest, GreenCoversRedWhereTheyCross) {
  FarNegativeCharges();
  // Both eyes see the first segment at the same place; the second one's views cross.
  Publish({MakeSegment(0, -1, 0, 0, 1, 0), MakeSegment(-1, 0.5L, 3, 1, 0.5L, -3)});
  const auto left = Ink(LeftEyeAlone(0), Rgb(clBtnFace));
  const auto right = Ink(LeftEyeAlone(-2), Rgb(clBtnFace));
  SetUpScene({}, DisplayMode::RedGreen);
  const QImage image = Draw();

  int shared = 0;
  for (const auto& p : right) {
    if (left.count(p)) ++shared;
    ASSERT_EQ(image.pixel(p.first, p.second), Rgb(clGreen)) << p.first << "," << p.second;
  }
  int redOnly = 0;
  for (const auto& p : left) {
    if (right.count(p)) continue;
    ++redOnly;
    ASSERT_EQ(image.pixel(p.first, p.second), Rgb(clRed)) << p.first << "," << p.second;
  }
  EXPECT_GT(shared, 50);
  EXPECT_GT(redOnly, 10);
  for (const auto& p : Ink(image, Rgb(clBlack))) {
    EXPECT_TRUE(left.count(p) || right.count(p)) << p.first << "," << p.second;
  }
}

TEST_F(RedGreenTest, GreenLabelBoxCoversTheRedLabel) {
  // A charge before the origin: the two views of its label overlap by part of their width.
  SetCharges({{-1, 0, 0, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  scene.Field().PrepareFieldLines(false);
  SetUpScene({-2, 0, 10, 1}, DisplayMode::Mono);
  RecordingSurface rightEye(surface);
  scene.Render().DrawFigure(rightEye);
  ASSERT_EQ(rightEye.Labels().size(), 1u);
  const QRect box = Box(rightEye.Labels()[0]);

  SetUpScene({}, DisplayMode::RedGreen);
  const QImage image = Draw();
  int redOutside = 0, greenInside = 0;
  for (const auto& [x, y] : Ink(image, Rgb(clBlack))) {
    const QColor c = image.pixelColor(x, y);
    if (box.contains(x, y)) {
      EXPECT_EQ(c.red(), 0) << "red under the green label at " << x << "," << y;
      if (c.green() > 0) ++greenInside;
    } else if (c.red() > 0) {
      ++redOutside;
    }
  }
  EXPECT_GT(greenInside, 0);
  EXPECT_GT(redOutside, 0);  // the red label still shows beside the green one
}

TEST_F(FigureTest, StereogramShiftsEachViewByANinthOfTheWidth) {
  SetCharges({{-1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  Publish({MakeSegment(0, -1, 0, 0, 1, 0)});
  SetUpScene({}, DisplayMode::Stereogram);
  ASSERT_EQ(scene.Render().StereoOffset(), 88);

  RecordingSurface recording;
  scene.Render().DrawFigure(recording);
  const std::vector<Item> labels = recording.Labels();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].from, (PixelPoint{312, 240}));
  EXPECT_EQ(labels[1].from, (PixelPoint{488, 240}));

  // The segment through the window centre stands in columns 312 and 488, not 400.
  const QImage image = Draw();
  const QRgb ink = Rgb(clBlack);
  for (int y = 200; y <= 280; ++y) {
    if (y >= 225 && y <= 255) continue;  // the labels
    EXPECT_EQ(image.pixel(312, y), ink) << y;
    EXPECT_EQ(image.pixel(488, y), ink) << y;
    EXPECT_NE(image.pixel(400, y), ink) << y;
  }
}

// Each segment carries its ends as projected, shift included, which its pixels round: a
// picture that is not pixels draws between them.
TEST_F(FigureTest, SegmentsCarryTheirUnroundedEnds) {
  scene.Field().PrepareFieldLines(true);
  for (const DisplayModeInfo& info : kDisplayModes) {
    SCOPED_TRACE(info.name);
    SetUpScene({30, 20, 10, 1}, info.mode);
    RecordingSurface recording;
    scene.Render().DrawFigure(recording);
    int whole = 0;
    const std::vector<Item> segments = recording.Segments();
    ASSERT_FALSE(segments.empty());
    for (const Item& s : segments) {
      const std::pair<PixelPoint, ExactPoint> ends[] = {{s.from, s.exactFrom}, {s.to, s.exactTo}};
      for (const auto& [pixel, exact] : ends) {
        ASSERT_LE(std::abs(exact.x - pixel.x), 0.5) << s.id;
        ASSERT_LE(std::abs(exact.y - pixel.y), 0.5) << s.id;
        if (exact.x == pixel.x || exact.y == pixel.y) ++whole;
      }
    }
    EXPECT_LT(whole, int(segments.size()) / 10);
  }
  // The stereogram's right eye is shifted with its pixels.
  SetCharges({{-1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  Publish({MakeSegment(0, -1, 0, 0, 1, 0)});
  SetUpScene({}, DisplayMode::Stereogram);
  RecordingSurface recording;
  scene.Render().DrawFigure(recording);
  const std::vector<Item> segments = recording.Segments();
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_NEAR(segments[0].exactFrom.x, 312, 0.5);
  EXPECT_NEAR(segments[1].exactFrom.x, 488, 0.5);
}

TEST_F(FigureTest, DrawingTwiceWithoutErasingChangesNothing) {
  scene.Field().PrepareFieldLines(true);
  for (const DisplayModeInfo& info : kDisplayModes) {
    SetUpScene({15, 20, 10, 1}, info.mode);
    const QImage once = Draw();
    scene.Render().DrawFigure(surface);
    EXPECT_EQ(surface.Image(), once) << info.name;
  }
}

TEST_F(FigureTest, EraseFillsWithTheBackgroundOfTheMode) {
  scene.Field().PrepareFieldLines(true);
  for (const DisplayModeInfo& info : kDisplayModes) {
    SetUpScene({}, info.mode);
    Draw();
    scene.Render().EraseFigure(surface);
    const QImage image = surface.Image();
    const QRgb back = Rgb(info.mode == DisplayMode::RedGreen ? clBlack : clBtnFace);
    EXPECT_TRUE(Ink(image, back).empty()) << info.name;
  }
}

// Outside the label boxes the default picture has two colours only.
TEST_F(FigureTest, DefaultMonoFigureIsBlackOnButtonFace) {
  scene.Field().PrepareFieldLines(true);
  SetUpScene();
  ASSERT_NE(Rgb(clBtnFace), Rgb(clBlack));
  const QImage image = Draw();
  RecordingSurface boxes(surface);
  scene.Render().DrawFigure(boxes);
  std::vector<QRect> rects;
  for (const Item& label : boxes.Labels()) rects.push_back(Box(label));
  ASSERT_EQ(rects.size(), 4u);
  int black = 0;
  for (const auto& [x, y] : Ink(image, Rgb(clBtnFace))) {
    if (image.pixel(x, y) == Rgb(clBlack)) {
      ++black;
      continue;
    }
    bool inLabel = false;
    for (const QRect& r : rects) inLabel = inLabel || r.contains(x, y);
    EXPECT_TRUE(inLabel) << "stray colour at " << x << "," << y;
  }
  EXPECT_GT(black, 1000);
}

// With the left eye looking straight down -z (longitude -1), a point just short of the eye
// plane at z = 10 projects millions of rows above the picture, or beyond the int range.
TEST_F(FigureTest, SegmentReachingTowardTheEyePlaneKeepsItsVisiblePart) {
  const Extended nearEye = 10.0L - 0x1p-20L;
  const Extended nearerEye = 10.0L - 0x1p-29L;
  SetCharges({{-1, 0, 0.5L, nearEye}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  Publish({MakeSegment(0, 0, 0, 0, 0.5L, nearEye), MakeSegment(0.5L, 0, 0, 0.5L, 0.5L, nearerEye),
           MakeSegment(0, 0.5L, nearEye, 0.25L, 0.5L, nearEye)});
  SetUpScene({-1, 0, 10, 1});

  RecordingSurface recording;
  ASSERT_NO_THROW(scene.Render().DrawFigure(recording));
  // The segment wholly beyond the guard is not drawn.
  std::vector<std::pair<int, int>> drawn;
  for (const Item& segment : recording.Segments()) {
    drawn.emplace_back(segment.pass, segment.id);
    EXPECT_GE(segment.to.y, -kPixelGuardInt - 1);
    EXPECT_LT(segment.to.y, -100000);
  }
  EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}}));
  EXPECT_TRUE(recording.Labels().empty());  // its label lies beyond the guard

  const QImage image = Draw();
  const int column = scene.Render().PixelX(0.0L);
  ASSERT_EQ(column, 400);
  for (int y = 0; y <= 239; ++y) EXPECT_EQ(image.pixel(400, y), Rgb(clBlack)) << y;
  EXPECT_NE(image.pixel(400, 300), Rgb(clBlack));
}

TEST_F(FigureTest, DrawingAreaWithoutHeightDrawsNothing) {
  scene.Field().PrepareFieldLines(true);
  SetUpScene({}, DisplayMode::Mono, 0);
  RecordingSurface recording;
  scene.Render().DrawFigure(recording);
  EXPECT_TRUE(recording.items.empty());
}

// Each pass draws its segments, then its labels, in its own colour.
TEST_F(FigureTest, EachPassDrawsInItsColourSegmentsFirst) {
  SetCharges({{-1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  Publish({MakeSegment(0, -1, 0, 0, 1, 0), MakeSegment(0, 1, 0, 1, 1, 0)});
  const struct {
    DisplayMode mode;
    const char* sequence;
  } cases[] = {
      {DisplayMode::Mono, "1sK 1sK 1lK"},
      {DisplayMode::RedGreen, "1sR 1sR 1lR 2sG 2sG 2lG"},
      {DisplayMode::Stereogram, "1sK 1sK 1lK 2sK 2sK 2lK"},
  };
  for (const auto& c : cases) {
    SetUpScene({}, c.mode);
    RecordingSurface recording;
    scene.Render().DrawFigure(recording);
    std::string sequence;
    for (const Item& item : recording.items) {
      if (!sequence.empty()) sequence += ' ';
      sequence += std::to_string(item.pass);
      sequence += item.kind == Item::Kind::kSegment ? 's' : 'l';
      sequence += item.color == clRed     ? 'R'
                  : item.color == clGreen ? 'G'
                  : item.color == clBlack ? 'K'
                                          : '?';
    }
    EXPECT_EQ(sequence, c.sequence) << ModeNames(c.mode);
  }
}

// Black glyphs on a sign's box read as well as on a printed page: WCAG's relative luminance
// and contrast ratio.
double Luminance(QRgb rgb) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// In mono and the stereogram a label's box is red for a positive charge and blue for a
// negative one, in both passes; its text, text colour and place are those of a label on the
// mode's background. Red/green keeps each eye's colours, boxes in the background.
TEST_F(FigureTest, LabelBoxesShowTheChargesSign) {
  SetCharges({{2, -1, 0, 0}, {-1, 1, 0, 0}, {0, 0, 1, 0}, {-30, 0, -1, 0}});
  scene.Field().PrepareFieldLines(false);
  const struct {
    DisplayMode mode;
    TColor positive, negative;
  } cases[] = {
      {DisplayMode::Mono, clPositiveLabelBox, clNegativeLabelBox},
      {DisplayMode::Stereogram, clPositiveLabelBox, clNegativeLabelBox},
      {DisplayMode::RedGreen, clBlack, clBlack},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(ModeNames(c.mode)));
    SetUpScene({}, c.mode);
    RecordingSurface recording(surface);
    scene.Render().DrawFigure(recording);
    const std::vector<Item> labels = recording.Labels();
    const DisplayModeInfo& info = Describe(c.mode);
    ASSERT_EQ(labels.size(), 3u * static_cast<std::size_t>(info.passes));
    const QImage image = Draw();
    for (const Item& label : labels) {
      const std::int32_t charge = scene.Field().Charges()[label.id].Charge;
      EXPECT_EQ(label.text, std::to_string(charge));
      EXPECT_EQ(label.color, info.passColors[static_cast<std::size_t>(label.pass - 1)]);
      const TColor box = charge > 0 ? c.positive : c.negative;
      EXPECT_EQ(label.boxColor, box) << label.text;
      // The box's pixels: mostly its colour, the rest glyphs; none shows the background.
      if (label.pass != info.passes) continue;  // the last pass's boxes are on top
      int boxPixels = 0, background = 0;
      const QRect rect = Box(label);
      for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
          boxPixels += image.pixel(x, y) == Rgb(box);
          background += image.pixel(x, y) == Rgb(info.backColor);
        }
      }
      EXPECT_GT(boxPixels, rect.width() * rect.height() / 2) << label.text;
      if (info.signedLabelBoxes) {
        EXPECT_EQ(background, 0) << label.text;
        EXPECT_GE(Contrast(Rgb(box), Rgb(label.color)), 7.0) << label.text;
      }
    }
  }
  // The labels' places do not depend on their boxes' colours.
  SetUpScene({}, DisplayMode::Mono);
  RecordingSurface mono(surface);
  scene.Render().DrawFigure(mono);
  SetUpScene({}, DisplayMode::RedGreen);
  RecordingSurface redGreen(surface);
  scene.Render().DrawFigure(redGreen);
  for (std::size_t i = 0; i < mono.Labels().size(); ++i) {
    EXPECT_EQ(mono.Labels()[i].from, redGreen.Labels()[i].from);
    EXPECT_EQ(mono.Labels()[i].to, redGreen.Labels()[i].to);
  }
}

}  // namespace
}  // namespace vornalis
