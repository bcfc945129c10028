#pragma once
// One junction in the lab, from its entries to every page's data: the equilibrium, the C–V and
// I–V sweeps, and the electrostatic and drift–diffusion solutions at the voltage on show. The
// session keeps both solvers between voltages, so that each voltage starts from the last
// solution (continuation), as a slider moves.
//
// Which solver serves which voltage. The drift–diffusion CurrentSolver serves every voltage of
// the session's range: the current is what forward bias is about. The electrostatic
// PoissonSolver (the depletion layer, its edges and C) serves voltages up to its reach only,
// 0.9·Vbi in the window: nearer Vbi the majority carriers flood the layer, there is no
// depletion layer to speak of, and its flat quasi-Fermi levels no longer describe the device.
//
// A voltage the session cannot serve, or one a solver fails at, is a fact (LabFailure), never
// words: the window and the command each word it in their own language.
//
// The window's rule is windowPlan(); the command makes its own plan for each subcommand (its
// meshes made for its own lowest voltage, its own sweeps).
#include <memory>
#include <optional>

#include "device/Capacitance.h"
#include "device/DriftDiffusion.h"
#include "device/Junction.h"
#include "device/Limits.h"
#include "device/Poisson.h"

namespace device {

// `points` voltages evenly from `from` to `to` (V), each solved from the one before.
struct Sweep {
  double from = 0, to = 0;
  int points = 0;
};

// What a session solves, and over which voltages.
struct LabPlan {
  // The voltages the solvers are made for, V: the meshes hold the depletion layer at `lowest`
  // (at most 0), the current's solver takes voltages up to `highest` (at least 0).
  double lowest = 0, highest = 0;
  // Solved once as the session opens, in this order: the equilibrium (0 V), then the sweeps.
  bool equilibrium = false;
  std::optional<Sweep> cvSweep = {}, ivSweep = {};
  // What setVoltage() solves: the electrostatic solution up to `electrostaticReach` (V; none:
  // never), and the current at every voltage of the range when `current`.
  std::optional<double> electrostaticReach = {};
  bool current = false;
};

// The lab window's plan for a junction, its lifetimes and the voltage entered (V):
//
//   range     from -4·Vbi, or the voltage entered when lower, but not below -20 V, to the
//             forward bias where the ideal law carries 1e3 A/cm² (forwardBiasFor), or 0.9·Vbi
//             when that is higher; both ends taken outward to the slider's 10 mV steps
//   reach     0.9·Vbi for the electrostatic solution; the current at every voltage
//   opening   the equilibrium; the C–V sweep of 81 points over defaultSweep(Vbi); the I–V sweep
//             of 101 points over defaultCurrentSweep (some 25 mV apart, so that each forward
//             regime has points enough to be named); neither sweep starts below the range
//
// Vbi there is the one the solvers use with the dopants counted as `ionisation` says
// (SolverOptions), so that the plan stays inside what they solve.
LabPlan windowPlan(const Junction& j, const Lifetimes& tau, double entered,
                   Ionisation ionisation = Ionisation::Incomplete);

// The lowest voltage the window solves, V: its meshes are made for no lower one.
inline constexpr double WindowLowest = -20;
// Every voltage the window solves for a junction, V: from WindowLowest to the top of its slider
// (windowPlan's highest, the same whatever is entered). A voltage inside it and below the
// slider's range is served by a new plan made for it; one outside it is refused.
VoltageRange windowRange(const Junction& j, const Lifetimes& tau, Ionisation ionisation = Ionisation::Incomplete);

// The length a side of the device may be given (Junction::nSideLength, pSideLength), m: at
// least its depletion layer at the lowest voltage solved and six of its Debye lengths beyond
// (where the layer's charge has died out and the contact can be neutral), rounded up to three
// figures in µm so that the figure said is one accepted; at most LongestSide, ten times a
// thick wafer, where the spacing capped at a fiftieth of the side still keeps the mesh small.
inline constexpr double LongestSide = 10e-3;
struct SideLengths {
  double least = 0, most = LongestSide;
};
// For the n side (`nSide`) or the p side of `j`, when solved down to `lowest` (V).
SideLengths sideLengths(const Junction& j, bool nSide, double lowest);
// A given length outside them: which side, and what it accepts.
struct SideLengthFault {
  bool nSide = true;
  double given = 0;  // m
  SideLengths accepted;
};
// The first side (the n side first) whose given length lies outside its SideLengths; nothing when
// each fits or is not given. A side the junction lacks is not looked at.
std::optional<SideLengthFault> checkSideLengths(const Junction& j, double lowest);

// The slider's step, V. A voltage is taken as inside the range, or within the electrostatic
// reach, up to half a step beyond it, so that a slider position (a whole number of steps,
// rounded to a double) at an end is served.
inline constexpr double VoltageStep = 0.01;

// Why a page's data is missing.
struct LabFailure {
  enum class Kind {
    // The voltage lies outside the session's range, `lowest` to `highest`.
    OutsideRange,
    // The electrostatic solution is not served at the voltage: it is beyond the reach, or
    // below the voltages its mesh was made for.
    BeyondElectrostatic,
    // The solver refused the voltage (Status::OutOfRange).
    OutOfRange,
    // Newton's method did not converge there (Status::NoConvergence).
    NoConvergence,
  };
  Kind kind = Kind::NoConvergence;
  double voltage = 0;              // V: the voltage asked for, or the one the solver failed at
  double lowest = 0, highest = 0;  // the session's range, V
  double reach = 0;                // the electrostatic reach down to the 10 mV step below, V
  Convergence convergence;         // Newton's iterations, last step and residual where it failed
};

// When a session solves its plan's sweeps: as it opens, or when asked (completeSweeps()), so
// that a window can show the voltage entered first and the sweeps, which take most of the
// opening's time, a moment later.
enum class SweepsWhen { Opening, Later };

class LabSession {
 public:
  // The junction (check(j) must be Fault::None, and checkSideLengths(j, plan.lowest) find
  // nothing) with lifetimes `tau`, solved as `plan` says
  // with Newton's `options`; each solver is made when first needed. The equilibrium is solved
  // as the session opens; the sweeps then too, or later as `when` says.
  LabSession(const Junction& j, const Lifetimes& tau, const LabPlan& plan, SolverOptions options = {},
             SweepsWhen when = SweepsWhen::Opening);
  ~LabSession();
  LabSession(const LabSession&) = delete;
  LabSession& operator=(const LabSession&) = delete;

  const Junction& junction() const { return junction_; }
  const Lifetimes& lifetimes() const { return lifetimes_; }
  const SolverOptions& options() const { return options_; }
  const LabPlan& plan() const { return plan_; }
  double builtIn() const { return builtIn_; }  // Vbi, V

  // The equilibrium; none when it was not planned or did not converge.
  const Solution* equilibrium() const { return equilibrium_ ? &*equilibrium_ : nullptr; }
  // The C–V sweep; none when it was not made or a point failed (cvFailure() says where).
  const CvCurve* cv() const { return cv_ ? &*cv_ : nullptr; }
  const std::optional<LabFailure>& cvFailure() const { return cvFailure_; }
  // The I–V sweep, whatever became of it: a failed one has no points but still its ideal law
  // (ivFailure() says where it stopped). None when it was not made.
  const IvCurve* iv() const { return iv_ ? &*iv_ : nullptr; }
  const std::optional<LabFailure>& ivFailure() const { return ivFailure_; }

  // Whether the plan's sweeps wait for completeSweeps().
  bool sweepsPending() const { return pending_; }
  // Solves the sweeps that wait, then the last voltage set again: from here on every solution
  // is the one a session that swept as it opened gives, the same voltages set after (each
  // solver continues from the sweep's end, as there). Nothing when no sweep waits.
  void completeSweeps();

  // Sweeps again on the session's solver, continuing from where it stands, in place of the
  // sweep the session had.
  void sweepCapacitance(const Sweep& sweep);
  void sweepCurrent(const Sweep& sweep);

  // Solves at `voltage` (V) what the plan serves there, each solver from its last solution.
  // While the sweeps wait, on solvers of its own, from the equilibrium: the session's solvers
  // stay where the sweeps start from.
  void setVoltage(double voltage);
  // The electrostatic solution and the current at the last voltage set; when one is missing,
  // its failure says why (nothing when the plan does not serve it at all).
  const Solution* biased() const { return biased_ ? &*biased_ : nullptr; }
  const CurrentSolution* current() const { return current_ ? &*current_ : nullptr; }
  const std::optional<LabFailure>& electrostaticFailure() const { return electrostaticFailure_; }
  const std::optional<LabFailure>& currentFailure() const { return currentFailure_; }
  // Where the results at the last voltage set leave the models' ground: modelLimits() of the
  // junction and the current's solution (none before a voltage is set, or where it failed),
  // the dopants counted as the session's options say.
  // Found when first asked after each voltage and kept, so that the window's numbers and its
  // page's words, drawn for one slider step, share one.
  const ModelLimits& limits() const;

 private:
  // A failure of one of the solvers at `voltage`, with the session's range.
  LabFailure failure(LabFailure::Kind kind, double voltage, const Convergence& convergence = {}) const;
  LabFailure solverFailure(Status status, double voltage, const Convergence& convergence) const;
  PoissonSolver& electrostaticSolver();
  CurrentSolver& driftSolver();
  // The solvers setVoltage() solves on.
  PoissonSolver& biasSolver();
  CurrentSolver& biasDriftSolver();

  Junction junction_;
  Lifetimes lifetimes_;
  LabPlan plan_;
  SolverOptions options_;
  double builtIn_ = 0;
  std::unique_ptr<PoissonSolver> electrostatic_;
  std::unique_ptr<CurrentSolver> drift_;
  // setVoltage()'s solvers while the sweeps wait; dropped as they are completed.
  std::unique_ptr<PoissonSolver> waitingElectrostatic_;
  std::unique_ptr<CurrentSolver> waitingDrift_;
  bool pending_ = false;
  std::optional<double> lastVoltage_;
  std::optional<Solution> equilibrium_, biased_;
  std::optional<CvCurve> cv_;
  std::optional<IvCurve> iv_;
  std::optional<CurrentSolution> current_;
  std::optional<LabFailure> cvFailure_, ivFailure_, electrostaticFailure_, currentFailure_;
  mutable std::optional<ModelLimits> limits_;
};

}  // namespace device
