#pragma once
// The semiconductors and the contact metals the lab knows, each value with its source in
// Materials.cpp, and what follows from them at a temperature T (K):
//
//   Eg(T) = Eg(0) - α·T² / (T + β)                 (Varshni, Physica 34 (1967) 149)
//   Nc(T) = Nc(300 K)·(T / 300 K)^1.5,  Nv(T) = Nv(300 K)·(T / 300 K)^1.5
//   ni(T) = sqrt(Nc·Nv)·exp(-Eg(T) / (2·k·T))
//
// where Eg is the band gap (eV), α (eV/K) and β (K) the material's Varshni parameters, Nc and
// Nv the effective densities of states of the conduction and valence band (m^-3), ni the
// intrinsic density (m^-3) and k·T the thermal energy (eV).
//
// Schottky barriers from the work function φm of the metal and the electron affinity χ of
// the semiconductor (the Schottky–Mott rule, in eV):
//
//   φBn = φm - χ         (metal on n-type: the electrons' barrier)
//   φBp = χ + Eg - φm    (metal on p-type: the holes' barrier)
//
// Measured barriers rarely follow the rule (the Fermi level is pinned by interface states):
// Au on n-Si measures about 0.80 eV where φm - χ gives 1.05. So the lab keeps a table of
// measured barriers beside the work functions, each with its source, and offers either; it
// also takes a barrier typed by the user.
#include <span>
#include <string_view>

namespace device {

struct Material {
  std::string_view name;        // as typed, e.g. "Si", "4H-SiC"
  double relativePermittivity;  // εr, static
  double gapAtZero;             // Eg(0 K), eV
  double varshniAlpha;          // α, eV/K
  double varshniBeta;           // β, K
  double conductionDensity300;  // Nc at 300 K, m^-3
  double valenceDensity300;     // Nv at 300 K, m^-3
  double electronAffinity;      // χ, eV
};

struct Metal {
  std::string_view name;  // "Al", "Au", ...
  double workFunction;    // φm, eV
};

// The tables in their order (the lab window's drop-down shows them so, and picks by index:
// a new entry goes at the end). A material also needs its row in Transport.cpp.
std::span<const Material> materials();
std::span<const Metal> metals();

// The entry of that name, compared without regard to letter case; nullptr if there is none.
const Material* findMaterial(std::string_view name);
const Metal* findMetal(std::string_view name);

double bandGap(const Material& m, double kelvin);              // Eg(T), eV
double conductionDensity(const Material& m, double kelvin);    // Nc(T), m^-3
double valenceDensity(const Material& m, double kelvin);       // Nv(T), m^-3
double intrinsicDensity(const Material& m, double kelvin);     // ni(T), m^-3
// ln(ni / 1 m^-3): ni itself leaves the range of a double in wide-gap materials when cold
// (4H-SiC at 77 K: about 1e-85 m^-3), its logarithm never does.
double logIntrinsicDensity(const Material& m, double kelvin);

// The Schottky–Mott rule.
double barrierOnN(const Metal& metal, const Material& m);                 // φBn, eV
double barrierOnP(const Metal& metal, const Material& m, double kelvin);  // φBp, eV

// Which semiconductor side the metal meets: the barrier is the electrons' on n, the holes' on p.
enum class Doping { N, P };

// The donor and the acceptor the lab assumes in each material, and how tightly each holds
// its carrier. A region doped with N of them at temperature T is ionised by the fraction
//
//   ND+/ND = 1 / (1 + gD·(n/Nc)·exp(ΔEd / kT))     (Ed = Ec - ΔEd)
//   NA-/NA = 1 / (1 + gA·(p/Nv)·exp(ΔEa / kT))     (Ea = Ev + ΔEa)
//
// which is 1/(1 + g·exp((EF - Ed)/kT)) with Boltzmann's n = Nc·exp((EF - Ec)/kT) (and the
// mirror for holes); gD = 2 (a donor's electron may have either spin) and gA = 4 (a hole's
// two spins times the two degenerate valence bands at k = 0). Above the Mott density the
// dopants' orbits overlap into a band that merges with the conduction (valence) band and
// every dopant is ionised; the lab then takes the fraction as 1, a step at that density that
// is the plain statement of where the simple model stops.
struct Dopant {
  std::string_view material;  // as in materials()
  Doping type;                // N: a donor, P: an acceptor
  std::string_view element;   // "P", "B", ...
  double ionisationEnergy;    // ΔEd below Ec or ΔEa above Ev, eV
  double degeneracy;          // gD or gA
  double mottDensity;         // m^-3: at and above it, taken fully ionised
  std::string_view source;    // the short name of where ΔE is printed
};

std::span<const Dopant> dopants();
// The material's donor (Doping::N) or acceptor (Doping::P); nullptr for a material without one.
const Dopant* findDopant(std::string_view material, Doping type);

// The ionised fraction of `density` (m^-3) dopants at `kelvin` where the carrier they give
// away (electrons for a donor, holes for an acceptor) has the density `carriers` (m^-3) and
// its band the effective density of states `bandDensity` (m^-3).
double ionisedFraction(const Dopant& d, double density, double carriers, double bandDensity, double kelvin);

// A barrier height measured at room temperature on one metal, semiconductor and type.
struct MeasuredBarrier {
  std::string_view metal;     // as in metals()
  std::string_view material;  // as in materials()
  Doping doping;
  double height;              // φBn or φBp, eV
  std::string_view source;    // the short name of where it is printed, e.g. "Sze & Ng"
};

// The measured table, full citations in Materials.cpp. A pair missing from it has no measured
// value the lab can name a source for.
std::span<const MeasuredBarrier> measuredBarriers();
// The entry for that metal, material and type (names compared as findMetal does); nullptr if
// none was measured.
const MeasuredBarrier* findMeasuredBarrier(std::string_view metal, std::string_view material, Doping doping);

// How the barrier of a metal is to be found: from the measured table, or from φm and χ.
enum class BarrierRule { Measured, SchottkyMott };

// What a barrier was taken from.
enum class BarrierOrigin {
  Measured,           // the measured table's value for this very pair
  MeasuredOnN,        // on p-type where only φBn was measured: φBp = Eg(T) - φBn
  SchottkyMott,       // the rule, chosen
  NoneMeasured,       // the rule, because the table has no value for the pair
};

struct Barrier {
  double height = 0;            // eV
  BarrierOrigin origin = BarrierOrigin::SchottkyMott;
  std::string_view source;      // the measured value's source; empty for the rule
};

// The barrier of `metal` on `m` of that doping at `kelvin` (the gap of an Eg - φBn and of the
// rule on p-type is the one at that temperature; measured values are those at room temperature).
Barrier barrier(const Metal& metal, const Material& m, Doping doping, BarrierRule rule, double kelvin);

}  // namespace device
