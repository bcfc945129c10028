// The lab window: opened from the 表示 menu on the main window's last press, it shows Vbi
// from material and temperature, follows the voltage slider at once, writes Vbi into the
// main window as if typed, and draws nothing it could not compute.
#include "form/FormFixture.h"
#include "device/Constants.h"
#include "device/LabSession.h"
#include "device/Materials.h"
#include "form/Lab.h"
#include "plot/LabNotes.h"
#include "plot/LabPages.h"
#include "plot/Svg.h"
#include "support/ShownText.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

class LabWindow : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    lab = std::make_unique<TForm4>(host);
    Form4 = lab.get();
  }
  void TearDown() override {
    Form4 = nullptr;
    lab.reset();
    FormFixture::TearDown();
  }
  bool says(const std::string& text) const { return lab->Memo1->text().find(text) != std::string::npos; }
  std::unique_ptr<TForm4> lab;
};

TEST_F(LabWindow, OpensOnThePressAndFollowsTheSlider) {
  form->N21->trigger();
  form->Button1->click();
  form->L1->trigger();
  ASSERT_TRUE(lab->isVisible());
  EXPECT_EQ(lab->AnalysisBox->ItemIndex(), 0);
  EXPECT_EQ(lab->AcceptorEdit->text(), "1E18");  // the main window's entries, in cm⁻³
  EXPECT_EQ(lab->DonorEdit->text(), "1E15");
  ASSERT_TRUE(lab->builtIn());
  EXPECT_GT(*lab->builtIn(), 0.7);  // Si at 300 K, NA 1e18, ND 1e15: about 0.75 V
  EXPECT_LT(*lab->builtIn(), 0.8);
  EXPECT_TRUE(says("Vbi = " + plot::plotNumber(*lab->builtIn()) + " V（主画面の Vd = 0.6 V）")) << lab->Memo1->text();
  EXPECT_NE(lab->Svg1->document().find("計算したエネルギーバンド図"), std::string::npos);
  EXPECT_EQ(lab->Svg1->document().find("#ff0000"), std::string::npos);  // nothing applied yet

  // Each step of the slider is solved and drawn at once, in red.
  lab->VoltageBar->moveTo(-200);
  EXPECT_EQ(lab->VoltageEdit->text(), "-2");
  EXPECT_DOUBLE_EQ(lab->voltage(), -2);
  EXPECT_TRUE(says("V = -2 V の厳密解")) << lab->Memo1->text();
  EXPECT_NE(lab->Svg1->document().find("#ff0000"), std::string::npos);
  // Typed, the voltage moves the slider; on the way, an entry that is no number yet is said in
  // the numbers, with no message box and no picture.
  lab->VoltageEdit->setText("-");
  EXPECT_TRUE(says("印加電圧 V が数値ではありません")) << lab->Memo1->text();
  EXPECT_EQ(lab->Svg1->document(), "");
  EXPECT_TRUE(host.messages.empty());
  lab->VoltageEdit->setText("0.3");
  EXPECT_EQ(lab->VoltageBar->Position(), 30);
  EXPECT_TRUE(says("V = 0.3 V の厳密解")) << lab->Memo1->text();
  for (form::TButton* page : {lab->PageButton2, lab->PageButton3, lab->PageButton4, lab->PageButton5,
                              lab->PageButton6, lab->PageButton7}) {
    page->click();
    EXPECT_TRUE(page->isDown());
    EXPECT_NE(lab->Svg1->document().find("<polyline"), std::string::npos) << page->Name();
  }

  // The computed Vbi goes into the main window's Vd as if typed: its press must be made anew.
  form->Button3->click();
  lab->VbiButton->click();
  EXPECT_EQ(form->Edit3->text(), plot::plotNumber(*lab->builtIn()));
  EXPECT_FALSE(form->Button3->isEnabled());
}

// The I–V page marks the slider's voltage on the computed curve at each step, and the slider
// reaches into the forward bias where the diode conducts: there the current's pages draw,
// while the depletion layer's wait below 0.9·Vbi.
TEST_F(LabWindow, TheSliderMovesTheMarkerAlongTheCurrent) {
  form->N21->trigger();
  form->Button1->click();
  form->L1->trigger();
  lab->PageButton5->click();
  ASSERT_EQ(lab->page(), TForm4::Page::Current);
  lab->VoltageBar->moveTo(50);
  EXPECT_NE(lab->Svg1->document().find("● V = 0.5 V で J = "), std::string::npos);
  EXPECT_TRUE(says("V = 0.5 V の電流")) << lab->Memo1->text();
  const std::string at05 = lab->Svg1->document();
  lab->VoltageBar->moveTo(60);
  EXPECT_NE(lab->Svg1->document().find("● V = 0.6 V で J = "), std::string::npos);
  EXPECT_NE(lab->Svg1->document(), at05);
  // Saved, the page is the sweep the command writes, named by its page and voltage.
  lab->SaveCsvButton->click();
  ASSERT_FALSE(host.saved.empty());
  EXPECT_EQ(host.saved.back().first, "lab-i-v-V0.6.csv");
  EXPECT_NE(host.saved.back().second.find("\nV [V],J [A/m^2],J_ideal [A/m^2],n_ideality,"
      "Jn_cathode [A/m^2],Jp_cathode [A/m^2],Jn_anode [A/m^2],Jp_anode [A/m^2],J_rec_depletion [A/m^2],J_rec_n_neutral [A/m^2],J_rec_p_neutral [A/m^2],J_emission [A/m^2],J_injection [A/m^2]\n"), std::string::npos);
  EXPECT_EQ(lab->Label1->text(), "lab-i-v-V0.6.csv を保存しました");
  // The same file again, not written (a full disk, a cancelled dialog): the word of the save
  // before goes, for it would say the opposite of what just happened.
  host.cancelSaving = true;
  lab->SaveCsvButton->click();
  EXPECT_EQ(lab->Label1->text(), "");
  host.cancelSaving = false;

  ASSERT_TRUE(lab->builtIn());
  const int top = lab->VoltageBar->Max();
  EXPECT_GT(top, static_cast<int>(90 * *lab->builtIn()));
  lab->VoltageBar->moveTo(top);
  EXPECT_NE(lab->Svg1->document().find("<polyline"), std::string::npos);
  lab->PageButton1->click();
  EXPECT_NE(lab->Svg1->document().find("#ff0000"), std::string::npos);  // EFn, EFp at the top voltage
  lab->PageButton3->click();
  EXPECT_EQ(lab->Svg1->document(), "");
  EXPECT_TRUE(says("（0.9·Vbi）までの電圧で解きます")) << lab->Memo1->text();
}

// A new junction shows its first picture before its sweeps: the pages drawn from a sweep say
// under the picture, and the numbers say, that it is being completed, then draw it as soon as
// the window's timer runs; a slider step before that waits for the sweeps. Every page then
// shows what a window whose sweeps were done at once shows.
TEST_F(LabWindow, AJunctionsFirstPictureComesBeforeItsSweeps) {
  form->N21->trigger();
  form->Button1->click();
  form->L1->trigger();
  clock.advance(0);
  const std::string computing = "計算中…";
  auto pages = [&] {
    std::vector<std::string> drawn;
    for (form::TButton* page : lab->PageButtons) {
      page->click();
      drawn.push_back(lab->Svg1->document());
    }
    return drawn;
  };
  lab->VoltageEdit->setText("0.3");
  const std::vector<std::string> before = pages();
  const std::string numbers = lab->Memo1->text();
  EXPECT_EQ(numbers.find(computing), std::string::npos) << numbers;

  // The same junction again (typed anew), on the I–V page.
  lab->PageButton5->click();
  lab->TemperatureEdit->setText("300.0");
  EXPECT_TRUE(lab->SweepTimer->Enabled());
  EXPECT_EQ(lab->Svg1->document(), "");
  EXPECT_EQ(lab->Label1->Caption(), computing);
  EXPECT_TRUE(says(computing)) << lab->Memo1->text();
  EXPECT_TRUE(says("V = 0.3 V の電流")) << lab->Memo1->text();
  const struct {
    form::TButton* TForm4::*page;
    bool waits;  // drawn from a sweep
  } shown[] = {{&TForm4::PageButton1, false}, {&TForm4::PageButton4, true}, {&TForm4::PageButton6, true},
               {&TForm4::PageButton7, false}};
  for (const auto& c : shown) {
    (lab.get()->*c.page)->click();
    EXPECT_EQ(lab->Label1->Caption(), c.waits ? computing : "") << (lab.get()->*c.page)->Name();
    if (!c.waits) {
      EXPECT_NE(lab->Svg1->document().find("<polyline"), std::string::npos) << (lab.get()->*c.page)->Name();
    }
  }
  lab->PageButton5->click();
  clock.advance(0);
  EXPECT_FALSE(lab->SweepTimer->Enabled());
  EXPECT_EQ(lab->Label1->Caption(), "");
  EXPECT_NE(lab->Svg1->document().find("<polyline"), std::string::npos);
  EXPECT_EQ(lab->Memo1->text(), numbers);
  EXPECT_EQ(pages(), before);

  // A step before the timer runs solves the sweeps first.
  lab->TemperatureEdit->setText("300");
  lab->VoltageBar->moveTo(-100);
  EXPECT_FALSE(lab->SweepTimer->Enabled());
  EXPECT_FALSE(says(computing)) << lab->Memo1->text();
  EXPECT_TRUE(says("1/C² の直線が V 軸と交わる点")) << lab->Memo1->text();
  lab->PageButton5->click();
  EXPECT_EQ(lab->Label1->Caption(), "");
  EXPECT_NE(lab->Svg1->document().find("<polyline"), std::string::npos);
}

// A Schottky contact starts with the barrier that gives the main window's Vd; a chosen metal
// gives its own.
TEST_F(LabWindow, AContactStartsWithTheBarrierOfTheMainWindowsVd) {
  form->N6->trigger();
  form->N12->trigger();
  form->Button4->click();
  form->L1->trigger();
  EXPECT_EQ(lab->AnalysisBox->ItemIndex(), 2);
  ASSERT_TRUE(lab->builtIn());
  EXPECT_NEAR(*lab->builtIn(), 0.6, 1e-3);  // the barrier is entered to four digits
  EXPECT_TRUE(lab->BarrierEdit->isEnabled());
  // Its current is computed over the whole slider: the I–V page draws, with no failure said.
  clock.advance(0);  // the sweeps, solved once the first picture is shown
  lab->PageButton5->click();
  EXPECT_NE(lab->Svg1->document().find("<polyline"), std::string::npos) << lab->Memo1->text();
  EXPECT_EQ(lab->Memo1->text().find("収束しません"), std::string::npos) << lab->Memo1->text();
  const auto& metals = lab->MetalBox->items();
  EXPECT_FALSE(lab->BarrierRuleBox->isEnabled());  // a typed barrier has no rule
  EXPECT_TRUE(says("φB = 0.8052 eV（入力した値）")) << lab->Memo1->text();
  lab->MetalBox->choose(static_cast<int>(std::find(metals.begin(), metals.end(), "Au") - metals.begin()));
  EXPECT_FALSE(lab->BarrierEdit->isEnabled());
  EXPECT_TRUE(lab->BarrierRuleBox->isEnabled());
  // Measured by default: Au on n-Si is 0.80 eV, far below its work function's 1.05 eV.
  EXPECT_EQ(lab->BarrierRuleBox->ItemIndex(), 0);
  EXPECT_TRUE(says("φB = 0.8 eV（実測値、Sze & Ng）")) << lab->Memo1->text();
  ASSERT_TRUE(lab->builtIn());
  EXPECT_NEAR(*lab->builtIn(), 0.5947, 1e-4);  // the solvers' Vbi, the donors by their ionised fraction
  lab->BarrierRuleBox->choose(1);
  EXPECT_TRUE(says("φB = 1.05 eV（Schottky–Mott: φm − χ）")) << lab->Memo1->text();
  ASSERT_TRUE(lab->builtIn());
  EXPECT_NEAR(*lab->builtIn(), 0.8447, 1e-4);  // 0.25 V more: the rule's barrier, 0.25 eV higher
  {
    text::LanguageScope english(text::Language::English);
    lab->BarrierRuleBox->choose(0);
    EXPECT_TRUE(says("φB = 0.8 eV (measured, Sze & Ng)")) << lab->Memo1->text();
  }
  // Where nothing was measured the rule is shown, and said to be: every metal on 4H-SiC; on
  // p-Si Pt has only its φBn measured, and its φBp is what that leaves of the gap.
  const auto& materials = lab->MaterialBox->items();
  lab->MaterialBox->choose(static_cast<int>(std::find(materials.begin(), materials.end(), "4H-SiC") - materials.begin()));
  EXPECT_TRUE(says("（実測値なし: φm − χ）")) << lab->Memo1->text();
  lab->MaterialBox->choose(0);
  lab->MetalBox->choose(static_cast<int>(std::find(metals.begin(), metals.end(), "Pt") - metals.begin()));
  lab->AcceptorEdit->setText("1e16");
  lab->AnalysisBox->choose(1);
  EXPECT_EQ(lab->MetalBox->items()[static_cast<std::size_t>(lab->MetalBox->ItemIndex())], "Pt");
  EXPECT_TRUE(says("（Eg − 実測の φBn、Sze & Ng）")) << lab->Memo1->text();
}

// The material sets εr: opened on the main window's round 11.8, or with another material
// chosen, the entry holds the material's value and the numbers say so; a typed value is in
// force, and said to be, until the material changes. With the material's εr the window's
// numbers are the command's (a session made as kerunamo-lab makes it, from the table).
TEST_F(LabWindow, TheMaterialSetsItsPermittivityUntilOneIsTyped) {
  form->N21->trigger();
  form->Button1->click();
  form->L1->trigger();
  EXPECT_EQ(lab->PermittivityEdit->text(), "11.9");
  EXPECT_TRUE(says("εr = 11.9（Si の値）")) << lab->Memo1->text();
  const auto materials = device::materials();
  for (int i = static_cast<int>(materials.size()) - 1; i >= 0; --i) {
    const device::Material& m = materials[static_cast<std::size_t>(i)];
    SCOPED_TRACE(std::string(m.name));
    const device::Material& before = materials[static_cast<std::size_t>(lab->MaterialBox->ItemIndex())];
    lab->PermittivityEdit->setText("13");
    EXPECT_TRUE(says("εr = 13（入力した値、" + std::string(before.name) + " は " +
                     plot::plotNumber(before.relativePermittivity) + "）"))
        << lab->Memo1->text();
    lab->MaterialBox->choose(i);
    EXPECT_EQ(lab->PermittivityEdit->text(), form::FloatToStr(m.relativePermittivity));
    EXPECT_TRUE(says("εr = " + plot::plotNumber(m.relativePermittivity) + "（" + std::string(m.name) + " の値）"))
        << lab->Memo1->text();
  }

  lab->MaterialBox->choose(1);  // Ge, NA 1e18, ND 1e15 at 0 V, S = 0.1 cm²
  device::Junction j{device::Analysis::Pn, *device::findMaterial("Ge"), 300, 1e18 * device::PerCubicCentimetre,
                     1e15 * device::PerCubicCentimetre, 0};
  const device::Lifetimes tau = device::defaultLifetimes(j);
  device::LabPlan plan = device::windowPlan(j, tau, 0);
  plan.cvSweep.reset();
  plan.ivSweep.reset();
  device::LabSession command(j, tau, plan);
  command.setVoltage(0);
  ASSERT_TRUE(command.biased());
  EXPECT_TRUE(says("C = " + plot::plotNumber(command.biased()->capacitance * 1e-5 * 1e12) + " pF")) << lab->Memo1->text();
  EXPECT_TRUE(says("W = " + plot::plotNumber(command.biased()->width * 1e9) + " nm")) << lab->Memo1->text();

  // The student's own εr in the main window comes along, as typed.
  form->Edit2->setText("12.5");
  form->Button1->click();
  form->L1->trigger();
  EXPECT_EQ(lab->PermittivityEdit->text(), "12.5");
  EXPECT_TRUE(says("εr = 12.5（入力した値、Ge は 16.2）")) << lab->Memo1->text();
}

// What is shown is what is computed: a voltage entered, by a press of the main window or
// typed, is solved as it stands, or refused once with the range the window solves (down to
// -20 V, up to the slider's top) and nothing drawn, the slider left where it was. Below the
// slider's range but inside that one, the slider is made anew to reach it.
TEST_F(LabWindow, SolvesAtTheVoltageItsEntryShowsOrRefusesItOnce) {
  plot::Snapshot press;  // the main window's pn defaults: Si, NA 1e18, ND 1e15, S = 0.1 cm²
  press.device = {.area = 1e-5, .relativePermittivity = 11.8, .diffusionPotential = 0.6, .donorDensity = 1e21,
                  .acceptorDensity = 1e24};
  const char* const slider = "印加電圧は -20 V から 0.79 V の間にしてください";
  const struct {
    const char* name;
    std::optional<double> pressed;  // V, positive forward
    const char* temperature;        // K
    const char* typed;              // after opening; nullptr: the press's voltage stands
    const char* solvedAt;           // the entry's voltage, solved; nullptr: refused
    const char* refusal;
  } cases[] = {
      {"a -50 V press", -50.0, "300", nullptr, nullptr, slider},
      {"-50 V typed", std::nullopt, "300", "-50", nullptr, slider},
      {"above the top", std::nullopt, "300", "0.8", nullptr, slider},
      {"a voltage beyond any double's step", std::nullopt, "300", "-1E300", nullptr, slider},
      {"a 0.1 V press at 1000 K", 0.1, "1000", nullptr, nullptr, "印加電圧は -20 V から 0.04 V の間にしてください"},
      {"below the slider, within the window's range", std::nullopt, "300", "-5", "-5", nullptr},
      {"a -2 V press", -2.0, "300", nullptr, "-2", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    press.signedVoltage = c.pressed;
    lab->TemperatureEdit->setText(c.temperature);
    lab->open(press, 0, form->Edit3);
    const int before = lab->VoltageBar->Position();
    if (c.typed) lab->VoltageEdit->setText(c.typed);
    const std::string memo = lab->Memo1->text();
    if (c.solvedAt) {
      const double v = std::stod(c.solvedAt);
      EXPECT_EQ(lab->VoltageEdit->text(), c.solvedAt);
      EXPECT_DOUBLE_EQ(lab->voltage(), v);
      EXPECT_EQ(lab->VoltageBar->Position(), static_cast<int>(v * 100));
      EXPECT_LE(lab->VoltageBar->Min(), lab->VoltageBar->Position());
      EXPECT_TRUE(says(std::string("V = ") + c.solvedAt + " V の電流")) << memo;
      EXPECT_TRUE(says(std::string("V = ") + c.solvedAt + " V の厳密解")) << memo;
      continue;
    }
    const std::size_t at = memo.find(c.refusal);
    EXPECT_NE(at, std::string::npos) << memo;
    EXPECT_EQ(memo.find(c.refusal, at + 1), std::string::npos) << memo;
    EXPECT_EQ(memo.find(" V の電流"), std::string::npos) << memo;
    EXPECT_EQ(memo.find(" V の厳密解"), std::string::npos) << memo;
    if (c.typed) EXPECT_EQ(lab->VoltageBar->Position(), before);
    for (form::TButton* page : lab->PageButtons) {
      page->click();
      EXPECT_EQ(lab->Svg1->document(), "") << page->Name();
      EXPECT_FALSE(lab->SaveCsvButton->isEnabled());
    }
    // The slider brings the window back to a voltage it solves, and the entry follows.
    lab->VoltageBar->moveTo(lab->VoltageBar->Min() + 1);
    EXPECT_EQ(lab->VoltageEdit->text(), form::FloatToStr(lab->VoltageBar->Position() / 100.0));
    EXPECT_TRUE(says(" V の電流")) << lab->Memo1->text();
    EXPECT_EQ(lab->Memo1->text().find(c.refusal), std::string::npos) << lab->Memo1->text();
  }
  // An entry that is no number yet is said once too.
  lab->VoltageEdit->setText("-");
  const std::string memo = lab->Memo1->text(), notANumber = "印加電圧 V が数値ではありません";
  EXPECT_NE(memo.find(notANumber), std::string::npos) << memo;
  EXPECT_EQ(memo.find(notANumber, memo.find(notANumber) + 1), std::string::npos) << memo;
}

// Vbi goes only into the Vd of the junction it belongs to: with another kind chosen here, or
// the main window turned to another since, the button does nothing and the numbers say what the
// main window holds.
TEST_F(LabWindow, VbiGoesOnlyIntoTheVdOfTheSameJunction) {
  form->N21->trigger();
  form->Button1->click();
  form->L1->trigger();
  EXPECT_TRUE(lab->VbiButton->isEnabled());
  const struct {
    int chosen;
    bool enabled;
  } cases[] = {{2, false}, {1, false}, {0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    lab->AnalysisBox->choose(c.chosen);
    ASSERT_TRUE(lab->builtIn());
    EXPECT_EQ(lab->VbiButton->isEnabled(), c.enabled);
    EXPECT_EQ(says("（主画面は ｐｎ 接合）"), !c.enabled) << lab->Memo1->text();
  }

  // The main window turns to metal/n with the lab still on its pn junction.
  form->N6->trigger();
  form->Edit3->setText("0.5");
  lab->VbiButton->click();
  EXPECT_EQ(form->Edit3->text(), "0.5");
  EXPECT_FALSE(lab->VbiButton->isEnabled());
  EXPECT_TRUE(says("（主画面は 金属-ｎ 形半導体）")) << lab->Memo1->text();
  lab->AnalysisBox->choose(2);
  EXPECT_TRUE(lab->VbiButton->isEnabled());
  lab->VbiButton->click();
  EXPECT_EQ(form->Edit3->text(), plot::plotNumber(*lab->builtIn()));
}

// A contact chosen here comes with a metal, the kind's textbook one (Au on n, Al on p) or, where
// its Schottky–Mott barrier leaves the gap (Au on Ge), the one of the highest barrier inside; it
// is solved at the voltage entered, the slider standing there. A barrier the student typed stays.
TEST_F(LabWindow, AContactChosenHereComesWithAMetal) {
  lab->BarrierRuleBox->setItemIndex(1);  // the rule's barriers, which Ge's gap does not hold
  form->N21->trigger();
  form->Button1->click();
  form->Edit6->setText("0.2");
  form->Button3->click();
  form->L1->trigger();
  const struct {
    const char* material;
    int analysis;
    const char* metal;
  } cases[] = {{"Si", 2, "Au"}, {"Si", 1, "Al"}, {"GaAs", 2, "Au"}, {"4H-SiC", 2, "Au"}, {"Ge", 2, "W"}, {"Ge", 1, "Al"}};
  const auto& materials = lab->MaterialBox->items();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.material) + " " + std::to_string(c.analysis));
    lab->AnalysisBox->choose(0);
    lab->MetalBox->choose(lab->MetalBox->count() - 1);  // the barrier as typed, none typed
    lab->BarrierEdit->setText("");
    lab->MaterialBox->choose(static_cast<int>(std::find(materials.begin(), materials.end(), c.material) - materials.begin()));
    lab->AnalysisBox->choose(c.analysis);
    EXPECT_EQ(lab->MetalBox->items()[static_cast<std::size_t>(lab->MetalBox->ItemIndex())], c.metal);
    EXPECT_FALSE(lab->BarrierEdit->isEnabled());
    EXPECT_EQ(lab->VoltageEdit->text(), "0.2");
    EXPECT_EQ(lab->VoltageBar->Position(), 20);
    EXPECT_TRUE(says("V = 0.2 V の電流")) << lab->Memo1->text();
    EXPECT_NE(lab->Svg1->document(), "");
  }
  lab->MetalBox->choose(lab->MetalBox->count() - 1);
  lab->BarrierEdit->setText("0.5");
  lab->AnalysisBox->choose(2);
  EXPECT_EQ(lab->MetalBox->ItemIndex(), lab->MetalBox->count() - 1);
  EXPECT_TRUE(says("φB = 0.5 eV")) << lab->Memo1->text();
  // So does a metal chosen from the list, where it forms a layer with the junction chosen next
  // (W on n- and p-Ge); Au chosen on n-Si forms none on p-Si, and Al comes in its place.
  const auto& metals = lab->MetalBox->items();
  auto chosen = [&] { return metals[static_cast<std::size_t>(lab->MetalBox->ItemIndex())]; };
  lab->MetalBox->choose(static_cast<int>(std::find(metals.begin(), metals.end(), "W") - metals.begin()));
  lab->AnalysisBox->choose(1);
  EXPECT_EQ(chosen(), "W");
  lab->AnalysisBox->choose(0);
  lab->AnalysisBox->choose(2);
  EXPECT_EQ(chosen(), "W");
  lab->MaterialBox->choose(0);  // Si
  lab->MetalBox->choose(static_cast<int>(std::find(metals.begin(), metals.end(), "Au") - metals.begin()));
  lab->AnalysisBox->choose(1);
  EXPECT_EQ(chosen(), "Al") << lab->Memo1->text();
}

// An entry that is no number, or out of the model's range, is said and nothing is drawn.
TEST_F(LabWindow, SaysWhatIsWrongAndDrawsNothing) {
  form->L1->trigger();
  const struct {
    form::TEdit* TForm4::*edit;
    const char* text;
    const char* said;
  } cases[] = {
      {&TForm4::TemperatureEdit, "abc", "温度 T が数値ではありません"},
      {&TForm4::TemperatureEdit, "5", "温度は 50 K から 1000 K の間にしてください"},
      {&TForm4::DonorEdit, "1e30", "密度は"},
      {&TForm4::AreaEdit, "0", "面積 S は正の値にしてください"},
      {&TForm4::TauNEdit, "x", "寿命 τn が数値ではありません"},
      {&TForm4::TauPEdit, "0", "寿命 τp は 1E-12 から 1 s の間にしてください"},
      {&TForm4::NLengthEdit, "x", "n 側の長さ が数値ではありません"},
      {&TForm4::NLengthEdit, "0.5", "n 側の長さは "},
      {&TForm4::PLengthEdit, "2e4", "p 側の長さは "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    form::TEdit* edit = lab.get()->*c.edit;
    const std::string before = edit->text();
    edit->setText(c.text);
    EXPECT_TRUE(says(c.said)) << lab->Memo1->text();
    EXPECT_EQ(lab->Svg1->document(), "");
    EXPECT_FALSE(lab->SaveSvgButton->isEnabled());
    EXPECT_FALSE(lab->VbiButton->isEnabled());
    edit->setText(before);
    EXPECT_NE(lab->Svg1->document(), "");
  }
}

// A cold contact whose few ionised acceptors leave no depletion layer (4H-SiC, 1e17 cm^-3 at
// 50 K under a typed 0.05 eV barrier: Vbi 0.04 V with every acceptor ionised, -0.06 V with those
// ionised) is refused at once, the freeze-out named, in either language; nothing is drawn.
TEST_F(LabWindow, RefusesAColdContactItsFrozenOutDopantsLeaveWithoutALayer) {
  form->L1->trigger();
  const auto materials = device::materials();
  lab->AnalysisBox->choose(1);  // metal/p
  lab->MaterialBox->choose(static_cast<int>(
      std::find_if(materials.begin(), materials.end(), [](const device::Material& m) { return m.name == "4H-SiC"; }) -
      materials.begin()));
  lab->MetalBox->choose(lab->MetalBox->count() - 1);  // typed
  lab->BarrierEdit->setText("0.05");
  lab->AcceptorEdit->setText("1e17");
  lab->TemperatureEdit->setText("50");
  EXPECT_TRUE(says("この温度ではドーパントが凍結して Vbi ≤ 0 となり、空乏層ができません")) << lab->Memo1->text();
  EXPECT_EQ(lab->Svg1->document(), "");
  {
    text::LanguageScope english(text::Language::English);
    form::TForm::changeLanguage(text::Language::English);
    EXPECT_TRUE(says("At this temperature the dopants freeze out and Vbi ≤ 0: no depletion layer forms"))
        << lab->Memo1->text();
    form::TForm::changeLanguage(text::Language::Japanese);
  }
  lab->BarrierEdit->setText("1");  // a layer at 50 K all the same: the refusal is gone
  EXPECT_FALSE(says("空乏層ができません")) << lab->Memo1->text();
  EXPECT_TRUE(says("Vbi = 0.8909 V")) << lab->Memo1->text();
}

// Each side's length to its contact: a short n base carries more current at a forward voltage
// than the long base the window solves without one; a length too short is refused with the
// lengths the side takes, and the least of them is taken as typed; emptied, the entry gives
// back the window as it was, to the last character. A contact's side it lacks is disabled.
TEST_F(LabWindow, SideLengthsAreTakenRefusedAndGivenBack) {
  form->L1->trigger();
  lab->VoltageEdit->setText("0.4");
  const std::string longBase = lab->Memo1->text(), picture = lab->Svg1->document();
  // J as the numbers write it: "0.00118" or "3.349×10⁻⁴".
  const auto current = [&] {
    const std::string memo = lab->Memo1->text();
    std::size_t at = memo.find("J = ");
    if (at == std::string::npos) return 0.0;
    std::size_t used = 0;
    const double mantissa = std::stod(memo.substr(at + 4), &used);
    at += 4 + used;
    if (memo.compare(at, std::string("×10").size(), "×10") != 0) return mantissa;
    at += std::string("×10").size();
    static const std::string Minus = "⁻", Digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    const bool negative = memo.compare(at, Minus.size(), Minus) == 0;
    if (negative) at += Minus.size();
    int exponent = 0;
    for (bool more = true; more;) {
      more = false;
      for (int d = 0; d < 10 && !more; ++d)
        if (memo.compare(at, Digits[d].size(), Digits[d]) == 0) {
          exponent = 10 * exponent + d;
          at += Digits[d].size();
          more = true;
        }
    }
    return mantissa * std::pow(10.0, negative ? -exponent : exponent);
  };
  const double longCurrent = current();
  ASSERT_GT(longCurrent, 0) << longBase;
  lab->NLengthEdit->setText("10");
  EXPECT_GT(current(), 2 * longCurrent) << lab->Memo1->text();

  lab->NLengthEdit->setText("1");
  const std::string refused = lab->Memo1->text();
  const std::string says = "n 側の長さは ";
  ASSERT_EQ(refused.find(says), 0u) << refused;
  EXPECT_NE(refused.find(" µm から 10000 µm の間にしてください"), std::string::npos) << refused;
  EXPECT_EQ(lab->Svg1->document(), "");
  const std::string least = refused.substr(says.size(), refused.find(' ', says.size()) - says.size());
  lab->NLengthEdit->setText(least);
  EXPECT_TRUE(lab->Memo1->text().starts_with("ni = ")) << least << ": " << lab->Memo1->text();
  EXPECT_NE(lab->Svg1->document(), "");

  lab->NLengthEdit->setText("");
  clock.advance(0);
  EXPECT_EQ(lab->Memo1->text(), longBase);
  EXPECT_EQ(lab->Svg1->document(), picture);

  lab->AnalysisBox->choose(1);  // metal/p: a p side alone
  EXPECT_FALSE(lab->NLengthEdit->isEnabled());
  EXPECT_TRUE(lab->PLengthEdit->isEnabled());
  lab->AnalysisBox->choose(2);  // metal/n
  EXPECT_TRUE(lab->NLengthEdit->isEnabled());
  EXPECT_FALSE(lab->PLengthEdit->isEnabled());
}

// In English every page, the numbers and every word the window says read without a Japanese
// character: a pn junction and both contacts, at equilibrium, reverse and forward, and each
// entry it refuses; no text it asks for is missing from the catalogue.
TEST_F(LabWindow, SpeaksEnglishOnEveryPageAndInEveryRefusal) {
  text::LanguageScope english(text::Language::English);
  text::forgetUntranslated();
  TForm4 window(host);
  const struct {
    int analysis;
    const char* voltage;
  } cases[] = {{0, "0"}, {0, "-1"}, {0, "0.3"}, {1, "-1"}, {2, "0"}, {2, "0.2"}};
  for (const auto& c : cases) {
    window.open(std::nullopt, c.analysis, form->Edit3);
    window.VoltageEdit->setText(c.voltage);
    clock.advance(0);
    for (form::TButton* page : {window.PageButton1, window.PageButton2, window.PageButton3, window.PageButton4,
                                window.PageButton5, window.PageButton6, window.PageButton7}) {
      page->click();
      ASSERT_NE(window.Svg1->document(), "") << c.analysis << " at " << c.voltage << " V, " << page->Name();
      window.SaveCsvButton->click();
      const std::string shown = shownText(window);
      EXPECT_FALSE(text::hasJapanese(shown)) << c.analysis << " at " << c.voltage << " V, " << page->Name() << ":\n"
                                             << shown;
    }
  }
  EXPECT_TRUE(window.Memo1->text().starts_with("ni = ")) << window.Memo1->text();

  // What it refuses, each said in the numbers.
  const struct {
    form::TEdit* TForm4::*entry;
    const char* typed;
    const char* said;
  } refusals[] = {
      {&TForm4::VoltageEdit, "-", "The voltage V is not a number"},
      {&TForm4::VoltageEdit, "50", "The voltage must lie between "},
      {&TForm4::VoltageEdit, "0.75", "The depletion layer and C are solved up to "},
      {&TForm4::TemperatureEdit, "warm", "The temperature T is not a number"},
      {&TForm4::TemperatureEdit, "5", "The temperature must lie between 50 K and 1000 K"},
      {&TForm4::AreaEdit, "0", "The area S must be positive"},
      {&TForm4::TauNEdit, "x", "The lifetime τn is not a number"},
      {&TForm4::TauNEdit, "10", "The lifetime τn must lie between "},
      {&TForm4::NLengthEdit, "long", "The n-side length is not a number"},
      {&TForm4::PLengthEdit, "0.001", "The p-side length must lie between "},
  };
  for (const auto& r : refusals) {
    window.open(std::nullopt, 0, nullptr);
    (window.*r.entry)->setText(r.typed);
    EXPECT_NE(window.Memo1->text().find(r.said), std::string::npos) << r.typed << ": " << window.Memo1->text();
    EXPECT_FALSE(text::hasJapanese(shownText(window))) << r.typed << ": " << shownText(window);
    const bool length = r.entry == &TForm4::NLengthEdit || r.entry == &TForm4::PLengthEdit;
    (window.*r.entry)->setText(r.entry == &TForm4::TauNEdit  ? "1E-6"
                               : r.entry == &TForm4::VoltageEdit ? "0"
                               : length                          ? ""
                                                                 : "300");
  }
  EXPECT_TRUE(text::untranslated().empty()) << untranslatedTexts();
}

// A change of language while the window is open says its numbers and draws its page anew in
// the new language; back in Japanese they are exactly what they were.
TEST_F(LabWindow, ShowsItsPageAnewWhenTheLanguageChanges) {
  text::LanguageScope restore(text::Language::Japanese);
  form->N21->trigger();
  form->Button1->click();
  form->L1->trigger();
  lab->VoltageBar->moveTo(30);
  lab->PageButton6->click();
  const std::string page = lab->Svg1->document(), numbers = lab->Memo1->text();

  form::TForm::changeLanguage(text::Language::English);
  EXPECT_NE(lab->Svg1->document().find("Ideality factor n(V)"), std::string::npos);
  EXPECT_NE(lab->Memo1->text().find("Exact solution at V = 0.3 V"), std::string::npos) << lab->Memo1->text();
  EXPECT_EQ(lab->PageButton6->text(), "Ideality factor n");
  EXPECT_FALSE(text::hasJapanese(shownText(*lab))) << shownText(*lab);

  form::TForm::changeLanguage(text::Language::Japanese);
  EXPECT_EQ(lab->Svg1->document(), page);
  EXPECT_EQ(lab->Memo1->text(), numbers);
}

// The window makes a button for each row of the page table, in two rows of four and in Tab's
// order, each showing its page under the row's caption and saving under the row's stem. The
// CSV is what the page draws: its sweep, or its solution at the voltage shown (the current's
// where the page draws that in red), and nothing where the page draws nothing.
TEST_F(LabWindow, EachPageHasItsButtonAndSavesWhatItDraws) {
  form->N21->trigger();
  form->Button1->click();
  form->L1->trigger();  // Si, NA 1e18, ND 1e15: Vbi 0.77 V, the charge and C solved up to 0.69 V
  const std::string solution = "\nx [m],psi [V],Ec [eV],Ev [eV],Ei [eV],EFn [eV],EFp [eV],n [m^-3],p [m^-3],rho [C/m^3],";
  const std::string current = "\nx [m],psi [V],Ec [eV],Ev [eV],Ei [eV],EFn [eV],EFp [eV],n [m^-3],p [m^-3],E [V/m],R ";
  const std::string cv = "\nV [V],C [F],C_depletion [F],1/C^2 [F^-2],C_corrected [F]\n";
  const std::string iv = "\nV [V],J [A/m^2],J_ideal [A/m^2],n_ideality,"
      "Jn_cathode [A/m^2],Jp_cathode [A/m^2],Jn_anode [A/m^2],Jp_anode [A/m^2],J_rec_depletion [A/m^2],J_rec_n_neutral [A/m^2],J_rec_p_neutral [A/m^2],J_emission [A/m^2],J_injection [A/m^2]\n";
  const char* const voltages[] = {"0", "0.3", "0.75"};
  using enum plot::LabPageId;
  // The CSV's header at each voltage; empty where the page has nothing to draw.
  const struct {
    plot::LabPageId page;
    std::string saved[3];
  } cases[] = {
      {Band, {solution, current, current}},        {Carriers, {solution, current, current}},
      {Profile, {solution, solution, ""}},         {Capacitance, {cv, cv, ""}},
      {Current, {iv, iv, iv}},                     {Ideality, {iv, iv, iv}},
      {Minority, {solution, current, current}},
  };
  ASSERT_EQ(lab->PageButtons.size(), plot::labPages().size());
  ASSERT_EQ(std::size(cases), plot::labPages().size());
  const auto vbi = std::find(lab->tabOrder.begin(), lab->tabOrder.end(), lab->VbiButton);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const plot::LabPage& row = plot::labPages()[i];
    form::TButton* button = lab->PageButtons[i];
    SCOPED_TRACE(row.stem);
    EXPECT_EQ(row.id, cases[i].page);
    EXPECT_EQ(button->Name(), "PageButton" + std::to_string(i + 1));
    EXPECT_EQ(button->text(), row.caption);
    const int column = static_cast<int>(i % 4), line = static_cast<int>(i / 4);
    EXPECT_EQ(button->bounds(), (form::Bounds{248 + 142 * column, 8 + 28 * line, 136, 25}));
    ASSERT_LT(vbi + 1 + i, lab->tabOrder.end());
    EXPECT_EQ(vbi[1 + i], button);
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(voltages[k]);
      lab->VoltageEdit->setText(voltages[k]);
      button->click();
      EXPECT_EQ(lab->page(), row.id);
      EXPECT_TRUE(button->isDown());
      EXPECT_EQ(lab->Svg1->spokenName(), row.caption);
      host.saved.clear();
      lab->SaveCsvButton->click();
      lab->SaveSvgButton->click();
      if (cases[i].saved[k].empty()) {
        EXPECT_EQ(lab->Svg1->document(), "");
        EXPECT_TRUE(host.saved.empty());
        continue;
      }
      const std::string name = std::string(row.stem) + "-V" + voltages[k];
      ASSERT_EQ(host.saved.size(), 2u);
      EXPECT_EQ(host.saved[0].first, name + ".csv");
      EXPECT_NE(host.saved[0].second.find(cases[i].saved[k]), std::string::npos) << host.saved[0].second.substr(0, 200);
      EXPECT_EQ(host.saved[1].first, name + ".svg");
      EXPECT_EQ(host.saved[1].second, lab->Svg1->document());
    }
  }
}

}  // namespace

namespace {

// Where the result leaves the models' ground the numbers say so, in words, before the numbers
// they make doubtful, and the page's description says it too, in either language: a junction
// gone intrinsic, degenerate doping, high injection and a current held by the series
// resistance. The window's own device at a small bias has no note.
TEST_F(LabWindow, SaysWhereTheModelStopsHolding) {
  const struct {
    form::TEdit* TForm4::*entry;
    const char* typed;
    std::vector<const char*> japanese, english;
  } cases[] = {
      {&TForm4::VoltageEdit, "0.3", {}, {}},
      {&TForm4::TemperatureEdit, "1000", {"注意：真性に近づいています。"}, {"Note: nearly intrinsic."}},
      {&TForm4::AcceptorEdit, "1e19", {"注意：縮退するほど濃いドーピング\nです。ｐ 側では"},
       {"Note: doping this heavy is degenerate.\nOn the p side"}},
      {&TForm4::VoltageEdit, "0.78", {"注意：高注入です。V = 0.78 V", "注意：直列抵抗が効いています。"},
       {"Note: high injection. At V = 0.78 V", "Note: series resistance. Of V = 0.78 V,"}},
  };
  for (const text::Language language : text::Languages) {
    text::LanguageScope scope(language);
    const bool english = language == text::Language::English;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.typed) + (english ? " (English)" : ""));
      TForm4 window(host);
      window.open(std::nullopt, 0, nullptr);
      (window.*c.entry)->setText(c.typed);
      const std::string memo = window.Memo1->text(), description = window.Svg1->description();
      const auto& notes = english ? c.english : c.japanese;
      EXPECT_EQ(memo.find(english ? "Note:" : "注意："), notes.empty() ? std::string::npos : memo.find(notes.front()))
          << memo;
      for (const char* note : notes) {
        EXPECT_NE(memo.find(note), std::string::npos) << memo;
        // The description reads the note as one line.
        EXPECT_NE(description.find(plot::oneLine(note, language)), std::string::npos) << description;
      }
      // Before the current and the exact solution they speak of.
      if (!notes.empty()) {
        EXPECT_LT(memo.find(notes.back()), memo.find("J = "));
      }
      if (english) {
        EXPECT_FALSE(text::hasJapanese(memo)) << memo;
      }
    }
  }
}

}  // namespace

namespace {

// Cold silicon: the dopants counted by their ionised fractions by default, which lowers Vbi and
// is said; chosen all ionised, Vbi is the textbook one and the note says the crystal is not so.
TEST_F(LabWindow, TheDopantsCountAsChosenAndTheFreezeOutIsSaid) {
  lab->open(std::nullopt, 0, nullptr);
  lab->TemperatureEdit->setText("77");
  ASSERT_EQ(lab->IonisationBox->ItemIndex(), 0);
  ASSERT_TRUE(lab->builtIn());
  const double byFraction = *lab->builtIn();
  EXPECT_TRUE(says("しかイオン化して\n")) << lab->Memo1->text();
  lab->IonisationBox->choose(1);
  ASSERT_TRUE(lab->builtIn());
  device::Junction j;
  j.analysis = device::Analysis::Pn;
  j.material = *device::findMaterial("Si");
  j.temperature = 77;
  j.acceptorDensity = 1e18 * 1e6;
  j.donorDensity = 1e15 * 1e6;
  EXPECT_NEAR(*lab->builtIn(), device::builtInPotential(j, device::Ionisation::Complete), 1e-9);
  EXPECT_GT(*lab->builtIn(), byFraction);
  EXPECT_TRUE(says("しかイオン化しません")) << lab->Memo1->text();
  text::LanguageScope english(text::Language::English);
  lab->IonisationBox->choose(0);
  EXPECT_TRUE(says("ionised")) << lab->Memo1->text();
  EXPECT_FALSE(text::hasJapanese(lab->Memo1->text())) << lab->Memo1->text();
}

}  // namespace

namespace {

// A current below what the solution resolves (cold reverse bias, where jn + jp differs from cell
// to cell by more than the current itself) is said as the bound it lies below, never as a value
// whose sign and digits are rounding; a resolved one is a value.
TEST_F(LabWindow, ACurrentBelowTheSolutionsResolutionIsSaidAsABound) {
  lab->open(std::nullopt, 0, nullptr);
  lab->TemperatureEdit->setText("77");
  lab->VoltageEdit->setText("-1");
  EXPECT_TRUE(says("|J| < ")) << lab->Memo1->text();
  EXPECT_TRUE(says("|I| < ")) << lab->Memo1->text();
  EXPECT_FALSE(says("J = ")) << lab->Memo1->text();
  // The I–V page's marker and its words say it alike.
  lab->PageButton5->click();
  EXPECT_NE(lab->Svg1->document().find("V = -1 V で J = 分解能以下（&lt; "), std::string::npos) << lab->Svg1->document();
  EXPECT_NE(lab->Svg1->description().find("V = -1 V で J = 分解能以下（< "), std::string::npos) << lab->Svg1->description();
  lab->TemperatureEdit->setText("300");
  lab->VoltageEdit->setText("0.5");
  EXPECT_TRUE(says("J = ")) << lab->Memo1->text();
  EXPECT_FALSE(says("|J| < ")) << lab->Memo1->text();
}

}  // namespace
