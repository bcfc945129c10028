#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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

// The encoding, sign and exponent field then significand, so that a failure names the bits
// that differ and the sign of a zero counts.
std::string bitsOf(model::Real value) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%04X:%016llX", value.signExponentBits(),
                static_cast<unsigned long long>(value.significandBits()));
  return text;
}

TEST(ParseNumber, AcceptsTheEntrySyntax) {
  // Inexact decimals are written as their encodings, worked out in exact fractions: for x in
  // [2^e, 2^(e+1)) the field is 16383 + e and the significand x * 2^(63-e) rounded to nearest.
  //   0.1:    e = -4,    2^67 / 10 = 14757395258967641292.8 -> 0xCCCCCCCCCCCCCCCD
  //   0.6:    e = -1,    6 * 2^64 / 10 = 11068046444225730969.6 -> 0x999999999999999A
  //   0.15:   e = -3,    15 * 2^66 / 100, the same quotient as 0.6
  //   0.001:  e = -10,   2^73 / 1000 = 9444732965739290427.392 -> 0x83126E978D4FDF3B
  //   1e-400: e = -1329, 2^1392 / 10^400 = 10808214727639890682.22... -> 0x95FE7E07C91EFAFA
  // Exact values come from the integer and double conversions, which the parser does not use.
  const struct {
    const char* text;
    model::Real value;
  } cases[] = {
      {"0.1", model::Real::fromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD)},
      {" 1e15 ", model::Real{1'000'000'000'000'000}},
      {" 0.6 ", model::Real::fromBits(0x3FFE, 0x999999999999999A)},
      {"1E", model::Real{1}},
      {"1.", model::Real{1}},
      {".5", model::Real{0.5}},
      {".", model::Real{}},
      {"-0.15", model::Real::fromBits(0xBFFC, 0x999999999999999A)},
      {"+3", model::Real{3}},
      {"1e-3", model::Real::fromBits(0x3FF5, 0x83126E978D4FDF3B)},
      {"2E+2", model::Real{200}},
      {"1e-400", model::Real::fromBits(0x3ACE, 0x95FE7E07C91EFAFA)},
  };
  for (const auto& c : cases) {
    const auto parsed = model::parseNumber(c.text);
    ASSERT_TRUE(parsed.has_value()) << "'" << c.text << "'";
    EXPECT_EQ(bitsOf(*parsed), bitsOf(c.value)) << "'" << c.text << "'";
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
  // It is not that double: 0.6 * 2^64 rounded to 64 bits, whose low bits the double drops.
  EXPECT_EQ(bitsOf(*model::parseNumber("0.6")), "0x3FFE:999999999999999A");
  EXPECT_NE(*model::parseNumber("0.6"), model::Real{0.6});
  EXPECT_TRUE(model::parseNumber("1.7976931348623157e308").has_value());
}

}  // namespace
