#include "app/figure_indicator.h"

#include <algorithm>

namespace vornalis {

namespace {
// Far enough from the figure's corner to read as a note over it, not part of it.
constexpr int kInset = 10;
}  // namespace

FigureIndicator::FigureIndicator(QWidget* parent) : QLabel(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setTextFormat(Qt::PlainText);
  // Dark and half see-through, so it reads on every mode's background and hides little.
  setStyleSheet(
      QStringLiteral("QLabel { background: rgba(0, 0, 0, 170); color: white; "
                     "border-radius: 8px; padding: 6px 14px; font-size: 20px; }"));
  hide();
  hideTimer_.setSingleShot(true);
  hideTimer_.setInterval(kShownMs);
  connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
}

void FigureIndicator::Flash(const QString& text, const QRect& area) {
  setText(text);
  adjustSize();
  move(area.topLeft() + QPoint(kInset, kInset));
  show();
  raise();
  hideTimer_.start();
}

void FigureIndicator::Hold(const QString& text, const QRect& area) {
  hideTimer_.stop();
  setText(text);
  // A narrow figure wraps the text rather than cutting it.
  setWordWrap(true);
  setMaximumWidth(std::max(1, area.width() - 2 * kInset));
  adjustSize();
  move(area.left() + (area.width() - width()) / 2, area.top() + kInset);
  show();
  raise();
}

}  // namespace vornalis
