#pragma once
// The C-V sweep behind pages 2 and 3 and the export, what the 1/C^2-V line reads back, and
// the CSV files a lab report takes its numbers from.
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
// The usual sweep, with an applied voltage outside its range as the end on its side, so that the
// sweep reaches the state the press showed (a reverse 10 V with a Vd of 0.6 V sweeps -10 V ...
// 0.57 V): the count stays and the step widens, and a voltage inside leaves the sweep as it is.
// The CSV export writes this one. The 1/C^2 line is fitted to the usual range instead: with a
// reverse voltage far beyond Vd (1E6 V and more) the intercept, a few Vd from the points, would
// be lost in their rounding, and the page would read back a diffusion potential off in its
// last digits, or none at all.
std::vector<SweepPoint> sweepReachingVoltage(const Snapshot& s, int points = 81);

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

// The CSV files. Each is ASCII, so that a spreadsheet opens it in any locale: "#" lines saying
// what was left out, then a header with SI units, then the rows, every number with the 15
// significant digits the main window shows (model::formatGeneral). No line ever holds INF or
// NAN.

// The sweep reaching the applied voltage: V, C, 1/C^2, W per line. Where a value lies outside
// a double's range, its column (when no voltage gives one within it) or its row is left out.
std::string sweepCsv(const Snapshot& s);

// One point of the depletion profile of page 4, at the voltage it belongs to.
struct ProfilePoint {
  double voltage;        // V, positive forward; 0 at equilibrium
  double position;       // x, m (model/Profile.h)
  double chargeDensity;  // C/m^3
  double field;          // V/m
  double potential;      // V
};

// Charge, field and potential across the layer, equilibrium first and then, for an
// applied-voltage press, the applied voltage. For each state: a point in each neutral region
// a quarter of the layer's extent beyond it (the span page 4 shows), and `perSide` even steps
// across each side's layer. The charge steps at the layer's edges and the field of a contact
// at its metal, so each edge and the junction have two points with the same x, the values on
// either side in the order of x, and a chart drawn with lines shows the steps as page 4 does.
std::vector<ProfilePoint> profilePoints(const Snapshot& s, int perSide = 20);

// The profile as one table, "V [V],x [m],rho [C/m^3],E [V/m],phi [V]", its rows the points
// above: the voltage leads each row rather than heading a block, so that a spreadsheet reads a
// single table and can filter or chart it by V. A quantity a double cannot hold everywhere
// (an εr so small that εr ε0 is zero leaves the field without a value) is left out as a
// column, as page 4 leaves its panel empty.
std::string profileCsv(const Snapshot& s);

}  // namespace plot
