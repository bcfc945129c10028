// The browser skin's door into the windows (the interface is documented in web/Bridge.h): it
// describes the window records once, reports what changed after every event, and forwards the
// page's events to the records; the page only shows and forwards.
#include <algorithm>
#include <iterator>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#define EMSCRIPTEN_KEEPALIVE
#endif

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "web/Bridge.h"

#include "form/Access.h"
#include "form/Changes.h"
#include "form/Main.h"
#include "form/Splash.h"
#include "form/TextFit.h"
#include "form/Version.h"
#include "form/kousin.h"
#include "info/HelpTopics.h"
#include "text/Language.h"

namespace {

// --- JSON, just what the descriptions need ------------------------------------------------

void quote(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

struct Json {
  std::string text;
  bool first = true;
  void open(char c) {
    text += c;
    first = true;
  }
  void close(char c) {
    text += c;
    first = false;
  }
  void key(std::string_view k) {
    if (!first) text += ',';
    first = false;
    quote(text, k);
    text += ':';
  }
  void comma() {
    if (!first) text += ',';
    first = false;
  }
  void field(std::string_view k, std::string_view v) {
    key(k);
    quote(text, v);
  }
  void field(std::string_view k, long long v) {
    key(k);
    text += std::to_string(v);
  }
  void field(std::string_view k, int v) { field(k, static_cast<long long>(v)); }
  void field(std::string_view k, bool v) {
    key(k);
    text += v ? "true" : "false";
  }
  void field(std::string_view k, const char* v) { field(k, std::string_view(v)); }
};

const char* kindName(form::ControlKind kind) {
  switch (kind) {
    case form::ControlKind::Label: return "label";
    case form::ControlKind::Edit: return "edit";
    case form::ControlKind::Button: return "button";
    case form::ControlKind::GroupBox: return "group";
    case form::ControlKind::Memo: return "memo";
    case form::ControlKind::ListBox: return "list";
    case form::ControlKind::Image: return "image";
    case form::ControlKind::Shape: return "shape";
    case form::ControlKind::Panel: return "panel";
    case form::ControlKind::Svg: return "svg";
    case form::ControlKind::CheckBox: return "check";
    case form::ControlKind::TrackBar: return "track";
    case form::ControlKind::ComboBox: return "combo";
  }
  return "";
}

void colour(Json& j, std::string_view k, render::Rgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  j.field(k, text);
}

// The state of a control that can change: everything the page shows of it.
void state(Json& j, const form::TControl& c) {
  j.field("visible", c.Visible());
  j.field("enabled", c.isEnabled());
  j.field("left", c.x());
  j.field("top", c.y());
  j.field("size", c.font().pixelSize);
  j.field("bold", c.font().bold);
  j.field("italic", c.font().italic);
  // The colour to read the text in, darkened where the program's own would not stand out.
  colour(j, "color", form::readableTextColour(c));
  j.field("description", c.description());
  switch (c.kind()) {
    case form::ControlKind::Label:
      j.field("text", static_cast<const form::TLabel&>(c).Caption());
      break;
    case form::ControlKind::Edit:
      j.field("text", static_cast<const form::TEdit&>(c).text());
      break;
    case form::ControlKind::Button:
      j.field("text", static_cast<const form::TButton&>(c).text());
      j.field("down", static_cast<const form::TButton&>(c).isDown());
      break;
    case form::ControlKind::Memo: {
      const auto& memo = static_cast<const form::TMemo&>(c);
      j.field("text", memo.text());
      // The lines as they start on screen: a padded help text starts one at every padding run.
      j.key("visual");
      j.open('[');
      for (const std::string& line : memo.lines()) {
        if (!memo.paddedLines) {
          j.comma();
          quote(j.text, line);
          continue;
        }
        for (std::string_view piece : info::paddedLines(line)) {
          j.comma();
          quote(j.text, piece);
        }
      }
      j.close(']');
      break;
    }
    case form::ControlKind::ListBox:
      j.field("index", static_cast<const form::TListBox&>(c).ItemIndex());
      break;
    case form::ControlKind::Svg:
      j.field("document", static_cast<const form::TSvg&>(c).document());
      break;
    case form::ControlKind::CheckBox:
      j.field("checked", static_cast<const form::TCheckBox&>(c).Checked());
      break;
    case form::ControlKind::TrackBar: {
      const auto& bar = static_cast<const form::TTrackBar&>(c);
      j.field("min", bar.Min());
      j.field("max", bar.Max());
      j.field("position", bar.Position());
      j.field("frequency", bar.Frequency());
      break;
    }
    case form::ControlKind::ComboBox:
      j.field("index", static_cast<const form::TComboBox&>(c).ItemIndex());
      break;
    default:
      break;
  }
}

void describeControl(Json& j, const form::TControl& c) {
  j.comma();
  j.open('{');
  j.field("name", c.Name());
  j.field("kind", kindName(c.kind()));
  j.field("parent", c.Parent() ? c.Parent()->Name() : std::string());
  j.field("width", c.width());
  j.field("height", c.height());
  switch (c.kind()) {
    case form::ControlKind::Label:
      j.field("opaque", static_cast<const form::TLabel&>(c).opaqueWhite);
      break;
    case form::ControlKind::Edit:
      j.field("readOnly", static_cast<const form::TEdit&>(c).readOnly);
      break;
    case form::ControlKind::Button:
      j.field("default", static_cast<const form::TButton&>(c).isDefault);
      break;
    case form::ControlKind::GroupBox:
      j.field("caption", static_cast<const form::TGroupBox&>(c).Caption());
      break;
    case form::ControlKind::Memo: {
      const auto& memo = static_cast<const form::TMemo&>(c);
      j.field("readOnly", memo.readOnly);
      j.field("border", memo.border);
      j.field("padded", memo.paddedLines);
      j.field("lineGap", memo.lineGap);
      j.key("columns");
      j.open('[');
      for (int column : memo.columns) {
        j.comma();
        j.text += std::to_string(column);
      }
      j.close(']');
      break;
    }
    case form::ControlKind::ListBox: {
      const auto& list = static_cast<const form::TListBox&>(c);
      j.field("itemHeight", list.itemHeight());
      j.key("items");
      j.open('[');
      for (const std::string& item : list.items()) {
        j.comma();
        quote(j.text, item);
      }
      j.close(']');
      break;
    }
    case form::ControlKind::Image: {
      const auto& image = static_cast<const form::TImage&>(c);
      j.field("resource", image.resource);
      j.field("stretch", image.stretch);
      // A surface drawn on before the page first saw it is shown whole.
      if (render::Canvas* picture = image.picture()) {
        picture->takeDamage();
        j.field("pixels", static_cast<long long>(reinterpret_cast<std::uintptr_t>(picture->data())));
      }
      break;
    }
    case form::ControlKind::Shape:
      j.field("rounded", static_cast<const form::TShape&>(c).rounded);
      break;
    case form::ControlKind::Panel:
      j.field("raised", static_cast<const form::TPanel&>(c).raised);
      break;
    case form::ControlKind::Svg:
      break;
    case form::ControlKind::CheckBox:
      j.field("caption", static_cast<const form::TCheckBox&>(c).Caption());
      break;
    case form::ControlKind::TrackBar:
      j.field("caption", static_cast<const form::TTrackBar&>(c).Caption());
      break;
    case form::ControlKind::ComboBox: {
      const auto& combo = static_cast<const form::TComboBox&>(c);
      j.field("caption", combo.Caption());
      j.key("items");
      j.open('[');
      for (const std::string& item : combo.items()) {
        j.comma();
        quote(j.text, item);
      }
      j.close(']');
      break;
    }
  }
  state(j, c);
  j.close('}');
}

const char* windowKindName(form::WindowKind kind) {
  switch (kind) {
    case form::WindowKind::Main: return "main";
    case form::WindowKind::Dialog: return "dialog";
    case form::WindowKind::Splash: return "splash";
    case form::WindowKind::Tool: return "tool";
  }
  return "";
}

void describeMenu(Json& j, const form::TMenuItem& item) {
  j.key("items");
  j.open('[');
  for (const auto& child : item.items()) {
    j.comma();
    j.open('{');
    j.field("name", child->Name());
    j.field("caption", child->Caption());
    j.field("enabled", child->isEnabled());
    if (child->mark == form::MenuMark::Radio) {
      j.field("radio", true);
      j.field("checked", child->isChecked());
    }
    if (!child->items().empty()) describeMenu(j, *child);
    j.close('}');
  }
  j.close(']');
}

// What changed in the records since the page last looked.
form::ChangeFeed& feed() {
  static form::ChangeFeed f;
  return f;
}

std::string buffer;

// The language the page last heard of: a change is reported once, and the page then builds
// its windows anew in it (kn_forgetShown).
text::Language languageShown = text::Language::Japanese;

const char* languageCode(text::Language language) { return language == text::Language::Japanese ? "ja" : "en"; }

const char* changes() {
  Json j;
  j.open('[');
  if (text::language() != languageShown) {
    languageShown = text::language();
    j.comma();
    j.open('{');
    j.field("language", std::string(languageCode(languageShown)));
    j.close('}');
  }
  for (const form::Change& change : feed().take()) {
    const auto window = static_cast<long long>(change.window->serial());
    j.comma();
    j.open('{');
    switch (change.kind) {
      case form::Change::Kind::Control:
        j.field("window", window);
        j.field("control", change.control->Name());
        // A window laid out for another size gives its controls new sizes too.
        j.field("width", change.control->width());
        j.field("height", change.control->height());
        state(j, *change.control);
        break;
      case form::Change::Kind::Picture: {
        const render::Canvas* picture = static_cast<const form::TImage&>(*change.control).picture();
        j.field("window", window);
        j.field("picture", change.control->Name());
        j.field("pixels", static_cast<long long>(reinterpret_cast<std::uintptr_t>(picture->data())));
        j.field("pictureWidth", picture->width());
        j.field("left", change.damage.left);
        j.field("top", change.damage.top);
        j.field("right", change.damage.right);
        j.field("bottom", change.damage.bottom);
        break;
      }
      case form::Change::Kind::MenuItem:
        j.field("menu", change.item->Name());
        j.field("enabled", change.item->isEnabled());
        j.field("checked", change.item->isChecked());
        break;
      case form::Change::Kind::Timer:
        j.field("window", window);
        j.field("timer", change.timer->Name());
        j.field("enabled", change.timer->Enabled());
        j.field("interval", change.timer->Interval());
        j.field("period", static_cast<long long>(change.timer->period()));
        break;
      case form::Change::Kind::Window:
        j.field("windowState", window);
        j.field("visible", change.window->isVisible());
        j.field("raise", static_cast<long long>(change.window->raiseCount()));
        if (const form::TForm::Announcement& said = change.window->announcement(); said.serial != 0) {
          j.field("announced", static_cast<long long>(said.serial));
          j.field("announcement", said.text);
        }
        break;
    }
    j.close('}');
  }
  j.close(']');
  buffer = std::move(j.text);
  return buffer.c_str();
}

form::TForm* window(const char* name) {
  for (form::TForm* w : form::TForm::all())
    if (w->Name() == name) return w;
  return nullptr;
}

form::TControl* control(const char* windowName, const char* name) {
  form::TForm* w = window(windowName);
  if (!w) return nullptr;
  for (const auto& c : w->controls())
    if (c->Name() == name) return c.get();
  return nullptr;
}

form::TMenuItem* findItem(form::TMenuItem& item, std::string_view name) {
  for (const auto& child : item.items()) {
    if (child->Name() == name) return child.get();
    if (form::TMenuItem* found = findItem(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

extern "C" {

// Builds the five windows in their start-up order, the splash shown for two seconds while
// the main window is built; then shows the main window. Called with ccall(..., {async: true}).
EMSCRIPTEN_KEEPALIVE void kn_start(int showSplash) {
  CreateApplicationWindows(pageHost(), showSplash ? TForm1::Splash::Show : TForm1::Splash::Skip);
  languageShown = text::language();
  Form1->Show();
}

// The language the windows speak now: "ja" or "en".
EMSCRIPTEN_KEEPALIVE const char* kn_language() { return languageCode(text::language()); }

// A text of the page's own (its title, a close button's name) in the language in force, from
// the one catalogue.
EMSCRIPTEN_KEEPALIVE const char* kn_text(const char* japanese) {
  buffer = std::string(text::tr(japanese));
  return buffer.c_str();
}

// The page threw its windows away to build them anew: every state is news again.
EMSCRIPTEN_KEEPALIVE void kn_forgetShown() { feed() = form::ChangeFeed{}; }

// The windows alive, each as {"name", "id"}; the id tells a window from a later one of the
// same name.
EMSCRIPTEN_KEEPALIVE const char* kn_windows() {
  Json j;
  j.open('[');
  for (const form::TForm* w : form::TForm::all()) {
    j.comma();
    j.open('{');
    j.field("name", w->Name());
    j.field("id", static_cast<long long>(w->serial()));
    j.close('}');
  }
  j.close(']');
  buffer = std::move(j.text);
  return buffer.c_str();
}

// The text-fit rules the page applies as the desktop does (form/TextFit.h).
EMSCRIPTEN_KEEPALIVE const char* kn_textFit() {
  char text[96];
  std::snprintf(text, sizeof text, "{\"memoMaxShrink\":%.17g,\"narrowResultPixels\":%d}", form::MemoMaxShrink,
                form::NarrowResultPixels);
  buffer = text;
  return buffer.c_str();
}

// One window: its controls with their whole state, its tab order, its menu and its timers.
EMSCRIPTEN_KEEPALIVE const char* kn_describeWindow(double id) {
  Json j;
  for (const form::TForm* w : form::TForm::all()) {
    if (static_cast<double>(w->serial()) != id) continue;
    j.open('{');
    j.field("name", w->Name());
    j.field("kind", windowKindName(w->kind()));
    j.field("caption", w->Caption());
    j.field("width", w->ClientWidth());
    j.field("height", w->ClientHeight());
    j.key("controls");
    j.open('[');
    for (const auto& c : w->controls()) describeControl(j, *c);
    feed().seen(*w);
    j.close(']');
    j.key("tabOrder");
    j.open('[');
    for (const form::TControl* c : w->tabOrder) {
      j.comma();
      quote(j.text, c->Name());
    }
    j.close(']');
    describeMenu(j, w->menu());
    j.close('}');
  }
  buffer = std::move(j.text);
  return buffer.c_str();
}

// What changed since the last call (or the description): controls' states, painted parts of
// the pictures, menu items, timers, windows shown, hidden or raised.
EMSCRIPTEN_KEEPALIVE const char* kn_changes() { return changes(); }

// A key pressed in a window: 0 Enter, 1 Escape, with the name of the control that has the
// focus (empty for none). Returns 1 when the window's own rules answered it, 0 to leave it to
// the element with the focus.
EMSCRIPTEN_KEEPALIVE int kn_windowKey(const char* windowName, int key, const char* focusName) {
  form::TForm* w = window(windowName);
  if (!w || key < 0 || key > 1) return 0;
  const form::TControl* focus = nullptr;
  for (const auto& c : w->controls())
    if (focusName && c->Name() == focusName) focus = c.get();
  return w->pressKey(key == 0 ? form::WindowKey::Enter : form::WindowKey::Escape, focus) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void kn_click(const char* windowName, const char* name) {
  form::TControl* c = control(windowName, name);
  if (c && c->kind() == form::ControlKind::Button) static_cast<form::TButton*>(c)->click();
  if (c && c->kind() == form::ControlKind::CheckBox) static_cast<form::TCheckBox*>(c)->click();
}

// `text` comes with its length in bytes: a NUL inside an entry is part of it.
EMSCRIPTEN_KEEPALIVE void kn_setText(const char* windowName, const char* name, const char* chars,
                                     int length) {
  const std::string text(chars, static_cast<std::size_t>(std::max(length, 0)));
  form::TControl* c = control(windowName, name);
  if (!c) return;
  if (c->kind() == form::ControlKind::Edit) {
    // A user's change of an edit goes through its window's guard: a handler run by the
    // change event may stop with an error that is shown.
    window(windowName)->guarded([&] { static_cast<form::TEdit*>(c)->setText(text); });
  } else if (c->kind() == form::ControlKind::Memo) {
    static_cast<form::TMemo*>(c)->setTextFromUser(text);
  }
}

// What a single-line edit keeps of text inserted with a line break in it; `cursor` is the
// end of the insertion in bytes, in out[0]. Returns the text to keep, its length in out[1]; the
// cursor where the break was in out[0].
EMSCRIPTEN_KEEPALIVE const char* kn_firstLine(const char* chars, int length, int* out) {
  std::size_t at = static_cast<std::size_t>(std::max(out[0], 0));
  buffer = form::TEdit::firstLineOfInsertion(
      std::string_view(chars, static_cast<std::size_t>(std::max(length, 0))), at);
  out[0] = static_cast<int>(at);
  out[1] = static_cast<int>(buffer.size());
  return buffer.c_str();
}

EMSCRIPTEN_KEEPALIVE void kn_clickItem(const char* windowName, const char* name, int row) {
  if (auto* c = control(windowName, name); c && c->kind() == form::ControlKind::ListBox && c->isEnabled())
    static_cast<form::TListBox*>(c)->clickItem(row);
}

// 0 Up, 1 Down, 2 Home, 3 End, 4 PageUp, 5 PageDown, 6 Space, 7 Enter.
EMSCRIPTEN_KEEPALIVE void kn_pressKey(const char* windowName, const char* name, int key) {
  if (key < 0 || key > 7) return;
  if (auto* c = control(windowName, name); c && c->kind() == form::ControlKind::ListBox && c->isEnabled())
    static_cast<form::TListBox*>(c)->pressKey(static_cast<form::ListKey>(key));
}

// The user moved a slider: each input event of the range element, also while it is dragged.
EMSCRIPTEN_KEEPALIVE void kn_setPosition(const char* windowName, const char* name, int position) {
  if (auto* c = control(windowName, name); c && c->kind() == form::ControlKind::TrackBar)
    static_cast<form::TTrackBar*>(c)->moveTo(position);
}

// The user chose an item of a drop-down list.
EMSCRIPTEN_KEEPALIVE void kn_chooseItem(const char* windowName, const char* name, int index) {
  if (auto* c = control(windowName, name); c && c->kind() == form::ControlKind::ComboBox)
    static_cast<form::TComboBox*>(c)->choose(index);
}

EMSCRIPTEN_KEEPALIVE void kn_trigger(const char* windowName, const char* item) {
  if (form::TForm* w = window(windowName))
    if (form::TMenuItem* found = findItem(w->menu(), item)) found->trigger();
}

EMSCRIPTEN_KEEPALIVE void kn_tick(const char* windowName, const char* timer) {
  if (form::TForm* w = window(windowName))
    for (const auto& t : w->timers())
      if (t->Name() == timer) t->tick();
}

// A part of a picture as the page's canvases take it: R, G, B, A bytes, row by row. Returns
// where they are; they stay there until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* kn_rgba(const std::uint32_t* pixels, int pictureWidth, int left,
                                                 int top, int right, int bottom) {
  static std::vector<std::uint8_t> rgba;
  rgba.resize(static_cast<std::size_t>(right - left) * static_cast<std::size_t>(bottom - top) * 4);
  std::uint8_t* out = rgba.data();
  for (int y = top; y < bottom; ++y) {
    const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pictureWidth;
    for (int x = left; x < right; ++x) {
      const std::uint32_t v = row[x];  // 0xFFRRGGBB
      *out++ = static_cast<std::uint8_t>(v >> 16);
      *out++ = static_cast<std::uint8_t>(v >> 8);
      *out++ = static_cast<std::uint8_t>(v);
      *out++ = 255;
    }
  }
  return rgba.data();
}

// The window's own close button.
EMSCRIPTEN_KEEPALIVE void kn_close(const char* windowName) {
  if (form::TForm* w = window(windowName)) w->Close();
}

EMSCRIPTEN_KEEPALIVE const char* kn_accessNames(const char* windowName) {
  static constexpr const char* Roles[] = {"text",   "entry", "result",   "button",  "check", "slider",
                                          "combo", "list",  "document", "picture", "group", "frame"};
  static_assert(std::size(Roles) == static_cast<std::size_t>(form::AccessRole::Frame) + 1);
  Json j;
  j.open('{');
  if (const form::TForm* w = window(windowName)) {
    for (const auto& c : w->controls()) {
      const form::AccessInfo info = form::accessOf(*w, *c);
      j.key(c->Name());
      j.open('{');
      j.field("role", Roles[static_cast<int>(info.role)]);
      j.field("name", info.name);
      j.field("description", info.description);
      j.close('}');
    }
  }
  j.close('}');
  buffer = std::move(j.text);
  return buffer.c_str();
}

}  // extern "C"
