#pragma once
// Charge density, field and potential across the depletion layer, in the depletion
// approximation the widths of model/Diode.h follow: inside the layer the ionised dopants
// alone, outside it neutral material.
//
//   ρ  = q ND on the n side, -q NA on the p side (C/m^3)
//   dE/dx = ρ / (εr ε0)                           (Gauss's law, E = 0 in the neutral regions)
//   dφ/dx = -E
//
// The n side (or the metal of a metal/p contact) lies at x < 0 and the p side (or the metal
// of a metal/n contact) at x > 0, as in the band diagram; the field counts positive along +x
// and the potential is measured from the neutral region on the right. A metal carries its
// charge on its surface at x = 0, where the field then steps.
//
// Unlike the widths, these are formed in doubles from the stored members: they are only
// drawn, never shown as digits beside the main window's.
#include "model/Diode.h"

namespace model {

// One state across the junction: the left region [-left, 0] holds charge density rhoLeft,
// the right one [0, right] rhoRight; the left bulk lies at `bulkPotential` and the right one
// at 0 V. A contact has no layer on its metal's side (width and charge 0 there).
struct DepletionProfile {
  double left = 0, right = 0;            // m
  double rhoLeft = 0, rhoRight = 0;      // C/m^3
  double epsilon = 1;                    // εr ε0, F/m
  double fieldLeft = 0, fieldRight = 0;  // V/m at x = 0 from either side
  double junctionPotential = 0, bulkPotential = 0;  // V
};

// A pn junction of the widths `w` (n side on the left).
DepletionProfile pnProfile(const DeviceParameters& d, const PnWidths& w);

// A Schottky contact whose semiconductor is depleted over `width`: p-type on the right of the
// metal (acceptorSide), n-type on its left.
DepletionProfile contactProfile(const DeviceParameters& d, bool acceptorSide, Real width);

struct DepletionPoint {
  double chargeDensity;  // C/m^3
  double field;          // V/m
  double potential;      // V
};

// The profile at `x` metres from the junction or contact.
DepletionPoint depletionAt(const DepletionProfile& p, double x);

}  // namespace model
