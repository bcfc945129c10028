#pragma once
// The lab's pages: what the exact solution of Poisson's equation with the carriers shows,
// beside the depletion approximation it is taught with. SVG documents as the teaching pages
// are, equilibrium in black and the applied voltage in red.
#include <string>

#include "device/Capacitance.h"
#include "device/DriftDiffusion.h"
#include "device/Junction.h"
#include "device/Poisson.h"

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
};

// Why the current's solver gave no solution at `voltage` (V), in the language in force: the
// voltage lies outside the range the solver was made for, from `lowest` to `highest` V, or
// Newton's method did not converge there (its iterations and residual). Composed where it is
// shown, so that a change of language says it anew without solving again.
std::string currentFailure(device::Status status, double voltage, const device::Convergence& convergence,
                           double lowest, double highest);

// The computed band diagram: Ec, Ev, the intrinsic level Ei and the Fermi level (under a
// voltage the quasi-Fermi levels EFn and EFp, from the drift–diffusion solution when there is
// one), energies in eV from the cathode's Fermi level, with the depletion approximation's
// edges marked.
std::string labBandPlot(const LabView& v, int width = 560, int height = 380);
// n(x) and p(x) with the doping NA and ND, on a logarithmic scale in cm⁻³ (under a voltage
// the drift–diffusion solution's when there is one).
std::string labCarrierPlot(const LabView& v, int width = 560, int height = 380);
// ρ, E and φ of the exact solution with the depletion approximation's overlaid (dashed).
std::string labProfilePlot(const LabView& v, int width = 560, int height = 540);
// C–V and 1/C²–V, exact and approximate, with where each 1/C² line meets the voltage axis.
std::string labCapacitancePlot(const LabView& v, int width = 560, int height = 540);

// I–V on a linear and a logarithmic scale, computed and ideal, with a marker at the applied
// voltage, and the ideal law with its inputs under the plots.
std::string labCurrentPlot(const LabView& v, int width = 560, int height = 540);
// The local ideality factor n(V) of the computed curve, with the regimes named where they show.
std::string labIdealityPlot(const LabView& v, int width = 560, int height = 540);
// The minority carriers in the neutral regions at the applied voltage, on a logarithmic scale
// over some diffusion lengths in µm, computed and the long-base ideal profile.
std::string labMinorityPlot(const LabView& v, int width = 560, int height = 540);

// The pages in words, for one who cannot see them (a screen reader reads them as the picture's
// description), in the language in force: what is plotted against what, over which range, and
// the values at the states or the voltage the page marks, with the page's digits.
std::string describeLabBandPlot(const LabView& v);
std::string describeLabCarrierPlot(const LabView& v);
std::string describeLabProfilePlot(const LabView& v);
std::string describeLabCapacitancePlot(const LabView& v);
std::string describeLabCurrentPlot(const LabView& v);
std::string describeLabIdealityPlot(const LabView& v);
std::string describeLabMinorityPlot(const LabView& v);

// A solution as CSV: "# Vbi = <V> V" and "# ni = <value> cm^-3", the header with SI units
// ("x [m]", "psi [V]", "Ec [eV]", ...), a row per mesh node, then the exact W, Emax and C beside
// the approximation's and the corrected ones as "#" lines; C for `area` m².
std::string labProfileCsv(const device::Junction& j, const device::Solution& s, double area);
// A sweep as CSV: the same two lines, "V [V],C [F],C_depletion [F],1/C^2 [F^-2],C_corrected [F]"
// and a row per voltage, then where each 1/C² line meets the voltage axis.
std::string labCapacitanceCsv(const device::Junction& j, const device::CvCurve& cv, double area);
// An I–V sweep as CSV: the same two lines, the ideal law's saturation current and inputs as
// "#" lines, "V [V],J [A/m^2],J_ideal [A/m^2],n_ideality" and a row per voltage.
std::string labCurrentCsv(const device::Junction& j, const device::IvCurve& iv);
// A drift–diffusion solution as CSV: the head lines, "x [m],psi [V],Ec [eV],Ev [eV],Ei [eV],
// EFn [eV],EFp [eV],n [m^-3],p [m^-3],E [V/m],R [m^-3 s^-1]", a row per node, and the current.
std::string labCurrentProfileCsv(const device::Junction& j, const device::CurrentSolution& s);

}  // namespace plot
