#pragma once
// Pages 2 to 4 of the teaching pages: the C-V curve, the 1/C^2-V line with the density and
// diffusion potential read back from it, and charge, field and potential across the
// depletion layer.
#include <optional>
#include <string>

#include "model/Profile.h"
#include "plot/Snapshot.h"

namespace plot {

// The SVG documents of pages 2 to 4 (width x height in CSS pixels), with Japanese titles,
// labelled axes with units and readable tick numbers. Equilibrium is drawn in black, the
// applied voltage in red, as in the band diagram.
std::string capacitancePlot(const Snapshot& s, int width = 560, int height = 360);
std::string inverseSquarePlot(const Snapshot& s, int width = 560, int height = 360);
std::string depletionPlot(const Snapshot& s, int width = 560, int height = 540);

// The same pages in words, for one who cannot see them (a screen reader reads them as the
// picture's description), in the language in force: what is plotted against what, over which
// range, and the marked states' values with the digits the page writes beside the plot.
std::string describeCapacitancePlot(const Snapshot& s);
std::string describeInverseSquarePlot(const Snapshot& s);
std::string describeDepletionPlot(const Snapshot& s);

// Charge density, field and potential at `x` metres from the junction or contact, in the
// depletion approximation, for equilibrium (`voltage` empty) or an applied voltage. The n side
// (or the metal of a metal/p contact) lies at x < 0 and the p side (or the metal of a metal/n
// contact) at x > 0, as in the band diagram; the field counts positive along +x and the
// potential is measured from the right-hand side, 0 V there (the neutral p region, or the
// metal of a metal/n contact). The depletion plot draws these.
using DepletionPoint = model::DepletionPoint;
DepletionPoint depletionAt(const Snapshot& s, std::optional<double> voltage, double x);

}  // namespace plot
