#include "device/Limits.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "device/Constants.h"
#include "device/Materials.h"
#include "device/Transport.h"

namespace device {

double fermiDiracHalfOverBoltzmann(double eta) {
  // With t = u²: F½(η)·e^-η = (4/√π)·∫0^∞ u² / (e^η + e^(u²)) du, which neither overflows for a
  // heavily degenerate side nor loses its digits far below the band edge. Simpson's rule on a
  // span that ends where the integrand has fallen by e^-40.
  const double end = std::sqrt(std::max(eta, 0.0) + 40);
  constexpr int Intervals = 400;
  const double h = end / Intervals;
  const double e = std::exp(eta);
  double sum = 0;
  for (int i = 0; i <= Intervals; ++i) {
    const double u = i * h;
    const double f = u * u / (e + std::exp(u * u));
    sum += f * (i == 0 || i == Intervals ? 1 : (i % 2 ? 4 : 2));
  }
  return 4 / std::sqrt(std::numbers::pi) * sum * h / 3;
}

double boltzmannError(double density, double effective) {
  if (!(density > 0)) return 0;
  return 1 / fermiDiracHalfOverBoltzmann(std::log(density / effective)) - 1;
}

namespace {

// A side of the drift–diffusion solution: its nodes from x = 0 outward to its contact.
struct Side {
  const std::vector<double>* majority;
  const std::vector<double>* minority;
  const std::vector<double>* level;  // the majority carriers' quasi-Fermi level, eV
  double doping;
  double neutral;  // the neutral region's majority density, which marks the edge
  const MobilityModel* mobility;
  int step;  // -1 toward the n contact at x < 0, +1 toward the p contact
};

struct SideLimits {
  double injection = 0, drop = 0, resistance = 0, length = 0;
};

SideLimits sideLimits(const CurrentSolution& s, std::size_t junction, const Side& side, double kelvin) {
  SideLimits result;
  const auto& c = *side.majority;
  const std::ptrdiff_t last = side.step < 0 ? 0 : static_cast<std::ptrdiff_t>(s.x.size()) - 1;
  std::ptrdiff_t edge = static_cast<std::ptrdiff_t>(junction);
  while (edge != last && !(c[edge] >= 0.5 * side.neutral)) edge += side.step;
  if (!(c[edge] >= 0.5 * side.neutral)) return result;
  // Against the majority carriers the neutral region holds, not the doping: in a cold crystal
  // most dopants keep their carriers, and injected carriers rival those that are free long
  // before they rival the dopants.
  result.injection = (*side.minority)[edge] / side.neutral;
  result.drop = std::abs((*side.level)[edge] - (*side.level)[last]);
  result.length = std::abs(s.x[last] - s.x[edge]);
  const double mu = mobility(*side.mobility, side.doping, kelvin);
  for (std::ptrdiff_t k = edge; k != last; k += side.step) {
    const std::ptrdiff_t next = k + side.step;
    const double dx = std::abs(s.x[next] - s.x[k]);
    result.resistance += dx / 2 * (1 / c[k] + 1 / c[next]) / (ElementaryCharge * mu);
  }
  return result;
}

}  // namespace

ModelLimits modelLimits(const Junction& j, const CurrentSolution* current, Ionisation ionisation) {
  ModelLimits m;
  const bool hasN = j.analysis != Analysis::MetalP, hasP = j.analysis != Analysis::MetalN;
  m.intrinsicDensity = std::exp(logIntrinsicDensity(j));
  m.lighterDoping = hasN && hasP ? std::min(j.donorDensity, j.acceptorDensity) : hasN ? j.donorDensity : j.acceptorDensity;
  m.intrinsic = m.intrinsicDensity >= IntrinsicFraction * m.lighterDoping;
  if (hasN) m.nSideError = boltzmannError(j.donorDensity, conductionDensity(j.material, j.temperature));
  if (hasP) m.pSideError = boltzmannError(j.acceptorDensity, valenceDensity(j.material, j.temperature));
  m.degenerate = std::max(m.nSideError, m.pSideError) > DegenerateError;
  m.temperature = j.temperature;
  m.ionisation = ionisation;
  if (hasN)
    m.donorsIonised = neutralRegion(j.material, j.temperature, j.donorDensity, 0).ionisedDonors / j.donorDensity;
  if (hasP)
    m.acceptorsIonised =
        neutralRegion(j.material, j.temperature, 0, j.acceptorDensity).ionisedAcceptors / j.acceptorDensity;
  m.frozenOut = std::min(m.donorsIonised, m.acceptorsIonised) < FrozenFraction;
  if (!current || current->x.empty()) return m;

  const CurrentSolution& s = *current;
  m.voltage = s.voltage;
  // x = 0 is the junction or the metal's surface: the node nearest it.
  const auto at = std::min_element(s.x.begin(), s.x.end(), [](double a, double b) { return std::abs(a) < std::abs(b); });
  const auto junction = static_cast<std::size_t>(at - s.x.begin());
  const Transport& t = transport(j.material);
  auto add = [&](const SideLimits& side) {
    m.injection = std::max(m.injection, side.injection);
    m.neutralDrop += side.drop;
    m.neutralResistance += side.resistance;
  };
  if (hasN) {
    const SideLimits n = sideLimits(
        s, junction, {&s.n, &s.p, &s.efn, j.donorDensity, neutralMajority(s, j, Doping::N), &t.electrons, -1},
        j.temperature);
    add(n);
    m.nSideNeutral = n.length;
  }
  if (hasP) {
    const SideLimits p = sideLimits(
        s, junction, {&s.p, &s.n, &s.efp, j.acceptorDensity, neutralMajority(s, j, Doping::P), &t.holes, +1},
        j.temperature);
    add(p);
    m.pSideNeutral = p.length;
  }
  // High injection and a series drop are what forward bias brings; under reverse bias the
  // minority carriers are drawn out and the current is the small saturation one.
  if (s.voltage > 0) {
    m.highInjection = m.injection >= HighInjectionFraction;
    m.seriesLimited = m.neutralDrop >= SeriesFraction * s.voltage;
  }
  return m;
}

}  // namespace device
