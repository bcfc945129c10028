// The pn junction under applied voltage: results, red diagram with its erase pass, the
// change report and the information panel's timers.
#include <string>
#include <vector>

#include "form/FormFixture.h"

namespace {

using render::Black;
using render::Red;
using render::White;

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;
}

class PnBias : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    form->N21->trigger();
    form->Button1->click();
    ASSERT_TRUE(messages().empty());
    equilibriumWidth = form->Edit7->text();
  }
  void apply(const char* volts) {
    form->Edit6->setText(volts);
    form->Button3->click();
  }
  void reverse() { form->Button2->click(); }
  const render::Canvas& pic() const { return form->picture(form->Image1); }
  std::vector<std::string> report() const { return form->Memo3->lines(); }
  std::string equilibriumWidth;
};

TEST_F(PnBias, ForwardAndReverseWorkedExamples) {
  const struct {
    const char* name;
    bool reverse;
    double xn, xp, total, pf;
    int shift;
    const char* arrow;
  } cases[] = {
      {"forward", false, 807.2, 0.8072, 808.0, 1293, 10, "↓"},
      {"reverse", true, 955.1, 0.9551, 956.0, 1093, -10, "↑"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.reverse) reverse();
    apply("0.1");
    ASSERT_TRUE(messages().empty());
    EXPECT_NEAR(number(form->Edit7), c.xn, 0.05);
    EXPECT_NEAR(number(form->Edit8), c.xp, 0.0001);
    EXPECT_NEAR(number(form->Edit10), c.total, 0.05);
    EXPECT_NEAR(number(form->Edit11), c.pf, 0.5);
    EXPECT_EQ(form->voltageShiftPixels, c.shift);
    EXPECT_EQ(form->biasedPWidthPixels, 1.0);
    EXPECT_EQ(form->Label7->text(), "電圧印加中");
    for (auto* arrow : {form->Label38, form->Label40, form->Label41}) {
      EXPECT_TRUE(shown(arrow));
      EXPECT_EQ(arrow->text(), c.arrow);
    }
    EXPECT_FALSE(shown(form->Label42));
    EXPECT_EQ(form->Label26->y(), c.shift + 178);
    EXPECT_EQ(form->Label31->y(), 59 + c.shift + 205);
    EXPECT_EQ(form->Label32->y(), c.shift + 306);
    EXPECT_EQ(form->Label38->y(), c.shift + 178);
    EXPECT_EQ(form->Label5->y(), 234);  // the n side stays
    EXPECT_EQ(form->Label26->fontColor(), Red);
    EXPECT_EQ(pic().pixel(300, c.shift + 183), Red);  // p-side conduction-band edge
  }
}

TEST_F(PnBias, ReportLinesForForwardReverseAndZero) {
  apply("0.1");
  std::vector<std::string> lines = report();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(form->Memo3->text(), joined(lines));  // what the memo shows
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "  空乏層幅と静電容量の変化量について");
  EXPECT_TRUE(lines[3].starts_with("  ｎ形半導体側は 77.0")) << lines[3];
  EXPECT_TRUE(lines[5].starts_with("  全空乏層幅は   77.1")) << lines[5];
  EXPECT_EQ(lines[6], "                                   　だけ減少しました。");
  EXPECT_TRUE(lines[8].starts_with("  静電容量は     112.")) << lines[8];
  EXPECT_EQ(lines[9], "                                     だけ増加しました。");
  EXPECT_EQ(form->widthChangeWord, "減少");
  EXPECT_GT(form->nWidthChange, 0);

  reverse();
  apply("0.1");
  lines = report();
  EXPECT_TRUE(lines[3].starts_with("  ｎ形半導体側は 70.8")) << lines[3];
  EXPECT_EQ(lines[6], "                                   　だけ増加しました。");
  EXPECT_TRUE(lines[8].starts_with("  静電容量は     87.5")) << lines[8];
  EXPECT_EQ(lines[9], "                                     だけ減少しました。");

  apply("0");
  lines = report();
  EXPECT_EQ(lines[3], "  ｎ形半導体側は 0[ nm ]");
  EXPECT_EQ(lines[4], "  ｐ形半導体側は 0[ nm ]");
  EXPECT_EQ(lines[5], "  全空乏層幅は   0[ nm ]");
  EXPECT_EQ(lines[6], "                                   　だけ増加しました。");
  EXPECT_EQ(lines[8], "  静電容量は     0[ pF ]");
  EXPECT_EQ(lines[9], "                                     だけ増加しました。");
  EXPECT_EQ(form->Edit7->text(), equilibriumWidth);  // 0 V is the equilibrium, factor by factor
}

TEST_F(PnBias, RefusedVoltagesKeepTheButtonAndTheResults) {
  apply("0.1");
  const std::string width = form->Edit7->text();
  const std::vector<std::string> lines = report();
  // Refused only when the voltage, as it acts, is a forward bias at or beyond Vd.
  const struct {
    const char* name;
    bool reverse;
    const char* volts;
  } cases[] = {
      {"forward at Vd", false, "0.6", },
      {"forward beyond Vd", false, "0.7"},
      {"-0.6 with the reverse button is a forward 0.6", true, "-0.6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.reverse != (form->biasDirection == 0)) reverse();
    host.messages.clear();
    const int count = form->applyCount;
    apply(c.volts);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(lastText(), "印加電圧を変更して下さい\n\n      ( V < Vd )");
    EXPECT_EQ(lastCaption(), " エラー <計算上の問題>");
    EXPECT_TRUE(form->Button3->isEnabled());
    EXPECT_EQ(form->applyCount, count + 1);
    EXPECT_EQ(form->Edit7->text(), width);
    EXPECT_EQ(report(), lines);
  }
}

TEST_F(PnBias, AnyReverseBiasIsComputedWhicheverWayItIsTyped) {
  // Reverse biases far beyond Vd, typed as a magnitude with the reverse button or as a
  // negative number with the forward one: the same results, and the arrows and polarity
  // labels tell the reverse bias either way.
  for (const char* volts : {"0.5", "5", "50"}) {
    SCOPED_TRACE(volts);
    if (form->biasDirection == 1) reverse();
    host.messages.clear();
    apply(volts);
    EXPECT_TRUE(messages().empty());
    const std::string reverseWidth = form->Edit7->text();
    EXPECT_GT(number(form->Edit7), 884.2053);
    EXPECT_EQ(form->Label38->text(), "↑");
    EXPECT_EQ(form->Label1->text(), "(+)");

    reverse();  // forward button, negative entry
    apply((std::string("-") + volts).c_str());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(form->Edit7->text(), reverseWidth);
    EXPECT_EQ(form->Label38->text(), "↑");
    EXPECT_EQ(form->Label1->text(), "(+)");
    EXPECT_EQ(form->Label19->text(), "(-)");
    EXPECT_EQ(form->Button2->text(), "順バイアス");  // the button keeps what was chosen
  }
}

TEST_F(PnBias, NegativeEntryActsAsTheOppositeBias) {
  apply("-0.2");
  const std::string forwardNegative = form->Edit7->text();
  EXPECT_EQ(form->Label38->text(), "↑");  // the p side moved up: a reverse bias
  reverse();
  apply("0.2");
  EXPECT_EQ(form->Edit7->text(), forwardNegative);
  EXPECT_EQ(form->Label38->text(), "↑");
}

TEST_F(PnBias, SecondPressErasesTheFirstAndKeepsTheJunctionWhole) {
  apply("0.1");  // p side drawn 10 px lower: conduction-band edge at Y 193
  EXPECT_EQ(pic().pixel(300, 193), Red);
  reverse();
  apply("0.1");  // now 10 px higher, at Y 173
  EXPECT_EQ(pic().pixel(300, 193), White);
  EXPECT_EQ(pic().pixel(300, 173), Red);
  for (int y = 130; y < 400; y += 24) {  // the first pixel of each dash of the junction line
    EXPECT_EQ(pic().pixel(237, y), render::Blue) << y;
  }
}

TEST_F(PnBias, FirstPressDoesNotEraseAndARefusedPressErasesOnly) {
  EXPECT_EQ(form->applyCount, 0);
  apply("0.1");
  EXPECT_EQ(form->applyCount, 1);
  EXPECT_EQ(pic().pixel(300, 183), Black);  // equilibrium p-side edge untouched by an erase
  apply("0.7");                              // refused
  EXPECT_EQ(pic().pixel(300, 193), White);   // the red diagram is gone
  EXPECT_TRUE(shown(form->Label38));         // labels stay
  form->Edit6->clear();
  form->Button3->click();                    // conversion error after another erase pass
  EXPECT_EQ(lastText(), "'' は浮動小数点数ではありません");
  EXPECT_EQ(form->applyCount, 3);
}

TEST_F(PnBias, PanelBlinksUntilTheTwelveSecondTimerAndOkClosesIt) {
  EXPECT_FALSE(shown(form->Memo3));
  apply("0.1");
  EXPECT_TRUE(shown(form->Memo3));
  EXPECT_TRUE(shown(form->ListBox2));
  EXPECT_FALSE(shown(form->Memo2));
  EXPECT_FALSE(shown(form->Label3));
  EXPECT_EQ(form->Label3->text(), "!  information ");
  clock.advance(399);
  EXPECT_FALSE(shown(form->Label3));
  clock.advance(1);
  EXPECT_TRUE(shown(form->Label3));
  clock.advance(400);
  EXPECT_FALSE(shown(form->Label3));
  clock.advance(400);
  EXPECT_TRUE(shown(form->Label3));
  clock.advance(12000 - 1200);
  EXPECT_TRUE(shown(form->Label3));
  EXPECT_FALSE(form->Timer1->Enabled());
  EXPECT_FALSE(form->Timer2->Enabled());
  EXPECT_TRUE(form->Timer3->Enabled());
  clock.advance(30000);  // steady: stays shown
  EXPECT_TRUE(shown(form->Label3));

  form->ListBox2Click(form->ListBox2);
  EXPECT_FALSE(shown(form->Memo3));
  EXPECT_FALSE(shown(form->ListBox2));
  EXPECT_FALSE(shown(form->Label3));
  EXPECT_FALSE(form->Timer3->Enabled());
  form->ListBox2Click(form->ListBox2);  // twice changes nothing
  EXPECT_FALSE(shown(form->Memo3));
}

TEST_F(PnBias, ALaterReportDoesNotRestartTheTwelveSeconds) {
  apply("0.1");
  clock.advance(5000);
  apply("0.2");
  clock.advance(6900);
  EXPECT_TRUE(form->Timer1->Enabled() || form->Timer2->Enabled());  // still blinking at 11.9 s
  clock.advance(100);
  EXPECT_FALSE(form->Timer1->Enabled() || form->Timer2->Enabled());
  EXPECT_TRUE(shown(form->Label3));

  form->ListBox2Click(form->ListBox2);
  apply("0.3");  // after OK the next report blinks a full period again
  clock.advance(11900);
  EXPECT_TRUE(form->Timer1->Enabled() || form->Timer2->Enabled());
}

TEST_F(PnBias, AReportWhileTheNoticeIsShownKeepsOneTimerAtATime) {
  apply("0.1");
  clock.advance(500);  // notice shown, Timer2 running
  ASSERT_TRUE(form->Timer2->Enabled());
  apply("0.2");
  EXPECT_TRUE(form->Timer1->Enabled());
  EXPECT_TRUE(form->Timer2->Enabled());
  clock.advance(300);  // Timer2 ticks at 800: hides, and enabling Timer1 is no restart
  EXPECT_FALSE(shown(form->Label3));
  EXPECT_FALSE(form->Timer2->Enabled());
  clock.advance(100);  // Timer1 ticks 400 ms after the report
  EXPECT_TRUE(shown(form->Label3));
  EXPECT_FALSE(form->Timer1->Enabled());
  EXPECT_TRUE(form->Timer2->Enabled());
}

}  // namespace
