/*
 * Fills a two-column, read-only table once, in the constructor, from HelpSections(): a section
 * becomes a title row across both columns, followed by one row per entry. Text and Item turn the
 * sections' UTF-8 views into the cells.
 */
#include "app/help_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "session/help_table.h"

namespace vornalis {

namespace {
constexpr int kWidth = 760;
constexpr int kHeight = 560;

QString Text(std::string_view text) {
  // The size is passed along because a string_view need not end in a null character.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Table items are plain text: nothing in them is read as markup.
QTableWidgetItem* Item(std::string_view text) {
  auto* item = new QTableWidgetItem(Text(text));
  item->setFlags(Qt::ItemIsEnabled);
  return item;
}
}  // namespace

HelpDialog::HelpDialog(QWidget* parent) : QDialog(parent), table_(new QTableWidget(this)) {
  setWindowTitle(QStringLiteral("Vornalis help"));
  table_->setColumnCount(2);
  table_->setHorizontalHeaderLabels({QStringLiteral("Key or gesture"), QStringLiteral("Does")});
  table_->verticalHeader()->hide();
  table_->setWordWrap(true);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setAccessibleName(QStringLiteral("Keys, mouse and touch"));
  int row = 0;
  for (const HelpSection& section : HelpSections()) {
    // The rows must exist before setItem can fill them. A first section of 3 entries makes 4 rows,
    // its title in row 0 and its entries in rows 1 to 3, so the next title lands in row 4.
    table_->setRowCount(row + 1 + static_cast<int>(section.rows.size()));
    QTableWidgetItem* title = Item(section.title);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    table_->setItem(row, 0, title);
    table_->setSpan(row, 0, 1, 2);
    ++row;
    for (const HelpRow& help : section.rows) {
      table_->setItem(row, 0, Item(help.keys));
      table_->setItem(row, 1, Item(help.does));
      ++row;
    }
  }
  table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  // Though hidden, this header still sets the row heights, so wrapped text gets the height it
  // needs.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Close has the reject role, so its click arrives here as rejected.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addWidget(buttons);
  resize(kWidth, kHeight);
}

}  // namespace vornalis
