#pragma once

#include <QLabel>
#include <QTimer>

namespace vornalis {

// A short note over the figure of a setting just changed, hidden again after a moment. It
// takes neither the focus nor the mouse, so the figure keeps both.
class FigureIndicator : public QLabel {
  Q_OBJECT

 public:
  /// How long a note shows.
  static constexpr int kShownMs = 1500;

  explicit FigureIndicator(QWidget* parent = nullptr);

  /// Shows `text` at the top-left corner of the parent's `area`, for kShownMs from now.
  void Flash(const QString& text, const QRect& area);
  /// Shows `text` at the top middle of `area` until it is hidden.
  void Hold(const QString& text, const QRect& area);

 private:
  QTimer hideTimer_;
};

}  // namespace vornalis
