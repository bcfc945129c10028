#include "model/NumberText.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace model {

namespace {

std::string stripZeros(std::string digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return digits;
}

}  // namespace

std::string formatGeneral(long double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";

  const bool negative = std::signbit(value);
  const long double magnitude = negative ? -value : value;

  // glibc prints the exact binary value to as many digits as asked; 80 digits after the
  // point is enough for the rounding decision at the 16th significant digit to be exact
  // for every value the program forms.
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%.80Le", magnitude);
  std::string text(buffer);
  const auto ePos = text.find('e');
  int exponent = std::atoi(text.c_str() + ePos + 1);
  std::string digits;
  for (std::size_t i = 0; i < ePos; ++i)
    if (text[i] != '.') digits.push_back(text[i]);

  // Round to 15 significant digits, half away from zero.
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
  kept = stripZeros(kept);

  std::string out = negative ? "-" : "";
  if (exponent >= -4 && exponent < 15) {
    if (exponent >= 0) {
      const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
      if (kept.size() <= intDigits) {
        out += kept + std::string(intDigits - kept.size(), '0');
      } else {
        out += kept.substr(0, intDigits) + "." + kept.substr(intDigits);
      }
    } else {
      out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + kept;
    }
  } else {
    out += kept.substr(0, 1);
    if (kept.size() > 1) out += "." + kept.substr(1);
    out += "E" + std::to_string(exponent);
  }
  return out;
}

std::optional<long double> parseNumber(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  const std::string_view body = text.substr(begin, end - begin);
  if (body.empty()) return std::nullopt;

  // Validate the whole syntax first and build a canonical copy for the C parser.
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
  if (mantissa.empty()) return std::nullopt;   // "E5", "+", "-"
  canonical += anyDigit ? mantissa : std::string("0");  // "." alone reads as 0
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    std::string exponent;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) exponent.push_back(body[i++]);
    std::string expDigits;
    while (i < body.size() && isDigit(body[i])) expDigits.push_back(body[i++]);
    if (!expDigits.empty()) canonical += "e" + exponent + expDigits;  // "1E" is 1
  }
  if (i != body.size()) return std::nullopt;

  // strtold in the C locale whatever the process locale says about the decimal point.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  const long double value = strtold_l(canonical.c_str(), nullptr, cLocale);
  if (std::isinf(static_cast<double>(value)) || std::isnan(value)) return std::nullopt;
  return value;
}

}  // namespace model
