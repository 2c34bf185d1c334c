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

void TForm1::LineWidthUpClick(QObject* Sender) {
  SwitchLineWidth(render_.LineWidth() + 1, Sender);
}

void TForm1::LineWidthDownClick(QObject* Sender) {
  SwitchLineWidth(render_.LineWidth() - 1, Sender);
}

// At either end of the range the key does nothing, not even a redraw.
void TForm1::SwitchLineWidth(int width, QObject* sender) {
  const int before = render_.LineWidth();
  render_.SetLineWidth(width);
  if (render_.LineWidth() != before) ChangeView(sender);
}

void TForm1::ShowDisplayMode() {
  ui_->StereoLabel->SetCaption(QString::fromUtf8(ModeNames(render_.StereoMode())));
  SetColor(render_.BackColor());
  QPalette palette = chargeNote_->palette();
  palette.setColor(QPalette::WindowText, ToQColor(render_.DrawColor()));
  chargeNote_->setPalette(palette);
}

}  // namespace vornalis
