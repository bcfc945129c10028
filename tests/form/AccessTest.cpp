// What a screen reader hears of the windows' controls: entries named by the label in front and
// their unit in words, results by their row and column with value and unit, names that follow
// the analysis on show and the language in force, and the notice announced once per report.
#include <gtest/gtest.h>

#include <string>

#include "form/Access.h"
#include "form/FormFixture.h"
#include "form/Lab.h"

namespace {

using form::AccessRole;

class Access : public FormFixture {
 protected:
  std::string name(const form::TControl* c) const { return form::accessOf(*form, *c).name; }
  // A label's words as the language in force shows them.
  static std::string tr(const char* japanese) { return std::string(text::tr(japanese)); }
  // What a screen reader says: in full where the screen shows a label cut short.
  static std::string said(const char* japanese) { return std::string(text::spoken(japanese)); }
};

TEST_F(Access, EntriesAndResultsOfThePnScreenInBothLanguages) {
  for (const auto language : {text::Language::Japanese, text::Language::English}) {
    text::LanguageScope scope(language);
    form::TForm::changeLanguage(language);
    const bool ja = language == text::Language::Japanese;
    const auto unit = [&](const char* words, const char* japaneseUnit, const char* englishUnit) {
      return said(words) + (ja ? std::string("、") + japaneseUnit : std::string(", ") + englishUnit);
    };
    const std::pair<const form::TEdit*, std::string> cases[] = {
        {form->Edit1, unit("接合面積 S", "平方センチメートル", "square centimetres")},
        {form->Edit2, said("比誘電率 εr")},
        {form->Edit3, unit("拡散電位 Vd", "ボルト", "volts")},
        {form->Edit4, unit("ドナー密度 ND", "毎立方センチメートル", "per cubic centimetre")},
        {form->Edit5, unit("アクセプタ密度 NA", "毎立方センチメートル", "per cubic centimetre")},
        {form->Edit6, unit("印加電圧 V", "ボルト", "volts")},
        // A result before any press: its row's label, its column's heading, its unit.
        {form->Edit7, said("空乏層幅") + " " + unit("ｎ 形半導体側", "ナノメートル", "nanometres")},
        {form->Edit8, said("空乏層幅") + " " + unit("ｐ 形半導体側", "ナノメートル", "nanometres")},
        {form->Edit10, unit("全空乏層幅", "ナノメートル", "nanometres")},
        {form->Edit11, unit("静電容量", "ピコファラド", "picofarads")},
    };
    for (const auto& [edit, expected] : cases) {
      SCOPED_TRACE(edit->Name());
      const form::AccessInfo info = form::accessOf(*form, *edit);
      EXPECT_EQ(info.name, expected);
      EXPECT_EQ(info.role, edit->readOnly ? AccessRole::Result : AccessRole::Entry);
    }

    // After a press a result says its value with the unit in words.
    form->N21Click(form->N21);
    form->Button1Click(form->Button1);
    ASSERT_FALSE(form->Edit7->text().empty());
    EXPECT_EQ(name(form->Edit7), said("空乏層幅") + " " + said("ｎ 形半導体側") + (ja ? "：" : ": ") +
                                     form->Edit7->text() + (ja ? " ナノメートル" : " nanometres"));
    EXPECT_EQ(name(form->Edit11), said("静電容量") + (ja ? "：" : ": ") + form->Edit11->text() +
                                      (ja ? " ピコファラド" : " picofarads"));
    form->D1Click(form->D1);
  }
  form::TForm::changeLanguage(text::Language::Japanese);
  // The screen's short English is said in full.
  {
    text::LanguageScope english(text::Language::English);
    form::TForm::changeLanguage(text::Language::English);
    EXPECT_EQ(name(form->Edit3), "Built-in potential Vd, volts");
    EXPECT_EQ(name(form->Edit7), "Depletion width n-type side, nanometres");
  }
  form::TForm::changeLanguage(text::Language::Japanese);
}

TEST_F(Access, AChangeOfAnalysisRenamesTheResultColumns) {
  const std::string pnN = name(form->Edit7), pnP = name(form->Edit8);
  EXPECT_EQ(pnN, "空乏層幅 ｎ 形半導体側、ナノメートル");

  form->P2Click(form->P2);  // metal on the left, p-type on the right
  EXPECT_EQ(name(form->Edit7), "空乏層幅 金属側、ナノメートル");
  EXPECT_EQ(name(form->Edit8), "空乏層幅 ｐ 形半導体側、ナノメートル");
  form->N12Click(form->N12);
  form->Button4Click(form->Button4);
  // The metal's column says that no layer forms there, with no unit to it.
  EXPECT_EQ(name(form->Edit7), "空乏層幅 金属側：形成されません");
  EXPECT_EQ(name(form->Edit8), "空乏層幅 ｐ 形半導体側：" + form->Edit8->text() + " ナノメートル");

  form->N6Click(form->N6);  // n-type on the left, metal on the right
  EXPECT_EQ(name(form->Edit7), "空乏層幅 ｎ 形半導体側、ナノメートル");
  EXPECT_EQ(name(form->Edit8), "空乏層幅 金属側、ナノメートル");

  form->D1Click(form->D1);
  EXPECT_EQ(name(form->Edit7), pnN);
  EXPECT_EQ(name(form->Edit8), pnP);
}

TEST_F(Access, EveryControlOfEveryWindowHasANameAndTheRightRole) {
  TForm4 lab(host);
  for (const form::TForm* window : {static_cast<const form::TForm*>(form.get()), static_cast<const form::TForm*>(&lab)}) {
    for (const auto& c : window->controls()) {
      SCOPED_TRACE(window->Name() + "/" + c->Name());
      const form::AccessInfo info = form::accessOf(*window, *c);
      const bool emptyLabel = c->kind() == form::ControlKind::Label && info.name.empty();
      if (!emptyLabel) {
        EXPECT_FALSE(info.name.empty());
      }
      // Nothing falls back to a control's programming name.
      EXPECT_NE(info.name, c->Name());
    }
  }
  struct Case {
    const form::TForm* window;
    const form::TControl* control;
    std::string name;
    AccessRole role;
  };
  const Case cases[] = {
      {form.get(), form->Label3, "お知らせ：変化の報告が情報パネルにあります", AccessRole::Text},
      {form.get(), form->Label37, "ナノメートル", AccessRole::Text},
      {form.get(), form->Label7, "準備状態", AccessRole::Text},
      {form.get(), form->Button1, "熱平衡状態", AccessRole::Button},
      {form.get(), form->GroupBox1, "パラメータ", AccessRole::Group},
      {form.get(), form->Image1, "ｐｎ 接合ダイオードのエネルギーバンド図", AccessRole::Picture},
      {form.get(), form->Memo3, "変化の報告", AccessRole::Document},
      {form.get(), form->ListBox1, "ヘルプの項目", AccessRole::List},
      {form.get(), form->Shape2, "情報パネル", AccessRole::Frame},
      {&lab, lab.TemperatureEdit, "温度 T、ケルビン", AccessRole::Entry},
      {&lab, lab.AcceptorEdit, "NA、毎立方センチメートル", AccessRole::Entry},
      // One label in front of two entries: each is told apart by its carriers.
      {&lab, lab.TauPEdit, "正孔の寿命 τp、秒", AccessRole::Entry},
      {&lab, lab.BarrierEdit, "障壁 φB、電子ボルト", AccessRole::Entry},
      {&lab, lab.PLengthEdit, "p 側の長さ、マイクロメートル", AccessRole::Entry},
      {&lab, lab.MaterialBox, "材料", AccessRole::ComboBox},
      {&lab, lab.VoltageBar, "印加電圧", AccessRole::Slider},
  };
  for (const Case& c : cases) {
    const form::AccessInfo info = form::accessOf(*c.window, *c.control);
    EXPECT_EQ(info.name, c.name) << c.control->Name();
    EXPECT_EQ(info.role, c.role) << c.control->Name();
  }
}

TEST_F(Access, UnitsAndMenuCaptionsAreSpokenAsWords) {
  const std::pair<const char*, const char*> units[] = {
      {"[ cm^2 ]", "平方センチメートル"}, {"cm²", "平方センチメートル"}, {"[ cm^-3 ]", "毎立方センチメートル"},
      {"cm⁻³", "毎立方センチメートル"},   {"[ V ]", "ボルト"},             {"[ pF ]", "ピコファラド"},
      {"[ A ]", "A"},  // unknown: as written, without its brackets
  };
  for (const auto& [unit, words] : units) EXPECT_EQ(form::spokenUnit(unit), words) << unit;
  EXPECT_EQ(form::spokenMenuCaption("解析内容の変更(&C)"), "解析内容の変更");
  EXPECT_EQ(form::spokenMenuCaption("計算の過程と特性グラフ(&G)..."), "計算の過程と特性グラフ");
  EXPECT_EQ(form::spokenMenuCaption("E&xit"), "Exit");
}

TEST_F(Access, AReportIsAnnouncedOnceHoweverLongTheNoticeBlinks) {
  form->N21Click(form->N21);
  form->Button1Click(form->Button1);
  EXPECT_EQ(form->announcement().serial, 0u);
  form->Button3Click(form->Button3);
  EXPECT_EQ(form->announcement().serial, 1u);
  EXPECT_EQ(form->announcement().text, "お知らせ：変化の報告が情報パネルにあります");
  const std::string noticeName = name(form->Label3);
  clock.advance(13000);  // blinks, then stays on
  EXPECT_EQ(form->announcement().serial, 1u);
  EXPECT_EQ(name(form->Label3), noticeName);
  form->Button3Click(form->Button3);  // the next report is news again
  EXPECT_EQ(form->announcement().serial, 2u);
}

}  // namespace
