#include "device/Poisson.h"

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <algorithm>
#include <cmath>
#include <limits>

#include "device/Constants.h"
#include "device/Discretisation.h"

namespace device {
namespace {

constexpr double ResidualTolerance = 1e-10;
// Below this step (in Vt) Newton is in its quadratic range and the energy's change is lost
// in rounding: the step is taken whole.
constexpr double LineSearchFloor = 1e-3;
constexpr double HalfFraction = 0.5;  // the majority density that marks a depletion edge

using Matrix = Eigen::SparseMatrix<double>;
using Factor = Eigen::SimplicialLDLT<Matrix, Eigen::Lower, Eigen::NaturalOrdering<int>>;

// 0 at a <= 0, 1 at a >= 1, linear between.
double ramp(double a) { return std::clamp(a, 0.0, 1.0); }

}  // namespace

// The unknown is u = ψ/Vt at the inner nodes (Discretisation.h); φn and φp are set by the
// voltage alone.
struct PoissonSolver::State : Discretisation {
  State(const Junction& j, double lowestVoltage, SolverOptions o);

  SolverOptions options;
  double lowest = 0;
  double eps = 0;         // ε, F/m
  double ln = 0, lp = 0;  // the sides' Debye lengths, m

  // The unknown and the densities at the current iterate; the anode's share (0..1) in each
  // node's quasi-Fermi potentials at the voltage being solved.
  std::vector<double> u, n, p, shareN, shareP, residual;
  // D_i, its derivatives by ln n and ln p (zero with every dopant ionised) and the fractions
  // of the node's donors and acceptors ionised, at the current iterate.
  std::vector<double> charge, byLogN, byLogP, donorsIonised, acceptorsIonised;
  // d(v·share)/dv of each at the same depletion edge: the tangent's shares.
  std::vector<double> slopeN, slopeP;
  double v = 0;  // V / Vt

  // The last converged ψ/Vt and its voltage.
  std::vector<double> lastU;
  std::optional<double> lastVoltage;

  Matrix a;  // -Jacobian over the inner nodes, lower triangle
  Factor factor;
  Eigen::VectorXd rhs, step;

  void setVoltage(double volts);
  void depletionGuess(double volts, std::vector<double>& out) const;
  void densities(const std::vector<double>& at, std::vector<double>& nOut, std::vector<double>& pOut) const;
  double residualNorm();  // fills `residual`, returns max |F| / scale
  double energy(const std::vector<double>& at) const;
  void assemble();
  Outcome newton(double volts);
  Solution collect(double volts, const Convergence& c);
};

// The quasi-Fermi potentials at `volts`: which share of V each node's φn and φp carry.
//
// The ramp moves with the depletion edge. Sampled at the nodes, the carriers it holds would
// change in steps of the mesh as the edge crosses them, and C(V) would saw-tooth wherever the
// minority carriers are many (germanium at 450 K). So each node's share is the one whose
// factor exp(±v·share) is the mean of exp(±v·ramp) over the node's box: where ψ is flat, as
// in the neutral region the ramp lies in, the box then holds what the continuous ramp puts
// in it, and the ramp's carriers vary smoothly wherever it lies against the mesh.
namespace {

// ln of the mean of exp(s·ramp(t)) over t in [a, b] (0 <= a < b ... any a < b), summed in
// logarithms so that no voltage overflows it.
double logMean(double a, double b, double s) {
  double logs[3];
  int count = 0;
  if (a < 0) logs[count++] = std::log(std::min(b, 0.0) - a);
  const double c = std::max(a, 0.0), d = std::min(b, 1.0);
  if (d > c) {
    const double span = s * (d - c);
    logs[count++] = std::abs(span) < 1e-12 ? std::log(d - c) + s * (c + d) / 2
                    : s > 0 ? s * d + std::log(-std::expm1(-span)) - std::log(s)
                            : s * c + std::log(-std::expm1(span)) - std::log(-s);
  }
  if (b > 1) logs[count++] = std::log(b - std::max(a, 1.0)) + s;
  double top = logs[0];
  for (int k = 1; k < count; ++k) top = std::max(top, logs[k]);
  double sum = 0;
  for (int k = 0; k < count; ++k) sum += std::exp(logs[k] - top);
  return top + std::log(sum) - std::log(b - a);
}

// A node's share of V over the box [a, b] of the ramp's variable, and the share of a change
// of V (d(s·share)/ds, what the capacitance's tangent needs: the two differ inside the ramp).
struct Share {
  double value = 0, slope = 0;
};
Share boxShare(double a, double b, double s) {
  if (b <= 0) return {0, 0};
  if (a >= 1) return {1, 1};
  if (std::abs(s) < 1e-6) {  // no voltage to speak of: the ramp's plain mean
    const auto integral = [](double t) { return t <= 0 ? 0.0 : t < 1 ? t * t / 2 : t - 0.5; };
    const double mean = (integral(b) - integral(a)) / (b - a);
    return {mean, mean};
  }
  const double step = 1e-4 * std::max(1.0, std::abs(s));
  return {std::clamp(logMean(a, b, s) / s, 0.0, 1.0),
          std::clamp((logMean(a, b, s + step) - logMean(a, b, s - step)) / (2 * step), 0.0, 1.0)};
}

}  // namespace

void PoissonSolver::State::setVoltage(double volts) {
  v = volts / vt;
  const Depletion d = depletion(junction, builtIn, volts).value_or(Depletion{});
  const std::size_t count = size();
  for (std::size_t i = 0; i < count; ++i) {
    const double x = mesh.x[i];
    const double lo = i == 0 ? x : (mesh.x[i - 1] + x) / 2;
    const double hi = i + 1 == count ? x : (x + mesh.x[i + 1]) / 2;
    // The node's share of ramp((x - start) / length); electrons carry exp(-v·share), holes
    // exp(+v·share).
    const auto share = [&](double start, double length, double sign) {
      if (hi <= lo) {
        const double r = ramp((x - start) / length);
        return Share{r, r};
      }
      return boxShare((lo - start) / length, (hi - start) / length, sign * v);
    };
    Share electrons{0, 0}, holes{1, 1};
    switch (junction.analysis) {
      case Analysis::Pn:
        electrons = share(d.pSide, lp, -1);     // electrons join the anode beyond xp
        holes = share(-d.nSide - ln, ln, 1);    // holes join the cathode beyond -xn
        break;
      case Analysis::MetalN:
        holes = share(-d.nSide - ln, ln, 1);
        break;
      case Analysis::MetalP:
        electrons = share(d.pSide, lp, -1);
        break;
    }
    shareN[i] = electrons.value;
    shareP[i] = holes.value;
    slopeN[i] = electrons.slope;
    slopeP[i] = holes.slope;
  }
}

// ψ/Vt of the depletion approximation: flat in the neutral regions, parabolic in the layer.
void PoissonSolver::State::depletionGuess(double volts, std::vector<double>& out) const {
  const Depletion d = depletion(junction, builtIn, volts).value_or(Depletion{});
  const double left = cathodePotential(), right = anodePotential(volts);
  const double nd = junction.donorDensity / reference, na = junction.acceptorDensity / reference;
  const double xn = d.nSide / debye, xp = d.pSide / debye;
  for (std::size_t i = 0; i < size(); ++i) {
    const double x = mesh.x[i] / debye;
    double value = 0;
    switch (junction.analysis) {
      case Analysis::Pn:
        if (x <= -xn) value = left;
        else if (x <= 0) value = left - nd * (x + xn) * (x + xn) / 2;
        else if (x < xp) value = right + na * (xp - x) * (xp - x) / 2;
        else value = right;
        break;
      case Analysis::MetalN:
        value = x <= -xn ? left : left - nd * (x + xn) * (x + xn) / 2;
        break;
      case Analysis::MetalP:
        value = x >= xp ? right : right + na * (xp - x) * (xp - x) / 2;
        break;
    }
    out[i] = value;
  }
  out.front() = left;
  out.back() = right;
}

void PoissonSolver::State::densities(const std::vector<double>& at, std::vector<double>& nOut,
                                     std::vector<double>& pOut) const {
  for (std::size_t i = 0; i < size(); ++i) {
    nOut[i] = std::exp(at[i] - v * shareN[i] + logRatio);
    pOut[i] = std::exp(v * shareP[i] - at[i] + logRatio);
  }
}

double PoissonSolver::State::residualNorm() {
  densities(u, n, p);
  double worst = 0, scale = 0;
  for (std::size_t i = 1; i + 1 < size(); ++i) {
    const double flux = (u[i + 1] - u[i]) / h[i] - (u[i] - u[i - 1]) / h[i - 1];
    const BoxCharge d = boxCharge(i, n[i], p[i]);
    charge[i] = d.charge;
    byLogN[i] = d.byLogN;
    byLogP[i] = d.byLogP;
    donorsIonised[i] = d.donors;
    acceptorsIonised[i] = d.acceptors;
    residual[i] = flux + box[i] * (p[i] - n[i]) + d.charge;
    worst = std::max(worst, std::abs(residual[i]));
    scale = std::max(scale, boxDopants(i) + box[i] * (n[i] + p[i]));
  }
  return scale > 0 ? worst / scale : worst;
}

// Σ (Δu)²/(2h) + Σ Δ·(n + p) - Σ doping·u over the inner nodes: its gradient is -F, its
// Hessian the matrix `a`.
double PoissonSolver::State::energy(const std::vector<double>& at) const {
  double e = 0;
  for (std::size_t k = 0; k + 1 < size(); ++k) {
    const double d = at[k + 1] - at[k];
    e += d * d / (2 * h[k]);
  }
  for (std::size_t i = 1; i + 1 < size(); ++i) {
    const double ni = std::exp(at[i] - v * shareN[i] + logRatio), pi = std::exp(v * shareP[i] - at[i] + logRatio);
    e += box[i] * (ni + pi) + dopingEnergy(i, at[i], ni, pi);
  }
  return e;
}

void PoissonSolver::State::assemble() {
  double* values = a.valuePtr();
  const std::size_t inner = size() - 2;
  for (std::size_t j = 0; j < inner; ++j) {
    const std::size_t i = j + 1;  // the node
    values[2 * j] = 1 / h[i - 1] + 1 / h[i] + box[i] * (n[i] + p[i]);
    // dD/du = ∂D/∂ln n - ∂D/∂ln p: fewer donors ionised as n rises, more acceptors.
    if (ionisation == Ionisation::Incomplete) values[2 * j] += byLogP[i] - byLogN[i];
    if (j + 1 < inner) values[2 * j + 1] = -1 / h[i];
  }
  factor.factorize(a);
}

Outcome PoissonSolver::State::newton(double volts) {
  const std::size_t inner = size() - 2;
  Convergence c;
  std::vector<double> trial(size());
  std::optional<double> known;  // the energy at u, when a line search found it
  bool stepped = false;
  for (c.iterations = 0;; ++c.iterations) {
    c.residual = residualNorm();
    if (!std::isfinite(c.residual)) break;
    if (stepped && c.update <= UpdateTolerance && c.residual <= ResidualTolerance) {
      Outcome o;
      o.status = Status::Converged;
      o.convergence = c;
      o.solution = collect(volts, c);
      lastU = u;
      lastVoltage = volts;
      return o;
    }
    if (c.iterations >= options.maxIterations) break;
    assemble();
    if (factor.info() != Eigen::Success) break;
    for (std::size_t j = 0; j < inner; ++j) rhs[static_cast<Eigen::Index>(j)] = residual[j + 1];
    step = factor.solve(rhs);
    double largest = 0, slope = 0;
    for (std::size_t j = 0; j < inner; ++j) {
      largest = std::max(largest, std::abs(step[static_cast<Eigen::Index>(j)]));
      slope += residual[j + 1] * step[static_cast<Eigen::Index>(j)];
    }
    if (!std::isfinite(largest)) break;
    c.update = largest;
    stepped = true;
    double t = largest > StepLimit ? StepLimit / largest : 1.0;
    std::optional<double> accepted;
    if (largest * t > LineSearchFloor) {
      // Armijo on the energy, whose slope along the step is -F·step < 0. The energy at u is
      // the trial's the last search accepted, when it made u (the same sums of the same terms).
      const double start = known ? *known : energy(u);
      for (int halvings = 0; halvings < 40; ++halvings, t /= 2) {
        for (std::size_t i = 1; i + 1 < size(); ++i) trial[i] = u[i] + t * step[static_cast<Eigen::Index>(i - 1)];
        trial.front() = u.front();
        trial.back() = u.back();
        const double e = energy(trial);
        if (e <= start - 1e-4 * t * slope) {
          accepted = e;
          break;
        }
      }
    }
    known = accepted;
    for (std::size_t i = 1; i + 1 < size(); ++i) u[i] += t * step[static_cast<Eigen::Index>(i - 1)];
  }
  Outcome o;
  o.status = Status::NoConvergence;
  o.convergence = c;
  return o;
}

Solution PoissonSolver::State::collect(double volts, const Convergence& c) {
  const std::size_t count = size();
  const double q = ElementaryCharge;
  Solution s;
  s.voltage = volts;
  s.builtIn = builtIn;
  s.convergence = c;
  s.x = mesh.x;
  s.psi.resize(count);
  s.ec.resize(count);
  s.ev.resize(count);
  s.ei.resize(count);
  s.efn.resize(count);
  s.efp.resize(count);
  s.n.resize(count);
  s.p.resize(count);
  s.rho.resize(count);
  s.field.resize(count);
  // The ends' charges (the inner nodes' are the last residual's, at this very u).
  for (const std::size_t end : {std::size_t{0}, count - 1}) {
    const BoxCharge d = boxCharge(end, n[end], p[end]);
    charge[end] = d.charge;
    donorsIonised[end] = d.donors;
    acceptorsIonised[end] = d.acceptors;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const BandEdges b = bandEdges(u[i]);
    s.psi[i] = b.psi;
    s.ei[i] = b.ei;
    s.ec[i] = b.ec;
    s.ev[i] = b.ev;
    s.efn[i] = -volts * shareN[i] + 0.0;  // + 0.0: no "-0" at equilibrium
    s.efp[i] = -volts * shareP[i] + 0.0;
    s.n[i] = n[i] * reference;
    s.p[i] = p[i] * reference;
    s.rho[i] = q * reference * (p[i] - n[i] + charge[i] / box[i]);
  }
  // The field at a node from either neighbouring cell: the cell's midpoint field carried to
  // the node by Gauss's law over the half cell, the charge there taken from the cell's two
  // nodes with the cell's doping (the density at the half cell's middle interpolated), so
  // that a charge changing within the cell, as the spilled-over carriers at the junction do,
  // costs no accuracy.
  double total = 0;
  const auto density = [&](std::size_t node, std::size_t cellIndex) {
    if (ionisation == Ionisation::Complete) return q * reference * (p[node] - n[node] + cellDoping[cellIndex]);
    const double f = cellIndex < mesh.junction ? donorsIonised[node] : acceptorsIonised[node];
    return q * reference * (p[node] - n[node] + cellDoping[cellIndex] * f);
  };
  for (std::size_t i = 0; i < count; ++i) {
    double sum = 0;
    int terms = 0;
    if (i > 0) {
      const double dx = s.x[i] - s.x[i - 1];
      const double rho = (density(i - 1, i - 1) + 3 * density(i, i - 1)) / 4;
      sum += -(s.psi[i] - s.psi[i - 1]) / dx + rho * dx / (2 * eps);
      ++terms;
    }
    if (i + 1 < count) {
      const double dx = s.x[i + 1] - s.x[i];
      const double rho = (3 * density(i, i) + density(i + 1, i)) / 4;
      sum += -(s.psi[i + 1] - s.psi[i]) / dx - rho * dx / (2 * eps);
      ++terms;
    }
    s.field[i] = sum / terms;
    total += q * reference * debye * (box[i] * (p[i] - n[i]) + charge[i]);
  }
  s.junctionField = s.field[mesh.junction];
  // The metal's surface charge ends the field: by Gauss's law over the metal node's half box,
  // as the scheme itself balances it (on metal/n the metal is on the right, on metal/p on the
  // left).
  const double scale = q * reference * debye;  // C/m² per scaled box charge
  if (junction.analysis == Analysis::MetalN) {
    const std::size_t b = count - 1;
    const double inside = -(s.psi[b] - s.psi[b - 1]) / (s.x[b] - s.x[b - 1]);
    total -= eps * inside + scale * (box[b] * (p[b] - n[b]) + charge[b]);
  }
  if (junction.analysis == Analysis::MetalP) {
    const double inside = -(s.psi[1] - s.psi[0]) / (s.x[1] - s.x[0]);
    total += eps * inside - scale * (box[0] * (p[0] - n[0]) + charge[0]);
  }
  s.totalCharge = total;
  for (double e : s.field) s.peakField = std::max(s.peakField, std::abs(e));

  // Depletion edges: the majority carriers from their neutral end inwards.
  const auto edge = [&](const std::vector<double>& carriers, double dopingDensity, bool fromLeft) {
    const double threshold = std::log(HalfFraction * dopingDensity / reference);
    const std::size_t j = mesh.junction;
    if (fromLeft) {
      for (std::size_t i = 1; i <= j; ++i)
        if (carriers[i] < std::exp(threshold)) {
          const double a = std::log(carriers[i - 1]), b = std::log(carriers[i]);
          const double t = std::isfinite(b) ? (a - threshold) / (a - b) : 0;
          return s.x[i - 1] + t * (s.x[i] - s.x[i - 1]);
        }
    } else {
      for (std::size_t i = count - 1; i-- > j;)
        if (carriers[i] < std::exp(threshold)) {
          const double a = std::log(carriers[i + 1]), b = std::log(carriers[i]);
          const double t = std::isfinite(b) ? (a - threshold) / (a - b) : 0;
          return s.x[i + 1] + t * (s.x[i] - s.x[i + 1]);
        }
    }
    return 0.0;
  };
  // Against the neutral regions' majority carriers: frozen out, they never reach half the doping.
  if (junction.analysis != Analysis::MetalP) s.nEdge = edge(n, neutralElectrons, true);
  if (junction.analysis != Analysis::MetalN) s.pEdge = edge(p, neutralHoles, false);
  s.width = s.pEdge - s.nEdge;

  // The tangent du/dv (v = V/Vt): a·w = ∂F/∂v, with w = 1 at the anode (the right end).
  assemble();
  const std::size_t inner = count - 2;
  for (std::size_t j = 0; j < inner; ++j) {
    const std::size_t i = j + 1;
    rhs[static_cast<Eigen::Index>(j)] = box[i] * (p[i] * slopeP[i] + n[i] * slopeN[i]);
    if (ionisation == Ionisation::Incomplete)
      rhs[static_cast<Eigen::Index>(j)] += byLogP[i] * slopeP[i] - byLogN[i] * slopeN[i];
  }
  rhs[static_cast<Eigen::Index>(inner - 1)] += 1 / h[count - 2];
  step = factor.solve(rhs);
  double flow = 0;  // d(∫carriers dx)/dv, scaled
  for (std::size_t i = 0; i < count; ++i) {
    const double w = i == 0 ? 0 : i + 1 == count ? 1 : step[static_cast<Eigen::Index>(i - 1)];
    if (ionisation == Ionisation::Complete) {
      flow += junction.analysis == Analysis::MetalP ? box[i] * p[i] * (slopeP[i] - w)
                                                    : box[i] * n[i] * (w - slopeN[i]);
      continue;
    }
    // The carriers the dopants hold move with the free ones: the electrons on the donors
    // (ND - ND+) come through the cathode, the holes on the acceptors through the anode. The
    // ends' derivatives are left at zero (their rows are the contacts'): there ln n and ln p move
    // by the shares alone, w - slopeN = 0 at the cathode and slopeP - w = 0 at the anode.
    flow += junction.analysis == Analysis::MetalP ? (box[i] * p[i] + byLogP[i]) * (slopeP[i] - w)
                                                  : (box[i] * n[i] - byLogN[i]) * (w - slopeN[i]);
  }
  s.capacitance = q * reference * debye * flow / vt;
  return s;
}

PoissonSolver::State::State(const Junction& j, double lowestVoltage, SolverOptions o)
    : Discretisation(j, lowestVoltage, o.refinement, {}, o.ionisation), options(o), lowest(lowestVoltage) {
  eps = permittivity(j);
  const bool nSide = j.analysis != Analysis::MetalP, pSide = j.analysis != Analysis::MetalN;
  ln = nSide ? debyeLength(j, j.donorDensity) : debye;
  lp = pSide ? debyeLength(j, j.acceptorDensity) : debye;

  const std::size_t count = size();
  u.assign(count, 0);
  n.assign(count, 0);
  p.assign(count, 0);
  shareN.assign(count, 0);
  shareP.assign(count, 0);
  slopeN.assign(count, 0);
  slopeP.assign(count, 0);
  residual.assign(count, 0);
  charge.assign(count, 0);
  byLogN.assign(count, 0);
  byLogP.assign(count, 0);
  donorsIonised.assign(count, 1);
  acceptorsIonised.assign(count, 1);

  const Eigen::Index inner = static_cast<Eigen::Index>(count - 2);
  std::vector<Eigen::Triplet<double>> pattern;
  for (Eigen::Index k = 0; k < inner; ++k) {
    pattern.emplace_back(k, k, 1.0);
    if (k + 1 < inner) pattern.emplace_back(k + 1, k, 0.0);
  }
  a.resize(inner, inner);
  a.setFromTriplets(pattern.begin(), pattern.end());
  a.makeCompressed();
  factor.analyzePattern(a);
  rhs.resize(inner);
  step.resize(inner);
}

PoissonSolver::PoissonSolver(const Junction& j, double lowestVoltage, SolverOptions options)
    : state_(std::make_unique<State>(j, lowestVoltage, options)) {}

PoissonSolver::~PoissonSolver() = default;

testing::JacobianMismatch testing::jacobianMismatch(const Junction& j, double voltage, double displacement,
                                                   Ionisation ionisation) {
  JacobianMismatch out;
  SolverOptions options;
  options.ionisation = ionisation;
  PoissonSolver solver(j, std::min(voltage, 0.0), options);
  if (solver.solveFromDepletion(voltage).status != Status::Converged) {
    out.largest = std::numeric_limits<double>::infinity();
    return out;
  }
  PoissonSolver::State& s = *solver.state_;
  const std::size_t inner = s.size() - 2;
  for (std::size_t i = 1; i <= inner; ++i) s.u[i] = s.lastU[i] + displacement * std::sin(static_cast<double>(i));
  s.residualNorm();
  s.assemble();
  // `a` = -J, its lower triangle by columns: the diagonal entry, then the one below.
  const double* values = s.a.valuePtr();
  const auto jacobian = [&](std::size_t r, std::size_t c) {
    if (r == c) return -values[2 * r];
    return -values[2 * std::min(r, c) + 1];
  };
  std::vector<double> rowScale(inner, 0.0);
  for (std::size_t r = 0; r < inner; ++r)
    for (std::size_t c = r > 0 ? r - 1 : 0; c <= std::min(inner - 1, r + 1); ++c)
      rowScale[r] = std::max(rowScale[r], std::abs(jacobian(r, c)));
  std::vector<double> plus(s.size());
  for (std::size_t c = 0; c < inner; ++c) {
    double& unknown = s.u[c + 1];
    const double kept = unknown, step = 1e-6 * std::max(1.0, std::abs(kept));
    unknown = kept + step;
    s.residualNorm();
    plus = s.residual;
    unknown = kept - step;
    s.residualNorm();
    unknown = kept;
    for (std::size_t r = c > 0 ? c - 1 : 0; r <= std::min(inner - 1, c + 1); ++r) {
      const double quotient = (plus[r + 1] - s.residual[r + 1]) / (2 * step);
      const double mismatch = std::abs(jacobian(r, c) - quotient) / rowScale[r];
      if (mismatch > out.largest) out = {mismatch, r, c};
    }
  }
  return out;
}

const Junction& PoissonSolver::junction() const { return state_->junction; }
double PoissonSolver::builtIn() const { return state_->builtIn; }
double PoissonSolver::thermalVoltage() const { return state_->vt; }
double PoissonSolver::lowestVoltage() const { return state_->lowest; }
const Mesh& PoissonSolver::mesh() const { return state_->mesh; }

Outcome PoissonSolver::solveFromDepletion(double voltage) {
  State& s = *state_;
  if (!(voltage < s.builtIn && voltage >= s.lowest - 1e-12)) return Outcome{Status::OutOfRange, {}, {}};
  s.setVoltage(voltage);
  s.depletionGuess(voltage, s.u);
  return s.newton(voltage);
}

Outcome PoissonSolver::solve(double voltage) {
  State& s = *state_;
  if (!s.lastVoltage) return solveFromDepletion(voltage);
  if (!(voltage < s.builtIn && voltage >= s.lowest - 1e-12)) return Outcome{Status::OutOfRange, {}, {}};
  // The last solution, moved as the depletion approximation moves between the two voltages.
  std::vector<double> before(s.size()), after(s.size());
  s.depletionGuess(*s.lastVoltage, before);
  s.depletionGuess(voltage, after);
  for (std::size_t i = 0; i < s.size(); ++i) s.u[i] = s.lastU[i] + after[i] - before[i];
  s.setVoltage(voltage);
  Outcome o = s.newton(voltage);
  // A jump too far for that start (it has not happened in the lab's range) gets the other one.
  if (o.status == Status::NoConvergence) return solveFromDepletion(voltage);
  return o;
}

}  // namespace device
