#include "device/Numerics.h"

#include <algorithm>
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

void BandMatrix::resize(std::size_t size, std::size_t lower, std::size_t upper) {
  n_ = size;
  lower_ = lower;
  upper_ = upper;
  width_ = 2 * lower + upper + 1;
  a_.assign(n_ * width_, 0.0);
  lu_.assign(n_ * width_, 0.0);
  pivot_.assign(n_, 0);
}

void BandMatrix::clear() { std::fill(a_.begin(), a_.end(), 0.0); }

void BandMatrix::pin(std::size_t r) {
  const std::size_t first = r >= lower_ ? r - lower_ : 0;
  for (std::size_t c = first; c <= std::min(n_ - 1, r + upper_); ++c) at(r, c) = 0;
  at(r, r) = 1;
}

void BandMatrix::equilibrate(std::vector<double>& scale) {
  scale.assign(n_, 1.0);
  for (std::size_t r = 0; r < n_; ++r) {
    double m = 0;
    for (std::size_t k = 0; k < width_; ++k) m = std::max(m, std::abs(a_[r * width_ + k]));
    if (m > 0 && std::isfinite(m)) {
      scale[r] = m;
      for (std::size_t k = 0; k < width_; ++k) a_[r * width_ + k] /= m;
    }
  }
}

bool BandMatrix::factor() {
  lu_ = a_;
  for (std::size_t j = 0; j < n_; ++j) {
    const std::size_t last = std::min(n_ - 1, j + lower_);
    std::size_t p = j;
    double best = std::abs(entry(lu_, j, j));
    for (std::size_t i = j + 1; i <= last; ++i)
      if (std::abs(entry(lu_, i, j)) > best) best = std::abs(entry(lu_, i, j)), p = i;
    if (!(best > 0) || !std::isfinite(best)) return false;
    pivot_[j] = p;
    const std::size_t end = std::min(n_ - 1, j + lower_ + upper_);
    if (p != j)
      for (std::size_t c = j; c <= end; ++c) std::swap(entry(lu_, j, c), entry(lu_, p, c));
    const double diagonal = entry(lu_, j, j);
    for (std::size_t i = j + 1; i <= last; ++i) {
      const double l = entry(lu_, i, j) / diagonal;
      entry(lu_, i, j) = l;
      if (l == 0) continue;
      for (std::size_t c = j + 1; c <= end; ++c) entry(lu_, i, c) -= l * entry(lu_, j, c);
    }
  }
  return true;
}

void BandMatrix::solve(std::vector<double>& b) const {
  for (std::size_t j = 0; j < n_; ++j) {
    if (pivot_[j] != j) std::swap(b[j], b[pivot_[j]]);
    const std::size_t last = std::min(n_ - 1, j + lower_);
    for (std::size_t i = j + 1; i <= last; ++i) b[i] -= entry(lu_, i, j) * b[j];
  }
  for (std::size_t j = n_; j-- > 0;) {
    const std::size_t end = std::min(n_ - 1, j + lower_ + upper_);
    double s = b[j];
    for (std::size_t c = j + 1; c <= end; ++c) s -= entry(lu_, j, c) * b[c];
    b[j] = s / entry(lu_, j, j);
  }
}

}  // namespace device
