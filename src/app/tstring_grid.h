#pragma once

#include <QString>
#include <QTableWidget>

class QAbstractButton;

namespace vornalis {

// A 5 x 5 grid of texts whose row 0 and column 0 are fixed headings: the headings are the
// table's header sections, cell (0, 0) its corner, so they neither scroll away nor edit.
// The sixteen other cells are edited in place.
class TStringGrid : public QTableWidget {
  Q_OBJECT

 public:
  static constexpr int kColumns = 5;
  static constexpr int kRows = 5;
  static constexpr int kCellWidth = 50;
  static constexpr int kCellHeight = 20;
  static constexpr int kLineWidth = 1;

  explicit TStringGrid(QWidget* parent = nullptr);

  // Cell (c, r), column first, both from 0; row 0 and column 0 are the headings. A cell
  // being edited reads as the text in its editor, as the user sees it.
  QString Cells(int c, int r) const;
  void SetCells(int c, int r, const QString& text);
  /// The size that shows every row and column, headings and frame included, with no
  /// scroll bar: it follows the sections' sizes and the style's frame.
  QSize WholeSize() const;
  /// Makes cell (c, r) of the sixteen editable ones the current cell.
  void SetCurrentCell(int c, int r);

  // Ends an edit in progress, keeping the typed text.
  void CommitEdit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  /// Delete clears the current cell; in its editor Delete deletes characters as usual.
  void keyPressEvent(QKeyEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  QAbstractButton* corner_ = nullptr;
  QString corner_text_;
};

}  // namespace vornalis
