#pragma once
// The one-dimensional mesh the junction is solved on. x = 0 is the metallurgical junction
// or the metal's surface; the n side lies at x < 0 and the p side at x > 0, as in the band
// diagrams (a metal/n contact is the n side alone, ending in its metal at x = 0; a metal/p
// contact the p side alone, starting from its metal).
//
// Each side of doping N is spaced by the scales on which its solution bends, L = sqrt(ε·Vt /
// (q·N)) its Debye length (m), ε the permittivity (F/m), Vt = kT/q (V), q the elementary
// charge (C), s = |x| the distance from the junction:
//
//   h(s) = min( t·(min(Lmin/8, Vt/Emax/4) + 0.045·s + g),  t·(f(s) + g),  Vt / E0(s) (s < w0),  2·L )
//   f(s) = min( L/b + 0.03·max(0, s - s0),  max(L/b, L/3) ),   g = 0.2·max(0, s - s1)
//
//  - Lmin, the shortest screening length at x = 0: the smaller Debye length of the two sides
//    and, at a metal, the Debye length of the carriers its barrier holds at the surface (for
//    a barrier near the gap, an inversion layer); and Vt/Emax at the lowest voltage (carriers
//    climbing against the field fall e-fold over it). Beyond x = 0 the carriers spilt from
//    there fall about as 1/s², so their own Debye length, and the spacing, grows in
//    proportion to s. Under forward bias these tails hold much of the charge that moves with
//    V: the capacitance needs Lmin/8 and the slow growth (Lmin/4 and 0.1 left it 4e-4 off
//    near Vbi/2). Vt/Emax, a reverse bias's scale, keeps its quarter: far into reverse bias
//    at 77 K it is a tenth of a nanometre, and finer cells there leave the electrostatic
//    residual's rounding above its tolerance.
//  - L/b up to s0 = w0 + 2·L, w0 the side's depletion width at equilibrium: there the edge
//    lies under forward bias, and the majority carriers' tail that moves with it is the
//    capacitance. b = 2 + 2·min(1, 4·w/W), w the side's part of the width W: L/4 on a side
//    holding a quarter of W or more, L/2 on the heavy side of a one-sided junction, whose
//    edge moves ND/NA as far and changes neither C nor J by 1e-5 at L/2.
//  - from s0 to s1 = w + 6·L, w the side's width at the lowest voltage to be solved: the
//    edges under reverse bias, where the layer's width sets C and the tail a small part; L/3
//    is enough (also for W's 50 % points), reached by growing by 0.03 of the distance (a
//    quicker grading costs the reverse edges more accuracy than it saves nodes).
//  - Vt/E0(s), E0(s) = E0·(1 - s/w0) the field of the depletion approximation at
//    equilibrium: under forward bias the recombination peaks where n = p, a bump some Vt/E
//    wide that moves across the layer with V. Cells no wider than Vt/E keep its integral
//    smooth in V (4H-SiC moved J by 2.4 % from voltage to voltage on L/4). The field under
//    forward bias is below E0 everywhere; reverse bias generates evenly across the layer.
//  - t = clamp(sqrt(W0 / (6·L)), 1/4, 1), W0 the width at equilibrium, L the lighter side's:
//    a layer only a few L wide (a barrier near Vt, as Al on p-type Ge) is all tail, and C's
//    relative error grows as L/W0.
//
// On a side where heat frees more carriers than the doping gives (2·ni > N), the L of the
// terms L/b and L/3 is Ls instead, Ls the Debye length of the density 2·ni (the carriers'
// own screening length), but Ls >= L/8 (device/Mesh.cpp says why).
//
// These meet |J1/J2 - 1| <= 1e-3 and |C1/C2 - 1| <= 1e-4 between refinement 1 and 2 over
// the default sweeps (tests/device/MeshAccuracyTest.cpp). The side is s1 + 24·L long, so
// the field in its neutral end has fallen by e^-30 and the contact's charge neutrality holds.
//
// The drift–diffusion solver needs longer neutral regions (several diffusion lengths of the
// minority carriers, far beyond the field's reach): a side asked to be at least `least` long
// continues past s1 + 24·L with spacings that grow from 2·L by 0.2·(s - s1 - 24·L) up to
// least/50, so that a diffusion length holds ten cells or more (at five, J moves by 1e-3
// between refinement 1 and 2). Without that request the mesh is the one above, node for
// node.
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
