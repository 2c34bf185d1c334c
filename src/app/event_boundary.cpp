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

void ReportError(const QString& text, const QString& details) {
  const QString message = text + QLatin1Char('.');
  if (Reporter()) {
    Reporter()(message, details);
    return;
  }
  QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), message,
                  QMessageBox::Ok, QApplication::activeWindow());
  // A user's text stays text: no rich text is read into it.
  box.setTextFormat(Qt::PlainText);
  box.setInformativeText(details);
  box.exec();
}

}  // namespace vornalis
