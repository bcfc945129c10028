// Both solvers' assembled Jacobians against central difference quotients of their residuals:
// a wrong or missing derivative slows Newton or stops it without any answer being wrong, so
// no test of the solutions alone would see it.
#include <gtest/gtest.h>

#include <string>

#include "device/Constants.h"
#include "device/DriftDiffusion.h"
#include "device/Junction.h"
#include "device/Materials.h"
#include "device/Poisson.h"

namespace {

using namespace device;

constexpr double cm3 = PerCubicCentimetre;

struct Case {
  const char* name;
  Junction junction;
};

// pn, metal/n and metal/p, each in silicon and in GaAs (other mobilities, Nc far below Nv),
// and junctions whose dopants are far from all ionised: silicon at 77 K (about a tenth of
// 1e17 boron), 4H-SiC at 300 K (aluminium 0.2 eV deep) and a cold germanium contact, where
// a missed derivative of the ionised charge by u, φn or φp shows.
const Case cases[] = {
    {"Si pn 1e17/1e15", {Analysis::Pn, *findMaterial("Si"), 300, 1e17 * cm3, 1e15 * cm3, 0}},
    {"GaAs pn 1e16/1e18", {Analysis::Pn, *findMaterial("GaAs"), 300, 1e16 * cm3, 1e18 * cm3, 0}},
    {"Si metal/n 1e16, 0.7 eV", {Analysis::MetalN, *findMaterial("Si"), 300, 0, 1e16 * cm3, 0.7}},
    {"GaAs metal/n 1e16, 0.8 eV", {Analysis::MetalN, *findMaterial("GaAs"), 300, 0, 1e16 * cm3, 0.8}},
    {"Si metal/p 1e15, 0.45 eV", {Analysis::MetalP, *findMaterial("Si"), 300, 1e15 * cm3, 0, 0.45}},
    {"GaAs metal/p 1e17, 0.6 eV", {Analysis::MetalP, *findMaterial("GaAs"), 300, 1e17 * cm3, 0, 0.6}},
    {"Si pn 1e17/1e15 at 77 K", {Analysis::Pn, *findMaterial("Si"), 77, 1e17 * cm3, 1e15 * cm3, 0}},
    {"Si pn 1e15/1e17 at 77 K", {Analysis::Pn, *findMaterial("Si"), 77, 1e15 * cm3, 1e17 * cm3, 0}},
    {"4H-SiC pn 1e17/1e16", {Analysis::Pn, *findMaterial("4H-SiC"), 300, 1e17 * cm3, 1e16 * cm3, 0}},
    {"Si metal/p 1e17 at 77 K, 0.5 eV", {Analysis::MetalP, *findMaterial("Si"), 77, 1e17 * cm3, 0, 0.5}},
    {"Si metal/n 1e17 at 77 K, 0.7 eV", {Analysis::MetalN, *findMaterial("Si"), 77, 0, 1e17 * cm3, 0.7}},
};

// Each case with every dopant ionised and by the fractions.
constexpr Ionisation ionisations[] = {Ionisation::Complete, Ionisation::Incomplete};

// At the solution and off it (each unknown moved by 0.3·sin(index) Vt, where every flux and R
// differ from their balance, which is what exposes a derivative that vanishes at the
// solution: at 0 V, R's derivative by φn with a term left out shows only off it).
constexpr double displacements[] = {0.0, 0.3};

// 1e-7 of the row's largest entry. Measured: 1.5e-9 (Poisson) and 6e-9 (drift–diffusion) at
// worst, the rounding of the residual over the quotients' step; a term left out or mistaken
// shows as 1e-4 or more (R's derivative by φn without its second term: 7e-4; the holes'
// emission derivative 1.5 times too large: 3e-3).
constexpr double Tolerance = 1e-7;

std::string where(const Case& c, Ionisation ionisation, double voltage, double displacement,
                  const device::testing::JacobianMismatch& m) {
  return std::string(c.name) + (ionisation == Ionisation::Complete ? ", all ionised" : ", by fractions") + " at " +
         std::to_string(voltage) + " V, displaced " + std::to_string(displacement) +
         ": row " + std::to_string(m.row) + ", column " + std::to_string(m.column);
}

// Equilibrium, reverse and forward bias (half of Vbi, the range's middle).
TEST(Jacobian, PoissonsIsTheResidualsDerivative) {
  for (const Case& c : cases)
    for (const Ionisation ionisation : ionisations)
      for (const double voltage : {0.0, -2.0, builtInPotential(c.junction, ionisation) / 2})
        for (const double displacement : displacements) {
          const device::testing::JacobianMismatch m =
              device::testing::jacobianMismatch(c.junction, voltage, displacement, ionisation);
          EXPECT_LE(m.largest, Tolerance) << where(c, ionisation, voltage, displacement, m);
        }
}

// Equilibrium, reverse bias and forward bias past where Vbi would stop the electrostatics.
TEST(Jacobian, DriftDiffusionsIsTheResidualsDerivative) {
  for (const Case& c : cases)
    for (const Ionisation ionisation : ionisations) {
      const Lifetimes tau = defaultLifetimes(c.junction);
      for (const double voltage : {0.0, -2.0, 0.3})
        for (const double displacement : displacements) {
          const device::testing::JacobianMismatch m =
              device::testing::jacobianMismatch(c.junction, tau, voltage, displacement, ionisation);
          EXPECT_LE(m.largest, Tolerance) << where(c, ionisation, voltage, displacement, m);
        }
    }
}

}  // namespace
