#pragma once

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

}  // namespace vornalis
