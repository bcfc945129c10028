// After every kind of press, each of the twelve labels beside the diagram (band labels and
// the arrows Label38 to Label44) is where, as what and in the colour the drawing said.
#include "form/FormFixture.h"
#include "render/BandDiagrams.h"

namespace {

using render::Label;

class DiagramLabels : public FormFixture {
 protected:
  std::array<form::TLabel*, 12> labels() const {
    return {form->Label5,  form->Label6,  form->Label25, form->Label26, form->Label31, form->Label32,
            form->Label38, form->Label40, form->Label41, form->Label42, form->Label43, form->Label44};
  }

  // The labels a fresh drawing of the window's present geometry asks for, applied to where
  // the labels stood before the press.
  void expectLabels(const render::LabelLayout& layout, const std::array<int, 12>& topsBefore,
                    const std::string& name) {
    for (int i = 0; i < 12; ++i) {
      const form::TLabel* label = labels()[static_cast<std::size_t>(i)];
      const render::LabelState& state = layout.labels[static_cast<std::size_t>(i)];
      SCOPED_TRACE(name + " " + label->Name());
      EXPECT_EQ(label->Visible(), state.visible);
      EXPECT_EQ(label->Top(), state.top.value_or(topsBefore[static_cast<std::size_t>(i)]));
      EXPECT_EQ(label->Caption(), state.caption);
      if (i < 6) {
        EXPECT_EQ(label->fontColor(), layout.bandColor);
      }
    }
  }

  std::array<int, 12> tops() const {
    std::array<int, 12> t{};
    for (int i = 0; i < 12; ++i) t[static_cast<std::size_t>(i)] = labels()[static_cast<std::size_t>(i)]->Top();
    return t;
  }
};

TEST_F(DiagramLabels, EveryPressPutsTheLabelsWhereItsDrawingSays) {
  const struct {
    const char* name;
    form::TMenuItem* TForm1::*analysis;
    bool reverse;
    const char* volts;
  } cases[] = {
      {"pn forward", &TForm1::D1, false, "0.1"},   {"pn reverse", &TForm1::D1, true, "0.3"},
      {"pn negative forward", &TForm1::D1, false, "-0.15"},
      {"metal/p forward", &TForm1::P2, false, "0.1"}, {"metal/p reverse", &TForm1::P2, true, "0.2"},
      {"metal/n forward", &TForm1::N6, false, "0.3"}, {"metal/n reverse", &TForm1::N6, true, "0.1"},
  };
  for (const auto& c : cases) {
    const bool pn = c.analysis == &TForm1::D1;
    const render::Contact contact = c.analysis == &TForm1::P2 ? render::Contact::MetalP : render::Contact::MetalN;
    (form.get()->*c.analysis)->trigger();
    (pn ? form->N21 : form->N12)->trigger();
    if ((form->biasDirection == 0) != c.reverse) form->Button2->click();
    form->Edit6->setText(c.volts);

    std::array<int, 12> before = tops();
    (pn ? form->Button1 : form->Button4)->click();
    ASSERT_TRUE(messages().empty()) << c.name;
    render::Canvas scratch;
    expectLabels(pn ? render::drawPnEquilibrium(scratch, form->potentialShiftPixels, form->nWidthPixels,
                                                form->pWidthPixels)
                    : render::drawSchottkyEquilibrium(scratch, contact, form->potentialShiftPixels,
                                                      contact == render::Contact::MetalP ? form->metalPWidthPixels
                                                                                         : form->metalNWidthPixels),
                 before, std::string(c.name) + " equilibrium");

    before = tops();
    (pn ? form->Button3 : form->Button5)->click();
    ASSERT_TRUE(messages().empty()) << c.name;
    const bool forward = form->Label1->Caption() == "(-)";
    expectLabels(
        pn ? render::drawPnBiased(scratch, {form->potentialShiftPixels, form->voltageShiftPixels,
                                            form->biasedNWidthPixels, form->biasedPWidthPixels},
                                  forward)
           : render::drawSchottkyBiased(scratch, contact,
                                        {form->potentialShiftPixels, form->voltageShiftPixels,
                                         contact == render::Contact::MetalP ? form->biasedMetalPWidthPixels
                                                                            : form->biasedMetalNWidthPixels},
                                        forward),
        before, c.name);
  }
}

// Where the arrows go in the worked examples: beside the p-side labels, pointing the way the
// bands moved, and hidden on the n side, which stays put.
TEST_F(DiagramLabels, ArrowsFollowTheMovedBandLabels) {
  form->N21->trigger();
  form->Button1->click();
  for (bool reverse : {false, true}) {
    if ((form->biasDirection == 0) != reverse) form->Button2->click();
    form->Button3->click();
    const char* arrow = reverse ? "↑" : "↓";
    const std::pair<form::TLabel*, form::TLabel*> beside[] = {
        {form->Label38, form->Label26}, {form->Label40, form->Label31}, {form->Label41, form->Label32}};
    for (const auto& [arrowLabel, bandLabel] : beside) {
      EXPECT_TRUE(arrowLabel->Visible()) << arrowLabel->Name();
      EXPECT_EQ(arrowLabel->Caption(), arrow) << arrowLabel->Name();
      EXPECT_EQ(arrowLabel->Top(), bandLabel->Top()) << arrowLabel->Name();
    }
    for (form::TLabel* hidden : {form->Label42, form->Label43, form->Label44})
      EXPECT_FALSE(hidden->Visible()) << hidden->Name();
  }
}

}  // namespace
