#include "device/Poisson.h"

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <algorithm>
#include <cmath>

#include "device/Constants.h"

namespace device {
namespace {

constexpr double StepLimit = 3;          // Vt: the most a Newton step may move ψ anywhere
constexpr double UpdateTolerance = 1e-9;  // Vt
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

struct PoissonSolver::State {
  Junction junction;
  SolverOptions options;
  double lowest = 0;
  double builtIn = 0, vt = 0, eps = 0;
  double logNi = 0, logNc = 0, logNv = 0;
  double reference = 0;  // Nref: the larger doping, m^-3
  double debye = 0;      // its Debye length, m
  double logRatio = 0;   // ln(ni / Nref)
  double ln = 0, lp = 0; // the sides' Debye lengths, m
  Mesh mesh;

  // Scaled mesh: cells h and their net doping (ND - NA)/Nref (N-1), boxes Δ and their
  // ∫(ND - NA)dx/Nref (N).
  std::vector<double> h, cell, box, doping;

  // The unknown and the densities at the current iterate; the anode's share (0..1) in each
  // node's quasi-Fermi potentials at the voltage being solved.
  std::vector<double> u, n, p, shareN, shareP, residual;
  double v = 0;  // V / Vt

  // The last converged ψ/Vt and its voltage.
  std::vector<double> lastU;
  std::optional<double> lastVoltage;

  Matrix a;  // -Jacobian over the inner nodes, lower triangle
  Factor factor;
  Eigen::VectorXd rhs, step;

  std::size_t size() const { return mesh.x.size(); }

  double leftBoundary() const;  // the cathode, at 0 V
  double rightBoundary(double volts) const;
  void setVoltage(double volts);
  void depletionGuess(double volts, std::vector<double>& out) const;
  void densities(const std::vector<double>& at, std::vector<double>& nOut, std::vector<double>& pOut) const;
  double residualNorm();  // fills `residual`, returns max |F| / scale
  double energy(const std::vector<double>& at) const;
  void assemble();
  Outcome newton(double volts);
  Solution collect(double volts, const Convergence& c);
};

double PoissonSolver::State::leftBoundary() const {
  switch (junction.analysis) {
    case Analysis::Pn:
    case Analysis::MetalN: return neutralPotential(junction.donorDensity, logNi);
    case Analysis::MetalP: return junction.barrier / vt - (logNv - logNi);
  }
  return 0;
}

double PoissonSolver::State::rightBoundary(double volts) const {
  const double anode = volts / vt;
  switch (junction.analysis) {
    case Analysis::Pn:
    case Analysis::MetalP: return anode - neutralPotential(junction.acceptorDensity, logNi);
    case Analysis::MetalN: return anode - junction.barrier / vt + (logNc - logNi);
  }
  return 0;
}

// The quasi-Fermi potentials at `volts`: which share of V each node's φn and φp carry.
void PoissonSolver::State::setVoltage(double volts) {
  v = volts / vt;
  const Depletion d = depletion(junction, builtIn, volts).value_or(Depletion{});
  const std::size_t count = size();
  for (std::size_t i = 0; i < count; ++i) {
    const double x = mesh.x[i];
    switch (junction.analysis) {
      case Analysis::Pn:
        shareN[i] = ramp((x - d.pSide) / lp);         // electrons join the anode beyond xp
        shareP[i] = ramp((x + d.nSide + ln) / ln);    // holes join the cathode beyond -xn
        break;
      case Analysis::MetalN:
        shareN[i] = 0;
        shareP[i] = ramp((x + d.nSide + ln) / ln);
        break;
      case Analysis::MetalP:
        shareN[i] = ramp((x - d.pSide) / lp);
        shareP[i] = 1;
        break;
    }
  }
}

// ψ/Vt of the depletion approximation: flat in the neutral regions, parabolic in the layer.
void PoissonSolver::State::depletionGuess(double volts, std::vector<double>& out) const {
  const Depletion d = depletion(junction, builtIn, volts).value_or(Depletion{});
  const double left = leftBoundary(), right = rightBoundary(volts);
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
    residual[i] = flux + box[i] * (p[i] - n[i]) + doping[i];
    worst = std::max(worst, std::abs(residual[i]));
    scale = std::max(scale, std::abs(doping[i]) + box[i] * (n[i] + p[i]));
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
    const double carriers = std::exp(at[i] - v * shareN[i] + logRatio) + std::exp(v * shareP[i] - at[i] + logRatio);
    e += box[i] * carriers - doping[i] * at[i];
  }
  return e;
}

void PoissonSolver::State::assemble() {
  double* values = a.valuePtr();
  const std::size_t inner = size() - 2;
  for (std::size_t j = 0; j < inner; ++j) {
    const std::size_t i = j + 1;  // the node
    values[2 * j] = 1 / h[i - 1] + 1 / h[i] + box[i] * (n[i] + p[i]);
    if (j + 1 < inner) values[2 * j + 1] = -1 / h[i];
  }
  factor.factorize(a);
}

Outcome PoissonSolver::State::newton(double volts) {
  const std::size_t inner = size() - 2;
  Convergence c;
  std::vector<double> trial(size());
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
    if (largest * t > LineSearchFloor) {
      // Armijo on the energy, whose slope along the step is -F·step < 0.
      const double start = energy(u);
      for (int halvings = 0; halvings < 40; ++halvings, t /= 2) {
        for (std::size_t i = 1; i + 1 < size(); ++i) trial[i] = u[i] + t * step[static_cast<Eigen::Index>(i - 1)];
        trial.front() = u.front();
        trial.back() = u.back();
        if (energy(trial) <= start - 1e-4 * t * slope) break;
      }
    }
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
  for (std::size_t i = 0; i < count; ++i) {
    s.psi[i] = u[i] * vt;
    s.ei[i] = -s.psi[i];
    s.ec[i] = s.ei[i] + vt * (logNc - logNi);
    s.ev[i] = s.ei[i] - vt * (logNv - logNi);
    s.efn[i] = -volts * shareN[i] + 0.0;  // + 0.0: no "-0" at equilibrium
    s.efp[i] = -volts * shareP[i] + 0.0;
    s.n[i] = n[i] * reference;
    s.p[i] = p[i] * reference;
    s.rho[i] = q * reference * (p[i] - n[i] + doping[i] / box[i]);
  }
  // The field at a node from either neighbouring cell: the cell's midpoint field carried to
  // the node by Gauss's law over the half cell, the charge there taken from the cell's two
  // nodes with the cell's doping (the density at the half cell's middle interpolated), so
  // that a charge changing within the cell, as the spilled-over carriers at the junction do,
  // costs no accuracy.
  double total = 0;
  const auto density = [&](std::size_t node, std::size_t cellIndex) {
    return q * reference * (p[node] - n[node] + cell[cellIndex]);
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
    total += q * reference * debye * (box[i] * (p[i] - n[i]) + doping[i]);
  }
  s.junctionField = s.field[mesh.junction];
  // The metal's surface charge ends the field: by Gauss's law over the metal node's half box,
  // as the scheme itself balances it (on metal/n the metal is on the right, on metal/p on the
  // left).
  const double scale = q * reference * debye;  // C/m² per scaled box charge
  if (junction.analysis == Analysis::MetalN) {
    const std::size_t b = count - 1;
    const double inside = -(s.psi[b] - s.psi[b - 1]) / (s.x[b] - s.x[b - 1]);
    total -= eps * inside + scale * (box[b] * (p[b] - n[b]) + doping[b]);
  }
  if (junction.analysis == Analysis::MetalP) {
    const double inside = -(s.psi[1] - s.psi[0]) / (s.x[1] - s.x[0]);
    total += eps * inside - scale * (box[0] * (p[0] - n[0]) + doping[0]);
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
  if (junction.analysis != Analysis::MetalP) s.nEdge = edge(n, junction.donorDensity, true);
  if (junction.analysis != Analysis::MetalN) s.pEdge = edge(p, junction.acceptorDensity, false);
  s.width = s.pEdge - s.nEdge;

  // The tangent du/dv (v = V/Vt): a·w = ∂F/∂v, with w = 1 at the anode (the right end).
  assemble();
  const std::size_t inner = count - 2;
  for (std::size_t j = 0; j < inner; ++j) {
    const std::size_t i = j + 1;
    rhs[static_cast<Eigen::Index>(j)] = box[i] * (p[i] * shareP[i] + n[i] * shareN[i]);
  }
  rhs[static_cast<Eigen::Index>(inner - 1)] += 1 / h[count - 2];
  step = factor.solve(rhs);
  double flow = 0;  // d(∫carriers dx)/dv, scaled
  for (std::size_t i = 0; i < count; ++i) {
    const double w = i == 0 ? 0 : i + 1 == count ? 1 : step[static_cast<Eigen::Index>(i - 1)];
    flow += junction.analysis == Analysis::MetalP ? box[i] * p[i] * (shareP[i] - w)
                                                  : box[i] * n[i] * (w - shareN[i]);
  }
  s.capacitance = q * reference * debye * flow / vt;
  return s;
}

PoissonSolver::PoissonSolver(const Junction& j, double lowestVoltage, SolverOptions options)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.junction = j;
  s.options = options;
  s.lowest = lowestVoltage;
  s.vt = device::thermalVoltage(j.temperature);
  s.eps = permittivity(j);
  s.builtIn = builtInPotential(j);
  s.logNi = logIntrinsicDensity(j);
  s.logNc = std::log(conductionDensity(j.material, j.temperature));
  s.logNv = std::log(valenceDensity(j.material, j.temperature));
  const bool nSide = j.analysis != Analysis::MetalP, pSide = j.analysis != Analysis::MetalN;
  s.reference = std::max(nSide ? j.donorDensity : 0.0, pSide ? j.acceptorDensity : 0.0);
  s.debye = debyeLength(j, s.reference);
  s.ln = nSide ? debyeLength(j, j.donorDensity) : s.debye;
  s.lp = pSide ? debyeLength(j, j.acceptorDensity) : s.debye;
  s.logRatio = s.logNi - std::log(s.reference);
  s.mesh = makeMesh(j, s.builtIn, lowestVoltage, options.refinement);

  const std::size_t count = s.mesh.x.size();
  s.h.resize(count - 1);
  s.cell.resize(count - 1);
  for (std::size_t k = 0; k + 1 < count; ++k) {
    s.h[k] = (s.mesh.x[k + 1] - s.mesh.x[k]) / s.debye;
    const bool nCell = k < s.mesh.junction;  // cells left of x = 0 are n-type
    s.cell[k] = nCell ? j.donorDensity / s.reference : -j.acceptorDensity / s.reference;
  }
  s.box.assign(count, 0);
  s.doping.assign(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) {
      s.box[i] += s.h[i - 1] / 2;
      s.doping[i] += s.cell[i - 1] * s.h[i - 1] / 2;
    }
    if (i + 1 < count) {
      s.box[i] += s.h[i] / 2;
      s.doping[i] += s.cell[i] * s.h[i] / 2;
    }
  }
  s.u.assign(count, 0);
  s.n.assign(count, 0);
  s.p.assign(count, 0);
  s.shareN.assign(count, 0);
  s.shareP.assign(count, 0);
  s.residual.assign(count, 0);

  const Eigen::Index inner = static_cast<Eigen::Index>(count - 2);
  std::vector<Eigen::Triplet<double>> pattern;
  for (Eigen::Index j2 = 0; j2 < inner; ++j2) {
    pattern.emplace_back(j2, j2, 1.0);
    if (j2 + 1 < inner) pattern.emplace_back(j2 + 1, j2, 0.0);
  }
  s.a.resize(inner, inner);
  s.a.setFromTriplets(pattern.begin(), pattern.end());
  s.a.makeCompressed();
  s.factor.analyzePattern(s.a);
  s.rhs.resize(inner);
  s.step.resize(inner);
}

PoissonSolver::~PoissonSolver() = default;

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
