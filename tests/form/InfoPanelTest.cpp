// The information panel's lists driven by clicks and keys: help topics, the surprise item
// with fixed clock and system facts, and how topics and reports share the panel.
#include <functional>
#include <string>
#include <vector>

#include "form/FormFixture.h"
#include "info/HelpTopics.h"
#include "info/Surprise.h"
#include "text/Language.h"

namespace {

using Lines = std::vector<std::string>;

class InfoPanel : public FormFixture {
 protected:
  // The first second from `from` on whose draw is `draw`.
  static std::int64_t secondDrawing(int draw, std::int64_t from = 1'700'000'000) {
    info::RandomGenerator g;
    for (std::int64_t s = from;; ++s) {
      g.seed(s);
      if (info::RandomBelow(g, 7) == draw) return s;
    }
  }

  void drawAt(std::int64_t second) {
    host.seconds = second;
    form->ListBox1->clickItem(4);
  }
};

TEST_F(InfoPanel, StartsWithTheIntroductionAndFiveItems) {
  ASSERT_EQ(form->Memo1->lines().size(), 6u);
  EXPECT_EQ(form->Memo1->lines()[0], "　これは情報ウィンドウです。詳細情報などがある");
  EXPECT_EQ(form->Memo1->lines()[5], "　▼選択可能項目▼");
  ASSERT_EQ(form->ListBox1->count(), 5);
  EXPECT_EQ(form->ListBox1->items()[4], "・何が出るかはお楽しみ！！");
  EXPECT_EQ(form->ListBox1->ItemIndex(), -1);
  for (const form::TControl* c : std::initializer_list<const form::TControl*>{
           form->Memo2, form->Memo3, form->ListBox2, form->Label3})
    EXPECT_FALSE(shown(c)) << c->Name();
  EXPECT_FALSE(form->Timer1->Enabled() || form->Timer2->Enabled() || form->Timer3->Enabled());
}

TEST_F(InfoPanel, TopicsShowInTheTopicMemoAndOkClosesThem) {
  for (int topic = 0; topic < 4; ++topic) {
    form->ListBox1->clickItem(topic);
    EXPECT_TRUE(shown(form->Memo2)) << topic;
    EXPECT_TRUE(shown(form->ListBox2)) << topic;
    EXPECT_EQ(form->Memo2->text(), std::string(info::helpTopicText(topic))) << topic;
  }
  form->ListBox2->clickItem(0);
  EXPECT_FALSE(shown(form->Memo2));
  EXPECT_FALSE(shown(form->ListBox2));
  form->ListBox1->clickItem(3);  // the selected item again
  EXPECT_TRUE(shown(form->Memo2));
}

TEST_F(InfoPanel, KeysRunTheHandlerAndAPressBelowTheItemsDoesNothing) {
  form->ListBox1->clickItem(1);
  form->ListBox2->clickItem(0);
  form->ListBox1->pressKey(form::ListKey::Down);
  EXPECT_EQ(form->ListBox1->ItemIndex(), 2);
  EXPECT_TRUE(shown(form->Memo2));
  form->ListBox2->clickItem(0);
  form->ListBox1->pressKey(form::ListKey::Home);
  EXPECT_EQ(form->ListBox1->ItemIndex(), 0);
  EXPECT_TRUE(shown(form->Memo2));

  form->ListBox2->clickItem(0);
  form->ListBox1->clickItem(form->ListBox1->count());  // below the last item
  EXPECT_FALSE(shown(form->Memo2));
  EXPECT_EQ(form->ListBox1->ItemIndex(), 0);

  form->ListBox1->setItemIndex(2);  // a selection made in code runs nothing
  EXPECT_FALSE(shown(form->Memo2));
}

TEST_F(InfoPanel, ATopicDuringAReportStaysBeneathItAndOkClosesBoth) {
  form->N21->trigger();
  form->Button1->click();
  form->Button3->click();
  ASSERT_TRUE(shown(form->Memo3));
  form->ListBox1->pressKey(form::ListKey::Down);
  EXPECT_TRUE(shown(form->Memo2));
  EXPECT_TRUE(shown(form->Memo3));
  EXPECT_TRUE(form->Timer3->Enabled());
  form->ListBox2->clickItem(0);
  EXPECT_FALSE(shown(form->Memo2));
  EXPECT_FALSE(shown(form->Memo3));

  form->ListBox1->clickItem(0);  // a report arriving while a topic is shown replaces it
  form->Button3->click();
  EXPECT_FALSE(shown(form->Memo2));
  EXPECT_TRUE(shown(form->Memo3));
  EXPECT_TRUE(shown(form->ListBox2));
}

TEST_F(InfoPanel, SurpriseOutcomesWithFixedClockAndFacts) {
  host.memory = info::MemoryFigures{61, 8ull << 30, (1ull << 20) - 1, 10ull << 30, 3ull << 20};
  host.family.reset();
  host.name = "Debian GNU/Linux 12 (bookworm)";

  drawAt(secondDrawing(3));
  EXPECT_EQ(form->Memo2->lines(), Lines{"残念、はずれ・・・"});
  EXPECT_TRUE(shown(form->ListBox2));

  drawAt(secondDrawing(1));
  const Lines memory = form->Memo2->lines();
  ASSERT_EQ(memory.size(), 9u);
  EXPECT_EQ(memory[0], "あなたのパソコンの状態です。");
  EXPECT_EQ(memory[2], "メモリ使用率： 61%");
  EXPECT_EQ(memory[3], "総物理メモリ： 8192MB");
  EXPECT_EQ(memory[4], "残り物理メモリ： 0MB");
  EXPECT_EQ(memory[6], "残りページングファイル： 3MB");
  EXPECT_EQ(memory[8].rfind("メモリの使用率が高くなってきてるよ。", 0), 0u) << memory[8];

  drawAt(secondDrawing(2));  // not Windows: the system as it names itself
  EXPECT_EQ(form->Memo2->lines(),
            (Lines{"あなたのご使用のOSは・・・", "", "Debian GNU/Linux 12 (bookworm)をお使いですね。"}));

  host.family = 2;  // a known family is told, not the system's own name
  drawAt(secondDrawing(2));
  ASSERT_EQ(form->Memo2->lines().size(), 3u);
  EXPECT_EQ(form->Memo2->lines()[2].rfind("Windows NT系をお使いですね。", 0), 0u);

  host.memory.reset();  // the query failed: the heading and nothing made up
  drawAt(secondDrawing(1));
  EXPECT_EQ(form->Memo2->lines(), (Lines{"あなたのパソコンの状態です。", ""}));

  drawAt(secondDrawing(4));
  EXPECT_EQ(form->Memo2->lines(), Lines{"今日のあなたの運勢は「大吉」です。"});
}

TEST_F(InfoPanel, SameSecondSameOutcome) {
  const std::int64_t second = 1'800'000'123;
  drawAt(second);
  const Lines first = form->Memo2->lines();
  for (int i = 0; i < 3; ++i) {
    drawAt(second);
    EXPECT_EQ(form->Memo2->lines(), first);
  }
}

// A change of language while the panel is open: the introduction, the list, the topic and the
// report show anew in the other language, a surprise keeps its outcome rather than drawing
// again, and the way back gives the Japanese exactly as it was.
TEST_F(InfoPanel, ALanguageChangeShowsThePanelAnew) {
  struct Shown {
    Lines intro, items, topic, report;
    bool operator==(const Shown&) const = default;
  };
  const auto shownNow = [&] {
    return Shown{form->Memo1->lines(), form->ListBox1->items(), form->Memo2->lines(), form->Memo3->lines()};
  };
  const auto changeTo = [&](text::Language language) {
    form::TForm::changeLanguage(language);
    form->showInformationAnew();  // what the main window does when the language changes
  };
  host.memory = info::MemoryFigures{61, 8ull << 30, 1ull << 30, 10ull << 30, 3ull << 20};
  form->N21->trigger();
  form->Button1->click();
  form->Button3->click();
  for (const auto& [name, open] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
           {"topic", [&] { form->ListBox1->clickItem(3); }},
           {"surprise", [&] { drawAt(secondDrawing(1)); }}}) {
    SCOPED_TRACE(name);
    open();
    const Shown japanese = shownNow();

    host.seconds = secondDrawing(3);  // a second that would draw a miss
    changeTo(text::Language::English);
    const Shown english = shownNow();
    for (const Lines* lines : {&english.intro, &english.items, &english.topic, &english.report})
      for (const std::string& line : *lines) EXPECT_FALSE(text::hasJapanese(line)) << line;
    EXPECT_EQ(english.intro.size(), 6U);
    EXPECT_EQ(english.report.size(), 10U);
    EXPECT_EQ(english.topic.size(), std::string(name) == "topic" ? 3U : 9U);

    changeTo(text::Language::Japanese);
    EXPECT_EQ(shownNow(), japanese);
  }
}

TEST(SurpriseHelpers, SeedingFromTheClockRepeatsTheDrawAndNumbersWriteIntoTheArgument) {
  TestHost host;
  host.seconds = 1'234'567'890;
  SeedRandomFromClock(host);
  const int a = RandomBelow(1'000'000);
  SeedRandomFromClock(host);
  EXPECT_EQ(RandomBelow(1'000'000), a);

  std::string text;
  EXPECT_EQ(NumberToText(-42, text), "-42");
  EXPECT_EQ(text, "-42");
  EXPECT_EQ(RandomBelow(0), 0);
}

}  // namespace
