#include "app/tbutton.h"

#include "app/event_boundary.h"

namespace vornalis {

TButton::TButton(QWidget* parent) : QPushButton(parent) {
  connect(this, &QPushButton::clicked, this, [this] { HandleEvent([this] { emit Click(); }); });
}

}  // namespace vornalis
