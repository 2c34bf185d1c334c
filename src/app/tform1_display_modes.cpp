/*
 * Hands the display mode, line width and redraw commands to Apply as closures over the session.
 * ShowDisplayMode goes the other way and copies the renderer's mode and colours to the window.
 */
#include <QLabel>

#include "app/tform1.h"
#include "ui_tform1.h"

namespace vornalis {

void TForm1::ChangeView(QObject*) {
  Apply([this] { return session_->Redraw(); });
}

void TForm1::StereoBtn1Click(QObject*) {
  Apply([this] { return session_->NextMode(); });
}

void TForm1::StereoSpinButtonDownClick(QObject*) {
  Apply([this] { return session_->PreviousMode(); });
}

void TForm1::LineWidthUpClick(QObject*) {
  Apply([this] { return session_->LineWidthUp(); });
}

void TForm1::LineWidthDownClick(QObject*) {
  Apply([this] { return session_->LineWidthDown(); });
}

void TForm1::ShowDisplayMode() {
  const Renderer& render = session_->Scene().Render();
  ui_->StereoLabel->SetCaption(QString::fromUtf8(ModeNames(render.StereoMode())));
  SetColor(render.BackColor());
  // The note lies over the picture, so its text takes the figure's drawing colour.
  QPalette palette = chargeNote_->palette();
  palette.setColor(QPalette::WindowText, ToQColor(render.DrawColor()));
  chargeNote_->setPalette(palette);
}

}  // namespace vornalis
