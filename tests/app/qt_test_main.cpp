#include <gtest/gtest.h>

#include "app/tapplication.h"

// Widgets need the application object before the first of them is made, and the tests
// need no display: the offscreen platform unless the caller chose another.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  vornalis::TApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
