#include "rgba_mirror.h"

namespace vornalis::web {

void RgbaMirror::Update(const PixelSurface& surface,
                        const std::vector<PixelSurface::RowRange>& bands) {
  const std::size_t width = static_cast<std::size_t>(surface.DeviceWidth());
  const std::size_t size = width * static_cast<std::size_t>(surface.DeviceHeight());
  if (words_.size() != size) words_.assign(size, 0);
  const std::uint32_t* pixels = surface.Pixels();
  for (const auto& band : bands) {
    for (std::size_t i = static_cast<std::size_t>(band.first) * width,
                     end = static_cast<std::size_t>(band.end) * width;
         i < end; ++i) {
      const std::uint32_t p = pixels[i];
      // wasm is little-endian: the word's bytes in memory are R, G, B, A.
      words_[i] = 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
  }
}

}  // namespace vornalis::web
