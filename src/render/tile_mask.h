#pragma once

#include <cstdint>
#include <vector>

#include "render/drawing_surface.h"

namespace vornalis {

// Marks over a picture in tiles of kTileWidth by kTileHeight pixels: a cheap record of where
// the picture was written, so that erasing and showing it can skip what did not change.
class TileMask {
 public:
  // A tile's row is one cache line of 32-bit pixels, so erasing the tiles a figure's lines
  // crossed writes little more than the lines' own cache lines.
  static constexpr int kTileShiftX = 4;
  static constexpr int kTileShiftY = 2;
  static constexpr int kTileWidth = 1 << kTileShiftX;
  static constexpr int kTileHeight = 1 << kTileShiftY;

  /// Covers a picture of this size, nothing marked.
  void Resize(int width, int height);
  /// Marks the tile of a pixel inside the picture.
  void MarkPixel(int x, int y) { tiles_[(y >> kTileShiftY) * columns_ + (x >> kTileShiftX)] = 1; }
  /// Marks every tile the rectangle touches; the part outside the picture is ignored.
  void MarkRect(const PixelRect& rect);
  void MarkAll();
  void Clear();
  /// Marks what `other`, of the same size, marks.
  void Merge(const TileMask& other);
  /// The marked tiles as rectangles, cut to the picture: runs of neighbouring tiles in a row
  /// of tiles give one rectangle.
  std::vector<PixelRect> Rects() const;
  /// Fewer, larger rectangles: one per band of `rowsPerBand` rows of tiles, from its first to
  /// its last marked column; where each rectangle costs more than its pixels.
  std::vector<PixelRect> Bands(int rowsPerBand) const;
  /// Between the two: in each band of `rowsPerBand` rows of tiles, the runs of columns with a
  /// marked tile, runs fewer than `gap` columns apart joined.
  std::vector<PixelRect> Runs(int rowsPerBand, int gap) const;

 private:
  // The first marked column from `column` on in a row of tiles, or columns_.
  int NextMarked(const std::uint8_t* tiles, int column) const;

  int width_ = 0;
  int height_ = 0;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::uint8_t> tiles_;
};

}  // namespace vornalis
