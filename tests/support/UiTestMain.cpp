// Entry of the window tests: one QApplication on the offscreen platform for all of them, and
// the program's settings in a folder of the run's own, so that no test reads or writes the
// user's (the projection a test chooses would otherwise greet the user at the next start).
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/Look.h"
#include "app/Projection.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir settings;
  if (!settings.isValid()) return 1;
  // Also for any program a test starts.
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  // The window tests read the Japanese texts, whatever the machine's locale.
  app::storeLanguage(text::Language::Japanese);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  app::prepareApplication(app);
  return RUN_ALL_TESTS();
}
