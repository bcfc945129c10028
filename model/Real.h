#pragma once
// Real-number rules shared by every computation: expressions are formed in extended
// precision and only rounded to double when they are stored; a real becomes a pixel by
// truncation toward zero of the extended value, never by rounding.
#include <cmath>
#include <limits>

namespace model {

using Real = long double;

// Truncates toward zero. Values beyond what any drawing could use saturate instead of
// overflowing the integer (converting an out-of-range real is undefined behaviour).
inline int truncateToPixels(Real value) {
  constexpr Real limit = 1'000'000'000.0L;
  if (std::isnan(value)) return 0;
  if (value >= limit) return static_cast<int>(limit);
  if (value <= -limit) return -static_cast<int>(limit);
  return static_cast<int>(value);
}

}  // namespace model
