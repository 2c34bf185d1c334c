#pragma once

#include <QLabel>
#include <QPushButton>

namespace vornalis {

// A push button whose click reaches its handler through the program's error boundary.
class TButton : public QPushButton {
  Q_OBJECT

 public:
  explicit TButton(QWidget* parent = nullptr);

 signals:
  void Click();
};

// A fixed-size label with centred text on white.
class TLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TLabel(QWidget* parent = nullptr);

  /// Shows the text and tells a screen reader the value changed: a label with its own
  /// accessible name does not announce a new text by itself.
  void SetCaption(const QString& text);
};

}  // namespace vornalis
