// Every operation of the extended type against the x86-64 hardware, bit for bit.
// KERUNAMO_DIFF_COUNT sets the number of random operands per operation (default one
// million; CI runs the default, a long run takes tens of millions).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "DifferentialCount.h"
#include "LongDoubleReference.h"
#include "support/ExtendedHardCases.h"
#include "support/ExtendedSamples.h"

namespace {

using model::Extended;
using reference::describe;
using reference::fromHardware;
using reference::sameBits;
using reference::toHardware;
using samples::Operation;

// The hardware result; volatile keeps the compiler from folding or reordering anything.
Extended hardware(Operation op, Extended a, Extended b) {
  volatile long double x = toHardware(a);
  volatile long double y = toHardware(b);
  long double r = 0;
  switch (op) {
    case Operation::Add: r = x + y; break;
    case Operation::Subtract: r = x - y; break;
    case Operation::Multiply: r = x * y; break;
    case Operation::Divide: r = x / y; break;
    case Operation::SquareRoot: r = std::sqrt(static_cast<long double>(x)); break;
  }
  volatile long double result = r;
  return fromHardware(result);
}

// Two NaN operands: which one comes out is not promised (it depends on the order the
// compiler gives the hardware); every other result, NaNs included, must match exactly.
bool matches(Operation op, const samples::Operands& o, Extended ours, Extended theirs) {
  if (sameBits(ours, theirs)) return true;
  return op != Operation::SquareRoot && o.a.isNaN() && o.b.isNaN() && ours.isNaN() && theirs.isNaN();
}

class Arithmetic : public testing::TestWithParam<Operation> {};

TEST_P(Arithmetic, MatchesTheHardwareOnRandomOperands) {
  const Operation op = GetParam();
  // The portable stream hashes cover the first samples of these very streams.
  samples::Random r(1000 + static_cast<std::uint64_t>(op));
  const long count = differential::count();
  long mismatches = 0;
  for (long i = 0; i < count; ++i) {
    const samples::Operands o = samples::operands(r, op);
    const Extended ours = samples::apply(op, o.a, o.b);
    const Extended theirs = hardware(op, o.a, o.b);
    if (!matches(op, o, ours, theirs) && ++mismatches <= 10)
      ADD_FAILURE() << "sample " << i << ": " << describe(o.a) << ", " << describe(o.b) << " gives "
                    << describe(ours) << ", hardware " << describe(theirs);
  }
  EXPECT_EQ(mismatches, 0) << "of " << count;
  RecordProperty("samples", std::to_string(count));
}

std::string operationName(const testing::TestParamInfo<Operation>& info) {
  const char* const names[] = {"Add", "Subtract", "Multiply", "Divide", "SquareRoot"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Operations, Arithmetic,
                         testing::Values(Operation::Add, Operation::Subtract, Operation::Multiply,
                                         Operation::Divide, Operation::SquareRoot),
                         operationName);

TEST(HardCases, TableHoldsTheHardwareResults) {
  for (const samples::OperationCase& c : samples::HardOperations)
    EXPECT_TRUE(sameBits(hardware(c.op, c.a.value(), c.b.value()), c.result.value())) << c.what;
  for (const samples::DoubleCase& c : samples::HardToDouble) {
    volatile long double v = toHardware(c.value.value());
    const double d = static_cast<double>(v);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(d), c.doubleBits) << c.what;
  }
}

TEST(Conversions, ToDoubleAndTruncationMatchTheHardware) {
  samples::Random r(2000);  // the portable conversion hash covers the start of this stream
  const long count = differential::count();
  long mismatches = 0;
  constexpr std::int64_t limit = std::int64_t{1} << 62;
  for (long i = 0; i < count; ++i) {
    const Extended e = samples::conversionValue(r);
    volatile long double v = toHardware(e);
    const double theirs = static_cast<double>(v);
    const double ours = static_cast<double>(e);
    const bool doubleSame = std::bit_cast<std::uint64_t>(ours) == std::bit_cast<std::uint64_t>(theirs);
    // Truncation as the canvas and the pixels use it: saturate, NaN gives 0.
    std::int64_t expected;
    if (std::isnan(v)) {
      expected = 0;
    } else if (v >= static_cast<long double>(limit)) {
      expected = limit;
    } else if (v <= -static_cast<long double>(limit)) {
      expected = -limit;
    } else {
      expected = static_cast<std::int64_t>(v);
    }
    const bool truncationSame = model::truncateSaturated(e, limit) == expected;
    if ((!doubleSame || !truncationSame) && ++mismatches <= 10)
      ADD_FAILURE() << "sample " << i << ": " << describe(e) << " gives " << ours << " / "
                    << model::truncateSaturated(e, limit) << ", hardware " << theirs << " / " << expected;
  }
  EXPECT_EQ(mismatches, 0) << "of " << count;
}

TEST(Conversions, FromDoubleAndIntegerMatchTheHardware) {
  samples::Random r(2100);
  const long count = differential::count();
  long mismatches = 0;
  for (long i = 0; i < count; ++i) {
    const std::uint64_t bits = r.next();
    const double d = std::bit_cast<double>(r.coin() ? bits : (bits & ~(0x7FFull << 52)));  // subnormals too
    const auto n = static_cast<std::int64_t>(r.next() >> r.below(64));
    const std::int64_t signedN = r.coin() ? -n : n;
    volatile double vd = d;
    volatile std::int64_t vn = signedN;
    const bool same = (std::isnan(d) ? Extended{d}.isNaN() && std::isnan(static_cast<long double>(vd))
                                     : sameBits(Extended{d}, fromHardware(static_cast<long double>(vd)))) &&
                      sameBits(Extended{signedN}, fromHardware(static_cast<long double>(vn)));
    if (!same && ++mismatches <= 10) ADD_FAILURE() << "sample " << i << ": " << d << ", " << signedN;
  }
  EXPECT_EQ(mismatches, 0) << "of " << count;
}

TEST(Conversions, ComparisonsMatchTheHardware) {
  samples::Random r(2200);
  const long count = differential::count();
  long mismatches = 0;
  for (long i = 0; i < count; ++i) {
    samples::Operands o = samples::operands(r, Operation::Subtract);
    if (r.below(4) == 0) o.b = r.coin() ? o.a : -o.a;  // equal and opposite values too
    volatile long double x = toHardware(o.a);
    volatile long double y = toHardware(o.b);
    const long double hx = x, hy = y;
    const bool same = (o.a < o.b) == (hx < hy) && (o.a <= o.b) == (hx <= hy) &&
                      (o.a > o.b) == (hx > hy) && (o.a >= o.b) == (hx >= hy) &&
                      (o.a == o.b) == (hx == hy) && (o.a != o.b) == (hx != hy);
    if (!same && ++mismatches <= 10)
      ADD_FAILURE() << "sample " << i << ": " << describe(o.a) << ", " << describe(o.b);
  }
  EXPECT_EQ(mismatches, 0) << "of " << count;
}

}  // namespace
