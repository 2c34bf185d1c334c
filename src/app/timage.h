#pragma once

#include <QWidget>

#include "render/qimage_surface.h"
#include "session/figure_canvas.h"

namespace vornalis {

// An image control: an off-screen picture, made at each use of its drawing surface to have
// the control's size and the screen's device pixel ratio, shown as is. Without a picture
// it shows what lies beneath it and only passes on the mouse. Mouse positions are relative to
// the control, in its own (not the device's) pixels; moves are reported with or without a
// button held, wheel turns in eighths of a degree as Qt gives them. As a figure's canvas, the
// picture is drawn while the control shows no half-drawn state: if a drawing fails, the control
// stays hidden until one completes, and shows the window's background at once, as a hidden
// control does, not the picture from before.
class TImage : public QWidget, public FigureCanvas {
  Q_OBJECT

 public:
  explicit TImage(QWidget* parent = nullptr);

  /// The picture's drawing surface; creates the picture anew when the control's size or
  /// ratio changed.
  QImageSurface& Canvas();
  /// While hidden the control shows its parent's background instead of the picture.
  void SetPictureHidden(bool hidden) { hidden_ = hidden; }
  bool IsPictureHidden() const { return hidden_; }
  /// The picture reaches the screen with the next paint, together with whatever else
  /// changed with it (the labels of a step), so that a step costs one paint.
  void RepaintPicture();
  /// How many figures were drawn on the picture.
  long Drawings() const { return drawings_; }

  DrawingSurface& Surface() override { return Canvas(); }
  void DrawingStarts() override;
  void DrawingEnds(bool complete) override;

 signals:
  void MouseDown(QObject* Sender, int Button, int Shift, int X, int Y);
  void MouseMove(QObject* Sender, int Shift, int X, int Y);
  void MouseUp(QObject* Sender, int Button, int Shift, int X, int Y);
  void MouseWheel(QObject* Sender, int Shift, int WheelDelta, int X, int Y);

 protected:
  /// No tooltip while a button is held: it would cover the figure being turned.
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QImageSurface surface_;
  bool hidden_ = false;
  bool screenStale_ = false;  // the screen shows the background, not the picture
  Qt::MouseButtons held_;
  long drawings_ = 0;
};

}  // namespace vornalis
