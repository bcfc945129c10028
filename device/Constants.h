#pragma once
// The physical constants of the lab, written down once. The main window keeps the rounded
// values its results have always been computed with (model/Diode.h); the lab, which solves
// the electrostatics itself, takes the 2018 CODATA set (q and k exact since the 2019
// redefinition of the SI, ε0 measured, relative uncertainty 1.5e-10).
namespace device {

inline constexpr double ElementaryCharge = 1.602176634e-19;     // q, C (exact)
inline constexpr double Boltzmann = 1.380649e-23;               // k, J/K (exact)
inline constexpr double VacuumPermittivity = 8.8541878128e-12;  // ε0, F/m

// Densities are entered and printed per cubic centimetre; everything inside is per m^3.
inline constexpr double PerCubicCentimetre = 1e6;  // m^-3 in one cm^-3

// The thermal voltage Vt = k·T/q in volts (kT in electronvolts) at `kelvin`.
inline constexpr double thermalVoltage(double kelvin) { return Boltzmann * kelvin / ElementaryCharge; }

}  // namespace device
