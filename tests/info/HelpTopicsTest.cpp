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

}  // namespace
