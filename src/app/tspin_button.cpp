#include "app/tspin_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include "app/accessible_controls.h"
#include "app/event_boundary.h"

namespace vornalis {

TSpinButton::TSpinButton(QWidget* parent) : QWidget(parent) {
  // Painted on the window's colour by itself: a press or a hover then never makes the
  // window behind it paint, which would draw the figure again.
  setAutoFillBackground(true);
  InstallAccessibleControls();
  setFocusPolicy(Qt::StrongFocus);
  repeat_.setTimerType(Qt::PreciseTimer);
  connect(&repeat_, &QTimer::timeout, this, &TSpinButton::RepeatTick);
}

QRect TSpinButton::HalfRect(Half half) const {
  const int upper = height() / 2;
  switch (half) {
    case Half::kUp:
      return {0, 0, width(), upper};
    case Half::kDown:
      return {0, upper, width(), height() - upper};
    case Half::kNone:
      break;
  }
  return {};
}

TSpinButton::Half TSpinButton::HalfAt(QPoint pos) const {
  if (HalfRect(Half::kUp).contains(pos)) return Half::kUp;
  if (HalfRect(Half::kDown).contains(pos)) return Half::kDown;
  return Half::kNone;
}

void TSpinButton::Fire(Half half) {
  if (!isEnabled()) return;
  if (half == Half::kUp) HandleEvent([this] { emit UpClick(); });
  if (half == Half::kDown) HandleEvent([this] { emit DownClick(); });
}

void TSpinButton::RepeatTick() {
  repeat_.setInterval(kRepeatInterval);
  // Like a button, a held half only acts while the pointer is over it.
  if (pressed_ != Half::kNone && pressed_over_) Fire(pressed_);
}

void TSpinButton::CancelPress() {
  repeat_.stop();
  if (pressed_ == Half::kNone) return;
  pressed_ = Half::kNone;
  pressed_over_ = false;
  update();
}

bool TSpinButton::event(QEvent* event) {
  // A modal box (an error shown by a handler, say) takes the mouse away: the release will
  // never come, so the held half must not go on repeating behind the box.
  if (event->type() == QEvent::WindowBlocked) CancelPress();
  return QWidget::event(event);
}

void TSpinButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || pressed_ != Half::kNone) {
    QWidget::mousePressEvent(event);
    return;
  }
  const Half half = HalfAt(event->position().toPoint());
  if (half == Half::kNone) return;
  pressed_ = half;
  pressed_over_ = true;
  focused_ = half;
  repeat_.start(kRepeatDelay);
  update();
}

void TSpinButton::mouseMoveEvent(QMouseEvent* event) {
  if (pressed_ == Half::kNone) return;
  const bool over = HalfAt(event->position().toPoint()) == pressed_;
  if (over == pressed_over_) return;
  pressed_over_ = over;
  update();
}

void TSpinButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || pressed_ == Half::kNone) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  const Half half = pressed_;
  const bool over = HalfAt(event->position().toPoint()) == half;
  CancelPress();
  if (over) Fire(half);
}

void TSpinButton::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
      focused_ = Half::kUp;
      break;
    case Qt::Key_Down:
      focused_ = Half::kDown;
      break;
    case Qt::Key_Space:
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  update();
  Fire(focused_);
}

void TSpinButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange && !isEnabled()) CancelPress();
  QWidget::changeEvent(event);
}

void TSpinButton::hideEvent(QHideEvent* event) {
  CancelPress();
  QWidget::hideEvent(event);
}

void TSpinButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintHalf(painter, Half::kUp);
  PaintHalf(painter, Half::kDown);
}

void TSpinButton::PaintHalf(QPainter& painter, Half half) {
  const QRect face = HalfRect(half);
  const bool down = pressed_ == half && pressed_over_;

  QStyleOptionButton option;
  option.initFrom(this);
  option.rect = face;
  // Focus is shown by the mark on one half, not by the style on both.
  option.state &= ~QStyle::State_HasFocus;
  option.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
  style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

  if (hasFocus() && focused_ == half) {
    // A dotted frame, drawn whichever way the focus came (the style draws its own only
    // after a key press), inset 1 pixel vertically so it passes above and below the glyph.
    QPen pen(palette().color(QPalette::Highlight), 0);
    pen.setDashPattern({1, 1});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(face.adjusted(2, 1, -3, -2));
  }

  // The glyph: a 9 x 6 box with a 1-pixel margin, holding a triangle 7 pixels at its base
  // and 4 rows high, drawn pixel by pixel so it stays crisp at this size.
  const QColor ink =
      isEnabled() ? QColor(Qt::black) : palette().color(QPalette::Disabled, QPalette::ButtonText);
  const int left = face.left() + (face.width() - kGlyphWidth) / 2;
  const int top = face.top() + (face.height() - kGlyphHeight) / 2;
  const int centre = left + kGlyphWidth / 2;
  constexpr int kRows = 4;
  for (int row = 0; row < kRows; ++row) {
    const int half_width = half == Half::kUp ? row : kRows - 1 - row;
    painter.fillRect(QRect(centre - half_width, top + 1 + row, 2 * half_width + 1, 1), ink);
  }
}

}  // namespace vornalis
