#include <QShortcut>

#include "app/event_boundary.h"
#include "app/tform1.h"
#include "app/window_keys.h"

namespace vornalis {

// A window shortcut acts wherever the focus is in the window; the cell editor and the spin
// buttons claim none of these keys but Esc, which the editor claims before the window sees
// it, so none of them is taken from editing.
void TForm1::InstallKeys() {
  const struct {
    WindowCommand command;
    void (TForm1::*handler)(QObject*);
  } kBindings[] = {
      {WindowCommand::kLongitudeUp, &TForm1::LongitudeSpinBtnUpClick},
      {WindowCommand::kLongitudeDown, &TForm1::LongitudeSpinBtnDownClick},
      {WindowCommand::kLatitudeUp, &TForm1::LatitudeSpinBtnUpClick},
      {WindowCommand::kLatitudeDown, &TForm1::LatitudeSpinBtnDownClick},
      {WindowCommand::kDistanceUp, &TForm1::DistanceSpinBtnUpClick},
      {WindowCommand::kDistanceDown, &TForm1::DistanceSpinBtnDownClick},
      {WindowCommand::kZoomUp, &TForm1::ZoomSpinBtnUpClick},
      {WindowCommand::kZoomDown, &TForm1::ZoomSpinBtnDownClick},
      {WindowCommand::kResetView, &TForm1::ResetViewClick},
      {WindowCommand::kSavePicture, &TForm1::SavePictureClick},
      {WindowCommand::kCopyPicture, &TForm1::CopyPictureClick},
      {WindowCommand::kToggleFullScreen, &TForm1::ToggleFullScreenClick},
      {WindowCommand::kLeaveFullScreen, &TForm1::LeaveFullScreenClick},
      {WindowCommand::kLineWidthUp, &TForm1::LineWidthUpClick},
      {WindowCommand::kLineWidthDown, &TForm1::LineWidthDownClick},
  };
  for (const auto& binding : kBindings) {
    auto* shortcut = new QShortcut(this);
    shortcut->setKeys(WindowKeys::Of(binding.command));
    shortcut->setContext(Qt::WindowShortcut);
    const auto handler = binding.handler;
    connect(shortcut, &QShortcut::activated, this,
            [this, shortcut, handler] { HandleEvent([&] { (this->*handler)(shortcut); }); });
    if (binding.command == WindowCommand::kLeaveFullScreen) leaveFullScreenKey_ = shortcut;
  }
  leaveFullScreenKey_->setEnabled(false);
}

}  // namespace vornalis
