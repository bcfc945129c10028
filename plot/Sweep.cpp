// The sweep a press would compute at each voltage, the least-squares line through its 1/C^2
// and the CSV exports.
#include "plot/Sweep.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/NumberText.h"
#include "plot/States.h"

namespace plot {

namespace {

using model::Real;

// The sweep between two voltages, `points` evenly spaced: the i-th voltage is the weighted
// mean (from (n-1-i) + to i) / (n-1), formed in extended precision, so that both ends come
// out as the given voltages.
std::vector<SweepPoint> sweepBetween(const Snapshot& s, Real from, Real to, int points) {
  std::vector<SweepPoint> result;
  if (points <= 0) return result;
  result.reserve(static_cast<std::size_t>(points));
  for (int i = 0; i < points; ++i) {
    const Real v = points == 1 ? from : (from * (points - 1 - i) + to * i) / (points - 1);
    const double voltage = static_cast<double>(v);
    const State st = evaluate(s, voltage);
    result.push_back({voltage, static_cast<double>(st.capacitance),
                      static_cast<double>(Real{1} / (st.capacitance * st.capacitance)),
                      static_cast<double>(st.width)});
  }
  return result;
}

}  // namespace

double effectiveDensity(const Snapshot& s) {
  if (isSchottky(s)) return contactDensity(s);
  const Real nd = s.device.donorDensity, na = s.device.acceptorDensity;
  return static_cast<double>(na * nd / (na + nd));
}

std::vector<SweepPoint> sweep(const Snapshot& s, int points) {
  const Real vd = s.device.diffusionPotential;
  return sweepBetween(s, vd * -4, vd * 95 / 100, points);
}

std::vector<SweepPoint> sweepReachingVoltage(const Snapshot& s, int points) {
  const Real vd = s.device.diffusionPotential;
  Real from = vd * -4, to = vd * 95 / 100;
  // A voltage beyond an end replaces it; sweepBetween gives an end back exactly, so that row
  // carries the very voltage and capacitance of the press.
  if (s.signedVoltage) {
    const Real v = *s.signedVoltage;
    if (v < from) from = v;
    if (v > to) to = v;
  }
  return sweepBetween(s, from, to, points);
}

std::vector<SweepPoint> sweep(const Snapshot& s, double from, double to, int points) {
  return sweepBetween(s, from, to, points);
}

ReadBack readBack(const Snapshot& s, const std::vector<SweepPoint>& all) {
  // Least squares in extended precision about the means, which keeps the sums free of the
  // cancellation the raw sums of V^2 and V 1/C^2 would suffer. A 1/C^2 that a double could
  // not hold is no measurement of the line, and one infinity would turn every sum into NaN.
  std::vector<SweepPoint> points;
  for (const SweepPoint& p : all)
    if (held(p.inverseSquare)) points.push_back(p);
  const auto n = static_cast<long long>(points.size());
  Real meanV = 0, meanY = 0;
  for (const SweepPoint& p : points) {
    meanV += p.voltage;
    meanY += p.inverseSquare;
  }
  meanV /= n;
  meanY /= n;
  Real sxx = 0, sxy = 0;
  for (const SweepPoint& p : points) {
    const Real dv = static_cast<Real>(p.voltage) - meanV;
    sxx += dv * dv;
    sxy += dv * (static_cast<Real>(p.inverseSquare) - meanY);
  }
  const Real a = sxy / sxx;  // NaN for fewer than two distinct voltages left
  const Real b = meanY - a * meanV;
  const model::DeviceParameters& d = s.device;
  const Real area = d.area;
  const Real density =
      Real{-2} / (static_cast<Real>(d.elementaryCharge) * d.relativePermittivity * d.vacuumPermittivity * area * area * a);
  return {static_cast<double>(a), static_cast<double>(b), static_cast<double>(density),
          static_cast<double>(-b / a)};
}

std::string sweepCsv(const Snapshot& s) {
  // A quantity that no voltage of the sweep gives within a double's range is left out as a
  // column; after that, a voltage at which a remaining value lies beyond it is left out as a
  // row. Each omission is said on a "#" line before the header (ASCII, as the header is, so
  // that a spreadsheet opens it in any locale); with nothing left out the file is the plain
  // header and rows.
  const std::vector<SweepPoint> points = sweepReachingVoltage(s);
  struct Column {
    std::string_view name;
    double SweepPoint::*value;
    bool kept = false;
  };
  Column columns[] = {{"C [F]", &SweepPoint::capacitance},
                      {"1/C^2 [F^-2]", &SweepPoint::inverseSquare},
                      {"W [m]", &SweepPoint::width}};
  for (Column& c : columns)
    c.kept = std::any_of(points.begin(), points.end(), [&](const SweepPoint& p) { return held(p.*c.value); });
  auto whole = [&](const SweepPoint& p) {
    return std::all_of(std::begin(columns), std::end(columns),
                       [&](const Column& c) { return !c.kept || held(p.*c.value); });
  };
  std::string notes, header = "V [V]", rows;
  for (const Column& c : columns) {
    if (c.kept)
      header += "," + std::string(c.name);
    else
      notes += "# " + std::string(c.name) + " left out: outside the range of a double at every voltage\n";
  }
  std::size_t left = 0;
  for (const SweepPoint& p : points) {
    if (!whole(p)) {
      ++left;
      continue;
    }
    rows += model::formatGeneral(p.voltage);
    for (const Column& c : columns)
      if (c.kept) rows += ',' + model::formatGeneral(p.*c.value);
    rows += '\n';
  }
  if (left > 0)
    notes += "# " + std::to_string(left) + " of " + std::to_string(points.size()) +
             " rows left out: a value outside the range of a double\n";
  return notes + header + '\n' + rows;
}

namespace {

// One state's points, in metres: the neutral region on the left, the left layer from its edge
// to the junction, then the right one on to its edge and the neutral region beyond. Inside a
// layer the values are those the page's depletionAt gives; at the junction they are the
// profile's own, which page 4 draws its corners from (depletionAt at x = 0 forms the potential
// again from the bulk and may differ from it in the last digit). A side without a layer (the
// metal of a contact) holds no charge or field and sits at the potential of its bulk.
void addState(std::vector<ProfilePoint>& out, double voltage, const model::DepletionProfile& p, int perSide) {
  using model::DepletionPoint;
  auto add = [&](double x, DepletionPoint d) { out.push_back({voltage, x, d.chargeDensity, d.field, d.potential}); };
  const double margin = (p.left + p.right) * 0.25;
  const DepletionPoint leftBulk{0, 0, p.bulkPotential}, rightBulk{0, 0, 0};
  add(-(p.left + margin), leftBulk);
  if (p.left > 0) {
    add(-p.left, leftBulk);
    for (int k = 0; k < perSide; ++k) {
      const double x = -p.left + p.left * k / perSide;
      add(x, model::depletionAt(p, x));
    }
    add(0, {p.rhoLeft, p.fieldLeft, p.junctionPotential});
  } else {
    add(0, leftBulk);
  }
  if (p.right > 0) {
    add(0, {p.rhoRight, p.fieldRight, p.junctionPotential});
    for (int k = 1; k <= perSide; ++k) {
      const double x = p.right - p.right * (perSide - k) / perSide;
      add(x, model::depletionAt(p, x));
    }
    add(p.right, rightBulk);
  } else {
    add(0, rightBulk);
  }
  add(p.right + margin, rightBulk);
}

}  // namespace

std::vector<ProfilePoint> profilePoints(const Snapshot& s, int perSide) {
  std::vector<ProfilePoint> points;
  if (perSide <= 0) return points;
  addState(points, 0, profile(s, evaluate(s, std::nullopt)), perSide);
  if (s.signedVoltage) addState(points, *s.signedVoltage, profile(s, evaluate(s, s.signedVoltage)), perSide);
  return points;
}

std::string profileCsv(const Snapshot& s) {
  // Zero is a value here (the neutral regions hold no charge or field), so only a value that is
  // not finite counts as one a double cannot hold; a column with such a value anywhere goes as
  // a whole, as page 4 leaves that panel empty for both states: the rest of a column would be
  // the neutral zeros alone, a layer without field rather than a field left out.
  const std::vector<ProfilePoint> points = profilePoints(s);
  struct Column {
    std::string_view name;
    double ProfilePoint::*value;
    bool kept = false;
  };
  Column columns[] = {{"x [m]", &ProfilePoint::position},
                      {"rho [C/m^3]", &ProfilePoint::chargeDensity},
                      {"E [V/m]", &ProfilePoint::field},
                      {"phi [V]", &ProfilePoint::potential}};
  std::string notes, header = "V [V]", rows;
  for (Column& c : columns) {
    c.kept = std::all_of(points.begin(), points.end(), [&](const ProfilePoint& p) { return std::isfinite(p.*c.value); });
    if (c.kept)
      header += "," + std::string(c.name);
    else
      notes += "# " + std::string(c.name) + " left out: outside the range of a double within the layer\n";
  }
  for (const ProfilePoint& p : points) {
    rows += model::formatGeneral(p.voltage);
    for (const Column& c : columns)
      if (c.kept) rows += ',' + model::formatGeneral(p.*c.value);
    rows += '\n';
  }
  return notes + header + '\n' + rows;
}

}  // namespace plot
