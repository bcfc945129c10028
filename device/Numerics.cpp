#include "device/Numerics.h"

#include <cmath>

namespace device {

Bernoulli bernoulli(double x) {
  Bernoulli b;
  if (std::abs(x) < 0.05) {
    const double x2 = x * x;
    b.plus = 1 - x / 2 + x2 / 12 - x2 * x2 / 720 + x2 * x2 * x2 / 30240;
    b.minus = b.plus + x;
    b.dplus = -0.5 + x / 6 - x2 * x / 180 + x2 * x2 * x / 5040;
    b.dminus = -1 - b.dplus;
    return b;
  }
  const double y = std::abs(x);
  const double small = y * std::exp(-y) / -std::expm1(-y);  // B(|x|)
  const double large = small + y;                           // B(-|x|)
  b.plus = x > 0 ? small : large;
  b.minus = x > 0 ? large : small;
  b.dplus = b.plus * (1 - b.minus) / x;
  b.dminus = -1 - b.dplus;
  return b;
}

}  // namespace device
