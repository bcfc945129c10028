// How an edit's text becomes a number: what a Japanese input method types in full width reads
// as the same number as its ASCII twin, and a text that is still not a number is refused
// with the message quoting it as typed.
#include <gtest/gtest.h>

#include <string>

#include "form/Window.h"

namespace {

TEST(NumberEntry, FullWidthAndMixedTextsReadAsTheirAsciiTwins) {
  const struct {
    const char* typed;
    const char* ascii;
  } cases[] = {
      {"１１．８", "11.8"},
      {"１1.５", "11.5"},  // mixed, as an input method switched mid-entry leaves it
      {"０．６", "0.6"},
      {"－０．１５", "-0.15"},
      {"＋３", "+3"},
      {"１ｅ１５", "1e15"},
      {"１Ｅ－３", "1E-3"},
      {"２ｅ＋２", "2e+2"},
      {"1e１８", "1e18"},
      {"．５", ".5"},
      {"１．", "1."},
      {" ０．１ ", " 0.1 "},  // ASCII spaces around still lead and trail
      {"１ｅ－４００", "1e-400"},
      {"１ｅ３０８", "1e308"},
      // Rounded once from all its digits, whichever width they were typed in.
      {"０．１２３４５６７８９０１２３４５６７８９０１２３４５６７８９", "0.12345678901234567890123456789"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(form::StrToFloat(c.typed), form::StrToFloat(c.ascii));
  }
}

TEST(NumberEntry, TextsThatAreStillNotNumbersAreQuotedAsTyped) {
  const char* const cases[] = {
      "\u3000１",              // a full-width space is not folded
      "１\u3000",
      "\u2212１",              // MINUS SIGN
      "ー１",                  // the prolonged sound mark, a common slip for minus
      "\u2010１",              // HYPHEN
      "１，０００",            // full-width comma
      "０ｘ１０",              // full-width letters other than the exponent's
      "ｅ５",
      "１．．２",
      "１ｅ４００",            // a number, but beyond a double
      "\xEF\xBC\x11",          // a broken sequence that must not pass for '１'
      "１\xEF\xBC",            // a sequence cut short
      "１２ab",
  };
  for (const char* typed : cases) {
    SCOPED_TRACE(typed);
    try {
      form::StrToFloat(typed);
      ADD_FAILURE() << "read as a number";
    } catch (const form::EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(typed) + "' は浮動小数点数ではありません");
    }
  }
}

// A long entry (a page pasted by mistake) is quoted by its first 40 characters and "…", cut
// between characters, so that the message stays a few lines on screen.
TEST(NumberEntry, ALongEntryIsQuotedByItsBeginning) {
  const std::string forty = "あいうえおかきくけこ" "0123456789" "さしすせそたちつてと" "abcdefghij";
  const struct {
    std::string typed;
    std::string quoted;
  } cases[] = {
      {forty, forty},  // at the limit, whole
      {forty + "x", forty + "…"},
      {forty + "ん" + std::string(1000000, 'x'), forty + "…"},
  };
  for (const auto& c : cases) {
    try {
      form::StrToFloat(c.typed);
      ADD_FAILURE() << "read as a number";
    } catch (const form::EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + c.quoted + "' は浮動小数点数ではありません") << c.typed.size();
    }
  }
}

}  // namespace
