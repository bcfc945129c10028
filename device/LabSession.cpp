#include "device/LabSession.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace device {
namespace {

// Half a slider step: the tolerance of the range's ends and of the electrostatic reach.
constexpr double HalfStep = VoltageStep / 2;
static_assert(HalfStep == 0.005);
constexpr double StepsPerVolt = 100;  // 1 / VoltageStep, exactly

}  // namespace

namespace {

// The top of the window's range in slider steps.
int highestStep(const Junction& j, const Lifetimes& tau, Ionisation ionisation) {
  return static_cast<int>(
      std::ceil(std::max(0.9 * builtInPotential(j, ionisation), defaultCurrentSweep(j, tau).to) * StepsPerVolt));
}

}  // namespace

VoltageRange windowRange(const Junction& j, const Lifetimes& tau, Ionisation ionisation) {
  return {WindowLowest, highestStep(j, tau, ionisation) / StepsPerVolt};
}

LabPlan windowPlan(const Junction& j, const Lifetimes& tau, double entered, Ionisation ionisation) {
  const double vbi = builtInPotential(j, ionisation);
  const VoltageRange ivRange = defaultCurrentSweep(j, tau);
  // Whole steps: the slider's ends are its positions, so each end is a number of steps over
  // StepsPerVolt, the very double the slider's position gives.
  const int lowest = static_cast<int>(std::floor(std::max(WindowLowest, std::min(-4 * vbi, entered)) * StepsPerVolt));
  LabPlan plan;
  plan.lowest = lowest / StepsPerVolt;
  plan.highest = highestStep(j, tau, ionisation) / StepsPerVolt;
  plan.equilibrium = true;
  const VoltageRange cvRange = defaultSweep(vbi);
  plan.cvSweep = Sweep{std::max(cvRange.from, plan.lowest), cvRange.to, 81};
  plan.ivSweep = Sweep{std::max(ivRange.from, plan.lowest), ivRange.to, 101};
  plan.electrostaticReach = 0.9 * vbi;
  plan.current = true;
  return plan;
}

SideLengths sideLengths(const Junction& j, bool nSide, double lowest) {
  const Depletion widest = depletion(j, builtInPotential(j), std::min(lowest, 0.0)).value_or(Depletion{});
  const double layer = nSide ? widest.nSide : widest.pSide;
  const double debye = debyeLength(j, nSide ? j.donorDensity : j.acceptorDensity);
  const double micrometres = (layer + 6 * debye) * 1e6;
  // Up to three figures: 1.234 µm is said as 1.24 µm, and 1.24 µm is accepted.
  const double unit = std::pow(10.0, std::floor(std::log10(micrometres)) - 2);
  return {std::ceil(micrometres / unit) * unit * 1e-6, LongestSide};
}

std::optional<SideLengthFault> checkSideLengths(const Junction& j, double lowest) {
  for (const bool nSide : {true, false}) {
    if (j.analysis == (nSide ? Analysis::MetalP : Analysis::MetalN)) continue;
    const std::optional<double>& given = nSide ? j.nSideLength : j.pSideLength;
    if (!given) continue;
    const SideLengths accepted = sideLengths(j, nSide, lowest);
    // A length a hair below the least said (its µm figure read back) is taken as that figure.
    if (!(*given >= accepted.least * (1 - 1e-12) && *given <= accepted.most))
      return SideLengthFault{nSide, *given, accepted};
  }
  return std::nullopt;
}

LabSession::LabSession(const Junction& j, const Lifetimes& tau, const LabPlan& plan, SolverOptions options,
                       SweepsWhen when)
    : junction_(j), lifetimes_(tau), plan_(plan), options_(options), builtIn_(builtInPotential(j, options.ionisation)) {
  if (plan.equilibrium) {
    Outcome eq = electrostaticSolver().solve(0);
    if (eq.solution) equilibrium_ = std::move(eq.solution);
  }
  pending_ = when == SweepsWhen::Later && (plan.cvSweep || plan.ivSweep);
  if (pending_) return;
  if (plan.cvSweep) sweepCapacitance(*plan.cvSweep);
  if (plan.ivSweep) sweepCurrent(*plan.ivSweep);
}

void LabSession::completeSweeps() {
  if (!pending_) return;
  pending_ = false;
  waitingElectrostatic_.reset();
  waitingDrift_.reset();
  if (plan_.cvSweep) sweepCapacitance(*plan_.cvSweep);
  if (plan_.ivSweep) sweepCurrent(*plan_.ivSweep);
  if (lastVoltage_) setVoltage(*lastVoltage_);
}

LabSession::~LabSession() = default;

PoissonSolver& LabSession::electrostaticSolver() {
  if (!electrostatic_) electrostatic_ = std::make_unique<PoissonSolver>(junction_, plan_.lowest, options_);
  return *electrostatic_;
}

CurrentSolver& LabSession::driftSolver() {
  if (!drift_) drift_ = std::make_unique<CurrentSolver>(junction_, lifetimes_, plan_.lowest, plan_.highest, options_);
  return *drift_;
}

PoissonSolver& LabSession::biasSolver() {
  if (!pending_) return electrostaticSolver();
  if (!waitingElectrostatic_) {
    // From the equilibrium, as the session's own solver goes on from it.
    waitingElectrostatic_ = std::make_unique<PoissonSolver>(junction_, plan_.lowest, options_);
    if (plan_.equilibrium) waitingElectrostatic_->solve(0);
  }
  return *waitingElectrostatic_;
}

CurrentSolver& LabSession::biasDriftSolver() {
  if (!pending_) return driftSolver();
  if (!waitingDrift_)
    waitingDrift_ = std::make_unique<CurrentSolver>(junction_, lifetimes_, plan_.lowest, plan_.highest, options_);
  return *waitingDrift_;
}

LabFailure LabSession::failure(LabFailure::Kind kind, double voltage, const Convergence& convergence) const {
  LabFailure f;
  f.kind = kind;
  f.voltage = voltage;
  f.lowest = plan_.lowest;
  f.highest = plan_.highest;
  if (plan_.electrostaticReach) f.reach = std::floor(*plan_.electrostaticReach * StepsPerVolt) / StepsPerVolt;
  f.convergence = convergence;
  return f;
}

LabFailure LabSession::solverFailure(Status status, double voltage, const Convergence& convergence) const {
  return failure(status == Status::OutOfRange ? LabFailure::Kind::OutOfRange : LabFailure::Kind::NoConvergence, voltage,
                 convergence);
}

void LabSession::sweepCapacitance(const Sweep& sweep) {
  CvCurve curve = device::sweepCapacitance(electrostaticSolver(), sweep.from, sweep.to, sweep.points);
  cv_.reset();
  cvFailure_.reset();
  if (curve.status == Status::Converged)
    cv_ = std::move(curve);
  else
    cvFailure_ = solverFailure(curve.status, curve.failedAt, curve.convergence);
}

void LabSession::sweepCurrent(const Sweep& sweep) {
  iv_ = device::sweepCurrent(driftSolver(), sweep.from, sweep.to, sweep.points);
  ivFailure_.reset();
  if (iv_->status != Status::Converged) ivFailure_ = solverFailure(iv_->status, iv_->failedAt, iv_->convergence);
}

const ModelLimits& LabSession::limits() const {
  if (!limits_) limits_ = modelLimits(junction_, current(), options_.ionisation);
  return *limits_;
}

void LabSession::setVoltage(double voltage) {
  limits_.reset();
  lastVoltage_ = voltage;
  biased_.reset();
  current_.reset();
  electrostaticFailure_.reset();
  currentFailure_.reset();
  const bool electrostatic = plan_.electrostaticReach.has_value();
  if (voltage < plan_.lowest - HalfStep || voltage > plan_.highest + HalfStep) {
    const LabFailure outside = failure(LabFailure::Kind::OutsideRange, voltage);
    if (plan_.current) currentFailure_ = outside;
    if (electrostatic) electrostaticFailure_ = outside;
    return;
  }
  if (plan_.current) {
    CurrentOutcome c = biasDriftSolver().solve(voltage);
    if (c.solution)
      current_ = std::move(c.solution);
    else
      currentFailure_ = solverFailure(c.status, c.failedAt, c.convergence);
  }
  if (!electrostatic) return;
  PoissonSolver& solver = biasSolver();
  if (voltage < solver.lowestVoltage() || !(voltage < *plan_.electrostaticReach + HalfStep)) {
    electrostaticFailure_ = failure(LabFailure::Kind::BeyondElectrostatic, voltage);
    return;
  }
  Outcome o = solver.solve(voltage);
  if (o.solution)
    biased_ = std::move(o.solution);
  else
    electrostaticFailure_ = solverFailure(o.status, voltage, o.convergence);
}

}  // namespace device
