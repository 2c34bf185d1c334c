#include "app/tapplication.h"
#include "app/tform1.h"

int main(int, char** argv) {
  // The program takes no arguments; Qt's own (-reverse, -stylesheet FILE, ...) would change
  // the window, so Qt sees none. Its environment variables still apply.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  vornalis::TApplication application(qtArgc, qtArgv);
  vornalis::TApplication::setApplicationDisplayName(QStringLiteral("Vornalis"));
  application.QuitOnTerminationSignals();
  int exitCode = 0;
  {
    vornalis::TForm1 form(&application);
    form.ShowAtStart();
    exitCode = vornalis::TApplication::exec();
  }
  return exitCode;
}
