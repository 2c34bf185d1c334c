#include "rgba_mirror.h"

namespace vornalis::web {

namespace {
// wasm is little-endian: the word's bytes in memory are R, G, B, A.
void Convert(const std::uint32_t* pixels, std::uint32_t* words, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t p = pixels[i];
    words[i] = 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
  }
}
}  // namespace

void RgbaMirror::Update(const PixelSurface& surface,
                        const std::vector<PixelSurface::RowRange>& bands) {
  const int width = surface.DeviceWidth();
  std::vector<PixelRect> rects;
  for (const auto& band : bands) rects.push_back({0, band.first, width, band.end});
  Update(surface, rects);
}

void RgbaMirror::Update(const PixelSurface& surface, const std::vector<PixelRect>& rects) {
  const std::size_t width = static_cast<std::size_t>(surface.DeviceWidth());
  const std::size_t size = width * static_cast<std::size_t>(surface.DeviceHeight());
  const std::uint32_t* pixels = surface.Pixels();
  if (words_.size() != size) {
    // A new size: whatever the rectangles say, nothing of the old mirror is valid.
    words_.assign(size, 0);
    Convert(pixels, words_.data(), size);
    return;
  }
  for (const PixelRect& rect : rects) {
    for (int y = rect.top; y < rect.bottom; ++y) {
      const std::size_t at =
          static_cast<std::size_t>(y) * width + static_cast<std::size_t>(rect.left);
      Convert(pixels + at, words_.data() + at, static_cast<std::size_t>(rect.right - rect.left));
    }
  }
}

}  // namespace vornalis::web
