// The information panel's lists driven by mouse and keyboard: help topics, the surprise
// item with fixed clock and system facts, and how topics and reports share the panel.
#include <QtTest/QTest>

#include "info/HelpTopics.h"
#include "info/Surprise.h"
#include "platform/Clock.h"
#include "platform/SystemFacts.h"
#include "support/FormFixture.h"

namespace {

// Drives the form's topic list with real mouse and key events and checks which of Memo2, Memo3 and
// ListBox2 are then shown, and with what text. Surprise tests first fix what the draw depends on:
// secondDrawing searches for a second whose draw is the wanted one, and drawAt installs that
// second as the clock and clicks row 4. The clock and system facts are overridden through free
// functions, not through the form, so TearDown clears both after each test, even one that a failed
// ASSERT ended early.
class InfoPanel : public FormFixture {
 protected:
  void TearDown() override {
    platform::setSecondsSourceForTests(nullptr);
    platform::setSystemFactsForTests(nullptr, nullptr);
    FormFixture::TearDown();
  }

  void clickItem(platform::TListBox* list, int row) {
    // visualItemRect answers in viewport coordinates, so the click must go to the viewport and not
    // to the list widget itself.
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
  }

  // The first second from `from` on whose draw is `draw`.
  static std::int64_t secondDrawing(int draw, std::int64_t from = 1'700'000'000) {
    info::RandomGenerator g;
    // There is no upper limit, so `draw` has to be a value RandomBelow(g, 7) can return; with any
    // other value the search would not end.
    for (std::int64_t s = from;; ++s) {
      // Seeding again for each candidate makes the result the first draw after that seed,
      // independent of the seconds tried before.
      g.seed(s);
      if (info::RandomBelow(g, 7) == draw) return s;
    }
  }

  void drawAt(std::int64_t second) {
    // The second is captured by value because the source stays installed after this call returns.
    // It has to be in place before the click, which makes the draw.
    platform::setSecondsSourceForTests([second] { return second; });
    clickItem(form->ListBox1, 4);
  }
};

TEST_F(InfoPanel, StartsWithTheIntroductionAndFiveItems) {
  ASSERT_EQ(form->Memo1->lines().size(), 6);
  EXPECT_EQ(form->Memo1->lines()[0], QStringLiteral("　これは情報ウィンドウです。詳細情報などがある"));
  EXPECT_EQ(form->Memo1->lines()[5], QStringLiteral("　▼選択可能項目▼"));
  ASSERT_EQ(form->ListBox1->count(), 5);
  EXPECT_EQ(form->ListBox1->item(4)->text(), QStringLiteral("・何が出るかはお楽しみ！！"));
  EXPECT_EQ(form->ListBox1->ItemIndex(), -1);
  // The casts give the braced list a single element type; the loop could not deduce one from the
  // different widget classes.
  for (QWidget* w : {static_cast<QWidget*>(form->Memo2), static_cast<QWidget*>(form->Memo3),
                     static_cast<QWidget*>(form->ListBox2), static_cast<QWidget*>(form->Label3)})
    EXPECT_FALSE(shown(w));
  EXPECT_FALSE(form->Timer1->Enabled() || form->Timer2->Enabled() || form->Timer3->Enabled());
}

TEST_F(InfoPanel, TopicsShowInTheTopicMemoAndOkClosesThem) {
  // Rows 0 to 3 are the topics; row 4 is the surprise item and has no fixed text to compare with.
  for (int topic = 0; topic < 4; ++topic) {
    clickItem(form->ListBox1, topic);
    EXPECT_TRUE(shown(form->Memo2)) << topic;
    EXPECT_TRUE(shown(form->ListBox2)) << topic;
    EXPECT_EQ(form->Memo2->text(), QString::fromUtf8(info::helpTopicText(topic).data(),
                                                            static_cast<int>(info::helpTopicText(topic).size())))
        << topic;
  }
  clickItem(form->ListBox2, 0);
  EXPECT_FALSE(shown(form->Memo2));
  EXPECT_FALSE(shown(form->ListBox2));
  // The loop left row 3 selected and OK did not change that, so this click changes no selection.
  // The topic must therefore open on the click itself.
  clickItem(form->ListBox1, 3);  // the selected item again
  EXPECT_TRUE(shown(form->Memo2));
}

TEST_F(InfoPanel, KeysRunTheHandlerAndAPressBelowTheItemsDoesNothing) {
  clickItem(form->ListBox1, 1);
  // Closing the topic first matters here and below: Memo2 is hidden before the key, so finding it
  // shown proves that the key ran the handler.
  clickItem(form->ListBox2, 0);
  QTest::keyClick(form->ListBox1, Qt::Key_Down);
  EXPECT_EQ(form->ListBox1->ItemIndex(), 2);
  EXPECT_TRUE(shown(form->Memo2));
  clickItem(form->ListBox2, 0);
  QTest::keyClick(form->ListBox1, Qt::Key_Home);
  EXPECT_EQ(form->ListBox1->ItemIndex(), 0);
  EXPECT_TRUE(shown(form->Memo2));

  clickItem(form->ListBox2, 0);
  const QRect last = form->ListBox1->visualItemRect(form->ListBox1->item(4));
  // Two pixels under the last item's lower edge is inside the viewport but on no item.
  QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, {}, QPoint(10, last.bottom() + 2));
  EXPECT_FALSE(shown(form->Memo2));
  EXPECT_EQ(form->ListBox1->ItemIndex(), 0);

  form->ListBox1->setCurrentRow(2);  // a selection made in code runs nothing
  EXPECT_FALSE(shown(form->Memo2));
}

TEST_F(InfoPanel, NeitherCtrlClickNorTheRightButtonTakeTheSelectionAway) {
  clickItem(form->ListBox1, 1);
  clickItem(form->ListBox2, 0);
  const QRect r = form->ListBox1->visualItemRect(form->ListBox1->item(1));
  // In Qt's single-selection mode a Ctrl-click on the selected item normally deselects it, which
  // would leave the list without a selection.
  QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
  EXPECT_EQ(form->ListBox1->ItemIndex(), 1);  // the same item again, still selected
  EXPECT_TRUE(shown(form->Memo2));

  const QRect other = form->ListBox1->visualItemRect(form->ListBox1->item(3));
  // Row 3 differs from the selected row 1, so a right click that did move the selection would be
  // noticed.
  QTest::mouseClick(form->ListBox1->viewport(), Qt::RightButton, {}, other.center());
  EXPECT_EQ(form->ListBox1->ItemIndex(), 1);
}

TEST_F(InfoPanel, ATopicDuringAReportStaysBeneathItAndOkClosesBoth) {
  form->N21->trigger();
  form->Button1->click();
  form->Button3->click();
  ASSERT_TRUE(shown(form->Memo3));
  // `shown` is true for both memos afterwards: the topic opens although the report covers it, and
  // Timer3 keeps running.
  QTest::keyClick(form->ListBox1, Qt::Key_Down);
  EXPECT_TRUE(shown(form->Memo2));
  EXPECT_TRUE(shown(form->Memo3));
  EXPECT_TRUE(form->Timer3->Enabled());
  clickItem(form->ListBox2, 0);
  EXPECT_FALSE(shown(form->Memo2));
  EXPECT_FALSE(shown(form->Memo3));

  clickItem(form->ListBox1, 0);  // a report arriving while a topic is shown replaces it
  form->Button3->click();
  EXPECT_FALSE(shown(form->Memo2));
  EXPECT_TRUE(shown(form->Memo3));
  EXPECT_TRUE(shown(form->ListBox2));
}

TEST_F(InfoPanel, SurpriseOutcomesWithFixedClockAndFacts) {
  // The sizes are chosen for the rounding: 8 << 30 bytes is 8192MB, 3 << 20 is 3MB, and (1 << 20)
  // - 1, one byte short of a megabyte, must read 0MB, so sizes are cut down and not rounded up.
  // The empty optional leads the system outcome to use the name string.
  platform::setSystemFactsForTests(
      [] {
        return std::optional<platform::MemoryStatus>(
            platform::MemoryStatus{61, 8ull << 30, (1ull << 20) - 1, 10ull << 30, 3ull << 20});
      },
      [] { return std::optional<int>(); }, [] { return std::string("Debian GNU/Linux 12 (bookworm)"); });

  drawAt(secondDrawing(3));
  EXPECT_EQ(form->Memo2->lines(), QStringList{QStringLiteral("残念、はずれ・・・")});
  EXPECT_TRUE(shown(form->ListBox2));

  drawAt(secondDrawing(1));
  const QStringList memory = form->Memo2->lines();
  // Lines up to index 8 are read below, so a shorter text has to stop the test here.
  ASSERT_EQ(memory.size(), 9);
  EXPECT_EQ(memory[0], QStringLiteral("あなたのパソコンの状態です。"));
  EXPECT_EQ(memory[2], QStringLiteral("メモリ使用率： 61%"));
  EXPECT_EQ(memory[3], QStringLiteral("総物理メモリ： 8192MB"));
  EXPECT_EQ(memory[4], QStringLiteral("残り物理メモリ： 0MB"));
  EXPECT_EQ(memory[6], QStringLiteral("残りページングファイル： 3MB"));
  EXPECT_TRUE(memory[8].startsWith(QStringLiteral("メモリの使用率が高くなってきてるよ。")));

  drawAt(secondDrawing(2));  // not Windows: the system as it names itself
  EXPECT_EQ(form->Memo2->lines(),
            (QStringList{QStringLiteral("あなたのご使用のOSは・・・"), QString(),
                         QStringLiteral("Debian GNU/Linux 12 (bookworm)をお使いですね。")}));

  drawAt(secondDrawing(4));
  EXPECT_EQ(form->Memo2->lines(), QStringList{QStringLiteral("今日のあなたの運勢は「大吉」です。")});
}

TEST_F(InfoPanel, SameSecondSameOutcome) {
  const std::int64_t second = 1'800'000'123;
  drawAt(second);
  const QStringList first = form->Memo2->lines();
  // Each repeat must draw afresh from the second; generator state left over from the previous
  // click would let the outcomes drift apart.
  for (int i = 0; i < 3; ++i) {
    drawAt(second);
    EXPECT_EQ(form->Memo2->lines(), first);
  }
}

TEST(NumberToTextHelper, WritesIntoItsArgument) {
  QString text;
  EXPECT_EQ(NumberToText(-42, text), QStringLiteral("-42"));
  EXPECT_EQ(text, QStringLiteral("-42"));
  // A range of zero has no valid draw, and the helper answers 0 for it.
  EXPECT_EQ(RandomBelow(0), 0);
}

}  // namespace
