#include "model/Extended.h"

#include <cmath>
#include <utility>

namespace model {

namespace {

using U128 = unsigned __int128;

constexpr int Bias = 16383;
constexpr unsigned MaxExponent = 0x7FFF;
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t QuietBit = std::uint64_t{1} << 62;

int countLeadingZeros(U128 v) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
}

}  // namespace

// The arithmetic works on the raw fields; these helpers are the only ones that build them.
struct ExtendedAccess {
  // A finite non-zero value as significand * 2^(exponent - 63), the significand normalised so
  // that bit 63 is set (subnormals included, their exponent then lying below -16382).
  struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
  };

  static Extended make(bool negative, unsigned exponent, std::uint64_t significand) {
    return Extended::raw((negative ? Extended::SignBit : 0u) | exponent, significand);
  }
  static Extended zero(bool negative) { return make(negative, 0, 0); }
  static Extended infinity(bool negative) { return make(negative, MaxExponent, IntegerBit); }
  static Extended defaultNaN() { return Extended::quietNaN(); }
  static Extended quieten(Extended a) {
    return Extended::raw(a.signExponent_, a.significand_ | QuietBit);
  }
  // The NaN an operation with a NaN operand gives: the quietened NaN with the larger
  // significand, as the x87 unit chooses.
  static Extended propagate(Extended a, Extended b) {
    if (!a.isNaN()) return quieten(b);
    if (!b.isNaN()) return quieten(a);
    return (b.significand_ | QuietBit) > (a.significand_ | QuietBit) ? quieten(b) : quieten(a);
  }

  static Unpacked unpack(Extended a) {
    const unsigned exponent = a.exponent();
    if (exponent != 0) return {a.signBit(), static_cast<int>(exponent) - Bias, a.significand_};
    const int shift = std::countl_zero(a.significand_);
    return {a.signBit(), 1 - Bias - shift, a.significand_ << shift};
  }

  // Rounds m * 2^(exponent - 127), where m has bit 127 set and bit 0 may stand for anything
  // non-zero below it, to the nearest extended value, ties to even. A result below the normal
  // range is first shifted to the subnormal exponent, its lost bits kept as that bit 0, so
  // that it is rounded once, like any other result.
  static Extended round(bool negative, int exponent, U128 m) {
    int biased = exponent + Bias;
    if (biased >= static_cast<int>(MaxExponent)) return infinity(negative);
    if (biased <= 0) {
      const int shift = 1 - biased;
      if (shift >= 128) {
        m = m != 0 ? 1 : 0;
      } else {
        const bool lost = (m & ((U128{1} << shift) - 1)) != 0;
        m = (m >> shift) | (lost ? 1 : 0);
      }
      biased = 0;
    }
    auto significand = static_cast<std::uint64_t>(m >> 64);
    const auto rest = static_cast<std::uint64_t>(m);
    if (rest > IntegerBit || (rest == IntegerBit && (significand & 1) != 0)) {
      ++significand;
      if (significand == 0) {  // carried out of the top: 2^64 is 2^63 one exponent higher
        significand = IntegerBit;
        ++biased;
        if (biased >= static_cast<int>(MaxExponent)) return infinity(negative);
      } else if (biased == 0 && (significand & IntegerBit) != 0) {
        biased = 1;  // a subnormal rounded up to the smallest normal
      }
    }
    return make(negative, static_cast<unsigned>(biased), significand);
  }

  static Extended add(Extended a, Extended b, bool subtract) {
    if (a.isNaN() || b.isNaN()) return propagate(a, b);
    const bool signA = a.signBit();
    const bool signB = b.signBit() != subtract;
    if (a.isInf() || b.isInf()) {
      if (a.isInf() && b.isInf() && signA != signB) return defaultNaN();
      return a.isInf() ? a : infinity(signB);
    }
    if (b.isZero()) {
      // x + 0 is x; of two zeros the sum is -0 only when both are -0 (rounding to nearest).
      if (a.isZero()) return zero(signA && signB);
      return a;
    }
    if (a.isZero()) return make(signB, b.exponent(), b.significand_);

    Unpacked x = unpack(a);
    Unpacked y = unpack(b);
    x.negative = signA;
    y.negative = signB;
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand))
      std::swap(x, y);
    // |x| >= |y|. Both significands sit at bits 126..63 with bit 127 free for a carry; y is
    // shifted right by the exponent difference, the bits it loses kept as a sticky bit 0.
    // A subtraction can then shift the result left by at most one bit while any such bit
    // was lost, so the sticky bit stays far below the rounding position.
    const U128 big = U128{x.significand} << 63;
    U128 small = U128{y.significand} << 63;
    const int difference = x.exponent - y.exponent;
    if (difference >= 127) {
      small = 1;
    } else if (difference > 0) {
      const bool lost = (small & ((U128{1} << difference) - 1)) != 0;
      small = (small >> difference) | (lost ? 1 : 0);
    }
    const U128 sum = x.negative == y.negative ? big + small : big - small;
    if (sum == 0) return zero(false);  // an exact cancellation is +0 when rounding to nearest
    const int shift = countLeadingZeros(sum);
    return round(x.negative, x.exponent + 1 - shift, sum << shift);
  }

  static Extended multiply(Extended a, Extended b) {
    if (a.isNaN() || b.isNaN()) return propagate(a, b);
    const bool negative = a.signBit() != b.signBit();
    if (a.isInf() || b.isInf()) {
      if (a.isZero() || b.isZero()) return defaultNaN();
      return infinity(negative);
    }
    if (a.isZero() || b.isZero()) return zero(negative);
    const Unpacked x = unpack(a);
    const Unpacked y = unpack(b);
    // The exact product of two 64-bit significands has its top bit at 127 or 126.
    const U128 product = U128{x.significand} * y.significand;
    const int shift = countLeadingZeros(product);
    return round(negative, x.exponent + y.exponent + 1 - shift, product << shift);
  }

  static Extended divide(Extended a, Extended b) {
    if (a.isNaN() || b.isNaN()) return propagate(a, b);
    const bool negative = a.signBit() != b.signBit();
    if (a.isInf()) return b.isInf() ? defaultNaN() : infinity(negative);
    if (b.isInf()) return zero(negative);
    if (b.isZero()) return a.isZero() ? defaultNaN() : infinity(negative);
    if (a.isZero()) return zero(negative);
    const Unpacked x = unpack(a);
    const Unpacked y = unpack(b);
    // (x.significand * 2^64) / y.significand lies in (2^63, 2^65).
    const U128 dividend = U128{x.significand} << 64;
    const U128 quotient = dividend / y.significand;
    const auto remainder = static_cast<std::uint64_t>(dividend % y.significand);
    if ((quotient >> 64) != 0) {
      // 65 bits: 64 for the significand and one more, the remainder as sticky bit.
      return round(negative, x.exponent - y.exponent, (quotient << 63) | (remainder != 0 ? 1 : 0));
    }
    // 64 bits: one more quotient bit from the remainder, then the sticky bit.
    U128 twice = U128{remainder} << 1;
    const bool next = twice >= y.significand;
    if (next) twice -= y.significand;
    const U128 m = (quotient << 64) | (U128{next ? 1u : 0u} << 63) | (twice != 0 ? 1 : 0);
    return round(negative, x.exponent - y.exponent - 1, m);
  }

  static Extended squareRoot(Extended a) {
    if (a.isNaN()) return quieten(a);
    if (a.isZero()) return a;  // sqrt(-0) is -0
    if (a.signBit()) return defaultNaN();
    if (a.isInf()) return a;
    const Unpacked x = unpack(a);
    // value = n * 2^scale with n in [2^126, 2^128) and an even scale: its root is
    // sqrt(n) * 2^(scale/2) with sqrt(n) in [2^63, 2^64), exactly 64 bits before rounding.
    const bool oddExponent = (x.exponent & 1) != 0;
    const U128 n = U128{x.significand} << (oddExponent ? 64 : 63);
    const int scale = x.exponent - (oddExponent ? 127 : 126);
    const std::uint64_t root = integerSquareRoot(n);
    const U128 remainder = n - U128{root} * root;
    // sqrt(n) >= root + 1/2 exactly when n >= root^2 + root + 1/4, i.e. remainder > root.
    // The root of an integer is never an odd multiple of 1/2, so there is no tie. Rounding
    // up never carries out of 64 bits: for root = 2^64 - 1 the remainder is at most
    // n - root^2 <= (2^128 - 2^64) - (2^128 - 2^65 + 1) = root.
    const std::uint64_t significand = root + (remainder > root ? 1 : 0);
    // A square root lies well within the normal range whatever its operand.
    return make(false, static_cast<unsigned>(scale / 2 + 63 + Bias), significand);
  }

  // floor(sqrt(n)) for n in [2^126, 2^128): a double estimate, one Newton step, then exact
  // integer corrections, so that the estimate's accuracy never matters for the result.
  static std::uint64_t integerSquareRoot(U128 n) {
    const auto high = static_cast<std::uint64_t>(n >> 64);
    const double estimate = std::sqrt(static_cast<double>(high)) * 4294967296.0;
    U128 r = estimate >= 18446744073709551615.0 ? ~std::uint64_t{0}
                                                 : static_cast<std::uint64_t>(estimate);
    if (r < (std::uint64_t{1} << 63)) r = std::uint64_t{1} << 63;
    r = (r + n / r) >> 1;
    const U128 maxRoot = ~std::uint64_t{0};
    if (r > maxRoot) r = maxRoot;
    while (r * r > n) --r;
    while (r < maxRoot && (r + 1) * (r + 1) <= n) ++r;
    return static_cast<std::uint64_t>(r);
  }

  static double toDouble(Extended a) {
    const std::uint64_t sign = a.signBit() ? std::uint64_t{1} << 63 : 0;
    if (a.isNaN()) {
      const std::uint64_t payload = (a.significand_ >> 11) & ((std::uint64_t{1} << 52) - 1);
      return doubleFromBits(sign | (std::uint64_t{0x7FF} << 52) | (std::uint64_t{1} << 51) |
                                   payload);
    }
    if (a.isInf()) return doubleFromBits(sign | (std::uint64_t{0x7FF} << 52));
    if (a.isZero()) return doubleFromBits(sign);
    const Unpacked x = unpack(a);
    if (x.exponent > 1023) return doubleFromBits(sign | (std::uint64_t{0x7FF} << 52));
    // Keep 53 bits, fewer for a subnormal double, and round the dropped ones once.
    const int dropped = 11 + (x.exponent < -1022 ? -1022 - x.exponent : 0);
    if (dropped > 64) return doubleFromBits(sign);  // below half the smallest subnormal
    const U128 m = x.significand;
    std::uint64_t kept = static_cast<std::uint64_t>(m >> dropped);
    const U128 rest = m & ((U128{1} << dropped) - 1);
    const U128 half = U128{1} << (dropped - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
    std::uint64_t bits;
    if (x.exponent >= -1022) {
      // kept is in [2^52, 2^53]; adding it to the exponent field carries 2^53 into the next
      // exponent, and past the largest double into the infinity encoding.
      bits = (static_cast<std::uint64_t>(x.exponent + 1022) << 52) + kept;
    } else {
      bits = kept;  // a subnormal; 2^52 is exactly the smallest normal's encoding
    }
    return doubleFromBits(sign | bits);
  }

  static std::int64_t truncate(Extended a, std::int64_t limit) {
    if (a.isNaN()) return 0;
    const bool negative = a.signBit();
    if (a.isInf()) return negative ? -limit : limit;
    if (a.isZero()) return 0;
    const Unpacked x = unpack(a);
    if (x.exponent < 0) return 0;
    std::uint64_t magnitude = x.significand;
    if (x.exponent < 63) {
      magnitude >>= 63 - x.exponent;
    } else {
      return negative ? -limit : limit;  // at least 2^63
    }
    if (magnitude >= static_cast<std::uint64_t>(limit)) return negative ? -limit : limit;
    const auto value = static_cast<std::int64_t>(magnitude);
    return negative ? -value : value;
  }
};

Extended operator+(Extended a, Extended b) { return ExtendedAccess::add(a, b, false); }
Extended operator-(Extended a, Extended b) { return ExtendedAccess::add(a, b, true); }
Extended operator*(Extended a, Extended b) { return ExtendedAccess::multiply(a, b); }
Extended operator/(Extended a, Extended b) { return ExtendedAccess::divide(a, b); }
Extended sqrt(Extended a) { return ExtendedAccess::squareRoot(a); }

Extended Extended::fromWideSignificand(bool negative, int exponent, std::uint64_t high,
                                       std::uint64_t low) {
  return ExtendedAccess::round(negative, exponent, (U128{high} << 64) | low);
}

Extended::operator double() const { return ExtendedAccess::toDouble(*this); }

std::int64_t truncateSaturated(Extended value, std::int64_t limit) {
  return ExtendedAccess::truncate(value, limit);
}

}  // namespace model
