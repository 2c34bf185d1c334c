#include "app/timage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "app/accessible_controls.h"
#include "app/event_boundary.h"

namespace vornalis {

namespace {
QPoint Position(const QMouseEvent* event) {
  return event->position().toPoint();
}
}  // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {
  InstallAccessibleControls();
  setMouseTracking(true);
}

QImageSurface& TImage::Canvas() {
  if (!surface_.IsCreated()) {
    surface_.Resize(width(), height(), devicePixelRatioF());
    // The picture covers the control, so nothing beneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  return surface_;
}

// Only the part not covered by opaque controls on top (the grid): repainting that too
// would make them paint again, scroll bars and all, for every picture.
void TImage::RepaintPicture(bool now) {
  if (now) {
    repaint(visibleRegion());
  } else {
    update(visibleRegion());
  }
}

void TImage::paintEvent(QPaintEvent*) {
  if (!surface_.IsCreated()) return;
  QPainter painter(this);
  if (hidden_) {
    painter.fillRect(rect(), parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                            : palette().color(QPalette::Window));
    return;
  }
  painter.drawImage(0, 0, surface_.Image());
}

void TImage::mousePressEvent(QMouseEvent* event) {
  const QPoint at = Position(event);
  HandleEvent(
      [&] { emit MouseDown(this, event->button(), event->modifiers().toInt(), at.x(), at.y()); });
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = Position(event);
  HandleEvent([&] { emit MouseMove(this, event->modifiers().toInt(), at.x(), at.y()); });
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = Position(event);
  HandleEvent(
      [&] { emit MouseUp(this, event->button(), event->modifiers().toInt(), at.x(), at.y()); });
}

void TImage::wheelEvent(QWheelEvent* event) {
  const QPoint at = event->position().toPoint();
  HandleEvent([&] {
    emit MouseWheel(this, event->modifiers().toInt(), event->angleDelta().y(), at.x(), at.y());
  });
}

}  // namespace vornalis
