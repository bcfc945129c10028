// The solvers' kernels on their own: the Bernoulli function against a long-double reference,
// the band LU against Eigen's dense LU.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "device/Numerics.h"

namespace {

using namespace device;

// B(x) = x / (e^x - 1) and B'(x) = -(e^x·(x - 1) + 1) / (e^x - 1)² in long double. Near 0 the
// numerator e^x·(x - 1) + 1 = Σ_{k>=2} (k - 1)·x^k / k! is summed as its series, which has no
// cancellation there (its first term dominates); elsewhere it is formed directly, where it is
// no smaller than about a quarter. If long double is no wider than double (as on some
// targets), the reference still holds within a few units of 1e-16.
struct Reference {
  long double b, db;
};

Reference reference(double x) {
  const long double t = x;
  if (t == 0) return {1.0L, -0.5L};
  const long double e = std::expm1(t);
  long double numerator = 0;
  if (std::fabs(t) < 1) {
    long double power = t * t / 2;  // x^k / k!, from k = 2
    for (int k = 2; k < 40; ++k) {
      numerator += (k - 1) * power;
      power *= t / (k + 1);
    }
  } else {
    numerator = std::exp(t) * (t - 1) + 1;
  }
  return {t / e, -numerator / (e * e)};
}

double relative(double value, long double exact) {
  return static_cast<double>(std::fabs((static_cast<long double>(value) - exact) / exact));
}

// |error| / (|exact| + 2^-51 / 5e-14): at most 5e-14 exactly when the error is within
// 5e-14·|exact| + 2^-51.
double derivativeError(double value, long double exact) {
  const long double floor = 2 * std::numeric_limits<double>::epsilon() / 5e-14;
  return static_cast<double>(std::fabs(static_cast<long double>(value) - exact) / (std::fabs(exact) + floor));
}

// The points: a log-spaced sweep of both signs from 1e-12 to 100, dense through the series'
// range, a few thousand steps of 1e-6 either side of its switch at |x| = 0.05 and the
// neighbouring doubles of 0.05 itself, and 0.
std::vector<double> bernoulliPoints() {
  std::vector<double> points{0.0};
  for (int k = 0; k <= 4000; ++k) {
    const double magnitude = std::pow(10.0, -12 + 14.0 * k / 4000);
    points.push_back(magnitude);
    points.push_back(-magnitude);
  }
  for (int k = -2000; k <= 2000; ++k) {
    points.push_back(0.05 + k * 1e-6);
    points.push_back(-0.05 + k * 1e-6);
  }
  double up = 0.05, down = 0.05;
  for (int k = 0; k < 8; ++k) {
    up = std::nextafter(up, 1.0);
    down = std::nextafter(down, 0.0);
    for (double x : {up, down}) {
      points.push_back(x);
      points.push_back(-x);
    }
  }
  return points;
}

// 1e-14 relative for B(x) and B(-x) (measured: 4e-16). The derivatives within 5e-14
// relative plus 2^-51 absolute (two spacings of doubles at 1): just above the switch B' is
// formed as B·(1 - B(-x))/x, where 1 - B(-x) ≈ -x/2 cancels about five bits, and just below
// it the series' first neglected term, x⁷/151200, is 5e-15 of B' (measured: 1.3e-14 at
// 0.0507); for x < 0, B'(-x) = -1 - B'(x) is the difference of two numbers near -1, so where
// it is small (about -|x|·e^-|x| far out) it is known only to the spacing of doubles at 1
// (measured: 2.4e-16 absolute at x = -9.2).
TEST(Bernoulli, MatchesTheLongDoubleReferenceOverTheLine) {
  double worst[4] = {0, 0, 0, 0};
  double where[4] = {0, 0, 0, 0};
  for (const double x : bernoulliPoints()) {
    const Bernoulli b = bernoulli(x);
    const Reference at = reference(x), mirror = reference(-x);
    const double errors[4] = {relative(b.plus, at.b), relative(b.minus, mirror.b), derivativeError(b.dplus, at.db),
                              derivativeError(b.dminus, mirror.db)};
    for (int k = 0; k < 4; ++k)
      if (errors[k] > worst[k]) worst[k] = errors[k], where[k] = x;
  }
  EXPECT_LE(worst[0], 1e-14) << "B(x) at x = " << where[0];
  EXPECT_LE(worst[1], 1e-14) << "B(-x) at x = " << where[1];
  EXPECT_LE(worst[2], 5e-14) << "B'(x) at x = " << where[2];
  EXPECT_LE(worst[3], 5e-14) << "B'(-x) at x = " << where[3];
}

// Far out B(x) underflows towards 0 and B(-x) is x within rounding, with no NaN from an
// overflowing exponential; at 0 the series gives the limits exactly.
TEST(Bernoulli, StaysFiniteAndKeepsItsIdentityAtTheEnds) {
  for (const double x : {-700.0, -100.0, 100.0, 700.0, 1e-300, -1e-300}) {
    const Bernoulli b = bernoulli(x);
    EXPECT_TRUE(std::isfinite(b.plus) && std::isfinite(b.minus) && std::isfinite(b.dplus) && std::isfinite(b.dminus))
        << x;
    EXPECT_GE(b.plus, 0) << x;
    EXPECT_GE(b.minus, 0) << x;
  }
  EXPECT_EQ(bernoulli(-100).plus, 100);
  const Bernoulli zero = bernoulli(0);
  EXPECT_EQ(zero.plus, 1);
  EXPECT_EQ(zero.minus, 1);
  EXPECT_EQ(zero.dplus, -0.5);
  EXPECT_EQ(zero.dminus, -0.5);
}

// A random band matrix of n rows with `lower` and `upper` off-diagonals, its entries in
// [-1, 1]; with `zeroDiagonal` every diagonal entry is 0, so that no step of the elimination
// can go without an interchange.
Eigen::MatrixXd randomBand(std::mt19937& random, int n, int lower, int upper, bool zeroDiagonal) {
  std::uniform_real_distribution<double> entry(-1, 1);
  Eigen::MatrixXd a = Eigen::MatrixXd::Zero(n, n);
  for (int r = 0; r < n; ++r)
    for (int c = std::max(0, r - lower); c <= std::min(n - 1, r + upper); ++c)
      a(r, c) = zeroDiagonal && r == c ? 0.0 : entry(random);
  return a;
}

struct BandCase {
  int n;
  bool zeroDiagonal, scaledRows;
};

// Each case five times: the band LU's solution of two right-hand sides per factorisation
// against the dense one, and the band solution's residual.
template <std::size_t Lower, std::size_t Upper>
void solveAsDense(std::mt19937& random, const BandCase& c) {
  std::uniform_real_distribution<double> unit(-1, 1);
  const int lower = static_cast<int>(Lower), upper = static_cast<int>(Upper);
  for (int trial = 0; trial < 5; ++trial) {
    const std::string name = "n " + std::to_string(c.n) + ", band " + std::to_string(lower) + "/" +
                             std::to_string(upper) + (c.zeroDiagonal ? ", zero diagonal" : "") +
                             (c.scaledRows ? ", scaled rows" : "") + ", trial " + std::to_string(trial);
    Eigen::MatrixXd a = randomBand(random, c.n, lower, upper, c.zeroDiagonal);
    if (c.scaledRows)
      for (int r = 0; r < c.n; ++r) a.row(r) *= std::pow(10.0, (r % 5 == 0 ? 12 : 0) - 6);
    BandMatrix<Lower, Upper> band;
    band.resize(static_cast<std::size_t>(c.n));
    for (int r = 0; r < c.n; ++r)
      for (int col = std::max(0, r - lower); col <= std::min(c.n - 1, r + upper); ++col)
        band.at(static_cast<std::size_t>(r), static_cast<std::size_t>(col)) = a(r, col);
    std::vector<double> scale;
    if (c.scaledRows) band.equilibrate(scale);
    ASSERT_TRUE(band.factor()) << name;
    const Eigen::PartialPivLU<Eigen::MatrixXd> dense(a);
    for (int rhs = 0; rhs < 2; ++rhs) {
      Eigen::VectorXd b(c.n);
      for (int r = 0; r < c.n; ++r) b(r) = unit(random);
      const Eigen::VectorXd expected = dense.solve(b);
      std::vector<double> x(static_cast<std::size_t>(c.n));
      for (int r = 0; r < c.n; ++r)
        x[static_cast<std::size_t>(r)] = c.scaledRows ? b(r) / scale[static_cast<std::size_t>(r)] : b(r);
      band.solve(x);
      const Eigen::VectorXd got = Eigen::Map<const Eigen::VectorXd>(x.data(), c.n);
      EXPECT_LE((got - expected).norm(), 1e-9 * expected.norm()) << name;
      const Eigen::VectorXd residual = a * got - b;
      const double size = (a.cwiseAbs() * got.cwiseAbs()).maxCoeff();
      EXPECT_LE(residual.cwiseAbs().maxCoeff(), 1e-13 * size) << name;
    }
  }
}

// Against Eigen's dense LU with partial pivoting on random systems: bands of several widths
// (the drift–diffusion solver's 5 and 5 among them), some with a zero diagonal that needs
// pivoting at every step, some whose rows differ by twelve orders before equilibration. The
// solutions agree within 1e-9 relative (random band matrices of these sizes have condition
// numbers up to ~1e4) and the band solution's residual is at rounding, 1e-13 of |A|·|x|.
TEST(BandMatrix, SolvesAsTheDenseLuDoes) {
  std::mt19937 random(20240611);
  solveAsDense<0, 0>(random, {1, false, false});
  solveAsDense<1, 1>(random, {7, false, false});
  solveAsDense<1, 1>(random, {8, true, false});  // (of odd order a zero diagonal is singular)
  solveAsDense<5, 5>(random, {60, false, false});
  solveAsDense<5, 5>(random, {60, true, false});
  solveAsDense<5, 5>(random, {60, false, true});
  solveAsDense<5, 5>(random, {200, true, true});
  solveAsDense<2, 6>(random, {40, true, false});
  solveAsDense<6, 2>(random, {40, true, false});
  solveAsDense<3, 0>(random, {33, false, false});
  solveAsDense<0, 3>(random, {33, false, false});
}

// A singular band (a zero column) is refused rather than solved into infinities; pin() makes
// that row the identity's, which leaves a regular matrix whose pinned unknown is the
// right-hand side's entry.
TEST(BandMatrix, RefusesASingularMatrixAndPinsARow) {
  BandMatrix<2, 2> band;
  band.resize(6);
  for (std::size_t r = 0; r < 6; ++r)
    for (std::size_t c = r >= 2 ? r - 2 : 0; c <= std::min<std::size_t>(5, r + 2); ++c)
      band.at(r, c) = c == 3 ? 0 : r == c ? 10 : 1;
  EXPECT_FALSE(band.factor());

  band.pin(3);
  for (std::size_t c = 1; c <= 5; ++c) EXPECT_EQ(band.at(3, c), c == 3 ? 1 : 0) << c;
  EXPECT_EQ(band.at(2, 0), 1);
  EXPECT_EQ(band.at(2, 2), 10);
  ASSERT_TRUE(band.factor());
  std::vector<double> b{1, 2, 3, 4, 5, 6};
  band.solve(b);
  EXPECT_EQ(b[3], 4);
}

}  // namespace
