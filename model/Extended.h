#pragma once
// A real with a 64-bit significand: the 80-bit extended format of the x87 unit, computed in
// portable integer arithmetic so that every target forms the same bits.
//
// Encoding (kept exactly as the x87 register holds it, so a value can be compared bit for bit
// with a hardware one): a 64-bit significand with an explicit integer bit, a 15-bit exponent
// biased by 16383 and a sign.
//  - normal:    exponent 1..32766, integer bit set, value = significand * 2^(exponent-16383-63);
//  - subnormal: exponent 0, integer bit clear, value = significand * 2^(-16382-63);
//  - zero:      exponent 0, significand 0, either sign;
//  - infinity:  exponent 32767, significand 2^63; NaN: exponent 32767, anything else.
//
// Every operation (+ - * / sqrt, and the conversion from double and from an integer) gives
// the exact result rounded once to nearest, ties to even, as the x87 unit does with 64-bit
// precision control and all exceptions masked:
//  - a result too small for a normal exponent is denormalised and rounded once (gradual
//    underflow, as the hardware does; nothing is flushed to zero); a result rounding below
//    half the smallest subnormal becomes a zero of its sign;
//  - a result too large rounds to infinity;
//  - an invalid operation (inf - inf, 0 * inf, 0 / 0, inf / inf, sqrt of a negative) gives the
//    hardware's default NaN (negative, significand 0xC000000000000000); a NaN operand is
//    passed on quietened. Which NaN comes out of two NaN operands is not promised.
// The program only ever needs the value of a NaN to be "not a number".
#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace model {

// The encoding of a double and back (std::bit_cast is missing from some standard libraries
// still in use, emscripten's among them; the builtin is in every compiler we build with).
constexpr std::uint64_t doubleBits(double value) { return __builtin_bit_cast(std::uint64_t, value); }
constexpr double doubleFromBits(std::uint64_t bits) { return __builtin_bit_cast(double, bits); }

class Extended {
 public:
  constexpr Extended() = default;  // +0

  // Exact: every double and every 64-bit integer has an extended value.
  template <typename T>
    requires std::same_as<T, double> || std::same_as<T, float>
  constexpr Extended(T value) : Extended(fromDouble(static_cast<double>(value))) {}
  template <std::integral T>
  constexpr Extended(T value) : Extended(fromInteger(value)) {}

  // The raw fields, for tests and for exchanging a value with hardware. A non-canonical
  // encoding the arithmetic never forms is normalised: a pseudo-denormal (exponent 0 with the
  // integer bit set) becomes the equal normal value, and an unnormal, pseudo-infinity or
  // pseudo-NaN (integer bit clear with a non-zero exponent) becomes the default NaN, as the
  // hardware treats them as invalid operands.
  static constexpr Extended fromBits(std::uint16_t signExponent, std::uint64_t significand);
  constexpr std::uint16_t signExponentBits() const { return signExponent_; }
  constexpr std::uint64_t significandBits() const { return significand_; }

  // The value (high * 2^64 + low) * 2^(exponent - 127) rounded once to nearest, ties to even,
  // as every operation rounds (gradual underflow, overflow to infinity). high must have its
  // top bit set; bit 0 of low may stand for anything non-zero below it. Conversions that
  // compute their own exact significand (the decimal parser) finish here.
  static Extended fromWideSignificand(bool negative, int exponent, std::uint64_t high,
                                      std::uint64_t low);

  static constexpr Extended infinity() { return raw(ExponentMask, IntegerBit); }
  // The default NaN, as an invalid operation gives it.
  static constexpr Extended quietNaN() { return raw(SignBit | ExponentMask, IntegerBit | QuietBit); }

  constexpr bool isNaN() const { return exponent() == ExponentMask && significand_ != IntegerBit; }
  constexpr bool isInf() const { return exponent() == ExponentMask && significand_ == IntegerBit; }
  constexpr bool isFinite() const { return exponent() != ExponentMask; }
  constexpr bool isZero() const { return exponent() == 0 && significand_ == 0; }
  constexpr bool signBit() const { return (signExponent_ & SignBit) != 0; }

  // Rounded to the nearest double, ties to even, once (subnormal doubles included); beyond
  // the double range this is an infinity.
  explicit operator double() const;

  constexpr Extended operator-() const { return raw(signExponent_ ^ SignBit, significand_); }
  constexpr Extended operator+() const { return *this; }

  friend Extended operator+(Extended a, Extended b);
  friend Extended operator-(Extended a, Extended b);
  friend Extended operator*(Extended a, Extended b);
  friend Extended operator/(Extended a, Extended b);
  Extended& operator+=(Extended b) { return *this = *this + b; }
  Extended& operator-=(Extended b) { return *this = *this - b; }
  Extended& operator*=(Extended b) { return *this = *this * b; }
  Extended& operator/=(Extended b) { return *this = *this / b; }

  friend Extended sqrt(Extended a);

  // IEEE comparisons: a NaN is unordered with everything, itself included; +0 equals -0.
  friend constexpr bool operator==(Extended a, Extended b) {
    if (a.isNaN() || b.isNaN()) return false;
    if (a.isZero() && b.isZero()) return true;
    return a.signExponent_ == b.signExponent_ && a.significand_ == b.significand_;
  }
  friend constexpr std::partial_ordering operator<=>(Extended a, Extended b) {
    if (a.isNaN() || b.isNaN()) return std::partial_ordering::unordered;
    if (a.isZero() && b.isZero()) return std::partial_ordering::equivalent;
    if (a.signBit() != b.signBit())
      return a.signBit() ? std::partial_ordering::less : std::partial_ordering::greater;
    // Same sign: the canonical encodings order like their magnitudes.
    const std::strong_ordering magnitude =
        a.exponent() != b.exponent() ? a.exponent() <=> b.exponent() : a.significand_ <=> b.significand_;
    return a.signBit() ? 0 <=> magnitude : magnitude <=> 0;
  }

 private:
  friend struct ExtendedAccess;  // the arithmetic, in Extended.cpp

  static constexpr std::uint16_t SignBit = 0x8000;
  static constexpr std::uint16_t ExponentMask = 0x7FFF;
  static constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t QuietBit = std::uint64_t{1} << 62;
  static constexpr int Bias = 16383;

  static constexpr Extended raw(unsigned signExponent, std::uint64_t significand) {
    Extended e;
    e.signExponent_ = static_cast<std::uint16_t>(signExponent);
    e.significand_ = significand;
    return e;
  }
  static constexpr Extended fromDouble(double value);
  template <std::integral T>
  static constexpr Extended fromInteger(T value);
  static constexpr Extended fromMagnitude(bool negative, std::uint64_t magnitude);

  constexpr unsigned exponent() const { return signExponent_ & ExponentMask; }

  std::uint64_t significand_ = 0;
  std::uint16_t signExponent_ = 0;
};

inline bool isnan(Extended a) { return a.isNaN(); }
inline bool isinf(Extended a) { return a.isInf(); }
inline bool isfinite(Extended a) { return a.isFinite(); }
inline bool signbit(Extended a) { return a.signBit(); }

// Truncates toward zero. A value beyond +-limit (limit > 0) gives +-limit, so that no real,
// however large or infinite, is ever converted out of an integer's range; NaN gives 0.
std::int64_t truncateSaturated(Extended value, std::int64_t limit);

// --- inline definitions ---------------------------------------------------------------------

constexpr Extended Extended::fromBits(std::uint16_t signExponent, std::uint64_t significand) {
  const unsigned sign = signExponent & SignBit;
  const unsigned exponent = signExponent & ExponentMask;
  const bool integerBit = (significand & IntegerBit) != 0;
  if (exponent == 0 && integerBit) return raw(sign | 1, significand);
  if (exponent != 0 && !integerBit) return quietNaN();
  return raw(signExponent, significand);
}

constexpr Extended Extended::fromMagnitude(bool negative, std::uint64_t magnitude) {
  const unsigned sign = negative ? SignBit : 0;
  if (magnitude == 0) return raw(sign, 0);
  const int shift = std::countl_zero(magnitude);
  return raw(sign | static_cast<unsigned>(Bias + 63 - shift), magnitude << shift);
}

template <std::integral T>
constexpr Extended Extended::fromInteger(T value) {
  if constexpr (std::is_signed_v<T>) {
    const auto wide = static_cast<std::int64_t>(value);
    // Negate in unsigned arithmetic: the most negative value has no positive counterpart.
    const std::uint64_t magnitude =
        wide < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(wide) : static_cast<std::uint64_t>(wide);
    return fromMagnitude(wide < 0, magnitude);
  } else {
    return fromMagnitude(false, static_cast<std::uint64_t>(value));
  }
}

constexpr Extended Extended::fromDouble(double value) {
  const std::uint64_t bits = doubleBits(value);
  const unsigned sign = (bits >> 63) ? SignBit : 0;
  const auto exponent = static_cast<unsigned>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (exponent == 0x7FF) {
    if (fraction == 0) return raw(sign | ExponentMask, IntegerBit);
    // A NaN keeps its payload and becomes quiet.
    return raw(sign | ExponentMask, IntegerBit | QuietBit | (fraction << 11));
  }
  if (exponent == 0) {
    if (fraction == 0) return raw(sign, 0);
    // A subnormal double is a normal extended value.
    const int shift = std::countl_zero(fraction);
    return raw(sign | static_cast<unsigned>(Bias - 1023 + 1 - (shift - 11)), fraction << shift);
  }
  return raw(sign | (exponent - 1023 + Bias), IntegerBit | (fraction << 11));
}

}  // namespace model
