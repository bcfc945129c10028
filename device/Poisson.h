#pragma once
// Poisson's equation across the junction with the carriers in it, solved without the
// depletion approximation:
//
//   d/dx(ε·dψ/dx) = -q·(p - n + ND - NA)
//   n = ni·exp((ψ - φn) / Vt),   p = ni·exp((φp - ψ) / Vt)
//
// where ψ is the electrostatic potential (V, from the intrinsic level: Ei = -q·ψ), φn and φp
// the electrons' and holes' quasi-Fermi potentials (V), n and p their densities (m^-3), ND
// and NA the ionised donors and acceptors (m^-3: all of them, or each by its ionised fraction
// at the local n or p, SolverOptions::ionisation and Discretisation.h), ε = εr·ε0 (F/m), q the elementary
// charge (C) and Vt = kT/q (V). Boltzmann statistics: degenerate doping (N above Nc or Nv)
// is outside the model.
//
// Terminals. The cathode (the n contact of a pn junction, the ohmic contact of metal/n, the
// metal of metal/p) is at 0 V, the anode (the p contact, the metal of metal/n, the ohmic
// contact of metal/p) at V; V > 0 is forward. Energies are given in eV from the cathode's
// Fermi level.
//
// Contacts. Ohmic: neutral and in equilibrium, ψ = Vc + Vt·asinh((ND - NA) / (2·ni)) with
// every dopant ionised (the potential of neutralRegion, Junction.h, when counted by fractions).
// Schottky: the barrier fixes ψ at the metal: ψ = Vm - φBn + Vt·ln(Nc/ni) on n-type (an
// electron at the interface sees Ec - EF,metal = φBn), ψ = Vm + φBp - Vt·ln(Nv/ni) on p-type.
//
// Quasi-Fermi levels (the quasi-equilibrium of the textbooks' junction theory): each carrier
// keeps its own terminal's level flat through the depletion layer, φn = 0 and φp = V, so
// that n·p = ni²·exp(V/Vt) everywhere in the layer. Beyond the layer's far edge (the
// depletion approximation's at V), in the other neutral region, the minority level joins
// the majority one within one Debye length: the injected carriers recombine there. Each node
// takes its box's mean of that ramp (the share whose exp(±V·share/Vt) is the box's mean), so
// that the carriers the ramp holds change smoothly as it moves with V across the nodes. The
// charge minority carriers would store in long neutral regions (the diffusion capacitance,
// which needs lifetimes the lab does not model) is thus left out, and C is the depletion
// layer's. At equilibrium φn = φp = 0 everywhere and none of this matters.
//
// Capacitance (quasi-static): the charge that flows through the cathode per volt,
// C = q·d(∫n dx)/dV over the whole device (for metal/p the holes through its ohmic anode,
// q·d(∫p dx)/dV; with dopants partly ionised the electrons the donors hold, or the holes the
// acceptors hold, count too), taken from the linearised equation at the solution: the exact derivative
// of the discrete solution at the voltage's quasi-Fermi ramp (its place held), no difference
// quotient. (Differentiating the space charge on one
// side of the junction instead would be wrong: the heavy side's majority carriers spill
// over into the light side.)
//
// Numerics. The box (finite-volume) scheme, scaling and contact potentials of
// Discretisation.h on the graded mesh of Mesh.h, second order. Unknown: u = ψ/Vt at the inner
// nodes (the ends are fixed by the contacts). The equation is the stationarity condition of a
// convex energy, so the Jacobian is tridiagonal, symmetric and negative definite (Eigen's
// sparse LDLᵀ solves it in time linear in the nodes), and Newton with each step limited to
// 3·Vt and halved until that energy falls converges from any start. It starts from the
// depletion approximation, or from the previous solution moved by the approximation's change.
// It stops when the full step is below 1e-9·Vt and the residual below 1e-10 of the largest
// box charge; otherwise it reports the iterations and the residual and returns no solution.
//
// Depletion edges of the exact solution: where the majority carriers, coming from their
// neutral region, first fall below 50 % of their density there (the doping with every dopant
// ionised; log-linear between nodes); a side whose carriers never do has its edge at x = 0.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "device/Junction.h"
#include "device/Mesh.h"

namespace device {

struct Convergence {
  int iterations = 0;
  double update = 0;    // the last full Newton step, max |Δψ| / Vt
  double residual = 0;  // max over the boxes of |charge imbalance| / the largest box charge
};

enum class Status {
  Converged,
  NoConvergence,
  // The voltage is at or above Vbi, or below the lowest voltage the mesh was made for.
  OutOfRange,
};

// One converged solution, in SI units, a row per mesh node.
struct Solution {
  double voltage = 0;                    // V
  double builtIn = 0;                    // the solver's Vbi, V (0 in one made by hand)
  std::vector<double> x;                 // m
  std::vector<double> psi;               // ψ, V
  std::vector<double> ec, ev, ei;        // band edges and intrinsic level, eV
  std::vector<double> efn, efp;          // quasi-Fermi levels, eV
  std::vector<double> n, p;              // m^-3
  std::vector<double> rho;               // C/m^3 (the node's box average)
  std::vector<double> field;             // E, V/m
  double capacitance = 0;                // F/m²
  double nEdge = 0, pEdge = 0;           // the exact depletion edges, m (nEdge <= 0 <= pEdge)
  double width = 0;                      // pEdge - nEdge, m
  double peakField = 0;                  // max |E|, V/m
  double junctionField = 0;              // E at x = 0 (the metal's surface for a contact), V/m
  // ∫ρ dx over the device plus the charge on the metal's surface, C/m²: zero for a device
  // long enough to hold its depletion layer.
  double totalCharge = 0;
  Convergence convergence;
};

struct Outcome {
  Status status = Status::NoConvergence;
  Convergence convergence;
  std::optional<Solution> solution;  // exactly when status is Converged
};

struct SolverOptions {
  int maxIterations = 100;
  int refinement = 1;  // divides every spacing of the mesh (device/Mesh.h)
  // How the dopants count in the charge: by their ionised fractions, which freeze the carriers
  // out of a cold device and lower Vbi with them, or all ionised, the textbooks' first model.
  Ionisation ionisation = Ionisation::Incomplete;
};

namespace testing {

// How far a solver's assembled Jacobian is from the derivative of its residual, for tests:
// the largest |J_rc - D_rc| / max_c' |J_rc'| over the band, D the central difference
// quotients of the residual, and the entry where it is.
struct JacobianMismatch {
  double largest = 0;
  std::size_t row = 0, column = 0;
};

// At the solution for `voltage` (V, solved from the depletion approximation on the mesh made
// for min(voltage, 0)) with each inner unknown u_i = ψ_i/Vt moved by displacement·sin(i): the
// Jacobian Newton factors against difference quotients with steps of 1e-6·max(1, |u|). Rows
// and columns are the inner nodes, from 0. Infinite if the solve fails.
JacobianMismatch jacobianMismatch(const Junction& j, double voltage, double displacement,
                                  Ionisation ionisation = Ionisation::Incomplete);

}  // namespace testing

// The solver of one junction (check(j) must be Fault::None) on one mesh, made for voltages
// from `lowestVoltage` up to Vbi; it keeps its last solution so that the next voltage starts
// from it, as a slider moves.
class PoissonSolver {
 public:
  PoissonSolver(const Junction& j, double lowestVoltage, SolverOptions options = {});
  ~PoissonSolver();
  PoissonSolver(const PoissonSolver&) = delete;
  PoissonSolver& operator=(const PoissonSolver&) = delete;

  const Junction& junction() const;
  double builtIn() const;         // Vbi, V
  double thermalVoltage() const;  // Vt, V
  double lowestVoltage() const;   // V
  const Mesh& mesh() const;

  // At `voltage` (V), from the last converged solution if there is one (and from the
  // depletion approximation again should Newton fail from there).
  Outcome solve(double voltage);
  // At `voltage`, from the depletion approximation whatever came before.
  Outcome solveFromDepletion(double voltage);

 private:
  friend testing::JacobianMismatch testing::jacobianMismatch(const Junction&, double, double, Ionisation);
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace device
