#pragma once

#include <QRect>
#include <QTimer>
#include <QWidget>
#include <chrono>

namespace vornalis {

// Two stacked arrow buttons in one control. A click on a half fires its signal once on
// release; holding a half repeats it. With the keyboard focus, Up and Down fire the halves
// and Space fires the half with the focus mark.
class TSpinButton : public QWidget {
  Q_OBJECT

 public:
  enum class Half { kNone, kUp, kDown };

  static constexpr std::chrono::milliseconds kRepeatDelay{400};
  static constexpr std::chrono::milliseconds kRepeatInterval{100};
  static constexpr int kGlyphWidth = 9;
  static constexpr int kGlyphHeight = 6;

  explicit TSpinButton(QWidget* parent = nullptr);

  QSize sizeHint() const override { return {17, 17}; }

  QRect HalfRect(Half half) const;
  Half HalfAt(QPoint pos) const;
  Half FocusedHalf() const { return focused_; }
  /// Fires a half once, as a click on it does (a screen reader's press).
  void Press(Half half) { Fire(half); }

  // The timer behind the repeat of a held half; tests fire its timeout instead of waiting.
  QTimer& RepeatTimer() { return repeat_; }

 signals:
  void UpClick();
  void DownClick();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Fire(Half half);
  void RepeatTick();
  void CancelPress();
  void PaintHalf(QPainter& painter, Half half);

  Half pressed_ = Half::kNone;
  bool pressed_over_ = false;
  Half focused_ = Half::kUp;
  QTimer repeat_;
};

}  // namespace vornalis
