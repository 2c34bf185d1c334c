#pragma once

#include <QPushButton>
#include <QTimer>

namespace vornalis {

// The one control over the figure in presentation view: it brings the window's controls
// back. It shows while the mouse moves and hides once the mouse has rested a while, so the
// figure stands alone in front of a class.
class PresentationCorner : public QPushButton {
  Q_OBJECT

 public:
  /// How long it stays after the mouse last moved.
  static constexpr int kRestMs = 2500;

  explicit PresentationCorner(QWidget* parent = nullptr);

  /// In presentation view it may show; outside it never does.
  void SetPresenting(bool presenting);
  bool IsPresenting() const { return presenting_; }
  /// The mouse moved: shown (while presenting) until it rests again.
  void Reveal();
  /// Keeps it at the top-right corner of the parent's `area`.
  void PlaceIn(const QRect& area);

 private:
  /// Hides it, unless the mouse is on it: then it waits for the next rest.
  void Fade();

  QTimer restTimer_;
  bool presenting_ = false;
};

}  // namespace vornalis
