#pragma once
// Real-number rules shared by every computation: expressions are formed in extended
// precision (a 64-bit significand, the same bits on every target) and only rounded to double
// when they are stored; a real becomes a pixel by truncation toward zero of the extended
// value, never by rounding.
#include "model/Extended.h"

namespace model {

using Real = Extended;

// Truncates toward zero. Values beyond what any drawing could use saturate instead of
// overflowing the integer; NaN gives 0.
inline int truncateToPixels(Real value) {
  return static_cast<int>(truncateSaturated(value, 1'000'000'000));
}

}  // namespace model
