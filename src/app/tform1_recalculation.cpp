#include "app/tform1.h"
#include "field/charge_table.h"
#include "ui_tform1.h"

namespace vornalis {

// All sixteen cells are converted before any is stored, so a bad cell changes nothing. The
// bad cell becomes the grid's current one and the message names it. The view and the mode
// stay as the user left them: only the field lines are new.
void TForm1::RecalculateBtnClick(QObject*) {
  ui_->StringGrid1->CommitEdit();
  ChargeTexts texts;
  for (int i = 1; i <= kChargeEntries; ++i) {
    for (int column = 1; column <= 4; ++column) {
      texts[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(column - 1)] =
          ui_->StringGrid1->Cells(column, i).toStdString();
    }
  }
  ChargeTable table;
  try {
    table = ParseChargeTable(texts, decimalSeparator_);
  } catch (const ChargeCellError& error) {
    ui_->StringGrid1->SetCurrentCell(error.Column(), error.Entry());
    const QString cell = QStringLiteral("Row %1, %2")
                             .arg(error.Entry())
                             .arg(ui_->StringGrid1->Cells(error.Column(), 0));
    throw Error(error.Text(), cell.toStdString());
  }
  field_.StoreChargeTable(table);
  defaultsInstalled_ = true;  // even before the first activation, the table read is the one
  PrepareFieldLines();
  FillChargeGrid();
  mouse_.MouseHeld = false;
  if (!view_.IsReady()) return;  // the first activation draws them
  EraseFigure();
  DrawFigure();
}

}  // namespace vornalis
