#include "form/Access.h"

#include <array>
#include <optional>

namespace form {

namespace {

// Blanks a caption is padded with: ASCII spaces and the ideographic space.
std::string_view trimmed(std::string_view s) {
  constexpr std::string_view Ideographic = "\u3000";
  for (;;) {
    if (!s.empty() && s.front() == ' ') {
      s.remove_prefix(1);
    } else if (s.starts_with(Ideographic)) {
      s.remove_prefix(Ideographic.size());
    } else if (!s.empty() && s.back() == ' ') {
      s.remove_suffix(1);
    } else if (s.ends_with(Ideographic)) {
      s.remove_suffix(Ideographic.size());
    } else {
      return s;
    }
  }
}

// A label that stands alone for a unit: "[ nm ]".
bool isUnitLabel(std::string_view caption) { return trimmed(caption).starts_with('['); }

// "温度 T [K]": the words before the bracket and the unit inside it; no unit without a bracket.
// A label as a screen reader says it: in full where the screen cuts it short.
std::string_view spokenCaption(const TLabel& label) { return text::spoken(label.written()); }

struct Captioned {
  std::string_view words;
  std::string_view unit;
};

Captioned splitUnit(std::string_view caption) {
  caption = trimmed(caption);
  const auto open = caption.rfind('[');
  const auto close = caption.rfind(']');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return {caption, {}};
  return {trimmed(caption.substr(0, open)), trimmed(caption.substr(open + 1, close - open - 1))};
}

struct Box {
  int left, top, right, bottom;
};

Box boxOf(const TControl& c) { return {c.x(), c.y(), c.x() + c.width(), c.y() + c.height()}; }

bool sameRow(const Box& a, const Box& b) { return a.top < b.bottom && a.bottom > b.top; }

// The labels a reader pairs with `control`: visible, with a caption, on the same parent.
template <class Pick>
const TLabel* nearestLabel(const TForm& window, const TControl& control, Pick better) {
  const TLabel* found = nullptr;
  for (const auto& c : window.controls()) {
    if (c->kind() != ControlKind::Label || c->Parent() != control.Parent() || !c->Visible()) continue;
    const auto& label = static_cast<const TLabel&>(*c);
    if (trimmed(label.Caption()).empty()) continue;
    if (better(label, found)) found = &label;
  }
  return found;
}

// The label in front of a control on its row (a unit there belongs to the control before it).
const TLabel* labelInFront(const TForm& window, const TControl& control) {
  const Box me = boxOf(control);
  return nearestLabel(window, control, [&](const TLabel& l, const TLabel* best) {
    const Box b = boxOf(l);
    if (!sameRow(b, me) || b.right > me.left + 4 || isUnitLabel(l.Caption())) return false;
    return !best || b.right > boxOf(*best).right;
  });
}

// The unit label after a control on its row.
const TLabel* unitAfter(const TForm& window, const TControl& control) {
  const Box me = boxOf(control);
  return nearestLabel(window, control, [&](const TLabel& l, const TLabel* best) {
    const Box b = boxOf(l);
    if (!sameRow(b, me) || b.left < me.right - 4 || !isUnitLabel(l.Caption())) return false;
    return !best || b.left < boxOf(*best).left;
  });
}

// The label just above a control, over its columns: a column's heading (a unit above belongs to
// the row above).
const TLabel* labelAbove(const TForm& window, const TControl& control) {
  const Box me = boxOf(control);
  return nearestLabel(window, control, [&](const TLabel& l, const TLabel* best) {
    const Box b = boxOf(l);
    if (b.bottom > me.top + 2 || me.top - b.top > 30 || b.left >= me.right || b.right <= me.left ||
        isUnitLabel(l.Caption()))
      return false;
    return !best || b.top > boxOf(*best).top;
  });
}

std::string joined(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  return std::string(a) + " " + std::string(b);
}

// "接合面積 S、平方センチメートル"; the words alone where there is no unit.
std::string withUnit(std::string_view words, std::string_view unit) {
  if (unit.empty()) return std::string(words);
  return text::format("{0}、{1}", {words, spokenUnit(unit)});
}

bool looksNumeric(std::string_view value) {
  if (value.empty()) return false;
  const char c = value.front();
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

// What an entry is (its own spoken name, or the label in front) and its unit (the unit label
// after it, or the unit in the label in front).
Captioned entryCaption(const TForm& window, const TControl& control) {
  const TLabel* front = labelInFront(window, control);
  const Captioned fromLabel = front ? splitUnit(spokenCaption(*front)) : Captioned{};
  Captioned result{fromLabel.words, fromLabel.unit};
  if (!control.spokenName().empty()) result.words = text::tr(control.spokenName());
  if (const TLabel* unit = unitAfter(window, control)) result.unit = splitUnit(unit->Caption()).unit;
  return result;
}

std::string orFallback(std::string name, const TForm& window, const TControl& control) {
  if (!name.empty()) return name;
  if (!window.Caption().empty()) return window.Caption();
  return control.Name();
}

}  // namespace

std::string spokenUnit(std::string_view unit) {
  std::string bare;
  for (char c : unit)
    if (c != '[' && c != ']' && c != ' ') bare += c;
  struct Word {
    std::array<std::string_view, 2> written;
    std::string_view japanese;
  };
  static constexpr Word Words[] = {
      {{"cm^2", "cm²"}, "平方センチメートル"},
      {{"cm^-3", "cm⁻³"}, "毎立方センチメートル"},
      {{"V", "V"}, "ボルト"},
      {{"nm", "nm"}, "ナノメートル"},
      {{"um", "µm"}, "マイクロメートル"},
      {{"pF", "pF"}, "ピコファラド"},
      {{"K", "K"}, "ケルビン"},
      {{"eV", "eV"}, "電子ボルト"},
      {{"s", "s"}, "秒"},
  };
  for (const Word& w : Words)
    if (bare == w.written[0] || bare == w.written[1]) return std::string(text::tr(w.japanese));
  return bare;
}

std::string spokenMenuCaption(std::string_view caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // "(&C)": the mnemonic in brackets after a Japanese caption goes whole.
    if (caption[i] == '(' && i + 3 < caption.size() && caption[i + 1] == '&' && caption[i + 3] == ')') {
      i += 3;
      continue;
    }
    if (caption[i] == '&') continue;
    out += caption[i];
  }
  while (out.ends_with("...")) out.resize(out.size() - 3);
  return std::string(trimmed(out));
}

AccessInfo accessOf(const TForm& window, const TControl& control) {
  AccessInfo info;
  const std::string spoken(text::tr(control.spokenName()));
  switch (control.kind()) {
    case ControlKind::Label: {
      const std::string_view caption = trimmed(static_cast<const TLabel&>(control).Caption());
      info.role = AccessRole::Text;
      if (!spoken.empty()) {
        info.name = spoken;
      } else if (isUnitLabel(caption)) {
        info.name = spokenUnit(caption);
      } else {
        info.name = std::string(caption);
      }
      return info;
    }
    case ControlKind::Edit: {
      const auto& edit = static_cast<const TEdit&>(control);
      if (!edit.readOnly) {
        info.role = AccessRole::Entry;
        const Captioned c = entryCaption(window, control);
        info.name = orFallback(withUnit(c.words, c.unit), window, control);
        return info;
      }
      // A result: its row's label and its column's heading, then the value with its unit.
      info.role = AccessRole::Result;
      const Captioned c = entryCaption(window, control);
      const TLabel* above = labelAbove(window, control);
      const std::string what =
          orFallback(joined(c.words, above ? trimmed(spokenCaption(*above)) : std::string_view{}), window, control);
      const std::string_view value = trimmed(edit.text());
      if (value.empty()) {
        info.name = withUnit(what, c.unit);
      } else if (looksNumeric(value) && !c.unit.empty()) {
        info.name = text::format("{0}：{1} {2}", {what, value, spokenUnit(c.unit)});
      } else {
        info.name = text::format("{0}：{1}", {what, value});
      }
      return info;
    }
    case ControlKind::Button: {
      info.role = AccessRole::Button;
      const std::string_view caption = trimmed(static_cast<const TButton&>(control).text());
      info.name = orFallback(spoken.empty() ? std::string(caption) : spoken, window, control);
      return info;
    }
    case ControlKind::CheckBox:
      info.role = AccessRole::CheckBox;
      info.name = orFallback(std::string(trimmed(static_cast<const TCheckBox&>(control).Caption())), window, control);
      return info;
    case ControlKind::TrackBar:
    case ControlKind::ComboBox: {
      const bool slider = control.kind() == ControlKind::TrackBar;
      info.role = slider ? AccessRole::Slider : AccessRole::ComboBox;
      const std::string_view caption = slider ? static_cast<const TTrackBar&>(control).Caption()
                                              : static_cast<const TComboBox&>(control).Caption();
      if (!trimmed(caption).empty()) {
        info.name = std::string(trimmed(caption));
      } else {
        const Captioned c = entryCaption(window, control);
        info.name = orFallback(withUnit(c.words, c.unit), window, control);
      }
      return info;
    }
    case ControlKind::GroupBox:
      info.role = AccessRole::Group;
      info.name = orFallback(std::string(trimmed(static_cast<const TGroupBox&>(control).Caption())), window, control);
      return info;
    case ControlKind::ListBox: {
      info.role = AccessRole::List;
      const auto& list = static_cast<const TListBox&>(control);
      std::string name = spoken;
      if (name.empty())
        if (const TLabel* above = labelAbove(window, control)) name = std::string(trimmed(spokenCaption(*above)));
      if (name.empty() && list.count() == 1) name = std::string(trimmed(list.items().front()));
      info.name = orFallback(std::move(name), window, control);
      return info;
    }
    case ControlKind::Memo: {
      info.role = AccessRole::Document;
      std::string name = spoken;
      if (name.empty())
        if (const TLabel* above = labelAbove(window, control)) name = std::string(trimmed(spokenCaption(*above)));
      info.name = orFallback(std::move(name), window, control);
      return info;
    }
    case ControlKind::Image:
      info.role = AccessRole::Picture;
      info.name = orFallback(spoken, window, control);
      info.description = control.description();
      return info;
    case ControlKind::Svg:
      info.role = AccessRole::Picture;
      info.name = orFallback(spoken, window, control);
      info.description = control.description();
      return info;
    case ControlKind::Shape:
    case ControlKind::Panel:
      info.role = AccessRole::Frame;
      info.name = orFallback(spoken, window, control);
      return info;
  }
  return info;
}

}  // namespace form
