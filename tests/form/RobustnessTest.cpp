// Parameters for which the formulas give no true, finite result are refused with a warning
// instead of showing "NAN", "INF" or a negative capacitance.
#include <string>

#include "form/FormFixture.h"

namespace {

const char* const ResultText = "計算結果が扱える範囲を超えています\n\n     ( パラメータを見直して下さい )";

struct Refusal {
  const char* name;
  const char *area, *permittivity, *nd, *na;
  const char* text;
};

const Refusal equilibriumRefusals[] = {
    {"area 0", "0", "11.8", "1e15", "1e18", "接合面積が0以下になっています\n\n     ( S > 0 )"},
    {"negative area", "-0.1", "11.8", "1e15", "1e18", "接合面積が0以下になっています\n\n     ( S > 0 )"},
    {"area below a double", "1e-321", "11.8", "1e15", "1e18", "接合面積が0以下になっています\n\n     ( S > 0 )"},
    {"permittivity 0", "0.1", "0", "1e15", "1e18", "比誘電率が0以下になっています\n\n     ( εr > 0 )"},
    {"negative permittivity", "0.1", "-11.8", "1e15", "1e18", "比誘電率が0以下になっています\n\n     ( εr > 0 )"},
    {"permittivity below a double", "0.1", "1e-400", "1e15", "1e18", "比誘電率が0以下になっています\n\n     ( εr > 0 )"},
    {"density overflows in m^-3", "0.1", "11.8", "1e303", "1e18", ResultText},
    {"capacitance beyond a double", "1e308", "1e308", "1e15", "1e18", ResultText},
};

class Robustness : public FormFixture {};

TEST_F(Robustness, PnEquilibriumRefusesParametersWithoutATrueResult) {
  for (const Refusal& r : equilibriumRefusals) {
    SCOPED_TRACE(r.name);
    form->N21->trigger();
    form->Button1->click();
    const std::string shown = form->Edit11->text();
    host.messages.clear();
    enter(r.area, r.permittivity, nullptr, r.nd, r.na, nullptr);
    form->Button1->click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(lastText(), r.text);
    EXPECT_EQ(lastCaption(), " エラー <計算上の問題>");
    EXPECT_FALSE(form->Button3->isEnabled());
    EXPECT_EQ(form->lastMessageResult, form::IDOK);
    EXPECT_EQ(form->Edit11->text(), shown);
  }
}

TEST_F(Robustness, SchottkyEquilibriumRefusesTheSame) {
  for (const Refusal& r : equilibriumRefusals) {
    SCOPED_TRACE(r.name);
    form->N6->trigger();
    host.messages.clear();
    enter(r.area, r.permittivity, "0.6", r.nd, nullptr, "0.1");
    form->Button4->click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(lastText(), r.text);
    EXPECT_FALSE(form->Button5->isEnabled());
    EXPECT_TRUE(form->Edit10->text().empty());
  }
}

TEST_F(Robustness, AppliedVoltageRefusesAResultBeyondADouble) {
  enter("0.1", "1e308", "0.6", "1e15", "1e18", "-1e308");  // forward with a huge negative entry
  form->Button1->click();
  ASSERT_TRUE(messages().empty());
  const std::string shown = form->Edit7->text();
  form->Button3->click();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(lastText(), ResultText);
  EXPECT_TRUE(form->Button3->isEnabled());
  EXPECT_EQ(form->Edit7->text(), shown);
  EXPECT_EQ(form->Label7->text(), "熱平衡状態");
  EXPECT_TRUE(form->Memo3->isHidden());

  host.messages.clear();
  form->Edit6->setText("-1e3");  // large but representable: shown, drawn off the picture
  form->Button3->click();
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(form->Label7->text(), "電圧印加中");
}

// A NUL pasted into an entry is part of what is refused and quoted, as the edit holds it: the
// message once ended at the NUL ("'0.6").
TEST_F(Robustness, AnEntryHoldingANulIsRefusedAndQuotedWhole) {
  form->N21->trigger();
  const std::string typed("0.6\0" "1", 5);
  form->Edit3->setText(typed);
  form->Button1->click();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(lastText(), "'" + typed + "' は浮動小数点数ではありません");
}

}  // namespace
