// A student who types anything and clicks anything, in any order: random sequences of
// menu choices, entries, bias clicks, presses, list selections and timer ticks, with the
// window's invariants checked after every step. Fixed seeds, so a failure reproduces.
#include <QAction>
#include <QtTest/QTest>

#include <cmath>
#include <random>
#include <sstream>

#include "model/NumberText.h"
#include "support/FormFixture.h"

namespace {

// Plays random sequences of user actions against the form and checks after each one that the
// window is still consistent. The test seeds rng, step draws one action through below and carries
// it out, and checkInvariants then inspects results, pictures, menu state and collected messages.
// Each action's description goes into log, so a failure can print the seed, the step and the whole
// path to it. In the table below, one literal is split before its digit because a hex escape would
// otherwise swallow that digit.
const char* const hostileEntries[] = {
    "", " ", "   ", "abc", "1e400", "-1e400", "nan", "inf", "1e-400", "0", "-0", "1e308",
    "-1e308", "1e15", "１", "１２", "\xe3\x80\x80", "\xe3\x80\x80" "1", "\t1",
    "123456789012345678901234567890123456789012345678901234567890", "0.000000000000000000001",
    "e", "+", ".", "1e", "-", "1e-", "4.9e-324", "1.7976931348623157e308", "-1e-300", "1e302",
};

// These all parse as finite numbers, so that runs get past the entry checks often enough to reach
// the calculations.
const char* const ordinaryEntries[] = {
    "0.1", "11.8", "0.6", "1e15", "1e18", "1e16", "0.3", "-0.2", "0.59", "0.99", "1", "5e13",
    "1e14", "1e20", "-5", "2", "0.05", "3e17", "1e22",
};

class RandomizedUse : public FormFixture {
 protected:
  std::mt19937 rng;
  std::ostringstream log;

  // Gives 0 to n - 1 and needs n above zero. The plain remainder keeps a seed's sequence the same
  // on every standard library, which the distributions of <random> do not promise.
  int below(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

  const char* entry() {
    // One entry in three is hostile; the rest are ordinary.
    if (below(3) == 0) return hostileEntries[below(static_cast<int>(std::size(hostileEntries)))];
    return ordinaryEntries[below(static_cast<int>(std::size(ordinaryEntries)))];
  }

  // isHidden tells whether the widget itself was hidden, so this also works while the window is
  // not on screen, where isVisible would be false.
  static bool usable(const QWidget* w) { return !w->isHidden() && w->isEnabled(); }

  void step() {
    // The number of case labels sets the weights: entries and buttons get three draws in ten each,
    // the menu, bias, lists and waiting one each.
    switch (below(10)) {
      case 0: {
        QAction* items[] = {form->D1, form->P2, form->N6, form->N21, form->N12};
        QAction* item = items[below(5)];
        // Logged before the check, so the trace also names choices that had no effect.
        log << "menu " << item->objectName().toStdString() << "; ";
        if (item->isEnabled()) item->trigger();
        break;
      }
      case 1:
      case 2:
      case 3: {
        QLineEdit* edits[] = {form->Edit1, form->Edit2, form->Edit3,
                              form->Edit4, form->Edit5, form->Edit6};
        QLineEdit* edit = edits[below(6)];
        const char* text = entry();
        log << edit->objectName().toStdString() << "='" << text << "'; ";
        // setText would change a disabled edit too, which a student could not do.
        if (edit->isEnabled()) edit->setText(QString::fromUtf8(text));
        break;
      }
      case 4:
        log << "bias; ";
        form->Button2->click();
        break;
      case 5:
      case 6:
      case 7: {
        QPushButton* buttons[] = {form->Button1, form->Button3, form->Button4, form->Button5};
        QPushButton* b = buttons[below(4)];
        log << b->objectName().toStdString() << "; ";
        // click() does work on a hidden button, hence the test for both conditions.
        if (usable(b)) b->click();
        break;
      }
      case 8: {
        // Rows 0 to 4 are list items; 5 stands for OK and does nothing, and logs nothing, while
        // ListBox2 is hidden.
        const int row = below(6);
        if (row < 5) {
          log << "topic " << row << "; ";
          const QRect r = form->ListBox1->visualItemRect(form->ListBox1->item(row));
          QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, {}, r.center());
        } else if (!form->ListBox2->isHidden()) {
          log << "OK; ";
          const QRect r = form->ListBox2->visualItemRect(form->ListBox2->item(0));
          QTest::mouseClick(form->ListBox2->viewport(), Qt::LeftButton, {}, r.center());
        }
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
    for (QLineEdit* e : {form->Edit7, form->Edit8, form->Edit10, form->Edit11}) {
      const QString t = e->text();
      // An empty result and this one message, with its leading space, are the only texts allowed
      // that are not numbers.
      if (t.isEmpty() || t == QStringLiteral(" 形成されません")) continue;
      const auto value = model::parseNumber(t.toStdString());
      // Must come before the value is dereferenced. A failed ASSERT leaves only this function, so
      // the caller has to ask HasFatalFailure.
      ASSERT_TRUE(value.has_value()) << e->objectName().toStdString() << " shows '" << t.toStdString() << "'";
      ASSERT_TRUE(std::isfinite(static_cast<double>(*value)));
    }
    // Each comparison counts as 0 or 1, so the sum is the number of pictures not hidden, which
    // must be exactly one.
    const int surfaces = !form->Image1->isHidden() + !form->Image3->isHidden() + !form->Image4->isHidden();
    ASSERT_EQ(surfaces, 1);
    ASSERT_NE(form->N21->isEnabled(), form->N12->isEnabled());
    ASSERT_GE(form->applyCount, previousCount);
    const QString state = form->Label7->text();
    ASSERT_TRUE(state == QStringLiteral("準備状態") || state == QStringLiteral("熱平衡状態") ||
                state == QStringLiteral("電圧印加中"))
        << state.toStdString();
    for (const QString& line : form->Memo3->lines())
      ASSERT_FALSE(line.contains(QStringLiteral("INF")) || line.contains(QStringLiteral("NAN")))
          << line.toStdString();
    for (const auto& m : messages) {
      if (m.kind == platform::MessageKind::Exception) {
        ASSERT_TRUE(m.text.endsWith(QStringLiteral("' は浮動小数点数ではありません"))) << m.text.toStdString();
      }
    }
    // Emptied so that the next step is judged by its own messages alone.
    messages.clear();
  }
};

TEST_F(RandomizedUse, InvariantsHoldForFixedSeeds) {
  const unsigned seeds[] = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233};
  constexpr int steps = 400;
  for (unsigned seed : seeds) {
    // Each seed gets a new form, a reseeded generator and an empty log, so no window state or
    // trace carries over from the seed before.
    form = std::make_unique<TForm1>(TForm1::Splash::Skip);
    rng.seed(seed);
    log.str({});
    for (int i = 0; i < steps; ++i) {
      // Taken before the step, since checkInvariants compares the count across it.
      const int count = form->applyCount;
      step();
      checkInvariants(count);
      if (HasFatalFailure()) {
        ADD_FAILURE() << "seed " << seed << ", step " << i << ": " << log.str();
        return;
      }
    }
  }
}

}  // namespace
