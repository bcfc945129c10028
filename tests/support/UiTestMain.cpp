// Entry of the window tests: one QApplication on the offscreen platform for all of them.
#include <QApplication>
#include <gtest/gtest.h>

#include "app/Look.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  app::prepareApplication(app);
  return RUN_ALL_TESTS();
}
