// Where the lab's models stop holding, found from the junction and its solution: a table of
// devices at a voltage, each with the limits it must show and those it must not, and the
// Fermi–Dirac integral the degenerate rule rests on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "device/Constants.h"
#include "device/DriftDiffusion.h"
#include "device/Limits.h"
#include "device/Materials.h"
#include "device/Transport.h"

namespace {

using namespace device;

constexpr double cm3 = PerCubicCentimetre;

Junction pn(const char* material, double kelvin, double na, double nd) {
  return {Analysis::Pn, *findMaterial(material), kelvin, na * cm3, nd * cm3, 0};
}

// The limits at `voltage`, solved as the lab solves it (continued from equilibrium).
ModelLimits limitsAt(const Junction& j, double voltage) {
  CurrentSolver solver(j, defaultLifetimes(j), std::min(voltage, 0.0), std::max(voltage, 0.0));
  const CurrentOutcome outcome = solver.solve(voltage);
  EXPECT_EQ(outcome.status, Status::Converged);
  return modelLimits(j, outcome.solution ? &*outcome.solution : nullptr);
}

TEST(ModelLimits, EachLimitWhereTheDeviceReachesItAndNoneElsewhere) {
  const Junction niOnSilicon{Analysis::MetalN, *findMaterial("Si"), 300, 0, 1e15 * cm3, 0.75};
  const struct {
    const char* name;
    Junction junction;
    double voltage;  // V
    bool intrinsic, degenerate, frozen, highInjection, series;
  } cases[] = {
      {"Si 1e17/1e15, small forward bias", pn("Si", 300, 1e17, 1e15), 0.3, false, false, false, false, false},
      {"Si 1e17/1e15, reverse", pn("Si", 300, 1e17, 1e15), -2, false, false, false, false, false},
      {"Ni on n-Si, forward", niOnSilicon, 0.2, false, false, false, false, false},
      // The textbook 1e15 sample is intrinsic from about 550 K: ni is 3.7 times the doping at
      // 600 K, a thousand times at 1000 K; the voltage falls more and more across the bulk.
      {"Si 600 K", pn("Si", 600, 1e17, 1e15), 0.1, true, false, false, true, true},
      {"Si 1000 K", pn("Si", 1000, 1e17, 1e15), 0.04, true, false, false, true, true},
      // Boltzmann counts 12-13 % too many at 1e19, 5.2 % at 4e18 (p side), 1.3 % at 1e18. Below
      // the Mott density boron that heavy is only partly ionised at room temperature, and less
      // than half at 4e18 (41 %; 64 % at 1e18); at 1e19 it has merged with the valence band,
      // all ionised.
      {"Si 1e19/1e19", pn("Si", 300, 1e19, 1e19), 0.3, false, true, false, false, false},
      {"Si 4e18/1e15", pn("Si", 300, 4e18, 1e15), 0.3, false, true, true, false, false},
      {"Si 1e18/1e15", pn("Si", 300, 1e18, 1e15), 0.3, false, false, false, false, false},
      // The light side is flooded from 0.6 V on; near the top of the window's sweep a tenth
      // of the voltage and more falls across the neutral regions.
      {"Si 1e17/1e15, 0.6 V", pn("Si", 300, 1e17, 1e15), 0.6, false, false, false, true, false},
      {"Si 1e17/1e15, 0.79 V", pn("Si", 300, 1e17, 1e15), 0.79, false, false, false, true, true},
      {"Si 1e17/1e17, 0.75 V", pn("Si", 300, 1e17, 1e17), 0.75, false, false, false, false, false},
      // Frozen out: at 77 K a tenth of 1e17 boron ionised; in 4H-SiC at 300 K aluminium, 0.2 eV
      // deep, a sixth of 1e17; at 1e14 cm^-3 both are still more than half ionised at 77 K.
      {"Si 77 K 1e17/1e15", pn("Si", 77, 1e17, 1e15), -1, false, false, true, false, false},
      {"Si 77 K 1e14/1e14", pn("Si", 77, 1e14, 1e14), -1, false, false, false, false, false},
      {"4H-SiC 1e17/1e15", pn("4H-SiC", 300, 1e17, 1e15), -1, false, false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ModelLimits m = limitsAt(c.junction, c.voltage);
    EXPECT_EQ(m.intrinsic, c.intrinsic) << m.intrinsicDensity / m.lighterDoping;
    EXPECT_EQ(m.degenerate, c.degenerate) << m.nSideError << ", " << m.pSideError;
    EXPECT_EQ(m.frozenOut, c.frozen) << m.donorsIonised << ", " << m.acceptorsIonised;
    EXPECT_EQ(m.highInjection, c.highInjection) << m.injection;
    EXPECT_EQ(m.seriesLimited, c.series) << m.neutralDrop << " V";
    EXPECT_EQ(m.any(), c.intrinsic || c.degenerate || c.frozen || c.highInjection || c.series);
    ASSERT_TRUE(m.voltage);
    EXPECT_EQ(*m.voltage, c.voltage);
    EXPECT_GT(m.neutralResistance, 0);
  }
  // Without a current's solution, only what the junction itself says.
  const ModelLimits hot = modelLimits(pn("Si", 1000, 1e17, 1e15));
  EXPECT_TRUE(hot.intrinsic);
  EXPECT_FALSE(hot.voltage || hot.highInjection || hot.seriesLimited);
}

// Cold silicon, 1e17/1e17 cm^-3 at 77 K: about a tenth of each side's dopants are ionised, so
// injection is high once the minority carriers at an edge reach a tenth of the free majority
// carriers, far below a tenth of the doping. The law of the junction puts the minority density
// at the p edge at ni²·e^(V/Vt)/p0, so at V = Vt·ln(0.3·p0²/ni²) it is 0.3·p0 (the n side, as
// frozen out, alike): high injection, the ratio within a factor 3 of 0.3 (the law's own error
// there), though against the doping it is some 0.003.
TEST(ModelLimits, HighInjectionInAColdCrystalIsAgainstItsFreeCarriers) {
  const Junction j = pn("Si", 77, 1e17, 1e17);
  const double p0 = neutralRegion(j.material, 77, 0, j.acceptorDensity).holes;
  ASSERT_LT(p0, 0.2 * j.acceptorDensity);
  const double logNi = logIntrinsicDensity(j), vt = thermalVoltage(77);
  const double voltage = std::round(vt * (std::log(0.3 * p0 * p0) - 2 * logNi) * 100) / 100;
  const ModelLimits m = limitsAt(j, voltage);
  EXPECT_TRUE(m.highInjection) << voltage << " V: " << m.injection;
  EXPECT_GT(m.injection, 0.1);
  EXPECT_LT(m.injection, 1);
  EXPECT_LT(m.injection * p0 / j.acceptorDensity, HighInjectionFraction);
}

// The resistance of the neutral regions is that of their majority carriers: at low injection
// about length / (q·μ·N) of the light side, which holds nearly all of it. Doubling the light
// side's doping roughly halves it.
TEST(ModelLimits, TheNeutralResistanceFollowsTheLightSidesDoping) {
  const double light = limitsAt(pn("Si", 300, 1e17, 1e15), 0.3).neutralResistance;
  const double doubled = limitsAt(pn("Si", 300, 1e17, 2e15), 0.3).neutralResistance;
  EXPECT_GT(light / doubled, 1.6);
  EXPECT_LT(light / doubled, 2.4);
}

// The neutral regions are the solution's own, from each depletion edge to its contact: with the
// sides' lengths given, their lengths are those less the layer, and at low injection (0.3 V)
// their resistance is the closed form W'/(q·μ·N) summed over both, within 2 % (the majority
// carriers' tails at the edges, a few Debye lengths of 0.13 µm, against 100 µm and more).
TEST(ModelLimits, TheNeutralRegionsAreTheSolutionsOwn) {
  const Transport& t = transport(*findMaterial("Si"));
  for (const double nLength : {100e-6, 200e-6}) {
    Junction j = pn("Si", 300, 1e17, 1e15);
    j.nSideLength = nLength;
    j.pSideLength = 20e-6;
    const ModelLimits m = limitsAt(j, 0.3);
    const Depletion d = *depletion(j, builtInPotential(j), 0.3);
    EXPECT_NEAR(m.nSideNeutral, nLength - d.nSide, 0.01 * nLength) << nLength;
    EXPECT_NEAR(m.pSideNeutral, 20e-6 - d.pSide, 0.01 * 20e-6) << nLength;
    const double closed = m.nSideNeutral / (ElementaryCharge * mobility(t.electrons, j.donorDensity, 300) * j.donorDensity) +
                          m.pSideNeutral / (ElementaryCharge * mobility(t.holes, j.acceptorDensity, 300) * j.acceptorDensity);
    EXPECT_NEAR(m.neutralResistance / closed, 1, 0.02) << nLength;
  }
}

// F½(η)/e^η: 1 far below the band edge, F½(0) = 0.765147 (Blakemore's tables), and
// Sommerfeld's expansion (4/(3√π))·η^1.5·(1 + π²/(8η²)) deep in the band.
TEST(ModelLimits, TheFermiDiracIntegral) {
  EXPECT_NEAR(fermiDiracHalfOverBoltzmann(-40), 1, 1e-12);
  EXPECT_NEAR(fermiDiracHalfOverBoltzmann(-4), 1 - std::exp(-4) / std::pow(2, 1.5), 1e-4);
  EXPECT_NEAR(fermiDiracHalfOverBoltzmann(0), 0.765147, 1e-6);
  const double eta = 30, pi = std::numbers::pi;
  const double sommerfeld = 4 / (3 * std::sqrt(pi)) * std::pow(eta, 1.5) * (1 + pi * pi / (8 * eta * eta));
  EXPECT_NEAR(fermiDiracHalfOverBoltzmann(eta) * std::exp(eta) / sommerfeld, 1, 1e-5);
  // Boltzmann's error at a tenth of Nc, about e^η/2^1.5, and none for a side the junction lacks.
  EXPECT_NEAR(boltzmannError(0.1, 1), 0.1 / std::pow(2, 1.5), 0.002);
  EXPECT_EQ(boltzmannError(0, 1), 0);
}

}  // namespace
