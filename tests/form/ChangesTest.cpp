// The change feed both skins read: after every event, exactly what the screen must show anew.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "form/Changes.h"
#include "support/TestHost.h"

namespace {

using form::Change;

// A window of a few controls, a menu and a timer.
class Window : public form::TForm {
 public:
  explicit Window(form::Host& host) : form::TForm(host, form::WindowKind::Tool, "W", "W", 200, 100) {
    label = add<form::TLabel>("Label1", form::Bounds{0, 0, 50, 12}, nullptr);
    edit = add<form::TEdit>("Edit1", form::Bounds{0, 20, 50, 20}, nullptr);
    image = add<form::TImage>("Image1", form::Bounds{0, 50, 40, 30}, nullptr);
    file = menu().add("F1", "ファイル(&F)");
    item = file->add("I1", "終了(&X)");
    timer = addTimer("Timer1", 400, [] {});
  }
  form::TLabel* label;
  form::TEdit* edit;
  form::TImage* image;
  form::TMenuItem* file;
  form::TMenuItem* item;
  form::TTimer* timer;
};

// What a list of changes says, one word each, e.g. "control Label1", "picture Image1 0,0-40,30".
std::vector<std::string> said(const std::vector<Change>& changes) {
  std::vector<std::string> words;
  for (const Change& c : changes) {
    switch (c.kind) {
      case Change::Kind::Control: words.push_back("control " + c.control->Name()); break;
      case Change::Kind::Picture:
        words.push_back("picture " + c.control->Name() + " " + std::to_string(c.damage.left) + "," +
                        std::to_string(c.damage.top) + "-" + std::to_string(c.damage.right) + "," +
                        std::to_string(c.damage.bottom));
        break;
      case Change::Kind::MenuItem: words.push_back("menu " + c.item->Name()); break;
      case Change::Kind::Timer: words.push_back("timer " + c.timer->Name()); break;
      case Change::Kind::Window: words.push_back("window " + c.window->Name()); break;
    }
  }
  return words;
}

using Words = std::vector<std::string>;

TEST(ChangeFeed, ANewWindowIsShownWholeThenOnlyWhatChanges) {
  form::ManualClock clock;
  TestHost host;
  Window w(host);
  form::ChangeFeed feed;
  EXPECT_EQ(said(feed.take()), (Words{"control Label1", "control Edit1", "control Image1", "menu F1", "menu I1"}));
  EXPECT_TRUE(feed.take().empty());

  w.edit->setText("0.6");
  w.label->setCaption("");  // what it already had: no change
  w.item->setEnabled(false);
  EXPECT_EQ(said(feed.take()), (Words{"control Edit1", "menu I1"}));

  // A picture goes to the screen whole when it first exists, then by the part painted.
  w.image->canvas();
  EXPECT_EQ(said(feed.take()), (Words{"control Image1", "picture Image1 0,0-40,30"}));
  w.image->canvas().SetPen(render::PenStyle::Solid, 1, render::Black);
  w.image->canvas().MoveToPoint(model::Real(2), model::Real(3));
  w.image->canvas().LineToPoint(model::Real(10), model::Real(3));
  EXPECT_EQ(said(feed.take()), (Words{"picture Image1 2,3-10,4"}));
  EXPECT_TRUE(feed.take().empty());

  // A timer started, enabled again while it runs (no new period), stopped.
  w.timer->setEnabled(true);
  EXPECT_EQ(said(feed.take()), (Words{"timer Timer1"}));
  w.timer->setEnabled(true);
  EXPECT_TRUE(feed.take().empty());
  w.timer->setEnabled(false);
  EXPECT_EQ(said(feed.take()), (Words{"timer Timer1"}));

  // Shown, brought to the front again, closed.
  for (int step = 0; step < 3; ++step) {
    step < 2 ? w.Show() : w.Close();
    EXPECT_EQ(said(feed.take()), (Words{"window W"})) << step;
  }
}

TEST(ChangeFeed, WhatASkinWasGivenWholeIsNotReportedAgain) {
  form::ManualClock clock;
  TestHost host;
  Window w(host);
  w.image->canvas();
  form::ChangeFeed feed;
  feed.seen(w);
  EXPECT_TRUE(feed.take().empty());
  w.label->setCaption("熱平衡状態");
  EXPECT_EQ(said(feed.take()), (Words{"control Label1"}));

  // Each skin keeps its own feed: another one still has everything to show, the picture whole.
  form::ChangeFeed other;
  EXPECT_EQ(said(other.take()), (Words{"control Label1", "control Edit1", "control Image1",
                                       "picture Image1 0,0-40,30", "menu F1", "menu I1"}));
}

TEST(ChangeFeed, AWindowMadeWhereAnotherWasStartsUnseen) {
  form::ManualClock clock;
  TestHost host;
  form::ChangeFeed feed;
  auto first = std::make_unique<Window>(host);
  feed.take();
  first.reset();
  EXPECT_TRUE(feed.take().empty());
  // The allocator may well put the new window, and its controls, where the old ones were.
  Window second(host);
  EXPECT_EQ(said(feed.take()).size(), 5u);
}

}  // namespace
