#include <QCheckBox>

#include "app/event_boundary.h"
#include "app/figure_indicator.h"
#include "app/help_dialog.h"
#include "app/presentation_corner.h"
#include "app/tform1.h"
#include "ui_tform1.h"

namespace vornalis {

// The corner button lies in Image1, under Image2, so that showing and hiding it repaints
// the picture and not the window, which would draw the figure again; Image2 hands it the
// presses on its place (see Image1MouseDown).
void TForm1::InstallFigureControls() {
  connect(ui_->AxesBox, &QCheckBox::clicked, this,
          [this] { HandleEvent([this] { AxesClick(ui_->AxesBox); }); });
  connect(ui_->ArrowsBox, &QCheckBox::clicked, this,
          [this] { HandleEvent([this] { ArrowsClick(ui_->ArrowsBox); }); });
  connect(ui_->DragBox, &QCheckBox::clicked, this,
          [this] { HandleEvent([this] { DragTurnsClick(ui_->DragBox); }); });
  indicator_ = new FigureIndicator(ui_->Image1);
  indicator_->setObjectName(QStringLiteral("FigureIndicator"));
  hint_ = new FigureIndicator(ui_->Image1);
  hint_->setObjectName(QStringLiteral("TurnHint"));
  corner_ = new PresentationCorner(ui_->Image1);
  corner_->setObjectName(QStringLiteral("PresentationCorner"));
  connect(corner_, &QPushButton::clicked, this,
          [this] { HandleEvent([this] { LeaveFullScreenClick(corner_); }); });
}

void TForm1::AxesClick(QObject*) {
  Apply([this] { return session_->ToggleAxes(); });
}

void TForm1::ArrowsClick(QObject*) {
  Apply([this] { return session_->ToggleArrowheads(); });
}

void TForm1::DragTurnsClick(QObject*) {
  Apply([this] { return session_->SetDragTurns(!session_->DragTurns()); });
}

void TForm1::FitClick(QObject*) {
  Apply([this] { return session_->Fit(); });
}

HelpDialog* TForm1::Help() const {
  return help_;
}

// Window-modal, so the figure waits behind it; made once and shown again.
void TForm1::HelpClick(QObject*) {
  if (!help_) help_ = new HelpDialog(this);
  help_->open();
  help_->raise();
  help_->activateWindow();
}

// Until the figure is first turned or zoomed, a hint says how; it goes at the first change
// of the view, and does not come back.
void TForm1::ShowTurnHint(Changes changes) {
  if (!turnHintShown_ && session_->IsStarted()) {
    turnHintShown_ = true;
    hint_->Hold(QString::fromUtf8(kTurnHintText), ui_->Image1->rect());
  } else if (hint_->isVisible() && changes.Has(Changes::kViewValues) &&
             !changes.Has(Changes::kCells)) {
    hint_->hide();
  }
}

// A start or a new table shows a new figure as a whole: the note is for one setting.
void TForm1::FlashChange(Changes changes) {
  if (changes.Has(Changes::kCells) || !session_->IsStarted()) return;
  QString text;
  if (changes.Has(Changes::kMode)) {
    text = ui_->StereoLabel->text();
  } else if (changes.Has(Changes::kLineWidth)) {
    text = QStringLiteral("Line width %1").arg(session_->LineWidth());
  } else if (changes.Has(Changes::kPointerMode)) {
    text =
        session_->DragTurns() ? QStringLiteral("Drag turns on") : QStringLiteral("Drag turns off");
  } else if (changes.Has(ViewValue::kZoom)) {
    text = QStringLiteral("Zoom ") + QString::fromStdString(session_->ViewText(ViewValue::kZoom));
  } else {
    return;
  }
  indicator_->Flash(text, ui_->Image1->rect());
}

}  // namespace vornalis
