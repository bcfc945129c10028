#pragma once
// Every text a window shows, joined (its hidden controls left out), to look for a word left in the other language: its
// caption, each control's captions, list items, memo lines and picture. The pictures' font
// family names a Japanese face in both languages (it holds Latin letters too), so it is left
// out: it is never read.
#include <string>
#include <string_view>

#include "form/Window.h"
#include "plot/Svg.h"

inline std::string withoutFontFamily(std::string document) {
  for (std::size_t at; (at = document.find(plot::FontFamily)) != std::string::npos;)
    document.erase(at, plot::FontFamily.size());
  return document;
}

inline std::string shownText(const form::TForm& window) {
  std::string out = window.Caption() + '\n';
  for (const auto& control : window.controls()) {
    const form::TControl* c = control.get();
    if (!c->Visible()) continue;
    if (const auto* l = dynamic_cast<const form::TLabel*>(c)) out += l->Caption();
    if (const auto* b = dynamic_cast<const form::TButton*>(c)) out += b->text();
    if (const auto* b = dynamic_cast<const form::TCheckBox*>(c)) out += b->Caption();
    if (const auto* t = dynamic_cast<const form::TTrackBar*>(c)) out += t->Caption();
    if (const auto* m = dynamic_cast<const form::TMemo*>(c)) out += m->text();
    if (const auto* s = dynamic_cast<const form::TSvg*>(c)) out += withoutFontFamily(s->document());
    if (const auto* box = dynamic_cast<const form::TComboBox*>(c)) {
      out += box->Caption();
      for (const std::string& item : box->items()) out += '\n' + item;
    }
    out += '\n';
  }
  return out;
}

// The texts asked for in English that the catalogue lacks, one a line.
inline std::string untranslatedTexts() {
  std::string out;
  for (const std::string& t : text::untranslated()) out += t + '\n';
  return out;
}
