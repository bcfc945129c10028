#pragma once
// What a screen reader hears of each control: its name, its role and a description, decided
// here once from the records, for the desktop skin (Qt's accessibility, which Orca reads
// through AT-SPI) and the page (ARIA) alike.
//
// The windows were drawn for the eye: an entry has no caption of its own, the labels beside it
// say what it is ("接合面積 S" in front of it, "[ cm^2 ]" after it), and a result column is
// headed by a label above it ("ｎ 形半導体側"). A sighted reader pairs them; here they are
// paired the same way, and the unit is said in words ("平方センチメートル"), since
// "cm^2" read letter by letter means nothing. Labels move, hide and change as the analysis
// changes, so a name is always computed from the records as they are now, in the language in
// force.
#include <string>
#include <string_view>

#include "form/Window.h"

namespace form {

// What kind of thing a control is to a screen reader. Each skin maps it onto its own roles.
enum class AccessRole {
  Text,      // a label: read as it stands
  Entry,     // an edit the user types a number into
  Result,    // a read-only edit showing a result
  Button,
  CheckBox,
  Slider,
  ComboBox,
  List,
  Document,  // a memo: lines to read
  Picture,   // a band diagram, a page of graphs, the program's picture
  Group,     // a group box with a caption
  Frame,     // a drawn frame or panel around other controls
};

struct AccessInfo {
  AccessRole role = AccessRole::Text;
  std::string name;
  std::string description;
};

// The name, role and description of `control`, one of `window`'s controls, as they are now.
AccessInfo accessOf(const TForm& window, const TControl& control);

// A unit label or the unit in a label, "[ cm^-3 ]" or "cm⁻³", said in words in the language in
// force ("毎立方センチメートル"); a unit it does not know comes back as written, bare.
std::string spokenUnit(std::string_view unit);

// A menu item's caption without its mnemonic and its ellipsis: "解析内容の変更(&C)" is read
// "解析内容の変更".
std::string spokenMenuCaption(std::string_view caption);

}  // namespace form
