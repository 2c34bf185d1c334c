#include "render/tile_mask.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace vornalis {

void PrintTo(const PixelRect& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

constexpr int W = TileMask::kTileWidth;
constexpr int H = TileMask::kTileHeight;

TEST(TileMaskTest, NeighbouringTilesInARowMakeOneRectangleCutToThePicture) {
  TileMask mask;
  mask.Resize(3 * W + 5, 2 * H + 1);  // a partial column and a partial row of tiles
  mask.MarkPixel(0, 0);
  mask.MarkPixel(W, 1);
  mask.MarkPixel(3 * W + 4, 0);
  mask.MarkPixel(3 * W + 4, 2 * H);
  EXPECT_EQ(mask.Rects(),
            (std::vector<PixelRect>{
                {0, 0, 2 * W, H}, {3 * W, 0, 3 * W + 5, H}, {3 * W, 2 * H, 3 * W + 5, 2 * H + 1}}));
}

TEST(TileMaskTest, RectanglesOutsideThePictureMarkOnlyWhatIsInside) {
  TileMask mask;
  mask.Resize(2 * W, 2 * H);
  mask.MarkRect({-1000000, -5, 1, 1});
  mask.MarkRect({2 * W, 0, 3000000, 2 * H});    // starts at the right edge: nothing
  mask.MarkRect({W + 1, H + 1, W + 1, H + 9});  // empty
  EXPECT_EQ(mask.Rects(), (std::vector<PixelRect>{{0, 0, W, H}}));
  mask.MarkRect({W - 1, H - 1, W + 1, H + 1});  // a corner of four tiles
  EXPECT_EQ(mask.Rects(), (std::vector<PixelRect>{{0, 0, 2 * W, H}, {0, H, 2 * W, 2 * H}}));
}

TEST(TileMaskTest, BandsSpanTheMarkedColumnsOfTheirRows) {
  TileMask mask;
  mask.Resize(8 * W, 5 * H);
  mask.MarkPixel(2 * W, 0);
  mask.MarkPixel(5 * W, H);
  mask.MarkPixel(W, 4 * H);
  EXPECT_EQ(mask.Bands(2),
            (std::vector<PixelRect>{{2 * W, 0, 6 * W, 2 * H}, {W, 4 * H, 2 * W, 5 * H}}));
}

// Within a band the marked columns of all its rows count; runs with a gap under `gap` tiles
// join, a gap of `gap` keeps them apart; the last column and row are cut to the picture.
TEST(TileMaskTest, RunsJoinTheMarkedColumnsOfABandAcrossSmallGaps) {
  TileMask mask;
  mask.Resize(12 * W + 3, 5 * H + 2);
  mask.MarkPixel(0, 0);
  mask.MarkPixel(2 * W, H);       // a gap of one tile from the first, in the band's other row
  mask.MarkPixel(6 * W, 0);       // a gap of three: apart
  mask.MarkPixel(12 * W + 2, H);  // the partial last column
  mask.MarkPixel(4 * W, 4 * H);   // the partial last band
  EXPECT_EQ(mask.Runs(2, 2), (std::vector<PixelRect>{{0, 0, 3 * W, 2 * H},
                                                     {6 * W, 0, 7 * W, 2 * H},
                                                     {12 * W, 0, 12 * W + 3, 2 * H},
                                                     {4 * W, 4 * H, 5 * W, 5 * H + 2}}));
  EXPECT_EQ(mask.Runs(2, 6), (std::vector<PixelRect>{{0, 0, 12 * W + 3, 2 * H},
                                                     {4 * W, 4 * H, 5 * W, 5 * H + 2}}));
  mask.Clear();
  EXPECT_TRUE(mask.Runs(2, 2).empty());
}

TEST(TileMaskTest, ClearMergeAndMarkAll) {
  TileMask a, b;
  a.Resize(2 * W, H);
  b.Resize(2 * W, H);
  b.MarkPixel(W, 0);
  a.Merge(b);
  EXPECT_EQ(a.Rects(), (std::vector<PixelRect>{{W, 0, 2 * W, H}}));
  a.Clear();
  EXPECT_TRUE(a.Rects().empty());
  a.MarkAll();
  EXPECT_EQ(a.Rects(), (std::vector<PixelRect>{{0, 0, 2 * W, H}}));
  a.Resize(0, 0);
  EXPECT_TRUE(a.Rects().empty());
}

}  // namespace
}  // namespace vornalis
