#include <QEvent>
#include <QShortcut>

#include "app/tform1.h"

namespace vornalis {

// Only the full-screen flag changes, so leaving comes back maximised or restored as before.
void TForm1::ToggleFullScreenClick(QObject*) {
  setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void TForm1::LeaveFullScreenClick(QObject*) {
  if (isFullScreen()) setWindowState(windowState() & ~Qt::WindowFullScreen);
}

void TForm1::changeEvent(QEvent* event) {
  TForm::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && leaveFullScreenKey_ != nullptr) {
    leaveFullScreenKey_->setEnabled(isFullScreen());
  }
}

}  // namespace vornalis
