// The default mesh against one with every spacing halved (kerunamo-lab --refine 2), and the
// mesh's own promises: nested refinements and nodes no denser than the solution needs.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Lab.h"
#include "device/Constants.h"
#include "device/Junction.h"
#include "device/Materials.h"
#include "device/Mesh.h"

namespace {

using namespace device;

// One column of the command's CSV rows (their first field is a number), empty fields kept.
std::vector<std::string> column(const std::string& csv, int k) {
  std::vector<std::string> values;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || !(std::isdigit(static_cast<unsigned char>(line[0])) || line[0] == '-')) continue;
    std::istringstream in(line);
    std::string field;
    for (int i = 0; i <= k; ++i) std::getline(in, field, ',');
    values.push_back(field);
  }
  return values;
}

std::string lab(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = cli::runLab(args, out, err);
  EXPECT_EQ(status, cli::Done) << err.str();
  return out.str();
}

// Every material with a pn junction, a metal on n and a metal on p, at 300 K and at a second
// temperature, over the default sweeps (iv: -2 V to 1e3 A/cm², beyond high injection; cv:
// -4 Vbi to Vbi/2): reverse bias, equilibrium, low and high forward bias. Halving every
// spacing moves no current by more than 1e-3 and no capacitance by more than 1e-4 of
// itself (the box scheme converges at second order, so the default mesh is then within
// about 1.3e-3 and 1.3e-4 of the converged answer). Measured: at most 0.60e-3 for J
// (4H-SiC at 500 K, 1.2 V) and 0.81e-4 for C (Au on n-type Ge); the previous mesh, a
// quarter of the Debye length all through the layer, moved 4H-SiC's J by 25e-3 at 1.1 V
// and Al on p-type Ge's C by 11.7e-4. Currents below 1e-12 A/m² are left out: there the
// solver's rounding, not the mesh, sets the digits.
TEST(MeshAccuracy, DefaultMeshIsWithinTheTargetsOfATwiceFinerOne) {
  const struct {
    const char* material;
    int otherTemperature;
  } materials[] = {{"Si", 400}, {"Ge", 250}, {"GaAs", 400}, {"4H-SiC", 500}};
  const std::vector<std::vector<std::string>> kinds = {
      {"--na", "1e17", "--nd", "1e15"},
      {"--analysis", "metal-n", "--nd", "1e16", "--metal", "Au"},
      {"--analysis", "metal-p", "--na", "1e16", "--metal", "Al"},
  };
  for (const auto& m : materials)
    for (const int kelvin : {300, m.otherTemperature})
      for (const auto& kind : kinds)
        for (const auto& [command, target] : {std::pair{"iv", 1e-3}, std::pair{"cv", 1e-4}}) {
          std::vector<std::string> args = {command, "--material", m.material, "--temperature", std::to_string(kelvin)};
          args.insert(args.end(), kind.begin(), kind.end());
          std::string line;
          for (const auto& a : args) line += a + " ";
          const std::string coarse = lab(args);
          args.insert(args.end(), {"--refine", "2"});
          const std::string fine = lab(args);
          const auto a = column(coarse, 1), b = column(fine, 1), va = column(coarse, 0), vb = column(fine, 0);
          ASSERT_EQ(va, vb) << line;  // the same voltages: only the mesh differs
          int compared = 0;
          for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].empty() || b[i].empty()) continue;
            const double x = std::stod(a[i]), y = std::stod(b[i]);
            if (std::string(command) == "iv" && std::abs(y) < 1e-12) continue;
            ++compared;
            EXPECT_LT(std::abs(x / y - 1), target) << line << "at V = " << va[i];
          }
          EXPECT_GT(compared, 10) << line;
        }
}

Junction pn(const char* material, double naCm3, double ndCm3, double kelvin = 300) {
  return {Analysis::Pn, *findMaterial(material), kelvin, naCm3 * PerCubicCentimetre, ndCm3 * PerCubicCentimetre, 0};
}

// Refinement 2r holds every node of refinement r (the spacing is a function of place alone),
// whatever the request for long neutral regions; and the nodes increase.
TEST(MeshAccuracy, RefinementsAreNested) {
  const Junction contact{Analysis::MetalN, *findMaterial("GaAs"), 300, 0, 1e16 * PerCubicCentimetre, 0.8};
  const struct {
    Junction junction;
    double lowest;
    NeutralRegions least;
  } cases[] = {
      {pn("Si", 1e17, 1e15), -2.9, {}},
      {pn("Si", 1e17, 1e15), -2, {6e-4, 8e-4}},
      {pn("4H-SiC", 1e16, 1e16, 500), -10, {}},
      {contact, -1, {2e-4, 0}},
  };
  for (const auto& c : cases) {
    const double vbi = builtInPotential(c.junction);
    const Mesh one = makeMesh(c.junction, vbi, c.lowest, 1, c.least);
    const Mesh two = makeMesh(c.junction, vbi, c.lowest, 2, c.least);
    ASSERT_EQ(two.x.size() - 1, 2 * (one.x.size() - 1)) << c.junction.material.name;
    EXPECT_EQ(two.junction, 2 * one.junction);
    EXPECT_EQ(one.x[one.junction], 0.0);
    for (std::size_t i = 0; i < one.x.size(); ++i) {
      EXPECT_NEAR(two.x[2 * i], one.x[i], 1e-9 * std::abs(one.x[i]) + 1e-18) << i;
      if (i > 0) {
        EXPECT_LT(one.x[i - 1], one.x[i]) << i;
      }
    }
  }
}

// The nodes go where the solution bends: the side that carries the layer is finer where the
// equilibrium layer's edge lies (the forward edges move there, with the charge C measures)
// than where only reverse bias takes it.
TEST(MeshAccuracy, SpacingFollowsTheScalesOfTheSolution) {
  const Junction j = pn("Si", 1e17, 1e15);
  const double vbi = builtInPotential(j);
  const Mesh mesh = makeMesh(j, vbi, -4 * vbi, 1);
  const double ln = debyeLength(j, j.donorDensity);
  const Depletion zero = *depletion(j, vbi, 0), widest = *depletion(j, vbi, -4 * vbi);
  const auto spacingAt = [&](double x) {
    for (std::size_t i = 0; i + 1 < mesh.x.size(); ++i)
      if (mesh.x[i] <= x && x < mesh.x[i + 1]) return mesh.x[i + 1] - mesh.x[i];
    return 0.0;
  };
  // L/4 just inside the equilibrium edge, L/3 just inside the deepest.
  EXPECT_NEAR(spacingAt(-(zero.nSide - ln)) / ln, 0.25, 0.02);
  EXPECT_NEAR(spacingAt(-(widest.nSide - ln)) / ln, 1.0 / 3, 0.02);
}

}  // namespace
