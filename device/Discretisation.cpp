#include "device/Discretisation.h"

#include <algorithm>
#include <cmath>

#include "device/Constants.h"
#include "device/Materials.h"

namespace device {

Discretisation::Discretisation(const Junction& j, double lowestVoltage, int refinement, NeutralRegions least,
                               Ionisation ion)
    : junction(j), ionisation(ion) {
  vt = device::thermalVoltage(j.temperature);
  builtIn = builtInPotential(j, ion);
  logNi = logIntrinsicDensity(j);
  logNc = std::log(conductionDensity(j.material, j.temperature));
  logNv = std::log(valenceDensity(j.material, j.temperature));
  const bool nSide = j.analysis != Analysis::MetalP, pSide = j.analysis != Analysis::MetalN;
  reference = std::max(nSide ? j.donorDensity : 0.0, pSide ? j.acceptorDensity : 0.0);
  debye = debyeLength(j, reference);
  logRatio = logNi - std::log(reference);
  cathode = j.analysis == Analysis::MetalP ? Contact::Schottky : Contact::Ohmic;
  anode = j.analysis == Analysis::MetalN ? Contact::Schottky : Contact::Ohmic;
  neutralElectrons = j.donorDensity;
  neutralHoles = j.acceptorDensity;
  cathodeNeutral = neutralPotential(j.donorDensity, logNi);
  anodeNeutral = -neutralPotential(j.acceptorDensity, logNi);
  if (ion == Ionisation::Incomplete) {
    // A frozen-out neutral region screens a disturbance over a longer length than its doping's
    // Debye length L: what answers it is the free carriers and the dopants' change of charge,
    // n + ND·f·(1 - f) (and the mirror for holes) instead of ND, so the field's tail reaches
    // L·sqrt(ND / that) into it. The mesh ends each side 24 L past the fine part near the
    // layer, the tail's e^-24 when L is its scale; a side whose tail reaches more than 10 %
    // farther asks for the length that keeps e^-24 (else the contact's neutrality fails).
    const Depletion widest = depletion(j, builtIn, std::min(lowestVoltage, 0.0)).value_or(Depletion{});
    const auto lengthen = [&](double density, double screening, double width, double& side) {
      const double stretch = std::sqrt(density / screening);
      if (stretch > 1.1) side = std::max(side, width + (6 + 24 * stretch) * debyeLength(j, density));
    };
    if (nSide) {
      const NeutralRegion r = neutralRegion(j.material, j.temperature, j.donorDensity, 0, ion);
      neutralElectrons = r.electrons;
      cathodeNeutral = r.potential;
      const double f = r.ionisedDonors / j.donorDensity;
      lengthen(j.donorDensity, r.electrons + r.holes + j.donorDensity * f * (1 - f), widest.nSide, least.nSide);
    }
    if (pSide) {
      const NeutralRegion r = neutralRegion(j.material, j.temperature, 0, j.acceptorDensity, ion);
      neutralHoles = r.holes;
      anodeNeutral = r.potential;
      const double f = r.ionisedAcceptors / j.acceptorDensity;
      lengthen(j.acceptorDensity, r.electrons + r.holes + j.acceptorDensity * f * (1 - f), widest.pSide, least.pSide);
    }
  }
  // Otherwise the mesh follows the depletion approximation's widths with the doping all
  // ionised: inside the layer there are no carriers for the dopants to hold, so that is what it
  // holds even in the cold; only Vbi, where the layer ends, follows the neutral regions.
  mesh = makeMesh(j, builtIn, lowestVoltage, refinement, least);

  const std::size_t count = size();
  h.resize(count - 1);
  cellDoping.resize(count - 1);
  for (std::size_t k = 0; k + 1 < count; ++k) {
    h[k] = (mesh.x[k + 1] - mesh.x[k]) / debye;
    const bool nCell = k < mesh.junction;  // cells left of x = 0 are n-type
    cellDoping[k] = nCell ? j.donorDensity / reference : -j.acceptorDensity / reference;
  }
  box.assign(count, 0);
  boxDoping.assign(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) {
      box[i] += h[i - 1] / 2;
      boxDoping[i] += cellDoping[i - 1] * h[i - 1] / 2;
    }
    if (i + 1 < count) {
      box[i] += h[i] / 2;
      boxDoping[i] += cellDoping[i] * h[i] / 2;
    }
  }
  if (ion == Ionisation::Complete) return;

  const auto factor = [&](Doping type, double density, double bandDensity) {
    const Dopant* d = findDopant(j.material.name, type);
    if (!d || density >= d->mottDensity) return 0.0;
    return std::exp(std::min(std::log(d->degeneracy * reference / bandDensity) + d->ionisationEnergy / vt, 700.0));
  };
  donorFactor = nSide ? factor(Doping::N, j.donorDensity, std::exp(logNc)) : 0;
  acceptorFactor = pSide ? factor(Doping::P, j.acceptorDensity, std::exp(logNv)) : 0;
  boxDonors.assign(count, 0);
  boxAcceptors.assign(count, 0);
  for (std::size_t i = 0; i < count; ++i)
    for (const std::size_t k : {i - 1, i}) {
      if (k >= count - 1) continue;  // i - 1 wraps at i = 0, i is no cell at the last node
      (k < mesh.junction ? boxDonors : boxAcceptors)[i] += std::abs(cellDoping[k]) * h[k] / 2;
    }
}

double Discretisation::dopingEnergy(std::size_t i, double u, double n, double p) const {
  if (ionisation == Ionisation::Complete) return -boxDoping[i] * u;
  double e = 0;
  if (boxDonors[i] != 0) e -= boxDonors[i] * (u - std::log1p(donorFactor * n));
  if (boxAcceptors[i] != 0) e += boxAcceptors[i] * (u + std::log1p(acceptorFactor * p));
  return e;
}

double Discretisation::cathodePotential() const {
  if (cathode == Contact::Schottky) return junction.barrier / vt - (logNv - logNi);
  return cathodeNeutral;
}

double Discretisation::anodePotential(double volts) const {
  const double applied = volts / vt;
  if (anode == Contact::Schottky) return applied - junction.barrier / vt + (logNc - logNi);
  return applied + anodeNeutral;
}

BandEdges Discretisation::bandEdges(double u) const {
  BandEdges b;
  b.psi = u * vt;
  b.ei = -b.psi;
  b.ec = b.ei + vt * (logNc - logNi);
  b.ev = b.ei - vt * (logNv - logNi);
  return b;
}

}  // namespace device
