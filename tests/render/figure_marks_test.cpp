#include "render/figure_marks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "field/field_evaluation.h"
#include "render/arrowhead_spacing.h"
#include "render/recording_surface.h"
#include "render/scene.h"

// The marks drawn over the figure for a room: labels, the axes' triad and the arrowheads.

namespace vornalis {
namespace {

using Item = RecordingSurface::Item;

constexpr std::int32_t kWidth = 960, kHeight = 540;

// The window's button face, as the page shows it, for colours the system gives.
std::uint32_t Rgb(TColor c) {
  if (IsSystemColor(c)) return 0xEFEFEF;
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

double Luminance(std::uint32_t rgb) {
  const auto channel = [](std::uint32_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgb >> 16 & 0xFF) + 0.7152 * channel(rgb >> 8 & 0xFF) +
         0.0722 * channel(rgb & 0xFF);
}

double Contrast(TColor a, TColor b) {
  const double la = Luminance(Rgb(a)), lb = Luminance(Rgb(b));
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Point {
  double x, y;
};

class FigureMarksTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.Field().PrepareFieldLines(true); }

  std::vector<Item> Draw(const ViewParameters& view, DisplayMode mode, const FigureMarks& marks,
                         int lineWidth = 1) {
    scene.SetUp({view, kWidth, kHeight, mode, lineWidth, marks});
    RecordingSurface recording(10, 20, PixelRect{0, 0, kWidth, kHeight});
    scene.Render().DrawFigure(recording);
    return recording.items;
  }

  // A scene point where the left eye's pass puts it.
  Point Screen(Extended x, Extended y, Extended z) const {
    Real6 px, py;
    scene.Render().ProjectLeft(x, y, z, 1.0L, px, py);
    return {ToDouble(scene.Render().MapX(px)), ToDouble(scene.Render().MapY(py))};
  }

  Scene scene;
};

// Off, the figure is what the pixel listing gives: unsigned labels in the pass colour, no
// mark. On, the labels are signed, the size asked for, and readable on their boxes.
TEST_F(FigureMarksTest, LabelsAreSignedSizedAndReadableInEveryMode) {
  for (const DisplayModeInfo& mode : kDisplayModes) {
    SCOPED_TRACE(std::string(mode.name));
    for (const Item& item : Draw({}, mode.mode, {})) {
      if (item.kind == Item::Kind::kLabel) {
        EXPECT_NE(item.text[0], '+');
        EXPECT_EQ(item.color, mode.passColors[item.pass - 1]);
      }
    }
    int labels = 0;
    const FigureMarks marks = ClassroomMarks(kWidth, kHeight);
    for (const Item& item : Draw({}, mode.mode, marks)) {
      if (item.kind != Item::Kind::kLabel) continue;
      ++labels;
      const ChargeEntry& entry = scene.Field().Charges()[item.id == 0 ? 1 : item.id];
      if (item.id != 0) {
        EXPECT_EQ(item.text, (entry.Charge > 0 ? "+" : "") + std::to_string(entry.Charge));
      }
      EXPECT_GE(Contrast(item.color, item.boxColor), 4.5)
          << item.text << " pass " << item.pass << " ink " << item.color << " box "
          << item.boxColor;
    }
    EXPECT_GT(labels, 0);
  }
}

TEST(ClassroomLabelSize, IsAFortiethOfTheShorterSideRoundedUp) {
  const struct {
    std::int32_t width, height, size;
  } cases[] = {{1920, 944, 24}, {944, 1920, 24}, {799, 479, 12}, {390, 700, 10}, {0, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(ClassroomLabelSize(c.width, c.height), c.size) << c.width << "x" << c.height;
    EXPECT_GE(ClassroomLabelSize(c.width, c.height), 0.025 * std::min(c.width, c.height));
  }
}

// Each arrow of the triad points where a point on its axis is drawn from the origin, as the
// view turns; the zoom leaves the triad as it is.
TEST_F(FigureMarksTest, TheTriadTurnsWithTheViewAndNotWithTheZoom) {
  const ViewParameters views[] = {
      {0.0L, 0.0L, 10.0L, 1.0L},   {30.0L, 0.0L, 10.0L, 1.0L},    {0.0L, 40.0L, 10.0L, 1.0L},
      {-75.0L, 25.0L, 5.0L, 1.0L}, {150.0L, -60.0L, 20.0L, 1.0L}, {30.0L, 0.0L, 10.0L, 4.0L},
  };
  FigureMarks marks;
  marks.axes = true;
  std::vector<Item> first;
  for (const ViewParameters& view : views) {
    SCOPED_TRACE(::testing::Message() << ToDouble(view.Longitude) << " " << ToDouble(view.Latitude)
                                      << " zoom " << ToDouble(view.Zoom));
    std::vector<Item> lines;
    for (const Item& item : Draw(view, DisplayMode::Mono, marks)) {
      if (item.kind == Item::Kind::kSegment && item.mark == LineMark::kAxis) lines.push_back(item);
    }
    ASSERT_EQ(lines.size(), 3u);
    const Point origin = Screen(0.0L, 0.0L, 0.0L);
    for (int axis = 0; axis < 3; ++axis) {
      const Item& line = lines[axis];
      const double dx = line.exactTo.x - line.exactFrom.x, dy = line.exactTo.y - line.exactFrom.y;
      const Point on =
          Screen(axis == 0 ? 2.0L : 0.0L, axis == 1 ? 2.0L : 0.0L, axis == 2 ? 2.0L : 0.0L);
      const double ex = on.x - origin.x, ey = on.y - origin.y;
      const double drawn = std::hypot(dx, dy), projected = std::hypot(ex, ey);
      if (projected < 1e-3 * std::hypot(kWidth, kHeight)) {
        EXPECT_LT(drawn, 8.0) << "axis " << axis << " points at the eye";
        continue;
      }
      EXPECT_GT((dx * ex + dy * ey) / (drawn * projected), 0.999) << "axis " << axis;
    }
    if (view.Zoom != 1.0L) {
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(lines[axis].exactTo.x - lines[axis].exactFrom.x,
                    first[axis].exactTo.x - first[axis].exactFrom.x, 1e-6);
      }
    } else if (view.Longitude == 30.0L) {
      first = lines;
    }
  }
}

// Every arrowhead points the way the field runs where it sits, and every traced line that
// stays on screen has one; a long line has several.
TEST_F(FigureMarksTest, ArrowheadsPointAlongTheField) {
  FigureMarks marks;
  marks.arrowheads = true;
  for (const int width : {1, 3}) {
    SCOPED_TRACE(width);
    const std::vector<Item> items =
        Draw({20.0L, 15.0L, 10.0L, 0.6L}, DisplayMode::Mono, marks, width);
    std::vector<int> headsOnLine(static_cast<std::size_t>(scene.Field().SegmentCount()) + 1, 0);
    int heads = 0;
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
      const Item& arm = items[i];
      if (arm.mark != LineMark::kArrowhead || arm.id == 0) continue;
      // A head is two strokes meeting at its tip.
      const Item& other = items[i + 1];
      ASSERT_EQ(other.mark, LineMark::kArrowhead);
      ASSERT_EQ(other.id, arm.id);
      ASSERT_EQ(arm.exactTo.x, other.exactFrom.x);
      ++heads;
      ++i;
      const Point tip{arm.exactTo.x, arm.exactTo.y};
      const Point back{(arm.exactFrom.x + other.exactTo.x) / 2,
                       (arm.exactFrom.y + other.exactTo.y) / 2};
      const Segment& s = scene.Field().Segments(arm.id);
      const FieldAtPoint field =
          FieldDirection(scene.Field().Charges(), {s.Start.x, s.Start.y, s.Start.z});
      const Point from = Screen(s.Start.x, s.Start.y, s.Start.z);
      const Point along = Screen(s.Start.x + 0.01L * field.FieldX, s.Start.y + 0.01L * field.FieldY,
                                 s.Start.z + 0.01L * field.FieldZ);
      EXPECT_GT((tip.x - back.x) * (along.x - from.x) + (tip.y - back.y) * (along.y - from.y), 0.0)
          << "segment " << arm.id;
      ++headsOnLine[static_cast<std::size_t>(arm.id)];
    }
    // Lines follow each other end to start: a line is a run of such segments. Every line
    // wholly on screen and at least two heads long has a head, and one that runs for twice
    // the spacing has two or more.
    std::vector<double> drawnLength(headsOnLine.size(), 0.0);
    std::vector<bool> inside(headsOnLine.size(), false);
    for (const Item& item : items) {
      if (item.kind != Item::Kind::kSegment || item.mark != LineMark::kNone) continue;
      const auto at = static_cast<std::size_t>(item.id);
      drawnLength[at] =
          std::hypot(item.exactTo.x - item.exactFrom.x, item.exactTo.y - item.exactFrom.y);
      inside[at] = item.exactFrom.x >= 0 && item.exactTo.x >= 0 && item.exactFrom.y >= 0 &&
                   item.exactTo.y >= 0 && item.exactFrom.x <= kWidth && item.exactTo.x <= kWidth &&
                   item.exactFrom.y <= kHeight && item.exactTo.y <= kHeight;
    }
    const double spacing = ArrowheadSpacingFor(kWidth, kHeight);
    int checked = 0, severalChecked = 0;
    struct Line {
      double length = 0;
      int heads = 0;
      bool inside = true;
    } line;
    const auto endLine = [&] {
      if (!line.inside || line.length < 2 * ArrowheadLength(width)) return;
      ++checked;
      EXPECT_GE(line.heads, 1) << "a line " << line.length << " pixels long";
      if (line.length >= 2 * spacing) {
        ++severalChecked;
        EXPECT_GE(line.heads, 2) << "a line " << line.length << " pixels long";
      }
    };
    for (int i = 1; i <= scene.Field().SegmentCount(); ++i) {
      const Segment& s = scene.Field().Segments(i);
      if (i > 1 && !(s.Start == scene.Field().Segments(i - 1).End)) {
        endLine();
        line = {};
      }
      const auto at = static_cast<std::size_t>(i);
      line.length += drawnLength[at];
      line.heads += headsOnLine[at];
      line.inside = line.inside && inside[at];
    }
    endLine();
    EXPECT_GT(heads, 0);
    EXPECT_GT(checked, 0);
    EXPECT_GT(severalChecked, 0);
  }
}

}  // namespace
}  // namespace vornalis
