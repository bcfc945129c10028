// The extended arithmetic on every target: hand-picked hard cases and whole random streams
// must give the bits the x86-64 hardware gives (the differential tests check the same
// tables and streams against the hardware itself).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>

#include "model/NumberText.h"
#include "model/Real.h"
#include "support/ExtendedHardCases.h"
#include "support/ExtendedSamples.h"

namespace model {
// Failure messages show the encoding and the value.
static void PrintTo(const Extended& e, std::ostream* os) {
  // The text is 23 characters, "0x" and 4 hex digits, a colon and 16 more digits, plus the
  // terminating zero, so 40 bytes leave room.
  char bits[40];
  std::snprintf(bits, sizeof bits, "0x%04X:%016llX", e.signExponentBits(),
                static_cast<unsigned long long>(e.significandBits()));
  *os << bits << " (" << formatGeneral(e) << ")";
}
}  // namespace model

namespace {

using model::Extended;
using samples::Operation;

// Equality here is on the encoding, not the value. The operators of Extended follow IEEE, so a NaN
// result would fail against an identical NaN, and a wrong -0 would pass for 0; comparing both
// fields reverses each of these.
struct SameBits {
  Extended value;
  friend bool operator==(const SameBits& a, const SameBits& b) {
    return a.value.signExponentBits() == b.value.signExponentBits() &&
           a.value.significandBits() == b.value.significandBits();
  }
  // GoogleTest finds this friend by argument-dependent lookup, so a mismatch prints through the
  // Extended printer above rather than as raw bytes.
  friend void PrintTo(const SameBits& s, std::ostream* os) { model::PrintTo(s.value, os); }
};

TEST(Extended, HardCasesGiveTheHardwareBits) {
  for (const samples::OperationCase& c : samples::HardOperations) {
    // The operands and the expected result are rebuilt from the table, so a row can hold encodings
    // that no literal would give.
    const Extended result = samples::apply(c.op, c.a.value(), c.b.value());
    EXPECT_EQ(SameBits{result}, SameBits{c.result.value()}) << c.what;
  }
}

TEST(Extended, ConversionToDoubleRoundsOnceToNearestEven) {
  for (const samples::DoubleCase& c : samples::HardToDouble) {
    // Comparing the bits of the doubles keeps the sign of a zero and lets a NaN equal itself,
    // which == on the doubles would not.
    EXPECT_EQ(model::doubleBits(static_cast<double>(c.value.value())), c.doubleBits)
        << c.what;
  }
}

TEST(Extended, DoublesAndIntegersConvertExactly) {
  // 1e-310 and -4.9e-324 are subnormal as doubles but fit the wider exponent range of Extended as
  // normal numbers, so the way back has to denormalise them again without losing a bit.
  const double doubles[] = {0.6, -0.15, 1e-310, -4.9e-324, 1.7976931348623157e308, 0.0, -0.0,
                            std::numeric_limits<double>::infinity()};
  for (double d : doubles) {
    const Extended e = d;
    EXPECT_EQ(model::doubleBits(static_cast<double>(e)), model::doubleBits(d)) << d;
  }
  // 2^62 + 1 and the maximum 2^63 - 1 need 63 significant bits. A conversion that passed through a
  // double, with its 53, would change them.
  const std::int64_t integers[] = {0, 1, -1, 100, 1'000'000'000, (std::int64_t{1} << 62) + 1,
                                   std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min()};
  for (std::int64_t i : integers) {
    const Extended e = i;
    // The truncation saturates symmetrically at plus and minus the limit, so the minimum, -2^63,
    // comes back as -(2^63 - 1); the other integers come back as they went in.
    EXPECT_EQ(model::truncateSaturated(e, std::numeric_limits<std::int64_t>::max()),
              i == std::numeric_limits<std::int64_t>::min() ? -std::numeric_limits<std::int64_t>::max() : i);
  }
  // 2^64 - 1 fills the 64-bit significand exactly, so nothing is shifted or rounded and all its
  // bits are ones.
  EXPECT_EQ(Extended{std::numeric_limits<std::uint64_t>::max()}.significandBits(), ~0ull);
  EXPECT_TRUE(Extended{std::numeric_limits<double>::quiet_NaN()}.isNaN());
}

TEST(Extended, ComparisonsFollowIeee) {
  const Extended nan = Extended::quietNaN();
  // Exponent field 0 and significand 1 encode the smallest positive value, the tightest neighbour
  // of zero for the ordering checks below.
  const Extended subnormal = Extended::fromBits(0, 1);
  EXPECT_FALSE(nan == nan);
  EXPECT_TRUE(nan != nan);
  // A NaN is unordered, so all four are false. An implementation of >= as the negation of < would
  // fail here.
  EXPECT_FALSE(nan < 1 || nan > 1 || nan <= 1 || nan >= 1);
  EXPECT_TRUE(Extended{0.0} == Extended{-0.0});
  EXPECT_FALSE(Extended{-0.0} < Extended{0.0});
  EXPECT_TRUE(-subnormal < Extended{-0.0} && Extended{0.0} < subnormal);
  // Exponent field 1 with the explicit integer bit set is the smallest normal number, so this
  // compares across the border between subnormal and normal.
  EXPECT_TRUE(subnormal < Extended::fromBits(1, 1ull << 63));
  EXPECT_TRUE(-Extended::infinity() < -1e300 && 1e300 < Extended::infinity());
  EXPECT_TRUE(Extended{-2} < -1 && Extended{-1} <= -1 && Extended{1.5} > 1);
  // The integer stands on the left here, so the mixed comparisons must work in both orders.
  EXPECT_TRUE(0 < Extended{0.5} && 2 >= Extended{1.5});
}

TEST(Extended, TruncationSaturatesAndIgnoresNaN) {
  constexpr std::int64_t limit = 1'000'000'000;
  // Fractions are cut toward zero, so -14.5 gives -14, not -15. 999999999.9 stays one below the
  // limit, while 1e300 and the infinities stop at it with their sign kept.
  const struct {
    Extended value;
    std::int64_t expected;
  } cases[] = {
      {0.999, 0},          {-0.999, 0},       {59.99999, 59},      {-14.5, -14},
      {999999999.9, 999999999}, {1e9, limit}, {-1e9, -limit},      {1e300, limit},
      {Extended::infinity(), limit}, {-Extended::infinity(), -limit}, {Extended::quietNaN(), 0},
      {Extended::fromBits(0, 5), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(model::truncateSaturated(c.value, limit), c.expected) << c.expected;
}

TEST(Extended, ParsesEdgeEntriesToTheHardwareBits) {
  for (const samples::ParseCase& c : samples::HardParses) {
    const auto parsed = model::parseNumber(c.text);
    // A refused text ends the test here, before the empty optional is dereferenced below.
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(SameBits{*parsed}, SameBits{c.value.value()}) << c.text;
  }
}

TEST(Extended, LongEntriesRoundOnTheirLastDigit) {
  // 1 + 2^-64 is exactly halfway between 1 and the next value: a tie kept even. Any non-zero
  // digit after it, however far down, makes it round up.
  const std::string half = "1.0000000000000000000542101086242752217003726400434970855712890625";
  const std::string zeros(10000, '0');
  EXPECT_EQ(SameBits{*model::parseNumber(half + zeros)}, SameBits{Extended{1}});
  // The lone 1 lies 10000 places beyond the tie, yet it must still reach the rounding decision:
  // the result is 1 + 2^-63, the lowest significand bit set.
  EXPECT_EQ(SameBits{*model::parseNumber(half + zeros + "1")},
            SameBits{Extended::fromBits(0x3FFF, (1ull << 63) | 1)});
  // The first digit stands at decimal place 10001, so the value is 10^-10001 * 10^10001 = 1. An
  // exponent of 10001 by itself is past the range of Extended, so it may be judged only together
  // with the position of the digits.
  EXPECT_EQ(SameBits{*model::parseNumber("0." + zeros + "1e10001")}, SameBits{Extended{1}});
  // The mirror case: the digits alone make 10^10000, out of range until the exponent brings them
  // back to 1.
  EXPECT_EQ(SameBits{*model::parseNumber("1" + zeros + "e-10000")}, SameBits{Extended{1}});
}

// Hashes of the results of fixed random streams. On x86-64 the differential tests compare
// these very streams with the hardware, bit for bit; a target with the same hashes gives
// the same results.
constexpr int StreamLength = 20000;

std::uint64_t operationStreamHash(Operation op) {
  // Each operation draws from its own seed, 1000 plus its enumerator value. Renumbering the
  // enumerators therefore changes the streams and with them the expected hashes.
  samples::Random r(1000 + static_cast<std::uint64_t>(op));
  samples::Hash hash;
  for (int i = 0; i < StreamLength; ++i) {
    const samples::Operands o = samples::operands(r, op);
    hash.add(samples::apply(op, o.a, o.b));
  }
  return hash.value();
}

TEST(Extended, RandomStreamsMatchTheHardwareHashes) {
  const struct {
    Operation op;
    std::uint64_t hash;
  } streams[] = {
      {Operation::Add, 15354644424771183705ull},
      {Operation::Subtract, 16478966657280455578ull},
      {Operation::Multiply, 8326101914715029748ull},
      {Operation::Divide, 17861254106038448701ull},
      {Operation::SquareRoot, 4250001719572057700ull},
  };
  // These hashes belong to the seeds, the stream length and the operand generator together.
  // Changing one of them calls for new hashes, not just a new target.
  for (const auto& s : streams)
    EXPECT_EQ(operationStreamHash(s.op), s.hash) << "operation " << static_cast<int>(s.op);
}

TEST(Extended, ConversionStreamMatchesTheHardwareHash) {
  samples::Random r(2000);
  samples::Hash hash;
  for (int i = 0; i < StreamLength; ++i) {
    const Extended e = samples::conversionValue(r);
    hash.add(model::doubleBits(static_cast<double>(e)));
    // The same value feeds both conversions. A negative result wraps modulo 2^64 in the cast,
    // which is well defined and keeps distinct results distinct.
    hash.add(static_cast<std::uint64_t>(model::truncateSaturated(e, std::int64_t{1} << 62)));
  }
  EXPECT_EQ(hash.value(), 13640539633925319029ull);
}

TEST(NumberTextStreams, ParseAndFormatMatchTheHardwareHashes) {
  samples::Random texts(3000);
  samples::Hash parsed;
  for (int i = 0; i < StreamLength / 10; ++i) {
    const auto value = model::parseNumber(samples::decimalText(texts));
    // A refusal enters the hash as a NaN, so a text refused on one target and accepted on another
    // shows up instead of being skipped.
    parsed.add(value ? *value : Extended::quietNaN());
  }
  EXPECT_EQ(parsed.value(), 1085773217525132698ull);

  // Formatting has its own generator, so its values don't depend on how many draws the parsing
  // loop made.
  samples::Random values(4000);
  samples::Hash formatted;
  for (int i = 0; i < StreamLength / 10; ++i) formatted.add(model::formatGeneral(samples::formatValue(values)));
  EXPECT_EQ(formatted.value(), 11947921165658203781ull);
}

}  // namespace
