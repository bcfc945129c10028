#pragma once
// What the lab's pages are drawn from: the exact solution of Poisson's equation with the
// carriers beside the depletion approximation it is taught with, and the drift–diffusion
// current beside the ideal laws. The pages themselves are declared in one table
// (plot/LabPages.h); their CSV writers, which kerunamo-lab writes with too, in plot/LabCsv.h.
#include <string>

#include "device/Capacitance.h"
#include "device/DriftDiffusion.h"
#include "device/Junction.h"
#include "device/Poisson.h"
#include "plot/LabCsv.h"

namespace plot {

// One junction's exact solutions: at equilibrium, and at the applied voltage when one is
// applied (nullptr otherwise), with its C–V sweep (nullptr when none was made).
struct LabView {
  device::Junction junction;
  double builtIn = 0;  // Vbi, V
  double area = 0;     // m²: the capacitance is shown for the diode, in pF
  const device::Solution* equilibrium = nullptr;
  const device::Solution* biased = nullptr;
  const device::CvCurve* cv = nullptr;
  // The current: the drift–diffusion solution at the applied voltage (nullptr when none was
  // solved) and the I–V sweep (nullptr when none was made).
  const device::CurrentSolution* current = nullptr;
  const device::IvCurve* iv = nullptr;
  // Why the I–V sweep has no points, in the language in force (currentFailure()), for the
  // current's pages to say in place of their plots.
  std::string sweepFailure = {};
  // The electrostatic solution at the voltage shown, at 0 V as under a voltage (nullptr when
  // there is none; `biased` is the same under a voltage only): the charge and capacitance
  // pages need it, and a page's CSV of the solution writes it.
  const device::Solution* atVoltage = nullptr;
};

// Why the current's solver gave no solution at `voltage` (V), in the language in force: the
// voltage lies outside the range the solver was made for, from `lowest` to `highest` V, or
// Newton's method did not converge there (its iterations and residual). Composed where it is
// shown, so that a change of language says it anew without solving again.
std::string currentFailure(device::Status status, double voltage, const device::Convergence& convergence,
                           double lowest, double highest);

// Where the exact 1/C² line meets the V axis, in the language in force: the voltage when the
// line means something, else that it means nothing and why (device::FitQuality), never a
// number that stands for no built-in voltage.
std::string exactIntercept(const device::CvCurve& cv);

}  // namespace plot
