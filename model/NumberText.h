#pragma once
// Conversions between numbers and the texts a student types and reads.
// Both sides work on the extended real (64-bit significand), because every value shown is an
// expression that was never rounded to double; both are exact, with no help from the C
// library, so that every target reads and writes the same texts.
#include <optional>
#include <string>
#include <string_view>

#include "model/Real.h"

namespace model {

// General format with 15 significant digits: the exact value rounded half away from zero,
// trailing zeros and a bare point dropped, fixed notation for 1E-4 <= |x| < 1E15, otherwise
// "1.5E-10", "1E20" (no "+", no zero padding). Negative zero prints "0".
std::string formatGeneral(Real value);

// The same 15 digits rounded on to `significant` ones (1 to 15, half away from zero),
// trailing zeros dropped, fixed notation while the decimal exponent lies in
// [lowExponent, highExponent), otherwise "1.5E-10": formatGeneral is the case 15, -4, 15.
// The shorter text is rounded from the 15 digits rather than from the exact value, so that it
// never contradicts the 15-digit text of the same value.
std::string formatSignificant(Real value, int significant, int lowExponent, int highExponent);

// Parses an entry: only spaces may lead or trail; then an optional sign, digits with an
// optional ".", an optional exponent "e"/"E" with optional sign and digits (a missing
// exponent counts as 0). The decimal value is rounded once to the nearest extended value,
// ties to even, however many digits it has. Returns nothing for anything else, and for a
// value that a double cannot hold.
std::optional<Real> parseNumber(std::string_view text);

}  // namespace model
