/*
 * Passes a window's activation, resize, paint and destruction on as signals, emitted inside
 * HandleEvent; resize and paint go to QWidget first.
 */
#include "app/tform.h"

#include <QEvent>
#include <QPalette>

#include "app/event_boundary.h"
#include "render/qimage_surface.h"

namespace vornalis {

TForm::TForm(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  SetColor(clBlack);
}

void TForm::SetColor(TColor color) {
  color_ = color;
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(color));
  setPalette(palette);
}

bool TForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && !activated_) {
    // Set before the signal, so an activation that arrives during the handler does not emit it
    // again.
    activated_ = true;
    HandleEvent([this] { emit OnActivate(); });
  }
  return QWidget::event(event);
}

void TForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  HandleEvent([this] { emit OnResize(); });
}

void TForm::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  HandleEvent([this] { emit OnPaint(); });
}

void TForm::Destroy() {
  // OnDestroy is emitted at most once, however often this is called.
  if (destroyed_) return;
  destroyed_ = true;
  HandleEvent([this] { emit OnDestroy(); });
}

}  // namespace vornalis
