#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BlankRuns.h"
#include "info/HelpTopics.h"

namespace {

using info_test::blankRuns;
using info_test::leadingBlanks;

TEST(HelpTopics, ListsTheFiveItemsInOrder) {
  const std::array<std::string_view, 5> expected{
      "・このプログラムの概要について",
      "・基本的な使い方は？",
      "・表示がおかしい時の対処法",
      "・描画された結果についての説明",
      "・何が出るかはお楽しみ！！",
  };
  EXPECT_EQ(info::helpItems(), expected);
}

TEST(HelpTopics, IntroductionHasItsBlankFifthLine) {
  const std::array<std::string_view, 6> expected{
      "　これは情報ウィンドウです。詳細情報などがある",
      "場合点滅してお知らせします。",
      "　また分からない事や不明な点がある場合は以",
      "下の項目から選択して下さい。",
      "",
      "　▼選択可能項目▼",
  };
  EXPECT_EQ(info::introductionLines(), expected);
}

TEST(HelpTopics, OnlyTheFourTopicsHaveText) {
  for (int index : {-1, 4, 5}) {
    EXPECT_TRUE(info::helpTopicText(index).empty()) << "index " << index;
  }
  for (int index = 0; index < 4; ++index) {
    EXPECT_FALSE(info::helpTopicText(index).empty()) << "index " << index;
    // One paragraph each: the memo does the wrapping.
    EXPECT_EQ(info::helpTopicText(index).find('\n'), std::string_view::npos) << "index " << index;
  }
}

TEST(HelpTopics, TopicsBeginWithTheirIndent) {
  const std::string expected[] = {"S1 F1", "", "S2", "S2"};
  for (int index = 0; index < 4; ++index) {
    EXPECT_EQ(leadingBlanks(info::helpTopicText(index)), expected[index]) << "topic " << index;
  }
}

// In the memo's width the runs indent the continuation lines and pad out the end of each
// step, so a single lost space shifts the layout.
TEST(HelpTopics, PaddingRunsAreExact) {
  EXPECT_EQ(blankRuns(info::helpTopicText(1)),
            (std::vector<std::string>{"S3", "F3 S2", "S3", "S3", "F2 S36", "S3", "S3", "F3 S40",
                                      "S3", "F2 S19", "S3"}));
  EXPECT_EQ(blankRuns(info::helpTopicText(3)), (std::vector<std::string>{"S2", "S9", "F23 S5"}));
}

// Each numbered step starts a line and its continuations keep their indent, whatever the
// face's exact widths; the lines joined are the text itself.
TEST(HelpTopics, PaddedLinesFollowTheRuns) {
  const struct {
    std::string_view text;
    std::vector<std::string_view> lines;
  } cases[] = {
      {info::helpTopicText(1),
       {"１．メニュー項目の中の「解析内容の変更」から解",
        "   析したいダイオードの種類を選択します。　　　  ",
        "２．パラメータの入力を行います。メニュー項目に",
        "   デフォルトパラメータが用意してありますので利",
        "   用してください。　　                                    ",
        "３．印加電圧の向きを決定します。ボタンを押すご",
        "   とに画面左の表示が切り替わるのが確認できる",
        "   はずです。　　　                                        ",
        "４．「熱平衡状態」ボタンをクリックします。すると画",
        "   面左に結果が出力されます。　　                   ",
        "５．「電圧印加状態」ボタンをクリックします。すると",
        "   先程の結果に変化が見られるはずです。"}},
      {info::helpTopicText(3),
       {"  太い実線は各エネルギー準位、一点鎖線はフェルミ準位、点線は空乏層幅を示しています。         ",
        "また、黒色は電圧印加前、赤色は電圧印加後をそれぞれ示し、青色の点線は接触部分を意味しています。"
        "　　　　　　　　　　　　　　　　　　　　　　　     ",
        "Ｅｃは伝導帯のエネルギー準位、Ｅｖは価電子帯のエネルギー準位、ＥＦはフェルミ準位を表し、それらの"
        "文字の後ろに付いている添え字は半導体の種類を示しています。また、文字の横に表示される矢印は準位の"
        "上下（変化）を意味しています。例えば、↑なら準位が上昇したということです。"}},
      // Single blanks, an opening indent and trailing blanks break nothing.
      {" 　A　B C", {" 　A　B C"}},
      {"A  ", {"A  "}},
      {"", {""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(info::paddedLines(c.text), c.lines) << c.text;
    std::string joined;
    for (std::string_view line : info::paddedLines(c.text)) joined += line;
    EXPECT_EQ(joined, c.text);
  }
}

// The overview names the rectifying case of each contact the program draws.
TEST(HelpTopics, OverviewNamesTheRectifyingContacts) {
  EXPECT_NE(info::helpTopicText(0).find(
                "仕事関数φが金属/n形は「金属＞半導体」、金属/p形は「金属＜半導体」の場合しか対応してません。"),
            std::string_view::npos);
}

}  // namespace
