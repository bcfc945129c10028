#pragma once
// The states the pages show, each formed by the very functions a press uses (model/Diode.h)
// from the stored members, so that every number agrees with the main window to the last digit.
#include <cmath>
#include <optional>

#include "model/Diode.h"
#include "model/Profile.h"
#include "plot/Snapshot.h"

namespace plot {

inline bool isSchottky(const Snapshot& s) { return s.analysis != Analysis::Pn; }

// The density of the contact's semiconductor: the acceptors beside a metal/p contact, the
// donors beside a metal/n one (each contact press stores only its own).
inline double contactDensity(const Snapshot& s) {
  return s.analysis == Analysis::MetalP ? s.device.acceptorDensity : s.device.donorDensity;
}

// The widths and capacitance of one state, exactly as the press forms them.
struct State {
  std::optional<double> voltage;
  model::Real barrier;
  model::PnWidths pn;
  model::Real width;  // total
  model::Real capacitance;
};

// At equilibrium (`voltage` empty) or at an applied voltage.
State evaluate(const Snapshot& s, std::optional<double> voltage);

// Charge, field and potential across the layer of a state of `s`.
model::DepletionProfile profile(const Snapshot& s, const State& st);

// C, 1/C^2 and W are positive below the diffusion potential; as a double each is infinite
// or zero where it lies beyond the range a double holds (the extremes of area, permittivity
// or diffusion potential the main window accepts), and then it is left out, never drawn at
// the edge of the frame or written as INF.
inline bool held(double value) { return std::isfinite(value) && value > 0; }

}  // namespace plot
