#include "app/tform1.h"

namespace vornalis {

// Every step is one erase, one change, one rebuild and one drawing.
void TForm1::StepView(void (ViewGeometry::*step)(), void (TForm1::*changed)(QObject*),
                      QObject* sender) {
  EraseFigure();
  (view_.*step)();
  (this->*changed)(sender);
  DrawFigure();
}

void TForm1::LongitudeSpinBtnUpClick(QObject* Sender) {
  StepView(&ViewGeometry::LongitudeUp, &TForm1::OnLongitudeChanged, Sender);
}

void TForm1::LongitudeSpinBtnDownClick(QObject* Sender) {
  StepView(&ViewGeometry::LongitudeDown, &TForm1::OnLongitudeChanged, Sender);
}

void TForm1::LatitudeSpinBtnUpClick(QObject* Sender) {
  StepView(&ViewGeometry::LatitudeUp, &TForm1::OnLatitudeChanged, Sender);
}

void TForm1::LatitudeSpinBtnDownClick(QObject* Sender) {
  StepView(&ViewGeometry::LatitudeDown, &TForm1::OnLatitudeChanged, Sender);
}

void TForm1::DistanceSpinBtnUpClick(QObject* Sender) {
  StepView(&ViewGeometry::DistanceUp, &TForm1::OnDistanceChanged, Sender);
}

void TForm1::DistanceSpinBtnDownClick(QObject* Sender) {
  StepView(&ViewGeometry::DistanceDown, &TForm1::OnDistanceChanged, Sender);
}

void TForm1::ZoomSpinBtnUpClick(QObject* Sender) {
  StepView(&ViewGeometry::ZoomUp, &TForm1::OnZoomChanged, Sender);
}

void TForm1::ZoomSpinBtnDownClick(QObject* Sender) {
  StepView(&ViewGeometry::ZoomDown, &TForm1::OnZoomChanged, Sender);
}

}  // namespace vornalis
