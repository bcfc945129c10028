#include "device/Materials.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "device/Constants.h"

namespace device {
namespace {

constexpr double cm3 = PerCubicCentimetre;

// Si, Ge and GaAs: S. M. Sze and K. K. Ng, Physics of Semiconductor Devices, 3rd ed. (Wiley,
// 2007), Appendix G "Properties of Ge, Si, and GaAs at 300 K" (εr, Nc, Nv, χ) and, for the
// band gap's temperature dependence, the Varshni parameters printed with the figure of the
// band gaps against temperature in chapter 1 (section 1.4.1, "Energy Bands"). Their
// Eg(300 K) (1.123, 0.663 and 1.422 eV) agree with the appendix's 1.12, 0.66 and 1.424 eV.
// The static εr (the appendix's "dielectric constant": 11.9, 16.2 and 12.9) is the one value
// both the lab window and kerunamo-lab use for each material; the main window's 11.8 is its
// own round figure for silicon, and the lab takes it for the material's value.
// 4H-SiC: the Ioffe Institute's semiconductor archive (NSM, "Silicon Carbide", basic
// parameters and band structure): εr 9.66, χ 3.17 eV, Nc = 3.25e15·T^1.5 and
// Nv = 4.8e15·T^1.5 cm^-3, Eg = 3.265 - 6.5e-4·T²/(T + 1300) eV (3.23 eV at 300 K).
constexpr Material table[] = {
    //  name     εr     Eg(0)   α         β      Nc(300)      Nv(300)      χ
    {"Si", 11.9, 1.169, 4.9e-4, 655, 2.8e19 * cm3, 2.65e19 * cm3, 4.05},
    {"Ge", 16.2, 0.7437, 4.774e-4, 235, 1.04e19 * cm3, 6.0e18 * cm3, 4.0},
    {"GaAs", 12.9, 1.519, 5.405e-4, 204, 4.7e17 * cm3, 9.0e18 * cm3, 4.07},
    {"4H-SiC", 9.66, 3.265, 6.5e-4, 1300, 1.69e19 * cm3, 2.49e19 * cm3, 3.17},
};

// Polycrystalline work functions: H. B. Michaelson, "The work function of the elements and
// its periodicity", J. Appl. Phys. 48 (1977) 4729, Table I (the preferred values).
constexpr Metal metalTable[] = {
    {"Al", 4.28}, {"Ag", 4.26}, {"Ti", 4.33}, {"W", 4.55}, {"Ni", 5.15}, {"Au", 5.1}, {"Pt", 5.65},
};

// Measured barrier heights at 300 K: S. M. Sze and K. K. Ng, Physics of Semiconductor Devices,
// 3rd ed. (Wiley, 2007), chapter 3 ("Metal-Semiconductor Contacts"), the table of measured
// Schottky-barrier heights (φBn on n-Ge, n-Si and n-GaAs, φBp on p-Si). Only pairs with a
// printed value are here: Ti, Ni and Pt on GaAs, Ti and Pt on Ge, Pt on p-Si and every metal
// on 4H-SiC are not, and take the rule (saying so) or, on p-type, Eg - φBn. For silicon
// φBn + φBp comes out near Eg (Ni 1.12, W 1.12, Au 1.14 eV), as a Fermi level pinned at the
// interface makes it; Al and Ag sit further off (1.30, 1.32 eV).
constexpr std::string_view SzeNg = "Sze & Ng";
constexpr MeasuredBarrier measuredTable[] = {
    {"Al", "Si", Doping::N, 0.72, SzeNg},   {"Al", "Si", Doping::P, 0.58, SzeNg},
    {"Al", "GaAs", Doping::N, 0.80, SzeNg}, {"Al", "Ge", Doping::N, 0.48, SzeNg},
    {"Ag", "Si", Doping::N, 0.78, SzeNg},   {"Ag", "Si", Doping::P, 0.54, SzeNg},
    {"Ag", "GaAs", Doping::N, 0.88, SzeNg}, {"Ag", "Ge", Doping::N, 0.54, SzeNg},
    {"Ti", "Si", Doping::N, 0.50, SzeNg},   {"Ti", "Si", Doping::P, 0.61, SzeNg},
    {"W", "Si", Doping::N, 0.67, SzeNg},    {"W", "Si", Doping::P, 0.45, SzeNg},
    {"W", "GaAs", Doping::N, 0.80, SzeNg},  {"W", "Ge", Doping::N, 0.48, SzeNg},
    {"Ni", "Si", Doping::N, 0.61, SzeNg},   {"Ni", "Si", Doping::P, 0.51, SzeNg},
    {"Ni", "Ge", Doping::N, 0.49, SzeNg},
    {"Au", "Si", Doping::N, 0.80, SzeNg},   {"Au", "Si", Doping::P, 0.34, SzeNg},
    {"Au", "GaAs", Doping::N, 0.90, SzeNg}, {"Au", "Ge", Doping::N, 0.59, SzeNg},
    {"Pt", "Si", Doping::N, 0.90, SzeNg},   {"Pt", "GaAs", Doping::N, 0.84, SzeNg},
};

// Ionisation energies: Sze & Ng (above), chapter 1, the figure of measured ionisation
// energies of impurities in Ge, Si and GaAs (section 1.5): Si: P 0.045, B 0.045 eV; Ge: P
// 0.012, B 0.010 eV; GaAs: Si (on a Ga site, a donor) 0.0058, Zn 0.031 eV. 4H-SiC: the Ioffe
// Institute's archive (NSM, "Silicon Carbide", impurities): N 0.061 eV on the hexagonal site
// (0.126 eV on the cubic one, which the lab's single level leaves out: cold 4H-SiC is shown
// somewhat more ionised than it is), Al 0.20 eV. Degeneracies gD = 2, gA = 4 (Sze & Ng,
// section 1.5.3, the ionised donors' and acceptors' densities).
// Mott densities: for P and B in Si the measured metal-insulator transitions, 3.74e18 cm^-3
// (T. F. Rosenbaum et al., Phys. Rev. B 27 (1983) 7509) and 4.06e18 cm^-3 (P. Dai, Y. Zhang,
// M. P. Sarachik, Phys. Rev. Lett. 66 (1991) 1914); for the others the Mott criterion
// Nc^(1/3)·a* = 0.26 (P. P. Edwards, M. J. Sienko, Phys. Rev. B 17 (1978) 2575) with the
// hydrogenic radius a* = q / (8π·ε·ΔE) = 0.720 nm·eV / (εr·ΔE), rounded to two figures.
constexpr std::string_view Ioffe = "Ioffe NSM";
constexpr Dopant dopantTable[] = {
    {"Si", Doping::N, "P", 0.045, 2, 3.74e18 * cm3, SzeNg},
    {"Si", Doping::P, "B", 0.045, 4, 4.06e18 * cm3, SzeNg},
    {"Ge", Doping::N, "P", 0.012, 2, 3.5e17 * cm3, SzeNg},
    {"Ge", Doping::P, "B", 0.010, 4, 2.0e17 * cm3, SzeNg},
    {"GaAs", Doping::N, "Si", 0.0058, 2, 2.0e16 * cm3, SzeNg},
    {"GaAs", Doping::P, "Zn", 0.031, 4, 3.0e18 * cm3, SzeNg},
    {"4H-SiC", Doping::N, "N", 0.061, 2, 9.6e18 * cm3, Ioffe},
    {"4H-SiC", Doping::P, "Al", 0.20, 4, 3.4e20 * cm3, Ioffe},
};

bool sameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

template <class T, std::size_t N>
const T* find(const T (&entries)[N], std::string_view name) {
  for (const T& e : entries)
    if (sameName(e.name, name)) return &e;
  return nullptr;
}

double densityScale(double kelvin) { return std::pow(kelvin / 300.0, 1.5); }

}  // namespace

std::span<const Material> materials() { return table; }
std::span<const Metal> metals() { return metalTable; }

const Material* findMaterial(std::string_view name) { return find(table, name); }
const Metal* findMetal(std::string_view name) { return find(metalTable, name); }

double bandGap(const Material& m, double kelvin) {
  return m.gapAtZero - m.varshniAlpha * kelvin * kelvin / (kelvin + m.varshniBeta);
}

double conductionDensity(const Material& m, double kelvin) {
  return m.conductionDensity300 * densityScale(kelvin);
}

double valenceDensity(const Material& m, double kelvin) {
  return m.valenceDensity300 * densityScale(kelvin);
}

double logIntrinsicDensity(const Material& m, double kelvin) {
  return 0.5 * (std::log(conductionDensity(m, kelvin)) + std::log(valenceDensity(m, kelvin))) -
         bandGap(m, kelvin) / (2 * thermalVoltage(kelvin));
}

double intrinsicDensity(const Material& m, double kelvin) {
  return std::exp(logIntrinsicDensity(m, kelvin));
}

std::span<const Dopant> dopants() { return dopantTable; }

const Dopant* findDopant(std::string_view material, Doping type) {
  for (const Dopant& d : dopantTable)
    if (d.type == type && sameName(d.material, material)) return &d;
  return nullptr;
}

double ionisedFraction(const Dopant& d, double density, double carriers, double bandDensity, double kelvin) {
  if (density >= d.mottDensity) return 1;
  // exp(ΔE/kT) overflows past ΔE/kT = 709 (Al in 4H-SiC needs kT below 0.28 meV, 3 K): in logs.
  const double log = std::log(d.degeneracy * carriers / bandDensity) + d.ionisationEnergy / thermalVoltage(kelvin);
  if (log > 700) return 0;
  return 1 / (1 + std::exp(log));
}

std::span<const MeasuredBarrier> measuredBarriers() { return measuredTable; }

const MeasuredBarrier* findMeasuredBarrier(std::string_view metal, std::string_view material, Doping doping) {
  for (const MeasuredBarrier& b : measuredTable)
    if (b.doping == doping && sameName(b.metal, metal) && sameName(b.material, material)) return &b;
  return nullptr;
}

Barrier barrier(const Metal& metal, const Material& m, Doping doping, BarrierRule rule, double kelvin) {
  if (rule == BarrierRule::Measured) {
    if (const MeasuredBarrier* b = findMeasuredBarrier(metal.name, m.name, doping))
      return {b->height, BarrierOrigin::Measured, b->source};
    // The holes' barrier is often quoted as what the electrons' leaves of the gap: the two
    // add up to Eg when the interface pins the metal's Fermi level (Sze & Ng, chapter 3).
    if (doping == Doping::P)
      if (const MeasuredBarrier* b = findMeasuredBarrier(metal.name, m.name, Doping::N))
        return {bandGap(m, kelvin) - b->height, BarrierOrigin::MeasuredOnN, b->source};
  }
  const double height = doping == Doping::N ? barrierOnN(metal, m) : barrierOnP(metal, m, kelvin);
  return {height, rule == BarrierRule::Measured ? BarrierOrigin::NoneMeasured : BarrierOrigin::SchottkyMott, {}};
}

double barrierOnN(const Metal& metal, const Material& m) {
  return metal.workFunction - m.electronAffinity;
}

double barrierOnP(const Metal& metal, const Material& m, double kelvin) {
  return m.electronAffinity + bandGap(m, kelvin) - metal.workFunction;
}

}  // namespace device
