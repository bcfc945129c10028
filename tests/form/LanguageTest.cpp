// The windows in English and back: the main window on every road, the About box, the update
// history and the splash show no Japanese and ask the catalogue for nothing it lacks; a return
// to Japanese shows every text exactly as before; the choice is the host's to remember. And
// Enter in an entry, which presses the press of the analysis on show. And the English names:
// each menu item reads as the window it opens, and the built-in potential has one name.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form/Graphs.h"
#include "form/Lab.h"
#include "form/Main.h"
#include "form/Splash.h"
#include "form/Version.h"
#include "form/kousin.h"
#include "info/HelpTopics.h"
#include "support/TestHost.h"

namespace {

using text::Language;

// Every text a window shows that the program wrote, by where it stands. The information
// panel's memos and topics are left out: their texts, and their tests, are the panel's.
std::map<std::string, std::string> textsOf(const form::TForm& window) {
  // Keys take the form window name, dot, control name, so the maps of several windows can be
  // merged without their entries colliding.
  std::map<std::string, std::string> texts;
  const std::string at = window.Name() + ".";
  texts[at + "caption"] = window.Caption();
  for (const auto& control : window.controls()) {
    const std::string name = at + control->Name();
    if (name == "Form1.Memo1" || name == "Form1.Memo2" || name == "Form1.Memo3" || name == "Form1.ListBox1") continue;
    switch (control->kind()) {
      case form::ControlKind::Label:
        texts[name] = static_cast<const form::TLabel&>(*control).Caption();
        break;
      case form::ControlKind::Button:
        texts[name] = static_cast<const form::TButton&>(*control).text();
        break;
      case form::ControlKind::GroupBox:
        texts[name] = static_cast<const form::TGroupBox&>(*control).Caption();
        break;
      case form::ControlKind::Edit:
        texts[name] = static_cast<const form::TEdit&>(*control).text();
        break;
      case form::ControlKind::Memo:
        texts[name] = static_cast<const form::TMemo&>(*control).text();
        break;
      case form::ControlKind::ListBox: {
        const auto& items = static_cast<const form::TListBox&>(*control).items();
        // A list item gets a key of its own, such as name[0] and name[1], so comparing two maps
        // also catches an item that was added or lost.
        for (std::size_t i = 0; i < items.size(); ++i) texts[name + "[" + std::to_string(i) + "]"] = items[i];
        break;
      }
      // Kinds that reach this branch add no entry. A control kind that starts to show text needs
      // its own case above, or the language checks pass over it.
      default:
        break;
    }
  }
  // Held in a std::function because the lambda calls itself to go down into submenus. An item's
  // caption is stored under its own name, whatever its depth, so menu items share one set of keys
  // with the window's controls.
  const std::function<void(const form::TMenuItem&)> menu = [&](const form::TMenuItem& item) {
    for (const auto& child : item.items()) {
      texts[at + child->Name()] = child->Caption();
      menu(*child);
    }
  };
  menu(window.menu());
  return texts;
}

// The texts that name the languages, which stand in their own language.
bool namesALanguage(const std::string& text) { return text == "日本語" || text == "English / 日本語"; }

void expectEnglish(const std::map<std::string, std::string>& texts) {
  for (const auto& [where, text] : texts) {
    if (namesALanguage(text)) continue;
    // EXPECT rather than ASSERT, so one run lists each text still in Japanese together with its
    // key.
    EXPECT_FALSE(text::hasJapanese(text)) << where << ": " << text;
  }
}

// What the catalogue was asked for and lacks, less the information panel's topics.
std::vector<std::string> untranslated() {
  // The filter works on a copy and drops a text only when it equals a help topic exactly. A text
  // that merely contains a topic stays in the result and fails the test.
  std::vector<std::string> missing = text::untranslated();
  std::erase_if(missing, [](const std::string& text) {
    const auto& topics = info::helpItems();
    return std::find(topics.begin(), topics.end(), text) != topics.end();
  });
  return missing;
}

class Language_ : public ::testing::Test {
 protected:
  // The record of missing texts is emptied before the form is built, so lookups made by the
  // constructor count towards this test and those of earlier tests do not.
  void SetUp() override {
    text::forgetUntranslated();
    form = std::make_unique<TForm1>(host, TForm1::Splash::Skip);
  }
  // The language is shared by the whole process, so it is put back to Japanese for whichever test
  // runs next. The form goes first and is not there for that change.
  void TearDown() override {
    form.reset();
    text::forgetUntranslated();
    text::setLanguage(Language::Japanese);
  }

  void enter(const char* area, const char* permittivity, const char* vd, const char* nd, const char* na,
             const char* v) {
    // Edits and texts are paired by index: Edit1 to Edit6 are area, permittivity, Vd, ND, NA and
    // the applied voltage. A null argument leaves its edit as it stands.
    form::TEdit* edits[] = {form->Edit1, form->Edit2, form->Edit3, form->Edit4, form->Edit5, form->Edit6};
    const char* texts[] = {area, permittivity, vd, nd, na, v};
    for (int i = 0; i < 6; ++i)
      if (texts[i]) edits[i]->setText(texts[i]);
  }

  // The main roads: a pn junction at equilibrium and under both directions, then each contact.
  void driveEveryRoad(const std::function<void(const std::string&)>& look) {
    // Nothing here selects the pn analysis, so the walk has to start on a form that still shows
    // it, as a newly built one does.
    form->N21->trigger();
    form->Button1->click();
    look("pn equilibrium");
    form->Button3->click();
    look("pn forward");
    // Button2 flips the bias direction, which makes the next Button3 press run the opposite way to
    // the one before.
    form->Button2->click();
    form->Button3->click();
    look("pn reverse");
    // The order matters to callers: N6 comes last, so the walk ends in the state reported as "N6
    // under bias", a name the round-trip test uses as a key.
    for (form::TMenuItem* contact : {form->P2, form->N6}) {
      contact->trigger();
      form->N12->trigger();
      form->Button4->click();
      look(contact->Name() + " equilibrium");
      form->Button5->click();
      look(contact->Name() + " under bias");
    }
  }

  form::ManualClock clock;
  TestHost host;
  std::unique_ptr<TForm1> form;
};

TEST_F(Language_, EveryWindowOnEveryRoadSpeaksEnglish) {
  host.projectionPercent = 100;  // with the projection's items
  // The form made in SetUp was built in Japanese and before the projection setting, so it is
  // dropped and built again once both are in place.
  form.reset();
  text::LanguageScope english(Language::English);
  form = std::make_unique<TForm1>(host, TForm1::Splash::Skip);
  TAboutBox about(host);
  TForm2 history(host);
  TSplashForm splash(host);
  for (const form::TForm* window : std::initializer_list<const form::TForm*>{&about, &history, &splash})
    expectEnglish(textsOf(*window));
  EXPECT_TRUE(form->English1->isChecked());
  EXPECT_FALSE(form->Label30->Visible());  // the Japanese legend's tail

  // A failed ASSERT leaves just this lambda, so the walk still goes on to the next road. The check
  // for no messages shows that the presses were accepted, since a refused one would leave the
  // earlier road's texts on show.
  driveEveryRoad([&](const std::string& road) {
    SCOPED_TRACE(road);
    ASSERT_TRUE(host.messages.empty());
    expectEnglish(textsOf(*form));
  });
  EXPECT_EQ(form->Edit8->text(), "not formed");

  // Each refusal, and the message of a text that is no number.
  const struct {
    // Each row differs from the valid set 0.1, 11.8, 0.6, 1e15, 1e18, 0.1 in one entry, so the
    // message can be traced to that entry. Limits are tried at the edge where possible: Vd = 1
    // breaks Vd < 1, and Vd = 0 breaks Vd > 0.
    const char *area, *permittivity, *vd, *nd, *na, *v;
    // The button is part of the row because the voltage limit is tested through Button3, while the
    // other rows are refused by Button1.
    form::TButton* TForm1::*press;
    std::string caption, text;
  } refusals[] = {
      {"", "11.8", "0.6", "1e15", "1e18", "0.1", &TForm1::Button1, "Error: missing parameter",
       "Some parameters have not been entered yet."},
      {"0.1", "11.8", "1", "1e15", "1e18", "0.1", &TForm1::Button1, "Error: cannot calculate",
       "The built-in potential is too large.\n\n     ( Vd < 1 )"},
      {"0.1", "11.8", "0", "1e15", "1e18", "0.1", &TForm1::Button1, "Error: cannot calculate",
       "The built-in potential must be above 0.\n\n     ( Vd > 0 )"},
      {"0.1", "11.8", "0.6", "1e13", "1e18", "0.1", &TForm1::Button1, "Error: not supported in Ver.1.0",
       "The donor density is too small.\n\n     ( ND > 1e14 )"},
      {"0.1", "11.8", "0.6", "1e15", "1e13", "0.1", &TForm1::Button1, "Error: not supported in Ver.1.0",
       "The acceptor density is too small.\n\n     ( NA > 1e14 )"},
      {"0", "11.8", "0.6", "1e15", "1e18", "0.1", &TForm1::Button1, "Error: cannot calculate",
       "The junction area must be above 0.\n\n     ( S > 0 )"},
      {"0.1", "0", "0.6", "1e15", "1e18", "0.1", &TForm1::Button1, "Error: cannot calculate",
       "The relative permittivity must be above 0.\n\n     ( εr > 0 )"},
      {"0.1", "11.8", "0.6", "1e303", "1e18", "0.1", &TForm1::Button1, "Error: cannot calculate",
       "The result is too large or too small to handle.\n\n     ( Please check the parameters. )"},
      {"0.1", "11.8", "0.6", "1e15", "1e18", "0.7", &TForm1::Button3, "Error: cannot calculate",
       "Please change the applied voltage.\n\n      ( V < Vd )"},
      {"0,1", "11.8", "0.6", "1e15", "1e18", "0.1", &TForm1::Button1, "Kerunamo", "'0,1' is not a valid number."},
  };
  form->D1->trigger();
  // Direction 0 is reverse. The voltage row needs forward bias: 0.7 V then breaks V < Vd with Vd =
  // 0.6, whereas in reverse it would count as -0.7 V and pass.
  if (form->biasDirection == 0) form->Button2->click();
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.text);
    // A valid equilibrium comes before each row, so Button3 has a result to build on and no row
    // depends on the one before it. Messages are cleared afterwards, leaving the count to the
    // press under test.
    enter("0.1", "11.8", "0.6", "1e15", "1e18", "0.1");
    form->Button1->click();
    host.messages.clear();
    enter(r.area, r.permittivity, r.vd, r.nd, r.na, r.v);
    (form.get()->*r.press)->click();
    // Has to be an ASSERT, because the next lines index the first message.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].caption, r.caption);
    EXPECT_EQ(host.messages[0].text, r.text);
  }
  host.messages.clear();
  form->Scale150->trigger();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Zoom 150 % takes effect the next time Kerunamo starts.");

  // Checked last, so it covers the windows, the roads, the refusals and the zoom message together.
  // Comparing with an empty vector makes a failure print the missing texts.
  EXPECT_EQ(untranslated(), std::vector<std::string>{});
}

// Chosen from the menu: every window at once, the choice marked and handed to the host, and
// back in Japanese every text exactly as it was, the composed ones too.
TEST_F(Language_, AChoiceShowsEveryWindowInItAndJapaneseComesBackExactly) {
  // These windows are built in Japanese and stay open during the switch, so they must change their
  // texts in place rather than pick up the language when constructed.
  TAboutBox about(host);
  TForm2 history(host);
  const auto all = [&] {
    auto texts = textsOf(*form);
    texts.merge(textsOf(about));
    texts.merge(textsOf(history));
    return texts;
  };
  EXPECT_TRUE(form->Japanese1->isChecked());
  std::map<std::string, std::map<std::string, std::string>> japanese;
  // Snapshots are stored by road name. The one compared at the end is the last, because that is
  // the state the form is in when the language changes.
  driveEveryRoad([&](const std::string& road) { japanese[road] = all(); });
  // On the last road, with a text of the user's own, which stays as typed.
  const std::string typed = "typed by the student";
  form->Edit1->setText(typed);
  // The snapshot is amended by hand instead of taken again, so the final comparison also fails if
  // setting this entry altered another text.
  japanese["N6 under bias"]["Form1.Edit1"] = typed;

  form->English1->trigger();
  EXPECT_EQ(text::language(), Language::English);
  EXPECT_EQ(host.language, Language::English);
  EXPECT_TRUE(form->English1->isChecked());
  EXPECT_FALSE(form->Japanese1->isChecked());
  const auto english = all();
  expectEnglish(english);
  EXPECT_EQ(english.at("Form1.Edit8"), "not formed");
  EXPECT_EQ(english.at("Form1.Edit1"), typed);
  EXPECT_EQ(english.at("Form1.Label7"), "Under bias");
  EXPECT_EQ(english.at("Form2.caption"), "Update history");
  EXPECT_EQ(untranslated(), std::vector<std::string>{});

  form->Japanese1->trigger();
  EXPECT_EQ(text::language(), Language::Japanese);
  EXPECT_EQ(host.language, Language::Japanese);
  EXPECT_TRUE(form->Japanese1->isChecked());
  EXPECT_TRUE(form->Label30->Visible());
  // Map equality compares keys as well as texts, so a control or list item missing after the round
  // trip fails too.
  EXPECT_EQ(all(), japanese["N6 under bias"]);
}

// What the student typed into the history stays through a change of language.
TEST_F(Language_, TheHistoryKeepsWhatTheUserTyped) {
  TForm2 history(host);
  const std::string japanese = history.Memo1->text();
  form::TForm::changeLanguage(Language::English);
  const std::string english = history.Memo1->text();
  EXPECT_NE(english, japanese);
  // Entered as the user's own typing, which makes the entire memo the user's: the change back to
  // Japanese must leave even its English part alone.
  history.Memo1->setTextFromUser(english + "\nmy note");
  form::TForm::changeLanguage(Language::Japanese);
  EXPECT_EQ(history.Memo1->text(), english + "\nmy note");

  // A new window shows the Japanese history again, so the edited text belonged to the other window
  // and did not replace the program's own.
  TForm2 fresh(host);
  EXPECT_EQ(fresh.Memo1->text(), japanese);
}

// The start-up language: the one the user chose, else the one the system asks for.
TEST(LanguageAtStart, TheChoiceElseTheSystemsLanguage) {
  const struct {
    // Empty means the host remembers no choice, and the tag decides. The last two rows set a
    // choice against the tag, such as Japanese with en_US, to show that the choice wins.
    std::optional<Language> chosen;
    const char* tag;
    Language expected;
  } cases[] = {
      {std::nullopt, "ja_JP.UTF-8", Language::Japanese},
      {std::nullopt, "en_GB.UTF-8", Language::English},
      {Language::Japanese, "en_US", Language::Japanese},
      {Language::English, "ja_JP", Language::English},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    TestHost host;
    // Both values must be set before the windows are created, since that call settles the
    // language.
    host.language = c.chosen;
    host.tag = c.tag;
    CreateApplicationWindows(host, TForm1::Splash::Skip);
    EXPECT_EQ(text::language(), c.expected);
    EXPECT_EQ(Form1->English1->isChecked(), c.expected == Language::English);
    EXPECT_EQ(Form1->Caption(), c.expected == Language::English ? "Kerunamo" : "ケルナモ");
    // The windows were given this case's host, so they have to go before it leaves scope at the
    // end of the loop body.
    DestroyApplicationWindows();
    // This test has no fixture to restore the language, so it does so itself after each case.
    text::setLanguage(Language::Japanese);
  }
}

// --- The English names ----------------------------------------------------------------------

// Each English menu item that opens a window names it as the window's title reads, so that
// the student finds what was asked for under the words chosen.
TEST(EnglishNames, EachMenuItemNamesTheWindowItOpens) {
  text::LanguageScope english(Language::English);
  TestHost host;
  host.language = Language::English;
  CreateApplicationWindows(host, TForm1::Splash::Skip);
  ASSERT_EQ(text::language(), Language::English);
  Form1->Show();
  int opened = 0;
  for (form::TMenuItem* menu : {Form1->V1, Form1->Help1}) {
    for (const auto& item : menu->items()) {
      if (item->isSeparator() || !item->items().empty() || item->mark == form::MenuMark::Radio) continue;
      std::vector<form::TForm*> hidden;
      for (form::TForm* window : form::TForm::all())
        if (!window->isVisible()) hidden.push_back(window);
      item->trigger();
      for (form::TForm* window : hidden) {
        if (!window->isVisible()) continue;
        std::string words = item->Caption();
        std::erase(words, '&');
        if (words.ends_with("...")) words.resize(words.size() - 3);
        EXPECT_EQ(words, window->Caption()) << item->Name();
        window->Close();
        ++opened;
      }
    }
  }
  // The graphs, the lab, the About box and the update history.
  EXPECT_EQ(opened, 4);
  DestroyApplicationWindows();
}

// Vd, Vbi: one potential, one English name wherever it is named; a label short of room may
// cut the name, never call it another.
TEST(EnglishNames, TheBuiltInPotentialHasOneName) {
  for (const std::span<const text::Entry> part : text::catalogue()) {
    for (const text::Entry& entry : part) {
      std::string english(entry.english);
      std::transform(english.begin(), english.end(), english.begin(), [](unsigned char c) { return std::tolower(c); });
      SCOPED_TRACE(std::string(entry.japanese));
      EXPECT_EQ(english.find("diffusion potential"), std::string::npos);
      if (entry.japanese.find("拡散電位") != std::string_view::npos)
        EXPECT_NE(english.find("built-in pot"), std::string::npos);
    }
  }
}

// --- Enter in an entry ----------------------------------------------------------------------

TEST_F(Language_, EnterPressesThePressOfTheAnalysisOnShow) {
  std::vector<std::string> pressed;
  for (form::TButton* b : {form->Button1, form->Button3, form->Button4, form->Button5}) {
    // The capture copies the old handler before the assignment replaces it. Calling b->onClick
    // inside would call the wrapper again without end. Running the original keeps the form's state
    // moving as in real use.
    b->onClick = [&pressed, b, original = b->onClick] {
      pressed.push_back(b->Name());
      original();
    };
  }
  // The order carries meaning: each value includes the steps of those before it, and the loop
  // relies on this when it tests for >= Applied.
  enum Before { Nothing, Equilibrium, Applied, AppliedThenChanged };
  const struct {
    const char* name;
    form::TMenuItem* TForm1::*analysis;
    Before before;
    form::TEdit* TForm1::*entry;
    const char* expected;  // the press, or "" for none (the key goes to the entry)
  } cases[] = {
      {"pn, voltage before any press", &TForm1::D1, Nothing, &TForm1::Edit6, ""},
      {"pn, area before any press", &TForm1::D1, Nothing, &TForm1::Edit1, "Button1"},
      {"pn, voltage after equilibrium", &TForm1::D1, Equilibrium, &TForm1::Edit6, "Button3"},
      {"pn, density after equilibrium", &TForm1::D1, Equilibrium, &TForm1::Edit5, "Button1"},
      {"pn, permittivity after a voltage", &TForm1::D1, Applied, &TForm1::Edit2, "Button3"},
      {"pn, voltage after a voltage", &TForm1::D1, Applied, &TForm1::Edit6, "Button3"},
      {"pn, changed area after a voltage", &TForm1::D1, AppliedThenChanged, &TForm1::Edit1, "Button1"},
      {"pn, voltage after a changed area", &TForm1::D1, AppliedThenChanged, &TForm1::Edit6, ""},
      {"pn, a result", &TForm1::D1, Equilibrium, &TForm1::Edit7, ""},
      {"metal/n, density before any press", &TForm1::N6, Nothing, &TForm1::Edit4, "Button4"},
      {"metal/n, voltage after equilibrium", &TForm1::N6, Equilibrium, &TForm1::Edit6, "Button5"},
      {"metal/n, Vd after a voltage", &TForm1::N6, Applied, &TForm1::Edit3, "Button5"},
      {"metal/p, changed density after a voltage", &TForm1::P2, AppliedThenChanged, &TForm1::Edit5, "Button4"},
      {"metal/p, a result", &TForm1::P2, Applied, &TForm1::Edit10, ""},
  };
  // Rows with Nothing stand ahead of any press in their own analysis, so they do not depend on a
  // trigger clearing an earlier result. Keep that order when adding rows.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool pn = c.analysis == &TForm1::D1;
    (form.get()->*c.analysis)->trigger();
    (pn ? form->N21 : form->N12)->trigger();
    if (c.before != Nothing) (pn ? form->Button1 : form->Button4)->click();
    if (c.before >= Applied) (pn ? form->Button3 : form->Button5)->click();
    if (c.before == AppliedThenChanged) form->Edit1->setText("0.2");
    // The presses that set up the case went through the recording handlers as well, so they are
    // dropped before the key is sent.
    pressed.clear();
    // Traced for pn: after Button1 and Button3, Enter in Edit2 presses Button3 again. Once the
    // area is changed to 0.2, Enter in Edit1 presses Button1 for a new equilibrium, and Enter in
    // Edit6 presses nothing.
    const bool answered = form->pressKey(form::WindowKey::Enter, form.get()->*c.entry);
    EXPECT_EQ(answered, *c.expected != '\0');
    // The whole list is compared, so a second press set off by the same key would fail as well.
    EXPECT_EQ(pressed, *c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{});
    EXPECT_TRUE(host.messages.empty());
  }
}

}  // namespace
