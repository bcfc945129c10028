// The solvers with the dopants counted by their ionised fractions: a cold junction's frozen-out
// neutral regions and its lower Vbi, the current solved over the window's sweeps from 77 K to
// 600 K in every material, and room-temperature silicon, all but fully ionised, all but
// unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "device/Constants.h"
#include "device/DriftDiffusion.h"
#include "device/Junction.h"
#include "device/LabSession.h"
#include "device/Materials.h"
#include "device/Mesh.h"
#include "device/Poisson.h"

namespace {

using namespace device;

constexpr double cm3 = PerCubicCentimetre;

SolverOptions counted(Ionisation ionisation) {
  SolverOptions o;
  o.ionisation = ionisation;
  return o;
}

// Silicon at 77 K, 1e17 cm^-3 boron and phosphorus: about a tenth of each is ionised in the
// neutral regions (the textbook's freeze-out), so Vbi is lower than with every dopant ionised
// (their Fermi levels lie nearer mid-gap); the solved equilibrium ends in exactly those regions.
// Far from the layer (beyond 16 of each frozen-out region's screening lengths, the Debye
// length of n + N·f·(1 - f) rather than of N, where the field's tail has fallen by e^-16) the electrons and holes are
// neutralRegion's to 1e-6 and the charge density below 1e-6 of q·N; inside the layer, where no
// carrier is left to hold them, every dopant is ionised: ρ = ±q·N to 1e-3 in the middle of
// each side's part of it.
TEST(Ionisation, ColdEquilibriumIsFrozenOutAndItsVbiLower) {
  const Junction j{Analysis::Pn, *findMaterial("Si"), 77, 1e17 * cm3, 1e17 * cm3, 0};
  const NeutralRegion nRegion = neutralRegion(j.material, 77, j.donorDensity, 0);
  const NeutralRegion pRegion = neutralRegion(j.material, 77, 0, j.acceptorDensity);
  EXPECT_GT(nRegion.ionisedDonors / j.donorDensity, 0.05);
  EXPECT_LT(nRegion.ionisedDonors / j.donorDensity, 0.2);
  EXPECT_GT(pRegion.ionisedAcceptors / j.acceptorDensity, 0.05);
  EXPECT_LT(pRegion.ionisedAcceptors / j.acceptorDensity, 0.2);

  PoissonSolver solver(j, 0, counted(Ionisation::Incomplete));
  const double complete = builtInPotential(j), vt = thermalVoltage(77);
  EXPECT_EQ(solver.builtIn(), builtInPotential(j, Ionisation::Incomplete));
  // Each side's Fermi level moves towards mid-gap by about kT·ln(1/fraction) (a few kT).
  EXPECT_LT(solver.builtIn(), complete - 2 * vt);
  EXPECT_GT(solver.builtIn(), complete - 10 * vt);

  const Outcome o = solver.solve(0);
  ASSERT_EQ(o.status, Status::Converged);
  const Solution& s = *o.solution;
  EXPECT_NEAR(s.psi.front() - s.psi.back(), solver.builtIn(), 1e-12);
  const Depletion d = *depletion(j, solver.builtIn(), 0);
  const auto screening = [&](const NeutralRegion& r, double ionised, double doping) {
    const double f = ionised / doping;
    return debyeLength(j, r.electrons + r.holes + doping * f * (1 - f));
  };
  const double farN = 16 * screening(nRegion, nRegion.ionisedDonors, j.donorDensity);
  const double farP = 16 * screening(pRegion, pRegion.ionisedAcceptors, j.acceptorDensity);
  const double q = ElementaryCharge;
  int neutralNodes = 0;
  for (std::size_t i = 0; i < s.x.size(); ++i) {
    const double x = s.x[i];
    if (x < -d.nSide - farN) {
      EXPECT_NEAR(s.n[i] / nRegion.electrons, 1, 1e-6) << x;
      EXPECT_LT(std::abs(s.rho[i]), 1e-6 * q * j.donorDensity) << x;
      ++neutralNodes;
    }
    if (x > d.pSide + farP) {
      EXPECT_NEAR(s.p[i] / pRegion.holes, 1, 1e-6) << x;
      EXPECT_LT(std::abs(s.rho[i]), 1e-6 * q * j.acceptorDensity) << x;
      ++neutralNodes;
    }
  }
  EXPECT_GT(neutralNodes, 10);
  const auto nearest = [&](double x) {
    std::size_t best = 0;
    for (std::size_t i = 0; i < s.x.size(); ++i)
      if (std::abs(s.x[i] - x) < std::abs(s.x[best] - x)) best = i;
    return best;
  };
  EXPECT_NEAR(s.rho[nearest(-d.nSide / 2)] / (q * j.donorDensity), 1, 1e-3);
  EXPECT_NEAR(s.rho[nearest(d.pSide / 2)] / (q * j.acceptorDensity), -1, 1e-3);
  // The exact layer is marked against the frozen-out majority carriers, not the doping (which
  // they never reach): it is about as wide as the approximation's.
  EXPECT_NEAR(s.width / d.width, 1, 0.2);
}

// The current over the window's I–V sweep (101 points, -2 V to where the ideal law carries
// 1e3 A/cm²) for a 1e17/1e15 cm^-3 pn junction of each material at 77, 300 and 600 K: every
// point solved, none at equilibrium (exactly), and jn + jp the same in every cell to 1e-6 of J
// wherever the solution resolves J, and otherwise below 1e-8 A/m² (1e-12 A/cm², the bounds of
// the honesty checks).
TEST(Ionisation, CurrentSolvesOverTheWindowsSweepsFromColdToHot) {
  for (const char* material : {"Si", "Ge", "GaAs", "4H-SiC"})
    for (const double kelvin : {77.0, 300.0, 600.0}) {
      const Junction j{Analysis::Pn, *findMaterial(material), kelvin, 1e17 * cm3, 1e15 * cm3, 0};
      if (check(j) != Fault::None) continue;
      const std::string name = std::string(material) + " " + std::to_string(static_cast<int>(kelvin)) + " K";
      const Lifetimes tau = defaultLifetimes(j);
      const LabPlan plan = windowPlan(j, tau, 0);
      ASSERT_TRUE(plan.ivSweep) << name;
      CurrentSolver solver(j, tau, plan.lowest, plan.highest, counted(Ionisation::Incomplete));
      const CurrentOutcome equilibrium = solver.solve(0);
      ASSERT_EQ(equilibrium.status, Status::Converged) << name;
      EXPECT_EQ(equilibrium.solution->current, 0) << name;
      const IvCurve curve = sweepCurrent(solver, plan.ivSweep->from, plan.ivSweep->to, plan.ivSweep->points);
      ASSERT_EQ(curve.status, Status::Converged) << name << ": failed at " << curve.failedAt << " V, residual "
                                                 << curve.convergence.residual;
      for (const IvPoint& p : curve.points) {
        if (p.spread <= 1e-6 * std::abs(p.current)) continue;
        EXPECT_LT(p.spread, 1e-8) << name << " at " << p.voltage << " V: J " << p.current;
      }
    }
}

// Silicon at 300 K doped 1e15 cm^-3 keeps 99.8 % of its dopants ionised or more: its C is that of
// every dopant ionised to within 0.5 % from reverse to forward bias.
TEST(Ionisation, RoomTemperatureSiliconKeepsItsCapacitance) {
  const Junction j{Analysis::Pn, *findMaterial("Si"), 300, 1e15 * cm3, 1e15 * cm3, 0};
  PoissonSolver complete(j, -5, counted(Ionisation::Complete));
  PoissonSolver incomplete(j, -5, counted(Ionisation::Incomplete));
  for (const double voltage : {-5.0, -1.0, 0.0, 0.3}) {
    const Outcome a = complete.solve(voltage), b = incomplete.solve(voltage);
    ASSERT_TRUE(a.solution && b.solution) << voltage;
    EXPECT_NEAR(b.solution->capacitance / a.solution->capacitance, 1, 0.005) << voltage << " V";
  }
}

}  // namespace

// Cold 4H-SiC junctions, where the minority carriers are so scarce that some densities fall
// below the smallest normal double (or to zero: the electrons at a metal on p-type 1e19 cm^-3
// at 51 K, whose continuity rows are then nothing but zeros and subnormals unless assembled
// relative to their own density) and the reverse current is nothing but rounding (some 1e-28
// of the drift and diffusion parts it is the difference of), so that Newton's steps hover at the
// noise of the frozen-out carriers' tiny conductance instead of falling: each solved as the
// window solves it (its plan, its session, the dopants by their ionised fractions). Every point
// of both sweeps converges, J(0) is 0 exactly, and jn + jp agrees from cell to cell within the
// honesty checks' bounds (1e-6 of J where J is resolved, else below 1e-8 A/m²).
TEST(Ionisation, ColdWideGapJunctionsSolveOverTheWindowsSweeps) {
  const Material& sic = *findMaterial("4H-SiC");
  const struct {
    const char* metal;  // none: a pn junction
    double kelvin, acceptors, donors;  // K, cm^-3
  } cases[] = {{nullptr, 52, 1e17, 1e17}, {nullptr, 54, 1e17, 1e17}, {nullptr, 56, 1e17, 1e17},
               {nullptr, 52, 1e16, 1e16}, {nullptr, 52, 1e17, 1e15}, {nullptr, 52, 1e19, 1e19},
               {nullptr, 50, 1e17, 1e17}, {"Al", 51, 1e19, 0},      {"Ag", 50, 1e19, 0},
               {"Ti", 52, 1e19, 0},       {"W", 51, 1e19, 0},       {nullptr, 50, 1e15, 1e19},
               {"Ni", 50, 1e16, 0}};
  for (const auto& c : cases) {
    Junction j{c.metal ? Analysis::MetalP : Analysis::Pn, sic, c.kelvin, c.acceptors * cm3, c.donors * cm3, 0};
    if (c.metal) j.barrier = barrier(*findMetal(c.metal), sic, Doping::P, BarrierRule::Measured, c.kelvin).height;
    char name[96];
    std::snprintf(name, sizeof name, "4H-SiC %s %g K NA %g ND %g cm^-3", c.metal ? c.metal : "pn", c.kelvin,
                  c.acceptors, c.donors);
    ASSERT_EQ(check(j), Fault::None) << name;
    const Lifetimes tau = defaultLifetimes(j);
    LabSession session(j, tau, windowPlan(j, tau, 0));
    EXPECT_TRUE(session.cv()) << name;
    ASSERT_TRUE(session.iv()) << name;
    if (const auto& failure = session.ivFailure()) {
      ADD_FAILURE() << name << ": failed at " << failure->voltage << " V, residual " << failure->convergence.residual;
      continue;
    }
    for (const IvPoint& p : session.iv()->points) {
      if (p.voltage == 0) {
        EXPECT_EQ(p.current, 0) << name;
      } else if (p.spread > 1e-6 * std::abs(p.current)) {
        EXPECT_LT(p.spread, 1e-8) << name << " at " << p.voltage << " V";
      }
    }
    session.setVoltage(0);
    ASSERT_TRUE(session.current()) << name;
    EXPECT_EQ(session.current()->current, 0) << name;
  }
}
