#include "app/tform1.h"
#include "ui_tform1.h"
#include "view/format_general.h"

namespace vornalis {

void TForm1::FillChargeGrid() {
  ui_->StringGrid1->SetCells(1, 0, QStringLiteral("charge"));
  ui_->StringGrid1->SetCells(2, 0, QStringLiteral("x"));
  ui_->StringGrid1->SetCells(3, 0, QStringLiteral("y"));
  ui_->StringGrid1->SetCells(4, 0, QStringLiteral("z"));
  for (int i = 1; i <= kChargeEntries; ++i) ui_->StringGrid1->SetCells(0, i, QString::number(i));
  const ChargeTable& charges = field_.Charges();
  for (int i = 1; i <= kChargeEntries; ++i) {
    ui_->StringGrid1->SetCells(1, i, QString::number(charges[i].Charge));
  }
  constexpr Real6 ChargeEntry::*kPositions[] = {&ChargeEntry::ChargeX, &ChargeEntry::ChargeY,
                                                &ChargeEntry::ChargeZ};
  for (int column = 2; column <= 4; ++column) {
    for (int i = 1; i <= kChargeEntries; ++i) {
      const Real6 value = charges[i].*kPositions[column - 2];
      ui_->StringGrid1->SetCells(
          column, i,
          QString::fromStdString(FormatGeneral(value, kPositionDigits, decimalSeparator_)));
    }
  }
}

}  // namespace vornalis
