// The current of the drift–diffusion solver judged by physics: none at equilibrium, the
// same through every cell, the ideal laws where their assumptions hold (long-base Shockley,
// thermionic emission), the ideality factor of recombination in the depletion layer, and
// Newton's reach over the lab's range of densities and voltages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "device/Constants.h"
#include "device/DriftDiffusion.h"
#include "device/Junction.h"
#include "device/Materials.h"
#include "device/Transport.h"

namespace {

using namespace device;

constexpr double cm3 = PerCubicCentimetre;
constexpr double AmperePerCm2 = 1e4;  // A/m² in one A/cm²

Junction pn(const char* material, double naCm3, double ndCm3) {
  return {Analysis::Pn, *findMaterial(material), 300, naCm3 * cm3, ndCm3 * cm3, 0};
}

Junction metalN(const char* material, double ndCm3, double barrier) {
  return {Analysis::MetalN, *findMaterial(material), 300, 0, ndCm3 * cm3, barrier};
}

Junction metalP(const char* material, double naCm3, double barrier) {
  return {Analysis::MetalP, *findMaterial(material), 300, naCm3 * cm3, 0, barrier};
}

CurrentSolution solved(CurrentSolver& solver, double voltage) {
  CurrentOutcome o = solver.solve(voltage);
  EXPECT_EQ(o.status, Status::Converged) << "at " << voltage << " V: failed at " << o.failedAt << " V after "
                                        << o.convergence.iterations << " iterations, residual "
                                        << o.convergence.residual;
  return o.solution.value_or(CurrentSolution{});
}

TEST(Transport, CaugheyThomasLimitsAndTemperature) {
  const MobilityModel& electrons = transport(*findMaterial("Si")).electrons;
  // Pure crystal: the lattice limit; at Nref halfway; heavily doped: the floor.
  EXPECT_NEAR(mobility(electrons, 1e12 * cm3, 300), electrons.maximum, 1e-3 * electrons.maximum);
  EXPECT_NEAR(mobility(electrons, electrons.reference, 300), (electrons.minimum + electrons.maximum) / 2, 1e-12);
  EXPECT_NEAR(mobility(electrons, 1e22 * cm3, 300), electrons.minimum, 0.01 * electrons.minimum);
  // Hot lattices scatter more; the doped floor stays.
  EXPECT_LT(mobility(electrons, 1e14 * cm3, 400), 0.6 * mobility(electrons, 1e14 * cm3, 300));
  // Every material has its own row (none falls back to another's), with what the solver needs.
  for (const Material& m : materials()) {
    const Transport* t = findTransport(m.name);
    ASSERT_NE(t, nullptr) << m.name;
    EXPECT_EQ(&transport(m), t) << m.name;
    for (const MobilityModel* model : {&t->electrons, &t->holes}) {
      EXPECT_GT(model->maximum, model->minimum) << m.name;
      EXPECT_GT(model->reference, 0) << m.name;
      EXPECT_GT(model->alpha, 0) << m.name;
    }
    for (const double tau : {t->electronLifetime, t->holeLifetime}) {
      EXPECT_GE(tau, ShortestLifetime) << m.name;
      EXPECT_LE(tau, LongestLifetime) << m.name;
    }
    EXPECT_GT(t->richardsonN, 0) << m.name;
    EXPECT_GT(t->richardsonP, 0) << m.name;
  }
  EXPECT_EQ(findTransport("gaas"), findTransport("GaAs"));
  EXPECT_EQ(findTransport("Sn"), nullptr);
}

// Whatever the table holds, each material is solved: a pn junction, and a contact of either
// kind with the barrier at 0.6 of the gap, from reverse to forward bias with the current's sign
// following the voltage's. A new material's row is checked here without a line of its own.
TEST(Current, EveryMaterialIsSolved) {
  for (const Material& m : materials()) {
    const double barrier = 0.6 * bandGap(m, 300);
    const Junction junctions[] = {
        pn(std::string(m.name).c_str(), 1e17, 1e15),
        metalN(std::string(m.name).c_str(), 1e16, barrier),
        metalP(std::string(m.name).c_str(), 1e16, barrier),
    };
    for (const Junction& j : junctions) {
      ASSERT_EQ(check(j), Fault::None) << m.name << " analysis " << static_cast<int>(j.analysis);
      CurrentSolver solver(j, defaultLifetimes(j), -2, 0.5);
      for (const double v : {-2.0, 0.0, 0.3}) {
        const CurrentSolution s = solved(solver, v);
        EXPECT_EQ(s.current > 0, v > 0) << m.name << " analysis " << static_cast<int>(j.analysis) << " at " << v;
        EXPECT_EQ(s.current == 0, v == 0) << m.name << " analysis " << static_cast<int>(j.analysis) << " at " << v;
      }
    }
  }
}

// Equilibrium solves Poisson's equation with flat quasi-Fermi levels: every flux vanishes
// exactly, however the slider came back to 0 V. Just off it the current has the sign of V.
TEST(Current, NoneAtEquilibrium) {
  for (const Junction& j : {pn("Si", 1e17, 1e15), metalN("GaAs", 1e16, 0.8), metalP("Si", 1e15, 0.45)}) {
    CurrentSolver solver(j, defaultLifetimes(j), -1, 0.5);
    for (double v : {0.0, 0.3, 0.0, -0.5, 0.0}) {
      const CurrentSolution s = solved(solver, v);
      if (v != 0) continue;
      EXPECT_EQ(s.current, 0);
      for (std::size_t k = 0; k < s.jn.size(); ++k) ASSERT_TRUE(s.jn[k] == 0 && s.jp[k] == 0) << k;
    }
    EXPECT_GT(solved(solver, 1e-3).current, 0);
    EXPECT_LT(solved(solver, -1e-3).current, 0);
  }
}

// jn + jp is the same in every cell. The solver stops at a continuity residual of 1e-9 of
// the current per node; over a few hundred nodes that bounds the spread by a few 1e-7, so
// 1e-6 holds with room and fails for any real leak (a wrong boundary flux, a lost R term).
TEST(Current, TotalCurrentIsTheSameInEveryCell) {
  const struct {
    const char* name;
    Junction junction;
    double voltages[2];
  } cases[] = {
      {"Si pn", pn("Si", 1e17, 1e15), {-2, 0.45}},
      {"GaAs metal/n", metalN("GaAs", 1e16, 0.8), {-2, 0.3}},
      {"Si metal/p", metalP("Si", 1e15, 0.45), {-2, 0.15}},
  };
  for (const auto& c : cases) {
    CurrentSolver solver(c.junction, defaultLifetimes(c.junction), -2, 0.5);
    for (double v : c.voltages) {
      const CurrentSolution s = solved(solver, v);
      ASSERT_EQ(s.jn.size(), s.x.size() - 1);
      double spread = 0;
      for (std::size_t k = 0; k < s.jn.size(); ++k) spread = std::max(spread, std::abs(s.jn[k] + s.jp[k] - s.current));
      EXPECT_LT(spread, 1e-6 * std::abs(s.current)) << c.name << " at " << v << " V, J = " << s.current;
      EXPECT_EQ(s.current > 0, v > 0) << c.name;
    }
  }
}

// The parts of the current account for it: the carriers' currents at each end add up to J,
// the electrons lose and the holes gain across the device exactly what recombines in the three
// regions, a contact's emission and injection add up to J; and the parts say what carries it:
// the depletion layer's recombination at low forward bias, the neutral regions' at higher, and
// over Ni on n-Si (φB = 1.1 eV by φm − χ) the holes the metal injects, not emission.
TEST(Current, PartsAccountForTheCurrent) {
  const struct {
    const char* name;
    Junction junction;
    double voltage;
  } cases[] = {
      {"Si pn reverse", pn("Si", 1e17, 1e15), -2},   {"Si pn low forward", pn("Si", 1e17, 1e15), 0.2},
      {"Si pn forward", pn("Si", 1e17, 1e15), 0.55}, {"GaAs metal/n", metalN("GaAs", 1e16, 0.8), 0.3},
      {"Si Ni/n", metalN("Si", 1e15, 1.1), 0.2},     {"Si metal/p reverse", metalP("Si", 1e15, 0.45), -2},
      {"Si metal/p", metalP("Si", 1e15, 0.45), 0.15},
  };
  for (const auto& c : cases) {
    CurrentSolver solver(c.junction, defaultLifetimes(c.junction), -2, 0.6);
    const CurrentSolution s = solved(solver, c.voltage);
    const CurrentParts parts = currentParts(s, c.junction);
    const double recombined = parts.layerRecombination + parts.nRegionRecombination + parts.pRegionRecombination;
    const double j = s.current, tolerance = 1e-6 * std::abs(j);
    EXPECT_NEAR(parts.electronsAtCathode + parts.holesAtCathode, j, tolerance) << c.name;
    EXPECT_NEAR(parts.electronsAtAnode + parts.holesAtAnode, j, tolerance) << c.name;
    EXPECT_NEAR(parts.electronsAtCathode - parts.electronsAtAnode, recombined, tolerance) << c.name;
    EXPECT_NEAR(parts.holesAtAnode - parts.holesAtCathode, recombined, tolerance) << c.name;
    EXPECT_LE(parts.layerEdgeN, 0) << c.name;
    EXPECT_GE(parts.layerEdgeP, 0) << c.name;
    if (c.junction.analysis == Analysis::Pn) {
      EXPECT_LT(parts.layerEdgeN, 0) << c.name;
      EXPECT_GT(parts.layerEdgeP, 0) << c.name;
      EXPECT_EQ(parts.emission, 0) << c.name;
    } else {
      EXPECT_NEAR(parts.emission + parts.injection, j, tolerance) << c.name;
      EXPECT_EQ(c.junction.analysis == Analysis::MetalN ? parts.layerEdgeP : parts.layerEdgeN, 0) << c.name;
    }
  }
  const auto partsAt = [](const Junction& j, double v) {
    CurrentSolver solver(j, defaultLifetimes(j), 0, 0.6);
    const CurrentSolution s = solved(solver, v);
    return std::pair{currentParts(s, j), s.current};
  };
  const auto [low, lowJ] = partsAt(pn("Si", 1e17, 1e15), 0.15);
  EXPECT_GT(low.layerRecombination, 0.5 * lowJ);
  const auto [high, highJ] = partsAt(pn("Si", 1e17, 1e15), 0.5);
  EXPECT_GT(high.nRegionRecombination + high.pRegionRecombination + high.holesAtCathode + high.electronsAtAnode,
            0.5 * highJ);
  const auto [ni, niJ] = partsAt(metalN("Si", 1e15, 1.1), 0.2);
  EXPECT_GT(ni.injection, 10 * ni.emission) << "J = " << niJ;
  const auto [gaas, gaasJ] = partsAt(metalN("GaAs", 1e16, 0.8), 0.3);
  EXPECT_GT(gaas.emission, 0.99 * gaasJ);
}

// Long-base Shockley law, Si NA = 1e17, ND = 1e15 cm^-3, τ = 10 µs (Lp ≈ 110 µm on the n side,
// which is 6 Lp long). Measured: J/J_ideal = 1.038 at 0.395 V, 1.011 at 0.442 V, 0.963 at
// 0.489 V. Below 0.40 V recombination in the depletion layer (∝ exp(V/2Vt)) adds more than
// 5 % (8 % at 0.35 V), above 0.47 V the ohmic drop across the 0.65 mm of 1e15 cm^-3 n-type
// silicon (about 3e-5 Ω·m²) takes more than 5 %: the window between is where the ideal law's
// assumptions hold.
TEST(Current, LongBaseDiodeFollowsShockley) {
  const Junction j = pn("Si", 1e17, 1e15);
  const Lifetimes tau{1e-5, 1e-5};
  CurrentSolver solver(j, tau, -1, 0.6);
  const IdealDiode ideal = idealDiode(j, tau);
  EXPECT_FALSE(ideal.thermionic);
  for (double v = 0.40; v <= 0.4601; v += 0.02) {
    const double ratio = solved(solver, v).current / ideal.current(v);
    EXPECT_NEAR(ratio, 1, 0.05) << "at " << v << " V";
  }
}

// Short base: Si NA = 1e17, ND = 1e15 cm^-3 with its contacts 20 µm (n side) and 30 µm (p side)
// from the junction, far less than the diffusion lengths (τ = 1 ms: Lp ≈ 1.1 mm, Ln ≈ 1.4 mm;
// recombination in the depletion layer, ∝ ni·W/τ, is negligible). The injected carriers do not
// recombine in the neutral regions but flow on to the ohmic contacts, held at equilibrium there:
// their profiles are straight lines over W' = W - x(V), and the textbook law is
//   J0 = q·ni²·(Dp/(ND·Lp)·coth(Wn'/Lp) + Dn/(NA·Ln)·coth(Wp'/Ln)),
// coth(W'/L) ≈ L/W' (the short-base J0 = q·ni²·(Dp/(ND·Wn') + Dn/(NA·Wp'))), x(V) the depletion
// approximation's edges with the tails' correction. Measured J over the law: 0.9989 at 0.35 V,
// 0.9982 at 0.40 V, 0.9959 at 0.45 V (the edges' blur of a Debye length, 0.13 µm, is 0.7 % of
// Wn'); 57 times the long base's current. Within 1 %, and more than 30 times the long base's.
TEST(Current, ShortBaseDiodeFollowsItsLaw) {
  Junction j = pn("Si", 1e17, 1e15);
  const Lifetimes tau{1e-3, 1e-3};
  const IdealDiode longBase = idealDiode(j, tau);
  CurrentSolver longSolver(j, tau, -1, 0.5);
  j.nSideLength = 20e-6;
  j.pSideLength = 30e-6;
  CurrentSolver solver(j, tau, -1, 0.5);
  EXPECT_EQ(solver.mesh().x.front(), -20e-6);
  EXPECT_EQ(solver.mesh().x.back(), 30e-6);
  const double vbi = builtInPotential(j), vt = longBase.thermalVoltage;
  for (const double v : {0.35, 0.40, 0.45}) {
    const Depletion d = *depletion(j, vbi, v, tailCorrection(j));
    const double lp = longBase.holeLength, ln = longBase.electronLength;
    const double j0 = ElementaryCharge * longBase.ni * longBase.ni *
                      (longBase.holeDiffusion / (j.donorDensity * lp * std::tanh((*j.nSideLength - d.nSide) / lp)) +
                       longBase.electronDiffusion / (j.acceptorDensity * ln * std::tanh((*j.pSideLength - d.pSide) / ln)));
    const double law = j0 * std::expm1(v / vt);
    const double computed = solved(solver, v).current;
    EXPECT_NEAR(computed / law, 1, 0.01) << "at " << v << " V";
    EXPECT_GT(computed, 30 * solved(longSolver, v).current) << "at " << v << " V";
  }
}

// Thermionic emission over a metal's barrier, for electrons and for holes. Image-force
// lowering is not modelled, so the law is the plain A*·T²·exp(-φB/Vt)·(exp(V/Vt) - 1), with
// A* for the carrier the metal takes (Transport.h). The depletion layer's drift and diffusion
// feed the interface a little less than emission would take (the thermionic-emission–
// diffusion correction, 1/(1 + vR/vD)). Measured J over the law:
//  - GaAs metal/n, φBn = 0.8 eV, ND = 1e16 cm^-3: 0.963 at 0.1 V, 0.955 at 0.3 V. Silicon at
//    ND = 1e16, φB = 0.7 eV, with its slower electrons, sits at 0.93-0.94, outside 5 %: the
//    reason this row is GaAs.
//  - Si metal/p, φBp = 0.8 eV, NA = 1e17 cm^-3: 0.978 at 0.1 V, 0.968 at 0.3 V (holes' A* = 32
//    A/(cm²·K²) is small beside their drift at this doping's field). At NA = 1e16 cm^-3 or
//    φBp = 0.7 eV the p region's resistance takes more than 5 % by 0.3 V.
TEST(Current, SchottkyContactsFollowThermionicEmission) {
  const struct {
    const char* name;
    Junction junction;
  } cases[] = {
      {"GaAs metal/n", metalN("GaAs", 1e16, 0.8)},
      {"Si metal/p", metalP("Si", 1e17, 0.8)},
  };
  for (const auto& c : cases) {
    const Lifetimes tau = defaultLifetimes(c.junction);
    CurrentSolver solver(c.junction, tau, -1, 0.5);
    const IdealDiode ideal = idealDiode(c.junction, tau);
    EXPECT_TRUE(ideal.thermionic) << c.name;
    EXPECT_NEAR(ideal.saturation, ideal.richardson * 300 * 300 * std::exp(-c.junction.barrier / ideal.thermalVoltage),
                1e-12 * ideal.saturation)
        << c.name;
    for (double v = 0.1; v <= 0.3001; v += 0.05) {
      const double ratio = solved(solver, v).current / ideal.current(v);
      EXPECT_NEAR(ratio, 1, 0.05) << c.name << " at " << v << " V";
    }
  }
}

// Short lifetimes, Si 1e16/1e16 cm^-3, τ = 1 ns: the current is recombination in the depletion
// layer, J ∝ exp(V/2Vt) at its peak where n = p. Measured n = 1.79 at 0.14 V, 1.83 at 0.19 V
// and 0.23 V, 1.78 at 0.28 V (the effective width Vt/E of the recombining zone shrinks as the
// field grows, which keeps n a little below 2 at every bias).
TEST(Current, IdealityNearTwoWhereDepletionRecombinationRules) {
  const Junction j = pn("Si", 1e16, 1e16);
  CurrentSolver solver(j, {1e-9, 1e-9}, -0.1, 0.3);
  const IvCurve curve = sweepCurrent(solver, 0.1, 0.3, 21);
  ASSERT_EQ(curve.status, Status::Converged) << "failed at " << curve.failedAt << " V";
  for (const IvPoint& p : curve.points) {
    if (p.voltage < 0.159 || p.voltage > 0.241) continue;
    EXPECT_GE(p.ideality, 1.8) << "at " << p.voltage << " V";
    EXPECT_LE(p.ideality, 2.0) << "at " << p.voltage << " V";
  }
}

// Newton with continuation from -20 V to the forward bias of 1e3 A/cm² (by the ideal law) at
// the extremes of the densities, and on from there until the computed current reaches
// 1e3 A/cm², or 3 V further. The full table (every pn pair of 1e14 and 1e19 cm^-3 both ways,
// metal/n and metal/p at both, Si and GaAs, 61 points) converges; these are its hardest rows
// in a few points, to keep the suite quick. Where a side is doped 1e14 cm^-3 the resistance
// of its neutral region (several diffusion lengths long) holds the current to 1-100 A/cm²
// 3 V beyond the ideal bias: reachCurrent says so rather than failing in Newton.
TEST(Current, ConvergesFromDeepReverseToHighForwardCurrent) {
  const struct {
    const char* name;
    Junction junction;
    bool reaches;  // 1e3 A/cm² within 3 V of the ideal law's bias
  } cases[] = {
      {"Si pn 1e14/1e19", pn("Si", 1e14, 1e19), false},
      {"Si pn 1e19/1e14", pn("Si", 1e19, 1e14), false},
      {"Si metal/n 1e19", metalN("Si", 1e19, 0.67), true},
      {"GaAs metal/p 1e14", metalP("GaAs", 1e14, 0.57), false},
  };
  constexpr double target = 1e3 * AmperePerCm2;
  for (const auto& c : cases) {
    const Lifetimes tau = defaultLifetimes(c.junction);
    const double top = forwardBiasFor(c.junction, tau, target);
    CurrentSolver solver(c.junction, tau, -20, top);
    const IvCurve curve = sweepCurrent(solver, -20, top, 9);
    ASSERT_EQ(curve.status, Status::Converged) << c.name << ": failed at " << curve.failedAt << " V";
    ASSERT_EQ(curve.points.size(), 9u);
    EXPECT_GT(curve.points.back().current, 0) << c.name;
    EXPECT_LT(curve.points.front().current, 0) << c.name;
    for (std::size_t k = 1; k < curve.points.size(); ++k)
      EXPECT_GT(curve.points[k].current, curve.points[k - 1].current) << c.name << " at " << curve.points[k].voltage;

    const ReachOutcome reach = reachCurrent(solver, target, top + 3);
    EXPECT_EQ(reach.failure, c.reaches ? ReachFailure::None : ReachFailure::NotReached) << c.name;
    EXPECT_EQ(reach.voltage.has_value(), c.reaches) << c.name;
    if (const std::optional<double> reached = reach.voltage) {
      // The lowest 10 mV step at or above the crossing.
      EXPECT_GE(solved(solver, *reached).current, target) << c.name;
      EXPECT_LT(solved(solver, *reached - 0.01).current, target) << c.name;
      EXPECT_NEAR(*reached / 0.01, std::round(*reached / 0.01), 1e-6) << c.name;
    } else {
      // Searched up to the limit: the best current is the one there, below the target.
      EXPECT_EQ(reach.failedAt, top + 3) << c.name;
      EXPECT_NEAR(*solver.lastVoltage(), top + 3, 0.01) << c.name;
      const double there = solved(solver, *solver.lastVoltage()).current;  // solved again: not to the bit
      EXPECT_NEAR(reach.bestCurrent, there, 1e-6 * there) << c.name;
      EXPECT_GT(reach.bestCurrent, 0) << c.name;
      EXPECT_LT(reach.bestCurrent, target) << c.name;
    }
  }
}

// Schottky contacts over the lab window's sweep (the solver made for -4·Vbi, 101 points from
// there to the ideal law's 1e3 A/cm²) or from -20 V, with barriers from Vbi = 0.1 V to 0.05 eV
// below the gap edge. The first two rows failed: the holes' emission at a metal/n contact
// was formed with the rounding of V (a floor Newton could not get below), and the first
// point of a sweep took over a thousand iterations while Newton crept on scarce carriers.
// Each row also keeps jn + jp the same in every cell, at the sweep's ends and at 0.1 V: within
// 1e-6 of J, or of J0 where the current is smaller than J0 (near 0 V, where J passes zero),
// or of 1e-12 A/m² (1e-16 A/cm², far below anything measurable) where both are smaller still:
// 4H-SiC's generation current at -6 V is 6e-19 A/m², the difference of drift and diffusion
// parts some 1e15 times larger, and its cells agree to 1e-21 A/m², 2e-3 of it. From one point
// to the next the current rises, or falls by no more than that same floor: 4H-SiC's reverse
// current changes by 1e-3 or less between points, less than solving the same voltage again
// moves it (up to 3e-3), so which way its rounding goes is a matter of chance.
TEST(Current, SchottkyContactsConvergeOverTheirSweep) {
  const struct {
    const char* name;
    Junction junction;
    double from;  // V; the solver's lowest voltage too
    int points;
  } cases[] = {
      {"Si metal/n 1e16, 0.8052 eV", metalN("Si", 1e16, 0.8052), -2.4, 101},
      {"Si metal/n 1e16, 0.9 eV", metalN("Si", 1e16, 0.9), -2.4, 101},
      {"Si metal/n 1e16, 0.8052 eV from -2 V", metalN("Si", 1e16, 0.8052), -2, 21},
      {"GaAs metal/p 1e19, near the gap", metalP("GaAs", 1e19, 1.3725), -5.5, 21},
      {"4H-SiC metal/n 1e16, mid-gap", metalN("4H-SiC", 1e16, 1.7353), -6.2, 21},
      {"Si metal/n 1e19, near the gap, -20 V", metalN("Si", 1e19, 1.0728), -20, 11},
      {"Si metal/p 1e14, Vbi 0.1 V, -20 V", metalP("Si", 1e14, 0.4228), -20, 11},
  };
  for (const auto& c : cases) {
    const Lifetimes tau = defaultLifetimes(c.junction);
    const IdealDiode ideal = idealDiode(c.junction, tau);
    const double top = forwardBiasFor(c.junction, tau, 1e3 * AmperePerCm2);
    CurrentSolver solver(c.junction, tau, c.from, top);
    const auto currentFloor = [&](double current) { return 1e-6 * std::max({std::abs(current), ideal.saturation, 1e-12}); };
    const IvCurve curve = sweepCurrent(solver, c.from, top, c.points);
    ASSERT_EQ(curve.status, Status::Converged) << c.name << ": failed at " << curve.failedAt << " V";
    for (std::size_t k = 1; k < curve.points.size(); ++k) {
      const double below = curve.points[k - 1].current;
      EXPECT_GT(curve.points[k].current, below - currentFloor(below)) << c.name << " at " << curve.points[k].voltage;
    }
    for (double v : {top, 0.1, c.from}) {
      const CurrentSolution s = solved(solver, v);
      double spread = 0;
      for (std::size_t k = 0; k < s.jn.size(); ++k) spread = std::max(spread, std::abs(s.jn[k] + s.jp[k] - s.current));
      EXPECT_LT(spread, currentFloor(s.current)) << c.name << " at " << v << " V, J = " << s.current;
    }
  }
}

// reachCurrent searches down as well when the solver is already past the current, refuses a
// current that is not positive, and reports Newton's failure with the voltage it failed at and
// the failed solve's convergence.
TEST(Current, ReachCurrentFromAboveAndItsFailures) {
  const Junction j = pn("Si", 1e17, 1e15);
  const Lifetimes tau{1e-5, 1e-5};
  CurrentSolver solver(j, tau, -1, 0.6);
  // 5 A/m², near 0.44 V, where the computed current is the ideal law's within 2 %
  // (LongBaseDiodeFollowsShockley): the crossing is the ideal bias within a millivolt.
  const double target = 5;
  const double ideal = forwardBiasFor(j, tau, target);
  const std::optional<double> up = reachCurrent(solver, target, 1.0).voltage;
  ASSERT_TRUE(up.has_value());
  EXPECT_EQ(solver.highest(), 1.0);  // raised to the limit
  ASSERT_EQ(solver.solve(0.6).status, Status::Converged);
  const ReachOutcome down = reachCurrent(solver, target, 1.0);
  EXPECT_EQ(down.failure, ReachFailure::None);
  EXPECT_EQ(down.voltage, up);
  EXPECT_GE(*up, ideal - 1e-3);
  EXPECT_LE(*up, ideal + 0.01);

  for (const double notPositive : {-1.0, 0.0}) {
    const ReachOutcome refused = reachCurrent(solver, notPositive, 1.0);
    EXPECT_EQ(refused.failure, ReachFailure::NotPositive) << notPositive;
    EXPECT_FALSE(refused.voltage.has_value()) << notPositive;
  }
  // One iteration is too few for the equilibrium every solve starts from.
  CurrentSolver weak(j, tau, -1, 0.6, SolverOptions{1, 1});
  const ReachOutcome failed = reachCurrent(weak, 1e7, 2.0);
  EXPECT_EQ(failed.failure, ReachFailure::NoConvergence);
  EXPECT_FALSE(failed.voltage.has_value());
  EXPECT_EQ(failed.failedAt, 0);
  EXPECT_EQ(failed.convergence.iterations, 1);
  EXPECT_GT(failed.convergence.residual, 1e-10);
}

// Halving every spacing (refinement 2, 4) moves the current by a quarter as much each time:
// the Scharfetter–Gummel box scheme is second order on this smooth mesh family. Measured
// (relative change from refinement 1 to 2, then 2 to 4): Si 1e17/1e15, τ = 10 µs, 5.8e-4 and
// 1.4e-4 at 0.45 V, 1.4e-4 and 3.5e-5 at -1 V; Si 1e16/1e16, τ = 1 ns, 3.0e-4 and 7.4e-5 at
// 0.45 V, 2.4e-4 and 6.1e-5 at -1 V: ratios 4.0 (order 2.0) in every case. Refinement 1 is
// then within 8e-4 of the converged current here, inside the 1e-3 the default mesh is made
// for.
TEST(Current, MeshRefinementConvergesAtSecondOrder) {
  const struct {
    const char* name;
    Junction junction;
    Lifetimes tau;
  } cases[] = {
      {"Si 1e17/1e15, 10 us", pn("Si", 1e17, 1e15), {1e-5, 1e-5}},
      {"Si 1e16/1e16, 1 ns", pn("Si", 1e16, 1e16), {1e-9, 1e-9}},
  };
  for (const auto& c : cases) {
    for (double v : {0.45, -1.0}) {
      double current[3];
      for (int k = 0; k < 3; ++k) {
        CurrentSolver solver(c.junction, c.tau, -1, 0.5, SolverOptions{100, 1 << k});
        current[k] = solved(solver, v).current;
      }
      const double coarse = current[0] - current[1], fine = current[1] - current[2];
      EXPECT_LT(std::abs(coarse), 1e-3 * std::abs(current[1])) << c.name << " at " << v << " V";
      EXPECT_NEAR(coarse / fine, 4, 0.5) << c.name << " at " << v << " V";
    }
  }
}

// A solver that cannot converge says so, with its numbers (where: the equilibrium every solve
// starts from, 0 V), and returns no solution; a voltage outside its range is refused with that
// voltage; a later call still works from the last solution.
TEST(Current, FailureIsReportedNotDrawn) {
  const Junction j = pn("Si", 1e17, 1e15);
  CurrentSolver solver(j, defaultLifetimes(j), -2, 0.8, SolverOptions{1, 1});
  const CurrentOutcome o = solver.solve(0.6);
  EXPECT_EQ(o.status, Status::NoConvergence);
  EXPECT_FALSE(o.solution.has_value());
  EXPECT_EQ(o.failedAt, 0);
  EXPECT_EQ(o.convergence.iterations, 1);
  EXPECT_GT(o.convergence.residual, 1e-10);

  CurrentSolver ranged(j, defaultLifetimes(j), -2, 0.8);
  const CurrentOutcome out = ranged.solve(1.0);
  EXPECT_EQ(out.status, Status::OutOfRange);
  EXPECT_EQ(out.failedAt, 1.0);
  EXPECT_FALSE(out.solution.has_value());
  EXPECT_EQ(ranged.solve(0.5).status, Status::Converged);
}

TEST(Current, DefaultSweepEndsAtTheIdealLawsHighCurrent) {
  const Junction j = pn("Si", 1e17, 1e15);
  const Lifetimes tau{1e-5, 1e-5};
  const VoltageRange range = defaultCurrentSweep(j, tau);
  EXPECT_EQ(range.from, -2);
  EXPECT_NEAR(idealDiode(j, tau).current(range.to), 1e3 * AmperePerCm2, 1e-9 * 1e3 * AmperePerCm2);
  // Wide gaps, where J0 itself underflows, still get a finite bias.
  const Junction wide{Analysis::Pn, *findMaterial("4H-SiC"), 300, 1e19 * cm3, 1e19 * cm3, 0};
  const double top = forwardBiasFor(wide, defaultLifetimes(wide), 1e7);
  EXPECT_TRUE(std::isfinite(top));
  EXPECT_GT(top, 2.5);
}

// 4H-SiC below about 55 K: ni is some 1e-85 m⁻³ and the minority carriers fall below the
// smallest normal double, where their quasi-Fermi potentials are steps of rounding noise that
// never settle. Newton must still stop on the carriers it resolves: each contact solves over its
// whole default sweep, with its dopants counted either way. With every dopant ionised its
// reverse current is the thermionic emission over the barrier; by their fractions the
// aluminium holds all but some 1e-5 of its holes at that cold, the neutral region is all but an
// insulator and the ideal law, made for NA holes, is not the one to compare with.
TEST(Current, FrozenWideGapSolvesOverItsDefaultSweep) {
  const Material& sic = *findMaterial("4H-SiC");
  const auto nickelOnP = [&](double kelvin, double naCm3) {
    const double phi = barrier(*findMetal("Ni"), sic, Doping::P, BarrierRule::Measured, kelvin).height;
    return Junction{Analysis::MetalP, sic, kelvin, naCm3 * cm3, 0, phi};
  };
  const struct {
    const char* name;
    Junction junction;
  } cases[] = {
      {"Ni/p 54 K 1.55e19", nickelOnP(54, 1.55e19)},
      {"Ni/p 52 K 1.12e16", nickelOnP(52, 1.12e16)},
  };
  for (const Ionisation ionisation : {Ionisation::Complete, Ionisation::Incomplete})
  for (const auto& c : cases) {
    const Lifetimes tau = defaultLifetimes(c.junction);
    const VoltageRange range = defaultCurrentSweep(c.junction, tau);
    CurrentSolver solver(c.junction, tau, std::min(range.from, 0.0), std::max(range.to, 0.0), {100, 1, ionisation});
    const IvCurve curve = sweepCurrent(solver, range.from, range.to, 61);
    ASSERT_EQ(curve.status, Status::Converged) << c.name << ": failed at " << curve.failedAt << " V after "
                                               << curve.convergence.iterations << " iterations, residual "
                                               << curve.convergence.residual;
    ASSERT_EQ(curve.points.size(), 61u) << c.name;
    for (const IvPoint& point : curve.points) EXPECT_TRUE(std::isfinite(point.current)) << c.name << " at " << point.voltage;
    if (ionisation == Ionisation::Incomplete) continue;
    // Where the solution resolves the reverse current (the spread of jn + jp over the cells a
    // tenth of it or less) it is the emission's. So cold, Newton may stop at the rounding floor
    // of rows whose drift and diffusion are some 50 orders above their difference; such a point
    // is said as a bound (below resolution, < 10 spreads), never as a value, and the bound said
    // must be true: the emission lies below it. Which points end so is rounding's choice, and
    // differs between the native and the web build.
    for (const IvPoint& point : curve.points) {
      if (point.voltage > -0.5) break;
      if (std::abs(point.current) * 0.1 > point.spread) {
        EXPECT_NEAR(point.current / point.ideal, 1, 0.01) << c.name << " at " << point.voltage;
      } else {
        EXPECT_LT(std::abs(point.ideal), point.spread / 0.1) << c.name << " at " << point.voltage;
      }
    }
    // At the top the current is forward and large, whatever limits it.
    EXPECT_GT(curve.points.back().current, 1e3) << c.name;
  }
}


// The rows of carriers too scarce for a double (a cold 4H-SiC junction's minority carriers,
// below 1e-280 of the doping), as a failed attempt's retry assembles them from the logarithms
// divided by their own density: the derivative of the residual so divided, by central
// differences as tests/device/JacobianTest.cpp takes them (within 1e-7 of each row's largest
// entry, at the solution and 0.3·sin(index) Vt off it), under forward bias. A term of a scaled
// row off by 1 % shows as 1e-2.
TEST(Current, ScarceCarriersScaledRowsAreTheResidualsDerivative) {
  const Material& sic = *findMaterial("4H-SiC");
  Junction aluminium{Analysis::MetalP, sic, 51, 1e19 * cm3, 0, 0};
  aluminium.barrier = barrier(*findMetal("Al"), sic, Doping::P, BarrierRule::Measured, 51).height;
  const struct {
    const char* name;
    Junction junction;
  } cases[] = {
      {"Al/p 4H-SiC 1e19 at 51 K", aluminium},
      {"4H-SiC pn 1e19/1e19 at 52 K", {Analysis::Pn, sic, 52, 1e19 * cm3, 1e19 * cm3, 0}},
  };
  for (const auto& c : cases)
    for (const double displacement : {0.0, 0.3}) {
      const double voltage = 0.5;
      const device::testing::JacobianMismatch m = device::testing::jacobianMismatch(
          c.junction, defaultLifetimes(c.junction), voltage, displacement, Ionisation::Incomplete, true);
      EXPECT_LE(m.largest, 1e-7) << c.name << " at " << voltage << " V, displaced " << displacement << ": row "
                                 << m.row << ", column " << m.column;
    }
}

}  // namespace
