/*
 * Routes button clicks through the error boundary and keeps a label's look, text and accessibility
 * events together.
 */
#include "app/controls.h"

#include <QAccessible>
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

void TLabel::SetCaption(const QString& text) {
  if (text == this->text()) return;
  setText(text);
  // Sent after setText, so a reader that queries the label on this event already gets the new
  // text.
  QAccessibleValueChangeEvent changed(this, text);
  QAccessible::updateAccessibility(&changed);
}

}  // namespace vornalis
