// The quasi-static capacitance: that it is the derivative of the charge the contact
// exchanges (checked by a difference quotient of the solutions themselves), and the C–V
// sweep with its 1/C² read-back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "device/Capacitance.h"
#include "device/Constants.h"
#include "device/Junction.h"
#include "device/Materials.h"
#include "device/Poisson.h"
#include "plot/Lab.h"
#include "plot/LabCsv.h"
#include "plot/LabPages.h"
#include "plot/Svg.h"
#include "text/Language.h"

namespace {

using namespace device;

constexpr double cm3 = PerCubicCentimetre;

// ∫carriers dx by the box rule the solver itself sums (trapezoids over the nodes).
double integral(const std::vector<double>& x, const std::vector<double>& density) {
  double sum = 0;
  for (std::size_t i = 0; i + 1 < x.size(); ++i) sum += (x[i + 1] - x[i]) * (density[i] + density[i + 1]) / 2;
  return sum;
}

// C from the linearised equation against q·Δ(∫n dx)/ΔV of two solutions 1 mV either side
// (∫p for metal/p, whose carriers come through its ohmic anode), with the dopants counted
// either way: by their fractions, the electrons the donors hold (ND - ND+, from Materials.h's
// ionisedFraction at each node's n, the cell's own dopant on each side of a node) come
// through the cathode with the free ones, and the holes the acceptors hold through the anode
// (the cold germanium's and the GaAs contact's C are 8 % and 5 % short without them). 1e-4:
// the quotient's own error (about (ΔV/Vbi)² and the solutions' 1e-9·Vt convergence over the
// neutral regions' charge) is below 1e-5.
TEST(Capacitance, IsTheChargeThroughTheContactPerVolt) {
  const struct {
    const char* name;
    Junction junction;
  } cases[] = {
      {"pn one-sided", {Analysis::Pn, *findMaterial("Si"), 300, 1e17 * cm3, 1e15 * cm3, 0}},
      {"pn symmetric, Ge 77 K", {Analysis::Pn, *findMaterial("Ge"), 77, 1e16 * cm3, 1e16 * cm3, 0}},
      {"metal/n", {Analysis::MetalN, *findMaterial("GaAs"), 300, 0, 1e16 * cm3, 0.8}},
      {"metal/p", {Analysis::MetalP, *findMaterial("Si"), 300, 1e15 * cm3, 0, 0.6}},
  };
  const double delta = 1e-3;
  for (const Ionisation ionisation : {Ionisation::Complete, Ionisation::Incomplete})
  for (const auto& c : cases)
    for (double voltage : {-3.0, -0.5, 0.0}) {
      PoissonSolver solver(c.junction, -3.1, {100, 1, ionisation});
      const Outcome at = solver.solveFromDepletion(voltage);
      const Outcome below = solver.solveFromDepletion(voltage - delta);
      const Outcome above = solver.solveFromDepletion(voltage + delta);
      ASSERT_TRUE(at.solution && below.solution && above.solution) << c.name;
      const bool holes = c.junction.analysis == Analysis::MetalP;
      const Junction& j = c.junction;
      const Dopant* dopant = findDopant(j.material.name, holes ? Doping::P : Doping::N);
      const double doping = holes ? j.acceptorDensity : j.donorDensity;
      const double band = holes ? valenceDensity(j.material, j.temperature) : conductionDensity(j.material, j.temperature);
      // The carriers the dopants hold at a node of a cell of that dopant's type, m^-3.
      const auto held = [&](const Solution& s, std::size_t cell, std::size_t node) {
        const bool ownType = holes ? s.x[cell + 1] > 0 : s.x[cell] < 0;
        if (ionisation == Ionisation::Complete || !ownType || !dopant) return 0.0;
        const double carriers = holes ? s.p[node] : s.n[node];
        return doping * (1 - ionisedFraction(*dopant, doping, carriers, band, j.temperature));
      };
      const auto charge = [&](const Solution& s) {
        double bound = 0;
        for (std::size_t k = 0; k + 1 < s.x.size(); ++k)
          bound += (s.x[k + 1] - s.x[k]) * (held(s, k, k) + held(s, k, k + 1)) / 2;
        return ElementaryCharge * (integral(s.x, holes ? s.p : s.n) + bound);
      };
      const double quotient = (charge(*above.solution) - charge(*below.solution)) / (2 * delta);
      EXPECT_NEAR(at.solution->capacitance / quotient, 1, 1e-4)
          << c.name << " at " << voltage << " V, ionisation " << static_cast<int>(ionisation);
    }
}

// The sweep of 81 points over the default range, -4·Vbi to Vbi/2, for the one-sided silicon
// junction: every point solved; C rises towards forward bias; under reverse bias the exact C
// is at least the approximation's (the carriers' tails make the layer look thinner) and
// within 3 % of the corrected one; and the exact 1/C² line, fitted over V <= 0, meets the
// axis well below Vbi and near Vbi - 2kT/q (between Vbi - 4kT/q and Vbi - 2kT/q: near 0 V the
// tails hold more than the 2kT/q correction accounts for, which bends the line down).
TEST(Capacitance, SweepAndItsIntercept) {
  const Junction j{Analysis::Pn, *findMaterial("Si"), 300, 1e17 * cm3, 1e15 * cm3, 0};
  // Vbi of the solver, its dopants counted by their fractions: the line follows it.
  const double vbi = builtInPotential(j, Ionisation::Incomplete), vt = thermalVoltage(300);
  const VoltageRange range = defaultSweep(vbi);
  EXPECT_DOUBLE_EQ(range.from, -4 * vbi);
  PoissonSolver solver(j, range.from);
  EXPECT_EQ(solver.builtIn(), vbi);
  const CvCurve curve = sweepCapacitance(solver, range.from, range.to, 81);
  ASSERT_EQ(curve.status, Status::Converged);
  ASSERT_EQ(curve.points.size(), 81u);
  EXPECT_DOUBLE_EQ(curve.points.front().voltage, range.from);
  // (from + (to - from)·80/80 is `to` only to rounding.)
  EXPECT_NEAR(curve.points.back().voltage, range.to, 1e-12);
  for (std::size_t k = 0; k < curve.points.size(); ++k) {
    const CvPoint& p = curve.points[k];
    if (k > 0) {
      EXPECT_GT(p.capacitance, curve.points[k - 1].capacitance) << p.voltage;
    }
    if (p.voltage > 0) continue;
    EXPECT_GE(p.capacitance, p.depletion) << p.voltage;
    EXPECT_NEAR(p.capacitance / p.corrected, 1, 0.03) << p.voltage;
  }
  EXPECT_DOUBLE_EQ(curve.depletionIntercept, vbi);
  EXPECT_DOUBLE_EQ(curve.correctedIntercept, vbi - 2 * vt);
  EXPECT_LT(curve.intercept, vbi - 2 * vt);
  EXPECT_GT(curve.intercept, vbi - 4 * vt);

  // Read far from the tails' influence (-20 V to -10 V), the line meets the axis at
  // Vbi - 2kT/q to within a twentieth of kT/q.
  PoissonSolver deep(j, -20);
  const CvCurve far = sweepCapacitance(deep, -20, -10, 11);
  ASSERT_EQ(far.status, Status::Converged);
  EXPECT_NEAR(far.intercept, vbi - 2 * vt, 0.05 * vt);

  // A Schottky contact's line meets it at Vbi - kT/q, one tail only.
  const Junction contact{Analysis::MetalN, *findMaterial("GaAs"), 300, 0, 1e16 * cm3, 0.8};
  PoissonSolver schottky(contact, -20);
  const CvCurve line = sweepCapacitance(schottky, -20, -10, 11);
  ASSERT_EQ(line.status, Status::Converged);
  EXPECT_NEAR(line.intercept, builtInPotential(contact, Ionisation::Incomplete) - vt, 0.05 * vt);
}

// A sweep that cannot be finished is no sweep: no points, and the voltage it stopped at.
TEST(Capacitance, AFailedPointFailsTheSweep) {
  const Junction j{Analysis::Pn, *findMaterial("Si"), 300, 1e17 * cm3, 1e15 * cm3, 0};
  PoissonSolver solver(j, -2, {1, 1});
  const CvCurve curve = sweepCapacitance(solver, -2, 0, 5);
  EXPECT_EQ(curve.status, Status::NoConvergence);
  EXPECT_TRUE(curve.points.empty());
  EXPECT_EQ(curve.failedAt, -2);
  EXPECT_EQ(curve.convergence.iterations, 1);
}

}  // namespace

namespace {

using namespace device;

// The exact C rises with V over the default 81-point sweep wherever the layer narrows, as it
// does in every junction here, strictly from point to point (no tolerance: a saw-tooth of the
// mesh, as the quasi-Fermi ramp crossed nodes, made germanium at 450 K fall by up to 10 %
// between neighbours). Materials, temperatures and densities from the well-behaved to the
// nearly intrinsic (Ge at 450 K, ni near the light side's doping), both sides light in turn.
TEST(Capacitance, RisesWithVoltageOverTheDefaultSweep) {
  for (const char* material : {"Si", "Ge", "GaAs", "4H-SiC"})
    for (double temperature : {200.0, 300.0, 450.0})
      for (const auto& [na, nd] : {std::pair{1e15, 1e17}, std::pair{1e16, 1e16}, std::pair{1e18, 1e15}}) {
        const Junction j{Analysis::Pn, *findMaterial(material), temperature, na * cm3, nd * cm3, 0};
        const VoltageRange r = defaultSweep(builtInPotential(j));
        PoissonSolver solver(j, r.from);
        const CvCurve c = sweepCapacitance(solver, r.from, r.to, 81);
        ASSERT_EQ(c.status, Status::Converged) << material << " " << temperature;
        for (std::size_t k = 1; k < c.points.size(); ++k)
          EXPECT_GT(c.points[k].capacitance, c.points[k - 1].capacitance)
              << material << " " << temperature << " K, NA " << na << ", ND " << nd << " at " << c.points[k].voltage;
      }
  // A contact's minority ramp too: holes in the n side of metal/n, electrons in metal/p.
  const Junction contacts[] = {{Analysis::MetalN, *findMaterial("Ge"), 450, 0, 1e15 * cm3, 0.5},
                               {Analysis::MetalP, *findMaterial("Ge"), 450, 1e15 * cm3, 0, 0.4}};
  for (const Junction& j : contacts) {
    const VoltageRange r = defaultSweep(builtInPotential(j));
    PoissonSolver solver(j, r.from);
    const CvCurve c = sweepCapacitance(solver, r.from, r.to, 81);
    ASSERT_EQ(c.status, Status::Converged);
    for (std::size_t k = 1; k < c.points.size(); ++k)
      EXPECT_GT(c.points[k].capacitance, c.points[k - 1].capacitance) << c.points[k].voltage;
  }
}

// A nearly intrinsic side, where heat frees more carriers than the doping gives, screens on
// the carriers' own Debye length, shorter than the doping's: a mesh spaced by the doping's
// made the exact C saw-tooth as the quasi-Fermi ramp crossed its nodes (GaAs at 977 K fell at
// 12 of 81 points, by up to 12 %; Ge at 450 K rippled by 0.7 % about the converged curve,
// visible in 1/C²). Over the default sweep C now rises at every point, and every point is
// within 2e-3 of the same sweep on a mesh refined four times (the default mesh's error there
// is some 7e-4 for GaAs and 3e-4 for Ge, shrinking fivefold per halving of the spacing): a
// mesh artefact would not converge so, the physics does.
TEST(Capacitance, NearlyIntrinsicSidesAreResolved) {
  const struct {
    const char* name;
    Junction junction;
  } cases[] = {
      {"GaAs 977 K, ni 64 times NA", {Analysis::Pn, *findMaterial("GaAs"), 977, 3.05e14 * cm3, 1.22e19 * cm3, 0}},
      {"Ge 450 K, ni 6 times NA", {Analysis::Pn, *findMaterial("Ge"), 450, 1e15 * cm3, 1e17 * cm3, 0}},
  };
  for (const auto& c : cases) {
    const double vbi = builtInPotential(c.junction);
    ASSERT_FALSE(capacitanceMayFall(vbi, thermalVoltage(c.junction.temperature))) << c.name;
    const VoltageRange r = defaultSweep(vbi);
    PoissonSolver plain(c.junction, r.from), fine(c.junction, r.from, {100, 4});
    const CvCurve coarse = sweepCapacitance(plain, r.from, r.to, 81), converged = sweepCapacitance(fine, r.from, r.to, 81);
    ASSERT_EQ(coarse.status, Status::Converged) << c.name;
    ASSERT_EQ(converged.status, Status::Converged) << c.name;
    for (std::size_t k = 0; k < coarse.points.size(); ++k) {
      const double v = coarse.points[k].voltage;
      if (k > 0) {
        EXPECT_GT(coarse.points[k].capacitance, coarse.points[k - 1].capacitance) << c.name << " at " << v;
      }
      EXPECT_NEAR(coarse.points[k].capacitance / converged.points[k].capacitance, 1, 2e-3) << c.name << " at " << v;
    }
    // 1/C² is no straight line here (the carriers heat frees, not the doping, hold the
    // layer's charge): its fit is said to mean nothing, and the points' scatter about the
    // line would say so alone (0.14 and 0.13 of its rise, some seven times ScatterLimit).
    EXPECT_EQ(coarse.fit, FitQuality::Intrinsic) << c.name;
    EXPECT_GT(coarse.fitScatter, ScatterLimit) << c.name;
  }
}

// Where the built-in voltage is below 2kT/q (capacitanceMayFall: ni near the heavier side's
// doping too) the bands bend by less than the carriers' thermal energy: no layer is emptied of
// carriers, C is the free carriers' own response, ten times the depletion approximation's or
// more, and it falls towards forward bias. That fall is the model's, not the mesh's: it is
// there on the default mesh and, to 2e-4 of C at every point (measured 7e-5 and 6e-5), on one
// refined four times.
TEST(Capacitance, FallsWhereTheBandsBarelyBend) {
  const Junction cases[] = {{Analysis::Pn, *findMaterial("Si"), 800, 1e15 * cm3, 1e17 * cm3, 0},
                            {Analysis::Pn, *findMaterial("Ge"), 1000, 1e15 * cm3, 1e19 * cm3, 0}};
  for (const Junction& j : cases) {
    const double vbi = builtInPotential(j);
    ASSERT_TRUE(capacitanceMayFall(vbi, thermalVoltage(j.temperature))) << j.material.name;
    const VoltageRange r = defaultSweep(vbi);
    PoissonSolver plain(j, r.from), fine(j, r.from, {100, 4});
    const CvCurve coarse = sweepCapacitance(plain, r.from, r.to, 81), converged = sweepCapacitance(fine, r.from, r.to, 81);
    ASSERT_EQ(coarse.status, Status::Converged) << j.material.name;
    ASSERT_EQ(converged.status, Status::Converged) << j.material.name;
    int falls = 0;
    for (std::size_t k = 0; k < coarse.points.size(); ++k) {
      if (k > 0 && coarse.points[k].capacitance < coarse.points[k - 1].capacitance) ++falls;
      EXPECT_NEAR(coarse.points[k].capacitance / converged.points[k].capacitance, 1, 2e-4)
          << j.material.name << " at " << coarse.points[k].voltage;
      EXPECT_GT(coarse.points[k].capacitance, 10 * coarse.points[k].depletion) << j.material.name;
    }
    EXPECT_GT(falls, 0) << j.material.name;
  }
}

}  // namespace

namespace {

using namespace device;

// The 1/C² line's verdict and its words. A well-made silicon junction's line is read (its
// voltage shown); a germanium one at 450 K, ni six times the light side's 1e15 cm^-3, gave a
// line meeting the axis at -0.10 V against Vbi 0.11 V, and is now said to mean nothing, in the
// page's and memo's words in both languages and in the CSV, with no number; a sweep with one
// reverse point has no line. No words give the meaningless intercept as a voltage.
TEST(Capacitance, SaysWhenTheFittedLineMeansNothing) {
  const struct {
    const char* name;
    Junction junction;
    double from, to;  // NaN: the default sweep
    FitQuality fit;
    const char *japanese, *english, *csv;
  } cases[] = {
      {"Si 300 K", {Analysis::Pn, *findMaterial("Si"), 300, 1e17 * cm3, 1e15 * cm3, 0}, NAN, NAN,
       FitQuality::Fitted, " V", " V", "(line fitted over V <= 0)"},
      {"Ge 450 K", {Analysis::Pn, *findMaterial("Ge"), 450, 1e15 * cm3, 1e17 * cm3, 0}, NAN, NAN,
       FitQuality::Intrinsic, "意味なし（ほぼ真性）", "meaningless (nearly intrinsic)", "exact none (ni is a tenth"},
      {"one reverse point", {Analysis::Pn, *findMaterial("Si"), 300, 1e17 * cm3, 1e15 * cm3, 0}, 0, 0.6,
       FitQuality::TooFewPoints, "なし（V ≤ 0 の点が 2 つ未満）", "none (< 2 points",
       "exact none (fewer than two voltages"},
  };
  for (const auto& c : cases) {
    const double vbi = builtInPotential(c.junction);
    const VoltageRange r = std::isnan(c.from) ? defaultSweep(vbi) : VoltageRange{c.from, c.to};
    PoissonSolver solver(c.junction, std::min(r.from, 0.0));
    const CvCurve cv = sweepCapacitance(solver, r.from, r.to, std::isnan(c.from) ? 81 : 4);
    ASSERT_EQ(cv.status, Status::Converged) << c.name;
    EXPECT_EQ(cv.fit, c.fit) << c.name;
    const std::string number = plot::plotNumber(cv.intercept);
    const bool shown = c.fit == FitQuality::Fitted;
    for (const auto& [language, says] : {std::pair{text::Language::Japanese, c.japanese},
                                         std::pair{text::Language::English, c.english}}) {
      text::LanguageScope scope(language);
      const std::string words = plot::exactIntercept(cv);
      EXPECT_NE(words.find(says), std::string::npos) << c.name << ": " << words;
      EXPECT_EQ(words.find(number) != std::string::npos, shown) << c.name << ": " << words;
      // The page in a word (its line has no room for more), its description in full.
      const plot::LabView view{c.junction, vbi, 1e-6, nullptr, nullptr, &cv};
      const plot::LabPage& page = plot::labPage(plot::LabPageId::Capacitance);
      const std::string svg = page.draw(view, 560, 540), described = page.describe(view);
      const std::string word = shown ? number + " V" : std::string(text::tr(c.fit == FitQuality::TooFewPoints ? "なし" : "意味なし"));
      const std::string line = (language == text::Language::Japanese ? "厳密解 " : "exact ") + word + (language == text::Language::Japanese ? "、" : ",");
      EXPECT_NE(svg.find(line), std::string::npos) << c.name << ": " << line;
      EXPECT_NE(described.find(words), std::string::npos) << c.name << ": " << described;
      EXPECT_EQ(described.find(number) != std::string::npos, shown) << c.name << ": " << described;
    }
    const std::string csv = plot::labCapacitanceCsv(c.junction, cv, 1e-6);
    const std::string line = csv.substr(csv.find("# 1/C^2 meets"));
    EXPECT_NE(line.find(c.csv), std::string::npos) << c.name << ": " << line;
  }
}

}  // namespace

namespace {

using namespace device;

// Whether the exact C rises, said as it is: the page's description says C rises where it does
// and, where the bands barely bend and C falls on the way, says so and why, in both languages
// (no sentence left untranslated); the CSV adds its '#' line there and only there.
TEST(Capacitance, SaysWhetherCRises) {
  const struct {
    const char* name;
    Junction junction;
    bool falls;
  } cases[] = {
      {"Si 300 K", {Analysis::Pn, *findMaterial("Si"), 300, 1e17 * cm3, 1e15 * cm3, 0}, false},
      {"GaAs 977 K", {Analysis::Pn, *findMaterial("GaAs"), 977, 3.05e14 * cm3, 1.22e19 * cm3, 0}, false},
      {"Si 800 K", {Analysis::Pn, *findMaterial("Si"), 800, 1e15 * cm3, 1e17 * cm3, 0}, true},
  };
  for (const auto& c : cases) {
    const double vbi = builtInPotential(c.junction);
    const VoltageRange r = defaultSweep(vbi);
    PoissonSolver solver(c.junction, r.from);
    const CvCurve cv = sweepCapacitance(solver, r.from, r.to, 81);
    ASSERT_EQ(cv.status, Status::Converged) << c.name;
    const plot::LabView view{c.junction, vbi, 1e-6, nullptr, nullptr, &cv};
    const plot::LabPage& page = plot::labPage(plot::LabPageId::Capacitance);
    text::forgetUntranslated();
    for (const auto& [language, rises, falls] :
         {std::tuple{text::Language::Japanese, "へ増える", "途中で減る（Vbi が 2kT/q より小さく"},
          std::tuple{text::Language::English, "The exact C rises from", "falling on the way (Vbi is below 2kT/q"}}) {
      text::LanguageScope scope(language);
      const std::string described = page.describe(view);
      EXPECT_EQ(described.find(rises) != std::string::npos, !c.falls) << c.name << ": " << described;
      EXPECT_EQ(described.find(falls) != std::string::npos, c.falls) << c.name << ": " << described;
    }
    EXPECT_TRUE(text::untranslated().empty()) << c.name << ": " << text::untranslated().front();
    const std::string csv = plot::labCapacitanceCsv(c.junction, cv, 1e-6);
    EXPECT_EQ(csv.find("\n# C falls as V rises at ") != std::string::npos, c.falls) << c.name;
  }
}

}  // namespace
