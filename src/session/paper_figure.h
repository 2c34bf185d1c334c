#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "render/drawing_surface.h"
#include "render/renderer.h"

namespace vornalis {

// The figure as vectors in its colours for paper, flattened for the page to read: what a
// picture file and a printout draw.
class PaperFigure {
 public:
  // Eight numbers an item, in the order drawn:
  //   fill:    kFill, left, top, right, bottom, rgb, 0, 0
  //   segment: kSegment, x0, y0, x1, y1, rgb, width, 0 (unrounded, pixel p covering p..p+1)
  //   label:   kLabel, left, top, right, bottom, font rgb, box rgb, text index
  enum Kind { kFill = 0, kSegment = 1, kLabel = 2 };
  static constexpr int kItemSize = 8;

  // 0xRRGGBB of a colour, system colours as the screen shows them.
  using RgbOf = std::function<std::uint32_t(TColor)>;

  /// Draws the renderer's figure again, label boxes measured by `metrics`.
  void Record(const Renderer& renderer, DrawingSurface& metrics, const RgbOf& rgb);

  const std::vector<double>& Items() const { return items_; }
  int ItemCount() const { return static_cast<int>(items_.size() / kItemSize); }
  int TextCount() const { return static_cast<int>(texts_.size()); }
  const std::string& Text(int index) const { return texts_[static_cast<std::size_t>(index)]; }

 private:
  std::vector<double> items_;
  std::vector<std::string> texts_;
};

}  // namespace vornalis
