#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "render/pixel_surface.h"

namespace vornalis::web {

// A charge label as the page draws it with canvas text: its box in logical pixels and its
// colours as 0xRRGGBB.
struct RecordedLabel {
  std::string text;
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  std::uint32_t fontRgb = 0, boxRgb = 0;
  std::int32_t size = 0;  // the font's height, 0 the page's own
};

// The browser's text engine behind the pixel surface: labels are measured with the page's
// canvas font and recorded, so the page draws them over the pixels where the renderer put
// them.
class LabelRecorder final : public PixelSurface::Host {
 public:
  const std::vector<RecordedLabel>& Labels() const { return labels_; }
  /// Forgets the labels of the last figure: an erase takes them off the picture.
  void Clear() { labels_.clear(); }

  std::int32_t TextWidth(std::string_view text, std::int32_t size) override;
  std::int32_t TextHeight(std::string_view text, std::int32_t size) override;
  void DrawLabel(PixelSurface& surface, const DrawnLabel& label) override;
  std::uint32_t SystemRgb(TColor systemColor) override;

 private:
  struct Size {
    std::int32_t width, height;
  };
  const Size& Measure(std::string_view text, std::int32_t size);

  // A figure draws the same few texts on every step: each is measured by the page once.
  struct Less {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::pair<std::string_view, std::int32_t>(a) <
             std::pair<std::string_view, std::int32_t>(b);
    }
  };
  std::map<std::pair<std::string, std::int32_t>, Size, Less> sizes_;
  std::vector<RecordedLabel> labels_;
};

}  // namespace vornalis::web
