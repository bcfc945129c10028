// The metal/p-type and metal/n-type contacts at equilibrium and under voltage.
#include <string>
#include <vector>

#include "form/FormFixture.h"

namespace {

using render::Black;
using render::Red;
using render::White;

struct Kind {
  const char* name;
  form::TMenuItem* TForm1::*menu;
  int contactKind;
  form::TEdit* TForm1::*widthEdit;
  form::TEdit* TForm1::*metalEdit;
  form::TImage* TForm1::*image;
};

const Kind kinds[] = {
    {"metal/p", &TForm1::P2, 1, &TForm1::Edit8, &TForm1::Edit7, &TForm1::Image3},
    {"metal/n", &TForm1::N6, 2, &TForm1::Edit7, &TForm1::Edit8, &TForm1::Image4},
};

class Schottky : public FormFixture {
 protected:
  void choose(const Kind& k) {
    (form.get()->*k.menu)->trigger();
    form->N12->trigger();
  }
  void apply(const char* volts) {
    form->Edit6->setText(volts);
    form->Button5->click();
  }
  const render::Canvas& pic(const Kind& k) const { return form->picture(form.get()->*k.image); }
};

TEST_F(Schottky, EquilibriumResultsAndLabels) {
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    choose(k);
    form->Button4->click();
    ASSERT_TRUE(messages().empty());
    EXPECT_NEAR(number(form.get()->*k.widthEdit), 279.750, 0.0005);
    EXPECT_EQ((form.get()->*k.metalEdit)->text(), " 形成されません");
    EXPECT_EQ(form->Edit10->text(), (form.get()->*k.widthEdit)->text());
    EXPECT_NEAR(number(form->Edit11), 3734.66, 0.005);
    EXPECT_EQ(form->Label7->text(), "熱平衡状態");
    EXPECT_TRUE(form->Button5->isEnabled());
    EXPECT_EQ(form->potentialShiftPixels, 59);
    if (k.contactKind == 1) {
      EXPECT_EQ(form->Label6->text(), "EFm");
      EXPECT_EQ(form->Label6->y(), 233);
      EXPECT_EQ(form->Label26->y(), 135);
      EXPECT_EQ(form->Label32->y(), 263);
      EXPECT_FALSE(shown(form->Label5));
      EXPECT_FALSE(shown(form->Label25));
      EXPECT_EQ(pic(k).pixel(227, 146), Black);  // depletion edge
      EXPECT_EQ(form->Label4->text(), "仕事関数 ： 金属φm＜半導体φs");
    } else {
      EXPECT_EQ(form->Label31->text(), "EFm");
      EXPECT_EQ(form->Label31->y(), 184);
      EXPECT_EQ(form->Label5->y(), 154);
      EXPECT_EQ(form->Label25->y(), 282);
      EXPECT_FALSE(shown(form->Label26));
      EXPECT_FALSE(shown(form->Label32));
      EXPECT_EQ(pic(k).pixel(252, 100), Black);
      EXPECT_EQ(form->Label4->text(), "仕事関数 ： 金属φm＞半導体φs");
    }
  }
}

TEST_F(Schottky, EachKindReadsOnlyItsOwnDensity) {
  form->P2->trigger();
  form->N12->trigger();
  form->Edit4->setText("junk");  // disabled and not read
  form->Button4->click();
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(form->donorDensityInput, 0.0);

  form->Edit5->setText("5e13");
  form->Button4->click();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(lastText(), "アクセプタ密度が小さすぎます\n\n     ( NA > 1e14 )");
  EXPECT_FALSE(form->Button5->isEnabled());

  host.messages.clear();
  form->N6->trigger();
  form->N12->trigger();
  form->Edit4->setText("5e13");
  form->Button4->click();
  EXPECT_EQ(lastText(), "ドナー密度が小さすぎます\n\n     ( ND > 1e14 )");
  form->Edit4->clear();
  host.messages.clear();
  form->Button4->click();
  EXPECT_EQ(lastText(), "パラメータの入力が未完成です。");
}

TEST_F(Schottky, NoContactChosenDoesNothing) {
  form->Button4Click(nullptr);
  form->Button5Click(nullptr);
  EXPECT_EQ(form->applyCount, 0);
  EXPECT_TRUE(messages().empty());
}

TEST_F(Schottky, AppliedVoltageWorkedExamplesReportAndArrows) {
  const struct {
    const char* name;
    bool reverse;
    double width, pf;
    int shift;
    const char* nArrow;  // the n-type levels rise under a forward bias, the p-type fall
    const char* pArrow;
    const char* widthWord;
    const char* capWord;
  } cases[] = {
      {"forward", false, 255.376, 4091.12, -10, "↑", "↓", "減少", "増加"},
      {"reverse", true, 302.165, 3457.63, 10, "↓", "↑", "増加", "減少"},
  };
  for (const Kind& k : kinds) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(k.name) + " " + c.name);
      choose(k);
      if (c.reverse != (form->biasDirection == 0)) form->Button2->click();
      form->Button4->click();
      apply("0.1");
      ASSERT_TRUE(messages().empty());
      EXPECT_NEAR(number(form.get()->*k.widthEdit), c.width, 0.0005);
      EXPECT_NEAR(number(form->Edit11), c.pf, 0.005);
      EXPECT_EQ(form->voltageShiftPixels, c.shift);
      EXPECT_EQ(form->Label7->text(), "電圧印加中");
      const std::vector<std::string>& lines = form->Memo3->lines();
      ASSERT_EQ(lines.size(), 10u);
      EXPECT_TRUE(lines[3].starts_with(k.contactKind == 1 ? "  ｐ 形半導体側は " : "  ｎ 形半導体側は "))
          << lines[3];
      EXPECT_EQ(lines[6], "  金属側は変化しません");
      EXPECT_TRUE(lines[5].ends_with(std::string(c.widthWord) + "しました。")) << lines[5];
      EXPECT_TRUE(lines[9].ends_with(std::string(c.capWord) + "しました。")) << lines[9];
      form::TLabel* arrows[3];
      if (k.contactKind == 1) {
        arrows[0] = form->Label38, arrows[1] = form->Label40, arrows[2] = form->Label41;
        EXPECT_EQ(form->Label26->y(), 199 - 5 - 59 - c.shift);
        EXPECT_EQ(form->Label6->y(), 233);  // the metal's level stays
        EXPECT_EQ(form->Label6->fontColor(), Red);
      } else {
        arrows[0] = form->Label42, arrows[1] = form->Label43, arrows[2] = form->Label44;
        EXPECT_EQ(form->Label5->y(), 59 + c.shift + 95);
        EXPECT_EQ(form->Label31->y(), 184);
      }
      for (auto* a : arrows) {
        EXPECT_TRUE(shown(a));
        EXPECT_EQ(a->text(), k.contactKind == 1 ? c.pArrow : c.nArrow);
      }
    }
  }
}

TEST_F(Schottky, ForwardThenReverseErasesTheFirstButNotItsReference) {
  const Kind& k = kinds[0];
  choose(k);
  form->Button4->click();
  apply("0.1");                          // Fermi Y 248, edges 150/278, depletion edge X 225
  EXPECT_EQ(pic(k).pixel(300, 248), Red);
  EXPECT_EQ(pic(k).pixel(300, 150), Red);
  EXPECT_EQ(pic(k).pixel(244, 199), Red);  // dotted reference reaches X 245
  form->Button2->click();
  apply("0.1");                          // reverse: Fermi Y 228, edges 130/258, edge X 230
  EXPECT_EQ(pic(k).pixel(300, 150), White);
  EXPECT_EQ(pic(k).pixel(300, 278), White);
  EXPECT_EQ(pic(k).pixel(300, 130), Red);
  EXPECT_EQ(pic(k).pixel(225, 160), White);
  EXPECT_EQ(pic(k).pixel(248, 199), Red);
  EXPECT_EQ(pic(k).pixel(200, 300), render::Blue);  // contact line kept
}

TEST_F(Schottky, CounterIsSharedWithThePnAnalysis) {
  form->N21->trigger();
  form->Button1->click();
  form->Edit6->setText("0.1");
  form->Button3->click();
  ASSERT_EQ(form->applyCount, 1);

  choose(kinds[1]);
  form->Button4->click();
  apply("0.1");  // first Schottky press already erases, along the contact line (w' = 0)
  EXPECT_EQ(form->applyCount, 2);
  EXPECT_EQ(pic(kinds[1]).pixel(280, 300), render::Blue);  // redrawn after the erase

  choose(kinds[0]);  // switching the contact kind keeps the counter
  EXPECT_EQ(form->applyCount, 2);
}

TEST_F(Schottky, RefusedVoltageInBothDirections) {
  const Kind& k = kinds[0];
  choose(k);
  form->Button4->click();
  apply("0.6");
  EXPECT_EQ(lastText(), "印加電圧を変更して下さい\n\n      ( V < Vd )");
  EXPECT_TRUE(form->Button5->isEnabled());
  form->Button2->click();
  host.messages.clear();
  apply("-0.6");  // with the reverse button: a forward 0.6 V
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_EQ(lastText(), "印加電圧を変更して下さい\n\n      ( V < Vd )");
  host.messages.clear();
  apply("5");  // any reverse bias is computed
  EXPECT_TRUE(messages().empty());
  host.messages.clear();
  apply("0.59");
  EXPECT_TRUE(messages().empty());
}

}  // namespace
