#include "text/Language.h"

#include <algorithm>
#include <unordered_map>

#include "text/Catalogue.h"

namespace text {

namespace {

Language current = Language::Japanese;
std::vector<std::string> missing;

const std::unordered_map<std::string_view, const Entry*>& entryByJapanese() {
  static const auto map = [] {
    std::unordered_map<std::string_view, const Entry*> m;
    for (const auto part : catalogue())
      for (const Entry& e : part) m.emplace(e.japanese, &e);
    return m;
  }();
  return map;
}

}  // namespace

Language language() { return current; }
void setLanguage(Language language) { current = language; }

Language languageOfTag(std::string_view tag) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (tag.size() < 2 || lower(tag[0]) != 'j' || lower(tag[1]) != 'a') return Language::English;
  return tag.size() == 2 || tag[2] == '_' || tag[2] == '-' || tag[2] == '.' ? Language::Japanese
                                                                            : Language::English;
}

std::string_view tr(std::string_view japanese) {
  if (current == Language::Japanese || japanese.empty()) return japanese;
  const auto& map = entryByJapanese();
  if (const auto it = map.find(japanese); it != map.end()) return it->second->english;
  if (hasJapanese(japanese) && std::find(missing.begin(), missing.end(), japanese) == missing.end())
    missing.emplace_back(japanese);
  return japanese;
}

std::string_view spoken(std::string_view japanese) {
  if (current == Language::Japanese) return japanese;
  const auto& map = entryByJapanese();
  const auto it = map.find(japanese);
  if (it == map.end()) return japanese;
  return it->second->spokenEnglish.empty() ? it->second->english : it->second->spokenEnglish;
}

std::string format(std::string_view japanese, std::initializer_list<std::string_view> values) {
  return fillPlaces(tr(japanese), values);
}

std::string fillPlaces(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(pattern.size() + 16 * values.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '0' && pattern[i + 1] <= '9' &&
        pattern[i + 2] == '}') {
      const auto index = static_cast<std::size_t>(pattern[i + 1] - '0');
      if (index < values.size()) {
        out += *(values.begin() + index);
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

std::vector<std::span<const Entry>> catalogue() {
  return {formEntries(), plotEntries(), infoEntries(), skinEntries()};
}

const std::vector<std::string>& untranslated() { return missing; }
void forgetUntranslated() { missing.clear(); }

bool hasJapanese(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    char32_t cp = 0;
    std::size_t len = 1;
    if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      len = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      len = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      len = 4;
    }
    for (std::size_t k = 1; k < len && i + k < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += len;
    // Japanese punctuation and kana (U+3000..U+30FF), kanji (U+4E00..U+9FFF) and the
    // full-width forms (U+FF00..U+FFEF), which only a Japanese text uses.
    if ((cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xFF00 && cp <= 0xFFEF))
      return true;
  }
  return false;
}

}  // namespace text
