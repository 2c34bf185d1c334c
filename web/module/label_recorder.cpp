#include "label_recorder.h"

#include "browser_text_metrics.h"

namespace vornalis::web {

namespace {
constexpr std::uint8_t kSystemWindowText = 0x08;
// The window's light face, so that the page's picture matches its background.
constexpr std::uint32_t kFaceRgb = 0xFFEFEFEFu;
constexpr std::uint32_t kTextRgb = 0xFF000000u;
// Glyphs may reach past their advance box: the band they are drawn in must be copied again
// once they are erased.
constexpr std::int32_t kInkMargin = 2;
}  // namespace

const LabelRecorder::Size& LabelRecorder::Measure(std::string_view text, std::int32_t size) {
  const auto found = sizes_.find(std::pair(text, size));
  if (found != sizes_.end()) return found->second;
  const Size measured{BrowserTextWidth(text, size), BrowserTextHeight(text, size)};
  return sizes_.emplace(std::pair(std::string(text), size), measured).first->second;
}

std::int32_t LabelRecorder::TextWidth(std::string_view text, std::int32_t size) {
  return Measure(text, size).width;
}

std::int32_t LabelRecorder::TextHeight(std::string_view text, std::int32_t size) {
  return Measure(text, size).height;
}

void LabelRecorder::DrawLabel(PixelSurface& surface, const DrawnLabel& label) {
  const Size& size = Measure(label.text, label.size);
  labels_.push_back({std::string(label.text), label.at.x, label.at.y, size.width, size.height,
                     surface.Rgb(label.fontColor) & 0xFFFFFFu,
                     surface.Rgb(label.boxColor) & 0xFFFFFFu, label.size});
  surface.MarkWritten({label.at.x - kInkMargin, label.at.y - kInkMargin,
                       label.at.x + size.width + kInkMargin,
                       label.at.y + size.height + kInkMargin});
}

std::uint32_t LabelRecorder::SystemRgb(TColor systemColor) {
  return (systemColor & 0xFFu) == kSystemWindowText ? kTextRgb : kFaceRgb;
}

}  // namespace vornalis::web
