/*
 * Turns each spin-button click into one step of the view and one redrawing. A click handler passes
 * StepView the change to make and the member function that updates whatever depends on the changed
 * value.
 */
#include "app/matrix2.h"

namespace vornalis {

// Every step is one erase, one change, one rebuild and one drawing.
template <class Step>
void TForm1::StepView(Step step, void (TForm1::*changed)(QObject*), QObject* sender) {
  // Erasing comes first, while view_ still holds the values from before the step; drawing comes
  // last, once the matrices, bounds and label match the new value.
  EraseFigure();
  step();
  (this->*changed)(sender);
  DrawFigure();
}

void TForm1::LongitudeSpinBtnUpClick(QObject* Sender) {
  // Both angles share the static AngleUp and AngleDown, so the field passed and the handler must
  // name the same angle.
  StepView([this] { ViewGeometry::AngleUp(view_.Longitude); }, &TForm1::OnLongitudeChanged, Sender);
}

void TForm1::LongitudeSpinBtnDownClick(QObject* Sender) {
  StepView([this] { ViewGeometry::AngleDown(view_.Longitude); }, &TForm1::OnLongitudeChanged,
           Sender);
}

void TForm1::LatitudeSpinBtnUpClick(QObject* Sender) {
  StepView([this] { ViewGeometry::AngleUp(view_.Latitude); }, &TForm1::OnLatitudeChanged, Sender);
}

void TForm1::LatitudeSpinBtnDownClick(QObject* Sender) {
  StepView([this] { ViewGeometry::AngleDown(view_.Latitude); }, &TForm1::OnLatitudeChanged, Sender);
}

void TForm1::DistanceSpinBtnUpClick(QObject* Sender) {
  StepView([this] { view_.DistanceUp(); }, &TForm1::OnDistanceChanged, Sender);
}

void TForm1::DistanceSpinBtnDownClick(QObject* Sender) {
  StepView([this] { view_.DistanceDown(); }, &TForm1::OnDistanceChanged, Sender);
}

void TForm1::ZoomSpinBtnUpClick(QObject* Sender) {
  StepView([this] { view_.ZoomUp(); }, &TForm1::OnZoomChanged, Sender);
}

void TForm1::ZoomSpinBtnDownClick(QObject* Sender) {
  StepView([this] { view_.ZoomDown(); }, &TForm1::OnZoomChanged, Sender);
}

}  // namespace vornalis
