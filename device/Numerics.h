#pragma once
// The numerical kernels the lab's solvers are built on, each tested on its own
// (tests/device/NumericsTest.cpp): the Bernoulli function of the Scharfetter–Gummel fluxes and
// a banded LU factorisation.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace device {

// The Bernoulli function at x and at -x, with the derivative B' at both, formed in one call:
//
//   B(x) = x / (e^x - 1),   B(-x) = B(x) + x,   B'(x) = B(x)·(1 - B(-x)) / x,
//   B'(-x) = -1 - B'(x)
//
// B(0) = 1 and B'(0) = -1/2. Near 0 (|x| < 0.05) the Taylor series
// 1 - x/2 + x²/12 - x⁴/720 + x⁶/30240 and its derivative are used, where the quotient would
// lose digits to cancellation; elsewhere B(|x|) is formed from e^-|x| alone, which cannot
// overflow, and B(-|x|) = B(|x|) + |x|. B(x) and B(-x) are within 1e-14 of the exact values
// relative to them over the whole line, the derivatives within 5e-14 relative plus 2^-51:
// for x < 0, B'(-x) = -1 - B'(x) is formed as a difference of two numbers near -1, so where
// it is small (about -|x|·e^-|x|, x far below 0) it keeps only its distance from -1 (beyond
// x = -37 it is 0). NumericsTest holds the reference.
struct Bernoulli {
  double plus = 1, minus = 1;          // B(x), B(-x)
  double dplus = -0.5, dminus = -0.5;  // B'(x), B'(-x)
};
Bernoulli bernoulli(double x);

// A square band matrix with `Lower` sub- and `Upper` super-diagonals, and its LU
// factorisation by Gaussian elimination with partial pivoting in LINPACK's order (the
// multipliers stay where they were formed, the interchanges are replayed on the right-hand
// side). Time and memory are linear in the rows. Written here because Eigen has no banded LU
// and LAPACK's is not in the browser build; Eigen's sparse LU on the drift–diffusion Jacobian
// took 3 times as long and added ~200 KB to the WebAssembly module. The half widths are
// template arguments: known to the compiler, they make the drift–diffusion solver's assembly
// and factorisation 9 % faster than widths held in the object.
//
// The factors are kept apart from the matrix: the matrix may be assembled anew while the last
// factorisation is still used to solve (the continuation's tangent does that).
template <std::size_t Lower, std::size_t Upper>
class BandMatrix {
 public:
  static constexpr std::size_t lower = Lower, upper = Upper;

  // `size` rows, every entry zero, no factorisation yet.
  void resize(std::size_t size);
  void clear();  // every entry zero; the factorisation stays

  std::size_t size() const { return n_; }
  // Entry (r, c), c - r from -Lower to Upper.
  double& at(std::size_t r, std::size_t c) { return a_[r * Width + (c + Lower - r)]; }
  double at(std::size_t r, std::size_t c) const { return a_[r * Width + (c + Lower - r)]; }
  void add(std::size_t r, std::size_t c, double value) { at(r, c) += value; }
  // Row r becomes the identity's.
  void pin(std::size_t r);

  // Divides each row by its largest entry in magnitude (rows of zeros or with a non-finite
  // entry are left as they are) and puts the divisors, 1 for those rows, in `scale`: partial
  // pivoting compares the entries of a column, which rows of very different orders (a
  // solver's Poisson and continuity rows) would otherwise mislead.
  void equilibrate(std::vector<double>& scale);

  // Factors the matrix as it is now; false (and no usable factorisation) when a pivot is zero
  // or not finite.
  bool factor();
  // b := A⁻¹·b with the last factorisation (b has size() entries).
  void solve(std::vector<double>& b) const;

 private:
  // A row stores Width columns from c = r - Lower: the fill of pivoting's interchanges
  // reaches Lower + Upper above the diagonal.
  static constexpr std::size_t Width = 2 * Lower + Upper + 1;
  static double& entry(std::vector<double>& m, std::size_t r, std::size_t c) { return m[r * Width + (c + Lower - r)]; }
  static double entry(const std::vector<double>& m, std::size_t r, std::size_t c) {
    return m[r * Width + (c + Lower - r)];
  }
  std::size_t n_ = 0;
  std::vector<double> a_, lu_;
  std::vector<std::size_t> pivot_;
};

template <std::size_t Lower, std::size_t Upper>
void BandMatrix<Lower, Upper>::resize(std::size_t size) {
  n_ = size;
  a_.assign(n_ * Width, 0.0);
  lu_.assign(n_ * Width, 0.0);
  pivot_.assign(n_, 0);
}

template <std::size_t Lower, std::size_t Upper>
void BandMatrix<Lower, Upper>::clear() {
  std::fill(a_.begin(), a_.end(), 0.0);
}

template <std::size_t Lower, std::size_t Upper>
void BandMatrix<Lower, Upper>::pin(std::size_t r) {
  const std::size_t first = r >= Lower ? r - Lower : 0;
  for (std::size_t c = first; c <= std::min(n_ - 1, r + Upper); ++c) at(r, c) = 0;
  at(r, r) = 1;
}

template <std::size_t Lower, std::size_t Upper>
void BandMatrix<Lower, Upper>::equilibrate(std::vector<double>& scale) {
  scale.assign(n_, 1.0);
  for (std::size_t r = 0; r < n_; ++r) {
    double m = 0;
    for (std::size_t k = 0; k < Width; ++k) m = std::max(m, std::abs(a_[r * Width + k]));
    if (m > 0 && std::isfinite(m)) {
      scale[r] = m;
      for (std::size_t k = 0; k < Width; ++k) a_[r * Width + k] /= m;
    }
  }
}

template <std::size_t Lower, std::size_t Upper>
bool BandMatrix<Lower, Upper>::factor() {
  lu_ = a_;
  for (std::size_t j = 0; j < n_; ++j) {
    const std::size_t last = std::min(n_ - 1, j + Lower);
    std::size_t p = j;
    double best = std::abs(entry(lu_, j, j));
    for (std::size_t i = j + 1; i <= last; ++i)
      if (std::abs(entry(lu_, i, j)) > best) best = std::abs(entry(lu_, i, j)), p = i;
    if (!(best > 0) || !std::isfinite(best)) return false;
    pivot_[j] = p;
    const std::size_t end = std::min(n_ - 1, j + Lower + Upper);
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

template <std::size_t Lower, std::size_t Upper>
void BandMatrix<Lower, Upper>::solve(std::vector<double>& b) const {
  for (std::size_t j = 0; j < n_; ++j) {
    if (pivot_[j] != j) std::swap(b[j], b[pivot_[j]]);
    const std::size_t last = std::min(n_ - 1, j + Lower);
    for (std::size_t i = j + 1; i <= last; ++i) b[i] -= entry(lu_, i, j) * b[j];
  }
  for (std::size_t j = n_; j-- > 0;) {
    const std::size_t end = std::min(n_ - 1, j + Lower + Upper);
    double s = b[j];
    for (std::size_t c = j + 1; c <= end; ++c) s -= entry(lu_, j, c) * b[c];
    b[j] = s / entry(lu_, j, j);
  }
}

}  // namespace device
