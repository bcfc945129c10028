#include "device/Capacitance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "device/Limits.h"

namespace device {

bool capacitanceMayFall(double builtIn, double thermalVoltage) {
  return builtIn < BarelyBentBuiltIn * thermalVoltage;
}

VoltageRange defaultSweep(double builtIn) { return {-4 * builtIn, builtIn / 2}; }

CvCurve sweepCapacitance(PoissonSolver& solver, double from, double to, int points) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double vbi = solver.builtIn(), tails = tailCorrection(solver.junction());
  CvCurve curve;
  curve.depletionIntercept = vbi;
  curve.correctedIntercept = vbi - tails;
  curve.intercept = nan;
  curve.fitScatter = nan;
  std::vector<CvPoint> result;
  result.reserve(static_cast<std::size_t>(std::max(points, 0)));
  for (int k = 0; k < points; ++k) {
    const double v = points == 1 ? from : from + (to - from) * k / (points - 1);
    const Outcome o = k == 0 ? solver.solveFromDepletion(v) : solver.solve(v);
    if (o.status != Status::Converged) {
      curve.status = o.status;
      curve.convergence = o.convergence;
      curve.failedAt = v;
      return curve;
    }
    const auto plain = depletion(solver.junction(), vbi, v);
    const auto corrected = depletion(solver.junction(), vbi, v, tails);
    result.push_back({v, o.solution->capacitance, plain ? plain->capacitance : nan,
                      corrected ? corrected->capacitance : nan});
  }
  curve.status = Status::Converged;
  curve.points = std::move(result);

  // Least squares of y = 1/C² = a·V + b over the reverse points; the intercept is -b/a.
  double count = 0, meanV = 0, meanY = 0;
  for (const CvPoint& p : curve.points) {
    if (p.voltage > 0) continue;
    count += 1;
    meanV += p.voltage;
    meanY += 1 / (p.capacitance * p.capacitance);
  }
  if (count < 2) return curve;
  meanV /= count;
  meanY /= count;
  double svv = 0, svy = 0, vLo = 0, vHi = 0;
  bool first = true;
  for (const CvPoint& p : curve.points) {
    if (p.voltage > 0) continue;
    svv += (p.voltage - meanV) * (p.voltage - meanV);
    svy += (p.voltage - meanV) * (1 / (p.capacitance * p.capacitance) - meanY);
    vLo = first ? p.voltage : std::min(vLo, p.voltage);
    vHi = first ? p.voltage : std::max(vHi, p.voltage);
    first = false;
  }
  if (!(svv > 0 && svy != 0)) {
    curve.fit = FitQuality::Flat;
    return curve;
  }
  const double a = svy / svv;
  curve.intercept = meanV - meanY / a;
  double squares = 0;
  for (const CvPoint& p : curve.points) {
    if (p.voltage > 0) continue;
    const double off = 1 / (p.capacitance * p.capacitance) - (meanY + a * (p.voltage - meanV));
    squares += off * off;
  }
  curve.fitScatter = std::sqrt(squares / count) / std::abs(a * (vHi - vLo));
  if (modelLimits(solver.junction()).intrinsic) curve.fit = FitQuality::Intrinsic;
  else if (curve.fitScatter > ScatterLimit) curve.fit = FitQuality::Scattered;
  else if (!(curve.intercept > 0 && curve.intercept < 2 * vbi)) curve.fit = FitQuality::OutOfRange;
  else curve.fit = FitQuality::Fitted;
  return curve;
}

}  // namespace device
