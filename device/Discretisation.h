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
// Ionisation. With every dopant ionised D_i is that constant. Counted by their ionised
// fractions (Materials.h, Dopant), the donors in the box's n-type halves and the acceptors in
// its p-type halves hold
//
//   D_i = Dd_i·fD(n_i) - Da_i·fA(p_i),   fD = 1 / (1 + kD·n),   fA = 1 / (1 + kA·p)
//
// with Dd_i, Da_i the box's donors and acceptors (over Nref, times the halves' lengths) and
// kD = gD·(Nref/Nc)·exp(ΔEd/kT), kA = gA·(Nref/Nv)·exp(ΔEa/kT) (n, p over Nref): the donors
// follow the electrons' quasi-Fermi level, the acceptors the holes'. A dopant at or above its
// Mott density has k = 0 (all ionised). The derivatives the solvers' Jacobians need are
//
//   ∂D/∂ln n = -Dd·fD·(1 - fD),   ∂D/∂ln p = Da·fA·(1 - fA)
//
// and -∫D du at fixed quasi-Fermi levels (the electrostatic energy's doping term) is
// -Dd·(u - ln(1 + kD·n)) + Da·(u + ln(1 + kA·p)).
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
// (the ohmic ones with every dopant ionised; counted by their fractions, the potential of
// neutralRegion in Junction.h, which the solution's neutral regions then end in, and Vbi is
// builtInPotential(j, Incomplete)).
//
// What the carriers do at each contact belongs to the solver.
//
// Band edges, eV from the cathode's Fermi level: Ei = -ψ, Ec = Ei + Vt·ln(Nc/ni),
// Ev = Ei - Vt·ln(Nv/ni).
#include <cmath>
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

// A box's ionised doping D_i and its derivatives by ln n and ln p at the node, and the
// donors' and acceptors' ionised fractions there.
struct BoxCharge {
  double charge = 0, byLogN = 0, byLogP = 0;
  double donors = 1, acceptors = 1;
};

struct Discretisation {
  // The junction (check(j) must be Fault::None) on the mesh for voltages from `lowestVoltage`
  // (V) up to Vbi, every spacing divided by `refinement`, each side at least `least` long
  // (Mesh.h), its dopants counted as `ionisation` says.
  Discretisation(const Junction& j, double lowestVoltage, int refinement, NeutralRegions least = {},
                 Ionisation ionisation = Ionisation::Complete);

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
  Ionisation ionisation = Ionisation::Complete;
  // Incomplete only: each box's Dd_i and Da_i, and kD, kA (0: that dopant all ionised).
  std::vector<double> boxDonors, boxAcceptors;
  double donorFactor = 0, acceptorFactor = 0;
  // The majority densities of the neutral regions (m^-3), against which the 50 % rule marks a
  // depletion edge: the doping when every dopant is ionised, the ionised doping's carriers
  // otherwise.
  double neutralElectrons = 0, neutralHoles = 0;
  double cathodeNeutral = 0, anodeNeutral = 0;  // the ohmic contacts' u (the anode's at 0 V)

  std::size_t size() const { return mesh.x.size(); }  // N, the nodes
  double cathodePotential() const;                    // u at node 0
  double anodePotential(double volts) const;          // u at node N-1 with the anode at `volts`
  BandEdges bandEdges(double u) const;                // at a node whose ψ/Vt is u
  // D_i at node i with the scaled densities n and p there (Complete: boxDoping, no slope).
  BoxCharge boxCharge(std::size_t i, double n, double p) const {
    if (ionisation == Ionisation::Complete) return {boxDoping[i], 0, 0, 1, 1};
    BoxCharge c;
    if (boxDonors[i] != 0) {
      const double k = donorFactor * n, f = 1 / (1 + k), rest = k < 1e300 ? k * f : 1;
      c.charge += boxDonors[i] * f;
      c.byLogN = -boxDonors[i] * f * rest;
      c.donors = f;
    }
    if (boxAcceptors[i] != 0) {
      const double k = acceptorFactor * p, f = 1 / (1 + k), rest = k < 1e300 ? k * f : 1;
      c.charge -= boxAcceptors[i] * f;
      c.byLogP = boxAcceptors[i] * f * rest;
      c.acceptors = f;
    }
    return c;
  }
  // The dopants box i holds, ionised or not (over Nref): the scale of its charge, against
  // which a residual is measured (a frozen-out box holds few charges, but its neighbours in
  // the depletion layer hold them all, and their rounding is the residual's floor).
  double boxDopants(std::size_t i) const {
    return ionisation == Ionisation::Complete ? std::abs(boxDoping[i]) : boxDonors[i] + boxAcceptors[i];
  }
  // -∫D_i du at node i with u and the scaled densities there (Complete: -boxDoping·u).
  double dopingEnergy(std::size_t i, double u, double n, double p) const;
};

}  // namespace device
