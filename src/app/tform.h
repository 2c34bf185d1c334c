#pragma once

#include <QWidget>

#include "render/colors.h"

namespace vornalis {

// A top-level window whose activation, resize, paint and destroy events reach handlers bound
// in its description. The activation event is delivered once, on the first activation: the
// program has no other window, so coming back to it is no activation of its own.
class TForm : public QWidget {
  Q_OBJECT

 public:
  explicit TForm(QWidget* parent = nullptr);

  /// The window's background colour.
  void SetColor(TColor color);
  TColor Color() const { return color_; }

 signals:
  void OnActivate();
  void OnResize();
  void OnPaint();
  void OnDestroy();

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  /// Runs the destroy event; the derived window calls it from its destructor.
  void Destroy();

 private:
  TColor color_ = clBlack;
  bool activated_ = false;
  bool destroyed_ = false;
};

}  // namespace vornalis
