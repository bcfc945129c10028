// Charge, field and potential across the depletion layer, checked against the laws they come
// from rather than against their closed forms: Gauss's law inside the layer and from each
// neutral edge up to the junction, and the potential step as the integral of the field.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "model/Diode.h"
#include "model/Profile.h"

namespace {

using model::Real;

// The midpoint rule on `steps` intervals: exact (up to rounding) for the constant charge and
// the linear field of each side, which is what lets the tolerances below be tight.
template <class F>
double integral(F f, double from, double to, int steps = 1000) {
  const double h = (to - from) / steps;
  double sum = 0;
  for (int i = 0; i < steps; ++i) sum += f(from + (i + 0.5) * h);
  return sum * h;
}

TEST(DepletionProfile, FieldIsTheIntegralOfTheChargeAndSpansTheBarrier) {
  enum Kind { Pn, MetalP, MetalN };
  struct Case {
    const char* name;
    Kind kind;
    double nd, na;  // m^-3
    std::optional<double> voltage;
  };
  const Case cases[] = {
      {"pn one-sided", Pn, 1e21, 1e24, std::nullopt},
      {"pn comparable, reverse", Pn, 3e22, 7e21, -0.5},
      {"pn symmetric, forward", Pn, 1e22, 1e22, 0.3},
      {"metal/p", MetalP, 0, 1e22, std::nullopt},
      {"metal/p, reverse", MetalP, 0, 1e22, -2.0},
      {"metal/n, forward", MetalN, 1e22, 0, 0.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model::DeviceParameters d;
    d.area = 1e-5;
    d.relativePermittivity = 11.8;
    d.diffusionPotential = 0.6;
    d.donorDensity = c.nd;
    d.acceptorDensity = c.na;
    const double barrier = static_cast<double>(model::barrier(d, c.voltage));
    double left = 0, right = 0;  // the layer on either side of x = 0, from the widths, m
    model::DepletionProfile p;
    if (c.kind == Pn) {
      const model::PnWidths w = model::pnWidths(d, model::barrier(d, c.voltage));
      p = model::pnProfile(d, w);
      left = static_cast<double>(w.n), right = static_cast<double>(w.p);
    } else {
      const Real w = model::schottkyWidth(d, c.kind == MetalP ? c.na : c.nd, model::barrier(d, c.voltage));
      p = model::contactProfile(d, c.kind == MetalP, w);
      (c.kind == MetalP ? right : left) = static_cast<double>(w);
    }
    const double epsilon = d.relativePermittivity * d.vacuumPermittivity;
    auto rho = [&](double x) { return model::depletionAt(p, x).chargeDensity; };
    auto field = [&](double x) { return model::depletionAt(p, x).field; };

    // Gauss's law inside the layer, dE/dx = ρ/ε, on either side.
    for (const double x : {-0.8 * left, -0.3 * left, 0.3 * right, 0.8 * right}) {
      if (x == 0) continue;
      const double h = std::fabs(x) * 1e-3;
      EXPECT_NEAR((field(x + h) - field(x - h)) / (2 * h) * epsilon / rho(x), 1, 1e-9) << x;
    }
    // From each neutral edge, where the field vanishes, up to the junction: the field there is
    // the charge in between over ε. On a pn junction both sides give the same field, so the
    // layer as a whole is neutral; a contact's layer is balanced by the metal's surface charge,
    // with no field inside the metal.
    const double fromLeft = integral(rho, -left, 0) / epsilon;
    const double fromRight = -integral(rho, 0, right) / epsilon;
    const double peak = left > 0 ? fromLeft : fromRight;
    EXPECT_GT(peak, 0);
    if (left > 0) {
      EXPECT_NEAR(field(0), fromLeft, 1e-9 * peak);
    }
    if (right > 0) {
      EXPECT_NEAR(field(right * 1e-12), fromRight, 1e-9 * peak);
    }
    if (c.kind == Pn) {
      EXPECT_NEAR(fromLeft, fromRight, 1e-9 * peak);
    } else {
      EXPECT_EQ(field(c.kind == MetalP ? -right : left), 0);  // inside the metal
    }

    // E = -dφ/dx: the field's integral across the layer is the fall of the potential from the
    // left bulk to the right one, which must be the barrier Vd - V.
    const double fall = integral(field, -left, 0) + integral(field, 0, right);
    EXPECT_NEAR(fall / barrier, 1, 1e-9);
    EXPECT_NEAR(model::depletionAt(p, -2 * left - 1e-6).potential - model::depletionAt(p, 2 * right + 1e-6).potential,
                fall, 1e-9 * barrier);
  }
}

}  // namespace
