#pragma once
// A pn homojunction or a Schottky contact as the lab describes it, its built-in potential,
// and the depletion approximation's numbers beside which the exact solution is shown.
//
// Built-in potential (Boltzmann statistics, complete ionisation):
//
//   pn:       Vbi = Vt·[asinh(ND / (2 ni)) + asinh(NA / (2 ni))]
//   metal/n:  Vbi = φBn - Vt·ln(Nc / n0),   n0 = ND/2 + sqrt(ND²/4 + ni²)
//   metal/p:  Vbi = φBp - Vt·ln(Nv / p0),   p0 = NA/2 + sqrt(NA²/4 + ni²)
//
// where Vt = k·T/q (V), ND and NA the donor and acceptor densities (m^-3), ni the intrinsic
// density (m^-3), φBn and φBp the barriers (eV, read as V), Nc and Nv the effective densities
// of states (m^-3), and n0 and p0 the majority densities of a neutral region. The pn form is
// the difference of the two neutral regions' electrostatic potentials with their Fermi
// levels aligned, the very potentials the exact solution ends in; for NA, ND >> ni it is the
// textbook Vt·ln(NA·ND / ni²), to within Vt·(ni/N)².
//
// Depletion approximation for the voltage Vj = Vbi - V - δ across the layer (V forward
// positive; δ = 0 as in the textbooks' first formulas, or the correction for the majority
// carriers' tails, which is where the 1/C² line of a real diode meets the V axis: δ = 2·Vt
// for a pn junction, a tail on each side, and δ = Vt for a Schottky contact, whose metal has
// none):
//
//   W  = sqrt(2·ε·Vj / (q·Neff)),  1/Neff = 1/NA + 1/ND   (Neff = N for a contact)
//   xn = W·NA / (NA + ND),  xp = W·ND / (NA + ND)           (pn)
//   Emax = q·Neff·W / ε,  C = ε / W   (per area)
//
// where ε = εr·ε0 (F/m), q the elementary charge (C), W the width (m), xn and xp its parts
// on the n and p side, Emax the peak field (V/m) and C the capacitance per area (F/m²).
#include <optional>

#include "device/Materials.h"

namespace device {

enum class Analysis { Pn, MetalP, MetalN };

struct Junction {
  Analysis analysis = Analysis::Pn;
  Material material{};          // its εr may be replaced by one the student typed
  double temperature = 300;     // K
  double acceptorDensity = 0;   // NA, m^-3 (pn, metal/p)
  double donorDensity = 0;      // ND, m^-3 (pn, metal/n)
  double barrier = 0;           // eV: φBn for metal/n, φBp for metal/p; unused for pn
  // From x = 0 to each side's ohmic contact, m (a contact has its semiconductor's side alone).
  // None: as long as the solvers need, the current's neutral regions several diffusion lengths
  // (a long-base diode); given, the contact stands there (a short base, or a wafer's thickness).
  std::optional<double> nSideLength = {}, pSideLength = {};
};

// What is wrong with a junction before anything is solved. The lab solves temperatures and
// densities within the limits below (beyond them Boltzmann statistics and complete
// ionisation are no longer even a teaching model), barriers inside the gap, and only
// junctions that have a depletion layer at all: Vbi > 0, the Vbi of the dopants counted as
// `ionisation` says (the one the solvers use with that SolverOptions::ionisation), for a cold
// contact whose frozen-out side lowers Vbi to zero or below has no layer however it is biased.
inline constexpr double LowestTemperature = 50, HighestTemperature = 1000;  // K
inline constexpr double LowestDensity = 1e14, HighestDensity = 1e28;        // m^-3
inline constexpr double HighestPermittivity = 1000;                         // εr
enum class Fault { None, Temperature, Density, Permittivity, Barrier, NoDepletionLayer };
enum class Ionisation;
Fault check(const Junction& j, Ionisation ionisation);
// check(j) is check(j, Ionisation::Incomplete), the solvers' default (defined below).

// ln(ni / m^-3) of the junction's material at its temperature.
double logIntrinsicDensity(const Junction& j);

// Vt·asinh(N / (2 ni)) / Vt = asinh(N / (2 ni)) for ln(ni) = logNi, without forming ni: the
// electrostatic potential (in units of Vt, from the intrinsic level) of a neutral region
// whose net doping is N (m^-3).
double neutralPotential(double netDoping, double logNi);

// Vbi of a pn junction for NA, ND and ni (m^-3) at the thermal voltage vt (V).
double pnBuiltInPotential(double na, double nd, double ni, double vt);

// Vbi of the junction (V), as above.
double builtInPotential(const Junction& j);

// How the dopants count in the charge: all ionised, or each by its ionised fraction at the
// region's Fermi level (Materials.h, Dopant), which freezes the carriers out of a cold region.
// The solvers take either (SolverOptions, Poisson.h), their contacts and Vbi counted the same
// way.
enum class Ionisation { Complete, Incomplete };
inline Fault check(const Junction& j) { return check(j, Ionisation::Incomplete); }

// A neutral region of the material at `kelvin` holding ND donors and NA acceptors (m^-3),
// Boltzmann statistics, the neutrality n + NA- = p + ND+ solved for its Fermi level.
struct NeutralRegion {
  double potential = 0;         // (EF - Ei) / kT, the electrostatic potential in units of Vt
  double electrons = 0;         // n, m^-3
  double holes = 0;             // p, m^-3
  double ionisedDonors = 0;     // ND+, m^-3
  double ionisedAcceptors = 0;  // NA-, m^-3
};
NeutralRegion neutralRegion(const Material& m, double kelvin, double donors, double acceptors,
                            Ionisation ionisation = Ionisation::Incomplete);

// Vbi of the junction (V) from its neutral regions counted so; Complete gives builtInPotential.
double builtInPotential(const Junction& j, Ionisation ionisation);

struct Depletion {
  double nSide = 0;       // xn, m (metal/n: W; metal/p: 0)
  double pSide = 0;       // xp, m (metal/p: W; metal/n: 0)
  double width = 0;       // W, m
  double peakField = 0;   // Emax, V/m (magnitude)
  double capacitance = 0; // C, F/m²
};

// The depletion approximation at `voltage` (V) with the barrier lowered by `lowering` (V);
// nothing when Vbi - V - lowering <= 0, where the approximation says nothing.
std::optional<Depletion> depletion(const Junction& j, double builtIn, double voltage,
                                   double lowering = 0);

// δ of the tails' correction: 2·Vt for a pn junction, Vt for a Schottky contact, V.
double tailCorrection(const Junction& j);

double permittivity(const Junction& j);  // εr·ε0, F/m

}  // namespace device
