#pragma once
// The junction on its mesh, scaled and box-integrated, as every solver of the lab sees it: the
// electrostatics alone (Poisson.h) and the drift–diffusion current (DriftDiffusion.h) are
// built on this one description, so that a quantity has one name and one value in both.
//
// Units. Lengths over Ls, the Debye length of the larger doping Nref (the n side's doping
// for metal/n, the p side's for metal/p):
//
//   Ls = sqrt(ε·Vt / (q·Nref)),   ξ = x / Ls
//
// densities over Nref, potentials over Vt = kT/q (ε, q, k, T as in Poisson.h). The unknown
// every solver shares is u = ψ/Vt at each node, ψ the electrostatic potential counted from the
// intrinsic level (Ei = -q·ψ); the carriers are n/Nref = exp(u - φn/Vt + ln(ni/Nref)) and
// p/Nref = exp(φp/Vt - u + ln(ni/Nref)), φn and φp the quasi-Fermi potentials whose form each
// solver chooses.
//
// Box scheme. Node i (0 .. N-1 along the mesh of Mesh.h) owns the box from the middle of the
// cell on its left to the middle of the cell on its right; cell k lies between nodes k and
// k+1. Poisson's equation d²u/dξ² = -(p - n + C), C = (ND - NA)/Nref, integrated over node
// i's box:
//
//   (u_{i+1} - u_i)/h_i - (u_i - u_{i-1})/h_{i-1} + Δ_i·(p_i - n_i) + D_i = 0
//
// where h_k is cell k's length (ξ), C_k its net doping (constant in a cell: cells left of
// x = 0 are n-type, the others p-type), Δ_i = h_{i-1}/2 + h_i/2 the box's length and
// D_i = C_{i-1}·h_{i-1}/2 + C_i·h_i/2 the doping it holds (the first and last box have the
// half cell inside the device alone).
//
// Boundary conditions. ψ is fixed at both ends. The cathode, node 0, is at 0 V; the anode,
// node N-1, at V (forward positive). An ohmic contact (both ends of pn, the far end of a
// Schottky contact) holds the neutral region's equilibrium potential, a Schottky contact the
// one its barrier sets at the metal:
//
//   ohmic cathode (n side):       u = asinh(ND / (2·ni))
//   Schottky cathode (metal/p):   u = φBp/Vt - ln(Nv/ni)
//   ohmic anode (p side):         u = V/Vt - asinh(NA / (2·ni))
//   Schottky anode (metal/n):     u = V/Vt - φBn/Vt + ln(Nc/ni)
//
// What the carriers do at each contact belongs to the solver.
//
// Band edges, eV from the cathode's Fermi level: Ei = -ψ, Ec = Ei + Vt·ln(Nc/ni),
// Ev = Ei - Vt·ln(Nv/ni).
#include <cstddef>
#include <vector>

#include "device/Junction.h"
#include "device/Mesh.h"

namespace device {

// Newton's damping and stopping, the same in every solver: no step moves a potential by more
// than StepLimit·Vt anywhere, and a solution is converged only once the last full step is
// below UpdateTolerance·Vt (each solver adds its residual's test).
inline constexpr double StepLimit = 3;
inline constexpr double UpdateTolerance = 1e-9;

enum class Contact { Ohmic, Schottky };

// One node's potential and band edges.
struct BandEdges {
  double psi = 0;             // ψ, V
  double ei = 0, ec = 0, ev = 0;  // eV
};

struct Discretisation {
  // The junction (check(j) must be Fault::None) on the mesh for voltages from `lowestVoltage`
  // (V) up to Vbi, every spacing divided by `refinement`, each side at least `least` long
  // (Mesh.h).
  Discretisation(const Junction& j, double lowestVoltage, int refinement, NeutralRegions least = {});

  Junction junction;
  double vt = 0;       // Vt, V
  double builtIn = 0;  // Vbi, V
  double logNi = 0, logNc = 0, logNv = 0;  // ln(ni), ln(Nc), ln(Nv), densities in m^-3
  double reference = 0;  // Nref, m^-3
  double debye = 0;      // Ls, m
  double logRatio = 0;   // ln(ni / Nref)
  Contact cathode = Contact::Ohmic, anode = Contact::Ohmic;
  Mesh mesh;  // m
  // Cells (N-1): h_k and C_k. Boxes (N): Δ_i and D_i.
  std::vector<double> h, cellDoping, box, boxDoping;

  std::size_t size() const { return mesh.x.size(); }  // N, the nodes
  double cathodePotential() const;                    // u at node 0
  double anodePotential(double volts) const;          // u at node N-1 with the anode at `volts`
  BandEdges bandEdges(double u) const;                // at a node whose ψ/Vt is u
};

}  // namespace device
