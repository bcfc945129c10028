// Time of every press: the handler alone on the window records (drawing and report
// included), and press-to-picture in the Qt window (the click, the handler, mirroring and
// the repaint it causes), repeated as it is and with another entry each time, beside two
// floors, a click that does nothing and a click that redraws and repaints a picture of the
// drawing area's size; and of building the five windows with their widgets.
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <limits>
#include <string>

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

// The main window shown through the skin, prepared for `press`, with the press's button.
struct ShownWindow {
  ShownWindow(Menu analysis, Press press) {
    skin.messageHook = [](const form::ShownMessage&) { return form::IDOK; };
    form.Show();
    skin.sync();
    QApplication::processEvents();
    prepare(form, analysis, press);
    skin.sync();
    QApplication::processEvents();
    button = skin.find<QPushButton>(&form, (form.*press)->Name().c_str());
  }
  app::Skin skin;
  TForm1 form{skin, TForm1::Splash::Skip};
  QPushButton* button = nullptr;
};

void window(benchmark::State& state, Menu analysis, Press press) {
  ShownWindow shown(analysis, press);
  for (auto _ : state) {
    shown.button->click();
    QApplication::processEvents();  // the repaint of what changed
  }
}

// The same press as a student repeats it with another entry each time (a density before an
// equilibrium press, the voltage before an applied one): the picture, the results and the
// report change with every press. Typing the entry is not timed.
void windowChanging(benchmark::State& state, Menu analysis, Press press) {
  ShownWindow shown(analysis, press);
  const bool applied = press == &TForm1::Button3 || press == &TForm1::Button5;
  TForm1& form = shown.form;
  form::TEdit* entry = applied ? form.Edit6 : analysis == &TForm1::P2 ? form.Edit5 : form.Edit4;
  const std::string entries[] = {entry->text(), applied ? "0.35" : "3e16"};
  std::size_t turn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    turn ^= 1;
    entry->setText(entries[turn]);
    shown.skin.sync();
    QApplication::processEvents();
    state.ResumeTiming();
    shown.button->click();
    QApplication::processEvents();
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
PRESSES(windowChanging)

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

// The floor a press stands on: a window of the main window's client size whose button, per
// click, redraws a picture of the drawing area's size (cleared white, a few lines drawn) and
// has it repainted whole. Every press at least redraws its picture and shows it.
class PictureWindow : public QWidget {
 public:
  PictureWindow() : picture_(481, 505, QImage::Format_ARGB32_Premultiplied) {
    resize(778, 512);
    surface_.setParent(this);
    surface_.setGeometry(8, 1, picture_.width(), picture_.height());
    surface_.setAttribute(Qt::WA_OpaquePaintEvent);
    surface_.picture = &picture_;
    button.setParent(this);
    button.setGeometry(520, 250, 100, 25);
    connect(&button, &QPushButton::clicked, this, [this] { redraw(); });
    redraw();
  }
  QPushButton button;

 private:
  class Surface : public QWidget {
   public:
    const QImage* picture = nullptr;

   protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, *picture); }
  };

  void redraw() {
    picture_.fill(Qt::white);
    QPainter painter(&picture_);
    painter.setPen(QPen(Qt::black, 1));
    for (int i = 0; i < 6; ++i) painter.drawLine(20, 60 + 70 * i, 460, 40 + 70 * i);
    painter.setPen(QPen(Qt::red, 1));
    painter.drawLine(240, 10, 240, 495);
    painter.end();
    surface_.update();
  }

  QImage picture_;
  Surface surface_;
};

void pictureClick(benchmark::State& state) {
  PictureWindow window;
  window.show();
  QApplication::processEvents();
  for (auto _ : state) {
    window.button.click();
    QApplication::processEvents();  // the repaint of the picture
  }
}
BENCHMARK(pictureClick)->Unit(benchmark::kMicrosecond);

// A page of text pasted into an entry by mistake (1.4 million characters) over what the entry
// held, and the press that refuses it with its message; beside the floor, the same paste into
// a bare line edit of the entry's size, which is what Qt itself costs for a text that long (it
// keeps an undo record for every character). Putting the entry right again is not timed.
const QString& longEntry() {
  static const QString text = QStringLiteral("x") + QStringLiteral("1234567890").repeated(140000);
  return text;
}

void replaceText(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  edit->insert(text);
  QApplication::processEvents();
}

void longEntryPaste(benchmark::State& state, bool press) {
  ShownWindow shown(&TForm1::D1, &TForm1::Button1);
  auto* edit = shown.skin.find<QLineEdit>(&shown.form, "Edit2");
  for (auto _ : state) {
    replaceText(edit, longEntry());
    if (press) {
      shown.button->click();  // refused: the message quotes the entry's beginning
      QApplication::processEvents();
    }
    state.PauseTiming();
    replaceText(edit, QStringLiteral("11.8"));
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(longEntryPaste, entry, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(longEntryPaste, entryAndPress, true)->Unit(benchmark::kMillisecond);

void longEntryBareLineEdit(benchmark::State& state) {
  QLineEdit edit;
  edit.setMaxLength(std::numeric_limits<int>::max());
  edit.resize(89, 20);
  edit.show();
  QApplication::processEvents();
  for (auto _ : state) {
    replaceText(&edit, longEntry());
    state.PauseTiming();
    replaceText(&edit, QStringLiteral("11.8"));
    state.ResumeTiming();
  }
}
BENCHMARK(longEntryBareLineEdit)->Unit(benchmark::kMillisecond);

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
