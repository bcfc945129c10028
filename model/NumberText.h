#pragma once
// Conversions between numbers and the texts a student types and reads.
// Both sides work on extended precision (long double, 64-bit significand on x86-64),
// because every value shown is an expression that was never rounded to double.
#include <optional>
#include <string>
#include <string_view>

namespace model {

// General format with 15 significant digits: rounded half away from zero, trailing zeros
// and a bare point dropped, fixed notation for 1E-4 <= |x| < 1E15, otherwise "1.5E-10",
// "1E20" (no "+", no zero padding). Negative zero prints "0".
std::string formatGeneral(long double value);

// Parses an entry: only spaces may lead or trail; then an optional sign, digits with an
// optional ".", an optional exponent "e"/"E" with optional sign and digits (a missing
// exponent counts as 0). Returns nothing for anything else, and for a value that a
// double cannot hold.
std::optional<long double> parseNumber(std::string_view text);

}  // namespace model
