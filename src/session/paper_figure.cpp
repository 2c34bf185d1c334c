/*
 * Draws the figure once into a recording, by way of a paper surface, then flattens the recording
 * into groups of eight numbers, with the label texts kept apart. Fills go in first, then segments
 * and labels in recorded order.
 */
#include "session/paper_figure.h"

#include "render/paper_surface.h"
#include "render/recording_surface.h"

namespace vornalis {

void PaperFigure::Record(const Renderer& renderer, DrawingSurface& metrics, const RgbOf& rgb) {
  RecordingSurface recording(metrics);
  {
    PaperSurface paper(recording, renderer.BackColor());
    renderer.EraseFigure(paper);
    renderer.DrawFigure(paper);
  }
  // Earlier contents go, so recording again replaces the figure rather than adding to it.
  items_.clear();
  texts_.clear();
  // Each push must hand in exactly eight numbers, padded with zeros, because ItemCount divides by
  // that size.
  const auto push = [this](std::initializer_list<double> item) {
    items_.insert(items_.end(), item);
  };
  for (const RecordingSurface::Fill& fill : recording.fills) {
    push({kFill, static_cast<double>(fill.rect.left), static_cast<double>(fill.rect.top),
          static_cast<double>(fill.rect.right), static_cast<double>(fill.rect.bottom),
          static_cast<double>(rgb(fill.color)), 0, 0});
  }
  // A pixel covers p to p + 1 and is where a projected point lies nearest p.
  constexpr double kCentre = 0.5;
  for (const RecordingSurface::Item& item : recording.items) {
    if (item.kind == RecordingSurface::Item::Kind::kSegment) {
      push({kSegment, item.exactFrom.x + kCentre, item.exactFrom.y + kCentre,
            item.exactTo.x + kCentre, item.exactTo.y + kCentre,
            static_cast<double>(rgb(item.color)), static_cast<double>(item.width), 0});
    } else {
      // The index is the count of texts before this one is appended, so the first label gets 0.
      push({kLabel, static_cast<double>(item.from.x), static_cast<double>(item.from.y),
            static_cast<double>(item.to.x), static_cast<double>(item.to.y),
            static_cast<double>(rgb(item.color)), static_cast<double>(rgb(item.boxColor)),
            static_cast<double>(texts_.size())});
      texts_.push_back(item.text);
    }
  }
}

}  // namespace vornalis
