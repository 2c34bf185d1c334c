#include "app/tbutton.h"

#include "app/event_boundary.h"

namespace vornalis {

TButton::TButton(QWidget* parent) : QPushButton(parent) {
  // Around its rounded face the button fills in the window's colour itself, so that
  // painting it (on hover, on a press) never asks the window behind it to paint, which
  // would draw the figure again.
  setAutoFillBackground(true);
  connect(this, &QPushButton::clicked, this, [this] { HandleEvent([this] { emit Click(); }); });
}

}  // namespace vornalis
