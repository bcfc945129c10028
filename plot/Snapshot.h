#pragma once
// What the teaching pages are about: the analysis on show and its last successful press.
#include <optional>

#include "model/Diode.h"

namespace plot {

enum class Analysis { Pn, MetalP, MetalN };

// The parameters of the last successful press of the analysis on show, as stored by that
// press (SI units), and the applied voltage if it was an applied-voltage press.
struct Snapshot {
  Analysis analysis = Analysis::Pn;
  model::DeviceParameters device;      // the stored members
  std::optional<double> signedVoltage;  // V, positive forward; empty at equilibrium
};

}  // namespace plot
