#pragma once
// A window as state: its caption, client size, controls in stacking order and menu, shown
// or hidden, and the host, the one door to what only a skin or the machine has.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "form/Controls.h"
#include "info/Surprise.h"
#include "model/Real.h"
#include "render/Composition.h"

namespace form {

inline constexpr int IDOK = 1;

enum class MessageKind { Warning, Exception, Information };

struct ShownMessage {
  MessageKind kind;
  std::string caption;
  std::string text;
};

// What the windows need from the machine and the skin that shows them.
class Host {
 public:
  virtual ~Host() = default;
  // Shows a modal message owned by the main window, after mirroring every window as it is
  // now, and returns once the user closed it: IDOK for the one-button boxes.
  virtual int showMessage(const ShownMessage& message) = 0;
  // The date and time as a day count: days since 1899-12-30, the fraction the time of day.
  virtual double nowDayCount() = 0;
  // The calendar time in whole seconds.
  virtual std::int64_t nowSeconds() = 0;
  // Milliseconds from an arbitrary origin on a clock that only moves forward, at the pace of
  // real time: what a wait measures, since the calendar clock may be set back or on while it
  // runs (a change of daylight saving time, a correction).
  virtual std::int64_t monotonicMs() = 0;
  // The facts the surprise item reads; empty when the system cannot tell.
  virtual std::optional<info::MemoryFigures> memoryStatus() = 0;
  virtual std::optional<int> platformFamily() = 0;
  virtual std::string systemName() = 0;
  // Mirrors every window as it is now, then processes pending events, sleeping until one
  // arrives or the day count `until` has passed.
  virtual void processMessages(double until) = 0;
  // A window record is about to go away: whatever shows it must let go of it.
  virtual void windowDestroyed(const class TForm& /*window*/) {}

  // Offers `content` to be saved under a name the user chooses (`suggestedName` first); the
  // skin never writes over a file without asking and says so when writing fails. Returns the
  // name of the file written (the page: of the download offered), nothing when the user
  // cancelled or the writing failed, so that the window can confirm what was saved.
  virtual std::optional<std::string> saveFile(const std::string& suggestedName, const std::string& content) = 0;
  // The same for a picture: the SVG document drawn as PNG, `scale` times the size the document
  // gives (1 or 2: at the size it is shown, or twice it for a projector or a printed report).
  virtual std::optional<std::string> savePicture(const std::string& suggestedName, const std::string& svgDocument,
                                                 int scale) = 0;
  // The same for a picture of pixels, encoded as PNG.
  virtual std::optional<std::string> saveImage(const std::string& suggestedName, const render::Image& image) = 0;
  // Whether the text reached the clipboard.
  virtual bool copyText(const std::string& text) = 0;

  // The projection: how large the windows are shown, in percent of the size they are laid out
  // at (100, 150, 200), for the back of a lecture hall. 0 where the skin has none to offer (the
  // page, which scales with the browser).
  virtual int projection() { return 0; }
  // Remembers a projection between runs. True when the windows take it at once, false when
  // they take it at the next start.
  virtual bool setProjection(int /*percent*/) { return false; }
  // The language the user chose in the windows, remembered between runs; nothing when the user
  // never chose, and then the system's (the browser's) language tag decides: "ja_JP.UTF-8",
  // "en-US", "C".
  virtual std::optional<text::Language> chosenLanguage() { return std::nullopt; }
  virtual void rememberLanguage(text::Language /*language*/) {}
  virtual std::string languageTag() { return "ja"; }
};

// The conversion error of the number parser: a text that is not a number stops the
// handler at that edit, and the event's entry shows the message.
// Keeps its message whole: it quotes an entry, which may hold a NUL that what() would end at.
class EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(const std::string& message) : std::runtime_error(message), message_(message) {}
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

// Parses an edit's text with the 64-bit significand, reading the full-width digits, signs
// (＋ －), point (．) and exponent letter (ｅ Ｅ) of a Japanese input method as their ASCII
// twins; throws EConvertError "'<text>' は浮動小数点数ではありません", quoting the text as
// typed, for a text that is still not a number.
model::Real StrToFloat(std::string_view text);

// General format with 15 significant digits.
std::string FloatToStr(model::Real value);

// What kind of window a record is, which decides its frame and how it comes and goes:
//   Main    the main window: menu bar, fixed size, centred when first shown; closing it ends
//           the program.
//   Dialog  a fixed-size box with a title and a close button; Enter presses its default
//           button and Escape is no way out (see TForm::pressKey).
//   Splash  frameless and fixed, centred.
//   Tool    a sizeable window: its controls keep their place when it is resized, unless the
//           window lays them out for its size (TForm::resized).
// Dialogs and tool windows open where they were last closed.
enum class WindowKind { Main, Dialog, Splash, Tool };

// The keys a window answers itself, before the control with the focus.
enum class WindowKey { Enter, Escape };

class TForm : public TObject {
 public:
  TForm(Host& host, WindowKind kind, std::string name, std::string caption, int clientWidth, int clientHeight);
  ~TForm() override;

  WindowKind kind() const { return kind_; }
  // A key pressed anywhere in the window: true when the window's rules answered it (a dialog's
  // Enter presses its default button, its Escape does nothing; Escape closes a window that
  // closes on it), false to leave the key to the control with the focus.
  // `focus` is the control with the focus, when the skin knows it: Enter in an entry is
  // the window's to answer (enterInEntry).
  bool pressKey(WindowKey key, const TControl* focus = nullptr);

  Host& host() const { return host_; }
  const std::string& Caption() const { return caption_.shown(); }
  // Grows whenever the caption reads differently.
  std::uint64_t captionRevision() const { return captionRevision_; }

  // Shows every window in `language`: each control's captions, the menus, the window captions,
  // then what each window composed of values and words itself (languageChanged).
  static void changeLanguage(text::Language language);
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  // The smallest client area a sizeable window can be given; 0 for no limit.
  int MinClientWidth() const { return minClientWidth_; }
  int MinClientHeight() const { return minClientHeight_; }
  // The user gave a sizeable window another size (the skin tells, in the window's own
  // pixels): it lays its controls out for it. A size below the least is taken as the least.
  void resized(int clientWidth, int clientHeight);
  // The controls in creation order, which is also their stacking order among siblings.
  const std::vector<std::unique_ptr<TControl>>& controls() const { return controls_; }
  const std::vector<std::unique_ptr<TTimer>>& timers() const { return timers_; }
  // The windowed controls in the order Tab visits them; empty for the system's own order.
  std::vector<TControl*> tabOrder;
  // The menu bar; empty for windows without one.
  TMenuItem& menu() { return menu_; }
  const TMenuItem& menu() const { return menu_; }

  bool isVisible() const { return visible_; }
  // Shows the window modelessly and brings it to the front; showing it while it is open
  // only brings it to the front.
  void Show();
  // Hides the window; it keeps its state.
  void Close();
  // Counts the requests to bring the window to the front.
  std::uint64_t raiseCount() const { return raiseCount_; }

  // What a screen reader is to say once, unasked, as it happens: a report has arrived. The
  // notice that shows it blinks for seconds; the announcement is made once, at its start.
  // `serial` grows with every announcement, so that a skin says each one once.
  struct Announcement {
    std::uint64_t serial = 0;
    std::string text;  // in the language in force when it was made
  };
  const Announcement& announcement() const { return announcement_; }

  // Runs an event's handler: a conversion error, or any other failure, is shown and the
  // program goes on.
  void guarded(const std::function<void()>& handler);

  // Every window alive, in creation order (a skin finds the windows to show here).
  static const std::vector<TForm*>& all();
  // Tells this window from every other one created before or after, even one of the same
  // name at the same address.
  std::uint64_t serial() const { return serial_; }

 protected:
  template <class T, class... Args>
  T* add(Args&&... args) {
    controls_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    return static_cast<T*>(controls_.back().get());
  }
  TTimer* addTimer(std::string name, int intervalMs, std::function<void()> onTimer);
  // Makes the size the window is built at its least size too.
  void keepMinimumSize() {
    minClientWidth_ = clientWidth_;
    minClientHeight_ = clientHeight_;
  }
  // Places the controls for the client size after a resize; by default they keep their place.
  virtual void layOut() {}
  // Enter was pressed in an entry of this window: true when the window answered it (pressed
  // the button the entry's analysis is for).
  virtual bool enterInEntry(const TEdit& /*entry*/) { return false; }
  // The language changed and the fixed captions are already shown in it: a window writes again
  // what it composed itself (results with words in them, its pictures' texts).
  virtual void languageChanged() {}
  // Set by a window that Escape closes, as a viewer window one glances at and puts away.
  bool closesOnEscape_ = false;
  void announce(std::string text) { announcement_ = {announcement_.serial + 1, std::move(text)}; }

 private:
  Host& host_;
  const WindowKind kind_;
  Translated caption_;
  std::uint64_t captionRevision_ = 0;
  int clientWidth_, clientHeight_;
  int minClientWidth_ = 0, minClientHeight_ = 0;
  std::vector<std::unique_ptr<TControl>> controls_;
  std::vector<std::unique_ptr<TTimer>> timers_;
  TMenuItem menu_{"", ""};
  bool visible_ = false;
  std::uint64_t raiseCount_ = 0;
  Announcement announcement_;
  std::uint64_t serial_;
};

}  // namespace form
