#pragma once
// The numerical kernels the lab's solvers are built on, each tested on its own
// (tests/device/NumericsTest.cpp): the Bernoulli function of the Scharfetter–Gummel fluxes and
// a banded LU factorisation.
#include <cstddef>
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

// A square band matrix of `size` rows with `lower` sub- and `upper` super-diagonals, and its
// LU factorisation by Gaussian elimination with partial pivoting in LINPACK's order (the
// multipliers stay where they were formed, the interchanges are replayed on the right-hand
// side). Time and memory are linear in the rows. Written here because Eigen has no banded LU
// and LAPACK's is not in the browser build; Eigen's sparse LU on the drift–diffusion Jacobian
// took 3 times as long and added ~200 KB to the WebAssembly module.
//
// The factors are kept apart from the matrix: the matrix may be assembled anew while the last
// factorisation is still used to solve (the continuation's tangent does that).
class BandMatrix {
 public:
  // Every entry zero, no factorisation yet.
  void resize(std::size_t size, std::size_t lower, std::size_t upper);
  void clear();  // every entry zero; the factorisation stays

  std::size_t size() const { return n_; }
  std::size_t lower() const { return lower_; }
  std::size_t upper() const { return upper_; }
  // Entry (r, c), |c - r| within the band (c - r from -lower to upper).
  double& at(std::size_t r, std::size_t c) { return a_[r * width_ + (c + lower_ - r)]; }
  double at(std::size_t r, std::size_t c) const { return a_[r * width_ + (c + lower_ - r)]; }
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
  // A row stores `width_` = 2·lower + upper + 1 columns from c = r - lower: the fill of
  // pivoting's interchanges reaches lower + upper above the diagonal.
  double& entry(std::vector<double>& m, std::size_t r, std::size_t c) const {
    return m[r * width_ + (c + lower_ - r)];
  }
  double entry(const std::vector<double>& m, std::size_t r, std::size_t c) const {
    return m[r * width_ + (c + lower_ - r)];
  }
  std::size_t n_ = 0, lower_ = 0, upper_ = 0, width_ = 1;
  std::vector<double> a_, lu_;
  std::vector<std::size_t> pivot_;
};

}  // namespace device
