#pragma once

#include <QDialog>

class QTableWidget;

namespace vornalis {

// The keys, the mouse and the touch gestures, from the table both front ends' help shows.
// Esc or Close ends it.
class HelpDialog : public QDialog {
  Q_OBJECT

 public:
  explicit HelpDialog(QWidget* parent = nullptr);

  /// The table of rows: a section's title spans both columns, then its rows.
  QTableWidget* Table() const { return table_; }

 private:
  QTableWidget* table_;
};

}  // namespace vornalis
