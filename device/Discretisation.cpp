#include "device/Discretisation.h"

#include <algorithm>
#include <cmath>

#include "device/Constants.h"
#include "device/Materials.h"

namespace device {

Discretisation::Discretisation(const Junction& j, double lowestVoltage, int refinement, NeutralRegions least)
    : junction(j) {
  vt = device::thermalVoltage(j.temperature);
  builtIn = builtInPotential(j);
  logNi = logIntrinsicDensity(j);
  logNc = std::log(conductionDensity(j.material, j.temperature));
  logNv = std::log(valenceDensity(j.material, j.temperature));
  const bool nSide = j.analysis != Analysis::MetalP, pSide = j.analysis != Analysis::MetalN;
  reference = std::max(nSide ? j.donorDensity : 0.0, pSide ? j.acceptorDensity : 0.0);
  debye = debyeLength(j, reference);
  logRatio = logNi - std::log(reference);
  cathode = j.analysis == Analysis::MetalP ? Contact::Schottky : Contact::Ohmic;
  anode = j.analysis == Analysis::MetalN ? Contact::Schottky : Contact::Ohmic;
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
}

double Discretisation::cathodePotential() const {
  if (cathode == Contact::Schottky) return junction.barrier / vt - (logNv - logNi);
  return neutralPotential(junction.donorDensity, logNi);
}

double Discretisation::anodePotential(double volts) const {
  const double applied = volts / vt;
  if (anode == Contact::Schottky) return applied - junction.barrier / vt + (logNc - logNi);
  return applied - neutralPotential(junction.acceptorDensity, logNi);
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
