#include <cstdint>

#include "app/tform1.h"
#include "ui_tform1.h"

namespace vornalis {

// The image's diagonals split it into four triangles: left and right turn the longitude,
// top and bottom the latitude. Only inner points turn the figure.
void TForm1::SpinTheDamnThing(QObject* Sender, int X, int Y) {
  const std::int64_t w = ui_->Image1->width();
  const std::int64_t h = ui_->Image1->height();
  if (X <= 0 || X >= w || Y <= 0 || Y >= h || !mouse_.MouseHeld) return;
  // Y / X > H / W and (H - Y) / X > H / W, compared exactly in integers.
  const bool belowFirstDiagonal = Y * w > h * X;
  const bool aboveSecondDiagonal = (h - Y) * w > h * X;
  if (belowFirstDiagonal && aboveSecondDiagonal) {
    LongitudeSpinBtnDownClick(Sender);
  } else if (belowFirstDiagonal) {
    LatitudeSpinBtnUpClick(Sender);
  } else if (aboveSecondDiagonal) {
    LatitudeSpinBtnDownClick(Sender);
  } else {
    LongitudeSpinBtnUpClick(Sender);
  }
}

void TForm1::Image1MouseDown(QObject* Sender, int, int, int X, int Y) {
  mouse_.MouseHeld = true;
  SpinTheDamnThing(Sender, X, Y);
}

void TForm1::Image1MouseMove(QObject* Sender, int, int X, int Y) {
  mouse_.MouseX = X;
  mouse_.MouseY = Y;
  SpinTheDamnThing(Sender, X, Y);
}

void TForm1::Image1MouseUp(QObject*, int, int, int, int) {
  mouse_.MouseHeld = false;
}

void TForm1::AppIdle(QObject* Sender, bool&) {
  if (mouse_.MouseHeld) SpinTheDamnThing(Sender, mouse_.MouseX, mouse_.MouseY);
}

}  // namespace vornalis
