// ケルナモ: start the application, build the windows in their start-up order, run.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>

#include "app/Look.h"
#include "app/Projection.h"
#include "app/Skin.h"
#include "form/Main.h"

namespace {

bool displayAvailable() {
  const char* platformName = std::getenv("QT_QPA_PLATFORM");
  if (platformName && *platformName) return true;  // offscreen, vnc, ... chosen on purpose
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// --help and --version answer on the terminal, without a display; any other argument is an
// error there too.
void answerCommandLine(int argc, char** argv) {
  QCoreApplication terminal(argc, argv);
  text::setLanguage(app::storedLanguage().value_or(text::languageOfTag(QLocale::system().name().toStdString())));
  app::showQtInLanguage(text::language());
  QCoreApplication::setApplicationName(QStringLiteral("kerunamo"));
  QCoreApplication::setApplicationVersion(QString::fromLatin1(KERUNAMO_VERSION));
  QCommandLineParser parser;
  parser.setApplicationDescription(QString::fromUtf8(
      text::tr("ケルナモ: pn 接合とショットキーダイオードの空乏層と接合容量を計算し、エネルギーバンド図を描きます。")));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.process(terminal);
}

}  // namespace

int main(int argc, char** argv) {
  // Without arguments there is nothing to answer, and the start is a few milliseconds sooner.
  if (argc > 1) answerCommandLine(argc, argv);
  if (!displayAvailable()) {
    std::fprintf(stderr, "kerunamo: no display available (set DISPLAY, or run under Xvfb)\n");
    return 1;
  }
  // Qt reads the scale of every window once, as the application is made.
  app::applyProjection(app::storedProjection());
  QApplication application(argc, argv);
  // Desktops match the running windows to the installed menu entry by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("jp.kerunamo.Kerunamo"));
  app::prepareApplication(application);
  app::Skin skin;
  CreateApplicationWindows(skin, TForm1::Splash::Show);
  Form1->Show();
  skin.sync();
  application.exec();
  DestroyApplicationWindows();
  return 0;
}
