#pragma once
// The C-V sweep behind pages 2 and 3 and the export, and what the 1/C^2-V line reads back.
#include <string>
#include <vector>

#include "plot/Snapshot.h"

namespace plot {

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

// The sweep as CSV: a header line with SI units, then V, C, 1/C^2, W per line. Where a value
// lies outside a double's range, its column (when no voltage gives one within it) or its row is
// left out and a "#" line before the header says so; no line ever holds INF or NAN.
std::string sweepCsv(const Snapshot& s);

}  // namespace plot
