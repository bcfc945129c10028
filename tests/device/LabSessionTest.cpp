// The lab's session: the window's rule for the slider's range and the sweeps, which solver
// serves which voltage, continuation from the last solution, and failures as facts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "device/Constants.h"
#include "device/LabSession.h"
#include "device/Limits.h"
#include "device/Materials.h"

namespace {

using namespace device;

constexpr double cm3 = PerCubicCentimetre;

Junction siliconPn() { return {Analysis::Pn, *findMaterial("Si"), 300, 1e17 * cm3, 1e15 * cm3, 0}; }

// The window's plan without its opening solves: the voltage alone, quick to solve.
LabPlan atVoltagesOnly(LabPlan plan) {
  plan.equilibrium = false;
  plan.cvSweep.reset();
  plan.ivSweep.reset();
  return plan;
}

// The slider's ends, taken outward to 10 mV: from -4·Vbi, or the voltage entered when lower,
// down to -20 V (the lowest the window solves); up to the ideal law's 1e3 A/cm², or 0.9·Vbi when that is higher. The I–V
// sweep starts at -2 V unless the range starts higher (germanium's small Vbi). At the lowest
// end both solvers serve: their meshes are made for it.
TEST(LabSession, TheWindowsRangeAndSweeps) {
  const Junction contact{Analysis::MetalN, *findMaterial("Si"), 300, 0, 1e18 * cm3, 0.6};
  const struct {
    const char* name;
    Junction junction;
    double entered, lowest, highest, ivFrom;  // V
  } cases[] = {
      // Vbi = 0.7119 V (0.7139 V were every dopant ionised), the
      // ideal law's 1e3 A/cm² at 0.7880 V.
      {"Si, 0 V entered", siliconPn(), 0, -2.85, 0.79, -2},
      // Vbi = 0.3184 V: -4·Vbi above -2 V.
      {"Ge", {Analysis::Pn, *findMaterial("Ge"), 300, 1e16 * cm3, 1e16 * cm3, 0}, 0, -1.28, 0.42, -1.28},
      {"Si, below -4·Vbi", siliconPn(), -5.004, -5.01, 0.79, -2},
      {"Si, below -20 V", siliconPn(), -30, -20, 0.79, -2},
      // Vbi = 0.507 V (0.5139 V were every donor ionised), the ideal law's 1e3 A/cm² already at
      // 0.3617 V: 0.9·Vbi = 0.456 V.
      {"metal/n, thermionic", contact, 0, -2.03, 0.46, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The plan follows the Vbi the solvers reach, their dopants counted by ionised fractions.
    const double vbi = builtInPotential(c.junction, Ionisation::Incomplete);
    const Lifetimes tau = defaultLifetimes(c.junction);
    const LabPlan plan = windowPlan(c.junction, tau, c.entered);
    EXPECT_EQ(plan.lowest, c.lowest);
    EXPECT_EQ(plan.highest, c.highest);
    // What the window solves at all: down to -20 V whatever was entered, up to the slider's top.
    const VoltageRange solvable = windowRange(c.junction, tau);
    EXPECT_EQ(solvable.from, -20);
    EXPECT_EQ(solvable.to, c.highest);
    EXPECT_TRUE(plan.equilibrium);
    ASSERT_TRUE(plan.cvSweep && plan.ivSweep && plan.electrostaticReach);
    EXPECT_DOUBLE_EQ(plan.cvSweep->from, -4 * vbi);
    EXPECT_DOUBLE_EQ(plan.cvSweep->to, vbi / 2);
    EXPECT_EQ(plan.cvSweep->points, 81);
    EXPECT_EQ(plan.ivSweep->from, c.ivFrom);
    EXPECT_EQ(plan.ivSweep->to, forwardBiasFor(c.junction, tau, 1e7));
    EXPECT_EQ(plan.ivSweep->points, 101);
    EXPECT_DOUBLE_EQ(*plan.electrostaticReach, 0.9 * vbi);
    EXPECT_TRUE(plan.current);

    LabSession session(c.junction, tau, atVoltagesOnly(plan));
    session.setVoltage(plan.lowest);
    EXPECT_TRUE(session.biased()) << static_cast<int>(session.electrostaticFailure()->kind);
    EXPECT_TRUE(session.current()) << static_cast<int>(session.currentFailure()->kind);
  }
}

// Past 0.9·Vbi (half a step of tolerance) the current alone is solved; the electrostatic
// solution says how far it reaches, to the 10 mV below. Beyond the range's ends (by more than
// half a step) neither is solved, and just below the meshes' lowest voltage the solvers
// themselves refuse.
TEST(LabSession, WhichSolverServesWhichVoltage) {
  const Junction j = siliconPn();  // 0.9·Vbi = 0.6407 V
  const LabPlan plan = windowPlan(j, defaultLifetimes(j), 0);
  LabSession session(j, defaultLifetimes(j), atVoltagesOnly(plan));
  const struct {
    double voltage;
    bool electrostatic, current;
    LabFailure::Kind electrostaticWhy, currentWhy;
  } cases[] = {
      {0.64, true, true, {}, {}},
      {0.645, true, true, {}, {}},  // typed: within half a step of the reach
      {0.65, false, true, LabFailure::Kind::BeyondElectrostatic, {}},
      {0.79, false, true, LabFailure::Kind::BeyondElectrostatic, {}},
      {0.8, false, false, LabFailure::Kind::OutsideRange, LabFailure::Kind::OutsideRange},
      {-2.853, false, false, LabFailure::Kind::BeyondElectrostatic, LabFailure::Kind::OutOfRange},
      {-2.9, false, false, LabFailure::Kind::OutsideRange, LabFailure::Kind::OutsideRange},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.voltage);
    session.setVoltage(c.voltage);
    ASSERT_EQ(session.biased() != nullptr, c.electrostatic);
    ASSERT_EQ(session.current() != nullptr, c.current);
    EXPECT_EQ(session.electrostaticFailure().has_value(), !c.electrostatic);
    EXPECT_EQ(session.currentFailure().has_value(), !c.current);
    if (c.electrostatic) {
      EXPECT_EQ(session.biased()->voltage, c.voltage);
    }
    if (c.current) {
      EXPECT_GT(session.current()->current, 0);
    }
    if (const auto& f = session.electrostaticFailure()) {
      EXPECT_EQ(f->kind, c.electrostaticWhy);
      EXPECT_EQ(f->voltage, c.voltage);
      EXPECT_EQ(f->reach, 0.64);
      EXPECT_EQ(f->lowest, -2.85);
      EXPECT_EQ(f->highest, 0.79);
    }
    if (const auto& f = session.currentFailure()) {
      EXPECT_EQ(f->kind, c.currentWhy);
      EXPECT_EQ(f->voltage, c.voltage);
    }
  }
}

// The limits the window's numbers and its page's words share follow each voltage set, not the
// one first asked at: Si 1e17/1e15 is flooded at 0.79 V (high injection, a series drop) and
// neither at 0.3 V or in reverse, and before any voltage it has no current's limits at all.
TEST(LabSession, TheLimitsFollowEachVoltageSet) {
  const Junction j = siliconPn();
  LabSession session(j, defaultLifetimes(j), atVoltagesOnly(windowPlan(j, defaultLifetimes(j), 0)));
  EXPECT_FALSE(session.limits().voltage);
  for (const double v : {0.3, 0.79, -1.0, 0.79}) {
    SCOPED_TRACE(v);
    session.setVoltage(v);
    ASSERT_TRUE(session.current());
    const ModelLimits& kept = session.limits();
    const ModelLimits found = modelLimits(j, session.current());
    ASSERT_TRUE(kept.voltage);
    EXPECT_EQ(*kept.voltage, v);
    EXPECT_EQ(kept.highInjection, v == 0.79);
    EXPECT_EQ(kept.seriesLimited, v == 0.79);
    EXPECT_EQ(kept.injection, found.injection);
    EXPECT_EQ(kept.neutralResistance, found.neutralResistance);
  }
}

// A slider step starts from the last solution: in fewer Newton iterations than a session that
// solves the same voltage afresh, and on the same answer, ψ within 1e-12 V and C and J within
// 1e-9 of theirs (measured: 1e-16 V and 1e-14; both stop at a Newton step below 1e-9·Vt).
TEST(LabSession, ASliderStepContinuesFromTheLastSolution) {
  const Junction contact{Analysis::MetalN, *findMaterial("GaAs"), 300, 0, 1e16 * cm3, 0.8};
  for (const Junction& j : {siliconPn(), contact}) {
    const Lifetimes tau = defaultLifetimes(j);
    const LabPlan plan = atVoltagesOnly(windowPlan(j, tau, 0));
    for (const auto& [from, to] : {std::pair{-1.0, -0.99}, {0.3, 0.31}}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(j.analysis)) + " from " + std::to_string(from));
      LabSession moving(j, tau, plan), fresh(j, tau, plan);
      moving.setVoltage(from);
      moving.setVoltage(to);
      fresh.setVoltage(to);
      ASSERT_TRUE(moving.biased() && moving.current() && fresh.biased() && fresh.current());
      const Solution &step = *moving.biased(), &cold = *fresh.biased();
      const CurrentSolution &stepJ = *moving.current(), &coldJ = *fresh.current();
      EXPECT_LT(step.convergence.iterations, cold.convergence.iterations);
      EXPECT_LT(stepJ.convergence.iterations, coldJ.convergence.iterations);
      double psi = 0, psiJ = 0;
      for (std::size_t i = 0; i < step.psi.size(); ++i) psi = std::max(psi, std::abs(step.psi[i] - cold.psi[i]));
      for (std::size_t i = 0; i < stepJ.psi.size(); ++i) psiJ = std::max(psiJ, std::abs(stepJ.psi[i] - coldJ.psi[i]));
      EXPECT_LT(psi, 1e-12);
      EXPECT_LT(psiJ, 1e-12);
      EXPECT_NEAR(step.capacitance / cold.capacitance, 1, 1e-9);
      EXPECT_NEAR(stepJ.current / coldJ.current, 1, 1e-9);
    }
  }
}

// Sweeps solved later: before them the voltage is served (on solvers of its own, from the
// equilibrium: the same answer as the continued one, ψ within 1e-12 V and J within 1e-9 of it,
// as a step from elsewhere is), and once they are done every result is bit for bit the one of a
// session that swept as it opened, the same voltages set: the sweeps start where they would
// have, and the voltage is solved again from their ends.
TEST(LabSession, SweepsSolvedLaterGiveWhatSweepingAtOnceGives) {
  const Junction contact{Analysis::MetalN, *findMaterial("GaAs"), 300, 0, 1e16 * cm3, 0.8};
  for (const Junction& j : {siliconPn(), contact}) {
    const Lifetimes tau = defaultLifetimes(j);
    const LabPlan plan = windowPlan(j, tau, 0);
    for (const double v : {-1.0, 0.3}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(j.analysis)) + " at " + std::to_string(v));
      LabSession atOnce(j, tau, plan), later(j, tau, plan, {}, SweepsWhen::Later);
      EXPECT_FALSE(atOnce.sweepsPending());
      ASSERT_TRUE(later.sweepsPending());
      EXPECT_FALSE(later.cv() || later.iv());
      ASSERT_TRUE(later.equilibrium());
      atOnce.setVoltage(v);
      later.setVoltage(v);
      ASSERT_TRUE(atOnce.biased() && atOnce.current() && later.biased() && later.current());
      EXPECT_FALSE(later.cv() || later.iv());
      double psi = 0;
      for (std::size_t i = 0; i < later.current()->psi.size(); ++i)
        psi = std::max(psi, std::abs(later.current()->psi[i] - atOnce.current()->psi[i]));
      EXPECT_LT(psi, 1e-12);
      EXPECT_NEAR(later.current()->current / atOnce.current()->current, 1, 1e-9);
      EXPECT_NEAR(later.biased()->capacitance / atOnce.biased()->capacitance, 1, 1e-9);

      later.completeSweeps();
      EXPECT_FALSE(later.sweepsPending());
      ASSERT_TRUE(later.cv() && later.iv() && atOnce.cv() && atOnce.iv());
      ASSERT_EQ(later.cv()->points.size(), atOnce.cv()->points.size());
      for (std::size_t i = 0; i < atOnce.cv()->points.size(); ++i)
        EXPECT_EQ(later.cv()->points[i].capacitance, atOnce.cv()->points[i].capacitance) << i;
      EXPECT_EQ(later.cv()->depletionIntercept, atOnce.cv()->depletionIntercept);
      ASSERT_EQ(later.iv()->points.size(), atOnce.iv()->points.size());
      for (std::size_t i = 0; i < atOnce.iv()->points.size(); ++i) {
        EXPECT_EQ(later.iv()->points[i].current, atOnce.iv()->points[i].current) << i;
        EXPECT_EQ(later.iv()->points[i].spread, atOnce.iv()->points[i].spread) << i;
      }
      ASSERT_TRUE(later.biased() && later.current());
      EXPECT_EQ(later.biased()->psi, atOnce.biased()->psi);
      EXPECT_EQ(later.biased()->capacitance, atOnce.biased()->capacitance);
      EXPECT_EQ(later.current()->psi, atOnce.current()->psi);
      EXPECT_EQ(later.current()->current, atOnce.current()->current);
      // And the next step continues alike.
      atOnce.setVoltage(v + 0.01);
      later.setVoltage(v + 0.01);
      EXPECT_EQ(later.current()->psi, atOnce.current()->psi);
      EXPECT_EQ(later.biased()->psi, atOnce.biased()->psi);
    }
  }
}

// Newton held to one iteration fails everywhere, and each failure is its facts: the voltage
// (for the current 0 V, the equilibrium every current starts from), the iterations and the
// residual, the session's range. The C–V sweep is then none, the I–V sweep has no points but
// its ideal law.
TEST(LabSession, FailuresAreFacts) {
  const Junction j = siliconPn();
  const Lifetimes tau = defaultLifetimes(j);
  const LabPlan plan = windowPlan(j, tau, 0);
  LabSession session(j, tau, plan, SolverOptions{1, 1});
  EXPECT_FALSE(session.equilibrium());
  EXPECT_FALSE(session.cv());
  ASSERT_TRUE(session.cvFailure());
  ASSERT_TRUE(session.iv());
  EXPECT_TRUE(session.iv()->points.empty());
  EXPECT_GT(session.iv()->ideal.saturation, 0);
  ASSERT_TRUE(session.ivFailure());
  session.setVoltage(-1);
  ASSERT_TRUE(session.electrostaticFailure() && session.currentFailure());
  const struct {
    const char* name;
    LabFailure failure;
    double voltage;
  } cases[] = {
      {"C–V", *session.cvFailure(), plan.cvSweep->from},
      {"I–V", *session.ivFailure(), plan.ivSweep->from},
      {"electrostatic at -1 V", *session.electrostaticFailure(), -1},
      {"current at -1 V", *session.currentFailure(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.failure.kind, LabFailure::Kind::NoConvergence);
    EXPECT_EQ(c.failure.voltage, c.voltage);
    EXPECT_EQ(c.failure.convergence.iterations, 1);
    EXPECT_GT(c.failure.convergence.residual, 1e-10);
    EXPECT_EQ(c.failure.lowest, plan.lowest);
    EXPECT_EQ(c.failure.highest, plan.highest);
  }
}

}  // namespace

namespace {

// The sides' given lengths: the least one accepted is the depletion layer at the lowest voltage
// solved and six Debye lengths, said in three figures of µm and solved at that voltage by both
// solvers, each mesh ending at the contacts; a hair less, or more than LongestSide, is refused
// with what the side accepts; a wafer-thick side keeps its mesh as small as the long base's.
TEST(LabSession, SideLengthsAcceptedAndRefused) {
  const Junction j = siliconPn();
  const double lowest = -10;
  const SideLengths n = sideLengths(j, true, lowest), p = sideLengths(j, false, lowest);
  const Depletion widest = *depletion(j, builtInPotential(j), lowest);
  EXPECT_GE(n.least, widest.nSide + 6 * debyeLength(j, j.donorDensity));
  EXPECT_LE(n.least, (widest.nSide + 6 * debyeLength(j, j.donorDensity)) * 1.01);
  EXPECT_GE(p.least, widest.pSide + 6 * debyeLength(j, j.acceptorDensity));
  EXPECT_EQ(n.most, LongestSide);
  // Said in three figures of µm, as a person reads it back.
  char said[32];
  std::snprintf(said, sizeof said, "%.3g", n.least * 1e6);
  EXPECT_NEAR(std::stod(said) * 1e-6, n.least, 1e-12 * n.least) << said;

  struct Row {
    const char* what;
    std::optional<double> nSide, pSide;
    std::optional<bool> refusedSide;  // true: the n side's, false: the p side's
  };
  const Row rows[] = {
      {"both at their least", n.least, p.least, std::nullopt},
      {"the least as read back from its µm", std::stod(said) * 1e-6, std::nullopt, std::nullopt},
      {"a wafer", LongestSide, LongestSide, std::nullopt},
      {"n side a hair short", n.least * (1 - 1e-6), std::nullopt, true},
      {"p side too long", std::nullopt, LongestSide * 1.001, false},
      {"n side negative", -1e-6, p.least, true},
      {"n fits, p short", n.least, 0.5 * p.least, false},
  };
  for (const Row& row : rows) {
    Junction given = j;
    given.nSideLength = row.nSide;
    given.pSideLength = row.pSide;
    const std::optional<SideLengthFault> fault = checkSideLengths(given, lowest);
    ASSERT_EQ(fault.has_value(), row.refusedSide.has_value()) << row.what;
    if (!fault) continue;
    EXPECT_EQ(fault->nSide, *row.refusedSide) << row.what;
    EXPECT_EQ(fault->accepted.least, *row.refusedSide ? n.least : p.least) << row.what;
    EXPECT_EQ(fault->given, *(*row.refusedSide ? row.nSide : row.pSide)) << row.what;
  }

  // A side the junction lacks is not looked at: a metal/n contact has no p side.
  Junction contact{Analysis::MetalN, *findMaterial("Si"), 300, 0, 1e16 * cm3, 0.8};
  contact.pSideLength = 1e-9;
  EXPECT_FALSE(checkSideLengths(contact, lowest));

  // At their least, both sides solve at the lowest voltage, each mesh ending at the contacts.
  Junction least = j;
  least.nSideLength = n.least;
  least.pSideLength = p.least;
  LabPlan plan;
  plan.lowest = lowest;
  plan.highest = 0.5;
  plan.electrostaticReach = 0.5;
  plan.current = true;
  LabSession session(least, defaultLifetimes(least), plan);
  for (const double v : {lowest, 0.5}) {
    session.setVoltage(v);
    ASSERT_TRUE(session.current()) << v;
    EXPECT_EQ(session.current()->x.front(), -n.least);
    EXPECT_EQ(session.current()->x.back(), p.least);
  }
  session.setVoltage(lowest);
  ASSERT_TRUE(session.biased());
  EXPECT_EQ(session.biased()->x.front(), -n.least);
  EXPECT_EQ(session.biased()->x.back(), p.least);

  // A wafer's side: its spacing grows to a fiftieth of it, so the mesh holds no more nodes
  // than the long base's of a millimetre or so.
  Junction wafer = j;
  wafer.nSideLength = wafer.pSideLength = LongestSide;
  const CurrentSolver thick(wafer, defaultLifetimes(wafer), lowest, 0.5), usual(j, defaultLifetimes(j), lowest, 0.5);
  EXPECT_EQ(thick.mesh().x.back(), LongestSide);
  EXPECT_LE(thick.mesh().x.size(), usual.mesh().x.size() + 200)
      << "long base " << usual.mesh().x.back() << " m: " << usual.mesh().x.size();
}

}  // namespace
