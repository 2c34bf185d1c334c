#include "app/tform1.h"
#include "ui_tform1.h"

namespace vornalis {

// The mode's colours and shift are in place: a fresh picture in them.
void TForm1::ChangeView(QObject*) {
  EraseFigure();
  DrawFigure();
}

void TForm1::StereoBtn1Click(QObject* Sender) {
  SwitchMode(NextDisplayMode(render_.StereoMode()), Sender);
}

void TForm1::StereoSpinButtonDownClick(QObject* Sender) {
  SwitchMode(PreviousDisplayMode(render_.StereoMode()), Sender);
}

void TForm1::SwitchMode(DisplayMode mode, QObject* sender) {
  render_.SetStereoMode(mode);
  ChangeView(sender);
  ShowDisplayMode();
}

void TForm1::ShowDisplayMode() {
  ui_->StereoLabel->SetCaption(QString::fromUtf8(ModeNames(render_.StereoMode())));
  SetColor(render_.BackColor());
}

}  // namespace vornalis
