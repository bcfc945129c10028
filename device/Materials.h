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
// Measured barriers rarely follow the rule (the Fermi level is pinned by interface states),
// which is why the lab also takes a barrier typed by the user.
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

double barrierOnN(const Metal& metal, const Material& m);                 // φBn, eV
double barrierOnP(const Metal& metal, const Material& m, double kelvin);  // φBp, eV

}  // namespace device
