/*
 * Carries a changed view value to what is derived from it and to its label. Each angle handler
 * rebuilds its own matrices and then composes the view matrices, which combine them. Nothing is
 * drawn here, so the caller draws afterwards.
 */
#include "app/matrix2.h"
#include "view/format_general.h"

namespace vornalis {

namespace {
constexpr int kAngleDigits = 15;
constexpr int kDistanceZoomDigits = 4;
}  // namespace

void TForm1::OnLongitudeChanged(QObject*) {
  view_.BuildLongitudeMatrices();
  LongitudeLabel->SetCaption(
      QString::fromStdString(FormatGeneral(view_.Longitude, kAngleDigits, decimalSeparator_)));
  view_.ComposeViewMatrices();
}

void TForm1::OnLatitudeChanged(QObject*) {
  view_.BuildLatitudeMatrix();
  LatitudeLabel->SetCaption(
      QString::fromStdString(FormatGeneral(view_.Latitude, kAngleDigits, decimalSeparator_)));
  view_.ComposeViewMatrices();
}

void TForm1::OnDistanceChanged(QObject* Sender) {
  view_.SetProjectionPlane();
  DistanceLabel->SetCaption(QString::fromStdString(
      FormatGeneral(view_.Distance, kDistanceZoomDigits, decimalSeparator_)));
  // The plane was just set from the new distance, so the projection matrix has to be rebuilt
  // before composing.
  OnProjectionPlaneChanged(Sender);
}

void TForm1::OnProjectionPlaneChanged(QObject*) {
  view_.BuildProjectionMatrix();
  view_.ComposeViewMatrices();
}

void TForm1::OnZoomChanged(QObject*) {
  // Zoom alters only the window bounds, so no matrix is composed again.
  view_.SetWindowBounds(ClientWidth(), ClientHeight());
  ZoomLabel->SetCaption(
      QString::fromStdString(FormatGeneral(view_.Zoom, kDistanceZoomDigits, decimalSeparator_)));
}

}  // namespace vornalis
