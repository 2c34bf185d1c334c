/*
 * Steps the display mode forwards or backwards in a ring, then draws the figure anew and updates
 * the mode's name and the window's colour.
 */
#include "app/matrix2.h"

namespace vornalis {

void TForm1::ChangeView(QObject*) {
  render_.ApplyDisplayMode();
  EraseFigure();
  DrawFigure();
}

void TForm1::StereoBtn1Click(QObject* Sender) {
  // From kMono the next mode is kStereogram, the other end of the range.
  render_.StereoMode = render_.StereoMode >= kMono ? kStereogram : render_.StereoMode + 1;
  ChangeView(Sender);
  ShowModeName();
  SetColor(render_.BackColor);
}

void TForm1::StereoSpinButtonDownClick(QObject* Sender) {
  render_.StereoMode = render_.StereoMode <= kStereogram ? kMono : render_.StereoMode - 1;
  ChangeView(Sender);
  ShowModeName();
  SetColor(render_.BackColor);
}

void TForm1::SpinButton1UpClick(QObject*) {
  EraseFigure();
  DrawFigure();
}

void TForm1::SpinButton1DownClick(QObject*) {
  EraseFigure();
  DrawFigure();
}

}  // namespace vornalis
