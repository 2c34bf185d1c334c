#include <QEvent>
#include <QShortcut>

#include "app/presentation_corner.h"
#include "app/tform1.h"
#include "ui_tform1.h"

namespace vornalis {

// Only the full-screen flag changes, so leaving comes back maximised or restored as before.
void TForm1::ToggleFullScreenClick(QObject*) {
  setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void TForm1::LeaveFullScreenClick(QObject*) {
  if (isFullScreen()) setWindowState(windowState() & ~Qt::WindowFullScreen);
}

bool TForm1::IsPresenting() const {
  return corner_ != nullptr && corner_->IsPresenting();
}

void TForm1::changeEvent(QEvent* event) {
  TForm::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && leaveFullScreenKey_ != nullptr &&
      isFullScreen() != IsPresenting()) {
    ShowPresentation(isFullScreen());
  }
}

// A hidden control that had the focus would leave the window without one, and the keys
// need a focus in the window: the window itself takes it.
void TForm1::ShowPresentation(bool presenting) {
  leaveFullScreenKey_->setEnabled(presenting);
  presentingModeKey_->setEnabled(presenting);
  if (presenting) focusBeforePresenting_ = focusWidget();
  for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control->isWindow() || control == ui_->Image1 || control == ui_->Image2) continue;
    control->setVisible(!presenting);
  }
  corner_->SetPresenting(presenting);
  if (presenting) {
    setFocus(Qt::OtherFocusReason);
  } else {
    // An open cell editor closes as the grid hides: the grid, as at start, takes it then.
    QWidget* back = focusBeforePresenting_ && focusBeforePresenting_->isVisible()
                        ? focusBeforePresenting_.data()
                        : ui_->StringGrid1;
    back->setFocus(Qt::OtherFocusReason);
  }
  FormResize();
}

}  // namespace vornalis
