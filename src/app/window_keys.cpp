#include "app/window_keys.h"

#include <QStringList>

namespace vornalis {

// The view keys go with Alt, which no cell editing uses with arrows or page keys: turning and
// tilting on the arrows as the spin buttons' halves go, moving on the page keys. Zoom, reset,
// save and copy take the keys that viewers commonly use, with Shift added to copy so that
// Ctrl+C keeps copying a cell's text.
QList<QKeySequence> WindowKeys::Of(WindowCommand command) {
  switch (command) {
    case WindowCommand::kLongitudeUp:
      return {QKeySequence(Qt::ALT | Qt::Key_Right)};
    case WindowCommand::kLongitudeDown:
      return {QKeySequence(Qt::ALT | Qt::Key_Left)};
    case WindowCommand::kLatitudeUp:
      return {QKeySequence(Qt::ALT | Qt::Key_Up)};
    case WindowCommand::kLatitudeDown:
      return {QKeySequence(Qt::ALT | Qt::Key_Down)};
    case WindowCommand::kDistanceUp:
      return {QKeySequence(Qt::ALT | Qt::Key_PageUp)};
    case WindowCommand::kDistanceDown:
      return {QKeySequence(Qt::ALT | Qt::Key_PageDown)};
    case WindowCommand::kZoomUp:
      // On most keyboards + is the shifted =, which the same key without Shift also gives.
      return {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)};
    case WindowCommand::kZoomDown:
      return {QKeySequence(Qt::CTRL | Qt::Key_Minus)};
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
  }
  return {};
}

QString WindowKeys::TextOf(WindowCommand command) {
  QStringList texts;
  for (const QKeySequence& keys : Of(command)) {
    texts.push_back(keys.toString(QKeySequence::NativeText));
  }
  return texts.join(QStringLiteral(" or "));
}

}  // namespace vornalis
