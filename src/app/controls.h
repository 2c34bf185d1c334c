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
};

}  // namespace vornalis
