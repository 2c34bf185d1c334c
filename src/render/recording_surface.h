#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/drawing_surface.h"

namespace vornalis {

// Keeps what the figure hands to a surface, segments and labels in the order drawn. Text
// sizes are fixed, or measured by another surface so that the label boxes can be found on
// its picture.
class RecordingSurface : public DrawingSurface {
 public:
  struct Item {
    enum class Kind { kSegment, kLabel } kind = Kind::kSegment;
    int pass = 0;
    int id = 0;  // the segment, or the label's charge entry
    // A segment's ends; a label's box, its top-left corner and the pixel past its bottom-right.
    PixelPoint from, to;
    TColor color = clBlack;  // the line's, or the glyphs'
    TColor boxColor = clBlack;
    std::string text;
    int width = 1;                    // a segment's
    ExactPoint exactFrom, exactTo;    // a segment's ends before rounding
    LineMark mark = LineMark::kNone;  // a segment's
  };
  struct Fill {
    PixelRect rect;
    TColor color = clBlack;
  };

  explicit RecordingSurface(std::int32_t textWidth = 0, std::int32_t textHeight = 0,
                            PixelRect clip = {})
      : textWidth_(textWidth), textHeight_(textHeight), clip_(clip) {}
  explicit RecordingSurface(DrawingSurface& metrics) : metrics_(&metrics) {}

  std::vector<Item> items;
  std::vector<Fill> fills;

  std::vector<Item> Segments() const { return Only(Item::Kind::kSegment); }
  std::vector<Item> Labels() const { return Only(Item::Kind::kLabel); }
  void Clear() {
    items.clear();
    fills.clear();
  }

  void DrawSegment(const DrawnSegment& segment) override;
  void DrawLabel(const DrawnLabel& label) override;
  std::int32_t TextWidth(std::string_view text, std::int32_t size) override;
  std::int32_t TextHeight(std::string_view text, std::int32_t size) override;
  PixelRect ClipRect() const override;
  void FillRect(const PixelRect& rect, TColor color) override;

 private:
  std::vector<Item> Only(Item::Kind kind) const;

  std::int32_t textWidth_ = 0, textHeight_ = 0;
  PixelRect clip_;
  DrawingSurface* metrics_ = nullptr;
};

}  // namespace vornalis
