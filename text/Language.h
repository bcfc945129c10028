#pragma once
// The language the windows speak, and the one catalogue of their texts.
//
// Japanese is the program's own language: every short text is written in Japanese where it is
// used, and that Japanese text is also the key under which the catalogue keeps its English. So
// in Japanese nothing is looked up and every text stays exactly as written; in English a text
// the catalogue does not hold (a number, a unit, a name such as "Ec") is shown as it is. The
// long texts, the information panel's, are kept under ids instead, one table per language
// (Texts.h).
//
// A text with values in it is written once with numbered places, "{0} V で…", and each
// language puts the values where its sentence wants them.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace text {

enum class Language { Japanese, English };

// Every language, for the tests that every text is written in each.
inline constexpr Language Languages[] = {Language::Japanese, Language::English};

Language language();
void setLanguage(Language language);

// The language a system's or a browser's language tag asks for ("ja_JP.UTF-8", "ja", "en-US",
// "C"): Japanese for Japanese, English for everything else.
Language languageOfTag(std::string_view tag);

// `japanese` in the language in force.
std::string_view tr(std::string_view japanese);

// What a screen reader says for `japanese` in the language in force: the text as shown, or in
// full where the screen shows it cut short. Notes nothing as untranslated.
std::string_view spoken(std::string_view japanese);

// `japanese` in the language in force, with "{0}", "{1}"... replaced by the values.
std::string format(std::string_view japanese, std::initializer_list<std::string_view> values);

struct Entry {
  std::string_view japanese;
  std::string_view english;
  // What a screen reader says where the English on screen is cut short to fit its place
  // ("Depl. width" is read "Depletion width"); empty when it says what is shown.
  std::string_view spokenEnglish = {};
};

// Every entry of the catalogue, part by part (for the tests that every text has both
// languages and that no Japanese text is given two English ones).
std::vector<std::span<const Entry>> catalogue();

// The Japanese texts asked for in English that the catalogue does not hold and that hold
// Japanese characters, in the order first asked; tests read it to find texts left untranslated.
const std::vector<std::string>& untranslated();
void forgetUntranslated();

// Whether a text holds a Japanese character (kana, kanji, or a full-width form).
bool hasJapanese(std::string_view text);

// Sets the language for the life of a scope (tests).
class LanguageScope {
 public:
  explicit LanguageScope(Language language) : before_(text::language()) { setLanguage(language); }
  ~LanguageScope() { setLanguage(before_); }
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;

 private:
  Language before_;
};

}  // namespace text
