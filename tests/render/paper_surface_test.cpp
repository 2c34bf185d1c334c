/*
 * Checks how PaperSurface recolours drawing calls on their way to the surface it wraps. Each case
 * sends one fill, one segment and one label through it into a RecordingSurface. The recording must
 * show the paper colours, with the geometry and text unchanged.
 */
#include "render/paper_surface.h"

#include <gtest/gtest.h>

#include "render/display_mode.h"
#include "render/recording_surface.h"

namespace vornalis {
namespace {

// What each mode's screen colours become on paper: its background white, everything else
// as it was unless it would vanish into what it lies on.
TEST(PaperSurfaceTest, TheScreensBackgroundBecomesWhiteAndInkStaysVisible) {
  // Black shows that the role matters: as a box it turns white only where it is the screen's
  // background, while as a font on a red box it stays black even then.
  const struct {
    const char* name;
    TColor screenBack;
    TColor line, box, font;                 // on screen
    TColor paperLine, paperBox, paperFont;  // on paper
  } cases[] = {
      {"mono", clBtnFace, clBlack, clBtnFace, clBlack, clBlack, clWhite, clBlack},
      {"red/green, left eye", clBlack, clRed, clBlack, clRed, clRed, clWhite, clRed},
      {"red/green, right eye", clBlack, clGreen, clBlack, clGreen, clGreen, clWhite, clGreen},
      {"a coloured box keeps its colour", clBtnFace, clBlack, clRed, clWhite, clBlack, clRed,
       clWhite},
      {"white on the white page", clBtnFace, clWhite, clWhite, clWhite, clBlack, clWhite, clBlack},
      {"ink of the background's colour", clBlack, clBlack, clRed, clBlack, clBlack, clRed, clBlack},
      {"ink of its box's colour", clBtnFace, clBlack, clBlack, clBlack, clBlack, clBlack, clWhite},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSurface target(7, 9, {0, 0, 20, 10});
    PaperSurface paper(target, c.screenBack);
    paper.FillRect(paper.ClipRect(), c.screenBack);
    // The exact ends differ from the pixel ends, 1.25 against 1 and 4.5 against 4, so ends rebuilt
    // from the pixels would fail below.
    paper.DrawSegment({1, 3, {1, 2}, {3, 4}, c.line, 1, {1.25, 2}, {3, 4.5}});
    paper.DrawLabel({1, 2, "-1", {5, 6}, c.font, c.box});
    ASSERT_EQ(target.fills.size(), 1u);
    EXPECT_EQ(target.fills[0].color, clWhite);
    EXPECT_EQ(target.fills[0].rect, (PixelRect{0, 0, 20, 10}));
    const auto segments = target.Segments();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].color, c.paperLine);
    EXPECT_EQ(segments[0].exactFrom.x, 1.25);
    EXPECT_EQ(segments[0].exactTo.y, 4.5);
    const auto labels = target.Labels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].boxColor, c.paperBox);
    EXPECT_EQ(labels[0].color, c.paperFont);
    EXPECT_EQ(labels[0].text, "-1");
    // The corner 5,6 plus the target's 7 x 9 text size gives 12,15.
    EXPECT_EQ(labels[0].to, (PixelPoint{12, 15}));  // measured by the surface behind
  }
}

}  // namespace
}  // namespace vornalis
