/*
 * Checks the diode model's numbers: depletion widths and capacitance of pn and Schottky contacts,
 * their conversion to pixels, and the limits on what may be entered. The tests start from one set
 * of device parameters and pass the barrier in separately, as the diffusion potential less the
 * voltage. Widths go on to the capacitance, and only then are both converted to nanometres and
 * picofarads for comparison.
 */
#include <gtest/gtest.h>

#include "model/Checks.h"
#include "model/Diode.h"
#include "model/NumberText.h"
#include "support/RealLiteral.h"

namespace {

using model::Real;

// The area is multiplied as a Real and narrowed to double once at the end; the first test then
// expects exactly 1e-5, with no tolerance.
model::DeviceParameters pnDefaults(double nd = 1e21, double na = 1e24) {
  model::DeviceParameters d;
  d.area = static_cast<double>(*model::parseNumber("0.1") * 0.0001);
  d.relativePermittivity = 11.8;
  d.diffusionPotential = 0.6;
  d.donorDensity = nd;
  d.acceptorDensity = na;
  return d;
}

// A forward voltage lowers the barrier, which narrows the layer and raises the capacitance; a
// reverse one does the opposite. The n side is 1000 times wider than the p side because the
// densities are 1 to 1000 the other way round, hence the finer tolerance for xp.
TEST(PnJunction, WorkedExamples) {
  const auto d = pnDefaults();
  EXPECT_EQ(d.area, 1e-5);
  const struct {
    const char* name;
    Real barrier;
    double xn, xp, total, pf;
  } cases[] = {
      {"equilibrium", 0.6_real, 884.2, 0.8842, 885.1, 1180.4},
      {"forward 0.1 V", static_cast<Real>(0.6) - 0.1, 807.2, 0.8072, 808.0, 1293.0},
      {"reverse 0.1 V", static_cast<Real>(0.6) - (-0.1), 955.1, 0.9551, 956.0, 1093.0},
  };
  for (const auto& c : cases) {
    const auto w = model::pnWidths(d, c.barrier);
    EXPECT_NEAR(static_cast<double>(model::toNanometres(w.n)), c.xn, 0.1) << c.name;
    EXPECT_NEAR(static_cast<double>(model::toNanometres(w.p)), c.xp, 0.001) << c.name;
    EXPECT_NEAR(static_cast<double>(model::toNanometres(w.total())), c.total, 0.1) << c.name;
    EXPECT_NEAR(static_cast<double>(model::toPicofarads(model::capacitance(d, w.total()))), c.pf, 0.6)
        << c.name;
  }
}

TEST(PnJunction, EqualDensitiesAndSwappedDensities) {
  const auto equal = model::pnWidths(pnDefaults(1e22, 1e22), 0.6);
  EXPECT_EQ(equal.n, equal.p);
  EXPECT_NEAR(static_cast<double>(model::toNanometres(equal.n)), 197.8, 0.1);
  EXPECT_NEAR(static_cast<double>(model::toPicofarads(model::capacitance(pnDefaults(1e22, 1e22), equal.total()))),
              2640.8, 0.1);

  const auto a = model::pnWidths(pnDefaults(1e21, 1e24), 0.6);
  const auto b = model::pnWidths(pnDefaults(1e24, 1e21), 0.6);
  // Swapping the densities must mirror the widths exactly, so neither side may be calculated in a
  // way that rounds differently.
  EXPECT_EQ(a.n, b.p);
  EXPECT_EQ(a.p, b.n);
}

TEST(SchottkyWidth, WorkedExamples) {
  auto d = pnDefaults();
  const double n = 1e22;
  // Width and capacitance are inversely proportional: 279.750 nm times 3734.66 pF is about the
  // same product as 255.376 times 4091.12 below.
  const Real w0 = model::schottkyWidth(d, n, 0.6);
  EXPECT_NEAR(static_cast<double>(model::toNanometres(w0)), 279.750, 0.001);
  EXPECT_NEAR(static_cast<double>(model::toPicofarads(model::capacitance(d, w0))), 3734.66, 0.01);
  // One pixel stands for 10 nm, so 279.750 nm is 27.975 pixels, kept as a fraction. The thin layer
  // at the end would be 0.28 pixels and is raised to 1.
  EXPECT_NEAR(model::widthPixels(w0), 27.975, 0.001);

  const Real forward = model::schottkyWidth(d, n, static_cast<Real>(0.6) - 0.1);
  EXPECT_NEAR(static_cast<double>(model::toNanometres(forward)), 255.376, 0.001);
  EXPECT_NEAR(static_cast<double>(model::toPicofarads(model::capacitance(d, forward))), 4091.12, 0.01);
  const Real reverse = model::schottkyWidth(d, n, static_cast<Real>(0.6) + 0.1);
  EXPECT_NEAR(static_cast<double>(model::toNanometres(reverse)), 302.165, 0.001);
  EXPECT_NEAR(static_cast<double>(model::toPicofarads(model::capacitance(d, reverse))), 3457.63, 0.01);

  // A heavy doping still draws a one-pixel layer while the numbers stay true.
  const Real thin = model::schottkyWidth(d, 1e26, 0.6);
  EXPECT_NEAR(static_cast<double>(model::toNanometres(thin)), 2.7975, 0.0001);
  EXPECT_EQ(model::widthPixels(thin), 1.0);
}

// The double nearest to 0.6 lies slightly below it, so the product with 100 is 59.99... and cuts
// to 59. Multiplying in double would round to 60 first. The double for 0.1 lies slightly above, so
// it gives 10.
TEST(Pixels, TruncateTheExtendedProductTowardZero) {
  const struct {
    double volts;
    int pixels;
  } cases[] = {{0.6, 59}, {0.3, 29}, {0.7, 69}, {0.29, 28}, {-0.15, -14}, {0.1, 10}, {0.99, 98}};
  for (const auto& c : cases) {
    EXPECT_EQ(model::potentialShift(c.volts), c.pixels) << c.volts;
    EXPECT_EQ(model::truncateToPixels(static_cast<Real>(c.volts) * 100), c.pixels) << c.volts;
  }
  // Cutting goes toward zero for negative values too: -29.99... becomes -29, not -30.
  EXPECT_EQ(model::truncateToPixels((-1 * static_cast<Real>(0.3)) * 100), -29);
  // Beyond any drawing, saturate rather than overflow.
  EXPECT_EQ(model::truncateToPixels(1e300_real), 1'000'000'000);
  EXPECT_EQ(model::truncateToPixels(-1e300_real), -1'000'000'000);
}

TEST(Checks, RangesAndVoltage) {
  using model::Message;
  // Vd must lie strictly between 0 and 1. The upper limit itself is refused, and zero and negative
  // values share one message.
  EXPECT_EQ(model::checkDiffusionPotential(1.0), Message::VdTooLarge);
  EXPECT_EQ(model::checkDiffusionPotential(1.5), Message::VdTooLarge);
  EXPECT_FALSE(model::checkDiffusionPotential(0.999).has_value());
  EXPECT_EQ(model::checkDiffusionPotential(0.0), Message::VdZero);
  EXPECT_EQ(model::checkDiffusionPotential(-0.3), Message::VdZero);
  EXPECT_TRUE(model::densityTooSmall(5e13));
  // The lower limit for densities is itself allowed.
  EXPECT_FALSE(model::densityTooSmall(1e14));

  // the voltage as it acts on the junction, against Vd = 0.6
  const struct {
    // Positive is forward. At 0.6 the barrier would be gone and the layer would have no width, so
    // equality is refused as well; 0.59 still leaves 0.01.
    double signedVoltage;
    std::optional<Message> refusal;
  } cases[] = {
      {0.6, Message::VoltageTooLarge},  // forward at the barrier
      {0.7, Message::VoltageTooLarge},
      {0.59, std::nullopt},
      {0, std::nullopt},
      {-0.6, std::nullopt},   // reverse biases of any size leave a wider layer
      {-5, std::nullopt},
      {-1e300, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(model::checkVoltage(c.signedVoltage, 0.6), c.refusal) << c.signedVoltage;
}

}  // namespace
