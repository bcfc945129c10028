// The page's door into the windows, called as web/skin.js calls it: descriptions, the changes
// after each event, texts with a NUL, the window's own keys, pictures as bytes. Runs natively
// and under node with the compiled code.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "form/Graphs.h"
#include "form/Main.h"
#include "form/Version.h"
#include "support/SliderWindow.h"
#include "support/TestHost.h"
#include "web/Bridge.h"

form::Host& pageHost() {
  static TestHost host;
  return host;
}

namespace {

bool has(const std::string& json, const std::string& part) { return json.find(part) != std::string::npos; }

// The id kn_windows gives a window of this name.
double idOf(const std::string& windows, const std::string& name) {
  std::smatch found;
  const std::regex entry("\\{\"name\":\"" + name + "\",\"id\":([0-9]+)\\}");
  if (!std::regex_search(windows, found, entry)) return -1;
  return std::stod(found[1]);
}

class Bridge : public ::testing::Test {
 protected:
  void SetUp() override {
    kn_start(0);
    const std::string windows = kn_windows();
    for (const char* name : {"AboutBox", "SplashForm", "Form1", "Form2", "Form3", "Form4"})
      ASSERT_GE(idOf(windows, name), 0) << name << " in " << windows;
    // As the page does: every window described before the first changes are asked for.
    for (const char* name : {"AboutBox", "SplashForm", "Form2", "Form3", "Form4"})
      kn_describeWindow(idOf(windows, name));
    main = kn_describeWindow(idOf(windows, "Form1"));
  }
  void TearDown() override { DestroyApplicationWindows(); }
  std::string main;
  form::ManualClock clock;  // the blinking notice's timers run on it
};

TEST_F(Bridge, DescribesAWindowOnceThenReportsOnlyWhatChanged) {
  EXPECT_TRUE(main.starts_with("{\"name\":\"Form1\",\"kind\":\"main\",\"caption\":\"ケルナモ\",\"width\":778,\"height\":512,"))
      << main.substr(0, 120);
  EXPECT_TRUE(has(main, "{\"name\":\"Edit7\",\"kind\":\"edit\",\"parent\":\"\",\"width\":"));
  EXPECT_TRUE(has(main, "\"readOnly\":true"));
  EXPECT_TRUE(has(main, "\"tabOrder\":[\"GroupBox1\",\"Edit1\""));
  // A text's colour is the one to read it in: the state label's red darkened on its white,
  // the legend's blue as it is.
  EXPECT_TRUE(std::regex_search(main, std::regex(R"("name":"Label7",[^}]*"color":"#e50000")"))) << main.substr(0, 400);
  EXPECT_TRUE(std::regex_search(main, std::regex(R"("name":"Label39",[^}]*"color":"#0000ff")")));

  // The main window was shown by kn_start: that is all there is to report.
  const std::string first = kn_changes();
  EXPECT_TRUE(std::regex_match(first, std::regex(R"(\[\{"windowState":[0-9]+,"visible":true,"raise":1\}\])"))) << first;
  EXPECT_EQ(std::string(kn_changes()), "[]");

  // The pn defaults and an equilibrium press: results, report and the picture.
  kn_trigger("Form1", "N21");
  kn_click("Form1", "Button1");
  const std::string pressed = kn_changes();
  EXPECT_TRUE(has(pressed, "\"control\":\"Edit7\"")) << pressed.substr(0, 400);
  EXPECT_TRUE(has(pressed, "\"text\":\"884.205253396256\""));
  EXPECT_TRUE(has(pressed, "\"picture\":\"Image1\""));
  // The picture tells what it shows, with the numbers of the entries under it.
  EXPECT_TRUE(has(pressed, "\"description\":\"熱平衡状態: n 形側の空乏層幅 884.205253396256 nm、")) << pressed;
  EXPECT_EQ(std::string(kn_changes()), "[]");
  // A voltage press reports its change, and the notice starts blinking.
  kn_click("Form1", "Button3");
  EXPECT_TRUE(has(kn_changes(), "\"timer\":\"Timer1\",\"enabled\":true"));
}

TEST_F(Bridge, ATextWithANulReachesTheRecordAndTheMessageWhole) {
  kn_trigger("Form1", "N21");
  kn_changes();
  const std::string typed("0.6\0" "1", 5);
  kn_setText("Form1", "Edit3", typed.data(), static_cast<int>(typed.size()));
  EXPECT_EQ(Form1->Edit3->text(), typed);
  EXPECT_TRUE(has(kn_changes(), "\"control\":\"Edit3\""));
  kn_click("Form1", "Button1");
  auto& host = static_cast<TestHost&>(pageHost());
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.back().text, "'" + typed + "' は浮動小数点数ではありません");
  // In JSON the NUL is escaped, so the page reads the text to its end.
  kn_setText("Form1", "Edit3", typed.data(), static_cast<int>(typed.size()) - 1);
  EXPECT_TRUE(has(kn_changes(), "\"text\":\"0.6\\u0000\""));
}

TEST_F(Bridge, ALanguageChangeIsReportedOnceAndThePageTextsFollowIt) {
  kn_changes();
  EXPECT_STREQ(kn_language(), "ja");
  EXPECT_STREQ(kn_text("閉じる"), "閉じる");
  form::TForm::changeLanguage(text::Language::English);
  EXPECT_TRUE(std::string(kn_changes()).starts_with("[{\"language\":\"en\"}"));
  EXPECT_FALSE(has(kn_changes(), "\"language\""));
  EXPECT_STREQ(kn_language(), "en");
  EXPECT_STREQ(kn_text("閉じる"), "Close");
  // Built anew, the page hears every state again: the main window on show among them.
  kn_forgetShown();
  for (const char* name : {"AboutBox", "SplashForm", "Form1", "Form2", "Form3", "Form4"})
    kn_describeWindow(idOf(kn_windows(), name));
  EXPECT_TRUE(has(kn_changes(), "\"visible\":true"));
  form::TForm::changeLanguage(text::Language::Japanese);
  EXPECT_TRUE(has(kn_changes(), "{\"language\":\"ja\"}"));
}

// The names the page gives its elements come from the records: an entry with its unit in
// words, and a report announced once in its window's state.
TEST_F(Bridge, NamesAndTheAnnouncementOfAReport) {
  const std::string names = kn_accessNames("Form1");
  EXPECT_TRUE(has(names, "\"Edit1\":{\"role\":\"entry\",\"name\":\"接合面積 S、平方センチメートル\",\"description\":\"\"}"))
      << names.substr(0, 300);
  EXPECT_TRUE(has(names, "\"Button1\":{\"role\":\"button\",\"name\":\"熱平衡状態\""));
  EXPECT_EQ(std::string(kn_accessNames("NoSuchWindow")), "{}");

  kn_trigger("Form1", "N21");
  kn_click("Form1", "Button1");
  kn_changes();
  kn_click("Form1", "Button3");
  const std::string report = kn_changes();
  EXPECT_TRUE(has(report, "\"announced\":1,\"announcement\":\"お知らせ：変化の報告が情報パネルにあります\""))
      << report;
  kn_tick("Form1", "Timer1");  // a blink is no news
  EXPECT_FALSE(has(kn_changes(), "windowState"));
}

TEST_F(Bridge, KeysLineBreaksAndPictures) {
  // Only the About box answers Enter (its OK closes it) and Escape.
  AboutBox->Show();
  EXPECT_EQ(kn_windowKey("AboutBox", 1, ""), 1);
  EXPECT_TRUE(AboutBox->isVisible());
  EXPECT_EQ(kn_windowKey("AboutBox", 0, ""), 1);
  EXPECT_FALSE(AboutBox->isVisible());
  EXPECT_EQ(kn_windowKey("Form1", 0, ""), 0);
  EXPECT_EQ(kn_windowKey("Form1", 7, ""), 0);
  EXPECT_EQ(kn_windowKey("NoSuchWindow", 0, ""), 0);

  // "12" with "0.2\nrest" pasted after its first character: "10.2" stays, and what followed
  // the insertion; the cursor goes where the break was.
  const std::string text = "10.2\nrest2";
  int out[2] = {9, 0};  // the insertion ends after "rest"
  const char* returned = kn_firstLine(text.data(), static_cast<int>(text.size()), out);
  const std::string kept(returned, static_cast<std::size_t>(out[1]));
  EXPECT_EQ(kept, "10.22");
  EXPECT_EQ(out[0], 4);

  const std::uint32_t pixels[] = {0xFF102030, 0xFFFFFFFF, 0xFF000000, 0xFFABCDEF};  // 2 x 2
  const std::uint8_t* rgba = kn_rgba(pixels, 2, 1, 0, 2, 2);
  EXPECT_EQ(std::vector<std::uint8_t>(rgba, rgba + 8),
            (std::vector<std::uint8_t>{255, 255, 255, 255, 0xAB, 0xCD, 0xEF, 255}));

  EXPECT_EQ(std::string(kn_textFit()), "{\"memoMaxShrink\":0.050000000000000003,\"narrowResultPixels\":8}");
}

// The marks the page mirrors: a check box, turned over by a click and described with its
// caption, and radio menu items (offered by a host with a projection, never by the page's own),
// described with their mark and reported when it moves.
TEST_F(Bridge, ACheckBoxAndRadioItemsReportTheirMarks) {
  const std::string graphs = kn_describeWindow(idOf(kn_windows(), "Form3"));
  EXPECT_TRUE(has(graphs, "{\"name\":\"DoublePngCheckBox\",\"kind\":\"check\"")) << graphs.substr(0, 200);
  EXPECT_TRUE(has(graphs, "\"caption\":\"PNG を 2 倍の大きさで保存\""));
  EXPECT_FALSE(has(main, "Scale100"));  // the page's host offers no projection
  kn_changes();
  kn_click("Form3", "DoublePngCheckBox");
  EXPECT_TRUE(Form3->DoublePngCheckBox->Checked());
  EXPECT_TRUE(has(kn_changes(), "\"control\":\"DoublePngCheckBox\",\"width\":180,\"height\":25,"));

  DestroyApplicationWindows();
  auto& host = static_cast<TestHost&>(pageHost());
  host.projectionPercent = 150;
  kn_start(0);
  host.projectionPercent = 0;
  const std::string menu = kn_describeWindow(idOf(kn_windows(), "Form1"));
  EXPECT_TRUE(has(menu, "{\"name\":\"Scale100\",\"caption\":\"表示倍率 100 %(&1)\",\"enabled\":true,\"radio\":true,"
                        "\"checked\":false}"));
  EXPECT_TRUE(has(menu, "\"name\":\"Scale150\",\"caption\":\"表示倍率 150 %(&5)\",\"enabled\":true,\"radio\":true,"
                        "\"checked\":true}"));
  EXPECT_TRUE(has(menu, "{\"name\":\"G1\",\"caption\":\"計算の過程と特性グラフ(&G)...\",\"enabled\":true}"));
  kn_changes();
  host.messages.clear();
  kn_trigger("Form1", "Scale200");
  const std::string moved = kn_changes();
  EXPECT_TRUE(has(moved, "{\"menu\":\"Scale150\",\"enabled\":true,\"checked\":false}")) << moved;
  EXPECT_TRUE(has(moved, "{\"menu\":\"Scale200\",\"enabled\":true,\"checked\":true}")) << moved;
  EXPECT_EQ(host.messages.size(), 1u);
}

// A slider and a drop-down list as the page builds them: described with their caption, range,
// ticks and items; each input event of a drag a move of its own, reported at once with what
// the handler did; a move or choice that changes nothing, or an index outside the items,
// reported as nothing; the program's changes reported without running a handler.
TEST_F(Bridge, ASliderAndADropDownListTakeTheUsersMovesAsTheyCome) {
  SliderWindow lab(pageHost());
  const std::string described = kn_describeWindow(idOf(kn_windows(), "SliderForm"));
  EXPECT_TRUE(has(described, "{\"name\":\"VoltageTrackBar\",\"kind\":\"track\",\"parent\":\"\",\"width\":200,"
                             "\"height\":28,\"caption\":\"印加電圧 [mV]\",\"visible\":true,"))
      << described;
  EXPECT_TRUE(has(described, "\"min\":-500,\"max\":500,\"position\":0,\"frequency\":100}"));
  EXPECT_TRUE(has(described, "{\"name\":\"MaterialComboBox\",\"kind\":\"combo\",\"parent\":\"\",\"width\":120,"
                             "\"height\":21,\"caption\":\"半導体\",\"items\":[\"Si\",\"Ge\",\"GaAs\",\"4H-SiC\"],"));
  EXPECT_TRUE(has(described, "\"index\":0}"));
  kn_changes();

  for (const int position : {5, 10, 15}) {
    kn_setPosition("SliderForm", "VoltageTrackBar", position);
    const std::string changed = kn_changes();
    EXPECT_TRUE(has(changed, "\"control\":\"VoltageTrackBar\"")) << changed;
    EXPECT_TRUE(has(changed, "\"position\":" + std::to_string(position) + ",")) << changed;
    EXPECT_TRUE(has(changed, "\"text\":\"" + std::to_string(position) + " mV\"")) << changed;
  }
  kn_setPosition("SliderForm", "VoltageTrackBar", 15);
  EXPECT_EQ(std::string(kn_changes()), "[]");
  kn_setPosition("SliderForm", "VoltageTrackBar", 9999);
  EXPECT_TRUE(has(kn_changes(), "\"min\":-500,\"max\":500,\"position\":500,"));
  kn_setPosition("SliderForm", "MaterialComboBox", 2);  // not a slider
  EXPECT_EQ(lab.positions, (std::vector<int>{5, 10, 15, 500}));

  kn_chooseItem("SliderForm", "MaterialComboBox", 3);
  const std::string chosen = kn_changes();
  EXPECT_TRUE(has(chosen, "\"control\":\"MaterialComboBox\",\"width\":120,\"height\":21,")) << chosen;
  EXPECT_TRUE(has(chosen, "\"index\":3}")) << chosen;
  for (const int index : {3, 4, -1}) {
    kn_chooseItem("SliderForm", "MaterialComboBox", index);
    EXPECT_EQ(std::string(kn_changes()), "[]") << index;
  }
  kn_chooseItem("SliderForm", "VoltageTrackBar", 1);  // not a list
  EXPECT_EQ(lab.Material->ItemIndex(), 3);
  EXPECT_EQ(lab.choices, (std::vector<int>{3}));

  lab.Voltage->setRange(-100, 100);
  lab.Material->setItemIndex(-1);
  const std::string fromCode = kn_changes();
  EXPECT_TRUE(has(fromCode, "\"min\":-100,\"max\":100,\"position\":100,\"frequency\":100}")) << fromCode;
  EXPECT_TRUE(has(fromCode, "\"index\":-1}")) << fromCode;
  EXPECT_EQ(lab.positions.size(), 4u);
  EXPECT_EQ(lab.choices.size(), 1u);
}

}  // namespace
