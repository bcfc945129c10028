// The shorter number texts of the teaching pages (tick labels, the fitted line, the read-back):
// rounded from the 15 digits the main window shows, laid out by their own exponent range.
#include <gtest/gtest.h>

#include <limits>

#include "model/NumberText.h"
#include "support/RealLiteral.h"

namespace {

TEST(FormatSignificant, RoundsTheFifteenDigitsOnAndLaysThemOut) {
  struct Case {
    model::Real value;
    int significant, low, high;
    const char* text;
  };
  const Case cases[] = {
      {1234567.0_real, 6, -3, 5, "1.23457E6"},
      {99999.4_real, 6, -3, 5, "99999.4"},
      {100000.0_real, 6, -3, 5, "1E5"},        // the top of the fixed range is excluded
      {0.001_real, 6, -3, 5, "0.001"},
      {0.00099_real, 6, -3, 5, "9.9E-4"},
      {999999.7_real, 6, -3, 5, "1E6"},       // a carry into a new digit moves the exponent
      {9.999996_real, 6, -3, 5, "10"},
      {-0.00123456789_real, 6, -4, 5, "-0.00123457"},
      {2.5_real, 1, -4, 15, "3"},              // ties away from zero
      {-2.5_real, 1, -4, 15, "-3"},
      {2.4_real, 1, -4, 15, "2"},
      {9.99000999000999e20_real, 12, -4, 15, "9.99000999001E20"},
      {0.0_real, 6, -3, 5, "0"},
      {-0.0_real, 6, -3, 5, "0"},
      {1.0_real / 3.0_real, 20, -4, 15, "0.333333333333333"},  // at most 15 digits
      {0.25_real, 0, -4, 15, "0.3"},                           // at least one
  };
  for (const Case& c : cases)
    EXPECT_EQ(model::formatSignificant(c.value, c.significant, c.low, c.high), c.text)
        << static_cast<double>(c.value) << " to " << c.significant;
  EXPECT_EQ(model::formatSignificant(std::numeric_limits<double>::infinity(), 6, -3, 5), "INF");
  EXPECT_EQ(model::formatSignificant(std::numeric_limits<double>::quiet_NaN(), 6, -3, 5), "NAN");
}

// A shorter text never contradicts the 15-digit one: a value just below a 6-digit tie whose 15
// digits are the tie itself rounds up with them, as a student rounding the longer text would.
TEST(FormatSignificant, AgreesWithTheFifteenDigitText) {
  const model::Real value = 0.12345649999999999999_real;
  EXPECT_EQ(model::formatGeneral(value), "0.1234565");
  EXPECT_EQ(model::formatSignificant(value, 6, -4, 15), "0.123457");
  for (const model::Real v : {value, 884.186298213412_real, -1.5e-10_real, 9999999999999995.0_real, 1e20_real})
    EXPECT_EQ(model::formatSignificant(v, 15, -4, 15), model::formatGeneral(v));
}

}  // namespace
