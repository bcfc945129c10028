#include "device/Mesh.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "device/Constants.h"

namespace device {
namespace {

struct Side {
  double debye = 0;      // L, m
  double screening = 0;  // Ls, the Debye length of the carriers the side holds, m (<= L)
  double heavy = 0;      // Lmin, m
  double climb = 0;      // Vt/Emax, m
  double thin = 1;       // t
  double fine = 0;       // L/b, m
  double edge = 0;       // s0 = w0 + 2·L, m
  double width0 = 0;     // w0, m
  double fieldScale = 0; // Vt/E0, m (0: no field term)
  double fineEnd = 0;    // s1, m
  double length = 0;     // m
  double fieldEnd = 0;   // s1 + 24·L, m: beyond it only the diffusion of minority carriers
  double coarsest = 0;   // the largest spacing beyond fieldEnd, m (0: no extension)

  double spacing(double s) const {
    const double beyond = 0.2 * std::max(0.0, s - fineEnd);
    const double own = std::min(fine + 0.03 * std::max(0.0, s - edge), std::max(fine, screening / 3)) + beyond;
    const double field = fieldScale > 0 && s < width0 ? fieldScale / (1 - s / width0) : HUGE_VAL;
    double cap = 2 * debye;
    if (coarsest > cap && s > fieldEnd) cap = std::min(coarsest, cap + 0.2 * (s - fieldEnd));
    return std::min({thin * (std::min(heavy / 8, climb / 4) + 0.045 * s + beyond), thin * own, field, cap});
  }
};

// Distances from the junction of the side's nodes, 0 first: the mapping σ(s) = ∫ds/h is
// tabulated finely (steps of h/64, trapezoids of 1/h, whose error is far below the
// spacing's own) and inverted by interpolation, the same table for every refinement.
std::vector<double> sideNodes(const Side& side, int refinement) {
  std::vector<double> s{0}, sigma{0};
  while (s.back() < side.length) {
    const double a = s.back();
    const double b = std::min(side.length, a + side.spacing(a) / 64);
    sigma.push_back(sigma.back() + (b - a) * 0.5 * (1 / side.spacing(a) + 1 / side.spacing(b)));
    s.push_back(b);
  }
  const std::size_t cells = static_cast<std::size_t>(refinement) *
                            static_cast<std::size_t>(std::ceil(sigma.back()));
  std::vector<double> nodes(cells + 1);
  std::size_t k = 0;
  for (std::size_t i = 0; i <= cells; ++i) {
    const double target = sigma.back() * static_cast<double>(i) / static_cast<double>(cells);
    while (k + 2 < sigma.size() && sigma[k + 1] < target) ++k;
    const double t = (target - sigma[k]) / (sigma[k + 1] - sigma[k]);
    nodes[i] = s[k] + std::clamp(t, 0.0, 1.0) * (s[k + 1] - s[k]);
  }
  nodes.front() = 0;
  nodes.back() = side.length;
  return nodes;
}

// How much finer than the doping's L a nearly intrinsic side may be spaced: deeper into the
// intrinsic range (germanium at 1000 K on 1e14 cm^-3 would want 350 times) a side would take
// tens of thousands of nodes and an I-V sweep from -50 V some ten seconds, for a junction the
// lab already says is gone; an eighth keeps that run under 2 s even at --refine 8, and C(V)
// within 0.1 % of the converged curve where the limit binds (GaAs at 977 K, 3.05e14 cm^-3).
constexpr double IntrinsicSpacingLimit = 8;

// The Debye length of the electrons and holes a side of doping `density` holds (m): the
// doping's own L while the doping outnumbers the carriers heat frees, that of 2·ni where it
// does not (down to L / IntrinsicSpacingLimit). On a nearly intrinsic side ψ follows the
// quasi-Fermi ramp's bends on that shorter length; spaced by the doping's L, the mesh stepped
// the ramp's carriers node by node as the ramp moved with V, and C(V) saw-toothed (GaAs at
// 977 K, 3.05e14 cm^-3 against ni 2e16 cm^-3: falls of up to 12 % between neighbours, gone on
// a mesh refined four times).
double screeningLength(const Junction& j, double density) {
  const double own = debyeLength(j, density);
  const double carriers = debyeLength(j, std::max(density, 2 * std::exp(logIntrinsicDensity(j))));
  return std::max(own / IntrinsicSpacingLimit, carriers);
}

}  // namespace

double debyeLength(const Junction& j, double density) {
  return std::sqrt(permittivity(j) * thermalVoltage(j.temperature) / (ElementaryCharge * density));
}

Mesh makeMesh(const Junction& j, double builtIn, double lowestVoltage, int refinement,
              NeutralRegions least) {
  const bool nSide = j.analysis != Analysis::MetalP, pSide = j.analysis != Analysis::MetalN;
  const double ln = nSide ? debyeLength(j, j.donorDensity) : 0;
  const double lp = pSide ? debyeLength(j, j.acceptorDensity) : 0;
  const Depletion widest = depletion(j, builtIn, std::min(lowestVoltage, 0.0)).value_or(Depletion{});
  // The shortest scale at x = 0: the heavy side's Debye length, the decay length Vt/E of
  // carriers climbing against the strongest field, and at a metal the Debye length of the
  // carriers the barrier holds at its surface (an inversion layer under a high barrier).
  const double vt = thermalVoltage(j.temperature);
  double heavy = nSide && pSide ? std::min(ln, lp) : std::max(ln, lp);
  const double climb = widest.peakField > 0 ? vt / widest.peakField : HUGE_VAL;
  if (j.analysis != Analysis::Pn) {
    const double gap = bandGap(j.material, j.temperature);
    const double electronBarrier = j.analysis == Analysis::MetalN ? j.barrier : gap - j.barrier;
    const double surface = std::max(conductionDensity(j.material, j.temperature) * std::exp(-electronBarrier / vt),
                                    valenceDensity(j.material, j.temperature) * std::exp((electronBarrier - gap) / vt));
    if (surface > 0) heavy = std::min(heavy, debyeLength(j, surface));
  }
  // Equilibrium's layer: its field is the largest any forward voltage meets, and its edges
  // bound the ones forward bias moves. A side's part of W is the same at every voltage.
  const Depletion zero = depletion(j, builtIn, 0).value_or(Depletion{});
  const double scale = widest.width > 0 ? zero.width / widest.width : 0;
  const double light = std::max(ln, lp);
  const double thin = zero.width > 0 ? std::clamp(std::sqrt(zero.width / (6 * light)), 0.25, 1.0) : 1.0;
  const auto side = [&](double debye, double density, double width, double leastLength, std::optional<double> contact) {
    Side s;
    s.debye = debye;
    s.screening = screeningLength(j, density);
    s.heavy = heavy;
    s.climb = climb;
    s.thin = thin;
    const double share = widest.width > 0 ? width / widest.width : 1;
    s.fine = s.screening / (2 + 2 * std::min(1.0, 4 * share));
    s.width0 = width * scale;
    s.edge = s.width0 + 2 * debye;
    s.fieldScale = zero.peakField > 0 ? vt / zero.peakField : 0;
    s.fineEnd = width + 6 * debye;
    s.fieldEnd = s.fineEnd + 24 * debye;
    s.length = s.fieldEnd;
    if (leastLength > s.length) {
      s.length = leastLength;
      s.coarsest = leastLength / 50;
    }
    // A contact the junction places nearer than that (a short side): the side ends at it, for
    // the electrostatics as for the current.
    if (contact && *contact < s.length) {
      s.length = *contact;
      s.coarsest = 0;
    }
    return s;
  };
  Mesh mesh;
  if (nSide) {
    const std::vector<double> s = sideNodes(side(ln, j.donorDensity, widest.nSide, least.nSide, j.nSideLength), refinement);
    for (auto it = s.rbegin(); it != s.rend(); ++it) mesh.x.push_back(-*it);
    mesh.x.back() = 0;  // -0.0 would print as "-0"
  } else {
    mesh.x.push_back(0);
  }
  mesh.junction = mesh.x.size() - 1;
  if (pSide) {
    const std::vector<double> s = sideNodes(side(lp, j.acceptorDensity, widest.pSide, least.pSide, j.pSideLength), refinement);
    mesh.x.insert(mesh.x.end(), s.begin() + 1, s.end());
  }
  return mesh;
}

}  // namespace device
