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
      {WindowCommand::kResetView, &TForm1::ResetViewClick},
      {WindowCommand::kSavePicture, &TForm1::SavePictureClick},
      {WindowCommand::kCopyPicture, &TForm1::CopyPictureClick},
      {WindowCommand::kToggleFullScreen, &TForm1::ToggleFullScreenClick},
      {WindowCommand::kLeaveFullScreen, &TForm1::LeaveFullScreenClick},
      {WindowCommand::kLineWidthUp, &TForm1::LineWidthUpClick},
      {WindowCommand::kLineWidthDown, &TForm1::LineWidthDownClick},
      {WindowCommand::kFit, &TForm1::FitClick},
      {WindowCommand::kToggleAxes, &TForm1::AxesClick},
      {WindowCommand::kToggleArrowheads, &TForm1::ArrowsClick},
      {WindowCommand::kToggleDragTurns, &TForm1::DragTurnsClick},
      {WindowCommand::kHelp, &TForm1::HelpClick},
      {WindowCommand::kNextModePresenting, &TForm1::StereoBtn1Click},
  };
  for (int i = 0; i < kViewStepCount; ++i) {
    const auto step = static_cast<ViewStep>(i);
    auto* shortcut = new QShortcut(this);
    shortcut->setKeys(WindowKeys::Of(step));
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this,
            [this, step] { HandleEvent([&] { Apply([&] { return session_->Step(step); }); }); });
  }
  for (const auto& binding : kBindings) {
    auto* shortcut = new QShortcut(this);
    shortcut->setKeys(WindowKeys::Of(binding.command));
    shortcut->setContext(Qt::WindowShortcut);
    const auto handler = binding.handler;
    connect(shortcut, &QShortcut::activated, this,
            [this, shortcut, handler] { HandleEvent([&] { (this->*handler)(shortcut); }); });
    if (binding.command == WindowCommand::kLeaveFullScreen) leaveFullScreenKey_ = shortcut;
    if (binding.command == WindowCommand::kNextModePresenting) presentingModeKey_ = shortcut;
  }
  leaveFullScreenKey_->setEnabled(false);
  presentingModeKey_->setEnabled(false);
}

}  // namespace vornalis
