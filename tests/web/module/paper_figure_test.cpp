/*
 * Records one session's figure twice, as PaperFigure's flat list of numbers and through a
 * RecordingSurface, and compares the two item by item in three display modes. Nothing changes the
 * session between the recordings, so their items pair up in order, the paper's shifted by one for
 * its leading background fill.
 */
#include "session/paper_figure.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/recording_surface.h"
#include "web_figure.h"

namespace vornalis::web {
namespace {

// What the numbers mean depends on kind: a to d are a rectangle's edges or a segment's two ends,
// and e is the colour. A segment has its width in f; a label has its box colour in f and its
// text's index in g.
struct Item {
  int kind;
  double a, b, c, d, e, f, g;
};

// Reads eight numbers at each step of kItemSize, so the list's length must be a multiple of that
// size.
std::vector<Item> Items(const PaperFigure& paper) {
  std::vector<Item> items;
  const std::vector<double>& n = paper.Items();
  for (std::size_t i = 0; i < n.size(); i += PaperFigure::kItemSize) {
    items.push_back({static_cast<int>(n[i]), n[i + 1], n[i + 2], n[i + 3], n[i + 4], n[i + 5],
                     n[i + 6], n[i + 7]});
  }
  return items;
}

struct ModeCase {
  int nextModes;  // from Mono: 1 Stereogram, 2 Red/Green
  std::uint32_t labelBoxPositive;
  std::vector<std::uint32_t> inks;  // the passes' line colours on paper
};

// Against the screen's own figure: the same segments between the unrounded ends, a pixel's
// centre being half a unit in; the screen's background white; the label boxes as measured.
TEST(PaperFigureTest, TheScreensFigureInPaperColours) {
  const ModeCase cases[] = {
      {0, 0xFF7070, {0x000000}},
      {1, 0xFF7070, {0x000000, 0x000000}},
      {2, 0xFFFFFF, {0xFF0000, 0x008000}},
  };
  for (const ModeCase& c : cases) {
    WebFigure figure;
    figure.Resize(240, 160, 1.0);
    figure.Session().Start();
    for (int i = 0; i < c.nextModes; ++i) figure.Session().NextMode();
    // The mask drops the top byte, leaving 0xRRGGBB to compare with the table.
    const auto rgb = [&](TColor color) { return figure.Canvas().Picture().Rgb(color) & 0xFFFFFFu; };
    PaperFigure paper;
    paper.Record(figure.Session().Scene().Render(), figure.Canvas().Picture(), rgb);
    RecordingSurface screen(figure.Canvas().Picture());
    figure.Session().Scene().Render().DrawFigure(screen);

    const std::vector<Item> items = Items(paper);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0].kind, PaperFigure::kFill);
    EXPECT_EQ(items[0].e, 0xFFFFFF) << c.nextModes;
    EXPECT_EQ(items[0].c - items[0].a, 240);
    EXPECT_EQ(items[0].d - items[0].b, 160);
    // Must stop the test on a mismatch, since the loop reads items[i + 1] unchecked.
    ASSERT_EQ(items.size(), screen.items.size() + 1) << c.nextModes;
    int labels = 0;
    for (std::size_t i = 0; i < screen.items.size(); ++i) {
      const RecordingSurface::Item& s = screen.items[i];
      const Item& p = items[i + 1];
      if (s.kind == RecordingSurface::Item::Kind::kSegment) {
        ASSERT_EQ(p.kind, PaperFigure::kSegment);
        EXPECT_EQ(p.a, s.exactFrom.x + 0.5);
        EXPECT_EQ(p.b, s.exactFrom.y + 0.5);
        EXPECT_EQ(p.c, s.exactTo.x + 0.5);
        EXPECT_EQ(p.d, s.exactTo.y + 0.5);
        // Passes count from 1: in Red/Green, pass 2 takes inks[1], 0x008000.
        EXPECT_EQ(p.e, c.inks.at(static_cast<std::size_t>(s.pass - 1))) << c.nextModes;
        EXPECT_EQ(p.f, s.width);
      } else {
        ASSERT_EQ(p.kind, PaperFigure::kLabel);
        EXPECT_EQ(p.a, s.from.x);
        EXPECT_EQ(p.b, s.from.y);
        EXPECT_EQ(p.c - p.a, 7 * static_cast<double>(s.text.size()));
        EXPECT_EQ(p.d - p.b, 13);
        EXPECT_EQ(p.e, c.inks.at(static_cast<std::size_t>(s.pass - 1))) << c.nextModes;
        // The axes' names (entry 0) lie on the background.
        if (s.id != 0 && s.text.front() != '-') EXPECT_EQ(p.f, c.labelBoxPositive) << c.nextModes;
        // Counts labels alone, because g indexes the texts and not the items.
        EXPECT_EQ(p.g, labels);
        EXPECT_EQ(paper.Text(labels), s.text);
        ++labels;
      }
    }
    EXPECT_EQ(paper.TextCount(), labels);
    EXPECT_GT(labels, 0);
  }
}

}  // namespace
}  // namespace vornalis::web
