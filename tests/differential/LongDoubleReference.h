#pragma once
// The x86-64 hardware's extended precision (long double: the x87 format, 64-bit precision
// control) and the C library conversions the program used before it computed them itself:
// the references of the differential tests and of the parser's fuzz target.
#if !defined(__x86_64__)
#error "the long double reference exists on x86-64 only"
#endif

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/Extended.h"

namespace reference {

static_assert(sizeof(long double) == 16 && __LDBL_MANT_DIG__ == 64);

inline long double toHardware(model::Extended e) {
  unsigned char bytes[sizeof(long double)] = {};
  const std::uint64_t significand = e.significandBits();
  const std::uint16_t signExponent = e.signExponentBits();
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signExponent, 2);
  long double v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

inline model::Extended fromHardware(long double v) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &v, sizeof v);
  std::uint64_t significand;
  std::uint16_t signExponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signExponent, bytes + 8, 2);
  return model::Extended::fromBits(signExponent, significand);
}

inline bool sameBits(model::Extended a, model::Extended b) {
  return a.signExponentBits() == b.signExponentBits() && a.significandBits() == b.significandBits();
}

inline std::string describe(model::Extended e) {
  char text[80];
  std::snprintf(text, sizeof text, "0x%04X:%016llX (%.21Lg)", e.signExponentBits(),
                static_cast<unsigned long long>(e.significandBits()), toHardware(e));
  return text;
}

// The parser as it was: the entry syntax checked, then strtold in the C locale; a value a
// double cannot hold is refused.
inline std::optional<long double> parse(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  const std::string_view body = text.substr(begin, end - begin);
  if (body.empty()) return std::nullopt;

  std::string canonical;
  std::size_t i = 0;
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (body[i] == '+' || body[i] == '-') canonical.push_back(body[i++]);
  std::string mantissa;
  bool anyDigit = false;
  while (i < body.size() && isDigit(body[i])) { mantissa.push_back(body[i++]); anyDigit = true; }
  if (i < body.size() && body[i] == '.') {
    mantissa.push_back(body[i++]);
    while (i < body.size() && isDigit(body[i])) { mantissa.push_back(body[i++]); anyDigit = true; }
  }
  if (mantissa.empty()) return std::nullopt;
  canonical += anyDigit ? mantissa : std::string("0");
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    std::string exponent;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) exponent.push_back(body[i++]);
    std::string expDigits;
    while (i < body.size() && isDigit(body[i])) expDigits.push_back(body[i++]);
    if (!expDigits.empty()) canonical += "e" + exponent + expDigits;
  }
  if (i != body.size()) return std::nullopt;

  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  const long double value = strtold_l(canonical.c_str(), nullptr, cLocale);
  if (std::isinf(static_cast<double>(value)) || std::isnan(value)) return std::nullopt;
  return value;
}

// The old format's layout, written from its rule rather than from our formatter: the value
// d1.d2...d15 * 10^exponent (15 rounded digits) is shown in fixed notation when it lies in
// [1E-4, 1E15), that is for exponents -4 to 14, and otherwise as one digit, a point, the
// other digits and "E" with the exponent as a plain integer ("1.5E-10", "1E20": no "+", no
// leading zeros); either way trailing zeros after the point go, and then a bare point.
inline std::string layout(bool negative, const std::string& digits, int exponent) {
  auto trimmed = [](std::string text) {  // text has a point
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
  };
  const std::string sign = negative ? "-" : "";
  if (digits.size() != 15) return "(not 15 digits: " + digits + ")";
  if (exponent >= -4 && exponent <= 14) {
    // The digits as an integer times 10^(exponent - 14): the point goes 14 - exponent places
    // from the right, behind as many leading zeros as it takes to leave one digit before it.
    const auto places = static_cast<std::size_t>(14 - exponent);
    std::string text = digits;
    if (text.size() <= places) text.insert(0, places + 1 - text.size(), '0');
    text.insert(text.size() - places, ".");
    return sign + trimmed(text);
  }
  return sign + trimmed(digits.substr(0, 1) + "." + digits.substr(1)) + "E" + std::to_string(exponent);
}

// snprintf's digits of |value| with `precision` digits after the first, and the exponent.
inline std::pair<std::string, int> printedDigits(long double magnitude, int precision) {
  std::string text(static_cast<std::size_t>(precision) + 32, '\0');
  const int length = std::snprintf(text.data(), text.size(), "%.*Le", precision, magnitude);
  text.resize(static_cast<std::size_t>(length));
  const auto ePos = text.find('e');
  std::string digits;
  for (std::size_t i = 0; i < ePos; ++i)
    if (text[i] != '.') digits.push_back(text[i]);
  return {digits, std::atoi(text.c_str() + ePos + 1)};
}

// The format as it was: snprintf's 81 digits, then rounded half away from zero at the 15th.
inline std::string format(long double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  const bool negative = std::signbit(value);
  auto [digits, exponent] = printedDigits(negative ? -value : value, 80);
  std::string kept = digits.substr(0, 15);
  if (digits[15] >= '5') {
    int i = 14;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i < 0) {
      kept.insert(kept.begin(), '1');
      kept.pop_back();
      ++exponent;
    } else {
      ++kept[i];
    }
  }
  return layout(negative, kept, exponent);
}

// snprintf's own rounding to 15 digits (to nearest, ties to even).
inline std::string formatNearestEven(long double value) {
  if (!std::isfinite(value) || value == 0) return format(value);
  const bool negative = std::signbit(value);
  auto [digits, exponent] = printedDigits(negative ? -value : value, 14);
  return layout(negative, digits, exponent);
}

// Whether |value| lies exactly halfway between two 15-digit decimals.
inline bool isDecimalTie(long double value) {
  // Every extended value has a finite expansion of at most 16,500 significant digits.
  const auto [digits, exponent] = printedDigits(std::fabs(value), 16500);
  (void)exponent;
  if (digits[15] != '5') return false;
  return digits.find_first_not_of('0', 16) == std::string::npos;
}

}  // namespace reference
