// A student who types anything and clicks anything, in any order: random sequences of
// menu choices, entries, bias clicks, presses, list selections and timer time, with the
// window's invariants checked after every step. Fixed seeds, so a failure reproduces; the
// window is built afresh every few hundred steps so that a failing sequence stays readable.
#include <cmath>
#include <random>
#include <sstream>

#include "form/FormFixture.h"
#include "model/NumberText.h"

namespace {

const char* const hostileEntries[] = {
    "", " ", "   ", "abc", "1e400", "-1e400", "nan", "inf", "1e-400", "0", "-0", "1e308",
    "-1e308", "1e15", "１", "１２", "\xe3\x80\x80", "\xe3\x80\x80" "1", "\t1",
    "123456789012345678901234567890123456789012345678901234567890", "0.000000000000000000001",
    "e", "+", ".", "1e", "-", "1e-", "4.9e-324", "1.7976931348623157e308", "-1e-300", "1e302",
};

const char* const ordinaryEntries[] = {
    "0.1", "11.8", "0.6", "1e15", "1e18", "1e16", "0.3", "-0.2", "0.59", "0.99", "1", "5e13",
    "1e14", "1e20", "-5", "2", "0.05", "3e17", "1e22",
};

const form::ListKey listKeys[] = {form::ListKey::Up,     form::ListKey::Down,     form::ListKey::Home,
                                  form::ListKey::End,    form::ListKey::PageUp,   form::ListKey::PageDown,
                                  form::ListKey::Space,  form::ListKey::Enter};
const char* const listKeyNames[] = {"Up", "Down", "Home", "End", "PageUp", "PageDown", "Space", "Enter"};

class RandomizedUse : public FormFixture {
 protected:
  std::mt19937 rng;
  std::ostringstream log;

  int below(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

  const char* entry() {
    if (below(3) == 0) return hostileEntries[below(static_cast<int>(std::size(hostileEntries)))];
    return ordinaryEntries[below(static_cast<int>(std::size(ordinaryEntries)))];
  }

  void step() {
    switch (below(11)) {
      case 0: {
        // A disabled item is offered too: choosing it must run nothing.
        form::TMenuItem* items[] = {form->D1, form->P2, form->N6, form->N21, form->N12};
        form::TMenuItem* item = items[below(5)];
        log << "menu " << item->Name() << "; ";
        item->trigger();
        break;
      }
      case 1:
      case 2:
      case 3: {
        form::TEdit* edits[] = {form->Edit1, form->Edit2, form->Edit3,
                                form->Edit4, form->Edit5, form->Edit6};
        form::TEdit* edit = edits[below(6)];
        const char* text = entry();
        log << edit->Name() << "='" << text << "'; ";
        if (edit->isEnabled()) edit->setText(text);  // a disabled edit takes no typing
        break;
      }
      case 4:
        log << "bias; ";
        form->Button2->click();
        break;
      case 5:
      case 6:
      case 7: {
        // Hidden and disabled buttons are pressed too: the press must not reach them.
        form::TButton* buttons[] = {form->Button1, form->Button3, form->Button4, form->Button5};
        form::TButton* b = buttons[below(4)];
        log << b->Name() << "; ";
        b->click();
        break;
      }
      case 8: {
        // Rows -1 and 5 lie outside the items.
        const int row = below(7) - 1;
        host.seconds = 1'700'000'000 + below(100'000);  // the surprise item draws anew
        log << "topic " << row << "; ";
        form->ListBox1->clickItem(row);
        break;
      }
      case 9: {
        if (below(4) == 0) {
          if (!shown(form->ListBox2)) break;
          log << "OK; ";
          form->ListBox2->clickItem(0);
          break;
        }
        const int k = below(static_cast<int>(std::size(listKeys)));
        host.seconds = 1'700'000'000 + below(100'000);
        log << "key " << listKeyNames[k] << "; ";
        form->ListBox1->pressKey(listKeys[k]);
        break;
      }
      default: {
        const int ms = below(13000);
        log << "wait " << ms << "; ";
        clock.advance(ms);
        break;
      }
    }
  }

  void checkInvariants(int previousCount) {
    for (const form::TEdit* e : {form->Edit7, form->Edit8, form->Edit10, form->Edit11}) {
      const std::string& t = e->text();
      if (t.empty() || t == " 形成されません") continue;
      const auto value = model::parseNumber(t);
      ASSERT_TRUE(value.has_value()) << e->Name() << " shows '" << t << "'";
      ASSERT_TRUE(std::isfinite(static_cast<double>(*value))) << e->Name() << " shows '" << t << "'";
    }
    const int surfaces = shown(form->Image1) + shown(form->Image3) + shown(form->Image4);
    ASSERT_EQ(surfaces, 1);
    ASSERT_NE(form->N21->isEnabled(), form->N12->isEnabled());
    // The pn analysis: its surface, its buttons and its default-parameter item go together.
    ASSERT_EQ(form->N21->isEnabled(), shown(form->Image1));
    ASSERT_EQ(shown(form->Button1), shown(form->Image1));
    ASSERT_NE(shown(form->Button1), shown(form->Button4));
    ASSERT_GE(form->applyCount, previousCount);
    const std::string& state = form->Label7->text();
    ASSERT_TRUE(state == "準備状態" || state == "熱平衡状態" || state == "電圧印加中") << state;
    for (const std::string& line : form->Memo3->lines())
      ASSERT_FALSE(line.find("INF") != std::string::npos || line.find("NAN") != std::string::npos) << line;
    // Whatever the panel shows, "( O K )" is there to close it; the notice blinks only
    // while it is.
    if (shown(form->Memo2) || shown(form->Memo3)) {
      ASSERT_TRUE(shown(form->ListBox2));
    }
    if (form->Timer1->Enabled() || form->Timer2->Enabled() || form->Timer3->Enabled()) {
      ASSERT_TRUE(shown(form->ListBox2));
    }
    ASSERT_FALSE(form->Timer1->Enabled() && form->Timer2->Enabled());
    for (const auto& m : host.messages) {
      if (m.kind == form::MessageKind::Exception) {
        ASSERT_TRUE(m.text.ends_with("' は浮動小数点数ではありません")) << m.text;
      }
    }
    host.messages.clear();
    if (form->Label7->text() == "電圧印加中") ++biasedSteps[contactKindShown()];
  }

  // 0 pn, 1 metal/p, 2 metal/n, by the surface shown.
  int contactKindShown() const { return shown(form->Image1) ? 0 : shown(form->Image3) ? 1 : 2; }

  // Steps spent in each analysis with a voltage applied: the walk must get that far.
  int biasedSteps[3] = {};
};

TEST_F(RandomizedUse, InvariantsHoldForFixedSeeds) {
  const unsigned seeds[] = {1, 2, 3, 5, 8, 13, 21, 34};
  constexpr int windowsPerSeed = 25;
  constexpr int stepsPerWindow = 500;  // 8 x 25 x 500 = 100,000 steps
  for (unsigned seed : seeds) {
    rng.seed(seed);
    for (int w = 0; w < windowsPerSeed; ++w) {
      form = std::make_unique<TForm1>(host, TForm1::Splash::Skip);
      host.messages.clear();
      log.str({});
      for (int i = 0; i < stepsPerWindow; ++i) {
        const int count = form->applyCount;
        step();
        checkInvariants(count);
        if (HasFatalFailure()) {
          ADD_FAILURE() << "seed " << seed << ", window " << w << ", step " << i << ": " << log.str();
          return;
        }
      }
    }
  }
  for (int kind = 0; kind < 3; ++kind) EXPECT_GT(biasedSteps[kind], 0) << "analysis " << kind;
}

}  // namespace
