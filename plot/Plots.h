#pragma once
// The teaching pages beside the main window, for the analysis on show and its last
// successful press: the working of each formula with the student's numbers, the C-V curve,
// the 1/C^2-V line with the density and diffusion potential read back from it, and charge,
// field and potential across the depletion layer. Every plot is an SVG document (UTF-8),
// which both skins show and the export writes as it is.
#include <optional>
#include <string>
#include <vector>

#include "model/Diode.h"

namespace plot {

enum class Analysis { Pn, MetalP, MetalN };

// What the pages are about: the parameters of the last successful press of the analysis on
// show, as stored by that press (SI units), and the applied voltage if it was an
// applied-voltage press.
struct Snapshot {
  Analysis analysis = Analysis::Pn;
  model::DeviceParameters device;      // the stored members
  std::optional<double> signedVoltage;  // V, positive forward; empty at equilibrium
};

// Page 1: each formula with its symbols, then with the values in SI units, the intermediate
// values and the result in the units the main window shows (the same digits, formatted as
// the main window formats them). Lines of text, Japanese headings.
std::vector<std::string> working(const Snapshot& s);

// One point of the C-V sweep.
struct SweepPoint {
  double voltage;        // V
  double capacitance;    // F
  double inverseSquare;  // 1/C^2, F^-2
  double width;          // total depletion width, m
};

// From a reverse voltage of -4 Vd up to 0.95 Vd, evenly, `points` points; every value formed
// with the same arithmetic as a press.
std::vector<SweepPoint> sweep(const Snapshot& s, int points = 81);
// The same between two voltages of one's choice (both ends included), for a plot that has to
// reach an applied voltage outside the usual range.
std::vector<SweepPoint> sweep(const Snapshot& s, double from, double to, int points);

// The straight line 1/C^2 = a V + b fitted to the sweep (least squares), and what it gives
// back: the density (for pn the effective NA ND/(NA+ND)) from the slope
//   N = -2 / (q εr ε0 S^2 a)
// and the diffusion potential from the intercept, Vd = -b / a. The sums are formed about the
// means in extended precision (model::Real), so every point counts and nothing cancels.
// Points whose 1/C^2 a double could not hold (infinite, or zero where it is positive) are
// left out; with fewer than two voltages left, or results beyond a double, the values are
// not finite, and the 1/C^2 page says that it cannot read them.
struct ReadBack {
  double slope;            // F^-2 / V
  double intercept;        // F^-2
  double density;          // m^-3
  double diffusionPotential;  // V
};
ReadBack readBack(const Snapshot& s, const std::vector<SweepPoint>& points);

// The density the read-back should return: ND or NA of the contact, or NA ND/(NA+ND).
double effectiveDensity(const Snapshot& s);

// The SVG documents of pages 2 to 4 (width x height in CSS pixels), with Japanese titles,
// labelled axes with units and readable tick numbers. Equilibrium is drawn in black, the
// applied voltage in red, as in the band diagram.
std::string capacitancePlot(const Snapshot& s, int width = 560, int height = 360);
std::string inverseSquarePlot(const Snapshot& s, int width = 560, int height = 360);
std::string depletionPlot(const Snapshot& s, int width = 560, int height = 540);

// Charge density, field and potential at `x` metres from the junction or contact, in the
// depletion approximation, for equilibrium (`voltage` empty) or an applied voltage. The n side
// (or the metal of a metal/p contact) lies at x < 0 and the p side (or the metal of a metal/n
// contact) at x > 0, as in the band diagram; the field counts positive along +x and the
// potential is measured from the neutral region on the right. The depletion plot draws these.
struct DepletionPoint {
  double chargeDensity;  // C/m^3
  double field;          // V/m
  double potential;      // V
};
DepletionPoint depletionAt(const Snapshot& s, std::optional<double> voltage, double x);

// The sweep as CSV: a header line with SI units, then V, C, 1/C^2, W per line. Where a value
// lies outside a double's range, its column (when no voltage gives one within it) or its row is
// left out and a "#" line before the header says so; no line ever holds INF or NAN.
std::string sweepCsv(const Snapshot& s);

}  // namespace plot
