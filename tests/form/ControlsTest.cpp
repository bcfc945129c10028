// The rules of the control records that the handlers rely on: which changes run an event,
// what a disabled or hidden control ignores, how a list box, a slider, a drop-down list and a
// timer behave at their edges, and what a memo and a surface hold; the colour a text is shown
// in to read.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "form/Controls.h"

namespace {

using form::Bounds;
using form::ListKey;

// --- Edits ------------------------------------------------------------------------------

TEST(EditRecord, ChangeEventRunsOnlyOnARealChange) {
  const struct {
    const char* name;
    const char* before;
    const char* after;  // nullptr: clear()
    int runs;
  } cases[] = {
      {"same text", "0.1", "0.1", 0},
      {"clear when empty", "", nullptr, 0},
      {"empty text when empty", "", "", 0},
      {"new text", "0.1", "0.2", 1},
      {"clear when filled", "0.1", nullptr, 1},
      {"first text", "", "1e15", 1},
  };
  for (const auto& c : cases) {
    form::TEdit edit("Edit", Bounds{}, nullptr);
    edit.setText(c.before);
    int runs = 0;
    edit.onChange = [&] { ++runs; };
    const auto revision = edit.revision();
    if (c.after) {
      edit.setText(c.after);
    } else {
      edit.clear();
    }
    EXPECT_EQ(runs, c.runs) << c.name;
    EXPECT_EQ(edit.revision() != revision, c.runs > 0) << c.name;
    EXPECT_EQ(edit.text(), c.after ? c.after : "") << c.name;
  }
}

TEST(EditRecord, AnInsertionWithALineBreakKeepsItsFirstLine) {
  const struct {
    const char* name;
    const char* text;  // the edit's text with the insertion in place
    std::size_t cursor;  // the end of the insertion
    const char* kept;
    std::size_t cursorAfter;
  } cases[] = {
      {"break at the end", "0.2\n", 4, "0.2", 3},
      {"CR LF at the end", "0.2\r\n", 5, "0.2", 3},
      {"lone CR", "0.2\rxyz", 7, "0.2", 3},
      // "15" with "0.2\nabc" pasted after the 1: the 5 after the cursor stays.
      {"in the middle", "10.2\nabc5", 8, "10.25", 4},
      {"only a break, in the middle", "1\n2", 2, "12", 1},
      {"only a break, into an empty edit", "\n", 1, "", 0},
      {"no break", "0.2", 2, "0.2", 2},
  };
  for (const auto& c : cases) {
    std::size_t cursor = c.cursor;
    EXPECT_EQ(form::TEdit::firstLineOfInsertion(c.text, cursor), c.kept) << c.name;
    EXPECT_EQ(cursor, c.cursorAfter) << c.name;
  }
}

// --- Buttons and menu items -----------------------------------------------------------------

TEST(ButtonRecord, AClickReachesTheHandlerOnlyWhileItCanBePressed) {
  const struct {
    bool enabled, visible;
    int runs;
  } cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}, {false, false, 0}};
  for (const auto& c : cases) {
    form::TButton button("Button", Bounds{}, nullptr);
    int runs = 0;
    button.onClick = [&] { ++runs; };
    button.setEnabled(c.enabled);
    button.setVisible(c.visible);
    button.click();
    EXPECT_EQ(runs, c.runs) << "enabled " << c.enabled << ", visible " << c.visible;
  }
}

TEST(MenuItemRecord, TriggerRunsOnlyWhileEnabled) {
  form::TMenuItem menu("", "");
  form::TMenuItem* item = menu.add("N12", "ショットキー障壁ダイオードの解析用(&2)");
  int runs = 0;
  item->onClick = [&] { ++runs; };
  item->setEnabled(false);
  item->trigger();
  EXPECT_EQ(runs, 0);
  item->setEnabled(true);
  item->trigger();
  EXPECT_EQ(runs, 1);
}

// A radio item marks the choice in force: checking one clears the others of its group (the
// radio items next to it), never an item past a separator or of another kind; each item whose
// mark changed tells the skins, and checking it again changes nothing.
TEST(MenuItemRecord, ARadioGroupKeepsOneMarkWithinItsSeparators) {
  form::TMenuItem menu("", "");
  form::TMenuItem* plain = menu.add("G1", "計算の過程と特性グラフ(&G)...");
  form::TMenuItem* a = menu.add("A", "a", form::MenuMark::Radio);
  form::TMenuItem* b = menu.add("B", "b", form::MenuMark::Radio);
  form::TMenuItem* c = menu.add("C", "c", form::MenuMark::Radio);
  menu.add("N5", "-");
  form::TMenuItem* other = menu.add("D", "d", form::MenuMark::Radio);
  other->setChecked(true);
  a->setChecked(true);
  const auto revisions = [&] {
    std::vector<std::uint64_t> r;
    for (const form::TMenuItem* item : {plain, a, b, c, other}) r.push_back(item->revision());
    return r;
  };
  const std::vector<std::uint64_t> before = revisions();
  c->setChecked(true);
  EXPECT_EQ((std::vector<bool>{a->isChecked(), b->isChecked(), c->isChecked(), other->isChecked()}),
            (std::vector<bool>{false, false, true, true}));
  const std::vector<std::uint64_t> after = revisions();
  EXPECT_EQ(after[0], before[0]);  // not a radio item
  EXPECT_GT(after[1], before[1]);  // lost its mark
  EXPECT_EQ(after[2], before[2]);  // had none
  EXPECT_GT(after[3], before[3]);  // took it
  EXPECT_EQ(after[4], before[4]);  // another group
  EXPECT_FALSE(plain->isChecked());
  c->setChecked(true);
  EXPECT_EQ(revisions(), after);
}

// A check box turns over on a click, then runs its handler, only while it can be pressed; set
// in code it runs nothing.
TEST(CheckBoxRecord, AClickTurnsItOverOnlyWhileItCanBePressed) {
  const struct {
    bool enabled, visible;
    bool checkedAfter;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const auto& c : cases) {
    form::TCheckBox box("CheckBox", Bounds{}, nullptr, "PNG を 2 倍の大きさで保存");
    std::vector<bool> seen;  // the state each run of the handler found
    box.onClick = [&] { seen.push_back(box.Checked()); };
    box.setEnabled(c.enabled);
    box.setVisible(c.visible);
    box.click();
    EXPECT_EQ(box.Checked(), c.checkedAfter) << "enabled " << c.enabled << ", visible " << c.visible;
    EXPECT_EQ(seen, c.checkedAfter ? std::vector<bool>{true} : std::vector<bool>{});
  }
  form::TCheckBox box("CheckBox", Bounds{}, nullptr, "");
  int runs = 0;
  box.onClick = [&] { ++runs; };
  const std::uint64_t revision = box.revision();
  box.setChecked(true);
  EXPECT_GT(box.revision(), revision);
  box.click();
  EXPECT_FALSE(box.Checked());
  EXPECT_EQ(runs, 1);
}

// --- Sliders ----------------------------------------------------------------------------------

// The position stays within the range whoever sets it; set in code it runs nothing, and only a
// real change raises the revision the skins mirror.
TEST(TrackBarRecord, ThePositionSetInCodeStaysInTheRangeAndRunsNothing) {
  const struct {
    const char* name;
    int min, max;
    int set;
    int position;
  } cases[] = {
      {"inside", -500, 500, 120, 120},
      {"below the range", -500, 500, -501, -500},
      {"above the range", -500, 500, 9999, 500},
      {"far below", 0, 10, INT_MIN, 0},
      {"a range of one", 3, 3, 4, 3},
      {"a maximum below the minimum is the minimum", 5, 2, 4, 5},
  };
  for (const auto& c : cases) {
    form::TTrackBar bar("TrackBar1", Bounds{}, nullptr, "電圧");
    int runs = 0;
    bar.onChange = [&] { ++runs; };
    bar.setRange(c.min, c.max);
    bar.setPosition(c.set);
    EXPECT_EQ(bar.Position(), c.position) << c.name;
    EXPECT_LE(bar.Min(), bar.Max()) << c.name;
    const std::uint64_t revision = bar.revision();
    bar.setPosition(c.set);  // again: no change
    EXPECT_EQ(bar.revision(), revision) << c.name;
    EXPECT_EQ(runs, 0) << c.name;
  }
  // A new range takes the position with it, still without an event.
  form::TTrackBar bar("TrackBar1", Bounds{}, nullptr);
  int runs = 0;
  bar.onChange = [&] { ++runs; };
  bar.setRange(-500, 500);
  bar.setPosition(400);
  bar.setRange(-500, 300);
  EXPECT_EQ(bar.Position(), 300);
  bar.setRange(350, 600);
  EXPECT_EQ(bar.Position(), 350);
  EXPECT_EQ(runs, 0);
}

// The user's move runs the handler once for each position it really reaches (the skins send
// every step of a drag), with the position already in place; a move to where it is, or past an
// end it stands at, runs nothing, and neither does any move while it cannot be used.
TEST(TrackBarRecord, AMoveByTheUserRunsTheHandlerOnlyWhenThePositionChanged) {
  const struct {
    const char* name;
    int from, to;
    bool enabled, visible;
    int position;
    int runs;
  } cases[] = {
      {"one step", 0, 1, true, true, 1, 1},
      {"a jump", 0, -350, true, true, -350, 1},
      {"to where it is", 20, 20, true, true, 20, 0},
      {"past the end", 490, 700, true, true, 500, 1},
      {"past the end it stands at", 500, 501, true, true, 500, 0},
      {"past the start it stands at", -500, INT_MIN, true, true, -500, 0},
      {"disabled", 0, 1, false, true, 0, 0},
      {"hidden", 0, 1, true, false, 0, 0},
  };
  for (const auto& c : cases) {
    form::TTrackBar bar("TrackBar1", Bounds{}, nullptr);
    bar.setRange(-500, 500);
    bar.setPosition(c.from);
    bar.setEnabled(c.enabled);
    bar.setVisible(c.visible);
    std::vector<int> seen;  // the position each run of the handler found
    bar.onChange = [&] { seen.push_back(bar.Position()); };
    bar.moveTo(c.to);
    EXPECT_EQ(bar.Position(), c.position) << c.name;
    EXPECT_EQ(seen, std::vector<int>(static_cast<std::size_t>(c.runs), c.position)) << c.name;
  }
}

// Page Up and Page Down move a tenth of the range, to the nearest step and at least one, as a
// browser's range input moves by itself (measured in chromium: 0..15 by 2, 0..24 by 2, 0..26 by
// 3, -500..500 by 100, 0..3 by 1); the widest range does not overflow. Ticks are never negative.
TEST(TrackBarRecord, PageSizeIsATenthOfTheRangeAsInTheBrowser) {
  const struct {
    int min, max;
    int page;
  } cases[] = {
      {0, 10, 1}, {0, 3, 1}, {0, 15, 2}, {0, 24, 2}, {0, 26, 3},
      {-500, 500, 100}, {7, 7, 1}, {INT_MIN, INT_MAX, 429496730},
  };
  for (const auto& c : cases) {
    form::TTrackBar bar("TrackBar1", Bounds{}, nullptr);
    bar.setRange(c.min, c.max);
    EXPECT_EQ(bar.PageSize(), c.page) << c.min << ".." << c.max;
  }
  form::TTrackBar bar("TrackBar1", Bounds{}, nullptr);
  bar.setFrequency(-5);
  EXPECT_EQ(bar.Frequency(), 0);
  bar.setFrequency(50);
  EXPECT_EQ(bar.Frequency(), 50);
}

// --- Drop-down lists ---------------------------------------------------------------------------

// Materials as the lab offers them.
class ComboBoxRecord : public ::testing::Test {
 protected:
  form::TComboBox combo{"ComboBox1", Bounds{0, 0, 120, 21}, nullptr, {"Si", "Ge", "GaAs", "4H-SiC"}, "半導体"};
  std::vector<int> seen;  // the choice each run of the handler found
  void SetUp() override { combo.onChange = [this] { seen.push_back(combo.ItemIndex()); }; }
};

// Set in code, a choice runs nothing; -1 clears it; an index outside the items is refused and
// the choice stays.
TEST_F(ComboBoxRecord, AChoiceInCodeRunsNothingAndAnIndexOutsideTheItemsIsRefused) {
  EXPECT_EQ(combo.ItemIndex(), -1);
  std::uint64_t revision = combo.revision();
  combo.setItemIndex(2);
  EXPECT_EQ(combo.ItemIndex(), 2);
  EXPECT_GT(combo.revision(), revision);
  revision = combo.revision();
  for (int index : {4, 99, -2, 2}) {
    combo.setItemIndex(index);
    EXPECT_EQ(combo.ItemIndex(), 2) << index;
  }
  EXPECT_EQ(combo.revision(), revision);
  combo.setItemIndex(-1);
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_TRUE(seen.empty());
}

// The user's choice runs the handler with the new choice in place, only when it changed it;
// a choice outside the items (none of them included) is refused, and a list that cannot be
// used takes none.
TEST_F(ComboBoxRecord, AChoiceByTheUserRunsTheHandlerOnlyWhenItChangedTheChoice) {
  combo.choose(3);
  combo.choose(3);
  combo.choose(0);
  for (int index : {-1, 4, -7}) combo.choose(index);
  EXPECT_EQ(combo.ItemIndex(), 0);
  EXPECT_EQ(seen, (std::vector<int>{3, 0}));
  for (const bool enabled : {false, true}) {
    combo.setEnabled(enabled);
    combo.setVisible(!enabled);
    combo.choose(1);
    EXPECT_EQ(combo.ItemIndex(), 0) << "enabled " << enabled;
  }
  EXPECT_EQ(seen.size(), 2u);
}

// --- List boxes --------------------------------------------------------------------------------

class ListBoxRecord : public ::testing::Test {
 protected:
  // Five items of 12 pixels in a 65-pixel box: a page is five rows.
  form::TListBox list{"ListBox1", Bounds{0, 0, 201, 65}, nullptr, {"a", "b", "c", "d", "e"}, 12};
  int clicks = 0;
  void SetUp() override { list.onClick = [this] { ++clicks; }; }
};

TEST_F(ListBoxRecord, AClickOutsideTheItemsRunsNothingAndKeepsTheSelection) {
  list.clickItem(2);
  ASSERT_EQ(clicks, 1);
  for (int row : {-1, list.count(), list.count() + 3}) {
    list.clickItem(row);
    EXPECT_EQ(clicks, 1) << row;
    EXPECT_EQ(list.ItemIndex(), 2) << row;
  }
}

TEST_F(ListBoxRecord, ClickingTheSelectedItemRunsTheEventAgain) {
  list.clickItem(3);
  list.clickItem(3);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(list.ItemIndex(), 3);
}

TEST_F(ListBoxRecord, SelectionInCodeRunsNothing) {
  list.setItemIndex(4);
  EXPECT_EQ(list.ItemIndex(), 4);
  list.setItemIndex(7);  // out of range: ignored
  EXPECT_EQ(list.ItemIndex(), 4);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ListBoxRecord, EveryKeyRunsTheEventEvenWhenTheSelectionCannotMove) {
  const struct {
    int from;
    ListKey key;
    int to;
  } cases[] = {
      // At the ends.
      {0, ListKey::Up, 0},
      {0, ListKey::Home, 0},
      {0, ListKey::PageUp, 0},
      {4, ListKey::Down, 4},
      {4, ListKey::End, 4},
      {4, ListKey::PageDown, 4},
      // Space and Enter choose the current item, or the first when none is selected.
      {2, ListKey::Space, 2},
      {2, ListKey::Enter, 2},
      {-1, ListKey::Space, 0},
      {-1, ListKey::Enter, 0},
      // Ordinary moves.
      {-1, ListKey::Down, 0},
      {-1, ListKey::Up, 0},
      {1, ListKey::Down, 2},
      {3, ListKey::Up, 2},
      {0, ListKey::PageDown, 4},
      {4, ListKey::PageUp, 0},
  };
  for (const auto& c : cases) {
    form::TListBox l{"ListBox1", Bounds{0, 0, 201, 65}, nullptr, {"a", "b", "c", "d", "e"}, 12};
    int runs = 0;
    l.onClick = [&] { ++runs; };
    l.setItemIndex(c.from);
    l.pressKey(c.key);
    EXPECT_EQ(l.ItemIndex(), c.to) << "from " << c.from << ", key " << static_cast<int>(c.key);
    EXPECT_EQ(runs, 1) << "from " << c.from << ", key " << static_cast<int>(c.key);
  }
}

TEST(ListBoxWithoutItems, KeysAndClicksRunNothing) {
  form::TListBox list{"Empty", Bounds{0, 0, 50, 20}, nullptr, {}, 12};
  int runs = 0;
  list.onClick = [&] { ++runs; };
  list.pressKey(ListKey::Space);
  list.pressKey(ListKey::Down);
  list.clickItem(0);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(list.ItemIndex(), -1);
}

// --- Timers ------------------------------------------------------------------------------------

TEST(TimerRecord, EnablingAnEnabledTimerDoesNotRestartItsPeriod) {
  form::ManualClock clock;
  std::vector<std::int64_t> ticks;
  form::TTimer timer("Timer1", 400, [&] { ticks.push_back(clock.now()); });
  EXPECT_EQ(timer.period(), 0u);

  timer.setEnabled(true);  // at 0
  EXPECT_EQ(timer.period(), 1u);
  clock.advance(150);
  timer.setEnabled(true);  // at 150: still the period started at 0
  EXPECT_EQ(timer.period(), 1u);
  clock.advance(249);
  EXPECT_TRUE(ticks.empty());
  clock.advance(1);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{400}));
  clock.advance(400);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{400, 800}));
}

TEST(TimerRecord, DisablingStopsTicksAndEnablingAgainStartsAFreshPeriod) {
  form::ManualClock clock;
  std::vector<std::int64_t> ticks;
  form::TTimer timer("Timer3", 400, [&] { ticks.push_back(clock.now()); });
  timer.setEnabled(true);
  clock.advance(500);
  timer.setEnabled(false);
  clock.advance(2000);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{400}));
  timer.tick();  // a tick that was already on its way when the timer stopped
  EXPECT_EQ(ticks.size(), 1u);

  timer.setEnabled(true);  // at 2500
  EXPECT_EQ(timer.period(), 2u);
  clock.advance(399);
  EXPECT_EQ(ticks.size(), 1u);
  clock.advance(1);
  EXPECT_EQ(ticks.back(), 2900);
}

TEST(TimerRecord, TimersHandOverInTimeOrder) {
  // Two timers that stop themselves and start each other, as the blinking notice does.
  form::ManualClock clock;
  std::vector<std::string> events;
  form::TTimer* on = nullptr;
  form::TTimer* off = nullptr;
  form::TTimer show("Show", 400, [&] {
    events.push_back("show@" + std::to_string(clock.now()));
    on->setEnabled(false);
    off->setEnabled(true);
  });
  form::TTimer hide("Hide", 300, [&] {
    events.push_back("hide@" + std::to_string(clock.now()));
    off->setEnabled(false);
    on->setEnabled(true);
  });
  on = &show;
  off = &hide;
  show.setEnabled(true);
  clock.advance(1500);
  EXPECT_EQ(events, (std::vector<std::string>{"show@400", "hide@700", "show@1100", "hide@1400"}));
}

// --- Memos and surfaces --------------------------------------------------------------------

TEST(MemoRecord, LinesAndWholeText) {
  form::TMemo memo("Memo3", Bounds{}, nullptr);
  EXPECT_EQ(memo.lines(), std::vector<std::string>{""});
  EXPECT_EQ(memo.text(), "");

  memo.clearLines();
  EXPECT_TRUE(memo.lines().empty());
  const auto revision = memo.revision();
  memo.clearLines();  // nothing left to clear
  EXPECT_EQ(memo.revision(), revision);

  memo.addLine("a");
  memo.addLine("");
  memo.addLine("b");
  EXPECT_EQ(memo.lines(), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(memo.text(), "a\n\nb");

  memo.setText("x\ny\n");
  EXPECT_EQ(memo.lines(), (std::vector<std::string>{"x", "y", ""}));
  EXPECT_EQ(memo.text(), "x\ny\n");
  memo.setText("");
  EXPECT_EQ(memo.lines(), std::vector<std::string>{""});
}

TEST(ImageRecord, HasNoPictureUntilDrawnOnAndKeepsItWhenHidden) {
  form::TImage image("Image1", Bounds{8, 1, 481, 505}, nullptr);
  EXPECT_FALSE(image.hasPicture());
  EXPECT_EQ(image.picture(), nullptr);

  render::Canvas& canvas = image.canvas();
  EXPECT_TRUE(image.hasPicture());
  EXPECT_EQ(canvas.width(), 481);
  EXPECT_EQ(canvas.height(), 505);
  EXPECT_EQ(canvas.pixel(240, 250), render::White);

  canvas.SetPen(render::PenStyle::Solid, 1, render::Red);
  canvas.MoveToPoint(10, 10);
  canvas.LineToPoint(20, 10);
  image.hide();
  EXPECT_EQ(&image.canvas(), &canvas);  // the same picture, not a fresh one
  EXPECT_EQ(image.picture()->pixel(15, 10), render::Red);
}

// --- Text colours ---------------------------------------------------------------------------

// The darkened values are those the page computed for itself before the records decided them.
TEST(TextColour, DarkenedKeepingItsHueOnlyUntilItReads) {
  const struct {
    const char* name;
    render::Rgb colour, background, shown;
  } cases[] = {
      {"black on white", render::Black, render::White, render::Black},
      {"blue on white (8.6 to 1)", render::Blue, render::White, render::Blue},
      {"maroon on white", {128, 0, 0}, render::White, {128, 0, 0}},
      {"black on the face", render::Black, form::WindowFace, render::Black},
      // 4.0 to 1: two steps of 5 %.
      {"red on white", render::Red, render::White, {0xe5, 0, 0}},
      {"red on the face", render::Red, form::WindowFace, {0xce, 0, 0}},
      {"green on white", {0, 255, 0}, render::White, {0, 0x85, 0}},
      // Each step rounds every channel down: fifteen steps from 255.
      {"white on white", render::White, render::White, {0x71, 0x71, 0x71}},
      // Black cannot be darkened: the steps run out and it stays.
      {"black on black", render::Black, render::Black, render::Black},
  };
  for (const auto& c : cases) {
    const render::Rgb shown = form::readableOn(c.colour, c.background);
    EXPECT_EQ(shown, c.shown) << c.name << ": " << int(shown.r) << "," << int(shown.g) << "," << int(shown.b);
  }
}

TEST(TextColour, OfAControlIsReadOnWhatItsTextStandsOn) {
  form::TLabel plain("Label1", Bounds{}, nullptr), opaque("Label2", Bounds{}, nullptr, true);
  form::TEdit edit("Edit1", Bounds{}, nullptr);
  form::TMemo memo("Memo1", Bounds{}, nullptr);
  form::TListBox list("ListBox1", Bounds{}, nullptr, {"a"}, 12);
  form::TComboBox combo("ComboBox1", Bounds{}, nullptr, {"a"});
  form::TButton button("Button1", Bounds{}, nullptr);
  form::TCheckBox check("CheckBox1", Bounds{}, nullptr, "x");
  const struct {
    form::TControl* control;
    render::Rgb background;
  } cases[] = {
      {&plain, form::WindowFace}, {&opaque, render::White}, {&edit, render::White},   {&memo, render::White},
      {&list, render::White},     {&combo, render::White},  {&button, form::WindowFace}, {&check, form::WindowFace},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(form::textBackground(*c.control), c.background) << c.control->Name();
    EXPECT_EQ(form::readableTextColour(*c.control), render::Black) << c.control->Name();
    c.control->setFontColor(render::Red);
    EXPECT_EQ(form::readableTextColour(*c.control), form::readableOn(render::Red, c.background)) << c.control->Name();
    // The record keeps the program's own colour, which the pictures composed of it draw.
    EXPECT_EQ(c.control->fontColor(), render::Red) << c.control->Name();
  }
}

}  // namespace
