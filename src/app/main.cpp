#include <memory>

#include "app/tapplication.h"
#include "app/tform1.h"

int main(int argc, char** argv) {
  vornalis::TApplication application(argc, argv);
  vornalis::TApplication::setApplicationDisplayName(QStringLiteral("Vornalis"));
  application.QuitOnTerminationSignals();
  auto state = std::make_unique<vornalis::Matrix2>();
  int exitCode = 0;
  {
    vornalis::TForm1 form(*state, &application);
    form.showMaximized();
    form.activateWindow();  // showing activates it, also where no window manager does so
    exitCode = vornalis::TApplication::exec();
  }
  return exitCode;
}
