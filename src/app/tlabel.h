#pragma once

#include <QLabel>

namespace vornalis {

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
