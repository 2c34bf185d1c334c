#include "app/timage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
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
  setCursor(Qt::OpenHandCursor);  // the figure can be taken hold of and turned
}

// The picture follows the control's size and the screen's ratio; kept while they stay.
QImageSurface& TImage::Canvas() {
  surface_.Resize(width(), height(), devicePixelRatioF());
  // The picture covers the control, so nothing beneath needs painting.
  setAttribute(Qt::WA_OpaquePaintEvent);
  return surface_;
}

// Only what changed since the picture was last shown, and of that only the part not covered
// by opaque controls on top (the grid): repainting those too would make them paint again,
// scroll bars and all, for every picture.
void TImage::RepaintPicture() {
  QRegion region = visibleRegion();
  const std::vector<QRect> changed = surface_.TakeChanged();
  if (!screenStale_) {
    QRegion picture;
    if (surface_.Image().devicePixelRatio() == 1.0) {
      picture.setRects(changed.data(), static_cast<int>(changed.size()));  // banded already
    } else {
      for (const QRect& part : changed) picture += part;
    }
    region &= picture;
  }
  screenStale_ = false;
  if (!region.isEmpty()) update(region);
}

void TImage::DrawingStarts() {
  ++drawings_;
  hidden_ = true;
}

void TImage::DrawingEnds(bool complete) {
  if (complete) {
    surface_.Finish();
    hidden_ = false;
  }
  RepaintPicture();
}

bool TImage::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && held_ != Qt::NoButton) {
    event->ignore();
    return true;
  }
  return QWidget::event(event);
}

void TImage::paintEvent(QPaintEvent* event) {
  if (!surface_.IsCreated()) return;
  QPainter painter(this);
  if (hidden_) {
    painter.fillRect(rect(), parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                            : palette().color(QPalette::Window));
    screenStale_ = true;
    return;
  }
  const QImage& image = surface_.Image();
  if (image.devicePixelRatio() != 1.0) {
    painter.drawImage(0, 0, image);  // the paint's clip keeps it to the changed part
    return;
  }
  // Rectangle by rectangle: a copy under a clip of many rectangles goes span by span.
  for (const QRect& part : event->region()) {
    painter.setClipRect(part);
    painter.drawImage(part.topLeft(), image, part);
  }
}

void TImage::mousePressEvent(QMouseEvent* event) {
  held_ = event->buttons();
  setCursor(Qt::ClosedHandCursor);
  QToolTip::hideText();
  const QPoint at = Position(event);
  HandleEvent(
      [&] { emit MouseDown(this, event->button(), event->modifiers().toInt(), at.x(), at.y()); });
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = Position(event);
  HandleEvent([&] { emit MouseMove(this, event->modifiers().toInt(), at.x(), at.y()); });
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  held_ = event->buttons();
  if (held_ == Qt::NoButton) setCursor(Qt::OpenHandCursor);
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
