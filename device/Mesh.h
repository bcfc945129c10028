#pragma once
// The one-dimensional mesh the junction is solved on. x = 0 is the metallurgical junction
// or the metal's surface; the n side lies at x < 0 and the p side at x > 0, as in the band
// diagrams (a metal/n contact is the n side alone, ending in its metal at x = 0; a metal/p
// contact the p side alone, starting from its metal).
//
// Each side of doping N is spaced by its Debye length L = sqrt(ε·Vt / (q·N)) (m), ε the
// permittivity (F/m), Vt = kT/q (V), q the elementary charge (C):
//
//   h(s) = min( Lmin/4 + 0.1·s,  L/4 (s <= s1),  L/4 + 0.2·(s - s1) (s > s1),  2·L )
//
// where s = |x| is the distance from the junction, Lmin the shortest scale at x = 0: the
// smaller Debye length of the two sides (the heavy side's majority carriers spill over into
// the light side on that scale), Vt/Emax at the lowest voltage (carriers climbing against
// the field fall e-fold over it) and, at a metal, the Debye length of the carriers its
// barrier holds at the surface (for a barrier near the gap, an inversion layer);
// and s1 = w + 6·L with w the side's depletion width at the lowest voltage to be solved: the
// charge changes within a few L of the junction and of the depletion edge, wherever the edge
// sits between equilibrium and the deepest reverse bias, and there h <= L/4. On a side where
// heat frees more carriers than the doping gives (2·ni > N), the L/4 of those two terms is
// Ls/4 instead, Ls the Debye length of the density 2·ni (the carriers' own screening
// length), but Ls >= L/8 (device/Mesh.cpp says why). The side is s1 + 24·L long, so the
// field in its neutral end has fallen by e^-30 and the contact's charge neutrality holds.
//
// The drift–diffusion solver needs longer neutral regions (several diffusion lengths of the
// minority carriers, far beyond the field's reach): a side asked to be at least `least` long
// continues past s1 + 24·L with spacings that grow from 2·L by 0.2·(s - s1 - 24·L) up to
// least/50, so that a diffusion length holds ten cells or more. Without that request the mesh
// is the one above, node for node.
//
// A side whose length the junction gives (Junction::nSideLength, pSideLength) ends at exactly
// that distance when it is shorter than the side above: the contact stands nearer than the
// field's end, and the side's nodes are those of the same h(s) up to it.
//
// Nodes follow the mapping σ(s) = ∫ ds/h: each side has refinement·ceil(σ(length)) cells of
// equal σ, so a mesh of refinement 2r holds every node of refinement r and halves every
// spacing up to terms of the second order (a smooth family, as the convergence of the
// second-order box scheme needs).
#include <cstddef>
#include <vector>

#include "device/Junction.h"

namespace device {

struct Mesh {
  std::vector<double> x;      // m, increasing
  std::size_t junction = 0;   // the index of x = 0
};

// The least length of each side from x = 0 (m); 0 leaves the side as the electrostatics needs it.
struct NeutralRegions {
  double nSide = 0;
  double pSide = 0;
};

// The mesh for voltages from `lowestVoltage` (V, forward positive; at most 0 makes the
// equilibrium layer fit) up to Vbi = `builtIn`.
Mesh makeMesh(const Junction& j, double builtIn, double lowestVoltage, int refinement = 1,
              NeutralRegions least = {});

// L for `density` (m^-3) in the junction's material at its temperature, m.
double debyeLength(const Junction& j, double density);

}  // namespace device
