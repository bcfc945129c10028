/*
 * Finds what a screen must show anew by comparing the revisions, picture pointers and timer
 * periods in the window records with the values remembered from the last look, kept per window
 * serial. take() reports each difference and remembers the new values, while seen() stores the
 * current control, picture and menu values without reporting them. Both number menu items by the
 * same depth-first walk, so a remembered position means the same item in either.
 */
#include "form/Changes.h"

namespace form {

namespace {

// The item passed in is only the root and is not visited itself. A first menu with two entries
// gets positions 0, 1 and 2, and the next menu gets 3.
template <class F>
void forEachItem(const TMenuItem& item, const F& visit) {
  for (const auto& child : item.items()) {
    visit(*child);
    forEachItem(*child, visit);
  }
}

}  // namespace

std::vector<Change> ChangeFeed::take() {
  std::vector<Change> changes;
  std::map<std::uint64_t, WindowSeen> alive;
  for (TForm* window : TForm::all()) {
    WindowSeen seen;
    if (auto found = seen_.find(window->serial()); found != seen_.end()) seen = std::move(found->second);
    const auto& controls = window->controls();
    // Revisions start at 1, so the 0 given to a control not met before makes it count as changed.
    seen.controls.resize(controls.size(), 0);
    seen.pictures.resize(controls.size(), nullptr);
    for (std::size_t i = 0; i < controls.size(); ++i) {
      TControl& control = *controls[i];
      if (seen.controls[i] != control.revision()) {
        seen.controls[i] = control.revision();
        changes.push_back({Change::Kind::Control, window, &control});
      }
      if (control.kind() != ControlKind::Image) continue;
      render::Canvas* picture = static_cast<TImage&>(control).picture();
      if (!picture) continue;
      // Taken before the picture check, so that a picture sent whole does not have the same
      // painting reported again next time.
      render::Canvas::Damage damage = picture->takeDamage();
      if (seen.pictures[i] != picture) {
        // A picture new to the screen goes there whole.
        seen.pictures[i] = picture;
        damage = {0, 0, picture->width(), picture->height()};
      }
      if (damage.empty()) continue;
      Change change{Change::Kind::Picture, window, &control};
      change.damage = damage;
      changes.push_back(change);
    }
    std::size_t at = 0;
    forEachItem(window->menu(), [&](TMenuItem& item) {
      if (seen.items.size() <= at) seen.items.push_back(0);
      if (seen.items[at] != item.revision()) {
        seen.items[at] = item.revision();
        Change change{Change::Kind::MenuItem, window};
        change.item = &item;
        changes.push_back(change);
      }
      ++at;
    });
    const auto& timers = window->timers();
    seen.timers.resize(timers.size(), {false, 0});
    for (std::size_t i = 0; i < timers.size(); ++i) {
      // The period catches a stop and restart between two calls: (true, 3) and (true, 4) differ
      // though the flag does not. A timer never started equals the initial (false, 0) and is not
      // reported.
      const std::pair<bool, std::uint64_t> now{timers[i]->Enabled(), timers[i]->period()};
      if (seen.timers[i] == now) continue;
      seen.timers[i] = now;
      Change change{Change::Kind::Timer, window};
      change.timer = timers[i].get();
      changes.push_back(change);
    }
    const std::tuple<bool, std::uint64_t, std::uint64_t, std::uint64_t> state{
        window->isVisible(), window->raiseCount(), window->captionRevision(), window->announcement().serial};
    if (seen.state != state) {
      seen.state = state;
      changes.push_back({Change::Kind::Window, window});
    }
    alive.emplace(window->serial(), std::move(seen));
  }
  seen_ = std::move(alive);
  return changes;
}

void ChangeFeed::seen(const TForm& window) {
  WindowSeen& seen = seen_[window.serial()];
  seen.controls.clear();
  seen.pictures.clear();
  for (const auto& control : window.controls()) {
    seen.controls.push_back(control->revision());
    const render::Canvas* picture = nullptr;
    if (control->kind() == ControlKind::Image) {
      if (render::Canvas* p = static_cast<const TImage&>(*control).picture()) {
        // The whole picture has just been shown, so the damage gathered until now is dropped.
        p->takeDamage();
        picture = p;
      }
    }
    seen.pictures.push_back(picture);
  }
  seen.items.clear();
  forEachItem(window.menu(), [&](TMenuItem& item) { seen.items.push_back(item.revision()); });
}

}  // namespace form
