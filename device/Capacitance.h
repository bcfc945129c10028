#pragma once
// The C–V sweep of the exact solution beside the depletion approximation's, and where the
// 1/C² lines meet the voltage axis.
//
//   1/C² = 2·(Vbi - V - δ) / (q·ε·Neff)     (the approximation, per area; see Junction.h)
//
// so its line meets the axis at V = Vbi (δ = 0) or Vbi - δ corrected for the tails (2·Vt for
// pn, Vt for a contact: device/Junction.h). For the exact C a straight line is fitted by
// least squares to 1/C² over the sweep's points at V <= 0 (the reverse range, where a
// measured diode is read) and its intercept reported: near the corrected one, well below
// Vbi, which is why a measured diode's line does not meet the axis at Vbi.
#include <vector>

#include "device/Poisson.h"

namespace device {

struct CvPoint {
  double voltage = 0;      // V
  double capacitance = 0;  // exact, F/m²
  double depletion = 0;    // the approximation's, F/m² (NaN where it says nothing)
  double corrected = 0;    // the approximation's with Vbi - V - δ, F/m² (NaN likewise)
};

// Whether the exact 1/C² line's intercept means anything, the first reason it does not:
//   Fitted          the line is read as the junction's
//   TooFewPoints    fewer than two voltages at V <= 0
//   Flat            1/C² does not change over them: the line meets no axis
//   Intrinsic       ni >= N/10 on the lighter side (device/Limits.h): there is hardly a
//                   junction to read, its layer and Vbi fading together
//   Scattered       the points stray from the line by more than ScatterLimit of its rise over
//                   the fitted range (root mean square): not a straight line to read
//   OutOfRange      the intercept lies outside (0, 2·Vbi): no built-in voltage it could stand for
enum class FitQuality { Fitted, TooFewPoints, Flat, Intrinsic, Scattered, OutOfRange };

inline constexpr double ScatterLimit = 0.02;

struct CvCurve {
  Status status = Status::NoConvergence;
  Convergence convergence;  // of the failed point when status is not Converged
  double failedAt = 0;      // V, likewise
  std::vector<CvPoint> points;  // all of them, or none
  double intercept = 0;           // V: the fitted line of the exact 1/C² (NaN with < 2 points)
  FitQuality fit = FitQuality::TooFewPoints;  // whether `intercept` means anything
  // The points' root-mean-square distance from the line against its rise over the fitted
  // range (NaN without a line).
  double fitScatter = 0;
  double depletionIntercept = 0;  // Vbi, V
  double correctedIntercept = 0;  // Vbi - δ (2·Vt for pn, Vt for a contact), V
};

// Whether C may fall as V rises, a fact of the model, not of its mesh: where Vbi is below
// 2·kT/q (ni near the heavier side's doping too) the bands bend by less than the carriers'
// thermal energy, no layer is emptied of carriers, and C is the free carriers' own response,
// tens of times the depletion approximation's or more, which falls towards forward bias.
// Above it C rises with V, the layer narrowing: for Vbi from 1.6·kT/q up no junction of the
// four materials at 450–1000 K, 1e14–1e20 cm^-3, was found to fall, below 1.44·kT/q all did.
inline constexpr double BarelyBentBuiltIn = 2;  // in kT/q
bool capacitanceMayFall(double builtIn, double thermalVoltage);

// The sweep's default range: from -4·Vbi to Vbi/2.
struct VoltageRange {
  double from = 0, to = 0;  // V
};
VoltageRange defaultSweep(double builtIn);

// `points` voltages evenly from `from` to `to` (V), solved in that order each from the one
// before; `solver` must have been made for voltages down to `from`.
CvCurve sweepCapacitance(PoissonSolver& solver, double from, double to, int points);

}  // namespace device
