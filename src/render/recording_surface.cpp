/*
 * Turns drawing calls into entries of two lists that grow until cleared, and paints nothing. Fills
 * go to a list of their own, so their order relative to segments and labels is not kept.
 */
#include "render/recording_surface.h"

namespace vornalis {

void RecordingSurface::DrawSegment(const DrawnSegment& segment) {
  // Values go by position and must follow the field order of Item; clBlack and the empty text are
  // fillers a segment has no use for.
  items.push_back({Item::Kind::kSegment,
                   segment.pass,
                   segment.segment,
                   segment.from,
                   segment.to,
                   segment.color,
                   clBlack,
                   {},
                   segment.width,
                   segment.exactFrom,
                   segment.exactTo,
                   segment.mark});
}

void RecordingSurface::DrawLabel(const DrawnLabel& label) {
  // With fixed sizes 30 and 12, a label at (10, 20) ends at (40, 32), so its last pixel is (39,
  // 31).
  const PixelPoint end{label.at.x + TextWidth(label.text, label.size),
                       label.at.y + TextHeight(label.text, label.size)};
  items.push_back({Item::Kind::kLabel,
                   label.pass,
                   label.entry,
                   label.at,
                   end,
                   label.fontColor,
                   label.boxColor,
                   std::string(label.text),
                   1,
                   {},
                   {}});
}

std::int32_t RecordingSurface::TextWidth(std::string_view text, std::int32_t size) {
  // The measuring surface is not owned and must outlive this one.
  return metrics_ != nullptr ? metrics_->TextWidth(text, size) : textWidth_;
}

std::int32_t RecordingSurface::TextHeight(std::string_view text, std::int32_t size) {
  return metrics_ != nullptr ? metrics_->TextHeight(text, size) : textHeight_;
}

PixelRect RecordingSurface::ClipRect() const {
  return metrics_ != nullptr ? metrics_->ClipRect() : clip_;
}

void RecordingSurface::FillRect(const PixelRect& rect, TColor color) {
  fills.push_back({rect, color});
}

// Returns copies in drawing order, which stay valid after Clear.
std::vector<RecordingSurface::Item> RecordingSurface::Only(Item::Kind kind) const {
  std::vector<Item> only;
  for (const Item& item : items) {
    if (item.kind == kind) only.push_back(item);
  }
  return only;
}

}  // namespace vornalis
