#include "app/tform1.h"
#include "field/charge_table.h"

namespace vornalis {

// All sixteen cells are converted before any is stored, so a bad cell changes nothing.
void TForm1::RecalculateBtnClick(QObject* Sender) {
  StringGrid1->CommitEdit();
  ChargeTexts texts;
  for (int i = 1; i <= kChargeEntries; ++i) {
    for (int column = 1; column <= 4; ++column) {
      texts[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(column - 1)] =
          StringGrid1->Cells(column, i).toStdString();
    }
  }
  field_.StoreChargeTable(ParseChargeTable(texts, decimalSeparator_));
  FormActivate(Sender);
}

}  // namespace vornalis
