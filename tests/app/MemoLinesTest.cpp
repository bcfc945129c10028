// A read-only memo whose lines change in place (the lab's numbers at every step of its slider)
// shows what a memo given those lines as a new text shows, pixel for pixel: the changed lines
// laid out again, a line set tighter or wrapped, table rows with their hanging indent, and the
// text read from its top again; and a change in the number of lines still shows them all.
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Skin.h"
#include "app/Widgets.h"
#include "form/Window.h"

namespace {

class MemoWindow : public form::TForm {
 public:
  MemoWindow(form::Host& host, const form::MemoStyle& style)
      : form::TForm(host, form::WindowKind::Tool, "MemoForm", "Memo", 260, 120) {
    Memo = add<form::TMemo>("Memo", form::Bounds{8, 8, 232, 100}, nullptr, style);
  }
  form::TMemo* Memo;
};

// The memo shown with `first`, then with `then`: its picture.
QImage shown(const form::MemoStyle& style, const std::string& first, const std::string& then) {
  app::Skin skin;
  MemoWindow window(skin, style);
  window.Show();
  window.Memo->setText(first);
  skin.sync();
  QApplication::processEvents();
  window.Memo->setText(then);
  skin.sync();
  QApplication::processEvents();
  return skin.find<QTextEdit>(&window, "Memo")->grab().toImage();
}

// A line a hair wider than the memo with a border, which it sets a little tighter.
std::string hairTooWide() {
  app::Skin skin;
  MemoWindow window(skin, {.border = true});
  window.Show();
  skin.sync();
  auto* memo = skin.find<app::MemoView>(&window, "Memo");
  std::string line = "J = ";
  while (QFontMetricsF(memo->font()).horizontalAdvance(QString::fromStdString(line)) <= memo->textWidth()) line += "8";
  return line;
}

TEST(MemoLines, ChangedInPlaceShowWhatANewTextShows) {
  struct Case {
    const char* name;
    form::MemoStyle style;
    std::string before, after;
  };
  const std::string lines = "ni = 1.0×10¹⁰ cm⁻³\nVbi = 0.7 V\nW = 317.9 nm\nC = 2641 pF\n";
  const Case cases[] = {
      {"one number", {.border = true}, lines + "J = 5.403×10⁻¹⁴ A/cm²", lines + "J = 6.1×10⁻¹⁴ A/cm²"},
      {"a line grown too wide and wrapped",
       {.border = true},
       lines + "J = 1 A",
       lines + "J = 5.403×10⁻¹⁴ A/cm², ideal law 5.74×10⁻¹⁴ A/cm², I = J·S = 5.403×10⁻¹⁵ A"},
      {"a line grown a hair too wide and set tighter", {.border = true}, lines + "J = 1 A", lines + hairTooWide()},
      {"lines beyond the memo's foot",
       {.border = true},
       lines + "a\nb\nc\nd\ne\nf\nJ = 1 A\ng",
       lines + "a\nb\nc\nd\ne\nf\nJ = 5.403×10⁻¹⁴ A/cm²\ng"},
      {"a table row", {.columns = {60}, .lineGap = 2}, "W\t317 nm\nC\t1 pF", "W\t317.9 nm, approximately 328, corrected 323.8\nC\t1 pF"},
      {"an emptied line", {}, "a\nb\nc", "a\n\nc"},
      {"more lines", {.border = true}, "a\nb", "a\nb\nc"},
      {"fewer lines", {.border = true}, "a\nb\nc", "x\nb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Beside the whole text laid out anew after a text of another number of lines.
    EXPECT_EQ(shown(c.style, c.before, c.after), shown(c.style, "-", c.after));
  }
}

}  // namespace

// An exponent in the numbers (10⁻⁸ beside 10⁻⁹) is drawn large enough to tell its digits apart:
// at least 6 pixels of ink, as in the page, where the symbol face at the line's size gives 5;
// and it stays inside its 12-pixel line, clear of the lines above and below.
TEST(MemoLines, ExponentsAreLargeEnoughToReadAndKeepToTheirLine) {
  app::Skin skin;
  MemoWindow window(skin, {});
  window.Show();
  for (const char* exponent : {"⁸", "⁹", "⁻³", "¹⁰", "²"}) {
    SCOPED_TRACE(exponent);
    // The exponent alone on the second of three lines: the rows it inks.
    window.Memo->setText(std::string("\n") + exponent + "\n");
    skin.sync();
    QApplication::processEvents();
    const QImage image = skin.find<QTextEdit>(&window, "Memo")->grab().toImage();
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width() - 20; ++x)  // not the scroll bar's place
        if (qGray(image.pixel(x, y)) < 128) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    ASSERT_GE(bottom, top);
    EXPECT_GE(bottom - top + 1, 6);
    // The second line's rows, below the memo's one-pixel margin.
    EXPECT_GE(top, 1 + 12);
    EXPECT_LT(bottom, 1 + 24);
  }
}
