#pragma once
// Unbounded natural numbers, just enough for exact decimal <-> binary conversion: a decimal
// entry or the exact expansion of an extended value becomes an integer quotient whose
// remainder decides the rounding. Limbs are 32 bits so that every product fits 64 bits on
// every target.
#include <cstdint>
#include <string_view>
#include <vector>

namespace model {

class BigNatural {
 public:
  BigNatural() = default;
  explicit BigNatural(std::uint64_t value);

  // The decimal digits (no sign, no point; '0'..'9' only) as one integer.
  static BigNatural fromDigits(std::string_view digits);
  static BigNatural powerOfFive(std::uint64_t exponent);
  // From and to 32-bit limbs, least significant first (leading zero limbs are dropped).
  static BigNatural fromLimbs(std::vector<std::uint32_t> limbs);
  const std::vector<std::uint32_t>& limbs() const { return limbs_; }

  bool isZero() const { return limbs_.empty(); }
  std::uint64_t bitLength() const;
  // Bit `index` (0 = least significant).
  bool bit(std::uint64_t index) const;
  // Whether any bit below `index` is set.
  bool anyBitBelow(std::uint64_t index) const;
  // The value shifted right by `count` bits; the caller knows it fits 64 bits.
  std::uint64_t bitsFrom(std::uint64_t count) const;

  void multiplySmall(std::uint32_t factor, std::uint32_t addend = 0);
  void multiplyByPowerOfFive(std::uint64_t exponent);
  void shiftLeft(std::uint64_t count);

  friend int compare(const BigNatural& a, const BigNatural& b);

  // Quotient and remainder; the divisor must not be zero. Costs the divisor's length times
  // the quotient's, so a small quotient of huge operands is cheap.
  struct Division;
  friend Division divide(const BigNatural& dividend, const BigNatural& divisor);

 private:
  void trim();

  std::vector<std::uint32_t> limbs_;  // least significant first, no leading zero limb
};

struct BigNatural::Division {
  BigNatural quotient;
  BigNatural remainder;
};

}  // namespace model
