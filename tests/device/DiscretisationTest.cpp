// The discretisation both solvers stand on, against what it must mean physically: the boxes
// tile the device and hold its doping, and the contact potentials are those of a neutral
// region in equilibrium or of the metal's barrier.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "device/Constants.h"
#include "device/Discretisation.h"
#include "device/Junction.h"
#include "device/Materials.h"

namespace {

using namespace device;

constexpr double cm3 = PerCubicCentimetre;

const struct {
  const char* name;
  Junction junction;
} cases[] = {
    {"Si pn 1e17/1e15", {Analysis::Pn, *findMaterial("Si"), 300, 1e17 * cm3, 1e15 * cm3, 0}},
    {"GaAs pn 1e15/1e18, 77 K", {Analysis::Pn, *findMaterial("GaAs"), 77, 1e15 * cm3, 1e18 * cm3, 0}},
    {"Si metal/n 1e16, 0.7 eV", {Analysis::MetalN, *findMaterial("Si"), 300, 0, 1e16 * cm3, 0.7}},
    {"GaAs metal/p 1e17, 0.6 eV", {Analysis::MetalP, *findMaterial("GaAs"), 300, 1e17 * cm3, 0, 0.6}},
};

// Σ Δ_i is the device's length and Σ D_i its net doping ∫C dξ, each within rounding; the end
// boxes are half cells; Nref is the larger doping present and Ls its Debye length; the cells
// left of x = 0 are n-type.
TEST(Discretisation, BoxesTileTheDeviceAndHoldItsDoping) {
  for (const auto& c : cases) {
    const Junction& j = c.junction;
    const Discretisation d(j, -2, 1);
    const std::size_t count = d.size();
    ASSERT_EQ(d.h.size(), count - 1) << c.name;
    double length = 0, doping = 0, integral = 0;
    for (std::size_t i = 0; i < count; ++i) length += d.box[i], doping += d.boxDoping[i];
    for (std::size_t k = 0; k + 1 < count; ++k) {
      integral += d.cellDoping[k] * d.h[k];
      const double expected = k < d.mesh.junction ? j.donorDensity / d.reference : -j.acceptorDensity / d.reference;
      ASSERT_EQ(d.cellDoping[k], expected) << c.name << " cell " << k;
    }
    EXPECT_NEAR(length, (d.mesh.x.back() - d.mesh.x.front()) / d.debye, 1e-12 * length) << c.name;
    EXPECT_NEAR(doping, integral, 1e-12 * std::abs(integral)) << c.name;
    EXPECT_EQ(d.box.front(), d.h.front() / 2) << c.name;
    EXPECT_EQ(d.box.back(), d.h.back() / 2) << c.name;
    const double larger = std::max(j.analysis == Analysis::MetalP ? 0 : j.donorDensity,
                                   j.analysis == Analysis::MetalN ? 0 : j.acceptorDensity);
    EXPECT_EQ(d.reference, larger) << c.name;
    EXPECT_EQ(d.debye, debyeLength(j, larger)) << c.name;
  }
}

// At an ohmic contact the carriers in equilibrium with it (φn = φp = the contact's potential)
// are neutral: n - p = ND at the cathode, p - n = NA at the anode at any voltage. At a metal
// the band edge lies the barrier from its Fermi level: Ec - EF = φBn at a metal/n anode,
// EF - Ev = φBp at a metal/p cathode. The gap between the edges is Eg everywhere.
TEST(Discretisation, ContactsAreNeutralOrAtTheBarrier) {
  for (const auto& c : cases) {
    const Junction& j = c.junction;
    const Discretisation d(j, -2, 1);
    const double ratio = std::exp(d.logRatio);  // ni / Nref
    for (const double volts : {0.0, -1.5, 0.3}) {
      const std::string where = std::string(c.name) + " at " + std::to_string(volts) + " V";
      const double v = volts / d.vt;
      const double cathode = d.cathodePotential(), anode = d.anodePotential(volts);
      if (d.cathode == Contact::Ohmic) {
        const double net = ratio * (std::exp(cathode) - std::exp(-cathode));
        EXPECT_NEAR(net, j.donorDensity / d.reference, 1e-12 * net) << where;
      } else {
        EXPECT_NEAR(0 - d.bandEdges(cathode).ev, j.barrier, 1e-12) << where;
      }
      if (d.anode == Contact::Ohmic) {
        const double net = ratio * (std::exp(v - anode) - std::exp(anode - v));
        EXPECT_NEAR(net, j.acceptorDensity / d.reference, 1e-9 * net) << where;
      } else {
        EXPECT_NEAR(d.bandEdges(anode).ec - -volts, j.barrier, 1e-12) << where;
      }
      const BandEdges b = d.bandEdges(anode);
      EXPECT_NEAR(b.ec - b.ev, bandGap(j.material, j.temperature), 1e-12) << where;
      EXPECT_EQ(b.ei, -b.psi) << where;
    }
    EXPECT_EQ(d.cathode == Contact::Schottky, j.analysis == Analysis::MetalP) << c.name;
    EXPECT_EQ(d.anode == Contact::Schottky, j.analysis == Analysis::MetalN) << c.name;
  }
}

}  // namespace
