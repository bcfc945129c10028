#pragma once
// The current through the junction: Poisson's equation with the electrons' and holes'
// continuity equations (drift and diffusion), solved in one dimension without the
// depletion approximation or the quasi-equilibrium of Poisson.h:
//
//   d/dx(ε·dψ/dx) = -q·(p - n + ND - NA)
//   dJn/dx =  q·R,   Jn = q·μn·n·E + q·Dn·dn/dx
//   dJp/dx = -q·R,   Jp = q·μp·p·E - q·Dp·dp/dx
//   R = (n·p - ni²) / (τp·(n + ni) + τn·(p + ni))     (Shockley–Read–Hall, trap at Ei)
//
// ψ, n, p, φn, φp, ε, q, Vt as in Poisson.h; Jn and Jp the current densities (A/m²), E the
// field (V/m), μ and D the mobilities (Transport.h, for the doping at each node) and
// diffusion constants, R the net recombination rate (m^-3·s^-1), τn and τp the lifetimes (s).
//
// Terminals as in Poisson.h: the cathode at 0 V, the anode at V (V > 0 forward). The current
// J is the current density from the anode through the device to the cathode (A/m², positive
// under forward bias), the same at every point of a solution.
//
// Contacts. Ohmic (both ends of a pn junction, the far end of a contact): neutral and in
// equilibrium with the terminal. Schottky: the barrier fixes ψ at the metal as in Poisson.h,
// and each carrier leaves or enters by thermionic emission, J = q·v·(c - c0) across the
// interface, c0 the density in equilibrium with the metal and v = A*·T²/(q·Nc) (Nv for holes),
// A* the Richardson constant (Transport.h).
//
// Mesh: the graded mesh of Mesh.h, with each neutral region long enough for the injected
// minority carriers to recombine (several diffusion lengths), so that the long-base ideal
// law is the one to compare with.
//
// Numerics: Scharfetter–Gummel fluxes between nodes (the Bernoulli function of Numerics.h)
// on the boxes, scaling and contact potentials of Discretisation.h, Newton's method on the
// coupled system with voltage continuation from the last solution (steps halved on failure).
// Unknowns ψ and the quasi-Fermi potentials at every node (why: DriftDiffusion.cpp). A
// solution is converged when the last full Newton step is below 1e-9·Vt and both relative
// residuals are below 1e-9, Poisson's over the largest box charge and each node's continuity
// residual over the current (Convergence::residual is the larger of the two), or, once two
// Newton steps in a row are rounding alone, when each equation's residual is at the rounding
// floor of the terms it is made of (where a tiny current is the difference of much larger
// drift and diffusion parts, 1e-9 of it is beyond doubles); an outcome's `iterations` counts
// every Newton step of the call, continuation steps included.
#include <memory>
#include <optional>
#include <vector>

#include "device/Capacitance.h"
#include "device/Junction.h"
#include "device/Mesh.h"
#include "device/Poisson.h"
#include "device/Transport.h"

namespace device {

struct Lifetimes {
  double electrons = 0;  // τn, s
  double holes = 0;      // τp, s
};
// The material's defaults (Transport.h).
Lifetimes defaultLifetimes(const Junction& j);
// The lifetimes the lab solves with, s: a picosecond to a second. Beyond, no crystal a student
// meets, and the diffusion lengths leave any device the mesh can hold.
inline constexpr double ShortestLifetime = 1e-12, LongestLifetime = 1;

// One converged solution, in SI units, a row per mesh node unless said otherwise.
struct CurrentSolution {
  double voltage = 0;                 // V
  double current = 0;                 // J, A/m² (forward positive)
  double builtIn = 0;                 // the solver's Vbi, V (0 in one made by hand)
  std::vector<double> x;              // m
  std::vector<double> psi;            // ψ, V
  std::vector<double> ec, ev, ei;     // band edges and intrinsic level, eV
  std::vector<double> efn, efp;       // the computed quasi-Fermi levels, eV
  std::vector<double> n, p;           // m^-3
  std::vector<double> field;          // E, V/m
  std::vector<double> recombination;  // R, m^-3·s^-1
  // Between nodes k and k+1 (x.size() - 1 entries): the electrons' and holes' current
  // densities, A/m², with the sign of `current`. jn[k] + jp[k] is `current` at every k.
  std::vector<double> jn, jp;
  // The majority densities of the neutral n and p regions, m^-3, which mark the depletion
  // edges (the 50 % rule of Poisson.h): the doping with every dopant ionised, fewer when some
  // are frozen out; meaningless for a side the junction lacks.
  double neutralElectrons = 0, neutralHoles = 0;
  Convergence convergence;
};

// The solution's neutral majority density on that side (m^-3), or the doping where the
// solution does not say (one made by hand).
double neutralMajority(const CurrentSolution& s, const Junction& j, Doping side);

struct CurrentOutcome {
  Status status = Status::NoConvergence;
  Convergence convergence;  // of the call, or of the failed attempt
  // V, when status is not Converged: the voltage asked for, or 0 when the equilibrium every
  // solve starts from failed.
  double failedAt = 0;
  std::optional<CurrentSolution> solution;  // exactly when status is Converged
};

// The ideal laws, with their inputs so that the page can show them.
struct IdealDiode {
  bool thermionic = false;  // a Schottky contact (thermionic emission) or pn (Shockley)
  double saturation = 0;    // J0 (Shockley) or A*·T²·exp(-φB/Vt), A/m²
  double thermalVoltage = 0;
  // Shockley, long base: J0 = q·ni²·(Dp/(Lp·ND) + Dn/(Ln·NA)), L = sqrt(D·τ).
  double ni = 0;                                  // m^-3
  double electronDiffusion = 0, holeDiffusion = 0; // Dn, Dp, m²/s (of the minority carriers)
  double electronLength = 0, holeLength = 0;       // Ln, Lp, m
  // (For a contact, the semiconductor's minority carriers alone: they are not in its J0.)
  // Thermionic emission.
  double richardson = 0;  // A*, A/(m²·K²)
  double barrier = 0;     // φB, eV
  double current(double voltage) const;  // J0·(exp(V/Vt) - 1), A/m²
};
IdealDiode idealDiode(const Junction& j, const Lifetimes& tau);

namespace testing {

// At the solution for `voltage` (V, continued from equilibrium on a solver made for
// min(voltage, 0) to max(voltage, 0)) with every unknown r (u, a, b interleaved node by node,
// DriftDiffusion.cpp) moved by displacement·sin(r): the Jacobian Newton factors, before its
// rows are scaled, against central difference quotients with steps of 1e-6·max(1, |x_r|)
// (Poisson.h has JacobianMismatch). At 0 V the continuity rows are the equations themselves,
// as the continuation's tangent takes them, not the conditions Newton pins them to there.
// The columns of ψ at the two ends are left out: the contact fixes ψ there (its row is
// u - u_contact), so Newton's step in it is that row's residual, zero but for rounding, and
// the column multiplies nothing more. The Jacobian relies on that: its emission rows at a
// metal leave out their derivative by that ψ (putting it in would move every Schottky
// solution in its last bits). Infinite if the solve fails.
// `scarceRowsScaled`: with the scarce carriers' rows scaled as a failed attempt's retry
// scales them (DriftDiffusion.cpp), the residual's rows divided likewise.
JacobianMismatch jacobianMismatch(const Junction& j, const Lifetimes& tau, double voltage, double displacement,
                                  Ionisation ionisation = Ionisation::Incomplete, bool scarceRowsScaled = false);

}  // namespace testing

// The solver of one junction (check(j) must be Fault::None) with lifetimes `tau`, made for
// voltages from `lowest` to `highest` (V); it keeps its last solution so that the next voltage
// starts from it, as a slider moves.
class CurrentSolver {
 public:
  CurrentSolver(const Junction& j, const Lifetimes& tau, double lowest, double highest,
                SolverOptions options = {});
  ~CurrentSolver();
  CurrentSolver(const CurrentSolver&) = delete;
  CurrentSolver& operator=(const CurrentSolver&) = delete;

  const Junction& junction() const;
  const Lifetimes& lifetimes() const;
  double builtIn() const;
  double thermalVoltage() const;
  const Mesh& mesh() const;

  // At `voltage`, continued from the last converged solution (from equilibrium at first).
  CurrentOutcome solve(double voltage);

  // The voltage of the last converged solution (V), none before the first.
  std::optional<double> lastVoltage() const;
  // The highest voltage solve() accepts (V). The mesh depends on the lowest voltage only, so
  // the upper end is a range check alone and may be raised after construction.
  double highest() const;
  void raiseHighest(double volts);

 private:
  friend testing::JacobianMismatch testing::jacobianMismatch(const Junction&, const Lifetimes&, double, double,
                                                             Ionisation, bool);
  struct State;
  std::unique_ptr<State> state_;
};

// What carries a solution's current, A/m², each with the sign of `current` (forward
// positive). The electrons' and holes' currents are those of the cells at the two ends
// (CurrentSolution::jn, jp); J = jn + jp in every cell. Recombination q·∫R dx is summed over
// the boxes of the inner nodes (the ends' continuity is the contact's), each node in the region
// that holds it: the depletion layer between the edges of the 50 % majority rule (Poisson.h;
// an edge at x = 0 where the majority carriers never fall that low) and the neutral regions
// beyond. Across the inner nodes the electrons' current falls by what recombines and the
// holes' rises by it: electronsAtCathode - electronsAtAnode = holesAtAnode - holesAtCathode =
// the three recombinations' sum.
struct CurrentParts {
  double electronsAtCathode = 0, holesAtCathode = 0;  // the first cell (x at the cathode)
  double electronsAtAnode = 0, holesAtAnode = 0;      // the last cell
  double layerEdgeN = 0, layerEdgeP = 0;               // the depletion layer's edges, m (<= 0 <= )
  double layerRecombination = 0;                       // in the depletion layer
  double nRegionRecombination = 0;                     // in the neutral n region (x < layerEdgeN)
  double pRegionRecombination = 0;                     // in the neutral p region (x > layerEdgeP)
  // At a metal contact (zero for pn), its cell's current of the semiconductor's majority
  // carriers (thermionic emission over the barrier) and of its minority carriers (injected
  // from the metal, or drawn into it): emission + injection = J. The cell holds half a box's
  // recombination less than the interface, a few 1e-9 of J.
  double emission = 0, injection = 0;
};
CurrentParts currentParts(const CurrentSolution& s, const Junction& j);

struct IvPoint {
  double voltage = 0;   // V
  double current = 0;   // computed J, A/m²
  double ideal = 0;     // the ideal law's J, A/m²
  // n = (1/Vt)·dV/d ln J of the computed curve, central differences (one-sided at the ends);
  // NaN at V <= 0 and wherever the point or a neighbour has J <= 0 (reverse currents saturate,
  // their slope says nothing of the forward law).
  double ideality = 0;
  // How far the total current jn + jp differs between the solution's cells (largest less
  // smallest), A/m²: what the discrete solution resolves of J, its limit. Where it is not well
  // below |J| (reverse currents of 1e-22 A/m² at 77 K), J is rounding, its sign at random.
  double spread = 0;
  CurrentParts parts;  // of the point's solution
};

// The spread of jn + jp over a solution's cells, A/m² (IvPoint::spread).
double currentSpread(const CurrentSolution& s);

struct IvCurve {
  Status status = Status::NoConvergence;
  Convergence convergence;  // of the failed point when status is not Converged
  double failedAt = 0;      // V, likewise (the point's voltage)
  std::vector<IvPoint> points;  // all of them, or none
  IdealDiode ideal;
  double builtIn = 0;  // the solver's Vbi, V
};

// The forward bias (V) at which the ideal law reaches `current` (A/m²; 1e7 = 1e3 A/cm²),
// the top of the default sweep.
double forwardBiasFor(const Junction& j, const Lifetimes& tau, double current);
// The default sweep: from -2 V to forwardBiasFor(j, tau, 1e7), where the ideal law reaches
// 1e3 A/cm² (known before anything is solved; the computed current there is lower where
// series resistance and high injection set in, higher where recombination rules).
VoltageRange defaultCurrentSweep(const Junction& j, const Lifetimes& tau);

// `points` voltages evenly from `from` to `to` (V), each continued from the one before.
IvCurve sweepCurrent(CurrentSolver& solver, double from, double to, int points);

enum class ReachFailure {
  None,
  NotPositive,    // the current asked for is not > 0
  NoConvergence,  // the solver gave no solution on the way
  NotReached,     // J stays below the current up to the limit
};

struct ReachOutcome {
  std::optional<double> voltage;  // V, exactly when failure is None
  ReachFailure failure = ReachFailure::None;
  // V: NoConvergence, the solver's failedAt (CurrentOutcome); NotReached, the limit.
  double failedAt = 0;
  Convergence convergence;  // NoConvergence: the failed solve's
  double bestCurrent = 0;   // NotReached: the highest J found below the current, A/m²
};

// The forward bias (V) at which the computed current reaches `current` (A/m², > 0): the
// lowest multiple of 10 mV at which J >= `current`, searched from the solver's last solution
// (equilibrium if none) upward, or downward when J there is already as large. Steps of at
// most 0.16 V bracket the crossing and halving narrows it to 10 mV; J is taken to rise with
// the voltage. The solver's highest voltage is raised to `limit` (V) where it is lower, and it
// keeps the last solution it reached. No voltage, with the failure's facts, when Newton fails
// on the way or J stays below `current` up to `limit`.
ReachOutcome reachCurrent(CurrentSolver& solver, double current, double limit);

}  // namespace device
