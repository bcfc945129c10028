#include <gtest/gtest.h>

#include "model/NumberText.h"
#include "support/RealLiteral.h"

namespace {

struct FormatCase {
  model::Real value;
  const char* text;
};

TEST(FormatGeneral, FifteenSignificantDigitsFixedOrScientific) {
  const FormatCase cases[] = {
      {0.0_real, "0"},
      {-0.0_real, "0"},
      {1.0_real, "1"},
      {-2.5_real, "-2.5"},
      {0.1_real, "0.1"},
      {static_cast<double>(0.1), "0.1"},  // the double's tail is beyond 15 digits
      {1e-4_real, "0.0001"},
      {9.99999999999999e-5_real, "9.99999999999999E-5"},
      {1e-7_real, "1E-7"},
      {1.5e-10_real, "1.5E-10"},
      {1e15_real, "1E15"},
      {999999999999999.0_real, "999999999999999"},
      {9999999999999995.0_real, "1E16"},  // rounding carries into a new digit
      {1e20_real, "1E20"},
      {123456789.123456789_real, "123456789.123457"},
      {0.5_real, "0.5"},
      {100000000000000.5_real, "100000000000001"},  // an exact tie rounds away from zero
      {-100000000000000.5_real, "-100000000000001"},
      {884.2_real, "884.2"},
      {884.186298213412_real, "884.186298213412"},
      {884.18629821341249_real, "884.186298213412"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(model::formatGeneral(c.value), c.text) << "value " << static_cast<double>(c.value);
}

TEST(ParseNumber, AcceptsTheEntrySyntax) {
  const struct {
    const char* text;
    model::Real value;
  } cases[] = {
      {"0.1", 0.1_real},     {" 1e15 ", 1e15_real}, {" 0.6 ", 0.6_real}, {"1E", 1.0_real},
      {"1.", 1.0_real},      {".5", 0.5_real},      {".", 0.0_real},     {"-0.15", -0.15_real},
      {"+3", 3.0_real},      {"1e-3", 1e-3_real},   {"2E+2", 200.0_real},
      {"1e-400", 1e-400_real},
  };
  for (const auto& c : cases) {
    const auto parsed = model::parseNumber(c.text);
    ASSERT_TRUE(parsed.has_value()) << "'" << c.text << "'";
    EXPECT_EQ(*parsed, c.value) << "'" << c.text << "'";
  }
}

TEST(ParseNumber, RefusesEverythingElse) {
  const char* cases[] = {"",    "   ",  "\t1",  "1\t", "E5",   "1,000", "INF", "NAN", "nan",
                         "0x10", "１",  "abc",  "+",   "-",    "e",     "1e400", "-1e400",
                         "1 2", "1e5x", "--1", "1..2", "\xe3\x80\x80" "1"};
  for (const char* text : cases) EXPECT_FALSE(model::parseNumber(text).has_value()) << "'" << text << "'";
}

TEST(ParseNumber, KeepsTheExtendedValue) {
  // 0.6 parsed with the 64-bit significand and then stored as a double is the double 0.6.
  EXPECT_EQ(static_cast<double>(*model::parseNumber("0.6")), 0.6);
  EXPECT_EQ(*model::parseNumber("0.6"), 0.6_real);
  EXPECT_TRUE(model::parseNumber("1.7976931348623157e308").has_value());
}

}  // namespace
