#include <QMenu>

#include "app/event_boundary.h"
#include "app/tform1.h"
#include "ui_tform1.h"

namespace vornalis {

void TForm1::InstallExamples() {
  auto* menu = new QMenu(ui_->ExamplesBtn);
  for (const ChargeExample& example : ChargeExamples()) {
    QAction* entry = menu->addAction(QString::fromUtf8(example.Title));
    connect(entry, &QAction::triggered, this,
            [this, &example, entry] { HandleEvent([&] { ExampleClick(example, entry); }); });
  }
  ui_->ExamplesBtn->setMenu(menu);
}

// The texts go through the grid, so that an example is read, reported and drawn exactly as
// the same texts typed in would be.
void TForm1::ExampleClick(const ChargeExample& example, QObject* Sender) {
  TStringGrid& grid = *ui_->StringGrid1;
  grid.CommitEdit();  // an open editor would be read instead of the example's text
  for (int i = 1; i <= kChargeEntries; ++i) {
    for (int column = 1; column <= 4; ++column) {
      grid.SetCells(column, i,
                    QString::fromUtf8(example.Cells[static_cast<std::size_t>(i - 1)]
                                                   [static_cast<std::size_t>(column - 1)]));
    }
  }
  RecalculateBtnClick(Sender);
}

}  // namespace vornalis
