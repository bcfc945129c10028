#pragma once
// What changed in the window records since a skin last looked: the one place where "what
// must the screen show anew" is decided, for the desktop skin and the page alike. Each skin
// keeps a feed of its own and takes the changes after every event it forwarded.
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "form/Window.h"
#include "render/Canvas.h"

namespace form {

struct Change {
  enum class Kind {
    Control,   // the record's state changed: show all of it again
    Picture,   // a surface was painted (or got its picture): copy `damage` to the screen
    MenuItem,  // enabled or disabled
    Timer,     // started on a new period, or stopped
    Window,    // shown, hidden, asked to come to the front, captioned anew, or announcing
  };
  Kind kind;
  TForm* window = nullptr;
  TControl* control = nullptr;  // Control, Picture
  render::Canvas::Damage damage{};  // Picture
  TMenuItem* item = nullptr;    // MenuItem
  TTimer* timer = nullptr;      // Timer
};

class ChangeFeed {
 public:
  // Every change since the last call, window by window in creation order; within a window its
  // controls in stacking order (a surface's picture right after its record), then its menu
  // items, timers and the window itself. A window the feed has not seen yet reports every
  // control and menu item. Takes the pictures' damage: one feed per screen.
  std::vector<Change> take();

  // The window has just been shown whole from its records (a description with every state
  // and picture): only what changes after this is reported.
  void seen(const TForm& window);

 private:
  struct WindowSeen {
    std::vector<std::uint64_t> controls;          // revision shown, by creation order
    std::vector<const render::Canvas*> pictures;  // picture shown, by creation order
    std::vector<std::uint64_t> items;             // menu items, depth first
    std::vector<std::pair<bool, std::uint64_t>> timers;  // enabled, period
    // visible, raises, caption, announcement
    std::tuple<bool, std::uint64_t, std::uint64_t, std::uint64_t> state{false, 0, 0, 0};
  };
  // Windows are told apart by serial, so a window made where a destroyed one was starts
  // unseen; windows that are gone are dropped at the next take().
  std::map<std::uint64_t, WindowSeen> seen_;
};

}  // namespace form
