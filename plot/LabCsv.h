#pragma once
// The lab's numbers as CSV, SI units throughout: what kerunamo-lab writes and what the lab
// window's pages save.
#include <optional>
#include <string>

#include "device/Capacitance.h"
#include "device/DriftDiffusion.h"
#include "device/Junction.h"
#include "device/Poisson.h"

namespace plot {

struct LabView;

// A computed current is written where the spread of jn + jp over the cells
// (device::IvPoint::spread) is below this share of |J|, so that its leading digit is the
// solution's; elsewhere (reverse currents of 1e-22 A/m² at 77 K, their sign at random) the
// cell is left empty, and a "#" line says why. The equilibrium's J = 0 is exact and written.
inline constexpr double ResolvedShare = 0.1;
// Whether a computed J at `voltage` (A/m², V) is the solution's for a spread (A/m²) of jn + jp.
bool currentResolved(double current, double voltage, double spread);

// One number as printf's `pattern` writes it ("%.9g", "%.4g", ...): the lab's CSV, the words of
// its failures and kerunamo-lab's messages print their numbers alike through this one helper.
std::string format(const char* pattern, double value);

// Whatever a CSV leaves out is said in "#" lines after its rows: a cell or a number that is
// not finite (empty, or "none" in a "#" line), an approximation without a depletion layer, a
// current the solution does not resolve, a 1/C² line that cannot be fitted. No CSV holds nan or inf.

// A solution as CSV: "# Vbi = <V> V" and "# ni = <value> cm^-3", the header with SI units
// ("x [m]", "psi [V]", "Ec [eV]", ...), a row per mesh node, then the exact W, Emax and C beside
// the approximation's and the corrected ones as "#" lines; C for `area` m².
std::string labProfileCsv(const device::Junction& j, const device::Solution& s, double area);
// The same under a voltage, two columns more: "EFn_dd [eV],EFp_dd [eV]", the drift–diffusion
// solution's quasi-Fermi levels at the same voltage on this solution's nodes (empty, with a "#"
// line, when `current` is nullptr: none was found), and a "#" line saying which levels are which.
std::string labBiasedProfileCsv(const device::Junction& j, const device::Solution& s, double area,
                                const device::CurrentSolution* current);
// A sweep as CSV: the same two lines, "V [V],C [F],C_depletion [F],1/C^2 [F^-2],C_corrected [F]"
// and a row per voltage, then where each 1/C² line meets the voltage axis.
std::string labCapacitanceCsv(const device::Junction& j, const device::CvCurve& cv, double area);
// An I–V sweep as CSV: the same two lines, the ideal law's saturation current and inputs as
// "#" lines, "V [V],J [A/m^2],J_ideal [A/m^2],n_ideality," the current's parts (device::CurrentParts:
// "Jn_cathode, Jp_cathode, Jn_anode, Jp_anode, J_rec_depletion, J_rec_n_neutral,
// J_rec_p_neutral, J_emission, J_injection", each [A/m^2]) and a row per voltage.
std::string labCurrentCsv(const device::Junction& j, const device::IvCurve& iv);
// A drift–diffusion solution as CSV: the head lines, "x [m],psi [V],Ec [eV],Ev [eV],Ei [eV],
// EFn [eV],EFp [eV],n [m^-3],p [m^-3],E [V/m],R [m^-3 s^-1]", a row per node, and the current.
std::string labCurrentProfileCsv(const device::Junction& j, const device::CurrentSolution& s);

// The CSV a lab page saves, from what its picture is drawn from; nothing when it has nothing
// to write. Each page's row in plot/LabPages.h names one of these.
//
// The electrostatic solution at the voltage shown (LabView::atVoltage), as labProfileCsv.
std::optional<std::string> solutionCsv(const LabView& v);
// The state the page draws in red: the drift–diffusion solution at the voltage shown, as
// labCurrentProfileCsv, under a voltage or without an electrostatic solution; else the
// electrostatic one, as solutionCsv.
std::optional<std::string> drawnStateCsv(const LabView& v);
// The C–V sweep, as labCapacitanceCsv; without one, as solutionCsv.
std::optional<std::string> capacitanceSweepCsv(const LabView& v);
// The I–V sweep, as labCurrentCsv.
std::optional<std::string> currentSweepCsv(const LabView& v);

}  // namespace plot
