// The press decisions of the compute buttons: which refusal comes first when several
// entries are wrong at once, and for an accepted press the numbers, the change amounts with
// their directions, and the drawing geometry.
#include <gtest/gtest.h>

#include <optional>
#include <variant>

#include "model/Press.h"

namespace {

using model::Message;

// The entries as typed: area in cm^2, densities in cm^-3. The defaults are the pn defaults
// of the menu.
struct Entry {
  // The table rows override single fields with designated initialisers, and the rest keep these
  // values. A row that names one wrong field thus has one wrong entry.
  double area = 0.1, permittivity = 11.8, vd = 0.6, nd = 1e15, na = 1e18;
};

// What the handlers store from the entries.
model::DeviceParameters stored(const Entry& e) {
  model::DeviceParameters d;
  // From cm^2 to m^2, with the product formed in Real and rounded to double at the end. The worked
  // examples require exactly 1e-5 for the default 0.1.
  d.area = static_cast<double>(static_cast<model::Real>(e.area) * 0.0001);
  d.relativePermittivity = e.permittivity;
  d.diffusionPotential = e.vd;
  // From cm^-3 to m^-3: 1e15 becomes 1e21. An entry of 1e303 would need 1e309, beyond a double,
  // and the table expects such a press to be refused as out of range.
  d.donorDensity = model::densityFromEntry(e.nd);
  d.acceptorDensity = model::densityFromEntry(e.na);
  return d;
}

// These names select the model call in decide(), so that a single table can cover presses with
// different result types.
enum class Press { PnEquilibrium, PnBiased, MetalP, MetalN, SchottkyBiased };

// Reduces a decision to the part the table compares, the message of a refusal. An accepted press
// holds a result instead, get_if gives null, and the answer is nullopt.
template <class Result>
std::optional<Message> refusal(const model::Decision<Result>& decision) {
  if (const auto* m = std::get_if<Message>(&decision)) return *m;
  return std::nullopt;
}

// The Schottky presses read only their own semiconductor's density: NA for metal/p, ND for
// metal/n and for the applied voltage.
std::optional<Message> decide(Press press, const Entry& e, double volts, int direction) {
  // The entry goes through the same unit conversion for each press, so the model sees stored
  // values as it would from the handlers.
  const auto d = stored(e);
  switch (press) {
    // The densities go in twice, stored in m^-3 within d and as typed in cm^-3. The rows below
    // place the lower bound at a typed 1e14: that value passes, 9.9e13 does not.
    case Press::PnEquilibrium: return refusal(model::pnEquilibrium(d, e.nd, e.na));
    // The biased presses take the voltage and direction in place of the typed densities; the
    // equilibrium presses above and below ignore those two arguments.
    case Press::PnBiased: return refusal(model::pnBiased(d, volts, direction));
    case Press::MetalP: return refusal(model::schottkyEquilibrium(d, true, d.acceptorDensity, e.na));
    case Press::MetalN: return refusal(model::schottkyEquilibrium(d, false, d.donorDensity, e.nd));
    case Press::SchottkyBiased: return refusal(model::schottkyBiased(d, d.donorDensity, volts, direction));
  }
  // The switch handles all five enumerators, so this is reached only by a value outside the
  // enumeration.
  return std::nullopt;
}

TEST(Press, FirstRefusalWhenSeveralEntriesAreWrong) {
  // Rows with several wrong entries fix the order of the checks: Vd, then ND, then NA, then area,
  // then permittivity. With area 0, Vd 1 and ND 1e13, all three are wrong and the answer is
  // VdTooLarge. Reordering the checks in the model changes which message the user sees, and fails
  // here.
  const struct {
    const char* name;
    Press press;
    Entry entry;
    double volts;
    // 1 is forward and 0 is reverse, which turns the sign of the volts. -0.6 with direction 0 acts
    // as +0.6, reaches Vd and is refused, while 0.8 with direction 0 acts as -0.8 and passes.
    int direction;
    // nullopt means the press is accepted.
    std::optional<Message> first;
  } cases[] = {
      {"pn defaults", Press::PnEquilibrium, {}, 0, 1, std::nullopt},
      {"Vd 1 before ND and area", Press::PnEquilibrium, {.area = 0, .vd = 1, .nd = 1e13}, 0, 1, Message::VdTooLarge},
      {"Vd 0 before NA", Press::PnEquilibrium, {.vd = 0, .na = 1e13}, 0, 1, Message::VdZero},
      {"negative Vd", Press::PnEquilibrium, {.vd = -0.3}, 0, 1, Message::VdZero},
      {"ND before NA and area", Press::PnEquilibrium, {.area = 0, .nd = 5e13, .na = 9.9e13}, 0, 1, Message::NdTooSmall},
      {"NA before area and permittivity", Press::PnEquilibrium, {.area = 0, .permittivity = 0, .na = 9.9e13}, 0, 1,
       Message::NaTooSmall},
      {"densities at the bound", Press::PnEquilibrium, {.nd = 1e14, .na = 1e14}, 0, 1, std::nullopt},
      {"area before permittivity", Press::PnEquilibrium, {.area = 0, .permittivity = 0}, 0, 1, Message::AreaNotPositive},
      {"negative area", Press::PnEquilibrium, {.area = -0.1}, 0, 1, Message::AreaNotPositive},
      {"negative permittivity", Press::PnEquilibrium, {.permittivity = -11.8}, 0, 1, Message::PermittivityNotPositive},
      {"density beyond a double in m^-3", Press::PnEquilibrium, {.nd = 1e303}, 0, 1, Message::ResultOutOfRange},
      {"capacitance beyond a double", Press::PnEquilibrium, {.area = 1e308, .permittivity = 1e308}, 0, 1,
       Message::ResultOutOfRange},

      {"metal/p ignores ND", Press::MetalP, {.nd = 1e13}, 0, 1, std::nullopt},
      {"metal/n ignores NA", Press::MetalN, {.na = 1e13}, 0, 1, std::nullopt},
      {"metal/p: Vd before NA", Press::MetalP, {.vd = 1, .na = 5e13}, 0, 1, Message::VdTooLarge},
      {"metal/p: NA before area", Press::MetalP, {.area = 0, .na = 5e13}, 0, 1, Message::NaTooSmall},
      {"metal/n: ND before area", Press::MetalN, {.area = 0, .nd = 5e13}, 0, 1, Message::NdTooSmall},
      {"metal/n: area before permittivity", Press::MetalN, {.area = 0, .permittivity = 0}, 0, 1,
       Message::AreaNotPositive},
      {"metal/p: permittivity", Press::MetalP, {.permittivity = 0}, 0, 1, Message::PermittivityNotPositive},
      {"metal/n: density beyond a double", Press::MetalN, {.nd = 1e303}, 0, 1, Message::ResultOutOfRange},

      {"forward at Vd", Press::PnBiased, {}, 0.6, 1, Message::VoltageTooLarge},
      // The voltage is checked as it acts, whichever button state and sign gave it.
      {"reverse 0.8 V above Vd", Press::PnBiased, {}, 0.8, 0, std::nullopt},
      {"reverse 5 V", Press::PnBiased, {}, 5, 0, std::nullopt},
      {"reverse 50 V typed as forward -50", Press::PnBiased, {}, -50, 1, std::nullopt},
      {"forward typed as reverse -0.6", Press::PnBiased, {}, -0.6, 0, Message::VoltageTooLarge},
      {"forward entry at -Vd only widens", Press::PnBiased, {}, -0.6, 1, std::nullopt},
      {"reverse just inside", Press::PnBiased, {}, -0.59, 0, std::nullopt},
      {"biased result beyond a double", Press::PnBiased, {.permittivity = 1e308}, -1e308, 1, Message::ResultOutOfRange},
      {"large but representable", Press::PnBiased, {.permittivity = 1e308}, -1e3, 1, std::nullopt},

      {"Schottky forward at Vd", Press::SchottkyBiased, {}, 0.6, 1, Message::VoltageTooLarge},
      {"Schottky forward typed as reverse -0.6", Press::SchottkyBiased, {}, -0.6, 0, Message::VoltageTooLarge},
      {"Schottky reverse 5 V", Press::SchottkyBiased, {}, 5, 0, std::nullopt},
      {"Schottky just inside", Press::SchottkyBiased, {}, 0.59, 1, std::nullopt},
      {"Schottky result beyond a double", Press::SchottkyBiased, {.permittivity = 1e308}, -1e308, 1,
       Message::ResultOutOfRange},
  };
  for (const auto& c : cases)
    EXPECT_EQ(decide(c.press, c.entry, c.volts, c.direction), c.first) << c.name;
}

TEST(Press, PnWorkedExamples) {
  const auto d = stored({});
  // Exact equality on purpose: the expected figures below rest on these three inputs, so a slip in
  // the unit conversion stops the test here rather than showing up as many wrong widths.
  ASSERT_EQ(d.area, 1e-5);
  ASSERT_EQ(d.donorDensity, 1e21);
  ASSERT_EQ(d.acceptorDensity, 1e24);

  const auto eqDecision = model::pnEquilibrium(d, 1e15, 1e18);
  const auto* eq = std::get_if<model::PnEquilibriumResult>(&eqDecision);
  // A refusal leaves this pointer null, so the test must stop before the result is read.
  ASSERT_NE(eq, nullptr);
  EXPECT_NEAR(static_cast<double>(model::toNanometres(eq->widths.n)), 884.2053, 0.001);
  // The sides hold equal charge, so the widths stand in the inverse ratio of the densities: NA /
  // ND = 1000 makes xp a thousandth of xn. The tolerance shrinks by the same factor.
  EXPECT_NEAR(static_cast<double>(model::toNanometres(eq->widths.p)), 0.8842053, 0.000001);
  EXPECT_NEAR(static_cast<double>(model::toNanometres(eq->widths.total())), 885.0895, 0.001);
  // The capacitance is that of a plate capacitor as thick as the whole layer, ε A / W, with W =
  // 885.09 nm from the line above.
  EXPECT_NEAR(static_cast<double>(model::toPicofarads(eq->capacitance)), 1180.4140, 0.001);
  EXPECT_EQ(eq->geometry.potentialShift, 59);  // 0.6 is stored just below 0.6: 59.99... truncates
  EXPECT_EQ(eq->geometry.voltageShift, 0);
  // The drawing uses one pixel for 10 nm, so 884.2053 nm becomes 88.42053.
  EXPECT_NEAR(eq->geometry.nWidth, 88.42053, 0.0001);
  EXPECT_EQ(eq->geometry.pWidth, 1.0);  // under a pixel, drawn as one

  // Widths scale with the square root of (Vd - V) / Vd and the capacitance with its inverse. For
  // forward 0.1 the factor is sqrt(0.5 / 0.6) = 0.91287: xn falls from 884.2053 to 807.1653, a
  // change of 77.0400, and C rises from 1180.4140 to 1293.0788.
  const struct {
    const char* name;
    double entered;
    int direction;
    double signedVoltage;
    int voltageShift;
    double xn, total, pf;        // nm, pF
    double dn, dp, dTotal, dC;   // magnitudes, nm and pF
    // The two flags are opposed whenever the voltage changes anything, because a narrower layer
    // has a larger capacitance. At 0 V both are false.
    bool widthsDecreased, capacitanceDecreased;
  } cases[] = {
      {"forward 0.1", 0.1, 1, 0.1, 10, 807.1653, 807.9724, 1293.0788, 77.0400, 0.0770400, 77.1170, 112.6648, true, false},
      {"reverse 0.1", 0.1, 0, -0.1, -10, 955.0508, 956.0059, 1092.8510, 70.8456, 0.0708456, 70.9164, 87.5630, false, true},
      // A negative entry is the opposite bias; the pixel shift truncates -14.99.. toward zero.
      {"forward -0.15", -0.15, 1, -0.15, -14, 988.5715, 989.5601, 1055.7944, 104.3663, 0.1043663, 104.4706, 124.6196,
       false, true},
      {"reverse -0.15", -0.15, 0, 0.15, 14, 765.7442, 766.5100, 1363.0247, 118.4610, 0.1184610, 118.5795, 182.6107,
       true, false},
      // Exactly no change counts as an increase.
      {"forward 0", 0, 1, 0, 0, 884.2053, 885.0895, 1180.4140, 0, 0, 0, 0, false, false},
      {"reverse 0", 0, 0, 0, 0, 884.2053, 885.0895, 1180.4140, 0, 0, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto decision = model::pnBiased(d, c.entered, c.direction);
    const auto* r = std::get_if<model::PnBiasedResult>(&decision);
    ASSERT_NE(r, nullptr);
    // Turning the sign loses nothing, so equality can be exact. It treats -0 and 0 as equal, so
    // the sign of the zero in the reverse 0 row is not tested.
    EXPECT_EQ(r->signedVoltage, c.signedVoltage);
    EXPECT_NEAR(static_cast<double>(model::toNanometres(r->widths.n)), c.xn, 0.001);
    EXPECT_NEAR(static_cast<double>(model::toNanometres(r->widths.total())), c.total, 0.001);
    EXPECT_NEAR(static_cast<double>(model::toPicofarads(r->capacitance)), c.pf, 0.001);
    // The amounts are differences from equilibrium given without a sign; the flags checked below
    // carry the direction.
    EXPECT_NEAR(r->change.nWidth, c.dn, 0.001);
    EXPECT_NEAR(r->change.pWidth, c.dp, 0.000001);
    EXPECT_NEAR(r->change.totalWidth, c.dTotal, 0.001);
    EXPECT_NEAR(r->change.capacitance, c.dC, 0.001);
    EXPECT_EQ(r->change.widthsDecreased, c.widthsDecreased);
    EXPECT_EQ(r->change.capacitanceDecreased, c.capacitanceDecreased);
    // The potential shift comes from Vd alone, so it stays at 59 under bias; the applied voltage
    // shows in its own shift.
    EXPECT_EQ(r->geometry.potentialShift, 59);
    EXPECT_EQ(r->geometry.voltageShift, c.voltageShift);
    EXPECT_NEAR(r->geometry.nWidth, c.xn / 10, 0.0001);
    EXPECT_EQ(r->geometry.pWidth, 1.0);
    if (c.entered == 0) {
      // The reference is evaluated like the biased values, so 0 V is the equilibrium exactly.
      EXPECT_EQ(r->widths.n, eq->widths.n);
      // Exact rather than near, because a difference in the last bit would already count as a
      // change and could set a direction flag.
      EXPECT_EQ(r->capacitance, eq->capacitance);
      EXPECT_EQ(r->change.totalWidth, 0.0);
      EXPECT_EQ(r->change.capacitance, 0.0);
    }
  }
}

TEST(Press, SchottkyWorkedExamples) {
  auto d = stored({});
  // Both densities get the same value, so metal/p and metal/n must give the same figures and one
  // set of expected numbers serves both.
  d.acceptorDensity = d.donorDensity = model::densityFromEntry(1e16);
  const double density = d.donorDensity;
  ASSERT_EQ(density, 1e22);

  for (bool acceptorSide : {true, false}) {
    SCOPED_TRACE(acceptorSide ? "metal/p" : "metal/n");
    // The density of the semiconductor is handed over separately from d, in m^-3 and then as typed
    // in cm^-3, so it has to match the side chosen by the flag.
    const auto decision = model::schottkyEquilibrium(d, acceptorSide, density, 1e16);
    const auto* eq = std::get_if<model::SchottkyEquilibriumResult>(&decision);
    ASSERT_NE(eq, nullptr);
    // With a single depleted side W = sqrt(2 ε Vd / (q N)), about 279.75 nm for N = 1e22 m^-3. No
    // second width is added as on the pn junction.
    EXPECT_NEAR(static_cast<double>(model::toNanometres(eq->width)), 279.7500, 0.0005);
    EXPECT_NEAR(static_cast<double>(model::toPicofarads(eq->capacitance)), 3734.663, 0.001);
    EXPECT_EQ(eq->geometry.potentialShift, 59);
    EXPECT_EQ(eq->geometry.voltageShift, 0);
    EXPECT_NEAR(eq->geometry.width, 27.975, 0.0001);
  }

  // Forward 0.3 halves the barrier, so the width is multiplied by 0.70711, from 279.7500 to
  // 197.8131, and the capacitance is divided by it, from 3734.663 to 5281.611.
  const struct {
    const char* name;
    double entered;
    int direction;
    double signedVoltage;
    // The pn table has +10 for forward 0.1 and this one -10. 0.3 is stored just below 0.3, so
    // 29.99... truncates to 29, where 0.1, stored just above, gives a full 10.
    int voltageShift;  // the semiconductor's bands move against the voltage
    double w, pf, dw, dC;
    bool widthDecreased, capacitanceDecreased;
  } cases[] = {
      {"forward 0.1", 0.1, 1, 0.1, -10, 255.3757, 4091.118, 24.3744, 356.455, true, false},
      {"reverse 0.1", 0.1, 0, -0.1, 10, 302.1646, 3457.626, 22.4145, 277.037, false, true},
      {"forward 0.3", 0.3, 1, 0.3, -29, 197.8131, 5281.611, 81.9369, 1546.948, true, false},
      {"no voltage", 0, 1, 0, 0, 279.7500, 3734.663, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto decision = model::schottkyBiased(d, density, c.entered, c.direction);
    const auto* r = std::get_if<model::SchottkyBiasedResult>(&decision);
    // Required before the reads below, since a refused press would leave r null.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->signedVoltage, c.signedVoltage);
    EXPECT_NEAR(static_cast<double>(model::toNanometres(r->width)), c.w, 0.0005);
    EXPECT_NEAR(static_cast<double>(model::toPicofarads(r->capacitance)), c.pf, 0.001);
    EXPECT_NEAR(r->change.width, c.dw, 0.0005);
    EXPECT_NEAR(r->change.capacitance, c.dC, 0.001);
    EXPECT_EQ(r->change.widthDecreased, c.widthDecreased);
    EXPECT_EQ(r->change.capacitanceDecreased, c.capacitanceDecreased);
    EXPECT_EQ(r->geometry.potentialShift, 59);
    EXPECT_EQ(r->geometry.voltageShift, c.voltageShift);
    // The drawn width keeps the scale of 10 nm to a pixel under bias too.
    EXPECT_NEAR(r->geometry.width, c.w / 10, 0.0001);
  }
}

TEST(Press, MixedWidthChangesKeepTheirSigns) {
  // The widths share one direction word: only a decrease of all three turns them round.
  const model::PnWidths before{1e-9, 1e-9};
  // When all three widths fall, the amounts are before minus after and come out positive.
  // Otherwise they are after minus before: n from 1 to 0.5 and p from 1 to 1.2 take the total from
  // 2 to 1.7, giving -0.5, 0.2 and -0.3 with the flag false.
  const struct {
    const char* name;
    model::PnWidths after;
    double dn, dp, dTotal;
    bool decreased;
  } cases[] = {
      {"all shrink", {0.5e-9, 0.8e-9}, 0.5, 0.2, 0.7, true},
      {"n shrinks, total shrinks, p grows", {0.5e-9, 1.2e-9}, -0.5, 0.2, -0.3, false},
      {"n grows, p shrinks", {2e-9, 0.5e-9}, 1.0, -0.5, 0.5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The new state comes first and the reference second; swapping them would turn each sign
    // round. The capacitance goes from 1 pF to 2 pF in all three rows.
    const auto change = model::pnChange(c.after, 2e-12, before, 1e-12);
    EXPECT_NEAR(change.nWidth, c.dn, 1e-9);
    EXPECT_NEAR(change.pWidth, c.dp, 1e-9);
    EXPECT_NEAR(change.totalWidth, c.dTotal, 1e-9);
    EXPECT_EQ(change.widthsDecreased, c.decreased);
    EXPECT_NEAR(change.capacitance, 1.0, 1e-9);  // its own direction, independent of the widths
    EXPECT_FALSE(change.capacitanceDecreased);
  }
}

}  // namespace
