/*
 * Paints a centred text label on white and reports each change of its caption to assistive
 * technology.
 */
#include "app/tlabel.h"

#include <QAccessible>
#include <QPalette>

#include "app/accessible_controls.h"

namespace vornalis {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
  InstallAccessibleControls();
  setAlignment(Qt::AlignCenter);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
}

void TLabel::SetCaption(const QString& text) {
  // Setting the caption already shown does nothing, so it is not announced again.
  if (text == this->text()) return;
  setText(text);
  QAccessibleValueChangeEvent changed(this, text);
  QAccessible::updateAccessibility(&changed);
}

}  // namespace vornalis
