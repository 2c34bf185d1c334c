#include <QMenu>

#include "app/event_boundary.h"
#include "app/tform1.h"
#include "ui_tform1.h"

namespace vornalis {

// The bad cell of a failed reading becomes the grid's current one; the message names it.
void TForm1::RecalculateBtnClick(QObject*) {
  ReadGrid();
  try {
    Apply([this] { return session_->Recalculate(); });
  } catch (const CellError& error) {
    ui_->StringGrid1->SetCurrentCell(error.Column(), error.Entry());
    throw;
  }
}

void TForm1::InstallExamples() {
  auto* menu = new QMenu(ui_->ExamplesBtn);
  for (const ChargeExample& example : ChargeExamples()) {
    QAction* entry = menu->addAction(QString::fromUtf8(example.Title));
    connect(entry, &QAction::triggered, this,
            [this, &example, entry] { HandleEvent([&] { ExampleClick(example, entry); }); });
  }
  ui_->ExamplesBtn->setMenu(menu);
}

// The example's texts stay in the grid whatever its recalculation gives.
void TForm1::ExampleClick(const ChargeExample& example, QObject*) {
  ui_->StringGrid1->CommitEdit();  // an open editor would keep its text over the example's
  Apply([&] { return session_->ChooseExample(example); }, Changes::kCells);
}

}  // namespace vornalis
