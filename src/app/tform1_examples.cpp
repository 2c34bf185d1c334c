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

// The example's texts stay in the grid whatever its recalculation gives.
void TForm1::ExampleClick(const ChargeExample& example, QObject*) {
  ui_->StringGrid1->CommitEdit();  // an open editor would keep its text over the example's
  Apply([&] { return session_->ChooseExample(example); }, Changes::kCells);
}

}  // namespace vornalis
