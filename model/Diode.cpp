#include "model/Diode.h"

namespace model {

namespace {
// 2 · εr · ε0 / q, the common factor of both widths.
Real twiceEpsilonOverCharge(const DeviceParameters& d) {
  return Real{2} * d.relativePermittivity * d.vacuumPermittivity / d.elementaryCharge;
}
}  // namespace

PnWidths pnWidths(const DeviceParameters& d, Real barrier) {
  const Real nd = d.donorDensity;
  const Real na = d.acceptorDensity;
  PnWidths w;
  w.n = sqrt(na / ((na + nd) * nd) * twiceEpsilonOverCharge(d) * barrier);
  w.p = sqrt(nd / ((na + nd) * na) * twiceEpsilonOverCharge(d) * barrier);
  return w;
}

Real schottkyWidth(const DeviceParameters& d, double density, Real barrier) {
  return sqrt(((Real{2} * d.relativePermittivity) * d.vacuumPermittivity) /
              (static_cast<Real>(d.elementaryCharge) * density) * barrier);
}

Real capacitance(const DeviceParameters& d, Real width) {
  return (static_cast<Real>(d.area) * d.vacuumPermittivity) * d.relativePermittivity / width;
}

double widthPixels(Real widthMetres) {
  const double pixels = static_cast<double>(widthMetres * 1e9 * 0.1);
  return pixels < 1.0 ? 1.0 : pixels;
}

int potentialShift(double diffusionPotential) {
  return truncateToPixels(static_cast<Real>(diffusionPotential) * 100);
}

}  // namespace model
