#include <QRect>
#include <algorithm>

#include "app/presentation_corner.h"
#include "app/tform1.h"
#include "ui_tform1.h"

namespace vornalis {

namespace {
// The drawing area starts this far below the lowest control, as it did below the labels.
constexpr int kDrawingAreaGap = 2;
// Image2 catches the mouse over the drawing area from this far right of and below its corner.
constexpr int kImage2Offset = 8;
// The smallest window keeps the controls' left margin on their right and below them.
constexpr int kMargin = 8;
// The restored window shows at least the drawing area the figure was first drawn for.
constexpr int kRestoredAreaWidth = 799;
constexpr int kRestoredAreaHeight = 479;
constexpr int kRestoredLeft = 46;
constexpr int kRestoredTop = 147;
}  // namespace

QRect TForm1::ControlsBounds() const {
  QRect bounds;
  for (const QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // A menu or dialog made with the window as its parent is a window of its own.
    if (control->isWindow() || control == ui_->Image1 || control == ui_->Image2) continue;
    bounds |= control->geometry();
  }
  return bounds;
}

// The grid's size follows its sections and frame, so it shows every cell whatever the
// style; the drawing area then takes everything below the controls, or the whole window
// in presentation view.
void TForm1::LayOutControls() {
  ui_->StringGrid1->resize(ui_->StringGrid1->WholeSize());
  const int top = IsPresenting() ? 0 : ControlsBounds().bottom() + 1 + kDrawingAreaGap;
  // Never empty: a picture of no pixels could not be drawn on.
  const QRect area(0, top, std::max(width(), 1), std::max(height() - top, 1));
  ui_->Image1->setGeometry(area);
  ui_->Image2->setGeometry(area.translated(kImage2Offset, kImage2Offset));
  if (corner_ != nullptr) corner_->PlaceIn(ui_->Image1->rect());
}

void TForm1::SetUpWindowSize() {
  LayOutControls();
  const QRect controls = ControlsBounds();
  setMinimumSize(controls.right() + 1 + kMargin, controls.bottom() + 1 + kMargin);
  setGeometry(kRestoredLeft, kRestoredTop, std::max(kRestoredAreaWidth, minimumWidth()),
              ui_->Image1->y() + kRestoredAreaHeight);
}

}  // namespace vornalis
