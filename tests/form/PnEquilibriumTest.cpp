// The main window at start, the pn equilibrium press with its refusals, parameter entry
// and the analysis menu, driven the way a user does.
#include <string>

#include "form/FormFixture.h"
#include "support/RealLiteral.h"

namespace {

using render::Black;
using render::White;

// Adds only the equilibrium press and a view of its picture. There is no SetUp here, so a test
// begins with the window as FormFixture leaves it and fills in parameters itself, through N21 or
// enter(), before it presses.
class PnEquilibrium : public FormFixture {
 protected:
  void pressEquilibrium() { form->Button1->click(); }
  const render::Canvas& pnPicture() const { return form->picture(form->Image1); }
  // True when the picture holds nothing but its black frame. The scan covers the interior only,
  // because the outermost pixels are not white even on a blank surface; two points of the frame
  // are then checked for black.
  bool surfaceBlank() const {
    const auto& c = pnPicture();
    for (int y = 1; y < c.height() - 1; ++y)
      for (int x = 1; x < c.width() - 1; ++x)
        if (!(c.pixel(x, y) == White)) return false;
    return c.pixel(0, 0) == Black && c.pixel(480, 504) == Black;
  }
};

// Triggers nothing, so these are the values the constructor leaves. Direction 1 goes with the
// forward caption and with (-) and (+) on Label1 and Label19.
TEST_F(PnEquilibrium, StartsReadyInThePnAnalysis) {
  EXPECT_EQ(form->Caption(), "ケルナモ");
  EXPECT_EQ(form->ClientWidth(), 778);
  EXPECT_EQ(form->ClientHeight(), 512);
  EXPECT_EQ(form->Label7->text(), "準備状態");
  EXPECT_EQ(form->Button2->text(), "順バイアス");
  EXPECT_FALSE(form->Button3->isEnabled());
  EXPECT_TRUE(shown(form->Image1));
  EXPECT_FALSE(shown(form->Image3));
  EXPECT_FALSE(shown(form->Button4));
  EXPECT_EQ(form->biasDirection, 1);
  EXPECT_EQ(form->applyCount, 0);
  EXPECT_EQ(form->contactKind, 0);
  // The image is visible but has not been drawn on yet; choosing the pn analysis from the menu is
  // what later gives it a picture.
  EXPECT_FALSE(form->Image1->hasPicture());
  for (auto* l : {form->Label5, form->Label6, form->Label25, form->Label26, form->Label31,
                  form->Label32, form->Label38, form->Label44, form->Label4})
    EXPECT_FALSE(shown(l)) << l->Name();
  EXPECT_EQ(form->Label1->text(), "(-)");
  EXPECT_EQ(form->Label19->text(), "(+)");
  EXPECT_EQ(form->Label14->text(), "[ cm^2 ]");
  EXPECT_TRUE(form->N21->isEnabled());
  EXPECT_FALSE(form->N12->isEnabled());
  // Every control carries its name.
  const form::TControl* edit11 = nullptr;
  // Looks the control up by its name instead of through the member. With no match edit11 stays
  // null and the comparison below fails.
  for (const auto& c : form->controls())
    if (c->Name() == "Edit11") edit11 = c.get();
  EXPECT_EQ(edit11, form->Edit11);
}

TEST_F(PnEquilibrium, DefaultsGiveTheWorkedResultAndDiagram) {
  form->N21->trigger();
  pressEquilibrium();
  ASSERT_TRUE(messages().empty());
  // The widths stand in the inverse ratio of the densities: 1e18 / 1e15 = 1000, so 884.2 nm on the
  // n side faces 0.8842 nm on the p side, and the sum rounds to 885.1.
  EXPECT_NEAR(number(form->Edit7), 884.2, 0.05);
  EXPECT_NEAR(number(form->Edit8), 0.8842, 0.00005);
  EXPECT_NEAR(number(form->Edit10), 885.1, 0.05);
  EXPECT_NEAR(number(form->Edit11), 1180.4, 0.05);
  EXPECT_EQ(form->Label7->text(), "熱平衡状態");
  EXPECT_TRUE(form->Button3->isEnabled());
  // Entries are in cm and the model works in metres: 0.1 cm^2 x 1e-4 = 1e-5 m^2, and 1e15 per cm^3
  // x 1e6 = 1e21 per m^3. The density as typed is kept beside the converted one.
  EXPECT_EQ(form->area, 1e-5);
  EXPECT_EQ(form->donorDensityInput, 1e15);
  EXPECT_EQ(form->donorDensity, 1e21);
  EXPECT_EQ(form->potentialShiftPixels, 59);
  // At the scale of the n side, about 0.1 pixel per nm, 0.8842 nm would come to less than a tenth
  // of a pixel, yet the p side is drawn one pixel wide.
  EXPECT_EQ(form->pWidthPixels, 1.0);

  const auto& c = pnPicture();
  // The junction is at X 237. The n edge lies 88.42 pixels to its left, 148.58, which truncates to
  // 148; the p edge is one pixel to its right.
  EXPECT_EQ(c.pixel(148, 130), Black);        // n-side depletion edge, dotted from Y 130
  EXPECT_EQ(c.pixel(238, 131), Black);        // p-side depletion edge
  EXPECT_EQ(c.pixel(237, 130), render::Blue); // junction
  EXPECT_EQ(c.pixel(100, 242), Black);        // n-side conduction-band edge
  EXPECT_EQ(c.pixel(100, 370), Black);        // n-side valence-band edge

  // The p-side band labels sit 59 pixels, the potential shift, above their n-side partners: 234 -
  // 59 = 175 and 365 - 59 = 306. EFn and EFp share 264 because the Fermi level is flat in
  // equilibrium.
  const struct { form::TLabel* label; int top; const char* caption; } labels[] = {
      {form->Label5, 234, "Ecn"}, {form->Label6, 264, "EFn"}, {form->Label25, 365, "Evn"},
      {form->Label26, 175, "Ecp"}, {form->Label31, 264, "EFp"}, {form->Label32, 306, "Evp"}};
  for (const auto& l : labels) {
    EXPECT_TRUE(shown(l.label)) << l.caption;
    EXPECT_EQ(l.label->y(), l.top) << l.caption;
    EXPECT_EQ(l.label->text(), l.caption);
    EXPECT_EQ(l.label->fontColor(), Black) << l.caption;
  }
  // The arrows tell the direction of an applied voltage, so equilibrium shows none.
  for (auto* arrow : {form->Label38, form->Label40, form->Label41, form->Label42, form->Label43, form->Label44})
    EXPECT_FALSE(shown(arrow));
}

TEST_F(PnEquilibrium, RangeRefusalsShowTheirWarningAndLeaveTheStateBehind) {
  // The row with two bad entries pins the order of the checks: the diffusion potential is judged
  // before the densities, and only the first refusal is reported.
  const struct {
    const char* name;
    const char *vd, *nd, *na;
    const char* text;
    const char* caption;
  } cases[] = {
      {"Vd = 1", "1", "1e15", "1e18", "拡散電位が大きすぎます\n\n     ( Vd < 1 )", " エラー <計算上の問題>"},
      {"Vd = 1.5 and ND too small", "1.5", "1e13", "1e18", "拡散電位が大きすぎます\n\n     ( Vd < 1 )",
       " エラー <計算上の問題>"},
      {"Vd = 0", "0", "1e15", "1e18", "拡散電位が0になっています\n\n     ( Vd > 0 )", " エラー <計算上の問題>"},
      {"Vd = -0.3", "-0.3", "1e15", "1e18", "拡散電位が0になっています\n\n     ( Vd > 0 )",
       " エラー <計算上の問題>"},
      {"ND too small", "0.6", "5e13", "1e18", "ドナー密度が小さすぎます\n\n     ( ND > 1e14 )",
       " エラー <Ver.1.0未対応>"},
      {"NA too small", "0.6", "1e15", "9.9e13", "アクセプタ密度が小さすぎます\n\n     ( NA > 1e14 )",
       " エラー <Ver.1.0未対応>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from defaults and a successful press. That undoes the entries of the case
    // before and provides an enabled button, results and a diagram, without which the checks after
    // the refusal would prove little.
    form->N21->trigger();
    pressEquilibrium();
    ASSERT_TRUE(form->Button3->isEnabled());
    const std::string shownWidth = form->Edit7->text();
    host.messages.clear();
    enter(nullptr, nullptr, c.vd, c.nd, c.na, nullptr);
    pressEquilibrium();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().back().kind, form::MessageKind::Warning);
    EXPECT_EQ(lastText(), c.text);
    EXPECT_EQ(lastCaption(), c.caption);
    EXPECT_EQ(form->lastMessageResult, form::IDOK);
    EXPECT_FALSE(form->Button3->isEnabled());
    EXPECT_EQ(form->Edit7->text(), shownWidth);  // results keep what they showed
    EXPECT_EQ(form->Label7->text(), "熱平衡状態");
    // The diagram is wiped although the result edits and the state label keep their old contents.
    EXPECT_TRUE(surfaceBlank());
    EXPECT_FALSE(shown(form->Label5));
    EXPECT_EQ(form->diffusionPotential, std::stod(c.vd));  // read before refusing
  }
}

// The potential must stay below 1, while a density of exactly 1e14 passes; the refusal table uses
// 5e13 and 9.9e13 for the other side of that limit.
TEST_F(PnEquilibrium, AcceptsTheLimitsJustInside) {
  form->N21->trigger();
  for (const char* vd : {"0.99", "0.999"}) {
    form->Edit3->setText(vd);
    pressEquilibrium();
    EXPECT_TRUE(messages().empty()) << vd;
  }
  enter(nullptr, nullptr, "0.6", "1e14", "1e14", nullptr);
  pressEquilibrium();
  EXPECT_TRUE(messages().empty());
}

// Empty entries are looked for before anything is read or erased, unlike the range refusals, which
// come after the values are stored and the picture is wiped.
TEST_F(PnEquilibrium, IncompleteParametersChangeNothing) {
  form->N21->trigger();
  form->Edit6->clear();
  pressEquilibrium();  // the applied voltage plays no part
  ASSERT_TRUE(messages().empty());
  const double area = form->area;

  form->Edit2->clear();
  // A different area makes a premature read visible: it would store 2e-5 in place of the 1e-5
  // remembered above.
  form->Edit1->setText("0.2");
  pressEquilibrium();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages().back().kind, form::MessageKind::Warning);
  EXPECT_EQ(lastText(), "パラメータの入力が未完成です。");
  EXPECT_EQ(lastCaption(), " エラー <パラメータの欠落>");
  EXPECT_EQ(form->area, area);
  EXPECT_FALSE(form->Button3->isEnabled());  // disabled by typing, not re-enabled
  EXPECT_FALSE(surfaceBlank());              // the diagram is still there
}

// Entries are read in order and stored one by one, so a failure at Edit3 leaves the area and
// permittivity new and the potential untouched.
TEST_F(PnEquilibrium, TextThatIsNotANumberStopsAtThatEdit) {
  form->N21->trigger();
  form->Edit3->setText("abc");
  form->Edit1->setText("0.3");
  pressEquilibrium();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages().back().kind, form::MessageKind::Exception);
  EXPECT_EQ(lastCaption(), "ケルナモ");
  EXPECT_EQ(lastText(), "'abc' は浮動小数点数ではありません");
  // EXPECT_EQ allows no rounding difference, so the expected product is formed from a _real value
  // and rounded to double last.
  EXPECT_EQ(form->area, static_cast<double>(0.3_real * 0.0001));  // read before the failure
  EXPECT_EQ(form->relativePermittivity, 11.8);
  EXPECT_EQ(form->diffusionPotential, 0.0);                  // not reached
  // The button was disabled at the start, so this press enabled it despite the failed conversion;
  // a range refusal leaves it disabled. The state label is not reached.
  EXPECT_TRUE(form->Button3->isEnabled());
  EXPECT_TRUE(surfaceBlank());
  EXPECT_EQ(form->Label7->text(), "準備状態");

  host.messages.clear();
  form->Edit3->setText("  ");  // blanks are not empty: they reach the parser
  pressEquilibrium();
  EXPECT_EQ(lastText(), "'  ' は浮動小数点数ではありません");
}

TEST_F(PnEquilibrium, EqualDensitiesDrawASymmetricRegionAndAWideOneClips) {
  enter("0.1", "11.8", "0.6", "1e16", "1e16", nullptr);
  pressEquilibrium();
  EXPECT_EQ(form->nWidthPixels, form->pWidthPixels);
  const double e = form->nWidthPixels;  // about 19.78
  EXPECT_EQ(pnPicture().pixel(static_cast<int>(237 - e), 130), Black);
  EXPECT_EQ(pnPicture().pixel(static_cast<int>(237 + e), 130), Black);
  // Truncation moves both edges left: 237 - 19.78 gives 217 and 237 + 19.78 gives 256. The drawn
  // distances are therefore 20 and 19, and the - 1 evens them out.
  EXPECT_EQ(static_cast<int>(237 + e) - 237, 237 - static_cast<int>(237 - e) - 1);

  enter(nullptr, nullptr, nullptr, "1e14", "1e20", nullptr);  // n side far beyond the bands
  pressEquilibrium();
  EXPECT_TRUE(messages().empty());
  // More than 237 pixels puts the n edge at a negative X, left of the picture. The press must
  // still finish and set the state label.
  EXPECT_GT(form->nWidthPixels, 237.0);
  EXPECT_EQ(form->Label7->text(), "熱平衡状態");
}

// The button depends on an equilibrium computed from the current parameters, so a changed
// parameter disables it. The voltage is read by the apply press itself and needs no new
// equilibrium.
TEST_F(PnEquilibrium, ParameterEditsDisableTheApplyButtonsButNotTheVoltage) {
  form->N21->trigger();
  pressEquilibrium();
  ASSERT_TRUE(form->Button3->isEnabled());
  form->Edit6->setText("0.2");
  EXPECT_TRUE(form->Button3->isEnabled());
  form->Edit3->setText(form->Edit3->text());  // the same text is no change
  EXPECT_TRUE(form->Button3->isEnabled());
  form->N21->trigger();                       // defaults over unchanged defaults
  form->Edit6->setText("0.2");
  EXPECT_TRUE(form->Button3->isEnabled());
  // The longer text is still a number, so it is the change itself that disables the button, not a
  // bad entry.
  form->Edit3->setText(form->Edit3->text() + "1");  // one typed character
  EXPECT_FALSE(form->Button3->isEnabled());
}

TEST_F(PnEquilibrium, BiasButtonTogglesCaptionAndPolarity) {
  form->Button2->click();
  EXPECT_EQ(form->biasDirection, 0);
  EXPECT_EQ(form->Button2->text(), "逆バイアス");
  EXPECT_EQ(form->Label1->text(), "(+)");
  EXPECT_EQ(form->Label19->text(), "(-)");
  // The second click must restore the direction, the caption and both polarity labels together.
  form->Button2->click();
  EXPECT_EQ(form->biasDirection, 1);
  EXPECT_EQ(form->Button2->text(), "順バイアス");
  EXPECT_EQ(form->Label1->text(), "(-)");
  EXPECT_EQ(form->Label19->text(), "(+)");
}

// Walks from metal/p to metal/n to pn in one window, so each choice must also undo what the
// previous one hid, disabled or filled in.
TEST_F(PnEquilibrium, AnalysisMenuPutsEachAnalysisIntoItsReadyState) {
  form->P2->trigger();
  EXPECT_EQ(form->contactKind, 1);
  EXPECT_TRUE(shown(form->Image3));
  EXPECT_FALSE(shown(form->Image1));
  EXPECT_TRUE(shown(form->Button4));
  EXPECT_FALSE(shown(form->Button1));
  EXPECT_EQ(form->Label2->text(), "[ ショットキーダイオードのエネルギーバンド図の変化 ]");
  EXPECT_EQ(form->Label20->text(), "金属側");
  EXPECT_EQ(form->Label21->text(), "ｐ 形半導体側");
  EXPECT_EQ(form->Label39->text(), "青線は接触部分");
  EXPECT_TRUE(shown(form->Label4));
  // A p-type contact has no donor density, so that entry and its label are disabled; the n-type
  // contact below swaps the two density entries.
  EXPECT_FALSE(form->Edit4->isEnabled());
  EXPECT_FALSE(form->Label11->isEnabled());
  EXPECT_TRUE(form->Edit5->isEnabled());
  EXPECT_FALSE(form->N21->isEnabled());
  EXPECT_TRUE(form->N12->isEnabled());
  // The contact defaults fill only the density that is in use and leave the disabled one empty.
  form->N12->trigger();
  EXPECT_EQ(form->Edit5->text(), "1e16");
  EXPECT_TRUE(form->Edit4->text().empty());
  EXPECT_EQ(form->Edit6->text(), "0.1");

  form->N6->trigger();
  EXPECT_EQ(form->contactKind, 2);
  EXPECT_EQ(form->Label20->text(), "ｎ 形半導体側");
  EXPECT_EQ(form->Label21->text(), "金属側");
  EXPECT_TRUE(form->Edit4->isEnabled());
  EXPECT_FALSE(form->Edit5->isEnabled());
  EXPECT_TRUE(form->Edit1->text().empty());
  form->N12->trigger();
  EXPECT_EQ(form->Edit4->text(), "1e16");
  EXPECT_TRUE(form->Edit5->text().empty());

  form->D1->trigger();
  EXPECT_EQ(form->contactKind, 2);  // choosing the pn analysis keeps it
  EXPECT_EQ(form->Label2->text(), "[ ｐｎ 接合ダイオードのエネルギーバンド図の変化 ]");
  EXPECT_EQ(form->Label39->text(), "青線は ｐｎ 接合部");
  EXPECT_FALSE(shown(form->Label4));
  EXPECT_TRUE(form->Edit5->isEnabled());
  EXPECT_TRUE(form->N21->isEnabled());
  EXPECT_FALSE(form->N12->isEnabled());
  EXPECT_TRUE(form->Image1->hasPicture());
  EXPECT_EQ(form->Label7->text(), "準備状態");
  EXPECT_TRUE(form->Edit4->text().empty());
}

TEST_F(PnEquilibrium, ChoosingAnAnalysisDiscardsResultsButKeepsBiasAndCounter) {
  form->N21->trigger();
  pressEquilibrium();
  // Moves the bias away from its starting value, so that a reset by the menu choice would show.
  form->Button2->click();
  form->D1->trigger();
  EXPECT_TRUE(form->Edit7->text().empty());
  EXPECT_TRUE(form->Edit1->text().empty());
  EXPECT_FALSE(form->Button3->isEnabled());  // emptied edits ran their change handlers
  EXPECT_FALSE(shown(form->Label5));
  EXPECT_EQ(form->biasDirection, 0);
  EXPECT_EQ(form->Label7->text(), "準備状態");
}

TEST_F(PnEquilibrium, ExitClosesTheWindow) {
  form->Show();
  // Without a visible window first, the check after Exit1 would pass even if the item did nothing.
  ASSERT_TRUE(form->isVisible());
  form->Exit1->trigger();
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
