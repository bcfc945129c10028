// The band diagram in words: after each press the picture's record tells what it shows, its
// numbers the very texts of the result entries under it, in the language in force.
#include <functional>
#include <string>

#include "form/FormFixture.h"

namespace {

class Description : public FormFixture {
 protected:
  void TearDown() override {
    form::TForm::changeLanguage(text::Language::Japanese);
    FormFixture::TearDown();
  }
  // The sentence with the result entries' texts in the places <xn>, <xp>, <W> and <C>.
  std::string withEntries(std::string sentence) const {
    const std::pair<const char*, const form::TEdit*> places[] = {
        {"<xn>", form->Edit7}, {"<xp>", form->Edit8}, {"<W>", form->Edit10}, {"<C>", form->Edit11}};
    for (const auto& [place, edit] : places)
      for (std::size_t at; (at = sentence.find(place)) != std::string::npos;)
        sentence.replace(at, std::string(place).size(), edit->text());
    return sentence;
  }
};

TEST_F(Description, TellsEachDiagramWithTheNumbersOfItsEntries) {
  auto pn = [this] {
    form->N21->trigger();
    form->Button1->click();
  };
  auto contact = [this](form::TMenuItem* item) {
    item->trigger();
    form->N12->trigger();
    form->Button4->click();
  };
  const struct {
    const char* name;
    std::function<void()> press;
    form::TImage* TForm1::*image;
    const char* japanese;
    const char* english;
  } cases[] = {
      {"pn equilibrium", pn, &TForm1::Image1,
       "熱平衡状態: n 形側の空乏層幅 <xn> nm、p 形側 <xp> nm（全体 <W> nm）、拡散電位 0.6 V、"
       "バンドは左の n 形側から右の p 形側へ 0.6 eV 上がる。静電容量 <C> pF",
       "Thermal equilibrium: depletion width <xn> nm on the n side and <xp> nm on the p side (<W> nm in all), "
       "built-in potential 0.6 V; the bands rise by 0.6 eV from the n side on the left to the p side on the "
       "right. Capacitance <C> pF"},
      {"pn forward",
       [&] {
         pn();
         form->Button3->click();
       },
       &TForm1::Image1,
       "電圧印加状態（順バイアス 0.1 V）: n 形側の空乏層幅 <xn> nm、p 形側 <xp> nm（全体 <W> nm）、"
       "障壁 q(Vd − V) は熱平衡状態の 0.6 eV から 0.5 eV に下がり、バンドは左の n 形側から右の p 形側へ 0.5 eV 上がる。"
       "静電容量 <C> pF",
       "Forward bias of 0.1 V: depletion width <xn> nm on the n side and <xp> nm on the p side (<W> nm in all); "
       "the barrier q(Vd − V) falls from 0.6 eV at equilibrium to 0.5 eV, so the bands rise by 0.5 eV from the n "
       "side on the left to the p side on the right. Capacitance <C> pF"},
      {"pn reverse",
       [&] {
         pn();
         form->Button2->click();
         form->Button3->click();
       },
       &TForm1::Image1,
       "電圧印加状態（逆バイアス 0.1 V）: n 形側の空乏層幅 <xn> nm、p 形側 <xp> nm（全体 <W> nm）、"
       "障壁 q(Vd − V) は熱平衡状態の 0.6 eV から 0.7 eV に高まり、バンドは左の n 形側から右の p 形側へ 0.7 eV 上がる。"
       "静電容量 <C> pF",
       "Reverse bias of 0.1 V: depletion width <xn> nm on the n side and <xp> nm on the p side (<W> nm in all); "
       "the barrier q(Vd − V) grows from 0.6 eV at equilibrium to 0.7 eV, so the bands rise by 0.7 eV from the n "
       "side on the left to the p side on the right. Capacitance <C> pF"},
      {"metal/n equilibrium", [&] { contact(form->N6); }, &TForm1::Image4,
       "熱平衡状態（金属–n 形半導体接触）: 左の n 形半導体側に空乏層幅 <W> nm、右の金属側には空乏層はできない。"
       "拡散電位 0.6 V、n 形半導体のバンドは金属との界面へ向かって 0.6 eV 上に曲がる。静電容量 <C> pF",
       "Thermal equilibrium (metal on n-type): a depletion layer <W> nm wide in the n-type semiconductor on the "
       "left, none in the metal on the right. Built-in potential 0.6 V; the semiconductor's bands bend up by 0.6 eV "
       "towards the metal. Capacitance <C> pF"},
      {"metal/p forward",
       [&] {
         contact(form->P2);
         if (form->biasDirection != 1) form->Button2->click();  // the reverse case left it reversed
         form->Button5->click();
       },
       &TForm1::Image3,
       "電圧印加状態（金属–p 形半導体接触、順バイアス 0.1 V）: 左の金属側には空乏層はできず、"
       "右の p 形半導体側に空乏層幅 <W> nm。障壁 q(Vd − V) は熱平衡状態の 0.6 eV から 0.5 eV に下がり、"
       "p 形半導体のバンドは金属との界面へ向かって 0.5 eV 下に曲がる。静電容量 <C> pF",
       "Metal on p-type, forward bias of 0.1 V: no depletion layer in the metal on the left, a layer <W> nm wide "
       "in the p-type semiconductor on the right. The barrier q(Vd − V) falls from 0.6 eV at equilibrium to "
       "0.5 eV; the semiconductor's bands bend down by 0.5 eV towards the metal. Capacitance <C> pF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form::TForm::changeLanguage(text::Language::Japanese);
    c.press();
    ASSERT_TRUE(messages().empty()) << lastText();
    const form::TImage* image = form.get()->*c.image;
    EXPECT_EQ(image->description(), withEntries(c.japanese));
    // The window tells it again in the other language, the numbers untouched.
    form::TForm::changeLanguage(text::Language::English);
    EXPECT_EQ(image->description(), withEntries(c.english));
  }
}

TEST_F(Description, ChangesWithEveryPressAndGoesWithThePicture) {
  form->N21->trigger();
  EXPECT_EQ(form->Image1->description(), "");
  std::string before;
  std::uint64_t revision = form->Image1->revision();
  auto pressed = [&](form::TButton* button) {
    button->click();
    EXPECT_NE(form->Image1->description(), before);
    EXPECT_GT(form->Image1->revision(), revision);
    before = form->Image1->description();
    revision = form->Image1->revision();
  };
  pressed(form->Button1);
  pressed(form->Button3);
  form->Edit6->setText("0.2");
  pressed(form->Button3);
  form->Button2->click();
  pressed(form->Button3);
  // A refused press clears the picture, and its words with it.
  form->Edit3->setText("0");
  form->Button1->click();
  EXPECT_FALSE(messages().empty());
  EXPECT_EQ(form->Image1->description(), "");
  // So does the choice of another analysis.
  form->Edit3->setText("0.6");
  pressed(form->Button1);
  form->P2->trigger();
  form->D1->trigger();
  EXPECT_EQ(form->Image1->description(), "");
}

}  // namespace
