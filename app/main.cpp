// ケルナモ: start the application, build the windows in their start-up order, run.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/Main.h"
#include "app/Splash.h"
#include "app/Version.h"
#include "app/kousin.h"
#include "platform/Dialogs.h"
#include "platform/Application.h"
#include "platform/Windows.h"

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
  QApplication app(argc, argv);
  platform::prepareApplication(app);
  try {
    CreateApplicationWindows(TForm1::Splash::Show);
    platform::CentreOnScreen(Form1);
    Form1->show();
    const int result = app.exec();
    delete Form2;
    delete SplashForm;
    delete AboutBox;
    delete Form1;
    (void)result;
  } catch (const std::exception& e) {
    platform::ShowException(nullptr, QString::fromLocal8Bit(e.what()));
  }
  return 0;
}
