#include "app/window_keys.h"

#include <QStringList>

namespace vornalis {

// The view keys go with Alt, which no cell editing uses with arrows or page keys: turning and
// tilting on the arrows as the spin buttons' halves go, moving on the page keys. Zoom, reset,
// save and copy take the keys that viewers commonly use, with Shift added to copy so that
// Ctrl+C keeps copying a cell's text.
QList<QKeySequence> WindowKeys::Of(ViewStep step) {
  switch (step) {
    case ViewStep::kLongitudeUp:
      return {QKeySequence(Qt::ALT | Qt::Key_Right)};
    case ViewStep::kLongitudeDown:
      return {QKeySequence(Qt::ALT | Qt::Key_Left)};
    case ViewStep::kLatitudeUp:
      return {QKeySequence(Qt::ALT | Qt::Key_Up)};
    case ViewStep::kLatitudeDown:
      return {QKeySequence(Qt::ALT | Qt::Key_Down)};
    case ViewStep::kDistanceUp:
      return {QKeySequence(Qt::ALT | Qt::Key_PageUp)};
    case ViewStep::kDistanceDown:
      return {QKeySequence(Qt::ALT | Qt::Key_PageDown)};
    case ViewStep::kZoomUp:
      // On most keyboards + is the shifted =, which the same key without Shift also gives.
      return {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)};
    case ViewStep::kZoomDown:
      return {QKeySequence(Qt::CTRL | Qt::Key_Minus)};
  }
  return {};
}

QList<QKeySequence> WindowKeys::Of(WindowCommand command) {
  switch (command) {
    case WindowCommand::kResetView:
      return {QKeySequence(Qt::CTRL | Qt::Key_0)};
    case WindowCommand::kSavePicture:
      return {QKeySequence(Qt::CTRL | Qt::Key_S)};
    case WindowCommand::kCopyPicture:
      return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)};
    case WindowCommand::kToggleFullScreen:
      return {QKeySequence(Qt::Key_F11)};
    case WindowCommand::kLeaveFullScreen:
      return {QKeySequence(Qt::Key_Escape)};
    // A cell's editor has one line and no use for these; on the grid they would only repeat
    // Shift+Up and Shift+Down, which keep extending the selection.
    case WindowCommand::kLineWidthUp:
      return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up)};
    case WindowCommand::kLineWidthDown:
      return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down)};
    case WindowCommand::kFit:
      return {QKeySequence(Qt::ALT | Qt::Key_F)};
    case WindowCommand::kToggleAxes:
      return {QKeySequence(Qt::ALT | Qt::Key_X)};
    case WindowCommand::kToggleArrowheads:
      return {QKeySequence(Qt::ALT | Qt::Key_W)};
    case WindowCommand::kToggleDragTurns:
      return {QKeySequence(Qt::ALT | Qt::Key_J)};
    case WindowCommand::kHelp:
      return {QKeySequence(Qt::Key_F1)};
    case WindowCommand::kNextModePresenting:
      return {QKeySequence(Qt::ALT | Qt::Key_V)};
  }
  return {};
}

namespace {
QString TextOfKeys(const QList<QKeySequence>& keys) {
  QStringList texts;
  for (const QKeySequence& key : keys) texts.push_back(key.toString(QKeySequence::NativeText));
  return texts.join(QStringLiteral(" or "));
}
}  // namespace

QString WindowKeys::TextOf(ViewStep step) {
  return TextOfKeys(Of(step));
}

QString WindowKeys::TextOf(WindowCommand command) {
  return TextOfKeys(Of(command));
}

}  // namespace vornalis
