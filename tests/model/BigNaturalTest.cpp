/*
 * Checks the big unsigned integers in two ways. Division is tested backwards: a quotient, a
 * divisor and a smaller remainder are chosen, the dividend is built from them with the plain limb
 * arithmetic below, and divide must return the same parts. That arithmetic is separate from
 * BigNatural, so an error there cannot cancel itself out. Parsing, powers of five, shifts and bit
 * queries are compared with fixed values.
 */
#include "model/BigNatural.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/ExtendedSamples.h"

namespace {

using model::BigNatural;
using Limbs = std::vector<std::uint32_t>;

// Long multiplication, lowest limb first. The sum t cannot overflow: (2^32 - 1)^2 plus two more
// values of 2^32 - 1 is exactly 2^64 - 1.
Limbs multiply(const Limbs& a, const Limbs& b) {
  Limbs out(a.size() + b.size(), 0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.size(); ++j) {
      const std::uint64_t t = std::uint64_t{a[i]} * b[j] + out[i + j] + carry;
      out[i + j] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    out[i + b.size()] = static_cast<std::uint32_t>(carry);
  }
  return out;
}

// Expects b to be no longer than a, as limbs of b beyond that are not read. The carry always gets
// a limb of its own, so the top limb may be zero.
Limbs add(Limbs a, const Limbs& b) {
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::uint64_t t = std::uint64_t{a[i]} + (i < b.size() ? b[i] : 0) + carry;
    a[i] = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  a.push_back(static_cast<std::uint32_t>(carry));
  return a;
}

// Limbs from the values that make long division go wrong: all ones, a lone top bit, zero,
// one below the top bit (quotient estimates one or two too large, the add-back step).
Limbs edgyLimbs(samples::Random& r, std::size_t count) {
  const std::uint32_t edges[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
  Limbs limbs(count);
  for (std::uint32_t& l : limbs) l = r.below(3) == 0 ? static_cast<std::uint32_t>(r.next()) : edges[r.below(6)];
  // A top limb other than zero keeps the chosen length and, for a divisor, rules out division by
  // zero.
  if (limbs.back() == 0) limbs.back() = 0x80000000;
  return limbs;
}

TEST(BigNatural, DivisionRecoversQuotientAndRemainder) {
  samples::Random r(7);
  for (int i = 0; i < 20000; ++i) {
    const Limbs divisor = edgyLimbs(r, 1 + r.below(5));
    const Limbs quotient = edgyLimbs(r, 1 + r.below(4));
    // A remainder below the divisor: the divisor less a small amount, or a short number.
    Limbs remainder = divisor;
    if (r.coin()) {
      // Dropping the top limb, which is never zero, leaves a smaller number; a divisor of one limb
      // leaves zero.
      remainder.pop_back();
    } else {
      std::uint64_t borrow = 1 + r.below(3);
      for (std::uint32_t& l : remainder) {
        // A limb smaller than the borrow wraps around and sets bit 63: 0 less 2 stores 0xFFFFFFFE
        // and borrows 1 from the next limb.
        const std::uint64_t t = std::uint64_t{l} - borrow;
        l = static_cast<std::uint32_t>(t);
        borrow = (t >> 63) & 1;
        if (!borrow) break;
      }
      if (borrow) remainder.clear();  // the divisor was smaller than the amount
    }
    const BigNatural dividend = BigNatural::fromLimbs(add(multiply(quotient, divisor), remainder));
    const BigNatural::Division d = divide(dividend, BigNatural::fromLimbs(divisor));
    // The expected parts also go through fromLimbs, so both sides are compared in the form
    // BigNatural itself keeps.
    ASSERT_EQ(d.quotient.limbs(), BigNatural::fromLimbs(quotient).limbs()) << "case " << i;
    ASSERT_EQ(d.remainder.limbs(), BigNatural::fromLimbs(remainder).limbs()) << "case " << i;
  }
}

TEST(BigNatural, DigitsPowersAndBits) {
  const BigNatural n = BigNatural::fromDigits("123456789012345678901234567890");
  EXPECT_EQ(n.limbs(), (Limbs{0x4E3F0AD2u, 0xC373E0EEu, 0x8EE90FF6u, 0x1u}));
  EXPECT_EQ(n.bitLength(), 97u);
  EXPECT_EQ(BigNatural::powerOfFive(27).limbs(), (Limbs{0xFA10079Du, 0x6765C793u}));
  BigNatural shifted(1);
  shifted.shiftLeft(100);
  EXPECT_EQ(shifted.bitLength(), 101u);
  EXPECT_FALSE(shifted.anyBitBelow(100));
  EXPECT_TRUE(shifted.bit(100));
  // Reads 64 bits upward from bit 40, so bit 100 appears at position 60.
  EXPECT_EQ(shifted.bitsFrom(40), 1ull << 60);
  EXPECT_EQ(BigNatural::fromDigits("000").bitLength(), 0u);
}

}  // namespace
