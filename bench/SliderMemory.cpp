// The desktop's memory as the lab window's voltage slider moves: the Qt skin with the lab
// window open on the pn defaults (offscreen), the slider stepped 10 mV at a time back and
// forth across its range, each step solved, mirrored and painted as a user's step is. Prints
// the resident memory and the heap in use as the window opens and after every 2,000 steps.
//
//   build/slider_memory [steps (10000)] [page (1, the band diagram)] [analysis (0, pn)] [material (0, Si)]
//
// Under heaptrack or valgrind --tool=massif this is also the driver that shows where the
// memory goes.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/Look.h"
#include "app/Skin.h"
#include "form/Lab.h"
#include "form/Main.h"

namespace {

long residentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// What the program holds on the heap, not what the allocator keeps of it for later.
long heapKiB() { return static_cast<long>(mallinfo2().uordblks / 1024); }

void report(int steps) {
  std::printf("after %6d steps  resident %7ld KiB  heap in use %7ld KiB\n", steps, residentKiB(), heapKiB());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const int steps = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int page = argc > 2 ? std::atoi(argv[2]) : 1;
  const int analysis = argc > 3 ? std::atoi(argv[3]) : 0;
  const int material = argc > 4 ? std::atoi(argv[4]) : 0;
  // Off screen unless another platform is asked for (QT_QPA_PLATFORM=xcb under Xvfb).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  app::prepareApplication(application);
  app::Skin skin;
  skin.messageHook = [](const form::ShownMessage&) { return form::IDOK; };
  CreateApplicationWindows(skin, TForm1::Splash::Skip);
  Form1->Show();
  skin.sync();
  QWidget* main = skin.viewOf(Form1);
  main->findChild<QAction*>(QStringLiteral("D1"))->trigger();  // the pn defaults
  main->findChild<QAction*>(QStringLiteral("N21"))->trigger();
  main->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
  main->findChild<QAction*>(QStringLiteral("L1"))->trigger();
  QApplication::processEvents();
  QWidget* lab = skin.viewOf(Form4);
  // Chosen as a user chooses: the list's activation reaches the record.
  const auto choose = [&](const char* name, int index) {
    auto* box = lab->findChild<QComboBox*>(QString::fromLatin1(name));
    if (!box || index == box->currentIndex() || index < 0 || index >= box->count()) return;
    box->setCurrentIndex(index);
    emit box->activated(index);
    QApplication::processEvents();
  };
  choose("AnalysisBox", analysis);
  choose("MaterialBox", material);
  if (auto* button = lab->findChild<QPushButton*>(QStringLiteral("PageButton%1").arg(page))) button->click();
  auto* slider = lab->findChild<QSlider*>(QStringLiteral("VoltageBar"));
  if (!slider) {
    std::fprintf(stderr, "slider_memory: the lab window has no voltage slider\n");
    return 1;
  }
  QApplication::processEvents();
  std::printf("platform %s, accessibility %s\n", qPrintable(QGuiApplication::platformName()),
              QAccessible::isActive() ? "active" : "off");
  // Counted from the window as it opens: the first pass over the slider's range fills what
  // is filled once (Qt's caches of glyphs and styles, the allocator's pools), after which the
  // memory should stay where it is.
  report(0);
  int direction = 1;
  for (int step = 1; step <= steps; ++step) {
    int next = slider->value() + direction;
    if (next > slider->maximum() || next < slider->minimum()) {
      direction = -direction;
      next = slider->value() + direction;
    }
    slider->setValue(next);
    QApplication::processEvents();
    if (step % 2000 == 0) report(step);
  }
  DestroyApplicationWindows();
  return 0;
}
