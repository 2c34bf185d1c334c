#pragma once

#include <QString>
#include <functional>
#include <new>

#include "core/error.h"

namespace vornalis {

// Shows an error that ended an event handler: the error's text followed by ".", and its
// details, if any, below.
using ErrorReporter = std::function<void(const QString& message, const QString& details)>;

/// Replaces the message box (tests record instead); an empty reporter restores the box.
void SetErrorReporter(ErrorReporter reporter);
/// Shows text + "." in a message box with the application's title and a stop icon; the
/// details, where given, as its informative text.
void ReportError(const QString& text, const QString& details = {});

// The one place where an error leaves an event handler: every event source of the program
// (controls, window events, idle) runs its handlers through here, so no exception ever
// unwinds through Qt's own code.
template <class Handler>
void HandleEvent(Handler&& handler) {
  try {
    handler();
  } catch (const Error& error) {
    ReportError(QString::fromStdString(error.Text()), QString::fromStdString(error.Details()));
  } catch (const std::bad_alloc&) {
    ReportError(QStringLiteral("Out of memory"));
  }
}

}  // namespace vornalis
