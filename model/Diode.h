#pragma once
// Depletion approximation for an abrupt pn homojunction and for a Schottky contact:
//
//   xn = sqrt( NA / ((NA + ND) ND) * (2 εr ε0 / q) * (Vd - V) )
//   xp = sqrt( ND / ((NA + ND) NA) * (2 εr ε0 / q) * (Vd - V) )
//   W  = sqrt( (2 εr ε0) / (q N) * (Vd - V) )          (Schottky, one-sided)
//   C  = S ε0 εr / w                                     (w = xn + xp, or W)
//
// where xn and xp are the depletion widths on the n and p side (m), W the width in the
// semiconductor of a Schottky contact, N its density (m^-3), ND and NA the donor and
// acceptor densities (m^-3), εr the relative and ε0 the vacuum permittivity (F/m), q the
// elementary charge (C), Vd the diffusion potential and V the applied voltage (V, positive
// forward; V = 0 at equilibrium), S the area (m^2) and C the capacitance (F).
//
// All inputs are the stored members in SI units (doubles); every expression is evaluated
// in extended precision, in the factor order the results are known by.
#include <optional>

#include "model/Real.h"

namespace model {

inline constexpr double ElementaryCharge = 1.602e-19;   // C
inline constexpr double VacuumPermittivity = 8.854e-12;  // F/m

struct DeviceParameters {
  double area = 0;                  // m^2
  double relativePermittivity = 0;  // 1
  double diffusionPotential = 0;    // V
  double donorDensity = 0;          // m^-3
  double acceptorDensity = 0;       // m^-3
  double vacuumPermittivity = VacuumPermittivity;  // F/m
  double elementaryCharge = ElementaryCharge;      // C
};

struct PnWidths {
  Real n = 0;  // n-side depletion width, m
  Real p = 0;  // p-side depletion width, m
  Real total() const { return n + p; }
};

// The voltage across the depletion layer: Vd at equilibrium (no `voltage`), Vd - V formed in
// extended precision under an applied V.
Real barrier(const DeviceParameters& d, std::optional<double> voltage);

// The factors the widths and the capacitance are formed from. The teaching pages write each
// of them out with the student's numbers, so they are exported rather than re-derived there:
// the working then shows the very intermediate values a press computes.
//
// 2·εr·ε0/q, the common factor of both pn widths, 1/(V·m).
Real twiceEpsilonOverCharge(const DeviceParameters& d);
// NA/((NA + ND)·ND) and ND/((NA + ND)·NA): the share of the n and of the p side, m^3.
Real nSideShare(const DeviceParameters& d);
Real pSideShare(const DeviceParameters& d);
// 2·εr·ε0/(q·N), the factor of a Schottky contact's width for its `density` N, m^2/V.
Real schottkyFactor(const DeviceParameters& d, double density);
// S·ε0·εr, the numerator of the parallel-plate capacitance, F·m.
Real areaPermittivity(const DeviceParameters& d);

// `barrier` is the voltage across the depletion layer: Vd at equilibrium, Vd - V biased.
PnWidths pnWidths(const DeviceParameters& d, Real barrier);

// One-sided width of a Schottky contact into a semiconductor of `density` (m^-3).
Real schottkyWidth(const DeviceParameters& d, double density, Real barrier);

// Parallel-plate capacitance S·ε0·εr / W in farads.
Real capacitance(const DeviceParameters& d, Real width);

// Width in drawing pixels (10 nm per pixel), never narrower than one pixel.
double widthPixels(Real widthMetres);

// Vd × 100, truncated toward zero.
int potentialShift(double diffusionPotential);

inline Real toNanometres(Real metres) { return metres * 1e9; }
inline Real toPicofarads(Real farads) { return farads * 1e12; }

}  // namespace model
