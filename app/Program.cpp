// ケルナモ: start the application, build the windows in their start-up order, run.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/Look.h"
#include "app/Skin.h"
#include "form/Main.h"

namespace {

bool displayAvailable() {
  const char* platformName = std::getenv("QT_QPA_PLATFORM");
  if (platformName && *platformName) return true;  // offscreen, vnc, ... chosen on purpose
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
  if (!displayAvailable()) {
    std::fprintf(stderr, "kerunamo: no display available (set DISPLAY, or run under Xvfb)\n");
    return 1;
  }
  QApplication application(argc, argv);
  app::prepareApplication(application);
  app::Skin skin;
  CreateApplicationWindows(skin, TForm1::Splash::Show);
  Form1->Show();
  skin.sync();
  application.exec();
  DestroyApplicationWindows();
  return 0;
}
