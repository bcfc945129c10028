// The projection in the 表示 menu: three radio items behind a separator where the host offers
// a projection, the one in force marked, the choice remembered through the host and the
// student told once when it waits for the next start; where the host offers none (the page),
// the menu is as it always was. The language's choice comes last in either.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "form/Main.h"
#include "support/TestHost.h"

namespace {

std::vector<std::string> captions(const form::TMenuItem& menu) {
  std::vector<std::string> texts;
  for (const auto& item : menu.items()) texts.push_back(item->Caption());
  return texts;
}

std::vector<bool> marks(const TForm1& form) {
  return {form.Scale100->isChecked(), form.Scale150->isChecked(), form.Scale200->isChecked()};
}

TEST(Projection, WithoutOneFromTheHostTheViewMenuIsAsItWas) {
  TestHost host;  // offers none, as the page's
  TForm1 form(host, TForm1::Splash::Skip);
  EXPECT_EQ(captions(*form.V1), (std::vector<std::string>{"計算の過程と特性グラフ(&G)...", "物理モデルで見る(&P)...", "-",
                                                          "English / 日本語"}));
  EXPECT_EQ(form.Scale100, nullptr);
}

TEST(Projection, TheItemsFollowTheGraphsAndLabItemsAndMarkTheOneInForce) {
  for (const int inForce : {100, 150, 200}) {
    SCOPED_TRACE(inForce);
    TestHost host;
    host.projectionPercent = inForce;
    TForm1 form(host, TForm1::Splash::Skip);
    EXPECT_EQ(captions(*form.V1), (std::vector<std::string>{"計算の過程と特性グラフ(&G)...", "物理モデルで見る(&P)...", "-",
                                                            "表示倍率 100 %(&1)", "表示倍率 150 %(&5)",
                                                            "表示倍率 200 %(&2)", "-", "English / 日本語"}));
    EXPECT_EQ(marks(form), (std::vector<bool>{inForce == 100, inForce == 150, inForce == 200}));
    for (const form::TMenuItem* item : {form.Scale100, form.Scale150, form.Scale200})
      EXPECT_EQ(item->mark, form::MenuMark::Radio);
  }
  // The other menus keep their texts.
  TestHost host;
  host.projectionPercent = 100;
  TForm1 form(host, TForm1::Splash::Skip);
  EXPECT_EQ(captions(*form.MainMenu1), (std::vector<std::string>{"メニュー(&M)", "表示(&V)", "ヘルプ(&H)"}));
  EXPECT_EQ(captions(*form.Help1), (std::vector<std::string>{"バージョン情報(&A)", "更新履歴(&R)"}));
}

// A skin that scales only from the start: each new choice is remembered, marked and announced
// once; choosing the one marked, or going back to the size on screen, says nothing.
TEST(Projection, AChoiceForTheNextStartIsRememberedMarkedAndAnnouncedOnce) {
  TestHost host;
  host.projectionPercent = 100;
  TForm1 form(host, TForm1::Splash::Skip);
  const struct {
    form::TMenuItem* TForm1::*item;
    int remembered;
    std::vector<bool> marked;
    std::vector<std::string> told;
  } steps[] = {
      {&TForm1::Scale200, 200, {false, false, true}, {"表示倍率 200 % は、次にケルナモを起動したときから使われます。"}},
      {&TForm1::Scale200, 200, {false, false, true}, {}},
      {&TForm1::Scale150, 150, {false, true, false}, {"表示倍率 150 % は、次にケルナモを起動したときから使われます。"}},
      {&TForm1::Scale100, 100, {true, false, false}, {}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE((form.*step.item)->Name());
    host.messages.clear();
    (form.*step.item)->trigger();
    EXPECT_EQ(host.projectionPercent, step.remembered);
    EXPECT_EQ(marks(form), step.marked);
    std::vector<std::string> told;
    for (const form::ShownMessage& m : host.messages) {
      EXPECT_EQ(m.kind, form::MessageKind::Information);
      EXPECT_EQ(m.caption, "ケルナモ");
      told.push_back(m.text);
    }
    EXPECT_EQ(told, step.told);
  }
}

TEST(Projection, AChoiceTakenAtOnceNeedsNoWord) {
  TestHost host;
  host.projectionPercent = 100;
  host.projectionLive = true;
  TForm1 form(host, TForm1::Splash::Skip);
  form.Scale150->trigger();
  EXPECT_EQ(host.projectionPercent, 150);
  EXPECT_TRUE(form.Scale150->isChecked());
  EXPECT_TRUE(host.messages.empty());
}

}  // namespace
