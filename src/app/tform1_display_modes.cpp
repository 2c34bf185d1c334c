#include "app/tform1.h"
#include "ui_tform1.h"

namespace vornalis {

// The mode's colours and shift are in place: a fresh picture in them.
void TForm1::ChangeView(QObject*) {
  EraseFigure();
  DrawFigure();
}

void TForm1::StereoBtn1Click(QObject* Sender) {
  const std::int32_t mode = render_.StereoMode();
  SwitchMode(mode >= kMono ? kStereogram : mode + 1, Sender);
}

void TForm1::StereoSpinButtonDownClick(QObject* Sender) {
  const std::int32_t mode = render_.StereoMode();
  SwitchMode(mode <= kStereogram ? kMono : mode - 1, Sender);
}

void TForm1::SwitchMode(std::int32_t mode, QObject* sender) {
  render_.SetStereoMode(mode);
  ChangeView(sender);
  ShowDisplayMode();
}

void TForm1::ShowDisplayMode() {
  ui_->StereoLabel->SetCaption(QString::fromUtf8(ModeNames[render_.StereoMode()]));
  SetColor(render_.BackColor());
}

}  // namespace vornalis
