#pragma once

#include <cstdint>
#include <vector>

#include "render/pixel_surface.h"

namespace vornalis::web {

// The picture in the byte order a canvas's ImageData takes (R, G, B, A), kept up to date
// band by band, so the page puts bands straight from the module's memory instead of
// converting each pixel in JavaScript.
class RgbaMirror {
 public:
  /// Converts the rows of `bands` of the surface's 0xAARRGGBB pixels; a new device size
  /// starts the mirror afresh.
  void Update(const PixelSurface& surface, const std::vector<PixelSurface::RowRange>& bands);
  /// The same for device rectangles: a step's changed tiles are a fraction of its bands.
  void Update(const PixelSurface& surface, const std::vector<PixelRect>& rects);
  /// For a little-endian machine, as wasm is.
  const std::uint8_t* Bytes() const { return reinterpret_cast<const std::uint8_t*>(words_.data()); }

 private:
  std::vector<std::uint32_t> words_;
};

}  // namespace vornalis::web
