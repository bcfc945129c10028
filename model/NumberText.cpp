#include "model/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/BigNatural.h"

namespace model {

namespace {

using U128 = unsigned __int128;

std::string stripZeros(std::string digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return digits;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Beyond these decimal magnitudes no extended value is near: a value of at least 10^4932 is
// above the largest one (1.19E4932) and rounds to infinity, one below 10^-4951 is under half
// the smallest subnormal (3.6E-4951) and rounds to zero.
constexpr std::int64_t LargestDecimalMagnitude = 4933;
constexpr std::int64_t SmallestDecimalMagnitude = -4950;
constexpr int SmallestUlpExponent = -16445;  // the subnormal spacing, 2^-16445

// The exponent digits saturate here: any larger exponent is already far beyond the range.
constexpr std::int64_t ExponentCap = 1'000'000'000'000'000;

// The leading 128 bits of n (bit length `length`), placed at bits 127..0, with bit 0 also
// standing for any lower bit of n and for `inexact`.
U128 leadingBits(const BigNatural& n, std::uint64_t length, bool inexact) {
  U128 m;
  if (length >= 128) {
    m = (U128{n.bitsFrom(length - 64)} << 64) | n.bitsFrom(length - 128);
    inexact = inexact || n.anyBitBelow(length - 128);
  } else {
    m = ((U128{n.bitsFrom(64)} << 64) | n.bitsFrom(0)) << (128 - length);
  }
  return inexact ? (m | 1) : m;
}

Real fromWide(bool negative, std::int64_t exponent, U128 m) {
  return Real::fromWideSignificand(negative, static_cast<int>(exponent),
                                   static_cast<std::uint64_t>(m >> 64), static_cast<std::uint64_t>(m));
}

// digits * 10^decimalExponent rounded to the nearest extended value (digits non-empty, first
// digit non-zero).
Real decimalToExtended(bool negative, const std::string& digits, std::int64_t decimalExponent) {
  BigNatural n = BigNatural::fromDigits(digits);
  if (decimalExponent >= 0) {
    // An integer: its leading bits and whether anything below them is set.
    n.multiplyByPowerOfFive(static_cast<std::uint64_t>(decimalExponent));
    n.shiftLeft(static_cast<std::uint64_t>(decimalExponent));
    const std::uint64_t length = n.bitLength();
    return fromWide(negative, static_cast<std::int64_t>(length) - 1, leadingBits(n, length, false));
  }
  // n / 10^k: scale the dividend (or the divisor) by a power of two so that the quotient has
  // 66 or 67 bits, enough for the 64-bit significand, the rounding bit and one more; the
  // remainder says whether anything is left below.
  const auto k = static_cast<std::uint64_t>(-decimalExponent);
  BigNatural divisor = BigNatural::powerOfFive(k);
  divisor.shiftLeft(k);
  const std::int64_t shift = 66 + static_cast<std::int64_t>(divisor.bitLength()) -
                             static_cast<std::int64_t>(n.bitLength());
  if (shift > 0) n.shiftLeft(static_cast<std::uint64_t>(shift));
  if (shift < 0) divisor.shiftLeft(static_cast<std::uint64_t>(-shift));
  const BigNatural::Division d = divide(n, divisor);
  const std::uint64_t length = d.quotient.bitLength();
  return fromWide(negative, static_cast<std::int64_t>(length) - 1 - shift,
                  leadingBits(d.quotient, length, !d.remainder.isZero()));
}

}  // namespace

std::string formatGeneral(Real value) { return formatSignificant(value, 15, -4, 15); }

std::string formatSignificant(Real value, int significant, int lowExponent, int highExponent) {
  if (isnan(value)) return "NAN";
  if (isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";

  const bool negative = signbit(value);
  // value = significand * 2^binaryExponent exactly (a subnormal has the smallest exponent).
  const std::uint64_t significand = value.significandBits();
  const int field = value.signExponentBits() & 0x7FFF;
  const int binaryExponent = (field == 0 ? 1 : field) - 16383 - 63;

  // Find the decimal exponent e with 10^14 <= |value| * 10^(14-e) < 10^15 and the integer
  // part of that product, exactly. The floating estimate of e is only a starting point.
  constexpr std::uint64_t Low = 100'000'000'000'000;    // 10^14
  constexpr std::uint64_t High = 1'000'000'000'000'000;  // 10^15
  int exponent = static_cast<int>(std::floor(std::log10(static_cast<double>(significand)) +
                                             binaryExponent * 0.30102999566398120));
  std::uint64_t kept = 0;
  bool roundUp = false;
  for (;;) {
    const int scale = 14 - exponent;
    const std::int64_t twos = static_cast<std::int64_t>(binaryExponent) + scale;
    BigNatural numerator(significand);
    if (scale >= 0) numerator.multiplyByPowerOfFive(static_cast<std::uint64_t>(scale));
    if (twos > 0) numerator.shiftLeft(static_cast<std::uint64_t>(twos));
    bool tooLarge = false;
    if (scale >= 0 && twos >= 0) {
      // An integer already: nothing to round.
      tooLarge = numerator.bitLength() > 63;
      kept = tooLarge ? 0 : numerator.bitsFrom(0);
      roundUp = false;
    } else if (scale >= 0) {
      // A power of two below: the quotient is a shift, the remainder's half its top bit.
      const auto p = static_cast<std::uint64_t>(-twos);
      tooLarge = numerator.bitLength() > p + 63;
      kept = tooLarge ? 0 : numerator.bitsFrom(p);
      roundUp = numerator.bit(p - 1);
    } else {
      BigNatural denominator = BigNatural::powerOfFive(static_cast<std::uint64_t>(-scale));
      if (twos < 0) denominator.shiftLeft(static_cast<std::uint64_t>(-twos));
      BigNatural::Division d = divide(numerator, denominator);
      tooLarge = d.quotient.bitLength() > 63;
      kept = tooLarge ? 0 : d.quotient.bitsFrom(0);
      d.remainder.shiftLeft(1);
      roundUp = compare(d.remainder, denominator) >= 0;  // half away from zero
    }
    if (tooLarge || kept >= High) {
      ++exponent;
    } else if (kept < Low) {
      --exponent;
    } else {
      break;
    }
  }
  if (roundUp && ++kept == High) {
    kept = Low;
    ++exponent;
  }
  // Fewer digits: the 15 rounded once more, as the decimal integer they form.
  std::uint64_t unit = 1;
  for (int i = std::clamp(significant, 1, 15); i < 15; ++i) unit *= 10;
  if (unit > 1) {
    const bool up = kept % unit >= unit / 2;
    kept = kept / unit + (up ? 1 : 0);
    if (kept == High / unit) {
      kept /= 10;
      ++exponent;
    }
  }
  const std::string digits = stripZeros(std::to_string(kept));

  std::string out = negative ? "-" : "";
  if (exponent >= lowExponent && exponent < highExponent) {
    if (exponent >= 0) {
      const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= intDigits) {
        out += digits + std::string(intDigits - digits.size(), '0');
      } else {
        out += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
      }
    } else {
      out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
  } else {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += "E" + std::to_string(exponent);
  }
  return out;
}

std::optional<Real> parseNumber(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  const std::string_view body = text.substr(begin, end - begin);
  if (body.empty()) return std::nullopt;

  std::size_t i = 0;
  bool negative = false;
  if (body[i] == '+' || body[i] == '-') negative = body[i++] == '-';
  const std::size_t integerBegin = i;
  while (i < body.size() && isDigit(body[i])) ++i;
  const std::string_view integerDigits = body.substr(integerBegin, i - integerBegin);
  std::string_view fractionDigits;
  bool point = false;
  if (i < body.size() && body[i] == '.') {
    point = true;
    const std::size_t fractionBegin = ++i;
    while (i < body.size() && isDigit(body[i])) ++i;
    fractionDigits = body.substr(fractionBegin, i - fractionBegin);
  }
  if (integerDigits.empty() && !point) return std::nullopt;  // "E5", "+", "-"
  std::int64_t exponent = 0;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) negativeExponent = body[i++] == '-';
    // No digits ("1E", "1e+") leave the exponent 0.
    while (i < body.size() && isDigit(body[i]))
      exponent = std::min(exponent * 10 + (body[i++] - '0'), ExponentCap);
    if (negativeExponent) exponent = -exponent;
  }
  if (i != body.size()) return std::nullopt;

  // The significant digits run from the first to the last non-zero one ("." alone is 0).
  const std::size_t total = integerDigits.size() + fractionDigits.size();
  auto digitAt = [&](std::size_t k) {
    return k < integerDigits.size() ? integerDigits[k] : fractionDigits[k - integerDigits.size()];
  };
  std::size_t first = 0;
  while (first < total && digitAt(first) == '0') ++first;
  if (first == total) return negative ? -Real{} : Real{};
  std::size_t last = total - 1;
  while (digitAt(last) == '0') --last;

  // The value lies in [10^(magnitude-1), 10^magnitude).
  const std::int64_t magnitude =
      static_cast<std::int64_t>(integerDigits.size()) - static_cast<std::int64_t>(first) + exponent;
  if (magnitude > LargestDecimalMagnitude) return std::nullopt;  // infinite: no double holds it
  if (magnitude < SmallestDecimalMagnitude) return negative ? -Real{} : Real{};

  // Only digits down to the last decimal place of a rounding boundary (a value halfway
  // between two neighbouring extended values) can matter: digits beyond it only tell
  // whether something non-zero follows, so they are replaced by a single 1 one place
  // further down. Such a boundary is an odd multiple of half the spacing of the extended
  // values around this magnitude, a power of two with as many decimal places as its negated
  // exponent. The leading bit's exponent is estimated from below, so the spacing is too.
  const auto leadingBit =
      static_cast<std::int64_t>(std::floor(static_cast<double>(magnitude - 1) * 3.321928094887362)) - 1;
  const std::int64_t ulpExponent = std::max<std::int64_t>(leadingBit - 63, SmallestUlpExponent);
  const std::int64_t places = std::max<std::int64_t>(0, 1 - ulpExponent);
  const std::int64_t needed = magnitude + places + 1;
  const std::size_t significant = last - first + 1;
  std::string digits;
  if (static_cast<std::int64_t>(significant) <= needed) {
    digits.reserve(significant);
    for (std::size_t k = first; k <= last; ++k) digits.push_back(digitAt(k));
  } else {
    const auto count = static_cast<std::size_t>(needed);
    digits.reserve(count + 1);
    for (std::size_t k = first; k < first + count; ++k) digits.push_back(digitAt(k));
    digits.push_back('1');  // the last significant digit is non-zero and was cut off
  }

  const Real value =
      decimalToExtended(negative, digits, magnitude - static_cast<std::int64_t>(digits.size()));
  if (isinf(static_cast<double>(value))) return std::nullopt;
  return value;
}

}  // namespace model
