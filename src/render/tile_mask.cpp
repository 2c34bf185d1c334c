/*
 * Records which tiles of a picture were written and gives them back as pixel rectangles. The tiles
 * are bytes, 0 or 1, stored row after row, and Resize sets the grid that the other methods index.
 * Rects, Bands and Runs read the same marks but trade fewer rectangles against more unmarked area;
 * all three use NextMarked to skip empty stretches.
 */
#include "render/tile_mask.h"

#include <algorithm>
#include <cstring>

namespace vornalis {

void TileMask::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Rounds up so that a partial tile at the edge is covered: a width of 799 gives (799 + 15) >> 4
  // = 50 columns, a height of 479 gives 120 rows.
  columns_ = (width_ + kTileWidth - 1) >> kTileShiftX;
  rows_ = (height_ + kTileHeight - 1) >> kTileShiftY;
  tiles_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
}

void TileMask::MarkRect(const PixelRect& rect) {
  const int left = std::max(rect.left, 0);
  const int top = std::max(rect.top, 0);
  const int right = std::min(rect.right, width_);
  const int bottom = std::min(rect.bottom, height_);
  // Right and bottom are exclusive, and a rectangle that is empty or wholly outside ends here,
  // before the indexes below are formed.
  if (left >= right || top >= bottom) return;
  for (int row = top >> kTileShiftY; row <= (bottom - 1) >> kTileShiftY; ++row) {
    std::uint8_t* tiles = tiles_.data() + static_cast<std::size_t>(row) * columns_;
    // The last column comes from right - 1, so a rectangle ending at pixel 16 marks column 0 and
    // not column 1.
    std::fill(tiles + (left >> kTileShiftX), tiles + ((right - 1) >> kTileShiftX) + 1, 1);
  }
}

void TileMask::MarkAll() {
  std::fill(tiles_.begin(), tiles_.end(), 1);
}

void TileMask::Clear() {
  std::fill(tiles_.begin(), tiles_.end(), 0);
}

// Eight tiles at a time: a picture has thousands, and a figure marks few of them.
void TileMask::Merge(const TileMask& other) {
  // The shorter length keeps both reads in range if the sizes differ.
  const std::size_t n = std::min(tiles_.size(), other.tiles_.size());
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t mine = 0;
    std::uint64_t theirs = 0;
    // Copying through memcpy puts no alignment demand on the tile bytes, and OR works on each byte
    // separately, so byte order does not matter.
    std::memcpy(&mine, tiles_.data() + i, 8);
    std::memcpy(&theirs, other.tiles_.data() + i, 8);
    mine |= theirs;
    std::memcpy(tiles_.data() + i, &mine, 8);
  }
  for (; i < n; ++i) tiles_[i] |= other.tiles_[i];
}

// Skips whole groups of eight zero bytes, then finds the exact column byte by byte. The group test
// stops short of the row's end, so it does not read into the next row.
int TileMask::NextMarked(const std::uint8_t* tiles, int column) const {
  while (column + 8 <= columns_) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, tiles + column, 8);
    if (eight != 0) break;
    column += 8;
  }
  while (column < columns_ && tiles[column] == 0) ++column;
  return column;
}

std::vector<PixelRect> TileMask::Rects() const {
  std::vector<PixelRect> rects;
  for (int row = 0; row < rows_; ++row) {
    const std::uint8_t* tiles = tiles_.data() + static_cast<std::size_t>(row) * columns_;
    const int top = row << kTileShiftY;
    const int bottom = std::min(top + kTileHeight, height_);
    for (int column = NextMarked(tiles, 0); column < columns_; column = NextMarked(tiles, column)) {
      const int first = column;
      while (column < columns_ && tiles[column] != 0) ++column;
      // Columns 2 to 4 marked in tile row 3 give left 32, top 12, right 80 and bottom 16, unless
      // the picture's edge cuts them.
      rects.push_back({first << kTileShiftX, top, std::min(column << kTileShiftX, width_), bottom});
    }
  }
  return rects;
}

std::vector<PixelRect> TileMask::Bands(int rowsPerBand) const {
  std::vector<PixelRect> bands;
  // The step must be positive, or the loop would not advance.
  for (int first = 0; first < rows_; first += rowsPerBand) {
    const int last = std::min(first + rowsPerBand, rows_);
    // Starting with left beyond right makes a band without marks fail the test after the rows.
    int left = columns_;
    int right = 0;
    for (int row = first; row < last; ++row) {
      const std::uint8_t* tiles = tiles_.data() + static_cast<std::size_t>(row) * columns_;
      const int firstMarked = NextMarked(tiles, 0);
      if (firstMarked == columns_) continue;
      // The backward scan needs no bound, since firstMarked stops it at the latest.
      int lastMarked = columns_ - 1;
      while (tiles[lastMarked] == 0) --lastMarked;
      left = std::min(left, firstMarked);
      right = std::max(right, lastMarked + 1);
    }
    if (left >= right) continue;
    bands.push_back({left << kTileShiftX, first << kTileShiftY,
                     std::min(right << kTileShiftX, width_),
                     std::min(last << kTileShiftY, height_)});
  }
  return bands;
}

std::vector<PixelRect> TileMask::Runs(int rowsPerBand, int gap) const {
  std::vector<PixelRect> runs;
  std::vector<std::uint8_t> marked(static_cast<std::size_t>(columns_));
  for (int first = 0; first < rows_; first += rowsPerBand) {
    const int last = std::min(first + rowsPerBand, rows_);
    std::fill(marked.begin(), marked.end(), std::uint8_t{0});
    for (int row = first; row < last; ++row) {
      const std::uint8_t* tiles = tiles_.data() + static_cast<std::size_t>(row) * columns_;
      // Folds the band's rows into one, so a column counts as marked if any of its rows is.
      for (int column = 0; column < columns_; ++column) marked[column] |= tiles[column];
    }
    const int top = first << kTileShiftY;
    const int bottom = std::min(last << kTileShiftY, height_);
    // Keeps a run from being joined to the last run of the band above.
    const std::size_t bandStart = runs.size();
    for (int column = NextMarked(marked.data(), 0); column < columns_;
         column = NextMarked(marked.data(), column)) {
      const int start = column;
      while (column < columns_ && marked[column] != 0) ++column;
      const int left = start << kTileShiftX;
      const int right = std::min(column << kTileShiftX, width_);
      // With a gap of 3 the limit is 48 pixels: after a run ending at 80, one starting at 112 is
      // joined, and one starting at 128 begins a new rectangle.
      if (runs.size() > bandStart && left - runs.back().right < gap << kTileShiftX) {
        runs.back().right = right;
      } else {
        runs.push_back({left, top, right, bottom});
      }
    }
  }
  return runs;
}

}  // namespace vornalis
