#pragma once
// The main window's band diagram in words: what a student who cannot see the picture reads in
// its place, made from the very texts the entries under the picture show, so that the sentence
// and the screen agree digit for digit.
#include <optional>
#include <string>

#include "plot/Snapshot.h"

namespace plot {

// What a band diagram on show was drawn from.
struct BandDiagramShown {
  Analysis analysis = Analysis::Pn;
  // The voltage of an applied-voltage press (V, positive forward); empty at equilibrium.
  std::optional<double> signedVoltage;
  // The direction the diagram shows: that of the voltage, and at 0 V the one chosen.
  bool forward = true;
  double diffusionPotential = 0;  // V, as the press stored it
  // The entries under the picture as they read: the n side's width, the p side's (a contact's
  // metal column says that none forms), the total width in nm and the capacitance in pF.
  std::string nWidth, pWidth, totalWidth, capacitance;
};

// One paragraph in the language in force: the state, for a voltage its size and direction,
// the widths on each side (a contact's only in its semiconductor), the step of the bands
// q(Vd − V) and which way they go from left to right, and the capacitance.
std::string describeBandDiagram(const BandDiagramShown& shown);

}  // namespace plot
