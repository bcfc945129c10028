// The catalogue: every Japanese text it holds has an English one that reads as English, and no
// Japanese text is given two different English ones.
#include <gtest/gtest.h>

#include <map>

#include "text/Language.h"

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
      if (e.japanese != "日本語" && e.japanese != "English / 日本語")
        EXPECT_FALSE(text::hasJapanese(e.english)) << e.english;
      const auto [it, fresh] = seen.emplace(e.japanese, e.english);
      if (!fresh) EXPECT_EQ(it->second, e.english) << "two English texts for one Japanese";
    }
  }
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
