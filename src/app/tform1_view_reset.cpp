#include "app/tform1.h"

namespace vornalis {

// Activation and the reset share it, so the reset shows exactly the view activation shows.
void TForm1::SetUpStartView() {
  view_.SetUpView(kDefaultView, render_.ImageWidth(), render_.ImageHeight());
  ShowLongitude();
  ShowDistance();
  ShowLatitude();
  ShowZoom();
}

// Only the view starts again: the mode, the charges and their field lines stay.
void TForm1::ResetViewClick(QObject*) {
  if (!view_.IsReady()) return;
  EraseFigure();
  SetUpStartView();
  DrawFigure();
}

}  // namespace vornalis
