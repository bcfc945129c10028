// Time of a lab step on the desktop: the lab window open through the Qt skin (offscreen), its
// voltage slider moved 10 mV back and forth, each step solved, drawn, mirrored and painted
// as a user's step is, on every page; beside the floor, a bare SVG widget of the plot's size
// whose document changes one attribute per step (a line moved) and is painted again; and the
// paint of a page alone, the document unchanged, to tell the drawing apart from the rest; and
// one new long text drawn, which is most of what a step's drawing costs beyond the repaint;
// and a step in a window made larger, its picture scaled.
//
//   build/lab_step_bench [--benchmark_filter=labStep/Band]
#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSvgRenderer>
#include <benchmark/benchmark.h>

#include <string>

#include "app/Look.h"
#include "app/PagePicture.h"
#include "app/Skin.h"
#include "form/Lab.h"
#include "form/Main.h"
#include "plot/LabPages.h"

namespace {

// The lab window on the pn defaults after the main window's equilibrium press, showing `page`.
struct OpenLab {
  // `size`: the window's size; empty for the size it opens at.
  explicit OpenLab(plot::LabPageId page, QSize size = {}) {
    skin.messageHook = [](const form::ShownMessage&) { return form::IDOK; };
    CreateApplicationWindows(skin, TForm1::Splash::Skip);
    Form1->Show();
    skin.sync();
    QWidget* main = skin.viewOf(Form1);
    main->findChild<QAction*>(QStringLiteral("D1"))->trigger();
    main->findChild<QAction*>(QStringLiteral("N21"))->trigger();
    main->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    main->findChild<QAction*>(QStringLiteral("L1"))->trigger();
    QApplication::processEvents();
    lab = skin.viewOf(Form4);
    if (!size.isEmpty()) {
      lab->resize(size);
      QApplication::processEvents();
    }
    Form4->showPage(page);
    skin.sync();
    QApplication::processEvents();
    slider = lab->findChild<QSlider*>(QStringLiteral("VoltageBar"));
    svg = lab->findChild<QWidget*>(QStringLiteral("Svg1"));
  }
  ~OpenLab() { DestroyApplicationWindows(); }
  // One step of 10 mV, turning at the ends of the range.
  void step() {
    int next = slider->value() + direction;
    if (next > slider->maximum() || next < slider->minimum()) {
      direction = -direction;
      next = slider->value() + direction;
    }
    slider->setValue(next);
    QApplication::processEvents();
  }
  app::Skin skin;
  QWidget* lab = nullptr;
  QSlider* slider = nullptr;
  QWidget* svg = nullptr;
  int direction = 1;
};

void labStep(benchmark::State& state, plot::LabPageId page) {
  OpenLab open(page);
  // A first pass over part of the range fills what is filled once (caches of glyphs, pools).
  for (int i = 0; i < 40; ++i) open.step();
  for (auto _ : state) open.step();
}

// The same in a window made larger, the picture scaled to 768 x 741.
void labStepResized(benchmark::State& state, plot::LabPageId page) {
  OpenLab open(page, QSize(1100, 850));
  for (int i = 0; i < 40; ++i) open.step();
  for (auto _ : state) open.step();
}

// The page painted again with nothing changed: what the drawing of the picture costs.
void labRepaint(benchmark::State& state, plot::LabPageId page) {
  OpenLab open(page);
  for (int i = 0; i < state.range(0); ++i) open.step();
  for (auto _ : state) {
    open.svg->repaint();
  }
}

#define PAGES(kind, ...)                                                                                        \
  BENCHMARK_CAPTURE(kind, Band, plot::LabPageId::Band)->Unit(benchmark::kMicrosecond) __VA_ARGS__;                     \
  BENCHMARK_CAPTURE(kind, Carriers, plot::LabPageId::Carriers)->Unit(benchmark::kMicrosecond) __VA_ARGS__;             \
  BENCHMARK_CAPTURE(kind, Profile, plot::LabPageId::Profile)->Unit(benchmark::kMicrosecond) __VA_ARGS__;               \
  BENCHMARK_CAPTURE(kind, Capacitance, plot::LabPageId::Capacitance)->Unit(benchmark::kMicrosecond) __VA_ARGS__;       \
  BENCHMARK_CAPTURE(kind, Current, plot::LabPageId::Current)->Unit(benchmark::kMicrosecond) __VA_ARGS__;               \
  BENCHMARK_CAPTURE(kind, Ideality, plot::LabPageId::Ideality)->Unit(benchmark::kMicrosecond) __VA_ARGS__;             \
  BENCHMARK_CAPTURE(kind, Minority, plot::LabPageId::Minority)->Unit(benchmark::kMicrosecond) __VA_ARGS__;

PAGES(labStep, )
PAGES(labStepResized, )
// After as many steps from the window's voltage as the argument says.
PAGES(labRepaint, ->Arg(0)->Arg(100))

// The floor: a bare SVG widget of the plot's size whose document moves one line per step.
class BareSvg : public QWidget {
 public:
  BareSvg() {
    resize(560, 540);
    load();
  }
  void step() {
    x_ = x_ >= 500 ? 60 : x_ + 1;
    load();
    repaint();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer_.render(&painter, QRectF(rect()));
  }

 private:
  void load() {
    const std::string document =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"560\" height=\"540\" viewBox=\"0 0 560 540\">"
        "<rect x=\"0\" y=\"0\" width=\"560\" height=\"540\" fill=\"#ffffff\"/>"
        "<line x1=\"" + std::to_string(x_) + "\" y1=\"48\" x2=\"" + std::to_string(x_) +
        "\" y2=\"438\" stroke=\"#ff0000\" stroke-width=\"1\"/></svg>";
    renderer_.load(QByteArray::fromStdString(document));
  }
  QSvgRenderer renderer_;
  int x_ = 60;
};

void bareSvgStep(benchmark::State& state) {
  BareSvg widget;
  widget.show();
  QApplication::processEvents();
  for (auto _ : state) {
    widget.step();
    QApplication::processEvents();
  }
}
BENCHMARK(bareSvgStep)->Unit(benchmark::kMicrosecond);

// A long text of a page (a sentence with the voltage in it, 400 pixels wide) that changes at
// every step: drawn by Qt's renderer onto the page as it was, and as the page's picture draws
// a new text, to be kept.
std::string sentencePage(int step) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
         "width=\"560\" height=\"540\" viewBox=\"0 0 560 540\">\n<text x=\"84\" y=\"454\" font-family=\"ＭＳ Ｐゴシック, "
         "Mona, IPAPGothic, sans-serif\" font-size=\"12\" fill=\"#000000\" text-anchor=\"start\">Red: computed at V = " +
         std::to_string(step % 2 ? 0.31 : 0.3) + " V; grey upright dashes: layer edges</text>\n</svg>\n";
}

void newText(benchmark::State& state, bool byRenderer) {
  QImage image(560, 540, QImage::Format_ARGB32_Premultiplied);
  app::PagePicture picture;
  int step = 0;
  for (auto _ : state) {
    const std::string document = sentencePage(++step);
    image.fill(Qt::white);
    QPainter p(&image);
    if (byRenderer) {
      QSvgRenderer renderer(QByteArray::fromStdString(document));
      renderer.render(&p, QRectF(0, 0, 560, 540));
    } else {
      picture.load(document);
      picture.paint(p, QRectF(0, 0, 560, 540));
    }
  }
}
BENCHMARK_CAPTURE(newText, byRenderer, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(newText, byPicture, false)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  app::prepareApplication(application);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
