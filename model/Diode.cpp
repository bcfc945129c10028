/*
 * Computes depletion widths and capacitance from the exported factors, so a displayed factor and
 * the result share one expression. The barrier comes first, then a width from it, then the
 * capacitance from that width; the barrier must be positive, as its root is later a divisor.
 */
#include "model/Diode.h"

namespace model {

Real barrier(const DeviceParameters& d, std::optional<double> voltage) {
  if (!voltage) return d.diffusionPotential;
  // The cast makes the subtraction itself run in Real.
  return static_cast<Real>(d.diffusionPotential) - *voltage;
}

Real twiceEpsilonOverCharge(const DeviceParameters& d) {
  return Real{2} * d.relativePermittivity * d.vacuumPermittivity / d.elementaryCharge;
}

Real nSideShare(const DeviceParameters& d) {
  const Real nd = d.donorDensity;
  const Real na = d.acceptorDensity;
  return na / ((na + nd) * nd);
}

Real pSideShare(const DeviceParameters& d) {
  const Real nd = d.donorDensity;
  const Real na = d.acceptorDensity;
  return nd / ((na + nd) * na);
}

Real schottkyFactor(const DeviceParameters& d, double density) {
  return ((Real{2} * d.relativePermittivity) * d.vacuumPermittivity) /
         (static_cast<Real>(d.elementaryCharge) * density);
}

Real areaPermittivity(const DeviceParameters& d) {
  return (static_cast<Real>(d.area) * d.vacuumPermittivity) * d.relativePermittivity;
}

PnWidths pnWidths(const DeviceParameters& d, Real barrier) {
  PnWidths w;
  // With NA = 10 ND the two shares differ by 100, so the n side is ten times wider.
  w.n = sqrt(nSideShare(d) * twiceEpsilonOverCharge(d) * barrier);
  w.p = sqrt(pSideShare(d) * twiceEpsilonOverCharge(d) * barrier);
  return w;
}

Real schottkyWidth(const DeviceParameters& d, double density, Real barrier) {
  return sqrt(schottkyFactor(d, density) * barrier);
}

Real capacitance(const DeviceParameters& d, Real width) { return areaPermittivity(d) / width; }

double widthPixels(Real widthMetres) {
  const double pixels = static_cast<double>(widthMetres * 1e9 * 0.1);
  // 250 nm gives 25 pixels; 4 nm gives 0.4, raised to 1.
  return pixels < 1.0 ? 1.0 : pixels;
}

int potentialShift(double diffusionPotential) {
  // In extended precision 0.7 V stays just under 70 and gives 69; a double product would round to
  // 70.
  return truncateToPixels(static_cast<Real>(diffusionPotential) * 100);
}

}  // namespace model
