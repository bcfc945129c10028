// The catalogue and the tables of the long texts: every Japanese text has an English one that
// reads as English, no Japanese caption is given two different English ones, and every long
// text's id has a text in every language with the same places for its values.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "text/Language.h"
#include "text/Texts.h"

namespace {

TEST(Catalogue, EveryEntryHasBothLanguagesAndOneEnglish) {
  std::map<std::string_view, std::string_view> seen;
  for (const auto part : text::catalogue()) {
    for (const text::Entry& e : part) {
      if (e.japanese.empty()) continue;
      SCOPED_TRACE(std::string(e.japanese));
      EXPECT_FALSE(e.english.empty());
      // The names of the languages stand in their own language on the choice between them, and
      // so does the menu that holds it.
      if (e.japanese != "日本語" && e.japanese != "English / 日本語") {
        EXPECT_FALSE(text::hasJapanese(e.english)) << e.english;
      }
      const auto [it, fresh] = seen.emplace(e.japanese, e.english);
      if (!fresh) {
        EXPECT_EQ(it->second, e.english) << "two English texts for one Japanese";
      }
    }
  }
}

// The numbered places of a text, "{0}", "{1}"...
std::set<char> places(std::string_view text) {
  std::set<char> found;
  for (std::size_t i = 0; i + 2 < text.size(); ++i)
    if (text[i] == '{' && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}') found.insert(text[i + 1]);
  return found;
}

// A language that left out a value's place would drop the number, one with a place the
// Japanese lacks would show "{1}" itself.
template <text::TextId Id>
void expectEveryIdInEveryLanguage(const std::string& family) {
  for (std::size_t i = 0; i < text::idCount<Id>; ++i) {
    const Id id = static_cast<Id>(i);
    const std::string_view japanese = text::tr(id, text::Language::Japanese);
    SCOPED_TRACE(family + " " + std::to_string(i) + ": " + std::string(japanese));
    for (const text::Language language : text::Languages) {
      const std::string_view shown = text::tr(id, language);
      SCOPED_TRACE("language " + std::to_string(static_cast<int>(language)));
      EXPECT_FALSE(shown.empty());
      EXPECT_EQ(places(shown), places(japanese)) << shown;
      if (language != text::Language::Japanese) {
        EXPECT_FALSE(text::hasJapanese(shown)) << shown;
      }
    }
  }
}

TEST(Catalogue, EveryLongTextHasEveryLanguage) {
  expectEveryIdInEveryLanguage<text::Info>("Info");
  expectEveryIdInEveryLanguage<text::LabNote>("LabNote");
}

TEST(Catalogue, JapaneseIsShownAsWrittenAndEnglishLooksUp) {
  text::LanguageScope japanese(text::Language::Japanese);
  EXPECT_EQ(text::tr("熱平衡状態"), "熱平衡状態");
  EXPECT_EQ(text::format("{0} と {1}", {"a", "b"}), "a と b");
  {
    text::LanguageScope english(text::Language::English);
    text::forgetUntranslated();
    // A text the catalogue does not hold is shown as it is; one with Japanese in it is noted.
    EXPECT_EQ(text::tr("41.09 nm"), "41.09 nm");
    // Cut short on screen, said in full.
    EXPECT_EQ(text::tr("空乏層幅"), "Depl. width");
    EXPECT_EQ(text::spoken("空乏層幅"), "Depletion width");
    EXPECT_EQ(text::spoken("全空乏層幅"), "Total width");
    EXPECT_EQ(text::tr("まだない文"), "まだない文");
    ASSERT_EQ(text::untranslated().size(), 1u);
    EXPECT_EQ(text::untranslated()[0], "まだない文");
    text::forgetUntranslated();
  }
  EXPECT_EQ(text::language(), text::Language::Japanese);
}

TEST(Catalogue, LanguageOfTag) {
  const std::pair<const char*, text::Language> cases[] = {
      {"ja_JP.UTF-8", text::Language::Japanese}, {"ja", text::Language::Japanese},
      {"ja-JP", text::Language::Japanese},       {"JA", text::Language::Japanese},
      {"en-US", text::Language::English},        {"C", text::Language::English},
      {"", text::Language::English},             {"jam", text::Language::English},
      {"de_DE.UTF-8", text::Language::English},
  };
  for (const auto& [tag, language] : cases) EXPECT_EQ(text::languageOfTag(tag), language) << tag;
}

}  // namespace
