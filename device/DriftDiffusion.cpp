#include "device/DriftDiffusion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "device/Constants.h"
#include "device/Discretisation.h"
#include "device/Numerics.h"

// Formulation. The unknowns at each node are u = ψ/Vt, a = φn/Vt and b = (φp - V)/Vt: the
// quasi-Fermi potentials rather than the densities, so that n = ni·exp(u - a) and
// p = ni·exp(b + V/Vt - u) stay positive whatever a damped Newton step does, and a current is
// formed from the difference of two potentials, not of two large densities:
//
//   Jn = (q·Dn/h)·n_k·B(-Δ)·expm1(-(a_{k+1} - a_k)),   Δ = u_{k+1} - u_k
//   Jp = -(q·Dp/h)·p_k·B(Δ)·expm1(b_{k+1} - b_k)
//
// (the Scharfetter–Gummel fluxes n_{k+1}·B(Δ) - n_k·B(-Δ) and p_k·B(Δ) - p_{k+1}·B(-Δ) rewritten
// with n_{k+1}/n_k = exp(Δ - δa)). Both vanish exactly when the potential is flat, so the
// current at equilibrium is zero, and both keep their relative precision however small the
// current is beside the majority carriers' drift and diffusion. That precision needs the
// potential's difference between neighbours to be formed from small numbers where the
// carriers are many: φn is counted from the cathode (electrons are the majority carriers at
// the cathode's side, or at a metal/n contact everywhere), φp from the anode (the p side's
// contact); each is large (≈ V) only where its carriers are the minority, whose conductance is
// small. Likewise R's numerator is formed as ni²·expm1(b + V/Vt - a).
//
// Units inside: those of Discretisation.h (x over the Debye length Ls of the larger doping
// Nref, densities over Nref, potentials over Vt), currents over q·Nref·D0/Ls with
// D0 = Vt·0.1 m²/(V·s), rates over Nref·D0/Ls².
//
// Linear algebra: the unknowns interleaved node by node make the Jacobian a band of five
// diagonals either side; each row is scaled to its largest entry and the band is factored by
// Gaussian elimination with partial pivoting (BandMatrix, Numerics.h). Where a carrier is so
// scarce that its densities underflow (a cold wide-gap crystal), an attempt that fails is made
// again with its continuity rows assembled already divided by a density of their own, from
// the logarithms, so that they keep normal magnitudes (ScaledRowDensity).
namespace device {
namespace {

constexpr double LogStepLimit = 40;        // the most a carrier's ln(density) moves in one step
// The continuity residual, relative to the current's scale: the total current of neighbouring
// cells differs by the two carriers' residuals at the node between them, so over a few
// thousand nodes jn + jp stays constant within a few 1e-8.
constexpr double ResidualTolerance = 1e-9;
// A step of rounding alone: 1e-12 of the largest unknown (Vt). Once two steps in a row are
// that small Newton can improve nothing, and the solution is accepted if every row's residual
// is within FloorTolerance·max|x| of the magnitude of the terms it is made of (drift and
// diffusion parts of each flux, generation and recombination, emission each way at a metal):
// where the current is tiny beside those terms (the holes at a metal/n contact with a high
// barrier, where they are plentiful but their current is small) this is all doubles resolve;
// otherwise the attempt has failed.
constexpr double RoundingUpdate = 1e-12;
constexpr double FloorTolerance = 1e-13;
constexpr double StallFall = 1e-3;
// Newton's resolved step no longer falling: at least this fraction of the one before (while it
// converges each is far below the square of the last).
constexpr double HoverFall = 0.1;
constexpr double DiffusionScale = 0.1;     // D0 / Vt, m²/(V·s)
constexpr double LeastStep = 1e-4;         // V: continuation gives up below this step
// A continuation step that has not converged in this many iterations is halved rather than
// pursued: from a start near enough Newton takes 2 to 6.
constexpr int AttemptIterations = 30;
constexpr double NeutralDiffusionLengths = 6;  // each neutral region's length, minority L
// A carrier's continuity row may be assembled relative to a density scale of its own once
// every term it is made of is below this (in units of Nref): the scarce carriers of a cold
// wide-gap crystal (electrons at a metal on p-type 4H-SiC at 51 K, e^-760 of the doping)
// underflow there, their rows turn to zeros and subnormals, the banded LU meets a zero pivot,
// or Newton's steps in them are rounding noise that never settles. Far enough above the
// smallest normal double that no product of the row's terms with a cell's coefficients
// underflows (at 1e-280 the holes' flux at a pn junction's cathode at 52 K, 1e-273 of Nref,
// still lost its slope to subnormals). Rows are scaled only in an attempt that failed without (CurrentSolver::State::
// attempt), so every solution found without them is found as it always was, bit for bit.
constexpr double ScaledRowDensity = 1e-250;

// The change of a carrier's ln(density) made of Newton's step d of it (d = -Δa for electrons,
// +Δb for holes): ln(1 + d), the step Newton would take on the density itself. Where a carrier
// is scarce its continuity equation is linear in the density, so that step is right however
// large it is, while d taken on the logarithm creeps: down by at most 1 a step (the
// logarithm's own linear model gives 1 - target/n), up by StepLimit where it is clipped (a
// minority carrier extracted under reverse bias, e^-77 too scarce after the tangent's guess,
// took 26 steps). Where d <= -1 the density's linear model goes negative and d itself is
// taken, at most StepLimit down.
double densityStep(double d, double limit = LogStepLimit) {
  if (d > -1) return std::clamp(std::log1p(d), -limit, limit);
  return std::max(d, -StepLimit);
}

// The limit for a carrier whose row is scaled (ScaledRowDensity): so scarce that its equation
// is linear in the density however far it moves, the density's own step is taken whole, up to
// the range of a double's exponent (the holes at a metal under reverse bias, e^-450 below
// their emission's balance after the tangent's guess, would take a dozen steps of 40, more
// than an attempt has).
constexpr double ScarceLogStepLimit = 1500;

// np - ni² = ni²·expm1(w), w = b + v - a (ln(np/ni²)), given ln ni² and ni² itself (both
// over a row's scale, if it has one): formed so from ni² wherever the crystal's ni² is a normal
// double; where that underflows (a wide gap, cold) as np·(1 - e^-w) under forward bias, whose
// np a double still holds (else the recombination of the injected carriers would be lost with
// ni² while its slope by a is not), and from ln ni² under reverse bias.
double recombinationNumerator(double w, double logNi2, double ni2, bool underflows) {
  if (!underflows) return ni2 * std::expm1(w);
  if (w > 0) return -std::exp(logNi2 + w) * std::expm1(-w);
  return std::exp(logNi2) * std::expm1(w);
}

}  // namespace

Lifetimes defaultLifetimes(const Junction& j) {
  const Transport& t = transport(j.material);
  return {t.electronLifetime, t.holeLifetime};
}

double IdealDiode::current(double voltage) const {
  return saturation * std::expm1(voltage / thermalVoltage);
}

namespace {

// ln J0 (J0 in A/m²) of the ideal law, which stays finite where J0 itself underflows (wide
// gaps, cold).
double logSaturation(const Junction& j, const Lifetimes& tau, IdealDiode* out) {
  const double vt = thermalVoltage(j.temperature), logNi = logIntrinsicDensity(j);
  const Transport& t = transport(j.material);
  IdealDiode d;
  d.thermalVoltage = vt;
  d.ni = std::exp(logNi);
  double logJ0 = 0;
  if (j.analysis == Analysis::Pn) {
    d.electronDiffusion = mobility(t.electrons, j.acceptorDensity, j.temperature) * vt;
    d.holeDiffusion = mobility(t.holes, j.donorDensity, j.temperature) * vt;
    d.electronLength = std::sqrt(d.electronDiffusion * tau.electrons);
    d.holeLength = std::sqrt(d.holeDiffusion * tau.holes);
    const double sum = d.holeDiffusion / (d.holeLength * j.donorDensity) +
                       d.electronDiffusion / (d.electronLength * j.acceptorDensity);
    logJ0 = std::log(ElementaryCharge * sum) + 2 * logNi;
  } else {
    d.thermionic = true;
    // The semiconductor's minority carriers, which the emission law leaves out, for the page
    // that shows how far the few injected ones reach.
    if (j.analysis == Analysis::MetalN) {
      d.holeDiffusion = mobility(t.holes, j.donorDensity, j.temperature) * vt;
      d.holeLength = std::sqrt(d.holeDiffusion * tau.holes);
    } else {
      d.electronDiffusion = mobility(t.electrons, j.acceptorDensity, j.temperature) * vt;
      d.electronLength = std::sqrt(d.electronDiffusion * tau.electrons);
    }
    d.richardson = j.analysis == Analysis::MetalN ? t.richardsonN : t.richardsonP;
    d.barrier = j.barrier;
    logJ0 = std::log(d.richardson * j.temperature * j.temperature) - j.barrier / vt;
  }
  d.saturation = std::exp(logJ0);
  if (out) *out = d;
  return logJ0;
}

}  // namespace

IdealDiode idealDiode(const Junction& j, const Lifetimes& tau) {
  IdealDiode d;
  logSaturation(j, tau, &d);
  return d;
}

double forwardBiasFor(const Junction& j, const Lifetimes& tau, double current) {
  const double ratio = std::log(current) - logSaturation(j, tau, nullptr);  // ln(J/J0)
  const double vt = thermalVoltage(j.temperature);
  return ratio > 700 ? vt * ratio : vt * std::log1p(std::exp(ratio));
}

VoltageRange defaultCurrentSweep(const Junction& j, const Lifetimes& tau) {
  return {-2, forwardBiasFor(j, tau, 1e7)};
}

namespace {

// Each neutral region several diffusion lengths of its minority carriers long, beyond the
// widest depletion layer (that at `lowest`, V), so that they recombine before the contact;
// a side whose length the junction gives ends at its contact there, whatever the carriers do.
NeutralRegions neutralRegions(const Junction& j, const Lifetimes& tau, double lowest) {
  const Transport& t = transport(j.material);
  const double vt = device::thermalVoltage(j.temperature), kelvin = j.temperature;
  const Depletion widest = depletion(j, builtInPotential(j), lowest).value_or(Depletion{});
  NeutralRegions least;
  if (j.analysis != Analysis::MetalP) {
    const double dp = mobility(t.holes, j.donorDensity, kelvin) * vt;
    least.nSide = j.nSideLength ? *j.nSideLength : widest.nSide + NeutralDiffusionLengths * std::sqrt(dp * tau.holes);
  }
  if (j.analysis != Analysis::MetalN) {
    const double dn = mobility(t.electrons, j.acceptorDensity, kelvin) * vt;
    least.pSide = j.pSideLength ? *j.pSideLength : widest.pSide + NeutralDiffusionLengths * std::sqrt(dn * tau.electrons);
  }
  return least;
}

}  // namespace

// The unknowns u, a, b interleaved node by node: x[3i] = ψ/Vt, x[3i+1] = φn/Vt and
// x[3i+2] = (φp - V)/Vt at node i.
struct CurrentSolver::State : Discretisation {
  State(const Junction& j, const Lifetimes& tau, double lowest, double highest, SolverOptions o);

  Lifetimes tau;
  SolverOptions options;
  double lowest = 0, highest = 0;
  double diffusion = 0;                 // D0, m²/s
  double ni = 0, ni2 = 0;               // scaled
  double tauN = 0, tauP = 0;            // scaled
  double velocityN = 0, velocityP = 0;  // thermionic, scaled

  // Cells: Dn/h and Dp/h.
  std::vector<double> cn, cp;

  std::vector<double> x, residual, step, rowScale;
  // Each row's terms in magnitude (rows as `residual`): what the rounding of a residual made of
  // them is measured against.
  std::vector<double> terms;
  std::vector<double> n, p, fn, fp, rate;  // at the current iterate
  double v = 0;                         // V / Vt being solved
  double currentScale = 0, chargeScale = 0;
  // Node i's rows 3i..3i+2 reach back to node i-1's first unknown and on to node i+1's last.
  BandMatrix<5, 5> matrix;
  // The carrier rows assembled relative to a density scale of their own (ScaledRowDensity):
  // ln of that scale for each row, 0 for a row assembled as it is. `scaledResidual` is the
  // residual with those rows divided by their scales, the right-hand side the scaled Jacobian
  // is solved with (`residual` itself, whose rows the convergence tests weigh, is left as it
  // is); `anyScaled` says whether it differs from `residual` at all. The scales in force when
  // the matrix was last factored are kept: the tangent is solved with that factorization.
  std::vector<double> logRowScale, factoredLogRowScale, scaledResidual;
  // A scaled row's terms in magnitude, divided by its scale like the row (`terms` otherwise).
  std::vector<double> scaledTerms;
  bool isScaled(std::size_t r) const { return anyScaled && logRowScale[r] != 0; }
  // |residual| over the row's terms, from the scaled row where there is one: the unscaled one
  // is made of subnormal densities and resolves nothing.
  double relativeResidual(std::size_t r) const {
    return isScaled(r) ? std::abs(scaledResidual[r]) / scaledTerms[r] : std::abs(residual[r]) / terms[r];
  }
  bool anyScaled = false, factoredAnyScaled = false;
  bool holdScales = false;  // evaluate() keeps logRowScale as it is (the tangent's two residuals)
  // Whether scarce rows are scaled at all in this Newton attempt: in one that failed without
  // them, or once a factorization has met a zero pivot (see ScaledRowDensity).
  bool scaleRows = false;

  std::vector<double> lastX, tangent;
  std::optional<double> lastVoltage;
  bool tangentReady = false;
  bool pinEquilibrium = true;  // off while the tangent is formed: it needs the whole Jacobian
  // The factorization in `matrix` is of the Jacobian one Newton step (below the update
  // tolerance) before the converged x, with `rowScale` its row scaling.
  bool factoredAtSolution = false;

  void evaluate(bool jacobian);
  // Picks the rows to scale at x (unless holdScales) and assembles them, after the rest.
  void scaleScarceRows(bool jacobian);
  void assembleScaledRow(std::size_t i, bool electrons, bool jacobian);
  const std::vector<double>& rightHandSide() const { return anyScaled ? scaledResidual : residual; }
  // `scaled`: the scarce carriers' rows scaled from the first step (otherwise only once a
  // factorization meets a zero pivot).
  bool newton(double volts, Convergence& c, bool scaled = false);
  // newton(), and where it fails and some carrier is scarce enough to be scaled, again from the
  // same start with those rows scaled throughout.
  bool attempt(double volts, Convergence& c);
  void makeTangent();
  CurrentSolution collect(double volts, const Convergence& c) const;
};

// The residual at x (and its Jacobian into `matrix`): rows 3i, 3i+1, 3i+2 are node i's Poisson,
// electron and hole equations, or their Dirichlet conditions at an ohmic contact.
void CurrentSolver::State::evaluate(bool jacobian) {
  const std::size_t count = size();
  if (jacobian) matrix.clear();
  for (std::size_t i = 0; i < count; ++i) {
    const double u = x[3 * i], a = x[3 * i + 1], b = x[3 * i + 2];
    n[i] = std::exp(u - a + logRatio);
    p[i] = std::exp(b + v - u + logRatio);
  }
  currentScale = 0;
  std::fill(terms.begin(), terms.end(), 0.0);
  for (std::size_t k = 0; k + 1 < count; ++k) {
    const Bernoulli bern = bernoulli(x[3 * (k + 1)] - x[3 * k]);
    const double da = x[3 * (k + 1) + 1] - x[3 * k + 1], db = x[3 * (k + 1) + 2] - x[3 * k + 2];
    const double e = n[k] * bern.minus, em = std::expm1(-da);
    const double g = p[k] * bern.plus, ep = std::expm1(db);
    fn[k] = cn[k] * e * em;
    fp[k] = -cp[k] * g * ep;
    currentScale = std::max(currentScale, std::abs(fn[k]) + std::abs(fp[k]));
    // The fluxes' drift and diffusion parts, n_k·B(-Δ) and n_{k+1}·B(Δ) (em + 1 = their ratio).
    const double flowTermsN = cn[k] * e * (2 + em), flowTermsP = cp[k] * g * (2 + ep);
    for (const std::size_t r : {3 * k, 3 * (k + 1)}) {
      terms[r + 1] += flowTermsN;
      terms[r + 2] += flowTermsP;
    }
    if (!jacobian) continue;
    // The cell's fluxes enter node k's equations with +1 and node k+1's with -1.
    const std::size_t r0 = 3 * k, r1 = 3 * (k + 1);
    const double dnU0 = cn[k] * em * (e + n[k] * bern.dminus), dnU1 = -cn[k] * em * n[k] * bern.dminus;
    const double dnA0 = cn[k] * e, dnA1 = -cn[k] * e * (em + 1);
    const double dpU0 = cp[k] * ep * (g + p[k] * bern.dplus), dpU1 = -cp[k] * ep * p[k] * bern.dplus;
    const double dpB0 = cp[k] * g, dpB1 = -cp[k] * g * (ep + 1);
    for (int side = 0; side < 2; ++side) {
      const std::size_t r = side == 0 ? r0 : r1;
      const double sign = side == 0 ? 1 : -1;
      matrix.add(r + 1, r0, sign * dnU0);
      matrix.add(r + 1, r1, sign * dnU1);
      matrix.add(r + 1, r0 + 1, sign * dnA0);
      matrix.add(r + 1, r1 + 1, sign * dnA1);
      matrix.add(r + 2, r0, sign * dpU0);
      matrix.add(r + 2, r1, sign * dpU1);
      matrix.add(r + 2, r0 + 2, sign * dpB0);
      matrix.add(r + 2, r1 + 2, sign * dpB1);
    }
  }
  // Row `row` becomes the condition `value` = 0 on its own unknown.
  const auto pin = [&](std::size_t row, double value) {
    residual[row] = value;
    terms[row] = std::max(1.0, std::abs(x[row]));
    if (jacobian) matrix.pin(row);
  };
  chargeScale = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t r = 3 * i;
    const double a = x[r + 1], b = x[r + 2];
    // Shockley–Read–Hall with the trap at the intrinsic level. Where ni² underflows (a wide
    // gap, cold) np and ni² may be subnormal while their ratios to den are not: R and its
    // slopes are then formed over den from the logarithms, np as ni²·e^w like the numerator.
    const bool ni2Underflows = ni2 < std::numeric_limits<double>::min();
    const double den = tauP * (n[i] + ni) + tauN * (p[i] + ni);
    double rateTerms = 0, dRu = 0, dRa = 0, dRb = 0;
    if (!ni2Underflows) {
      const double np = n[i] * p[i];
      const double num = ni2 * std::expm1(b + v - a);
      rate[i] = num / den;
      rateTerms = box[i] * (np + ni2) / den;
      dRu = -num * (tauP * n[i] - tauN * p[i]) / (den * den);
      dRa = -np / den + num * tauP * n[i] / (den * den);
      dRb = np / den - num * tauN * p[i] / (den * den);
    } else {
      const double logOverDen = 2 * logRatio - std::log(den);  // ln(ni²/den)
      const double np = std::exp(logOverDen + b + v - a);    // np/den
      const double num = recombinationNumerator(b + v - a, logOverDen, 0.0, true);
      rate[i] = num;
      rateTerms = box[i] * (np + std::exp(logOverDen));
      dRu = -num * (tauP * n[i] - tauN * p[i]) / den;
      dRa = -np + num * tauP * n[i] / den;
      dRb = np - num * tauN * p[i] / den;
    }
    const double flowN = (i + 1 < count ? fn[i] : 0) - (i > 0 ? fn[i - 1] : 0);
    const double flowP = (i + 1 < count ? fp[i] : 0) - (i > 0 ? fp[i - 1] : 0);
    residual[r + 1] = flowN - box[i] * rate[i];
    residual[r + 2] = flowP + box[i] * rate[i];
    terms[r + 1] += rateTerms;
    terms[r + 2] += rateTerms;
    if (jacobian) {
      matrix.add(r + 1, r, -box[i] * dRu);
      matrix.add(r + 1, r + 1, -box[i] * dRa);
      matrix.add(r + 1, r + 2, -box[i] * dRb);
      matrix.add(r + 2, r, box[i] * dRu);
      matrix.add(r + 2, r + 1, box[i] * dRa);
      matrix.add(r + 2, r + 2, box[i] * dRb);
    }
    const bool inner = i > 0 && i + 1 < count;
    if (inner) {
      const double u = x[r];
      // ln n = u - a + ln(ni/Nref), ln p = b + v - u + ln(ni/Nref): D's slopes by u, a and b.
      const BoxCharge d = boxCharge(i, n[i], p[i]);
      residual[r] = (x[r + 3] - u) / h[i] - (u - x[r - 3]) / h[i - 1] + box[i] * (p[i] - n[i]) + d.charge;
      chargeScale = std::max(chargeScale, boxDopants(i) + box[i] * (n[i] + p[i]));
      terms[r] = std::abs(x[r + 3]) / h[i] + std::abs(u) * (1 / h[i] + 1 / h[i - 1]) + std::abs(x[r - 3]) / h[i - 1] +
                 box[i] * (p[i] + n[i]) + std::abs(d.charge);
      if (jacobian) {
        matrix.add(r, r - 3, 1 / h[i - 1]);
        matrix.add(r, r + 3, 1 / h[i]);
        matrix.add(r, r, -1 / h[i] - 1 / h[i - 1] - box[i] * (p[i] + n[i]));
        matrix.add(r, r + 1, box[i] * n[i]);
        matrix.add(r, r + 2, box[i] * p[i]);
        if (ionisation == Ionisation::Incomplete) {
          matrix.add(r, r, d.byLogN - d.byLogP);
          matrix.add(r, r + 1, -d.byLogN);
          matrix.add(r, r + 2, d.byLogP);
        }
      }
    }
    if (v == 0 && pinEquilibrium) {
      // Equilibrium: φn = φp = 0 solves both continuity equations exactly (every flux and R
      // vanish), so they are pinned there and Poisson's equation is left; the current is then
      // zero exactly rather than a rounding error of the linear solve.
      pin(r + 1, a);
      pin(r + 2, b);
    }
    if (inner) continue;
    // The ends: ψ fixed; the carriers fixed at an ohmic contact, leaving by thermionic
    // emission into a metal (n0, p0 in equilibrium with the metal's Fermi level).
    const bool atLeft = i == 0;
    const Contact end = atLeft ? cathode : anode;
    const double metalLevel = atLeft ? 0 : v;  // the contact's potential over Vt
    residual[r] = x[r] - (atLeft ? cathodePotential() : anodePotential(v * vt));
    terms[r] = std::max(1.0, std::abs(x[r]));
    if (jacobian) matrix.at(r, r) = 1;  // nothing else was added to an end's Poisson row
    if (end == Contact::Ohmic) {
      pin(r + 1, a - metalLevel);
      pin(r + 2, b + v - metalLevel);
      continue;
    }
    if (v == 0 && pinEquilibrium) continue;
    // Net electron and hole flow into the metal, as current densities along +x.
    const double excessN = -n[i] * std::expm1(a - metalLevel);  // n - n0
    // p - p0: the holes' potential over the metal's is b + v - metalLevel, formed without the
    // large v where the metal is the anode (b alone), whose rounding would otherwise set a
    // floor of about 1e-5 of the hole current under reverse bias, where b is ~1e-9 there.
    const double excessP = -p[i] * std::expm1(atLeft ? -(b + v) : -b);
    const double sign = atLeft ? 1 : -1;  // the metal at the left takes what flows along -x
    const double jn = sign * velocityN * excessN, jp = -sign * velocityP * excessP;
    // At the left end the face current enters with -1, at the right end with +1.
    const double face = atLeft ? -1 : 1;
    residual[r + 1] += face * jn;
    residual[r + 2] += face * jp;
    currentScale = std::max(currentScale, std::abs(jn) + std::abs(jp));
    // v·n and v·n0 (n0 = n - excess), likewise for the holes.
    terms[r + 1] += velocityN * (n[i] + std::abs(n[i] - excessN));
    terms[r + 2] += velocityP * (p[i] + std::abs(p[i] - excessP));
    if (jacobian) {
      matrix.add(r + 1, r + 1, face * sign * velocityN * -n[i]);
      matrix.add(r + 2, r + 2, face * -sign * velocityP * p[i]);
    }
  }
  scaleScarceRows(jacobian);
}

void CurrentSolver::State::scaleScarceRows(bool jacobian) {
  const std::size_t count = size();
  if (!scaleRows) {
    anyScaled = false;
    return;
  }
  if (!holdScales) {
    anyScaled = false;
    std::fill(logRowScale.begin(), logRowScale.end(), 0.0);
    for (std::size_t i = 0; i < count; ++i) {
      // Pinned rows are the identity's, whatever the densities.
      if ((v == 0 && pinEquilibrium) || ((i == 0 ? cathode : i + 1 == count ? anode : Contact::Schottky) == Contact::Ohmic))
        continue;
      const std::size_t first = i > 0 ? i - 1 : 0, last = std::min(count - 1, i + 1);
      const double den = tauP * (n[i] + ni) + tauN * (p[i] + ni);
      // A row's terms are its densities' (the fluxes of its two cells, recombination) and
      // the generation ni²/den.
      const bool generationResolved = std::exp(2 * logRatio - std::log(den)) >= ScaledRowDensity;
      for (const bool electrons : {true, false}) {
        const std::vector<double>& density = electrons ? n : p;
        double most = 0;
        for (std::size_t k = first; k <= last; ++k) most = std::max(most, density[k]);
        if (generationResolved || most >= ScaledRowDensity) continue;
        // The scale: the largest of the row's densities, its generation and (at a metal) the
        // metal's own density, so that the row's largest terms are about 1.
        double logScale = 2 * logRatio - std::log(den);
        for (std::size_t k = first; k <= last; ++k) {
          const double u = x[3 * k];
          logScale = std::max(logScale, electrons ? u - x[3 * k + 1] + logRatio : x[3 * k + 2] + v - u + logRatio);
        }
        if (i == 0 || i + 1 == count) {
          // A metal's own density n0 (p0) at the end, n·e^(a - metal) (p·e^-(b + v - metal)).
          const double u = x[3 * i], metalLevel = i == 0 ? 0 : v;
          logScale = std::max(logScale, electrons ? u - metalLevel + logRatio : metalLevel - u + logRatio);
        }
        logRowScale[3 * i + (electrons ? 1 : 2)] = logScale;
        anyScaled = true;
      }
    }
  }
  if (!anyScaled) return;
  scaledResidual = residual;
  scaledTerms = terms;
  for (std::size_t i = 0; i < count; ++i)
    for (const bool electrons : {true, false})
      if (logRowScale[3 * i + (electrons ? 1 : 2)] != 0) assembleScaledRow(i, electrons, jacobian);
}

// Node i's electron (or hole) row, every term as evaluate() forms it but with the carrier's
// densities divided by the row's scale, formed as exp(ln density - ln scale) so that none
// underflows: the same equation divided by a constant, so Newton's step is the same.
void CurrentSolver::State::assembleScaledRow(std::size_t i, bool electrons, bool jacobian) {
  const std::size_t count = size(), r = 3 * i, row = r + (electrons ? 1 : 2);
  const double logScale = logRowScale[row];
  const auto scaled = [&](std::size_t k) {
    const double u = x[3 * k];
    return std::exp((electrons ? u - x[3 * k + 1] + logRatio : x[3 * k + 2] + v - u + logRatio) - logScale);
  };
  if (jacobian) {
    const std::size_t first = row >= matrix.lower ? row - matrix.lower : 0;
    for (std::size_t c = first; c <= std::min(matrix.size() - 1, row + matrix.upper); ++c) matrix.at(row, c) = 0;
  }
  double sum = 0, magnitude = 0;
  // The cell on the left enters with -1, that on the right with +1.
  for (const std::size_t k : {i - 1, i}) {
    if (k + 1 >= count || (k == i - 1 && i == 0)) continue;
    const double sign = k == i ? 1 : -1;
    const std::size_t r0 = 3 * k, r1 = 3 * (k + 1);
    const Bernoulli bern = bernoulli(x[r1] - x[r0]);
    const double density = scaled(k);
    if (electrons) {
      const double e = density * bern.minus, em = std::expm1(-(x[r1 + 1] - x[r0 + 1]));
      sum += sign * cn[k] * e * em;
      magnitude += cn[k] * e * (2 + em);
      if (!jacobian) continue;
      matrix.add(row, r0, sign * cn[k] * em * (e + density * bern.dminus));
      matrix.add(row, r1, sign * -cn[k] * em * density * bern.dminus);
      matrix.add(row, r0 + 1, sign * cn[k] * e);
      matrix.add(row, r1 + 1, sign * -cn[k] * e * (em + 1));
    } else {
      const double g = density * bern.plus, ep = std::expm1(x[r1 + 2] - x[r0 + 2]);
      sum += sign * -cp[k] * g * ep;
      magnitude += cp[k] * g * (2 + ep);
      if (!jacobian) continue;
      matrix.add(row, r0, sign * cp[k] * ep * (g + density * bern.dplus));
      matrix.add(row, r1, sign * -cp[k] * ep * density * bern.dplus);
      matrix.add(row, r0 + 2, sign * cp[k] * g);
      matrix.add(row, r1 + 2, sign * -cp[k] * g * (ep + 1));
    }
  }
  // Shockley–Read–Hall, its np and ni² divided by the scale.
  const double a = x[r + 1], b = x[r + 2];
  const double den = tauP * (n[i] + ni) + tauN * (p[i] + ni);
  const double np = std::exp(2 * logRatio - logScale + b + v - a);
  const double num = recombinationNumerator(b + v - a, 2 * logRatio - logScale, std::exp(2 * logRatio - logScale),
                                            ni2 < std::numeric_limits<double>::min());
  const double toRow = electrons ? -box[i] : box[i];
  sum += toRow * num / den;
  magnitude += box[i] * (np + std::exp(2 * logRatio - logScale)) / den;
  if (jacobian) {
    matrix.add(row, r, toRow * -num * (tauP * n[i] - tauN * p[i]) / (den * den));
    matrix.add(row, r + 1, toRow * (-np / den + num * tauP * n[i] / (den * den)));
    matrix.add(row, r + 2, toRow * (np / den - num * tauN * p[i] / (den * den)));
  }
  // Emission into a metal at an end (ohmic ends are pinned, never scaled).
  if ((i == 0 || i + 1 == count) && !(v == 0 && pinEquilibrium)) {
    const bool atLeft = i == 0;
    const double metalLevel = atLeft ? 0 : v, sign = atLeft ? 1 : -1, face = atLeft ? -1 : 1;
    const double density = scaled(i);
    if (electrons) {
      const double excess = -density * std::expm1(a - metalLevel);
      sum += face * sign * velocityN * excess;
      magnitude += velocityN * (density + std::abs(density - excess));
      if (jacobian) matrix.add(row, r + 1, face * sign * velocityN * -density);
    } else {
      const double excess = -density * std::expm1(atLeft ? -(b + v) : -b);
      sum += face * -sign * velocityP * excess;
      magnitude += velocityP * (density + std::abs(density - excess));
      if (jacobian) matrix.add(row, r + 2, face * -sign * velocityP * density);
    }
  }
  scaledResidual[row] = sum;
  scaledTerms[row] = magnitude;
  residual[row] = sum * std::exp(logScale);  // its value, without the subnormal densities' noise
}

bool CurrentSolver::State::attempt(double volts, Convergence& c) {
  const std::vector<double> start = x;
  if (newton(volts, c)) return true;
  double scarcest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < size(); ++i) scarcest = std::min({scarcest, n[i], p[i]});
  if (!(scarcest < ScaledRowDensity)) return false;
  const int spent = c.iterations;
  x = start;
  const bool ok = newton(volts, c, true);
  c.iterations += spent;
  return ok;
}

bool CurrentSolver::State::newton(double volts, Convergence& c, bool scaled) {
  v = volts / vt;
  const std::size_t unknowns = x.size();
  bool stepped = false;
  double resolvedUpdate = 0, previousResolved = 0;
  int stalls = 0, resolvedStalls = 0;
  double leastCharge = std::numeric_limits<double>::infinity(), leastFlow = leastCharge;
  const auto resolved = [&](std::size_t r) {
    const std::size_t kind = r % 3;
    return kind == 0 || isScaled(r) || (kind == 1 ? n[r / 3] : p[r / 3]) >= std::numeric_limits<double>::min();
  };
  factoredAtSolution = false;
  scaleRows = scaled;
  c = Convergence{};
  for (c.iterations = 0;; ++c.iterations) {
    evaluate(true);
    double largestUnknown = 0;
    for (const double value : x) largestUnknown = std::max(largestUnknown, std::abs(value));
    double poisson = 0, continuity = 0;
    for (std::size_t i = 1; i + 1 < size(); ++i) poisson = std::max(poisson, std::abs(residual[3 * i]));
    for (std::size_t i = 0; i < size(); ++i)
      continuity = std::max({continuity, std::abs(residual[3 * i + 1]), std::abs(residual[3 * i + 2])});
    poisson = chargeScale > 0 ? poisson / chargeScale : poisson;
    continuity = currentScale > 0 ? continuity / currentScale : continuity;
    c.residual = std::max(poisson, continuity);
    if (!std::isfinite(c.residual)) return false;
    if (stepped && c.update <= UpdateTolerance && c.residual <= ResidualTolerance) return factoredAtSolution = true;
    if (stepped && resolvedUpdate <= UpdateTolerance && c.residual <= ResidualTolerance) return factoredAtSolution = true;
    // Where the current is nothing but rounding beside the terms it is made of (a cold wide-gap
    // crystal's reverse current, 1e-28 of their scale), the residual measured against it never
    // falls, and Newton's steps in the rows it resolves hover at the noise of an equation so
    // badly conditioned (the frozen-out carriers' conductance tiny) rather than falling by
    // orders as they do while it converges. Once they hover below the update tolerance, each
    // resolved row is held to its own floor instead: its residual no more than a change of the
    // unknowns by that tolerance makes of its own terms (drift and diffusion parts, generation
    // and recombination, the charges), the resolution the solution is asked for anyway. The
    // same floor rescues a stall below, once every step is rounding alone, where the scarce
    // carriers' rows (not resolved at all) are off their own floor.
    const auto resolvedWithinFloor = [&] {
      for (std::size_t r = 0; r < unknowns; ++r)
        if (resolved(r) && !(relativeResidual(r) <= UpdateTolerance)) return false;
      return true;
    };
    if (stepped && previousResolved > 0 && resolvedUpdate <= UpdateTolerance &&
        resolvedUpdate >= HoverFall * previousResolved && resolvedWithinFloor())
      return factoredAtSolution = true;
    if (stepped && c.update <= RoundingUpdate * std::max(1.0, largestUnknown)) ++stalls;
    else stalls = 0;
    if (stalls >= 2) {
      double floor = 0;
      for (std::size_t r = 0; r < unknowns; ++r) floor = std::max(floor, relativeResidual(r));
      return factoredAtSolution = floor <= FloorTolerance * std::max(1.0, largestUnknown) || resolvedWithinFloor();
    }
    // Likewise where only carriers too scarce for a double to hold their density (below its
    // smallest normal number, whose potentials are then steps of rounding noise) still move, and
    // the residuals no longer fall by orders of magnitude below the least they reached: the
    // rest is at the floor of rounding, where they jump about by a decade or two, while Newton
    // still converging takes them down by many.
    const double charge = poisson * (chargeScale > 0 ? chargeScale : 1);
    const double flow = continuity * (currentScale > 0 ? currentScale : 1);
    const bool falling = charge < StallFall * leastCharge || flow < StallFall * leastFlow;
    if (stepped && resolvedUpdate <= RoundingUpdate * std::max(1.0, largestUnknown) && !falling) ++resolvedStalls;
    else resolvedStalls = 0;
    leastCharge = std::min(leastCharge, charge);
    leastFlow = std::min(leastFlow, flow);
    if (resolvedStalls >= 2) {
      double floor = 0;
      for (std::size_t r = 0; r < unknowns; ++r)
        if (resolved(r)) floor = std::max(floor, relativeResidual(r));
      if (floor <= FloorTolerance * std::max(1.0, largestUnknown)) return factoredAtSolution = true;
    }
    if (c.iterations >= std::min(options.maxIterations, AttemptIterations)) return false;
    matrix.equilibrate(rowScale);
    if (!matrix.factor()) {
      // A zero pivot: rows of scarce carriers whose densities underflowed. The same Jacobian
      // with those rows divided by their own densities, and so for the rest of this attempt.
      if (scaleRows) return false;
      scaleRows = true;
      evaluate(true);
      matrix.equilibrate(rowScale);
      if (!anyScaled || !matrix.factor()) return false;
    }
    if (anyScaled || factoredAnyScaled) factoredLogRowScale = logRowScale, factoredAnyScaled = anyScaled;
    const std::vector<double>& rhs = rightHandSide();
    for (std::size_t r = 0; r < unknowns; ++r) step[r] = -rhs[r] / rowScale[r];
    matrix.solve(step);
    double largest = 0, potential = 0;
    previousResolved = stepped ? resolvedUpdate : 0;
    resolvedUpdate = 0;
    for (std::size_t r = 0; r < unknowns; ++r) {
      largest = std::max(largest, std::abs(step[r]));
      if (resolved(r)) resolvedUpdate = std::max(resolvedUpdate, std::abs(step[r]));
      if (r % 3 == 0) potential = std::max(potential, std::abs(step[r]));
    }
    if (!std::isfinite(largest)) return false;
    c.update = largest;
    stepped = true;
    // ψ's step is scaled as a whole; each quasi-Fermi potential's is damped on its own as the
    // density's (densityStep), for where a carrier is scarce Newton's linear model of its
    // exponential is far off. Near the solution d is small and ln(1 + d) = d to second order,
    // so convergence stays quadratic.
    const double t = potential > StepLimit ? StepLimit / potential : 1.0;
    for (std::size_t r = 0; r < unknowns; ++r) {
      const double d = t * step[r];
      if (r % 3 == 0) x[r] += d;
      else if (r % 3 == 1) x[r] -= densityStep(-d, isScaled(r) ? ScarceLogStepLimit : LogStepLimit);
      else x[r] += densityStep(d, isScaled(r) ? ScarceLogStepLimit : LogStepLimit);
    }
  }
}

// dx/d(V/Vt) at the converged x: J·t = -∂F/∂v, ∂F/∂v by a difference. J is the last Newton
// step's, factored one step below the update tolerance before x (as good as J(x) for a
// predictor, and a factorization saved); at equilibrium, where the continuity rows were
// pinned, the whole Jacobian is formed and factored anew.
void CurrentSolver::State::makeTangent() {
  const double delta = 1e-6;
  tangentReady = false;
  const bool reuse = factoredAtSolution && !(v == 0 && pinEquilibrium);
  // Both residuals with the rows scaled as in the factorization they are solved with: that of
  // the last Newton step, or the one formed here (its scales picked at x).
  if (reuse) {
    if (anyScaled || factoredAnyScaled) logRowScale = factoredLogRowScale, anyScaled = factoredAnyScaled;
  } else {
    pinEquilibrium = false;
    if (scaleRows) evaluate(false);
  }
  holdScales = true;
  v += delta;
  evaluate(false);
  std::vector<double>& shifted = tangent;
  shifted = rightHandSide();
  v -= delta;
  if (reuse) {
    evaluate(false);  // the densities and fluxes at x again, for collect()
  } else {
    evaluate(true);
    pinEquilibrium = true;
    matrix.equilibrate(rowScale);
    if (!matrix.factor()) {
      holdScales = false;
      return;
    }
    factoredLogRowScale = logRowScale;
    factoredAnyScaled = anyScaled;
  }
  holdScales = false;
  const std::vector<double>& base = rightHandSide();
  for (std::size_t r = 0; r < x.size(); ++r) tangent[r] = -(shifted[r] - base[r]) / delta / rowScale[r];
  matrix.solve(tangent);
  bool finite = true;
  for (double t : tangent) finite = finite && std::isfinite(t);
  tangentReady = finite;
}

CurrentSolution CurrentSolver::State::collect(double volts, const Convergence& c) const {
  const std::size_t count = size();
  const double scale = ElementaryCharge * reference * diffusion / debye;  // A/m² per scaled flux
  const double rateScale = reference * diffusion / (debye * debye);
  CurrentSolution s;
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
  s.field.resize(count);
  s.recombination.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const BandEdges b = bandEdges(x[3 * i]);
    s.psi[i] = b.psi;
    s.ei[i] = b.ei;
    s.ec[i] = b.ec;
    s.ev[i] = b.ev;
    s.efn[i] = -x[3 * i + 1] * vt + 0.0;  // + 0.0: no "-0" at equilibrium
    s.efp[i] = -(x[3 * i + 2] * vt + volts) + 0.0;
    s.n[i] = n[i] * reference;
    s.p[i] = p[i] * reference;
    s.recombination[i] = rate[i] * rateScale;
  }
  for (std::size_t i = 0; i < count; ++i) {
    double sum = 0;
    int terms = 0;
    if (i > 0) sum -= (s.psi[i] - s.psi[i - 1]) / (s.x[i] - s.x[i - 1]), ++terms;
    if (i + 1 < count) sum -= (s.psi[i + 1] - s.psi[i]) / (s.x[i + 1] - s.x[i]), ++terms;
    s.field[i] = sum / terms;
  }
  // The anode is on the right: a current from anode to cathode flows along -x.
  s.jn.resize(count - 1);
  s.jp.resize(count - 1);
  double total = 0;
  for (std::size_t k = 0; k + 1 < count; ++k) {
    s.jn[k] = -fn[k] * scale + 0.0;
    s.jp[k] = -fp[k] * scale + 0.0;
    total += s.jn[k] + s.jp[k];
  }
  s.current = total / static_cast<double>(count - 1);
  s.builtIn = builtIn;
  s.neutralElectrons = neutralElectrons;
  s.neutralHoles = neutralHoles;
  return s;
}

CurrentSolver::State::State(const Junction& j, const Lifetimes& lifetimes, double lowestVoltage,
                            double highestVoltage, SolverOptions o)
    : Discretisation(j, std::min(lowestVoltage, 0.0), o.refinement,
                     neutralRegions(j, lifetimes, std::min(lowestVoltage, 0.0)), o.ionisation),
      tau(lifetimes),
      options(o),
      lowest(std::min(lowestVoltage, 0.0)),
      highest(std::max(highestVoltage, 0.0)) {
  diffusion = DiffusionScale * vt;
  ni = std::exp(logRatio);
  ni2 = std::exp(2 * logRatio);
  const double timeScale = debye * debye / diffusion;
  tauN = tau.electrons / timeScale;
  tauP = tau.holes / timeScale;
  const Transport& t = transport(j.material);
  const double kelvin = j.temperature;
  // v = A*·T²/(q·Nc), over D0/Ls.
  velocityN = t.richardsonN * kelvin * kelvin / (ElementaryCharge * std::exp(logNc)) * debye / diffusion;
  velocityP = t.richardsonP * kelvin * kelvin / (ElementaryCharge * std::exp(logNv)) * debye / diffusion;

  const std::size_t count = size();
  cn.resize(count - 1);
  cp.resize(count - 1);
  for (std::size_t k = 0; k + 1 < count; ++k) {
    const bool nCell = k < mesh.junction;  // cells left of x = 0 are n-type
    const double density = nCell ? j.donorDensity : j.acceptorDensity;
    cn[k] = mobility(t.electrons, density, kelvin) * vt / diffusion / h[k];
    cp[k] = mobility(t.holes, density, kelvin) * vt / diffusion / h[k];
  }
  x.assign(3 * count, 0);
  residual.assign(3 * count, 0);
  logRowScale.assign(3 * count, 0);
  factoredLogRowScale.assign(3 * count, 0);
  terms.assign(3 * count, 0);
  step.assign(3 * count, 0);
  tangent.assign(3 * count, 0);
  n.assign(count, 0);
  p.assign(count, 0);
  rate.assign(count, 0);
  fn.assign(count, 0);
  fp.assign(count, 0);
  matrix.resize(3 * count);
}

CurrentSolver::CurrentSolver(const Junction& j, const Lifetimes& tau, double lowest, double highest,
                             SolverOptions options)
    : state_(std::make_unique<State>(j, tau, lowest, highest, options)) {}

CurrentSolver::~CurrentSolver() = default;

const Junction& CurrentSolver::junction() const { return state_->junction; }
const Lifetimes& CurrentSolver::lifetimes() const { return state_->tau; }
double CurrentSolver::builtIn() const { return state_->builtIn; }
double CurrentSolver::thermalVoltage() const { return state_->vt; }
const Mesh& CurrentSolver::mesh() const { return state_->mesh; }
std::optional<double> CurrentSolver::lastVoltage() const { return state_->lastVoltage; }
double CurrentSolver::highest() const { return state_->highest; }
void CurrentSolver::raiseHighest(double volts) { state_->highest = std::max(state_->highest, volts); }

CurrentOutcome CurrentSolver::solve(double voltage) {
  State& s = *state_;
  CurrentOutcome o;
  if (!(voltage >= s.lowest - 1e-12 && voltage <= s.highest + 1e-12)) {
    o.status = Status::OutOfRange;
    o.failedAt = voltage;
    return o;
  }
  Convergence c;
  int iterations = 0;
  if (!s.lastVoltage) {
    // Equilibrium from the electrostatics' own solver (robust from any start), its ψ carried
    // over to this longer mesh: flat beyond its ends, linear between its nodes.
    PoissonSolver poisson(s.junction, 0, s.options);
    const Outcome start = poisson.solveFromDepletion(0);
    if (start.status != Status::Converged) {
      o.convergence = start.convergence;
      return o;
    }
    const std::vector<double>&px = start.solution->x, &psi = start.solution->psi;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double xi = s.mesh.x[i];
      const std::size_t k = static_cast<std::size_t>(std::upper_bound(px.begin(), px.end(), xi) - px.begin());
      double value = 0;
      if (k == 0) value = psi.front();
      else if (k == px.size()) value = psi.back();
      else value = psi[k - 1] + (psi[k] - psi[k - 1]) * (xi - px[k - 1]) / (px[k] - px[k - 1]);
      s.x[3 * i] = value / s.vt;
      s.x[3 * i + 1] = s.x[3 * i + 2] = 0;
    }
    if (!s.attempt(0, c)) {
      o.convergence = c;
      return o;
    }
    iterations += c.iterations;
    s.lastX = s.x;
    s.lastVoltage = 0.0;
    s.makeTangent();
  }
  // Continuation from the last solution along its tangent, the step halved on failure and
  // doubled again after a success.
  double from = *s.lastVoltage, step = voltage - from;
  while (true) {
    const double next = std::abs(voltage - from) <= std::abs(step) ? voltage : from + step;
    const double dv = (next - from) / s.vt;
    for (std::size_t r = 0; r < s.x.size(); ++r) s.x[r] = s.lastX[r] + (s.tangentReady ? dv * s.tangent[r] : 0);
    const bool ok = s.attempt(next, c);
    iterations += c.iterations;
    if (ok) {
      s.lastX = s.x;
      s.lastVoltage = next;
      s.makeTangent();
      from = next;
      if (next == voltage) break;
      step *= 2;
      continue;
    }
    s.x = s.lastX;
    step = (next - from) / 2;  // of the step tried, which may have been cut short at `voltage`
    if (std::abs(step) < LeastStep) {
      c.iterations = iterations;
      o.convergence = c;
      o.failedAt = voltage;
      // The last solution stays, and with it a valid start for the next call.
      s.v = *s.lastVoltage / s.vt;
      s.evaluate(false);
      return o;
    }
  }
  c.iterations = iterations;
  o.status = Status::Converged;
  o.convergence = c;
  o.solution = s.collect(voltage, c);
  return o;
}

testing::JacobianMismatch testing::jacobianMismatch(const Junction& j, const Lifetimes& tau, double voltage,
                                                   double displacement, Ionisation ionisation, bool scarceRowsScaled) {
  JacobianMismatch out;
  SolverOptions options;
  options.ionisation = ionisation;
  CurrentSolver solver(j, tau, std::min(voltage, 0.0), std::max(voltage, 0.0), options);
  if (solver.solve(voltage).status != Status::Converged) {
    out.largest = std::numeric_limits<double>::infinity();
    return out;
  }
  CurrentSolver::State& s = *solver.state_;
  const std::size_t unknowns = s.x.size();
  for (std::size_t r = 0; r < unknowns; ++r) s.x[r] = s.lastX[r] + displacement * std::sin(static_cast<double>(r));
  s.v = voltage / s.vt;
  s.pinEquilibrium = false;
  if (scarceRowsScaled) s.scaleRows = true;
  s.evaluate(true);
  const auto& jacobian = s.matrix;
  const std::size_t lower = jacobian.lower, upper = jacobian.upper, width = lower + upper + 1;
  const auto first = [&](std::size_t r) { return r >= lower ? r - lower : 0; };
  const auto last = [&](std::size_t r) { return std::min(unknowns - 1, r + upper); };
  std::vector<double> rowScale(unknowns, 0.0);
  for (std::size_t r = 0; r < unknowns; ++r)
    for (std::size_t c = first(r); c <= last(r); ++c) rowScale[r] = std::max(rowScale[r], std::abs(jacobian.at(r, c)));
  // Columns `width` apart reach disjoint rows, so each group of them is moved at once: row r
  // sees the one column of the group within its band.
  const std::vector<double> kept = s.x;
  std::vector<double> steps(unknowns), plus;
  s.holdScales = true;  // the residual's rows scaled as the Jacobian's
  for (std::size_t r = 0; r < unknowns; ++r) steps[r] = 1e-6 * std::max(1.0, std::abs(kept[r]));
  for (std::size_t group = 0; group < width; ++group) {
    for (std::size_t c = group; c < unknowns; c += width) s.x[c] = kept[c] + steps[c];
    s.evaluate(false);
    plus = s.rightHandSide();
    for (std::size_t c = group; c < unknowns; c += width) s.x[c] = kept[c] - steps[c];
    s.evaluate(false);
    s.x = kept;
    const std::vector<double>& minus = s.rightHandSide();
    for (std::size_t r = 0; r < unknowns; ++r) {
      const std::size_t c = first(r) + (group + width - first(r) % width) % width;
      if (c > last(r) || c == 0 || c == unknowns - 3) continue;  // ψ at the ends: see the header
      const double quotient = (plus[r] - minus[r]) / (2 * steps[c]);
      const double mismatch = std::abs(jacobian.at(r, c) - quotient) / rowScale[r];
      if (mismatch > out.largest) out = {mismatch, r, c};
    }
  }
  s.pinEquilibrium = true;
  s.holdScales = false;
  return out;
}

double neutralMajority(const CurrentSolution& s, const Junction& j, Doping side) {
  const double solved = side == Doping::N ? s.neutralElectrons : s.neutralHoles;
  return solved > 0 ? solved : side == Doping::N ? j.donorDensity : j.acceptorDensity;
}

double currentSpread(const CurrentSolution& s) {
  if (s.jn.empty()) return 0;
  double lowest = s.jn[0] + s.jp[0], highest = lowest;
  for (std::size_t k = 1; k < s.jn.size(); ++k) {
    lowest = std::min(lowest, s.jn[k] + s.jp[k]);
    highest = std::max(highest, s.jn[k] + s.jp[k]);
  }
  return highest - lowest;
}

CurrentParts currentParts(const CurrentSolution& s, const Junction& j) {
  CurrentParts parts;
  const std::size_t count = s.x.size();
  if (count < 3 || s.jn.size() + 1 != count) return parts;
  parts.electronsAtCathode = s.jn.front();
  parts.holesAtCathode = s.jp.front();
  parts.electronsAtAnode = s.jn.back();
  parts.holesAtAnode = s.jp.back();
  // The 50 % rule of Poisson.h: from a neutral end inwards, to where the majority carriers
  // first fall below half the doping (log-linear between nodes), at most to x = 0.
  const auto edge = [&](const std::vector<double>& carriers, double doping, bool fromLeft) {
    const double threshold = std::log(0.5 * doping);
    for (std::size_t step = 1; step < count; ++step) {
      const std::size_t i = fromLeft ? step : count - 1 - step, before = fromLeft ? i - 1 : i + 1;
      if (fromLeft ? s.x[i] > 0 : s.x[i] < 0) break;
      if (carriers[i] < 0.5 * doping) {
        const double a = std::log(carriers[before]), b = std::log(carriers[i]);
        const double t = std::isfinite(b) ? (a - threshold) / (a - b) : 0;
        return s.x[before] + t * (s.x[i] - s.x[before]);
      }
    }
    return 0.0;
  };
  if (j.analysis != Analysis::MetalP) parts.layerEdgeN = edge(s.n, neutralMajority(s, j, Doping::N), true);
  if (j.analysis != Analysis::MetalN) parts.layerEdgeP = edge(s.p, neutralMajority(s, j, Doping::P), false);
  for (std::size_t i = 1; i + 1 < count; ++i) {
    const double box = 0.5 * (s.x[i + 1] - s.x[i - 1]);
    const double part = ElementaryCharge * s.recombination[i] * box;
    if (s.x[i] < parts.layerEdgeN)
      parts.nRegionRecombination += part;
    else if (s.x[i] > parts.layerEdgeP)
      parts.pRegionRecombination += part;
    else
      parts.layerRecombination += part;
  }
  // The metal is the anode of metal/n (electrons its semiconductor's majority carriers) and the
  // cathode of metal/p (holes).
  if (j.analysis == Analysis::MetalN) parts.emission = s.jn.back(), parts.injection = s.jp.back();
  if (j.analysis == Analysis::MetalP) parts.emission = s.jp.front(), parts.injection = s.jn.front();
  return parts;
}

IvCurve sweepCurrent(CurrentSolver& solver, double from, double to, int points) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  IvCurve curve;
  curve.ideal = idealDiode(solver.junction(), solver.lifetimes());
  curve.builtIn = solver.builtIn();
  std::vector<IvPoint> result;
  result.reserve(static_cast<std::size_t>(std::max(points, 0)));
  for (int k = 0; k < points; ++k) {
    const double v = points == 1 ? from : from + (to - from) * k / (points - 1);
    const CurrentOutcome o = solver.solve(v);
    if (o.status != Status::Converged) {
      curve.status = o.status;
      curve.convergence = o.convergence;
      curve.failedAt = v;
      return curve;
    }
    result.push_back({v, o.solution->current, curve.ideal.current(v), nan, 0, {}});
    result.back().spread = currentSpread(*o.solution);
    result.back().parts = currentParts(*o.solution, solver.junction());
  }
  // n = (1/Vt)·dV/d ln J by central differences (one-sided at the ends), under forward bias
  // only and where the neighbours' currents are positive: reverse currents saturate, and their
  // slope says nothing about the forward law.
  const double vt = solver.thermalVoltage();
  const std::size_t count = result.size();
  for (std::size_t i = 0; i < count && count > 1; ++i) {
    const std::size_t lo = i == 0 ? 0 : i - 1, hi = i + 1 == count ? i : i + 1;
    const IvPoint &a = result[lo], &b = result[hi];
    if (!(result[i].voltage > 0 && a.current > 0 && b.current > 0 && result[i].current > 0)) continue;
    const double slope = std::log(b.current) - std::log(a.current);
    if (slope != 0) result[i].ideality = (b.voltage - a.voltage) / (vt * slope);
  }
  curve.status = Status::Converged;
  curve.points = std::move(result);
  return curve;
}

ReachOutcome reachCurrent(CurrentSolver& solver, double current, double limit) {
  constexpr double Grid = 0.01;     // V: the answer's resolution
  constexpr long LongestStep = 16;  // grid steps while bracketing
  ReachOutcome out;
  if (!(current > 0)) {
    out.failure = ReachFailure::NotPositive;
    return out;
  }
  solver.raiseHighest(limit);
  // J at `volts`; none, with the failure in `out`, when the solver has no solution there.
  const auto at = [&](double volts) -> std::optional<double> {
    const CurrentOutcome o = solver.solve(volts);
    if (o.status == Status::Converged) return o.solution->current;
    out.failure = ReachFailure::NoConvergence;
    out.failedAt = o.failedAt;
    out.convergence = o.convergence;
    return std::nullopt;
  };
  const double start = solver.lastVoltage().value_or(0.0);
  const std::optional<double> first = at(start);
  if (!first) return out;
  // Bracket: J < current at `below`, J >= current at grid point `above`.
  double below = start, belowCurrent = *first;
  long above = 0;
  const long top = static_cast<long>(std::floor(limit / Grid + 1e-9));
  if (*first < current) {
    long k = static_cast<long>(std::floor(start / Grid + 1e-9));
    for (long step = 1;; step = std::min(2 * step, LongestStep)) {
      if (k >= top) {
        out.failure = ReachFailure::NotReached;
        out.failedAt = limit;
        out.bestCurrent = belowCurrent;
        return out;
      }
      k = std::min(k + step, top);
      const std::optional<double> j = at(static_cast<double>(k) * Grid);
      if (!j) return out;
      if (*j >= current) break;
      below = static_cast<double>(k) * Grid;
      belowCurrent = *j;
    }
    above = k;
  } else {
    // Already there: down until J falls below (it is 0 at equilibrium).
    above = static_cast<long>(std::ceil(start / Grid - 1e-9));
    for (long step = 1;; step = std::min(2 * step, LongestStep)) {
      const long k = std::max(above - step, 0L);
      const std::optional<double> j = at(static_cast<double>(k) * Grid);
      if (!j) return out;
      if (*j < current) {
        below = static_cast<double>(k) * Grid;
        break;
      }
      above = k;
    }
  }
  // The lowest grid point in (below, above] with J >= current, by halving.
  long left = static_cast<long>(std::floor(below / Grid + 1e-9)) + 1, right = above;
  while (left < right) {
    const long middle = left + (right - left) / 2;
    const std::optional<double> j = at(static_cast<double>(middle) * Grid);
    if (!j) return out;
    if (*j >= current) right = middle;
    else left = middle + 1;
  }
  out.voltage = static_cast<double>(right) * Grid;
  return out;
}

}  // namespace device
