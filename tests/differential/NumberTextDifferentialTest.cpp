// The parser against strtold and the format against snprintf, on the x86-64 long double.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "DifferentialCount.h"
#include "LongDoubleReference.h"
#include "model/NumberText.h"
#include "support/ExtendedHardCases.h"
#include "support/ExtendedSamples.h"

namespace {

using model::Extended;
using reference::describe;
using reference::fromHardware;
using reference::sameBits;
using reference::toHardware;

// Ours and strtold's must agree on refusing and, when accepted, on every bit.
bool sameParse(const std::string& text) {
  const std::optional<Extended> ours = model::parseNumber(text);
  const std::optional<long double> theirs = reference::parse(text);
  if (ours.has_value() != theirs.has_value()) return false;
  return !ours || sameBits(*ours, fromHardware(*theirs));
}

std::string shorten(const std::string& text) {
  return text.size() <= 120 ? text : text.substr(0, 60) + "...(" + std::to_string(text.size()) + " chars)..." + text.substr(text.size() - 40);
}

TEST(ParseNumber, MatchesStrtoldOnRandomEntries) {
  samples::Random r(3000);  // the portable parse hash covers the start of this stream
  const long count = differential::textCount();
  long mismatches = 0;
  for (long i = 0; i < count; ++i) {
    const std::string text = samples::decimalText(r);
    if (!sameParse(text) && ++mismatches <= 10) ADD_FAILURE() << "'" << shorten(text) << "'";
  }
  EXPECT_EQ(mismatches, 0) << "of " << count;
}

TEST(ParseNumber, MatchesStrtoldOnOddSyntax) {
  const char* texts[] = {"", " ", "+", "-", ".", "+.", "-.", "-0", "-0.0e5", "1e", "1E+", "1e-",
                         "e5", ".e5", "1.e5", "1..2", "1e5.5", "1e+-5", "0x1p3", "inf", "nan",
                         "1,5", "\t1", "1\t", " 1 ", "1 2", "00000.00000e000", "-.000e-99999999999999999999",
                         "1e99999999999999999999", "1e-99999999999999999999", "9e-4951", "2e-4951",
                         "1.7976931348623157e308", "1.7976931348623159e308", "-1.7976931348623158e308",
                         "4.9406564584124654e-324", "2.4703282292062328e-324"};
  for (const char* text : texts) EXPECT_TRUE(sameParse(text)) << "'" << text << "'";
  for (const samples::ParseCase& c : samples::HardParses) {
    EXPECT_TRUE(sameParse(c.text)) << c.text;
    EXPECT_TRUE(sameBits(fromHardware(*reference::parse(c.text)), c.value.value())) << c.text;
  }
}

// The exact decimal expansion of a binary128 value (which holds every extended value and
// every midpoint between two neighbours exactly), as digits and a decimal exponent.
std::string exactDecimal(_Float128 value, int precision) {
  std::string text(static_cast<std::size_t>(precision) + 40, '\0');
  const std::string format = "%." + std::to_string(precision) + "e";
  const int length = strfromf128(text.data(), text.size(), format.c_str(), value);
  text.resize(static_cast<std::size_t>(length));
  const auto e = text.find('e');
  std::string mantissa = text.substr(0, e);
  while (mantissa.back() == '0') mantissa.pop_back();
  if (mantissa.back() == '.') mantissa.pop_back();
  return mantissa + text.substr(e);
}

// A finite positive extended value from one of the ranges where rounding is delicate.
Extended delicateValue(samples::Random& r) {
  std::uint64_t m = r.next();
  switch (r.below(8)) {
    case 0: return samples::finite(false, 0, m >> r.below(64));                        // subnormal
    case 1: return samples::finite(false, 1 + static_cast<int>(r.below(3)), m);        // its edge
    case 2: return samples::finite(false, 16383 + 1023, m | 0xFFFFFFFFFFFFF000ull);    // double max
    case 3: return samples::finite(false, 16383 - 1022 - static_cast<int>(r.below(60)), m);  // double subnormals
    case 4: return samples::finite(false, static_cast<int>(1 + r.below(0x7FFD)), m);   // anywhere
    default: return samples::finite(false, 16383 + static_cast<int>(r.below(140)) - 70, m);
  }
}

TEST(ParseNumber, MatchesStrtoldAtAndNextToRoundingBoundaries) {
  samples::Random r(3100);
  const long count = differential::textCount() / 10 + 1;
  long mismatches = 0;
  long texts = 0;
  for (long i = 0; i < count; ++i) {
    const Extended v = delicateValue(r);
    const long double low = toHardware(v);
    const long double high = std::nextafter(low, static_cast<long double>(INFINITY));
    if (std::isinf(high)) continue;
    const _Float128 middle = (static_cast<_Float128>(low) + static_cast<_Float128>(high)) / 2;
    // Enough digits for the exact expansion: the places of half the spacing, plus the
    // integer digits.
    int e2 = 0;
    std::frexp(low, &e2);
    const int ulpExponent = std::max(e2 - 64, -16445);
    const int decimalExponent = static_cast<int>(std::floor(std::log10(low)));
    const int precision = std::max(0, 1 - ulpExponent) + decimalExponent + 5;
    const std::string exact = exactDecimal(middle, std::max(precision, 20));
    const auto e = exact.find('e');
    const std::string mantissa = exact.substr(0, e);
    const std::string exponent = exact.substr(e);
    std::string below = mantissa;  // the last digit of a midpoint is 5: one unit less
    --below.back();
    const std::string sign = r.coin() ? "-" : "";
    const std::vector<std::string> candidates = {
        sign + exact,
        sign + mantissa + std::string(1 + r.below(60), '0') + "1" + exponent,
        sign + below + "9999" + exponent,
        sign + mantissa.substr(0, std::min<std::size_t>(mantissa.size(), 18 + r.below(25))) + exponent,
    };
    for (const std::string& text : candidates) {
      ++texts;
      if (!sameParse(text) && ++mismatches <= 10)
        ADD_FAILURE() << "'" << shorten(text) << "' near " << describe(v);
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << texts;
}

TEST(FormatGeneral, MatchesSnprintfExceptThatTiesGoAwayFromZero) {
  samples::Random r(4000);  // the portable format hash covers the start of this stream
  const long count = differential::textCount();
  long mismatches = 0;
  long ties = 0;
  for (long i = 0; i < count; ++i) {
    const Extended v = samples::formatValue(r);
    const std::string ours = model::formatGeneral(v);
    // Today's rule exactly: the old implementation over snprintf's 81 digits.
    const bool sameAsBefore = ours == reference::format(toHardware(v));
    // snprintf's own 15 digits differ only on an exact decimal tie.
    bool explained = true;
    if (ours != reference::formatNearestEven(toHardware(v))) {
      explained = reference::isDecimalTie(toHardware(v));
      ties += explained ? 1 : 0;
    }
    if ((!sameAsBefore || !explained) && ++mismatches <= 10)
      ADD_FAILURE() << describe(v) << " gives " << ours << ", before " << reference::format(toHardware(v))
                    << ", snprintf " << reference::formatNearestEven(toHardware(v));
  }
  EXPECT_EQ(mismatches, 0) << "of " << count;
  EXPECT_GT(ties, 0) << "the samples must contain exact ties";
  RecordProperty("ties", std::to_string(ties));
}

// Where the layout changes: around every power of ten from 1E-7 to 1E18 (fixed notation
// runs from 1E-4 up to 1E15), and just below each, where the 15 digits carry into the next
// power; each value with its neighbours and both signs.
TEST(FormatGeneral, MatchesTheOldFormatWhereTheNotationChanges) {
  for (int e = -7; e <= 18; ++e) {
    const std::string powerOfTen = "1e" + std::to_string(e);
    const std::string carrying = "9.999999999999995e" + std::to_string(e - 1);
    for (const std::string& text : {powerOfTen, carrying}) {
      long double v = *reference::parse(text);
      for (int i = 0; i < 3; ++i) v = std::nextafter(v, 0.0L);
      for (int i = 0; i < 7; ++i, v = std::nextafter(v, static_cast<long double>(INFINITY))) {
        for (const long double x : {v, -v})
          EXPECT_EQ(model::formatGeneral(fromHardware(x)), reference::format(x))
              << describe(fromHardware(x));
      }
    }
  }
}

TEST(FormatGeneral, TextsReadBackToTheSameText) {
  samples::Random r(4100);
  const long count = differential::textCount();
  long mismatches = 0;
  for (long i = 0; i < count; ++i) {
    const auto value = model::parseNumber(samples::decimalText(r));
    if (!value) continue;
    const std::string text = model::formatGeneral(*value);
    const auto back = model::parseNumber(text);
    // Only the largest doubles' texts (1.79769313486232E308) lie beyond what a double holds.
    const bool refusedAtTheTop = !back && std::fabs(toHardware(*value)) > 1.79769313486231e308L;
    const bool readsBack = refusedAtTheTop || (back && model::formatGeneral(*back) == text);
    if ((!readsBack || text != reference::format(toHardware(*value))) && ++mismatches <= 10)
      ADD_FAILURE() << describe(*value) << " gives " << text;
  }
  EXPECT_EQ(mismatches, 0) << "of " << count;
}

}  // namespace
