#include "app/tform1.h"

namespace vornalis {

// Only the view starts again: the mode, the charges and their field lines stay.
void TForm1::ResetViewClick(QObject*) {
  if (!view_.HasMatrixStore()) return;
  EraseFigure();
  view_.SetUpView(kDefaultView, ClientWidth(), ClientHeight());
  ShowLongitude();
  ShowDistance();
  ShowLatitude();
  ShowZoom();
  DrawFigure();
}

}  // namespace vornalis
