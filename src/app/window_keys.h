#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include "view/view_step.h"

namespace vornalis {

// The window's own commands that have keys but no control of their own. Each view step, a
// spin-button half that the keyboard cannot otherwise reach without moving the focus, has
// keys too.
enum class WindowCommand {
  kResetView,
  kSavePicture,
  kCopyPicture,
  kToggleFullScreen,
  kLeaveFullScreen,
  kLineWidthUp,
  kLineWidthDown,
  // The marks and Fit have controls too, but hidden in presentation view: the window takes
  // their keys so that they work there as well, and the controls have no access keys.
  kFit,
  kToggleAxes,
  kToggleArrowheads,
  kToggleDragTurns,
  kHelp,
  // Alt+V is the View button's access key; the window takes it only while that is hidden.
  kNextModePresenting,
};

// The keys of the window's commands. Each works wherever the focus is in the window, so none
// may be a key that editing a charge cell uses (arrows, Home, End, Ctrl+arrows, typing, Tab,
// Enter, F2, Delete, Backspace, Ctrl+C/X/V/A/Z), a control's access key (Alt+V, P, R, E), or
// a key of a focused spin button (Up, Down, Space). Esc, which leaves full screen, is one
// exception: a cell editor claims it first to cancel its edit, and the window takes it only
// while full screen. Alt+V is the other: taken only while its button is hidden.
class WindowKeys {
 public:
  static QList<QKeySequence> Of(ViewStep step);
  static QList<QKeySequence> Of(WindowCommand command);
  /// The keys as the user reads them, alternatives parted by " or ".
  static QString TextOf(ViewStep step);
  static QString TextOf(WindowCommand command);
};

}  // namespace vornalis
