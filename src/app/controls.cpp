#include "app/controls.h"

#include <QPalette>

#include "app/accessible_controls.h"
#include "app/event_boundary.h"

namespace vornalis {

TButton::TButton(QWidget* parent) : QPushButton(parent) {
  connect(this, &QPushButton::clicked, this, [this] { HandleEvent([this] { emit Click(); }); });
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
  InstallAccessibleControls();
  setAlignment(Qt::AlignCenter);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
}

}  // namespace vornalis
