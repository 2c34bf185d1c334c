#include "app/presentation_corner.h"

namespace vornalis {

namespace {
constexpr int kInset = 10;
}  // namespace

PresentationCorner::PresentationCorner(QWidget* parent) : QPushButton(parent) {
  setText(QStringLiteral("\u2715  Show controls"));
  setAccessibleName(QStringLiteral("Show controls"));
  // The keys stay with the window: a click on it must not take them away.
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::ArrowCursor);
  setStyleSheet(
      QStringLiteral("QPushButton { background: rgba(60, 60, 60, 150); color: white; border: none; "
                     "border-radius: 8px; padding: 6px 12px; font-size: 15px; }"
                     "QPushButton:hover { background: rgba(60, 60, 60, 220); }"));
  hide();
  restTimer_.setSingleShot(true);
  restTimer_.setInterval(kRestMs);
  connect(&restTimer_, &QTimer::timeout, this, &PresentationCorner::Fade);
}

void PresentationCorner::SetPresenting(bool presenting) {
  presenting_ = presenting;
  if (presenting) {
    Reveal();  // at first, so the way back is seen
  } else {
    restTimer_.stop();
    hide();
  }
}

void PresentationCorner::Reveal() {
  if (!presenting_) return;
  show();
  raise();
  restTimer_.start();
}

void PresentationCorner::Fade() {
  if (underMouse()) {
    restTimer_.start();
  } else {
    hide();
  }
}

void PresentationCorner::PlaceIn(const QRect& area) {
  adjustSize();
  move(area.right() + 1 - kInset - width(), area.top() + kInset);
}

}  // namespace vornalis
