#pragma once
// The page's door into the window records: the C functions web/skin.js calls through ccall,
// and the host they run the windows on. All of it is plain C++ (tests/web runs it natively and
// under node); only the host, web/PageHost.cpp, talks to the browser.
//
// Conventions:
// - Windows and controls are named as in the records ("Form1", "Edit3"); a window is also
//   told apart from a later one of the same name by its id (TForm::serial()).
// - Texts are UTF-8. A text the page sends may hold a NUL, so user texts come with their
//   length in bytes; names are NUL-terminated.
// - A returned `const char*` is JSON (or text) that stays valid until the next call that
//   returns one; the page copies it at once.
// - Calls that forward a user event run the records' handlers; the page then asks for
//   kn_changes() and shows them.
#include <cstdint>

#include "form/Window.h"

// The host the windows run on: the page's (web/PageHost.cpp) in the browser, a test's natively.
form::Host& pageHost();

extern "C" {

// Builds the five windows in their start-up order, the splash shown for two seconds while the
// main window is built when `showSplash`; then shows the main window. The page calls it with
// ccall(..., {async: true}): the splash waits in the browser's event loop.
void kn_start(int showSplash);

// The windows alive: [{"name", "id"}] in creation order.
const char* kn_windows();

// One window whole: {"name", "kind" (main, dialog, splash, tool), "caption", "width",
// "height", "controls": [...], "tabOrder": [...], "items": [...]}. Each control carries its
// fixed description ("name", "kind", "parent", size and the kind's own fields) and its state
// (as in kn_changes). After this only later changes of the window are reported.
const char* kn_describeWindow(double id);

// What changed since the last call, or since the window's description, as a list of:
//   {"window", "control", ...state}       a control's state: visible, enabled, left, top, width,
//                                         height, size, bold, italic, color, and text, visual
//                                         lines, index, document or checked by kind; a slider's
//                                         min, max, position and frequency (ticks, 0 none).
//                                         "color" ("#rrggbb") is the colour to show the text
//                                         in, already made to read on what the text stands
//                                         on (form::readableTextColour): the page shows it
//                                         as it is
//   {"window", "picture", "pixels", "pictureWidth", "left", "top", "right", "bottom"}
//                                         a painted part of a surface; read it with kn_rgba
//   {"menu", "enabled", "checked"}        a menu item (a radio item also carries "radio" in
//                                         its description)
//   {"window", "timer", "enabled", "interval", "period"}   a timer started or stopped
//   {"windowState", "visible", "raise", "announced", "announcement"}
//                                         a window shown, hidden or brought to the front, or
//                                         with a new announcement for a screen reader to say
//                                         once (its count and text, once there is one)
const char* kn_changes();

// What a screen reader hears of each control of a window as it is now (form/Access.h):
// {"<control>": {"role", "name", "description"}}; the role is one of text, entry, result,
// button, check, slider, combo, list, document, picture, group, frame.
const char* kn_accessNames(const char* windowName);

// A part [left, right) x [top, bottom) of a picture as R, G, B, A bytes, row by row; valid
// until the next call.
const std::uint8_t* kn_rgba(const std::uint32_t* pixels, int pictureWidth, int left, int top, int right,
                            int bottom);

// User events.
void kn_click(const char* windowName, const char* name);  // a button or a check box
// The user's text of an edit or an editable memo, `length` bytes.
void kn_setText(const char* windowName, const char* name, const char* chars, int length);
void kn_clickItem(const char* windowName, const char* name, int row);  // a list box row
// A list box key: 0 Up, 1 Down, 2 Home, 3 End, 4 PageUp, 5 PageDown, 6 Space, 7 Enter.
void kn_pressKey(const char* windowName, const char* name, int key);
// A slider ("track") moved by the user to `position`, at every input event of the range
// element; the record keeps it within its range and runs its handler when it really moved.
void kn_setPosition(const char* windowName, const char* name, int position);
// A drop-down list ("combo", read-only) set by the user to item `index`; an index outside the
// items is refused.
void kn_chooseItem(const char* windowName, const char* name, int index);
// A window's own key, 0 Enter or 1 Escape, with the name of the control that has the focus
// (empty for none): 1 when the window answered it, 0 to leave it to the element with the focus.
int kn_windowKey(const char* windowName, int key, const char* focusName);
// The language the windows speak: "ja" or "en".
const char* kn_language();
// A text of the page's own in the language in force.
const char* kn_text(const char* japanese);
// The page builds its windows anew: report every state again.
void kn_forgetShown();
void kn_trigger(const char* windowName, const char* item);  // a menu item chosen
void kn_tick(const char* windowName, const char* timer);    // a timer's period ran out
void kn_close(const char* windowName);                      // the window's close button

// What a single-line edit keeps of text inserted with a line break in it (`length` bytes): the
// end of the insertion in bytes comes in out[0]; returns the text to keep, its length in
// out[1], and the cursor where the break was in out[0].
const char* kn_firstLine(const char* chars, int length, int* out);

// The text-fit rules both skins share: {"memoMaxShrink", "narrowResultPixels"}.
const char* kn_textFit();

}  // extern "C"
