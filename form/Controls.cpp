/*
 * Holds the state of controls, timers and menu items and changes it by one pattern: a setter
 * returns early when nothing differs, otherwise stores the value and raises the record's revision,
 * which tells a skin what to show again. Setters called by the program run no handler, except that
 * an edit reports each real change of its text. The user's actions go through separate entries
 * that end by running the handler, so it reads the new state. Timers attach to whichever manual
 * clock is active when they are built.
 */
#include "form/Controls.h"

#include <algorithm>
#include <cmath>

namespace form {

namespace {

// The relative luminance of an sRGB colour, with the 0.03928 threshold WCAG 2 writes.
double luminance(Rgb c) {
  // Undoes the sRGB gamma so that the channels can be weighted as light: 236 is 0.925 of full
  // scale but only about 0.84 in linear terms.
  const auto linear = [](std::uint8_t channel) {
    const double v = channel / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The order of the arguments does not matter, since the lighter one goes on top; the result runs
// from 1 for equal luminances to 21 for black and white.
double contrast(Rgb a, Rgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

Rgb readableOn(Rgb colour, Rgb background) {
  constexpr int MaxSteps = 40;
  const auto darker = [](std::uint8_t channel) { return static_cast<std::uint8_t>(std::floor(channel * 0.95)); };
  // Pure red on white starts just under 4.0; one step takes 255 to 242 (about 4.4), the next to
  // 229 (about 4.8), where it stops. The step limit ends the loop where darkening cannot reach
  // 4.5, as on a black background.
  for (int step = 0; step < MaxSteps && contrast(colour, background) < 4.5; ++step)
    colour = {darker(colour.r), darker(colour.g), darker(colour.b)};
  return colour;
}

Rgb textBackground(const TControl& control) {
  switch (control.kind()) {
    // The cast relies on kind Label being given to TLabel objects only.
    case ControlKind::Label: return static_cast<const TLabel&>(control).opaqueWhite ? render::White : WindowFace;
    case ControlKind::Edit:
    case ControlKind::Memo:
    case ControlKind::ListBox:
    case ControlKind::ComboBox: return render::White;
    default: return WindowFace;
  }
}

Rgb readableTextColour(const TControl& control) { return readableOn(control.fontColor(), textBackground(control)); }

TControl::TControl(ControlKind kind, std::string name, Bounds bounds, TControl* parent)
    : TObject(std::move(name)), kind_(kind), parent_(parent), bounds_(bounds) {}

void TControl::setTop(int top) {
  if (top == bounds_.top) return;
  bounds_.top = top;
  changed();
}

void TControl::setBounds(const Bounds& bounds) {
  if (bounds == bounds_) return;
  bounds_ = bounds;
  changed();
}

void TControl::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  changed();
}

void TControl::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  changed();
}

void TControl::setFont(const FontSpec& font) {
  if (font == font_) return;
  font_ = font;
  changed();
}

void TControl::setFontColor(Rgb color) {
  if (color == fontColor_) return;
  fontColor_ = color;
  changed();
}

void TControl::setDescription(std::string_view description) {
  if (description == description_) return;
  description_ = description;
  changed();
}

void TLabel::setCaption(std::string_view caption) {
  // The key is stored before the comparison, so written() is right even when the shown text stays
  // the same. retranslate() comes back through here with that key.
  key_ = caption;
  const std::string_view shown = text::tr(key_);
  if (shown == caption_) return;
  caption_ = shown;
  changed();
}

void TEdit::setText(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  changed();
  // Runs last, so the handler reads the new text. A handler that sets the text again re-enters
  // here, and the comparison above ends the recursion once the text settles.
  if (onChange) onChange();
}

// For "ab\ncdEF" with the cursor at 5, the break is at 2 and "EF" stood after the insertion: the
// result is "abEF" and the cursor becomes 2. Without a break, text and cursor stay as they are.
std::string TEdit::firstLineOfInsertion(std::string_view text, std::size_t& cursor) {
  const std::size_t lineBreak = text.find_first_of("\r\n");
  if (lineBreak == std::string_view::npos) return std::string(text);
  // A cursor at or before the break marks no tail to keep, so everything from the break on is
  // dropped. The min keeps substr from throwing on a cursor past the end.
  const std::size_t insertionEnd = cursor > lineBreak ? std::min(cursor, text.size()) : text.size();
  std::string kept(text.substr(0, lineBreak));
  kept += text.substr(insertionEnd);
  cursor = lineBreak;
  return kept;
}

void TButton::setText(std::string_view caption) {
  key_ = caption;
  const std::string_view shown = text::tr(key_);
  if (shown == caption_) return;
  caption_ = shown;
  changed();
}

void TButton::setDown(bool down) {
  if (down == down_) return;
  down_ = down;
  changed();
}

void TButton::click() {
  if (isEnabled() && Visible() && onClick) onClick();
}

void TCheckBox::setChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  changed();
}

void TCheckBox::click() {
  if (!isEnabled() || !Visible()) return;
  setChecked(!checked_);
  if (onClick) onClick();
}

void TTrackBar::setRange(int min, int max) {
  // std::clamp below needs min <= max. With position 8 in 0..10, a new range of 0..5 moves the
  // position to 5.
  max = std::max(min, max);
  if (min == min_ && max == max_) return;
  min_ = min;
  max_ = max;
  position_ = std::clamp(position_, min_, max_);
  changed();
}

void TTrackBar::setPosition(int position) {
  position = std::clamp(position, min_, max_);
  if (position == position_) return;
  position_ = position;
  changed();
}

void TTrackBar::setFrequency(int frequency) {
  frequency = std::max(frequency, 0);
  if (frequency == frequency_) return;
  frequency_ = frequency;
  changed();
}

int TTrackBar::PageSize() const {
  // In 64 bits: the span of the widest range does not fit an int.
  const long long span = static_cast<long long>(max_) - min_;
  // Adding 5 before dividing rounds to the nearest step: a span of 24 gives 2, 25 gives 3, and 4
  // would give 0 and is raised to 1.
  return static_cast<int>(std::max(1LL, (span + 5) / 10));
}

void TTrackBar::moveTo(int position) {
  if (!isEnabled() || !Visible()) return;
  // The stored position is compared, not the argument, because setPosition clamps: moving to 12
  // while already at a Max of 10 runs no event.
  const int before = position_;
  setPosition(position);
  if (position_ != before && onChange) onChange();
}

void TComboBox::setItemIndex(int index) {
  if (index < -1 || index >= count() || index == itemIndex_) return;
  itemIndex_ = index;
  changed();
}

void TComboBox::choose(int index) {
  if (!isEnabled() || !Visible() || index < 0 || index >= count() || index == itemIndex_) return;
  setItemIndex(index);
  if (onChange) onChange();
}

std::string TMemo::text() const {
  std::string whole;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i) whole += '\n';
    whole += lines_[i];
  }
  return whole;
}

void TMemo::clearLines() {
  if (lines_.empty()) return;
  lines_.clear();
  changed();
}

// A new memo already holds one empty line, so a line added without clearLines() first becomes the
// second.
void TMemo::addLine(std::string_view line) {
  lines_.emplace_back(line);
  changed();
}

// Always yields at least one line: an empty text gives one empty line, unlike clearLines(), which
// leaves none. "a\n" gives "a" and an empty line.
void TMemo::setText(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (lines == lines_) return;
  lines_ = std::move(lines);
  changed();
}

void TListBox::setItemIndex(int index) {
  if (index < -1 || index >= count() || index == itemIndex_) return;
  itemIndex_ = index;
  changed();
}

void TListBox::clickItem(int row) {
  if (row < 0 || row >= count()) return;
  // Does nothing for the row already selected, yet the click event below still runs.
  setItemIndex(row);
  if (onClick) onClick();
}

void TListBox::pressKey(ListKey key) {
  if (count() == 0) return;
  const int last = count() - 1;
  // A height of 100 with rows of 16 makes a page of 6, and the page keys move by 5, so one row of
  // the old page remains in view. The inner max avoids dividing by zero.
  const int page = std::max(1, height() / std::max(1, itemHeight_));
  const int current = itemIndex_;
  int next = current;
  switch (key) {
    case ListKey::Up: next = current < 0 ? 0 : std::max(0, current - 1); break;
    case ListKey::Down: next = std::min(last, current + 1); break;
    case ListKey::Home: next = 0; break;
    case ListKey::End: next = last; break;
    case ListKey::PageUp: next = current < 0 ? 0 : std::max(0, current - (page - 1)); break;
    case ListKey::PageDown: next = std::min(last, std::max(0, current) + (page - 1)); break;
    case ListKey::Space:
    case ListKey::Enter: next = current < 0 ? 0 : current; break;
  }
  setItemIndex(next);
  if (onClick) onClick();
}

void TSvg::setDocument(std::string document) {
  if (document == document_) return;
  document_ = std::move(document);
  changed();
}

render::Canvas& TImage::canvas() {
  if (!canvas_) {
    canvas_ = std::make_unique<render::Canvas>(width(), height());
    // Having a picture at all is a change of the record. Later calls return the same canvas, at
    // the size the control had on the first call.
    changed();
  }
  return *canvas_;
}


namespace {
ManualClock* activeClock = nullptr;
}

TTimer::TTimer(std::string name, int intervalMs, std::function<void()> onTimer)
    : TObject(std::move(name)), interval_(intervalMs), onTimer_(std::move(onTimer)), clock_(activeClock) {
  if (clock_) clock_->timers_.push_back(this);
}

TTimer::~TTimer() {
  // Keeps the clock from holding a dead pointer; the clock's destructor clears clock_ in turn, so
  // either may be destroyed first.
  if (clock_) std::erase(clock_->timers_, this);
}

void TTimer::setEnabled(bool enabled) {
  if (enabled == enabled_) return;  // no restart of a running period
  enabled_ = enabled;
  if (enabled_) {
    // The count tells a skin to restart its timer, while due_ serves the manual clock. Stopping
    // leaves due_ stale, which does not matter because advance() skips disabled timers and
    // enabling sets it anew.
    ++period_;
    if (clock_) due_ = clock_->now() + interval_;
  }
}

void TTimer::tick() {
  if (enabled_ && onTimer_) onTimer_();
}

ManualClock::ManualClock() { activeClock = this; }

ManualClock::~ManualClock() {
  for (TTimer* t : timers_) t->clock_ = nullptr;
  if (activeClock == this) activeClock = nullptr;
}

// The earliest due timer is looked up afresh each round, since a handler may start, stop or create
// timers. A timer of 50 ms enabled at 0 fires at 50 and 100 during advance(120) and is next due at
// 150. Intervals must be above zero for due_ to pass the target.
void ManualClock::advance(std::int64_t ms) {
  const std::int64_t target = now_ + ms;
  for (;;) {
    TTimer* next = nullptr;
    for (TTimer* t : timers_)
      if (t->enabled_ && t->due_ <= target && (!next || t->due_ < next->due_)) next = t;
    if (!next) break;
    // Time and the next due moment are set before the tick, so a timer enabled by the handler
    // counts from this moment and a restart's own due_ is not overwritten.
    now_ = next->due_;
    next->due_ += next->interval_;
    next->tick();
  }
  now_ = target;
}

void TMenuItem::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  ++revision_;
}

void TMenuItem::setChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  ++revision_;
  // Unchecking stops here, which keeps the calls below from spreading through the group; it may
  // also leave a group with nothing checked.
  if (!checked || mark != MenuMark::Radio || !parent_) return;
  // The group: the radio items next to this one, up to a separator or another kind of item.
  const auto& siblings = parent_->items_;
  const auto at = std::find_if(siblings.begin(), siblings.end(), [this](const auto& item) { return item.get() == this; });
  const auto inGroup = [](const std::unique_ptr<TMenuItem>& item) { return item->mark == MenuMark::Radio; };
  // Walks outward both ways from this item. In R1, R2, separator, R3, checking R2 unchecks R1 and
  // leaves R3 alone.
  for (auto it = at; it != siblings.begin() && inGroup(*(it - 1));) (*--it)->setChecked(false);
  for (auto it = at + 1; it != siblings.end() && inGroup(*it); ++it) (*it)->setChecked(false);
}

void TMenuItem::trigger() {
  if (enabled_ && onClick) onClick();
}

void TMenuItem::retranslate() {
  if (caption_.retranslate()) ++revision_;
  // Each item raises its own revision, so a parent's revision says nothing about the items below
  // it.
  for (const auto& item : items_) item->retranslate();
}

// The returned pointer stays valid as the list grows, because the vector moves only the owning
// pointers. The parent link set here is what lets setChecked() find the neighbours.
TMenuItem* TMenuItem::add(std::string name, std::string caption, MenuMark mark) {
  items_.push_back(std::make_unique<TMenuItem>(std::move(name), std::move(caption), mark));
  items_.back()->parent_ = this;
  return items_.back().get();
}

}  // namespace form
