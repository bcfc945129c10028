#include "model/Profile.h"

namespace model {

namespace {

// Gauss's law from each neutral edge inwards, and the potential integrated from the right.
void integrate(DepletionProfile& p) {
  p.fieldLeft = p.rhoLeft * p.left / p.epsilon;
  p.fieldRight = -p.rhoRight * p.right / p.epsilon;
  p.junctionPotential = -p.rhoRight * p.right * p.right / (2 * p.epsilon);
  p.bulkPotential = p.junctionPotential + p.rhoLeft * p.left * p.left / (2 * p.epsilon);
}

}  // namespace

DepletionProfile pnProfile(const DeviceParameters& d, const PnWidths& w) {
  const double q = d.elementaryCharge;
  DepletionProfile p;
  p.epsilon = d.relativePermittivity * d.vacuumPermittivity;
  p.left = static_cast<double>(w.n);
  p.right = static_cast<double>(w.p);
  p.rhoLeft = q * d.donorDensity;
  p.rhoRight = -q * d.acceptorDensity;
  integrate(p);
  return p;
}

DepletionProfile contactProfile(const DeviceParameters& d, bool acceptorSide, Real width) {
  const double q = d.elementaryCharge;
  DepletionProfile p;
  p.epsilon = d.relativePermittivity * d.vacuumPermittivity;
  if (acceptorSide) {
    p.right = static_cast<double>(width);
    p.rhoRight = -q * d.acceptorDensity;
  } else {
    p.left = static_cast<double>(width);
    p.rhoLeft = q * d.donorDensity;
  }
  integrate(p);
  return p;
}

// Within the layer the field falls linearly and the potential quadratically to the neutral
// edge; written with the values at the junction, which a plot draws from as well.
DepletionPoint depletionAt(const DepletionProfile& p, double x) {
  if (x < -p.left) return {0, 0, p.bulkPotential};
  if (x <= 0 && p.left > 0) {
    const double t = (x + p.left) / p.left;  // 0 at the edge, 1 at the junction
    return {p.rhoLeft, p.fieldLeft * t, p.bulkPotential - (p.bulkPotential - p.junctionPotential) * t * t};
  }
  if (x <= 0) return {0, 0, p.junctionPotential};  // inside the metal
  if (x <= p.right) {
    const double t = (p.right - x) / p.right;  // 1 at the junction, 0 at the edge
    return {p.rhoRight, p.fieldRight * t, p.junctionPotential * t * t};
  }
  return {0, 0, 0};
}

}  // namespace model
