#pragma once

#include <QImage>
#include <set>
#include <utility>

namespace vornalis {

// The pixels of a picture that are not its background.
inline std::set<std::pair<int, int>> Ink(const QImage& image, QRgb background) {
  std::set<std::pair<int, int>> ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != background) ink.insert({x, y});
    }
  }
  return ink;
}

}  // namespace vornalis
