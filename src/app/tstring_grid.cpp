/*
 * Keeps a grid of texts addressed column first from 0, while the table beneath has one row and one
 * column fewer. Texts live in three places: the table's items, its header items and corner_text_;
 * Cells and SetCells choose the place and subtract 1 from a table or heading index. Headings and
 * corner go through one painting function so that they look alike. Key and editor handling divides
 * Delete and Tab between the grid, its editor and the base class.
 */
#include "app/tstring_grid.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOption>

namespace vornalis {

namespace {

// A section includes its grid line: 50 + 1 = 51 pixels wide and 20 + 1 = 21 high.
constexpr int kSectionWidth = TStringGrid::kCellWidth + TStringGrid::kLineWidth;
constexpr int kSectionHeight = TStringGrid::kCellHeight + TStringGrid::kLineWidth;
constexpr int kLineWidth = TStringGrid::kLineWidth;
constexpr int kTextMargin = 2;

// The style hint arrives as an int carrying a packed colour, hence the cast to QRgb.
QColor GridLineColor(const QWidget* table) {
  QStyleOption option;
  option.initFrom(table);
  return QColor::fromRgba(
      static_cast<QRgb>(table->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, table)));
}

// A fixed cell: button face, its text, and the grid lines on its right and bottom, the same
// lines the table draws for its other cells.
void PaintFixedCell(QPainter& painter, const QRect& rect, const QString& text,
                    const QWidget* widget, const QColor& line) {
  const QPalette& palette = widget->palette();
  painter.fillRect(rect, palette.color(QPalette::Button));
  painter.setPen(palette.color(QPalette::ButtonText));
  painter.setFont(widget->font());
  painter.drawText(rect.adjusted(kTextMargin, 0, -kLineWidth, -kLineWidth),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
  // QRect's right() and bottom() are the last pixels inside it, so the lines stay within the cell:
  // from x = 0 with width 51, this one is at x = 50.
  painter.fillRect(QRect(rect.right(), rect.top(), kLineWidth, rect.height()), line);
  painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), kLineWidth), line);
}

class FixedHeader : public QHeaderView {
 public:
  FixedHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
    // A style's own minimum could exceed the small sizes set below, so it is lowered first.
    setMinimumSectionSize(1);
    setSectionResizeMode(QHeaderView::Fixed);
    setDefaultSectionSize(orientation == Qt::Horizontal ? kSectionWidth : kSectionHeight);
    if (orientation == Qt::Horizontal) {
      setFixedHeight(kSectionHeight);
    } else {
      setFixedWidth(kSectionWidth);
    }
  }

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int section) const override {
    PaintFixedCell(*painter, rect, model()->headerData(section, orientation()).toString(), this,
                   GridLineColor(parentWidget()));
  }
};

}  // namespace

TStringGrid::TStringGrid(QWidget* parent) : QTableWidget(kRows - 1, kColumns - 1, parent) {
  // The frame is painted on the window's colour by the grid itself: a change of focus then
  // never makes the window behind it paint, which would draw the figure again.
  setAutoFillBackground(true);
  setHorizontalHeader(new FixedHeader(Qt::Horizontal, this));
  setVerticalHeader(new FixedHeader(Qt::Vertical, this));
  // A new QTableWidget has null items, and Cells and SetCells use them unchecked, so all 4 + 4 +
  // 16 positions are filled here.
  for (int i = 0; i < kColumns - 1; ++i) setHorizontalHeaderItem(i, new QTableWidgetItem);
  for (int i = 0; i < kRows - 1; ++i) setVerticalHeaderItem(i, new QTableWidgetItem);
  for (int r = 0; r < kRows - 1; ++r) {
    for (int c = 0; c < kColumns - 1; ++c) setItem(r, c, new QTableWidgetItem);
  }

  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // Tab leaves the grid for the next control of the window, as in any other control.
  setTabKeyNavigation(false);
  setCornerButtonEnabled(false);
  setWordWrap(false);

  // QTableView gives no accessor for its corner button, so it is looked up among the direct
  // children. If none is found, the corner's text is still stored but not painted.
  corner_ = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
  if (corner_ != nullptr) corner_->installEventFilter(this);
}

bool TStringGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == corner_ && event->type() == QEvent::Paint) {
    QPainter painter(corner_);
    PaintFixedCell(painter, corner_->rect(), corner_text_, this, GridLineColor(this));
    // Returning true keeps the button's own painting from running over this one.
    return true;
  }
  return QTableWidget::eventFilter(watched, event);
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
  const bool plainDelete = event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier;
  // Delete with a modifier, during an edit or without a current cell is left to the base class.
  if (plainDelete && state() != QAbstractItemView::EditingState && currentItem() != nullptr) {
    currentItem()->setText(QString());
    event->accept();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

void TStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Tab in the editor leaves the grid too, rather than opening the next cell.
  const bool next = hint == QAbstractItemDelegate::EditNextItem;
  if (tabKeyNavigation() || (!next && hint != QAbstractItemDelegate::EditPreviousItem)) {
    QTableWidget::closeEditor(editor, hint);
    return;
  }
  // With the original hint the base class would move on to the neighbouring cell. NoHint only
  // closes the editor; focus then goes forward for EditNextItem and back for EditPreviousItem.
  QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
  focusNextPrevChild(next);
}

QString TStringGrid::Cells(int c, int r) const {
  // A position outside the grid reads as empty text, and SetCells ignores it.
  if (c < 0 || c >= kColumns || r < 0 || r >= kRows) return {};
  if (c == 0 && r == 0) return corner_text_;
  if (r == 0) return horizontalHeaderItem(c - 1)->text();
  if (c == 0) return verticalHeaderItem(r - 1)->text();
  // Cells(2, 3) reads model row 2, column 1. An open editor is that index's widget, and its item
  // keeps the old text until the edit is committed.
  const QModelIndex index = model()->index(r - 1, c - 1);
  if (const auto* editor = qobject_cast<const QLineEdit*>(indexWidget(index))) {
    return editor->text();
  }
  return item(r - 1, c - 1)->text();
}

void TStringGrid::SetCells(int c, int r, const QString& text) {
  if (c < 0 || c >= kColumns || r < 0 || r >= kRows) return;
  if (c == 0 && r == 0) {
    corner_text_ = text;
    if (corner_ != nullptr) corner_->update();
  } else if (r == 0) {
    horizontalHeaderItem(c - 1)->setText(text);
  } else if (c == 0) {
    verticalHeaderItem(r - 1)->setText(text);
  } else {
    item(r - 1, c - 1)->setText(text);
  }
}

QSize TStringGrid::WholeSize() const {
  const int frame = 2 * frameWidth();
  // Header lengths sum the sections whatever the grid's present size: 51 + 4 * 51 = 255 wide and
  // 21 + 4 * 21 = 105 high, plus the frame.
  return {frame + verticalHeader()->width() + horizontalHeader()->length(),
          frame + horizontalHeader()->height() + verticalHeader()->length()};
}

void TStringGrid::SetCurrentCell(int c, int r) {
  // The lower bound is 1 because headings have no table cell that could become current.
  if (c < 1 || c >= kColumns || r < 1 || r >= kRows) return;
  setCurrentCell(r - 1, c - 1);
}

void TStringGrid::CommitEdit() {
  if (state() != QAbstractItemView::EditingState) return;
  QWidget* editor = indexWidget(currentIndex());
  if (editor == nullptr) return;
  // Closing discards the editor, so its text must reach the model first.
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

}  // namespace vornalis
