/*
 * Turns a held mouse button into repeated turning steps, the direction chosen by where the pointer
 * is in the drawing area. Steps go through the spin buttons' own click handlers.
 */
#include "app/tform1.h"
#include "ui_tform1.h"
#include "view/joystick_step.h"

namespace vornalis {

void TForm1::SpinTheDamnThing(QObject* Sender, int X, int Y) {
  // Moves arrive without a button held too, and must not turn the figure.
  if (!mouse_.MouseHeld) return;
  switch (JoystickStepAt(X, Y, ui_->Image1->width(), ui_->Image1->height())) {
    case JoystickStep::kLongitudeDown:
      LongitudeSpinBtnDownClick(Sender);
      break;
    case JoystickStep::kLongitudeUp:
      LongitudeSpinBtnUpClick(Sender);
      break;
    case JoystickStep::kLatitudeDown:
      LatitudeSpinBtnDownClick(Sender);
      break;
    case JoystickStep::kLatitudeUp:
      LatitudeSpinBtnUpClick(Sender);
      break;
    case JoystickStep::kNone:
      break;
  }
}

void TForm1::Image1MouseDown(QObject* Sender, int, int, int X, int Y) {
  mouse_.MouseHeld = true;
  SpinTheDamnThing(Sender, X, Y);
}

void TForm1::Image1MouseMove(QObject* Sender, int, int X, int Y) {
  // Idle calls carry no position, so AppIdle steers by the one stored here.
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
