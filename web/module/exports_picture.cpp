#include <emscripten/emscripten.h>

#include <cstdint>
#include <vector>

#include "rgba_mirror.h"
#include "the_figure.h"

using vornalis::web::TheFigure;

namespace {
std::vector<std::int32_t>& Bands() {
  static std::vector<std::int32_t> bands;
  return bands;
}

vornalis::web::RgbaMirror& Mirror() {
  static vornalis::web::RgbaMirror mirror;
  return mirror;
}
}  // namespace

extern "C" {

/// Device pixels 0xAARRGGBB, rows top to bottom, DeviceWidth to a row.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* vn_pixels() {
  return TheFigure().Canvas().Picture().Pixels();
}

EMSCRIPTEN_KEEPALIVE int vn_device_width() {
  return TheFigure().Canvas().Picture().DeviceWidth();
}

EMSCRIPTEN_KEEPALIVE int vn_device_height() {
  return TheFigure().Canvas().Picture().DeviceHeight();
}

/// The rows changed since the last call, as pairs first, end in vn_bands, brought into
/// vn_rgba; their count.
EMSCRIPTEN_KEEPALIVE int vn_take_bands() {
  std::vector<std::int32_t>& bands = Bands();
  bands.clear();
  vornalis::PixelSurface& surface = TheFigure().Canvas().Picture();
  const auto ranges = surface.TakeChangedBands();
  Mirror().Update(surface, ranges);
  for (const auto& range : ranges) {
    bands.push_back(range.first);
    bands.push_back(range.end);
  }
  return static_cast<int>(bands.size() / 2);
}

/// The picture as R, G, B, A bytes, rows top to bottom, as of the last vn_take_bands.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* vn_rgba() {
  return Mirror().Bytes();
}

EMSCRIPTEN_KEEPALIVE const std::int32_t* vn_bands() {
  return Bands().data();
}

EMSCRIPTEN_KEEPALIVE int vn_label_count() {
  return static_cast<int>(TheFigure().Canvas().Labels().Labels().size());
}

EMSCRIPTEN_KEEPALIVE const char* vn_label_text(int index) {
  const auto& labels = TheFigure().Canvas().Labels().Labels();
  if (index < 0 || static_cast<std::size_t>(index) >= labels.size()) return "";
  return labels[static_cast<std::size_t>(index)].text.c_str();
}

/// A label's box in logical pixels and its colours: left, top, width, height, font 0xRRGGBB,
/// box 0xRRGGBB.
EMSCRIPTEN_KEEPALIVE const std::int32_t* vn_label_box(int index) {
  static std::int32_t box[6];
  const auto& labels = TheFigure().Canvas().Labels().Labels();
  if (index < 0 || static_cast<std::size_t>(index) >= labels.size()) return nullptr;
  const auto& label = labels[static_cast<std::size_t>(index)];
  box[0] = label.left;
  box[1] = label.top;
  box[2] = label.width;
  box[3] = label.height;
  box[4] = static_cast<std::int32_t>(label.fontRgb);
  box[5] = static_cast<std::int32_t>(label.boxRgb);
  return box;
}

}  // extern "C"
