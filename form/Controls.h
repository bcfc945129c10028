#pragma once
// The controls of the windows as plain state records, with the rules of the old form
// library that the handlers rely on: an edit's change event runs only on a real change, a
// list box runs its click event on every selection (also of the selected item), enabling an
// enabled timer is no restart, a hidden surface keeps its picture.
//
// Every real change of a record raises its revision, so that a skin mirrors only what
// changed; what cannot change after construction (an edit being read-only, a memo's border,
// a panel's bevel...) is a constructor argument held const, so no later write can miss the
// screen. Nothing here knows how a control is drawn. Texts are UTF-8.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "render/Canvas.h"
#include "text/Language.h"

namespace form {

using render::Rgb;

// What raised an event; handlers take it as their one argument and do not read it.
class TObject {
 public:
  explicit TObject(std::string name) : name_(std::move(name)) {}
  virtual ~TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

// A text the program fixed, kept as written and shown in the language in force.
class Translated {
 public:
  Translated(std::string written = {}) : written_(std::move(written)), shown_(text::tr(written_)) {}
  const std::string& shown() const { return shown_; }
  // True when it reads differently in the language now in force.
  bool retranslate() {
    std::string now(text::tr(written_));
    if (now == shown_) return false;
    shown_ = std::move(now);
    return true;
  }

 private:
  std::string written_;
  std::string shown_;
};

// Texts the program fixed, kept as written and shown in the language in force.
class TranslatedList {
 public:
  TranslatedList(std::vector<std::string> written = {}) : written_(std::move(written)) { retranslate(); }
  const std::vector<std::string>& shown() const { return shown_; }
  bool retranslate() {
    std::vector<std::string> now;
    now.reserve(written_.size());
    for (const auto& w : written_) now.emplace_back(text::tr(w));
    if (now == shown_) return false;
    shown_ = std::move(now);
    return true;
  }

 private:
  std::vector<std::string> written_;
  std::vector<std::string> shown_;
};

struct Bounds {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Bounds&) const = default;
};

struct FontSpec {
  int pixelSize = 12;
  bool bold = false;
  bool italic = false;
  bool operator==(const FontSpec&) const = default;
};

enum class ControlKind {
  Label, Edit, Button, GroupBox, Memo, ListBox, Image, Shape, Panel, Svg, CheckBox, TrackBar, ComboBox
};

class TControl : public TObject {
 public:
  TControl(ControlKind kind, std::string name, Bounds bounds, TControl* parent);
  ControlKind kind() const { return kind_; }
  TControl* Parent() const { return parent_; }

  // Position and size in the parent's client coordinates.
  const Bounds& bounds() const { return bounds_; }
  int x() const { return bounds_.left; }
  int y() const { return bounds_.top; }
  int width() const { return bounds_.width; }
  int height() const { return bounds_.height; }
  void setTop(int top);
  int Top() const { return bounds_.top; }
  // A window that lays its controls out anew for its size moves and sizes them here; a label
  // still takes the size of its caption.
  void setBounds(const Bounds& bounds);

  bool isHidden() const { return !visible_; }
  bool Visible() const { return visible_; }
  void setVisible(bool visible);
  void show() { setVisible(true); }
  void hide() { setVisible(false); }

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);

  const FontSpec& font() const { return font_; }
  void setFont(const FontSpec& font);
  Rgb fontColor() const { return fontColor_; }
  void setFontColor(Rgb color);

  // What the control shows, told in words for one who cannot see it (a screen reader reads it
  // as the control's description): a picture's numbers as a sentence. Empty for most controls.
  const std::string& description() const { return description_; }
  void setDescription(std::string_view description);

  // Grows on every real change of the record.
  std::uint64_t revision() const { return revision_; }

  // What a screen reader calls the control where no caption of its own or label beside it
  // names it (a memo, a list, a picture), as written in Japanese; form/Access.h decides the
  // names the skins give, from this and the labels around the control.
  const std::string& spokenName() const { return spokenName_; }
  void setSpokenName(std::string japanese) {
    spokenName_ = std::move(japanese);
    changed();
  }

  // The language changed: a control shows its captions anew in it. What the program wrote as
  // Japanese is kept as written, so that it can be shown again in either language; what the
  // user typed is never translated.
  virtual void retranslate() {}

 protected:
  void changed() { ++revision_; }

 private:
  ControlKind kind_;
  TControl* parent_;
  Bounds bounds_;
  bool visible_ = true;
  bool enabled_ = true;
  FontSpec font_;
  Rgb fontColor_{0, 0, 0};
  std::string spokenName_;
  std::string description_;
  std::uint64_t revision_ = 1;
};

// A label sizes itself to its caption (the skin measures it); an opaque one paints its
// background white.
class TLabel : public TControl {
 public:
  TLabel(std::string name, Bounds bounds, TControl* parent, bool opaqueWhite = false)
      : TControl(ControlKind::Label, std::move(name), bounds, parent), opaqueWhite(opaqueWhite) {}
  const std::string& text() const { return caption_; }
  const std::string& Caption() const { return caption_; }
  void setCaption(std::string_view caption);
  // The caption as the program wrote it (Japanese), whatever language shows it.
  const std::string& written() const { return key_; }
  const bool opaqueWhite;
  void retranslate() override { setCaption(std::string(key_)); }

 private:
  std::string key_;
  std::string caption_;
};

// A single-line edit. Its change event runs whenever its text really changes, typed or set
// by the program; setting the text it already has runs nothing.
class TEdit : public TControl {
 public:
  TEdit(std::string name, Bounds bounds, TControl* parent, bool readOnly = false)
      : TControl(ControlKind::Edit, std::move(name), bounds, parent), readOnly(readOnly) {}
  const std::string& text() const { return text_; }
  void setText(std::string_view text);
  void clear() { setText({}); }
  const bool readOnly;
  std::function<void()> onChange;

  // What a single-line edit keeps of an insertion that holds a line break: the text before
  // the break, and whatever stood after the insertion (`cursor`, the end of the insertion).
  // Returns the text to keep and moves `cursor` to where the break was.
  static std::string firstLineOfInsertion(std::string_view text, std::size_t& cursor);

 private:
  std::string text_;
};

class TButton : public TControl {
 public:
  TButton(std::string name, Bounds bounds, TControl* parent, bool isDefault = false)
      : TControl(ControlKind::Button, std::move(name), bounds, parent), isDefault(isDefault) {}
  const std::string& text() const { return caption_; }
  void setText(std::string_view caption);
  // A click reaches the handler only while the button can be pressed.
  void click();
  std::function<void()> onClick;
  const bool isDefault;  // Enter in its window presses it
  // Shown pressed in: the choice in force among a row of buttons (the page on show). It can
  // still be clicked.
  bool isDown() const { return down_; }
  void setDown(bool down);
  void retranslate() override { setText(std::string(key_)); }

 private:
  std::string key_;
  std::string caption_;
  bool down_ = false;
};

// A check box: a choice that is on or off, its caption beside the box. A click turns it over
// and then runs the handler, while it can be pressed.
class TCheckBox : public TControl {
 public:
  TCheckBox(std::string name, Bounds bounds, TControl* parent, std::string caption)
      : TControl(ControlKind::CheckBox, std::move(name), bounds, parent), caption_(std::move(caption)) {}
  void retranslate() override {
    if (caption_.retranslate()) changed();
  }
  const std::string& Caption() const { return caption_.shown(); }
  bool Checked() const { return checked_; }
  // In code: no click event.
  void setChecked(bool checked);
  void click();
  std::function<void()> onClick;

 private:
  Translated caption_;
  bool checked_ = false;
};

// A horizontal slider over the whole numbers Min..Max. The program sets its position without
// an event; the user moves it as each skin's own slider moves (dragging, a click, the arrow and
// page keys, Home and End), and the change event runs for every position it reaches, also while
// the thumb is still held, so that a handler can show what the new value gives as it moves.
// The position never leaves the range: a value outside it is taken to the nearer end.
class TTrackBar : public TControl {
 public:
  // `caption` names the slider for a screen reader; no skin shows it as text.
  TTrackBar(std::string name, Bounds bounds, TControl* parent, std::string caption = {})
      : TControl(ControlKind::TrackBar, std::move(name), bounds, parent), caption_(std::move(caption)) {}
  const std::string& Caption() const { return caption_.shown(); }
  void retranslate() override {
    if (caption_.retranslate()) changed();
  }
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  // A Max below Min is taken as Min: the range is never empty. The position is taken into the
  // new range without an event, as any change in code.
  void setRange(int min, int max);
  // In code: no change event.
  void setPosition(int position);
  // A tick mark every `frequency` steps from Min; 0 (or less) for none.
  int Frequency() const { return frequency_; }
  void setFrequency(int frequency);
  // How far Page Up and Page Down move it: a tenth of the range to the nearest step, at least
  // one, which is what the browser's range input does by itself, so both skins move alike.
  int PageSize() const;
  // The user moved it: the change event runs when the position really changed, and only while
  // the slider can be moved.
  void moveTo(int position);
  std::function<void()> onChange;

 private:
  Translated caption_;
  int min_ = 0, max_ = 10, position_ = 0;
  int frequency_ = 0;
};

// A drop-down list to choose one of its items from; nothing can be typed into it. The program
// sets the choice without an event; a choice by the user runs the change event when it changed
// the choice, while the list can be used. An index outside the items is refused, from the
// program or the user alike: the choice stays as it was (-1, no choice, only from the program).
class TComboBox : public TControl {
 public:
  // `caption` names the list for a screen reader; no skin shows it as text.
  TComboBox(std::string name, Bounds bounds, TControl* parent, std::vector<std::string> items,
            std::string caption = {})
      : TControl(ControlKind::ComboBox, std::move(name), bounds, parent),
        caption_(std::move(caption)),
        items_(std::move(items)) {}
  const std::string& Caption() const { return caption_.shown(); }
  const std::vector<std::string>& items() const { return items_.shown(); }
  int count() const { return static_cast<int>(items_.shown().size()); }
  int ItemIndex() const { return itemIndex_; }
  void retranslate() override {
    const bool caption = caption_.retranslate();
    if (items_.retranslate() || caption) changed();
  }
  void setItemIndex(int index);  // in code: no change event
  // The user chose item `index`.
  void choose(int index);
  std::function<void()> onChange;

 private:
  Translated caption_;
  TranslatedList items_;
  int itemIndex_ = -1;
};

class TGroupBox : public TControl {
 public:
  TGroupBox(std::string name, Bounds bounds, TControl* parent, std::string caption)
      : TControl(ControlKind::GroupBox, std::move(name), bounds, parent), caption_(std::move(caption)) {}
  const std::string& Caption() const { return caption_.shown(); }
  void retranslate() override {
    if (caption_.retranslate()) changed();
  }

 private:
  Translated caption_;
};

// A frame with a bevel; it holds other controls.
class TPanel : public TControl {
 public:
  TPanel(std::string name, Bounds bounds, TControl* parent, bool raised = false)
      : TControl(ControlKind::Panel, std::move(name), bounds, parent), raised(raised) {}
  const bool raised;  // a raised bevel; otherwise sunken
};

struct MemoStyle {
  bool readOnly = true;
  bool border = false;
  // Its lines are the padded help and surprise texts, which start a visual line at every
  // padding run (see info::paddedLines).
  bool paddedLines = false;
  // A memo laid out as a table: a line's cells are separated by tabs and start at these
  // offsets from the left edge (pixels, one for each cell after the first); a cell wraps
  // within its own column, the last one to the memo's edge. A line without a tab is one
  // cell the memo wide. Empty: tabs are shown as they are.
  std::vector<int> columns = {};
  // Room between two lines, in pixels.
  int lineGap = 0;
};

// A memo with the old line list: Clear, Add, whole text.
class TMemo : public TControl {
 public:
  TMemo(std::string name, Bounds bounds, TControl* parent, MemoStyle style = {})
      : TControl(ControlKind::Memo, std::move(name), bounds, parent),
        readOnly(style.readOnly),
        border(style.border),
        paddedLines(style.paddedLines),
        columns(std::move(style.columns)),
        lineGap(style.lineGap) {}
  const std::vector<std::string>& lines() const { return lines_; }
  std::string text() const;
  void clearLines();
  void addLine(std::string_view line);
  // Replaces the whole text; "\n" separates its lines.
  void setText(std::string_view text);
  // What the user typed into an editable memo, as its whole text.
  void setTextFromUser(std::string_view text) { setText(text); }

  const bool readOnly;
  const bool border;
  const bool paddedLines;
  const std::vector<int> columns;
  const int lineGap;

 private:
  std::vector<std::string> lines_{std::string()};
};

// Keys a list box reacts to.
enum class ListKey { Up, Down, Home, End, PageUp, PageDown, Space, Enter };

// A list box runs its click event on every mouse release over an item, also over the item
// already selected, and on every navigation key even when the selection cannot move; a
// press below the last item does nothing. Setting the selection in code runs nothing.
class TListBox : public TControl {
 public:
  TListBox(std::string name, Bounds bounds, TControl* parent, std::vector<std::string> items, int itemHeight)
      : TControl(ControlKind::ListBox, std::move(name), bounds, parent), items_(std::move(items)), itemHeight_(itemHeight) {}
  const std::vector<std::string>& items() const { return items_.shown(); }
  int count() const { return static_cast<int>(items_.shown().size()); }
  void retranslate() override {
    if (items_.retranslate()) changed();
  }
  int itemHeight() const { return itemHeight_; }
  int ItemIndex() const { return itemIndex_; }
  void setItemIndex(int index);  // in code: no click event

  // A left click released over row `row`; a row outside the items does nothing.
  void clickItem(int row);
  void pressKey(ListKey key);
  std::function<void()> onClick;

 private:
  TranslatedList items_;
  int itemHeight_;
  int itemIndex_ = -1;
};

// A drawing surface. It has no picture until it is first drawn on; a hidden surface keeps
// its picture. The skin copies the part of the picture painted since it last looked (the
// canvas keeps that damage) to the screen.
class TImage : public TControl {
 public:
  TImage(std::string name, Bounds bounds, TControl* parent, std::string resource = {}, bool stretch = false)
      : TControl(ControlKind::Image, std::move(name), bounds, parent), resource(std::move(resource)), stretch(stretch) {}
  bool hasPicture() const { return canvas_ != nullptr; }
  // The picture, created (white, the size of the surface) when it is first drawn on.
  render::Canvas& canvas();
  render::Canvas* picture() const { return canvas_.get(); }

  // A picture the skin supplies instead ("splash": the program's picture), shown at its own
  // size or stretched to the control.
  const std::string resource;
  const bool stretch;

 private:
  std::unique_ptr<render::Canvas> canvas_;
};

// A drawing given as an SVG document (UTF-8), shown at the control's size.
class TSvg : public TControl {
 public:
  TSvg(std::string name, Bounds bounds, TControl* parent) : TControl(ControlKind::Svg, std::move(name), bounds, parent) {}
  const std::string& document() const { return document_; }
  void setDocument(std::string document);

 private:
  std::string document_;
};

// A white shape with a one-pixel black outline: rectangle or rounded rectangle.
class TShape : public TControl {
 public:
  TShape(std::string name, Bounds bounds, TControl* parent, bool rounded)
      : TControl(ControlKind::Shape, std::move(name), bounds, parent), rounded(rounded) {}
  const bool rounded;
};

// The colour a control's text is shown in. The program gives its texts the colours the
// layout was drawn with, and the pictures composed of the controls (the band diagram's
// exports) keep them; shown as text to read, a colour is darkened, its hue kept, until it
// stands 4.5 to 1 from what it is drawn on, the contrast the web's accessibility guidelines
// ask of text: the windows' pure red on white is 4 to 1, hard to read for many.

// The face of the windows behind a text that stands on no white of its own (the page's
// windows are drawn in it, web/style.css).
inline constexpr Rgb WindowFace{0xec, 0xec, 0xec};

// `colour` darkened in steps of 5 % of each channel (rounded down), at most 40 steps, until
// its contrast with `background` is 4.5 to 1 or more; as it is when it already stands so.
// The contrast is WCAG 2's: (L1 + 0.05) / (L2 + 0.05) of the lighter and the darker
// relative luminance.
Rgb readableOn(Rgb colour, Rgb background);

// What a control's text is drawn on: white in an entry, a memo, a list, a drop-down list and
// an opaque label, the window's face elsewhere.
Rgb textBackground(const TControl& control);

// The control's own colour as it is shown to read: readableOn(fontColor(), textBackground()).
Rgb readableTextColour(const TControl& control);

class ManualClock;

// A timer as state: an interval, an Enabled flag and a tick entry. Setting Enabled to the
// value it already has does nothing: a running period is not restarted. Enabling a stopped
// timer starts a new period, which the skin (or a test's manual clock) times.
class TTimer : public TObject {
 public:
  TTimer(std::string name, int intervalMs, std::function<void()> onTimer);
  ~TTimer() override;
  bool Enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  int Interval() const { return interval_; }
  // Counts the periods started; a skin restarts its system timer when this changes.
  std::uint64_t period() const { return period_; }
  // One period has run out: the handler runs if the timer is still enabled.
  void tick();

 private:
  friend class ManualClock;
  int interval_;
  bool enabled_ = false;
  std::uint64_t period_ = 0;
  std::function<void()> onTimer_;
  ManualClock* clock_;
  std::int64_t due_ = 0;
};

// Tests hand the timers created while it lives to a manual clock and advance time by hand.
class ManualClock {
 public:
  ManualClock();
  ~ManualClock();
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;
  // Fires every tick that falls due within the next `ms` milliseconds, in time order.
  void advance(std::int64_t ms);
  std::int64_t now() const { return now_; }

 private:
  friend class TTimer;
  std::int64_t now_ = 0;
  std::vector<TTimer*> timers_;
};

// How a menu item shows that it is in force: not at all, or with the round mark of one choice
// among its neighbours (the radio items between two separators), the one checked.
enum class MenuMark { None, Radio };

// A menu item or a menu: caption with its mnemonic, enabled flag, items below it.
class TMenuItem : public TObject {
 public:
  TMenuItem(std::string name, std::string caption, MenuMark mark = MenuMark::None)
      : TObject(std::move(name)), mark(mark), caption_(std::move(caption)) {}
  const std::string& Caption() const { return caption_.shown(); }
  bool isSeparator() const { return caption_.shown() == "-"; }
  // Shows this item's caption and those of the items under it in the language in force.
  void retranslate();
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  const MenuMark mark;
  // Marked as the choice in force. Checking a radio item unchecks its neighbours in the group.
  bool isChecked() const { return checked_; }
  void setChecked(bool checked);
  // Chosen by the user: the handler runs only while the item is enabled.
  void trigger();
  std::function<void()> onClick;
  TMenuItem* add(std::string name, std::string caption, MenuMark mark = MenuMark::None);
  const std::vector<std::unique_ptr<TMenuItem>>& items() const { return items_; }
  std::uint64_t revision() const { return revision_; }

 private:
  Translated caption_;
  bool enabled_ = true;
  bool checked_ = false;
  TMenuItem* parent_ = nullptr;
  std::vector<std::unique_ptr<TMenuItem>> items_;
  std::uint64_t revision_ = 1;
};

}  // namespace form
