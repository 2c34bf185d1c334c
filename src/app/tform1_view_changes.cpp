/*
 * Brings the view and its labels up to date after a parameter changes. Each handler updates view_
 * first and then rewrites the label, which reads its value back from view_, so the order matters.
 */
#include "app/tform1.h"
#include "ui_tform1.h"
#include "view/format_general.h"

namespace vornalis {

void TForm1::OnLongitudeChanged(QObject*) {
  view_.LongitudeChanged();
  ShowLongitude();
}

void TForm1::OnLatitudeChanged(QObject*) {
  view_.LatitudeChanged();
  ShowLatitude();
}

void TForm1::OnDistanceChanged(QObject*) {
  view_.DistanceChanged();
  ShowDistance();
}

void TForm1::OnZoomChanged(QObject*) {
  // Only zoom is passed the image size; the other three changes need nothing from the renderer.
  view_.ZoomChanged(render_.ImageWidth(), render_.ImageHeight());
  ShowZoom();
}

void TForm1::ShowLongitude() {
  ui_->LongitudeLabel->SetCaption(
      QString::fromStdString(FormatGeneral(view_.Longitude(), kAngleDigits, decimalSeparator_)));
}

void TForm1::ShowLatitude() {
  ui_->LatitudeLabel->SetCaption(
      QString::fromStdString(FormatGeneral(view_.Latitude(), kAngleDigits, decimalSeparator_)));
}

void TForm1::ShowDistance() {
  // Distance and zoom share one digit count, and the two angles share another.
  ui_->DistanceLabel->SetCaption(QString::fromStdString(
      FormatGeneral(view_.Distance(), kDistanceZoomDigits, decimalSeparator_)));
}

void TForm1::ShowZoom() {
  ui_->ZoomLabel->SetCaption(
      QString::fromStdString(FormatGeneral(view_.Zoom(), kDistanceZoomDigits, decimalSeparator_)));
}

}  // namespace vornalis
