// The exact electrostatics judged by physics: charge neutrality of every solution, Newton
// from the depletion approximation over the lab's whole range, the field at the junction
// against the first integral of Poisson's equation (an independent, mesh-free answer) and
// its second-order convergence under mesh refinement, and the approach to the depletion
// approximation with the tails' correction under strong reverse bias.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "device/Constants.h"
#include "device/Junction.h"
#include "device/Materials.h"
#include "device/Poisson.h"

namespace {

using namespace device;

constexpr double cm3 = PerCubicCentimetre;

Junction pn(const char* material, double naCm3, double ndCm3, double kelvin = 300) {
  return {Analysis::Pn, *findMaterial(material), kelvin, naCm3 * cm3, ndCm3 * cm3, 0};
}

// The one-sided silicon junction of the textbooks, which an independent solver was run on too.
Junction oneSided() { return pn("Si", 1e17, 1e15); }

// The closed forms below count every dopant ionised, as does the independent solver whose
// figures are quoted, unless a test asks for the fractions.
Solution solved(const Junction& j, double voltage, int refinement = 1, Ionisation ionisation = Ionisation::Complete) {
  PoissonSolver solver(j, std::min(voltage, 0.0), {100, refinement, ionisation});
  Outcome o = solver.solveFromDepletion(voltage);
  EXPECT_EQ(o.status, Status::Converged) << "at " << voltage << " V";
  return o.solution.value_or(Solution{});
}

// The field at the metallurgical junction of a pn junction from the first integral
// (ε/2)·E² = -∫ρ dψ, taken from each neutral region to the junction's potential ψ0 with
// the carriers as functions of ψ alone (flat quasi-Fermi levels: φn = 0, φp = V), and ψ0
// found where both sides give the same field. Exact for the continuous problem; the
// minority carriers the solver lets recombine beyond the far edges are below 1e-10 of the
// doping at V <= 0 and change nothing here. With the dopants counted by their fractions
// (Materials.h), ND+ = ND/(1 + gD·(n/Nc)·exp(ΔEd/kT)) integrates to
// ND·(u - ln(1 + gD·(n/Nc)·exp(ΔEd/kT))), and NA- likewise with p, and the neutral regions
// end at neutralRegion's potentials.
double firstIntegralField(const Junction& j, double voltage, Ionisation ionisation = Ionisation::Complete) {
  const double vt = thermalVoltage(j.temperature), logNi = logIntrinsicDensity(j);
  const double v = voltage / vt, kelvin = j.temperature;
  // ln(g·exp(ΔE/kT)/N_band) for each dopant, n or p in m^-3 added to it; none when all ionised.
  const auto binding = [&](Doping type, double density, double band) -> std::optional<double> {
    const Dopant* d = findDopant(j.material.name, type);
    if (ionisation == Ionisation::Complete || !d || density >= d->mottDensity) return std::nullopt;
    return std::log(d->degeneracy / band) + d->ionisationEnergy / vt;
  };
  const auto donor = binding(Doping::N, j.donorDensity, conductionDensity(j.material, kelvin));
  const auto acceptor = binding(Doping::P, j.acceptorDensity, valenceDensity(j.material, kelvin));
  // ∫(p - n + C) du over u = ψ/Vt, in m^-3; `doping` > 0 donors, < 0 acceptors.
  const auto antiderivative = [&](double u, double doping) {
    const double logN = u + logNi, logP = v - u + logNi;
    double dopants = doping * u;
    if (doping > 0 && donor) dopants = doping * (u - std::log1p(std::exp(logN + *donor)));
    if (doping < 0 && acceptor) dopants = doping * (u + std::log1p(std::exp(logP + *acceptor)));
    return -std::exp(logP) - std::exp(logN) + dopants;
  };
  const double un = neutralRegion(j.material, kelvin, j.donorDensity, 0, ionisation).potential;
  const double up = v + neutralRegion(j.material, kelvin, 0, j.acceptorDensity, ionisation).potential;
  const auto nSide = [&](double u) { return antiderivative(un, j.donorDensity) - antiderivative(u, j.donorDensity); };
  const auto pSide = [&](double u) {
    return antiderivative(up, -j.acceptorDensity) - antiderivative(u, -j.acceptorDensity);
  };
  double lo = up, hi = un;  // nSide - pSide falls from > 0 at up to < 0 at un
  for (int k = 0; k < 200; ++k) {
    const double mid = (lo + hi) / 2;
    (nSide(mid) > pSide(mid) ? lo : hi) = mid;
  }
  const double g = nSide((lo + hi) / 2) * vt;  // V·m^-3
  return std::sqrt(2 * ElementaryCharge * g / permittivity(j));
}

// Charge neutrality and Newton from the depletion approximation, over densities 1e14 to
// 1e20 cm^-3, 77 K to 500 K and -20 V to 0.9·Vbi, in all three analyses. Every solution
// must converge within 40 iterations, hold a total charge (the metal's included) below 1e-9
// of its space charge (half of ∫|ρ|dx for pn, all of it for a contact: near Vbi the injected carriers pile up far more charge at the junction
// than the depletion approximation's q·N·W; the device is 30 Debye lengths longer than the
// layer on each side, where the field has fallen by e^-30), and where minority carriers
// cannot matter (V <= 0) show a
// potential that falls monotonically from the n side (or the metal of metal/p) to the p
// side (or the metal of metal/n), as the band diagrams draw it.
TEST(PoissonSolver, ConvergesAndIsNeutralOverTheLabsRange) {
  struct Case {
    Analysis analysis;
    const char* material;
    double na, nd;  // cm^-3
    double barrier; // eV
  };
  std::vector<Case> cases;
  for (double na : {1e14, 1e17, 1e20})
    for (double nd : {1e14, 1e17, 1e20}) cases.push_back({Analysis::Pn, "Si", na, nd, 0});
  for (const char* m : {"Ge", "GaAs", "4H-SiC"}) {
    cases.push_back({Analysis::Pn, m, 1e20, 1e14, 0});
    cases.push_back({Analysis::Pn, m, 1e16, 1e16, 0});
  }
  for (double n : {1e14, 1e17, 1e19}) {
    cases.push_back({Analysis::MetalN, "Si", 0, n, 0.8});
    cases.push_back({Analysis::MetalP, "GaAs", n, 0, 0.8});
  }
  int solves = 0;
  for (const Case& c : cases)
    for (double kelvin : {77.0, 300.0, 500.0}) {
      Junction j{c.analysis, *findMaterial(c.material), kelvin, c.na * cm3, c.nd * cm3, c.barrier};
      if (check(j) != Fault::None) continue;  // a barrier that leaves no layer when hot
      const double vbi = builtInPotential(j);
      PoissonSolver solver(j, -20);
      for (double voltage : {-20.0, -1.0, 0.0, 0.9 * vbi}) {
        const std::string name = std::string(c.material) + " NA=" + std::to_string(c.na) + " ND=" +
                                 std::to_string(c.nd) + " " + std::to_string(kelvin) + " K " +
                                 std::to_string(voltage) + " V, analysis " + std::to_string(int(c.analysis));
        const Outcome o = solver.solveFromDepletion(voltage);
        ++solves;
        ASSERT_EQ(o.status, Status::Converged) << name << ": " << o.convergence.iterations << " iterations, residual "
                                               << o.convergence.residual;
        EXPECT_LE(o.convergence.iterations, 40) << name;
        const Solution& s = *o.solution;
        // A contact's semiconductor holds all of it, the metal the opposite charge.
        double spaceCharge = 0;
        for (std::size_t i = 0; i + 1 < s.x.size(); ++i)
          spaceCharge += (s.x[i + 1] - s.x[i]) * (std::abs(s.rho[i]) + std::abs(s.rho[i + 1])) / 2;
        if (c.analysis == Analysis::Pn) spaceCharge /= 2;
        EXPECT_LT(std::abs(s.totalCharge), 1e-9 * spaceCharge) << name;
        if (voltage <= 0) {
          const double vt = thermalVoltage(kelvin);
          for (std::size_t i = 0; i + 1 < s.psi.size(); ++i)
            ASSERT_LE(s.psi[i + 1], s.psi[i] + 1e-9 * vt) << name << " at x = " << s.x[i];
        }
      }
    }
  EXPECT_GT(solves, 250);
}

// Newton never hands out a half-converged answer: stopped early it says how far it got and
// gives no solution; a voltage at or above Vbi, or below the range the mesh was made for,
// is refused rather than solved on a device too short for its layer.
TEST(PoissonSolver, SaysPlainlyWhenItHasNoAnswer) {
  const Junction j = oneSided();
  PoissonSolver once(j, -5, {1, 1});
  const Outcome early = once.solveFromDepletion(-5);
  EXPECT_EQ(early.status, Status::NoConvergence);
  EXPECT_FALSE(early.solution.has_value());
  EXPECT_EQ(early.convergence.iterations, 1);
  EXPECT_GT(early.convergence.residual, 1e-10);

  PoissonSolver solver(j, -5);
  EXPECT_EQ(solver.solve(builtInPotential(j)).status, Status::OutOfRange);
  EXPECT_EQ(solver.solve(-5.5).status, Status::OutOfRange);
  EXPECT_FALSE(solver.solve(-5.5).solution.has_value());
  EXPECT_EQ(solver.solve(-5).status, Status::Converged);
}

// A slider's step starts from the last solution: the same answer as from the depletion
// approximation, in fewer iterations.
TEST(PoissonSolver, StartsFromThePreviousSolutionAndLandsOnTheSameAnswer) {
  const Junction j = oneSided();
  PoissonSolver fresh(j, -2), moving(j, -2);
  ASSERT_EQ(moving.solve(-1.0).status, Status::Converged);
  const Outcome step = moving.solve(-0.95);
  const Outcome cold = fresh.solveFromDepletion(-0.95);
  ASSERT_EQ(step.status, Status::Converged);
  ASSERT_EQ(cold.status, Status::Converged);
  EXPECT_LT(step.convergence.iterations, cold.convergence.iterations);
  for (std::size_t i = 0; i < step.solution->psi.size(); ++i)
    ASSERT_NEAR(step.solution->psi[i], cold.solution->psi[i], 1e-9) << i;
}

// The quasi-Fermi levels as the header states them: EFn = 0 and EFp = -qV across the layer,
// so that n·p = ni²·exp(V/Vt) there; the contacts' neutral regions in equilibrium.
TEST(PoissonSolver, QuasiFermiLevelsAreFlatAcrossTheLayer) {
  const Junction j = oneSided();
  const double vt = thermalVoltage(300), ni = intrinsicDensity(j.material, 300);
  for (double voltage : {-1.0, 0.0, 0.3}) {
    const Solution s = solved(j, voltage);
    const Depletion d = *depletion(j, builtInPotential(j), voltage);
    for (std::size_t i = 0; i < s.x.size(); ++i) {
      // A node takes the levels' mean over its box (to the midpoints of its neighbours): the
      // layer's nodes are those whose box lies in it.
      const double lo = i == 0 ? s.x[i] : (s.x[i - 1] + s.x[i]) / 2;
      const double hi = i + 1 == s.x.size() ? s.x[i] : (s.x[i] + s.x[i + 1]) / 2;
      if (lo < -d.nSide || hi > d.pSide) continue;
      EXPECT_EQ(s.efn[i], 0) << voltage << " V at " << s.x[i];
      EXPECT_NEAR(s.efp[i], -voltage, 1e-15) << voltage << " V at " << s.x[i];
      EXPECT_NEAR(s.n[i] * s.p[i] / (ni * ni * std::exp(voltage / vt)), 1, 1e-9) << voltage << " V at " << s.x[i];
    }
    EXPECT_NEAR(s.n.front(), j.donorDensity, 1e-9 * j.donorDensity);
    EXPECT_NEAR(s.p.back(), j.acceptorDensity, 1e-9 * j.acceptorDensity);
    EXPECT_NEAR(s.efp.back() + voltage, 0, 1e-15);
    // The bands: Ec - Ei and Ei - Ev are the table's, the gap between them Eg.
    EXPECT_NEAR(s.ec[10] - s.ev[10], bandGap(j.material, 300), 1e-12);
  }
}

// The field at the junction against the first integral, at equilibrium and reverse bias,
// for the one-sided junction, a symmetric one and a cold GaAs one. 5e-4: the discretisation
// error of the default mesh (0.040 % for the one-sided junction and the GaAs one at 0 V,
// where the heavy side's carriers spill furthest; see the refinement test below). At 0 V
// the field converges to 2.0587e6 V/m (an independent solver gives 2.07e6, rounded),
// against 1.48e6 of the depletion approximation: the heavy side's holes spill into the
// light side. With the dopants' fractions too, where they are far
// from 1: silicon at 77 K (1e17 boron about a tenth ionised), 4H-SiC at 300 K (aluminium deep
// in the gap) and boron at 1e17 in silicon at room temperature (some 80 %). A missed ionised
// fraction, or one taken at the wrong carrier, moves the field by several percent.
TEST(PoissonSolver, JunctionFieldIsTheFirstIntegrals) {
  for (const Junction& j : {oneSided(), pn("Si", 1e16, 1e16), pn("GaAs", 1e18, 1e15, 77)})
    for (double voltage : {0.0, -1.0, -5.0, -20.0}) {
      const Solution s = solved(j, voltage);
      EXPECT_NEAR(s.junctionField / firstIntegralField(j, voltage), 1, 5e-4)
          << j.material.name << " NA=" << j.acceptorDensity << " at " << voltage << " V";
    }
  for (const Junction& j : {oneSided(), pn("Si", 1e17, 1e15, 77), pn("Si", 1e15, 1e17, 77), pn("4H-SiC", 1e17, 1e16)})
    for (double voltage : {0.0, -1.0, -5.0}) {
      const Solution s = solved(j, voltage, 1, Ionisation::Incomplete);
      EXPECT_NEAR(s.junctionField / firstIntegralField(j, voltage, Ionisation::Incomplete), 1, 1e-3)
          << j.material.name << " NA=" << j.acceptorDensity << " " << j.temperature << " K at " << voltage << " V";
    }
  EXPECT_NEAR(solved(oneSided(), 0).junctionField, 2.0587e6, 0.001e6);
}

// Halving every spacing divides the error of the junction field by at least about four (the
// box scheme is second order on the smoothly graded mesh): 3.5, for the rounding of the
// cells' count at the coarsest level; and the error keeps falling.
TEST(PoissonSolver, MeshRefinementConvergesAtSecondOrder) {
  const Junction j = oneSided();
  const double exact = firstIntegralField(j, -1);
  double previous = 0;
  for (int refinement : {1, 2, 4, 8}) {
    const double error = std::abs(solved(j, -1, refinement).junctionField - exact);
    if (refinement > 1) {
      EXPECT_GE(previous / error, 3.5) << "refinement " << refinement;
    }
    previous = error;
  }
  EXPECT_LT(previous / exact, 1e-5);
}

// Under strong reverse bias the exact solution approaches the depletion approximation with
// the tails' correction (Vbi - V - 2kT/q). Si, NA = 1e17, ND = 1e15 cm^-3, 300 K:
//  - C within 0.5 % at -5 V (and much closer); the uncorrected approximation underestimates
//    C by 6.5 % at 0 V (1.14e-4 against 1.07e-4 F/m²), about 2 % at -1 V and 0.5 % at -5 V,
//    as measured with an independent solver (its figures are rounded: ± 0.5 percentage
//    points);
//  - Emax within 0.5 % from -10 V on. At -5 V it is still 1.0 % above: the heavy side's
//    holes at the junction, p(0) = NA·exp(-y), add Vt·(1 + NA/ND)·exp(-y) to the voltage the
//    field sees, with y about 3.2 there (the first integral, checked above, has it exactly);
//  - W, between the 50 % points of the majority carriers, short of the corrected width by
//    the same 0.161 Debye lengths per side at any strong bias (the 50 % point of a
//    Debye-smoothed edge lies 0.161·L inside the equivalent abrupt edge: from
//    ½φ'² = φ - 1 + exp(-φ)), so within 0.5 % from -20 V on (0.8 % at -5 V).
TEST(PoissonSolver, StrongReverseBiasApproachesTheCorrectedApproximation) {
  const Junction j = oneSided();
  const double vbi = builtInPotential(j), tails = tailCorrection(j);
  const struct {
    double voltage, plainExcess;  // C/C_depletion - 1
  } measured[] = {{0, 0.065}, {-1, 0.02}, {-5, 0.005}};
  for (const auto& m : measured) {
    const Solution s = solved(j, m.voltage);
    EXPECT_NEAR(s.capacitance / depletion(j, vbi, m.voltage)->capacitance - 1, m.plainExcess, 0.005) << m.voltage;
  }
  const double offset = 0.161 * (debyeLength(j, j.donorDensity) + debyeLength(j, j.acceptorDensity));
  for (double voltage : {-5.0, -10.0, -20.0}) {
    const Solution s = solved(j, voltage);
    const Depletion corrected = *depletion(j, vbi, voltage, tails);
    EXPECT_NEAR(s.capacitance / corrected.capacitance, 1, 0.005) << voltage;
    EXPECT_NEAR(corrected.width - s.width, offset, 0.1 * offset) << voltage;
    if (voltage <= -10) {
      EXPECT_NEAR(s.peakField / corrected.peakField, 1, 0.005) << voltage;
      EXPECT_NEAR(s.width / corrected.width, 1, voltage <= -20 ? 0.005 : 0.01) << voltage;
    }
  }
  EXPECT_NEAR(solved(j, -5).peakField / depletion(j, vbi, -5, tails)->peakField, 1.010, 0.002);
}

// A Schottky contact's metal carries the layer's charge on its surface, and its correction
// is one Vt (the metal has no tail). The mirror contact, metal/p in a material with Nc = Nv,
// is the same solution reflected: it catches a sign lost in one of the two.
TEST(PoissonSolver, SchottkyContactsAndTheirMirror) {
  const Junction gaAs{Analysis::MetalN, *findMaterial("GaAs"), 300, 0, 1e16 * cm3, 0.8};
  const double vbi = builtInPotential(gaAs);
  const Solution s = solved(gaAs, -5);
  EXPECT_NEAR(s.capacitance / depletion(gaAs, vbi, -5, tailCorrection(gaAs))->capacitance, 1, 0.005);
  EXPECT_NEAR(s.nEdge, -depletion(gaAs, vbi, -5)->width, 0.03 * depletion(gaAs, vbi, -5)->width);
  EXPECT_EQ(s.pEdge, 0);
  // The barrier at the metal: Ec there lies φB above the metal's Fermi level, -qV = 5 eV.
  EXPECT_NEAR(s.ec.back() - 5.0, 0.8, 1e-12);

  Material symmetric = *findMaterial("Si");
  symmetric.valenceDensity300 = symmetric.conductionDensity300;
  const Junction n{Analysis::MetalN, symmetric, 300, 0, 1e16 * cm3, 0.7};
  const Junction p{Analysis::MetalP, symmetric, 300, 1e16 * cm3, 0, 0.7};
  for (double voltage : {0.0, -2.0}) {
    const Solution a = solved(n, voltage), b = solved(p, voltage);
    ASSERT_EQ(a.x.size(), b.x.size());
    EXPECT_NEAR(b.capacitance / a.capacitance, 1, 1e-9) << voltage;
    EXPECT_NEAR(b.width / a.width, 1, 1e-9) << voltage;
    EXPECT_NEAR(b.peakField / a.peakField, 1, 1e-9) << voltage;
    const std::size_t last = a.x.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
      ASSERT_NEAR(b.x[last - i], -a.x[i], 1e-18) << i;
      ASSERT_NEAR(b.p[last - i], a.n[i], 1e-9 * a.n[i]) << i;
      ASSERT_NEAR(b.n[last - i], a.p[i], 1e-9 * a.p[i]) << i;
    }
  }
}

}  // namespace
