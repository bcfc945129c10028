// Start-up and the secondary windows: the splash wait inside the main window's constructor,
// the five windows and their order, the About box and the update-history window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "form/Main.h"
#include "form/Splash.h"
#include "form/Version.h"
#include "form/Graphs.h"
#include "form/Lab.h"
#include "form/kousin.h"
#include "support/TestHost.h"

namespace {

constexpr double TwoSecondsOfDays = 2.0 / 86400.0;
const std::string FullWidthSpace = "\u3000";

// --- Start-up ------------------------------------------------------------------------------

// A host whose waits end early, as when an event arrives, a fixed step of day count later;
// both clocks move by that step. When told, the calendar clock is set by `jump` days during
// one of the waits, as by a change of daylight saving time or a correction.
class WakingHost : public TestHost {
 public:
  explicit WakingHost(double step) : step_(step) {}
  void processMessages(double until) override {
    ++waits;
    if (onWait) onWait();
    const double before = dayCount;
    dayCount = std::min(until, dayCount + step_);
    monotonic += std::llround((dayCount - before) * 86400000.0);
    if (waits == jumpAtWait) dayCount += jump;
  }
  int jumpAtWait = 0;
  double jump = 0;

 private:
  double step_;
};

struct Reading {
  double dayCount;
  bool splashVisible;
};

TEST(Startup, SplashShowsDuringTheWaitsAndIsReleasedAfterTwoSeconds) {
  // The plain test host jumps to the deadline at once; the waking one needs several waits.
  TestHost jumping;
  WakingHost waking(0.3 / 86400.0);
  for (TestHost* host : {&jumping, static_cast<TestHost*>(&waking)}) {
    const double start = host->dayCount;
    const double deadline = start + TwoSecondsOfDays;
    std::vector<Reading> readings;
    host->onWait = [host, &readings] {
      readings.push_back({host->dayCount, SplashForm != nullptr && SplashForm->isVisible()});
    };
    TForm1 form(*host, TForm1::Splash::Show);
    host->onWait = nullptr;

    ASSERT_FALSE(readings.empty());
    EXPECT_EQ(readings.size(), host == &jumping ? 1u : 7u);  // 0, 0.3, ... 1.8 s
    for (const Reading& r : readings) {
      EXPECT_TRUE(r.splashVisible);
      EXPECT_LT(r.dayCount, deadline);  // no wait once the deadline is reached
    }
    EXPECT_NEAR(host->dayCount, deadline, 1e-9);
    EXPECT_GE(host->dayCount, deadline);

    EXPECT_EQ(SplashForm, nullptr);  // closed and released
    EXPECT_FALSE(form.isVisible());  // shown only once the start-up has finished
    EXPECT_EQ(form.biasDirection, 1);
    EXPECT_EQ(form.applyCount, 0);
    EXPECT_EQ(form.contactKind, 0);
    EXPECT_TRUE(form.widthChangeWord.empty());
    EXPECT_TRUE(form.capacitanceChangeWord.empty());
  }
}

// Two seconds of the monotonic clock end the splash whatever the calendar clock does; the
// calendar clock's own deadline ends it too, as it always has.
TEST(Startup, SplashEndsAfterTwoSecondsOfMonotonicTimeWhenTheCalendarClockIsSet) {
  struct Case {
    const char* name;
    double jump;  // days, during the third wait (0.6 to 0.9 s)
    std::int64_t shownMs;
    int waits;
  };
  const Case cases[] = {
      {"calendar clock left alone", 0, 2000, 7},
      {"set back an hour", -1.0 / 24, 2000, 7},
      {"set back a day", -1.0, 2000, 7},
      {"set on an hour: its deadline has passed", 1.0 / 24, 900, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WakingHost host(0.3 / 86400.0);
    host.jumpAtWait = 3;
    host.jump = c.jump;
    const std::int64_t start = host.monotonic;
    std::vector<std::int64_t> shownAt;  // monotonic ms into the splash at each wait
    host.onWait = [&] {
      EXPECT_TRUE(SplashForm != nullptr && SplashForm->isVisible());
      shownAt.push_back(host.monotonic - start);
    };
    TForm1 form(host, TForm1::Splash::Show);
    host.onWait = nullptr;

    EXPECT_EQ(host.monotonic - start, c.shownMs);
    EXPECT_EQ(host.waits, c.waits);
    ASSERT_FALSE(shownAt.empty());
    EXPECT_LT(shownAt.back(), 2000);  // the last wait began before the two seconds were out
    EXPECT_EQ(SplashForm, nullptr);  // closed and released
    EXPECT_FALSE(form.isVisible());
  }
}

TEST(Startup, WithoutTheSplashNothingWaits) {
  TestHost host;
  const double start = host.dayCount;
  TForm1 form(host, TForm1::Splash::Skip);
  EXPECT_EQ(host.waits, 0);
  EXPECT_EQ(host.dayCount, start);
  EXPECT_EQ(form.biasDirection, 1);
}

// The six windows in their start-up order, the window of the working and plots and the lab
// last.
TEST(Startup, CreatesTheWindowsHiddenInOrder) {
  TestHost host;
  CreateApplicationWindows(host, TForm1::Splash::Skip);
  ASSERT_NE(Form1, nullptr);
  ASSERT_NE(AboutBox, nullptr);
  ASSERT_NE(SplashForm, nullptr);
  ASSERT_NE(Form2, nullptr);
  ASSERT_NE(Form3, nullptr);
  ASSERT_NE(Form4, nullptr);
  EXPECT_EQ(Form1->Name(), "Form1");

  const std::vector<form::TForm*>& all = form::TForm::all();
  const std::vector<form::TForm*> expected{Form1, AboutBox, SplashForm, Form2, Form3, Form4};
  ASSERT_GE(all.size(), 6u);
  EXPECT_EQ(std::vector<form::TForm*>(all.end() - 6, all.end()), expected);
  for (const form::TForm* w : expected) EXPECT_FALSE(w->isVisible()) << w->Name();

  DestroyApplicationWindows();
  EXPECT_EQ(Form1, nullptr);
  EXPECT_EQ(AboutBox, nullptr);
  EXPECT_EQ(SplashForm, nullptr);
  EXPECT_EQ(Form2, nullptr);
  EXPECT_EQ(Form3, nullptr);
  for (const form::TForm* w : expected)
    EXPECT_EQ(std::find(form::TForm::all().begin(), form::TForm::all().end(), w), form::TForm::all().end());
}

// --- Showing and closing the secondary windows from the menu -----------------------------

class ApplicationWindows : public ::testing::Test {
 protected:
  void SetUp() override { CreateApplicationWindows(host, TForm1::Splash::Skip); }
  void TearDown() override { DestroyApplicationWindows(); }
  TestHost host;
};

struct SecondaryCase {
  const char* name;
  form::TMenuItem* TForm1::*menuItem;
  form::TForm* (*window)();
  form::TButton* (*closeButton)();
};

const SecondaryCase secondaryCases[] = {
    {"About box", &TForm1::N3, []() -> form::TForm* { return AboutBox; }, [] { return AboutBox->OKButton; }},
    {"history", &TForm1::P1, []() -> form::TForm* { return Form2; }, [] { return Form2->Button1; }},
};

TEST_F(ApplicationWindows, ShowingTwiceKeepsOneWindowAndRaisesItAndTheButtonClosesIt) {
  for (const SecondaryCase& c : secondaryCases) {
    SCOPED_TRACE(c.name);
    form::TForm& w = *c.window();
    form::TMenuItem& item = *(Form1->*c.menuItem);
    const auto before = form::TForm::all();

    item.trigger();
    ASSERT_TRUE(w.isVisible());
    const auto raised = w.raiseCount();
    item.trigger();  // already open: only brought to the front
    EXPECT_TRUE(w.isVisible());
    EXPECT_GT(w.raiseCount(), raised);
    EXPECT_EQ(form::TForm::all(), before);  // no second window

    c.closeButton()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(c.window(), &w);  // hidden, not destroyed
    item.trigger();
    EXPECT_TRUE(w.isVisible());
    c.closeButton()->click();
  }
}

TEST_F(ApplicationWindows, BothSecondaryWindowsCanBeOpenTogether) {
  Form1->N3->trigger();
  Form1->P1->trigger();
  EXPECT_TRUE(AboutBox->isVisible());
  EXPECT_TRUE(Form2->isVisible());
  AboutBox->OKButton->click();
  EXPECT_FALSE(AboutBox->isVisible());
  EXPECT_TRUE(Form2->isVisible());
}

TEST_F(ApplicationWindows, TypedHistoryTextSurvivesClosingButNotARestart) {
  Form1->P1->trigger();
  const std::string original = Form2->Memo1->text();
  const std::string edited = original + " note";
  Form2->Memo1->setTextFromUser(edited);
  ASSERT_TRUE(Form2->Memo1->text().ends_with("ｐｎ 接合の解析部分完成。 note"));

  Form2->Button1->click();
  ASSERT_FALSE(Form2->isVisible());
  Form1->P1->trigger();
  EXPECT_EQ(Form2->Memo1->text(), edited);

  DestroyApplicationWindows();  // nothing is saved
  CreateApplicationWindows(host, TForm1::Splash::Skip);
  EXPECT_EQ(Form2->Memo1->text(), original);
}

// --- The windows' contents ----------------------------------------------------------------

TEST(HistoryWindow, MemoHoldsTheGreetingAndTheReleases) {
  TestHost host;
  TForm2 form(host);
  EXPECT_EQ(form.Caption(), "更新履歴");
  EXPECT_EQ(form.Button1->text(), "閉じる");
  EXPECT_FALSE(form.Memo1->readOnly);
  const std::vector<std::string>& lines = form.Memo1->lines();
  ASSERT_EQ(lines.size(), 21u);

  const struct {
    int number;
    const char* text;
  } fixedLines[] = {
      {1, "\u3000"},
      {2, "\u3000\u3000この度は私の”ケルナモ”プログラムをダウンロードしていただき誠に有難う"},
      {3, "\u3000ございます。"},
      {4, "\u3000今回のプログラムの課題は「グラフィカルな表現を取り入れること」という事でかなり試行錯誤しました。アルゴリズムより"},
      {5, "\u3000も動作制御をプログラミングするのに苦労しました。"},
      {6, ""},
      {7, "\u3000毎度のことですが、フリーウェアでの提供です。そのため万が一トラブルが生じても一切責任を負いません。"},
      {8, ""},
      {9, ""},
      {13, ""},
      {14, ""},
      {15, "\u3000"},
      {16, ""},
      {17, "\u3000・更新履歴\u3000"},
      {18, "\u3000\u3000\u3000２００１．\u3000７．２３\u3000\u3000Ver.1.0     初公開。"},
      {19, "\u3000\u3000\u3000２００１．\u3000７．２１\u3000\u3000Ver.0.7     描画する際のバグを修正。乱数ルーチンの改良。"},
      {20, "\u3000\u3000\u3000２００１．\u3000７．\u3000３\u3000\u3000Ver.0.4     ショットキーダイオードの解析部分完成。"},
      {21, "\u3000\u3000\u3000２００１．\u3000６．２７\u3000\u3000Ver.0.3     ｐｎ 接合の解析部分完成。"},
  };
  for (const auto& line : fixedLines) EXPECT_EQ(lines[line.number - 1], line.text) << "line " << line.number;

  // The makers' lines: an exact indent of full-width spaces, then some text of our own.
  const struct {
    int number;
    int indent;
    bool textFollows;
  } makerLines[] = {{10, 39, true}, {11, 38, false}, {12, 41, true}};
  for (const auto& line : makerLines) {
    const std::string& text = lines[line.number - 1];
    std::size_t at = 0;
    int indent = 0;
    while (text.compare(at, FullWidthSpace.size(), FullWidthSpace) == 0) {
      at += FullWidthSpace.size();
      ++indent;
    }
    EXPECT_EQ(indent, line.indent) << "line " << line.number;
    EXPECT_EQ(text.size() > at, line.textFollows) << "line " << line.number;
    if (line.textFollows) {
      EXPECT_NE(text[at], ' ') << "line " << line.number;
    }
  }
}

TEST(AboutBoxWindow, CaptionsTitleAndDefaultButton) {
  TestHost host;
  TAboutBox box(host);
  EXPECT_EQ(box.Caption(), "バージョン情報");
  EXPECT_EQ(box.Label1->Caption(), "");
  // The title ケルナモ over two lines.
  EXPECT_NE((box.Label2->Caption() + box.Label3->Caption()).find("ケルナモ"), std::string::npos);
  EXPECT_EQ(box.Label4->Caption(), "Version 1.0");
  for (const form::TLabel* l : {box.Label2, box.Label3}) EXPECT_EQ(l->font(), (form::FontSpec{13, true})) << l->Name();
  EXPECT_EQ(box.Label4->font(), (form::FontSpec{15, true}));
  for (const form::TLabel* l : {box.Label5, box.Label6, box.Label7}) EXPECT_FALSE(l->Caption().empty()) << l->Name();

  EXPECT_EQ(box.OKButton->text(), "OK");
  EXPECT_TRUE(box.OKButton->isDefault);  // Enter presses it
  // The same picture as the splash, but squeezed into the panel here.
  EXPECT_EQ(box.ProgramIcon->resource, "splash");
  EXPECT_TRUE(box.ProgramIcon->stretch);
  EXPECT_EQ(box.ProgramIcon->Parent(), box.Panel1);
}

// The window's own keys: the About box answers Enter with its default button and keeps Escape
// from closing it; the teaching window closes on Escape; the others leave both keys to the
// control with the focus.
TEST(WindowKeys, TheDialogAnswersEnterAndEscapeTheTeachingWindowCloses) {
  TestHost host;
  TAboutBox box(host);
  box.Show();
  EXPECT_TRUE(box.pressKey(form::WindowKey::Escape));
  EXPECT_TRUE(box.isVisible());
  EXPECT_TRUE(box.pressKey(form::WindowKey::Enter));
  EXPECT_FALSE(box.isVisible());

  CreateApplicationWindows(host, TForm1::Splash::Skip);
  const std::pair<form::TForm*, form::WindowKind> others[] = {{Form1, form::WindowKind::Main},
                                                              {Form2, form::WindowKind::Tool}};
  for (const auto& [window, kind] : others) {
    SCOPED_TRACE(window->Name());
    EXPECT_EQ(window->kind(), kind);
    window->Show();
    for (const form::WindowKey key : {form::WindowKey::Enter, form::WindowKey::Escape})
      EXPECT_FALSE(window->pressKey(key));
    EXPECT_TRUE(window->isVisible());
  }
  EXPECT_EQ(AboutBox->kind(), form::WindowKind::Dialog);
  Form3->Show();
  EXPECT_FALSE(Form3->pressKey(form::WindowKey::Enter));
  EXPECT_TRUE(Form3->pressKey(form::WindowKey::Escape));
  EXPECT_FALSE(Form3->isVisible());
  DestroyApplicationWindows();
}

TEST(SplashWindow, ShowsThePictureUnscaledOnItsPanel) {
  TestHost host;
  TSplashForm splash(host);
  EXPECT_EQ(splash.ClientWidth(), 320);
  EXPECT_EQ(splash.ClientHeight(), 360);
  EXPECT_EQ(splash.Image1->resource, "splash");
  EXPECT_FALSE(splash.Image1->stretch);
  EXPECT_EQ(splash.Image1->Parent(), splash.Panel1);
  EXPECT_FALSE(splash.isVisible());
}

}  // namespace
