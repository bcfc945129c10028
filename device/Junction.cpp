#include "device/Junction.h"

#include <algorithm>
#include <cmath>

#include "device/Constants.h"

namespace device {

Fault check(const Junction& j, Ionisation ionisation) {
  if (!(j.temperature >= LowestTemperature && j.temperature <= HighestTemperature)) return Fault::Temperature;
  const auto density = [](double n) { return n >= LowestDensity && n <= HighestDensity; };
  const bool needsA = j.analysis != Analysis::MetalN, needsD = j.analysis != Analysis::MetalP;
  if ((needsA && !density(j.acceptorDensity)) || (needsD && !density(j.donorDensity)))
    return Fault::Density;
  if (!(j.material.relativePermittivity >= 1 && j.material.relativePermittivity <= HighestPermittivity))
    return Fault::Permittivity;
  if (j.analysis != Analysis::Pn &&
      !(j.barrier > 0 && j.barrier < bandGap(j.material, j.temperature)))
    return Fault::Barrier;
  if (!(builtInPotential(j, ionisation) > 0)) return Fault::NoDepletionLayer;
  return Fault::None;
}

double logIntrinsicDensity(const Junction& j) {
  return logIntrinsicDensity(j.material, j.temperature);
}

double tailCorrection(const Junction& j) {
  return (j.analysis == Analysis::Pn ? 2 : 1) * thermalVoltage(j.temperature);
}

double permittivity(const Junction& j) { return j.material.relativePermittivity * VacuumPermittivity; }

double neutralPotential(double netDoping, double logNi) {
  if (netDoping == 0) return 0;
  const double sign = netDoping > 0 ? 1 : -1;
  // asinh(a) = ln(2a) + 1/(4a²) - ...: beyond a = e^20 the series term is below rounding.
  const double logHalf = std::log(std::abs(netDoping) / 2) - logNi;
  if (logHalf > 20) return sign * (logHalf + std::log(2.0));
  return sign * std::asinh(std::exp(logHalf));
}

double pnBuiltInPotential(double na, double nd, double ni, double vt) {
  const double logNi = std::log(ni);
  return vt * (neutralPotential(nd, logNi) + neutralPotential(na, logNi));
}

double builtInPotential(const Junction& j) {
  const double vt = thermalVoltage(j.temperature);
  const double logNi = logIntrinsicDensity(j);
  switch (j.analysis) {
    case Analysis::Pn:
      return vt * (neutralPotential(j.donorDensity, logNi) + neutralPotential(j.acceptorDensity, logNi));
    case Analysis::MetalN:
      // ln(Nc/n0) = ln(Nc/ni) - ln(n0/ni), and ln(n0/ni) is the neutral potential.
      return j.barrier - vt * (std::log(conductionDensity(j.material, j.temperature)) - logNi -
                               neutralPotential(j.donorDensity, logNi));
    case Analysis::MetalP:
      return j.barrier - vt * (std::log(valenceDensity(j.material, j.temperature)) - logNi -
                               neutralPotential(j.acceptorDensity, logNi));
  }
  return 0;
}

NeutralRegion neutralRegion(const Material& m, double kelvin, double donors, double acceptors,
                            Ionisation ionisation) {
  const double logNi = logIntrinsicDensity(m, kelvin);
  const double nc = conductionDensity(m, kelvin), nv = valenceDensity(m, kelvin);
  const Dopant* donor = ionisation == Ionisation::Incomplete ? findDopant(m.name, Doping::N) : nullptr;
  const Dopant* acceptor = ionisation == Ionisation::Incomplete ? findDopant(m.name, Doping::P) : nullptr;
  NeutralRegion r;
  // The net charge at the potential u (in Vt): it falls as u rises (fewer holes and ionised
  // donors, more electrons and ionised acceptors), so the neutral u is bracketed and halved.
  const auto charge = [&](double u, NeutralRegion& at) {
    at.potential = u;
    at.electrons = std::exp(logNi + u);
    at.holes = std::exp(logNi - u);
    at.ionisedDonors = donors * (donor ? ionisedFraction(*donor, donors, at.electrons, nc, kelvin) : 1);
    at.ionisedAcceptors = acceptors * (acceptor ? ionisedFraction(*acceptor, acceptors, at.holes, nv, kelvin) : 1);
    return at.holes + at.ionisedDonors - at.electrons - at.ionisedAcceptors;
  };
  // With every dopant ionised the neutral potential lies within |ln(N / ni)| + 1 of zero;
  // fewer ionised only bring it closer. ln(n) stays within a double's range at either end.
  const double bound = std::abs(std::log(std::max({donors, acceptors, 1.0})) - logNi) + 2;
  double low = -bound, high = bound;
  for (int i = 0; i < 200 && low < high; ++i) {
    const double mid = 0.5 * (low + high);
    if (mid == low || mid == high) break;
    NeutralRegion at;
    (charge(mid, at) > 0 ? low : high) = mid;
  }
  charge(0.5 * (low + high), r);
  return r;
}

double builtInPotential(const Junction& j, Ionisation ionisation) {
  if (ionisation == Ionisation::Complete) return builtInPotential(j);
  const double vt = thermalVoltage(j.temperature);
  const double logNi = logIntrinsicDensity(j);
  switch (j.analysis) {
    case Analysis::Pn:
      return vt * (neutralRegion(j.material, j.temperature, j.donorDensity, 0).potential -
                   neutralRegion(j.material, j.temperature, 0, j.acceptorDensity).potential);
    case Analysis::MetalN:
      return j.barrier - vt * (std::log(conductionDensity(j.material, j.temperature)) - logNi -
                               neutralRegion(j.material, j.temperature, j.donorDensity, 0).potential);
    case Analysis::MetalP:
      return j.barrier - vt * (std::log(valenceDensity(j.material, j.temperature)) - logNi +
                               neutralRegion(j.material, j.temperature, 0, j.acceptorDensity).potential);
  }
  return 0;
}

std::optional<Depletion> depletion(const Junction& j, double builtIn, double voltage, double lowering) {
  const double across = builtIn - voltage - lowering;
  if (!(across > 0)) return std::nullopt;
  const double eps = permittivity(j);
  const double na = j.acceptorDensity, nd = j.donorDensity;
  double effective = 0;  // Neff
  switch (j.analysis) {
    case Analysis::Pn: effective = na * nd / (na + nd); break;
    case Analysis::MetalN: effective = nd; break;
    case Analysis::MetalP: effective = na; break;
  }
  Depletion d;
  d.width = std::sqrt(2 * eps * across / (ElementaryCharge * effective));
  switch (j.analysis) {
    case Analysis::Pn:
      d.nSide = d.width * na / (na + nd);
      d.pSide = d.width * nd / (na + nd);
      break;
    case Analysis::MetalN: d.nSide = d.width; break;
    case Analysis::MetalP: d.pSide = d.width; break;
  }
  d.peakField = ElementaryCharge * effective * d.width / eps;
  d.capacitance = eps / d.width;
  return d;
}

}  // namespace device
