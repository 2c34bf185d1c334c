#include "app/presentation_corner.h"
#include "app/tform1.h"

namespace vornalis {

void TForm1::LongitudeSpinBtnUpClick(QObject*) {
  Apply([this] { return session_->Step(ViewStep::kLongitudeUp); });
}

void TForm1::LongitudeSpinBtnDownClick(QObject*) {
  Apply([this] { return session_->Step(ViewStep::kLongitudeDown); });
}

void TForm1::LatitudeSpinBtnUpClick(QObject*) {
  Apply([this] { return session_->Step(ViewStep::kLatitudeUp); });
}

void TForm1::LatitudeSpinBtnDownClick(QObject*) {
  Apply([this] { return session_->Step(ViewStep::kLatitudeDown); });
}

void TForm1::DistanceSpinBtnUpClick(QObject*) {
  Apply([this] { return session_->Step(ViewStep::kDistanceUp); });
}

void TForm1::DistanceSpinBtnDownClick(QObject*) {
  Apply([this] { return session_->Step(ViewStep::kDistanceDown); });
}

void TForm1::ZoomSpinBtnUpClick(QObject*) {
  Apply([this] { return session_->Step(ViewStep::kZoomUp); });
}

void TForm1::ZoomSpinBtnDownClick(QObject*) {
  Apply([this] { return session_->Step(ViewStep::kZoomDown); });
}

void TForm1::ResetViewClick(QObject*) {
  Apply([this] { return session_->ResetView(); });
}

// The corner button lies under Image2 (see InstallFigureControls): a press on its place
// is its click, not a turn.
void TForm1::Image1MouseDown(QObject* Sender, int, int, int X, int Y) {
  if (auto* image = qobject_cast<QWidget*>(Sender); image != nullptr && corner_->isVisible()) {
    const QPoint onCorner = corner_->mapFromGlobal(image->mapToGlobal(QPoint(X, Y)));
    if (corner_->rect().contains(onCorner)) {
      corner_->click();
      return;
    }
  }
  Apply([&] { return session_->PressPointer(X, Y); });
}

void TForm1::Image1MouseMove(QObject*, int, int X, int Y) {
  corner_->Reveal();
  Apply([&] { return session_->MovePointer(X, Y); });
}

void TForm1::Image1MouseUp(QObject*, int, int, int, int) {
  Apply([this] { return session_->ReleasePointer(); });
}

// An undecided hold counts frames without drawing, and a frame that draws nothing brings no
// further idle notification of its own: it asks for the next one.
void TForm1::AppIdle(QObject*, bool& Done) {
  Apply([this] { return session_->TurnHeldPointer(); });
  const FigureSession::Pointer& pointer = session_->HeldPointer();
  Done = !(pointer.held && pointer.hold == FigureSession::Hold::kUndecided);
}

void TForm1::Image1MouseWheel(QObject*, int, int WheelDelta, int, int) {
  Apply([&] { return session_->Wheel(WheelDelta); });
}

}  // namespace vornalis
