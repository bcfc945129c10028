// Time of every press: the handler alone on the window records (drawing and report
// included), and press-to-picture in the Qt window (the click, the handler, mirroring and
// the repaint it causes); and of building the four windows with their widgets.
#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include "app/Look.h"
#include "app/Skin.h"
#include "form/Main.h"
#include "form/Splash.h"
#include "form/Version.h"
#include "form/kousin.h"
#include "support/TestHost.h"

namespace {

using Press = form::TButton* TForm1::*;
using Menu = form::TMenuItem* TForm1::*;

// Puts the window into the state where `press` repeats as a user repeats it: defaults
// loaded, equilibrium computed, and for an applied-voltage press one press already made,
// so that every timed press runs its erase pass.
void prepare(TForm1& form, Menu analysis, Press press) {
  (form.*analysis)->trigger();
  (analysis == &TForm1::D1 ? form.N21 : form.N12)->trigger();
  const bool pn = analysis == &TForm1::D1;
  (pn ? form.Button1 : form.Button4)->click();
  if (press == &TForm1::Button3 || press == &TForm1::Button5) (form.*press)->click();
}

void handler(benchmark::State& state, Menu analysis, Press press) {
  form::ManualClock clock;  // keeps the panel timers off any event loop
  TestHost host;
  TForm1 form(host, TForm1::Splash::Skip);
  prepare(form, analysis, press);
  for (auto _ : state) (form.*press)->click();
}

void window(benchmark::State& state, Menu analysis, Press press) {
  app::Skin skin;
  skin.messageHook = [](const form::ShownMessage&) { return form::IDOK; };
  TForm1 form(skin, TForm1::Splash::Skip);
  form.Show();
  skin.sync();
  QApplication::processEvents();
  prepare(form, analysis, press);
  skin.sync();
  QApplication::processEvents();
  auto* button = skin.find<QPushButton>(&form, (form.*press)->Name().c_str());
  for (auto _ : state) {
    button->click();
    QApplication::processEvents();  // the repaint of what changed
  }
}

#define PRESSES(kind)                                                                      \
  BENCHMARK_CAPTURE(kind, pnEquilibrium, &TForm1::D1, &TForm1::Button1)->Unit(benchmark::kMicrosecond);  \
  BENCHMARK_CAPTURE(kind, pnApplied, &TForm1::D1, &TForm1::Button3)->Unit(benchmark::kMicrosecond);      \
  BENCHMARK_CAPTURE(kind, metalPEquilibrium, &TForm1::P2, &TForm1::Button4)->Unit(benchmark::kMicrosecond); \
  BENCHMARK_CAPTURE(kind, metalPApplied, &TForm1::P2, &TForm1::Button5)->Unit(benchmark::kMicrosecond);  \
  BENCHMARK_CAPTURE(kind, metalNEquilibrium, &TForm1::N6, &TForm1::Button4)->Unit(benchmark::kMicrosecond); \
  BENCHMARK_CAPTURE(kind, metalNApplied, &TForm1::N6, &TForm1::Button5)->Unit(benchmark::kMicrosecond);

PRESSES(handler)
PRESSES(window)

// The floor the window figures stand on: a click on a button that does nothing, and the
// event processing after it.
void emptyClick(benchmark::State& state) {
  QPushButton button;
  button.show();
  QApplication::processEvents();
  for (auto _ : state) {
    button.click();
    QApplication::processEvents();
  }
}
BENCHMARK(emptyClick)->Unit(benchmark::kMicrosecond);

void fourWindows(benchmark::State& state) {
  for (auto _ : state) {
    app::Skin skin;
    CreateApplicationWindows(skin, TForm1::Splash::Skip);
    skin.sync();
    DestroyApplicationWindows();
  }
}
BENCHMARK(fourWindows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  app::prepareApplication(application);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
