#pragma once
// Where a result leaves the ground of the lab's models: facts found from the junction and from
// its solution, for the window and the command to word in their own language.
//
//   intrinsic       ni >= N/10 on the lighter side (N its doping, ni at the temperature): the
//                   majority density ND/2 + sqrt(ND²/4 + ni²) is then more than 1 % above the
//                   doping and climbs with ni, the two sides' potentials close in, and the
//                   junction fades into an intrinsic crystal
//   degenerate      Boltzmann statistics off by more than 5 % in a neutral region: at its Fermi
//                   level η = ln(N / Nc) (Nv for holes, in units of kT, from the band edge) the
//                   Boltzmann density Nc·e^η against the Fermi–Dirac one Nc·F½(η), i.e. the
//                   error e^η / F½(η) - 1
//   high injection  the minority carriers at a depletion edge reach a tenth of that side's
//                   neutral majority density (the doping, or in a frozen-out region the
//                   carriers its dopants leave free: neutralMajority, DriftDiffusion.h), from
//                   the drift–diffusion solution at the voltage: the edge is the
//                   node nearest x = 0 whose majority density is half the doping or more (the
//                   same 50 % that marks the exact width), scanned outward from x = 0
//   frozen out      fewer than half of a side's dopants ionised in its neutral region at the
//                   temperature (neutralRegion, Junction.h): the dopants hold the rest of their
//                   carriers, the majority density is that much below the doping and Vbi
//                   lower; said whichever way the solvers counted them, for with every dopant
//                   taken as ionised the result is that of a warmer crystal
//   series limited  the voltage dropped across the neutral regions (the majority carriers'
//                   quasi-Fermi level from each depletion edge to its contact) is a tenth of the
//                   applied voltage or more; their resistance R = ∫dx / (q·μ·c) over them, c the
//                   solution's majority density and μ its mobility at the side's doping; the
//                   regions are those the solution holds, from each depletion edge to its contact
//                   (several diffusion lengths, or the length the junction gives a side)
//
// F½ is the Fermi–Dirac integral normalised to e^η far below the band edge:
// F½(η) = (2/√π)·∫0^∞ √t / (1 + e^(t-η)) dt.
#include <optional>

#include "device/DriftDiffusion.h"
#include "device/Junction.h"

namespace device {

inline constexpr double IntrinsicFraction = 0.1;     // ni against the lighter doping
inline constexpr double DegenerateError = 0.05;      // Boltzmann's error in a neutral region
inline constexpr double HighInjectionFraction = 0.1; // minority at the edge against the majority
inline constexpr double SeriesFraction = 0.1;        // the neutral regions' drop against V
inline constexpr double FrozenFraction = 0.5;        // a side's ionised dopants against all

struct ModelLimits {
  // ni (m^-3) and the lighter side's doping (m^-3: the semiconductor's for a contact).
  double intrinsicDensity = 0, lighterDoping = 0;
  bool intrinsic = false;
  // Boltzmann's error in each neutral region, e^η / F½(η) - 1 (0 for a side the junction lacks).
  double nSideError = 0, pSideError = 0;
  bool degenerate = false;
  // The ionised fraction of the donors and of the acceptors in their neutral regions (1 for a
  // side the junction lacks), the temperature (K), and how the solvers counted the dopants.
  double donorsIonised = 1, acceptorsIonised = 1;
  double temperature = 0;
  Ionisation ionisation = Ionisation::Incomplete;
  bool frozenOut = false;  // either fraction below FrozenFraction
  // From the current's solution, when there is one: the voltage (V), the highest ratio of
  // minority density at a depletion edge to that side's neutral majority density, the drop
  // across the neutral regions (V) and their resistance (Ω·m²).
  std::optional<double> voltage;
  double injection = 0;
  bool highInjection = false;
  double neutralDrop = 0, neutralResistance = 0;
  // The neutral regions' lengths, from each depletion edge to its contact, m (0 for a side the
  // junction lacks).
  double nSideNeutral = 0, pSideNeutral = 0;
  bool seriesLimited = false;

  bool any() const { return intrinsic || degenerate || frozenOut || highInjection || seriesLimited; }
};

// The limits of `j`, with those of the current's solution `current` when one is given, its
// dopants counted as `ionisation` says (SolverOptions).
ModelLimits modelLimits(const Junction& j, const CurrentSolution* current = nullptr,
                        Ionisation ionisation = Ionisation::Incomplete);

// F½(η) / e^η, which tends to 1 far below the band edge (η -> -∞).
double fermiDiracHalfOverBoltzmann(double eta);

// Boltzmann's error for a majority density `density` against the effective density of states
// `effective` (both m^-3): e^η / F½(η) - 1 at η = ln(density / effective).
double boltzmannError(double density, double effective);

}  // namespace device
