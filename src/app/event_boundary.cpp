#include "app/event_boundary.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

namespace vornalis {

namespace {
ErrorReporter& Reporter() {
  static ErrorReporter reporter;
  return reporter;
}
}  // namespace

void SetErrorReporter(ErrorReporter reporter) {
  Reporter() = std::move(reporter);
}

void ReportError(const QString& text) {
  const QString message = text + QLatin1Char('.');
  if (Reporter()) {
    Reporter()(message);
    return;
  }
  QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), message,
                  QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

}  // namespace vornalis
