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

}  // namespace vornalis
