// Time of every press, drawing included, and of building the four windows.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "app/Main.h"
#include "app/Splash.h"
#include "app/Version.h"
#include "app/kousin.h"
#include "platform/Dialogs.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Timer.h"

#include <QPushButton>
#include <QAction>
#include <QLineEdit>

namespace {

struct Window {
  platform::ManualClock clock;  // keeps the panel timers off the event loop
  TForm1 form{TForm1::Splash::Skip};
};

void pnEquilibrium(benchmark::State& state) {
  Window w;
  w.form.N21->trigger();
  for (auto _ : state) w.form.Button1->click();
}
BENCHMARK(pnEquilibrium)->Unit(benchmark::kMicrosecond);

void pnApplied(benchmark::State& state) {
  Window w;
  w.form.N21->trigger();
  w.form.Button1->click();
  w.form.Button3->click();  // from here on every press runs its erase pass
  for (auto _ : state) w.form.Button3->click();
}
BENCHMARK(pnApplied)->Unit(benchmark::kMicrosecond);

void schottky(benchmark::State& state, QAction* TForm1::*menu, bool applied) {
  Window w;
  (w.form.*menu)->trigger();
  w.form.N12->trigger();
  w.form.Button4->click();
  w.form.Button5->click();
  for (auto _ : state) (applied ? w.form.Button5 : w.form.Button4)->click();
}
BENCHMARK_CAPTURE(schottky, metalPEquilibrium, &TForm1::P2, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(schottky, metalPApplied, &TForm1::P2, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(schottky, metalNEquilibrium, &TForm1::N6, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(schottky, metalNApplied, &TForm1::N6, true)->Unit(benchmark::kMicrosecond);

void fourWindows(benchmark::State& state) {
  for (auto _ : state) {
    TForm1 form(TForm1::Splash::Skip);
    TAboutBox about(nullptr);
    TSplashForm splash(nullptr);
    TForm2 history(nullptr);
    benchmark::DoNotOptimize(&history);
  }
}
BENCHMARK(fourWindows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::prepareApplication(app);
  platform::setMessageHook([](const platform::ShownMessage&) { return platform::IDOK; });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
