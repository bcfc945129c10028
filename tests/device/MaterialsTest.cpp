// The material and metal tables and what follows from them, against the numbers textbooks
// print: the intrinsic densities, the band gaps at 300 K and the built-in potentials of
// their worked examples.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "device/Constants.h"
#include "device/Junction.h"
#include "device/Materials.h"

namespace {

using namespace device;

constexpr double cm3 = PerCubicCentimetre;

const Material& material(const char* name) {
  const Material* m = findMaterial(name);
  EXPECT_NE(m, nullptr) << name;
  return *m;
}

TEST(Materials, TheTablesHoldWhatTheLabOffers) {
  for (const char* name : {"Si", "Ge", "GaAs", "4H-SiC"}) EXPECT_NE(findMaterial(name), nullptr) << name;
  for (const char* name : {"Al", "Ti", "Ni", "Au", "Pt"}) EXPECT_NE(findMetal(name), nullptr) << name;
  // Typed as a student types them.
  EXPECT_EQ(findMaterial("gaas"), findMaterial("GaAs"));
  EXPECT_EQ(findMetal("AU"), findMetal("Au"));
  EXPECT_EQ(findMaterial("Sn"), nullptr);
  EXPECT_EQ(findMetal("Si"), nullptr);
}

// Every measured barrier names its metal and semiconductor from the tables, its source, and a
// height inside the gap at 300 K; each pair once. The values the issue of φm - χ turns on are
// the printed ones (Sze and Ng, chapter 3): Au 0.80 and Ni 0.61 eV on n-Si, against the rule's
// 1.05 and 1.10 eV.
TEST(Materials, MeasuredBarriersNameTheirPairAndSource) {
  for (const MeasuredBarrier& b : measuredBarriers()) {
    const std::string pair = std::string(b.metal) + " on " + (b.doping == Doping::N ? "n-" : "p-") + std::string(b.material);
    ASSERT_NE(findMetal(b.metal), nullptr) << pair;
    ASSERT_NE(findMaterial(b.material), nullptr) << pair;
    EXPECT_FALSE(b.source.empty()) << pair;
    EXPECT_GT(b.height, 0) << pair;
    EXPECT_LT(b.height, bandGap(*findMaterial(b.material), 300)) << pair;
    EXPECT_EQ(findMeasuredBarrier(b.metal, b.material, b.doping), &b) << pair << ": listed twice";
  }
  const struct {
    const char *metal, *material;
    Doping doping;
    double measured, rule;  // eV
  } cases[] = {
      {"Au", "Si", Doping::N, 0.80, 1.05}, {"Ni", "Si", Doping::N, 0.61, 1.10}, {"Au", "Si", Doping::P, 0.34, std::nan("")},
      {"Au", "GaAs", Doping::N, 0.90, 1.03},
  };
  for (const auto& c : cases) {
    const Metal& metal = *findMetal(c.metal);
    const Barrier measured = barrier(metal, material(c.material), c.doping, BarrierRule::Measured, 300);
    EXPECT_EQ(measured.height, c.measured) << c.metal << " " << c.material;
    EXPECT_EQ(measured.origin, BarrierOrigin::Measured) << c.metal << " " << c.material;
    EXPECT_EQ(measured.source, "Sze & Ng");
    if (!std::isnan(c.rule)) {
      EXPECT_NEAR(barrier(metal, material(c.material), c.doping, BarrierRule::SchottkyMott, 300).height, c.rule, 1e-12);
    }
  }
  EXPECT_EQ(findMeasuredBarrier("au", "si", Doping::N), findMeasuredBarrier("Au", "Si", Doping::N));
}

// The rule is what it was, bit for bit, for every metal, material and type, chosen or taken
// where nothing was measured (and then said so); on p-type where only φBn was measured, φBp is
// the rest of the gap at that temperature, with φBn's source.
TEST(Materials, TheBarrierSaysWhichRuleGaveIt) {
  for (const Metal& metal : metals())
    for (const Material& m : materials())
      for (const double kelvin : {77.0, 300.0, 600.0}) {
        const std::string pair = std::string(metal.name) + " " + std::string(m.name);
        const Barrier n = barrier(metal, m, Doping::N, BarrierRule::SchottkyMott, kelvin);
        const Barrier p = barrier(metal, m, Doping::P, BarrierRule::SchottkyMott, kelvin);
        EXPECT_EQ(n.height, barrierOnN(metal, m)) << pair;
        EXPECT_EQ(n.height, metal.workFunction - m.electronAffinity) << pair;
        EXPECT_EQ(p.height, barrierOnP(metal, m, kelvin)) << pair;
        EXPECT_EQ(n.origin, BarrierOrigin::SchottkyMott);
        EXPECT_TRUE(n.source.empty() && p.source.empty()) << pair;
        const MeasuredBarrier* onN = findMeasuredBarrier(metal.name, m.name, Doping::N);
        const MeasuredBarrier* onP = findMeasuredBarrier(metal.name, m.name, Doping::P);
        const Barrier mn = barrier(metal, m, Doping::N, BarrierRule::Measured, kelvin);
        const Barrier mp = barrier(metal, m, Doping::P, BarrierRule::Measured, kelvin);
        EXPECT_EQ(mn.origin, onN ? BarrierOrigin::Measured : BarrierOrigin::NoneMeasured) << pair;
        EXPECT_EQ(mn.height, onN ? onN->height : n.height) << pair;
        if (onP) {
          EXPECT_EQ(mp.origin, BarrierOrigin::Measured) << pair;
          EXPECT_EQ(mp.height, onP->height) << pair;
        } else if (onN) {
          EXPECT_EQ(mp.origin, BarrierOrigin::MeasuredOnN) << pair;
          EXPECT_EQ(mp.height, bandGap(m, kelvin) - onN->height) << pair;
          EXPECT_EQ(mp.source, onN->source) << pair;
        } else {
          EXPECT_EQ(mp.origin, BarrierOrigin::NoneMeasured) << pair;
          EXPECT_EQ(mp.height, p.height) << pair;
          EXPECT_TRUE(mp.source.empty()) << pair;
        }
      }
}

// The static εr the window and the command both take, as the sources print them (Sze and Ng,
// Appendix G; the Ioffe archive for 4H-SiC): silicon's is 11.9, not the main window's 11.8.
TEST(Materials, PermittivitiesAreTheTabulatedOnes) {
  const struct {
    const char* name;
    double permittivity;
  } cases[] = {{"Si", 11.9}, {"Ge", 16.2}, {"GaAs", 12.9}, {"4H-SiC", 9.66}};
  for (const auto& c : cases) EXPECT_EQ(material(c.name).relativePermittivity, c.permittivity) << c.name;
}

// The Varshni fits reproduce the gaps the same collections list at 300 K (Sze and Ng, 3rd
// ed., Appendix G; the Ioffe archive for 4H-SiC). 5 meV: the tables round to 10 meV.
TEST(Materials, BandGapsAt300KelvinAreTheTabulatedOnes) {
  const struct {
    const char* name;
    double gap;  // eV
  } cases[] = {{"Si", 1.12}, {"Ge", 0.66}, {"GaAs", 1.424}, {"4H-SiC", 3.23}};
  for (const auto& c : cases) EXPECT_NEAR(bandGap(material(c.name), 300), c.gap, 5e-3) << c.name;
  // The gap narrows as the lattice warms (α, β > 0): wider at 77 K than at 500 K.
  for (const Material& m : materials()) EXPECT_GT(bandGap(m, 77), bandGap(m, 500)) << m.name;
}

// ni(300 K) from the table's Eg, Nc and Nv against measured values. The lab's silicon value
// is 1.009e10 cm^-3 (shown by kerunamo-lab as "# ni"): within 2 % of Sproul and Green's
// 1.00e10 (J. Appl. Phys. 70 (1991) 846) and 5 % above the 9.65e9 of Sze and Ng's Appendix G
// (Altermatt et al. 2003); not the older 1.5e10 of many textbooks' examples (Neamen), which
// is 50 % off. The other tolerances are what the appendix's own Nc, Nv and Eg allow: its
// listed ni were measured, not computed from them (for GaAs they give 2.3e6 against 2.1e6).
TEST(Materials, IntrinsicDensitiesAt300KelvinMatchMeasuredOnes) {
  const struct {
    const char* name;
    double ni;         // cm^-3
    double tolerance;  // relative
  } cases[] = {
      {"Si", 1.00e10, 0.02}, {"Si", 9.65e9, 0.05}, {"Ge", 2.0e13, 0.1}, {"GaAs", 2.1e6, 0.15},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(intrinsicDensity(material(c.name), 300) / cm3 / c.ni, 1, c.tolerance) << c.name << " " << c.ni;
  // 4H-SiC: about 1e-8 cm^-3 at 300 K and, cold, far below anything a double holds as a
  // density, which is why the solver works with its logarithm.
  EXPECT_NEAR(std::log10(intrinsicDensity(material("4H-SiC"), 300) / cm3), -8, 0.5);
  EXPECT_LT(logIntrinsicDensity(material("4H-SiC"), 77), std::log(1e-80));
}

// The worked example of the textbooks' pn chapter: Si, NA = 1e17, ND = 1e15 cm^-3, 300 K,
// Vbi = (kT/q)·ln(NA·ND/ni²) = 0.693 V with ni = 1.5e10 (Neamen's value) and 0.714 V with
// 1.0e10. The half-millivolt tolerance is the examples' rounding; the exact (asinh) form the
// lab uses differs from the logarithm by (kT/q)·(ni/N)², far below it.
TEST(BuiltInPotential, PnWorkedExamples) {
  const double vt = thermalVoltage(300);
  EXPECT_NEAR(vt, 0.02585, 5e-6);
  EXPECT_NEAR(pnBuiltInPotential(1e17 * cm3, 1e15 * cm3, 1.5e10 * cm3, vt), 0.693, 5e-4);
  EXPECT_NEAR(pnBuiltInPotential(1e17 * cm3, 1e15 * cm3, 1.0e10 * cm3, vt), 0.714, 5e-4);

  // From the table's own ni (1.009e10): 0.7139 V, half a millivolt below the second example.
  Junction j{Analysis::Pn, material("Si"), 300, 1e17 * cm3, 1e15 * cm3, 0};
  EXPECT_NEAR(builtInPotential(j), 0.7139, 1e-4);
  // Nearly intrinsic (Ge at 500 K: ni about 1e16 cm^-3, above the doping): the logarithm
  // would go negative, the exact form stays positive and small.
  Junction hot{Analysis::Pn, material("Ge"), 500, 1e15 * cm3, 1e15 * cm3, 0};
  const double ni = intrinsicDensity(hot.material, 500);
  EXPECT_LT(std::log(1e30 * cm3 * cm3 / (ni * ni)), 0);
  EXPECT_GT(builtInPotential(hot), 0);
  EXPECT_LT(builtInPotential(hot), 2 * thermalVoltage(500) * 1e15 * cm3 / ni);
}

// Schottky contacts: the tungsten/n-Si example of Neamen's metal–semiconductor chapter
// (φm = 4.55 eV, χ = 4.01 eV, so φB = 0.54 V; ND = 1e16 cm^-3 and Nc = 2.8e19 give
// Vbi = 0.54 - 0.206 = 0.334 V at kT/q = 0.0259 V; 1 mV for its rounding of kT/q), with
// the barrier typed; the mirror for holes from the same work function and the gap.
TEST(BuiltInPotential, SchottkyWorkedExampleAndItsMirror) {
  Junction n{Analysis::MetalN, material("Si"), 300, 0, 1e16 * cm3, 0.54};
  EXPECT_NEAR(builtInPotential(n), 0.334, 1e-3);

  const Metal tungsten{"W", 4.55};
  Material affinity401 = material("Si");
  affinity401.electronAffinity = 4.01;
  EXPECT_NEAR(barrierOnN(tungsten, affinity401), 0.54, 1e-12);
  // φBn + φBp = Eg for any metal on the same semiconductor.
  for (const Metal& m : metals())
    EXPECT_NEAR(barrierOnN(m, affinity401) + barrierOnP(m, affinity401, 300), bandGap(affinity401, 300), 1e-12)
        << m.name;

  // Metal/p in a material with Nc = Nv is metal/n with the carriers' roles swapped.
  Material symmetric = material("Si");
  symmetric.valenceDensity300 = symmetric.conductionDensity300;
  Junction p{Analysis::MetalP, symmetric, 300, 1e16 * cm3, 0, 0.54};
  Junction nSym{Analysis::MetalN, symmetric, 300, 0, 1e16 * cm3, 0.54};
  EXPECT_NEAR(builtInPotential(p), builtInPotential(nSym), 1e-12);
}

TEST(Junctions, ChecksSayWhatIsWrongBeforeAnythingIsSolved) {
  const Material si = material("Si");
  const struct {
    const char* name;
    Junction junction;
    Fault fault;
  } cases[] = {
      {"fine", {Analysis::Pn, si, 300, 1e17 * cm3, 1e15 * cm3, 0}, Fault::None},
      {"too cold", {Analysis::Pn, si, 20, 1e17 * cm3, 1e15 * cm3, 0}, Fault::Temperature},
      {"no acceptors", {Analysis::Pn, si, 300, 0, 1e15 * cm3, 0}, Fault::Density},
      {"metal/n ignores NA", {Analysis::MetalN, si, 300, 0, 1e15 * cm3, 0.7}, Fault::None},
      {"barrier above the gap", {Analysis::MetalN, si, 300, 0, 1e15 * cm3, 1.6}, Fault::Barrier},
      {"barrier of zero", {Analysis::MetalP, si, 300, 1e15 * cm3, 0, 0}, Fault::Barrier},
      // Al on n-Si by the work-function rule: 0.23 eV, less than Vt·ln(Nc/ND) = 0.26 V.
      {"ohmic", {Analysis::MetalN, si, 300, 0, 1e15 * cm3, 0.23}, Fault::NoDepletionLayer},
  };
  for (const auto& c : cases) EXPECT_EQ(check(c.junction), c.fault) << c.name;
}

// A cold contact is refused by the Vbi its frozen-out side leaves, the one the solvers use: a
// barrier between the two offsets φB - Vbi (with every dopant ionised, and with those ionised
// at 50 K) gives a layer only if every dopant were ionised, and check() says so as the solvers
// are told to count them.
TEST(Junctions, AColdContactIsCheckedByItsIonisedVbi) {
  for (const Analysis analysis : {Analysis::MetalP, Analysis::MetalN}) {
    Junction j{analysis, material("4H-SiC"), 50, 1e17 * cm3, 1e17 * cm3, 0};
    const double complete = -builtInPotential(j, Ionisation::Complete);
    const double ionised = -builtInPotential(j, Ionisation::Incomplete);
    ASSERT_GT(ionised - complete, 0.02);  // freeze-out lowers Vbi by tens of mV here
    j.barrier = 0.5 * (complete + ionised);
    EXPECT_EQ(check(j), Fault::NoDepletionLayer);
    EXPECT_EQ(check(j, Ionisation::Incomplete), Fault::NoDepletionLayer);
    EXPECT_EQ(check(j, Ionisation::Complete), Fault::None);
  }
}

}  // namespace

namespace {

using namespace device;

// Every material has its donor and acceptor, each with its source, a level inside the gap
// and the degeneracy of its kind; the silicon values are the textbook's.
TEST(Dopants, EachMaterialHasADonorAndAnAcceptorWithSources) {
  for (const Material& m : materials())
    for (const Doping type : {Doping::N, Doping::P}) {
      const Dopant* d = findDopant(m.name, type);
      ASSERT_NE(d, nullptr) << m.name;
      EXPECT_FALSE(d->source.empty()) << m.name;
      EXPECT_GT(d->ionisationEnergy, 0) << m.name;
      EXPECT_LT(d->ionisationEnergy, bandGap(m, 300) / 4) << m.name << ": not a shallow level";
      EXPECT_EQ(d->degeneracy, type == Doping::N ? 2 : 4) << m.name;
      EXPECT_GT(d->mottDensity, 1e15 * cm3) << m.name;
    }
  EXPECT_EQ(findDopant("si", Doping::N)->element, "P");
  EXPECT_EQ(findDopant("Si", Doping::P)->ionisationEnergy, 0.045);
  EXPECT_EQ(findDopant("Sn", Doping::N), nullptr);
}

// The textbook's n(T) of silicon with 1e15 cm^-3 phosphorus: frozen out when cold (about a
// sixth of the donors ionised at 50 K, three quarters at 77 K), all of them from about 150 K
// to 450 K, and the intrinsic carriers taking over above about 550 K. The region is neutral
// at every temperature.
TEST(Dopants, SiliconElectronsAgainstTemperatureFreezeOutSaturateAndTurnIntrinsic) {
  const Material& si = material("Si");
  const double nd = 1e15 * cm3;
  const struct {
    double kelvin, low, high;  // n / ND
  } cases[] = {
      {50, 0.10, 0.25}, {77, 0.65, 0.82}, {100, 0.88, 0.97}, {150, 0.985, 1.0},
      {300, 0.999, 1.001}, {450, 1.0, 1.01}, {550, 1.4, 2.2}, {700, 10, 100},
  };
  double previous = 0;
  for (const auto& c : cases) {
    const NeutralRegion r = neutralRegion(si, c.kelvin, nd, 0);
    EXPECT_GT(r.electrons / nd, c.low) << c.kelvin << " K";
    EXPECT_LT(r.electrons / nd, c.high) << c.kelvin << " K";
    EXPECT_GT(r.electrons, previous) << c.kelvin << " K";
    previous = r.electrons;
    EXPECT_NEAR(r.holes + r.ionisedDonors, r.electrons, 1e-12 * r.electrons) << c.kelvin << " K";
    EXPECT_NEAR(r.electrons * r.holes / std::exp(2 * logIntrinsicDensity(si, c.kelvin)), 1, 1e-9);
  }
}

// About a tenth of 1e17 cm^-3 boron is ionised at 77 K (the freeze-out estimate); above the
// Mott density every dopant counts; with complete ionisation the region is the textbook's
// n0 = ND/2 + sqrt(ND²/4 + ni²). The cold cases of every material stay finite and neutral.
TEST(Dopants, IonisedFractionsFollowDensityAndTemperature) {
  const Material& si = material("Si");
  const NeutralRegion boron = neutralRegion(si, 77, 0, 1e17 * cm3);
  EXPECT_GT(boron.ionisedAcceptors / (1e17 * cm3), 0.07);
  EXPECT_LT(boron.ionisedAcceptors / (1e17 * cm3), 0.13);
  EXPECT_EQ(neutralRegion(si, 77, 1e19 * cm3, 0).ionisedDonors, 1e19 * cm3);
  for (const double kelvin : {77.0, 300.0, 1000.0}) {
    const double nd = 1e16 * cm3, ni = intrinsicDensity(si, kelvin);
    const NeutralRegion r = neutralRegion(si, kelvin, nd, 0, Ionisation::Complete);
    EXPECT_NEAR(r.electrons, nd / 2 + std::sqrt(nd * nd / 4 + ni * ni), 1e-12 * r.electrons) << kelvin;
    EXPECT_NEAR(r.potential, neutralPotential(nd, logIntrinsicDensity(si, kelvin)), 1e-9) << kelvin;
  }
  for (const Material& m : materials())
    for (const double kelvin : {50.0, 300.0, 1000.0})
      for (const double n : {1e14 * cm3, 1e17 * cm3, 1e22 * cm3}) {
        const NeutralRegion d = neutralRegion(m, kelvin, n, 0), a = neutralRegion(m, kelvin, 0, n);
        EXPECT_TRUE(std::isfinite(d.potential) && d.potential > 0) << m.name << " " << kelvin << " " << n;
        EXPECT_TRUE(std::isfinite(a.potential) && a.potential < 0) << m.name << " " << kelvin << " " << n;
        EXPECT_NEAR(d.ionisedDonors + d.holes, d.electrons, 1e-12 * d.electrons) << m.name << " " << kelvin;
        EXPECT_NEAR(a.ionisedAcceptors + a.electrons, a.holes, 1e-12 * a.holes) << m.name << " " << kelvin;
      }
}

// Vbi follows the freeze-out: at 77 K a silicon pn junction's and a Schottky contact's are
// lower than complete ionisation's; at 300 K the difference is below a millivolt for
// 1e15 cm^-3 and Complete is builtInPotential itself.
TEST(Dopants, BuiltInPotentialFollowsTheFreezeOut) {
  Junction pn{Analysis::Pn, material("Si"), 77, 1e17 * cm3, 1e15 * cm3, 0};
  EXPECT_LT(builtInPotential(pn, Ionisation::Incomplete), builtInPotential(pn) - 0.005);
  EXPECT_EQ(builtInPotential(pn, Ionisation::Complete), builtInPotential(pn));
  Junction metalN{Analysis::MetalN, material("Si"), 77, 0, 1e15 * cm3, 0.8};
  Junction metalP{Analysis::MetalP, material("Si"), 77, 1e17 * cm3, 0, 0.5};
  EXPECT_LT(builtInPotential(metalN, Ionisation::Incomplete), builtInPotential(metalN));
  EXPECT_LT(builtInPotential(metalP, Ionisation::Incomplete), builtInPotential(metalP) - 0.005);
  for (Junction* j : {&pn, &metalN, &metalP}) {
    j->temperature = 300;
    j->acceptorDensity = j->acceptorDensity ? 1e15 * cm3 : 0;
    EXPECT_NEAR(builtInPotential(*j, Ionisation::Incomplete), builtInPotential(*j), 1e-3);
  }
}

}  // namespace
