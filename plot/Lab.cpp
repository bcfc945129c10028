// The lab's pages. The exact curves are the solver's nodes as they are; the approximation's are
// formed here from its closed formulas (device/Junction.h), so that a student sees both on the
// same axes and where they part.
#include "plot/Lab.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "device/Constants.h"
#include "device/Materials.h"
#include "plot/Svg.h"
#include "text/Language.h"

namespace plot {

namespace {

using Points = std::vector<std::pair<double, double>>;

constexpr std::string_view ApproxColour = "#606060";
constexpr std::string_view CorrectedColour = "#008000";

bool isPn(const LabView& v) { return v.junction.analysis == device::Analysis::Pn; }

// The states a page draws, equilibrium first: the arrays of an electrostatic solution, or of
// the drift–diffusion one at the applied voltage where a page shows the current's picture.
struct Drawn {
  std::string_view colour;
  double voltage = 0;
  const std::vector<double> *x, *ec, *ev, *ei, *efn, *efp, *n, *p;
  const device::Solution* solution;  // nullptr for a drift–diffusion state
};

Drawn drawn(const device::Solution& s, std::string_view colour) {
  return {colour, s.voltage, &s.x, &s.ec, &s.ev, &s.ei, &s.efn, &s.efp, &s.n, &s.p, &s};
}

Drawn drawn(const device::CurrentSolution& s, std::string_view colour) {
  return {colour, s.voltage, &s.x, &s.ec, &s.ev, &s.ei, &s.efn, &s.efp, &s.n, &s.p, nullptr};
}

std::vector<Drawn> states(const LabView& v, bool withCurrent = false) {
  std::vector<Drawn> out;
  if (v.equilibrium) out.push_back(drawn(*v.equilibrium, Black));
  if (withCurrent && v.current && v.current->voltage != 0)
    out.push_back(drawn(*v.current, Red));
  else if (v.biased)
    out.push_back(drawn(*v.biased, Red));
  return out;
}

// The voltage applied, when it is.
std::optional<double> appliedVoltage(const LabView& v, bool withCurrent) {
  if (withCurrent && v.current && v.current->voltage != 0) return v.current->voltage;
  if (v.biased) return v.biased->voltage;
  return std::nullopt;
}

// The depletion approximation at a state's voltage, its edges on the solver's axis: the n side
// (or metal/n's semiconductor) at x < 0, the p side (or metal/p's semiconductor) at x > 0.
struct Edges {
  double left = 0, right = 0;  // m, left <= 0 <= right
  device::Depletion d;
};

std::optional<Edges> approximation(const LabView& v, double voltage) {
  const std::optional<device::Depletion> d = device::depletion(v.junction, v.builtIn, voltage);
  if (!d) return std::nullopt;
  return Edges{-d->nSide, d->pSide, *d};
}

// The part of the device a page shows: the wider of the two layers, exact or approximate,
// with half as much again of neutral material beyond each edge (and, for a contact, a little
// of the metal's side).
std::pair<double, double> shownRange(const LabView& v) {
  double left = 0, right = 0;
  for (const Drawn& d : states(v)) {
    left = std::min(left, d.solution->nEdge);
    right = std::max(right, d.solution->pEdge);
    if (const auto e = approximation(v, d.voltage)) {
      left = std::min(left, e->left);
      right = std::max(right, e->right);
    }
  }
  const double span = std::max(right - left, 1e-9);
  double from = left - 0.5 * span, to = right + 0.5 * span;
  if (v.junction.analysis == device::Analysis::MetalN) to = 0.25 * span;
  if (v.junction.analysis == device::Analysis::MetalP) from = -0.25 * span;
  if (!v.equilibrium) return {from, to};
  // Never past the device the solver holds.
  const std::vector<double>& x = v.equilibrium->x;
  return {std::max(from, std::min(x.front(), 0.0) - (v.junction.analysis == device::Analysis::MetalP ? 0.25 * span : 0)),
          std::min(to, std::max(x.back(), 0.0) + (v.junction.analysis == device::Analysis::MetalN ? 0.25 * span : 0))};
}

// A quantity of a solution against x in nm, the nodes within [from, to] only.
Points curve(const std::vector<double>& x, const std::vector<double>& values, double from, double to,
             double scale = 1) {
  Points points;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (x[i] >= from && x[i] <= to && std::isfinite(values[i])) points.emplace_back(x[i] * 1e9, values[i] * scale);
  return points;
}

Points toPixels(const Frame& f, const Points& data) {
  Points out;
  out.reserve(data.size());
  for (const auto& [x, y] : data) out.emplace_back(f.px(x), f.py(std::clamp(y, f.y.lo, f.y.hi)));
  return out;
}

// The pieces of a curve at or above the frame's floor: on a logarithmic scale the densities
// deep in a neutral region fall below any floor, and drawn along it they would read as data.
std::vector<Points> aboveFloor(const Frame& f, const Points& data) {
  std::vector<Points> pieces(1);
  for (const auto& [x, y] : data) {
    if (y < f.y.lo) {
      if (!pieces.back().empty()) pieces.emplace_back();
      continue;
    }
    pieces.back().emplace_back(f.px(x), f.py(std::min(y, f.y.hi)));
  }
  return pieces;
}

void extent(const Points& p, double& lo, double& hi) {
  for (const auto& pt : p) {
    lo = std::min(lo, pt.second);
    hi = std::max(hi, pt.second);
  }
}

std::string side(const LabView& v, bool left) {
  switch (v.junction.analysis) {
    case device::Analysis::Pn: return std::string(text::tr(left ? "← n 形半導体" : "p 形半導体 →"));
    case device::Analysis::MetalN: return std::string(text::tr(left ? "← n 形半導体" : "金属 →"));
    case device::Analysis::MetalP: return std::string(text::tr(left ? "← 金属" : "p 形半導体 →"));
  }
  return {};
}

void xAxisNotes(Document& doc, const Frame& f, const LabView& v) {
  doc.text(f.left, f.bottom + 32, side(v, true));
  doc.text((f.left + f.right) / 2, f.bottom + 32, "x [nm]", Anchor::Middle);
  doc.text(f.right, f.bottom + 32, side(v, false), Anchor::End);
}

// The approximation's edges as dashed grey lines across a frame, at a state's voltage.
void markEdges(Document& doc, const Frame& f, const LabView& v, double voltage) {
  const auto e = approximation(v, voltage);
  if (!e) return;
  for (double x : {e->left, e->right}) {
    if (x == 0) continue;
    const double px = f.px(x * 1e9);
    if (px > f.left && px < f.right) doc.line(px, f.top, px, f.bottom, ApproxColour, 1, true);
  }
}

std::string voltageText(double v) { return plotNumber(v) + " V"; }

// The pieces of a curve within the frame's height, each ended where it crosses the top or the
// bottom edge (found by straight lines between the points).
std::vector<Points> insideFrame(const Frame& f, const Points& data) {
  std::vector<Points> pieces(1);
  auto inside = [&](double y) { return y >= f.y.lo && y <= f.y.hi; };
  for (std::size_t i = 0; i < data.size(); ++i) {
    const auto [x, y] = data[i];
    if (i > 0 && inside(y) != inside(data[i - 1].second)) {
      const auto [x0, y0] = data[i - 1];
      const double edge = (inside(y) ? y0 : y) > f.y.hi ? f.y.hi : f.y.lo;
      const double at = x0 + (x - x0) * (edge - y0) / (y - y0);
      pieces.back().emplace_back(f.px(at), f.py(edge));
      if (!inside(y)) pieces.emplace_back();
    }
    if (inside(y)) pieces.back().emplace_back(f.px(x), f.py(y));
  }
  return pieces;
}

// A logarithmic axis from 10^lo to 10^hi (whole exponents), about six labelled decades.
Ticks decades(double lo, double hi) {
  Ticks t;
  t.lo = lo;
  t.hi = std::max(hi, lo + 1);
  t.logarithmic = true;
  const int step = std::max(1, static_cast<int>(std::ceil((t.hi - t.lo) / 6)));
  for (double e = t.lo; e <= t.hi; e += step) t.values.push_back(e);
  return t;
}

// Under a single plot: the x axis's notes, what the lines are, and the two states' colours.
void notes(Document& doc, const Frame& f, const LabView& v, std::string_view lines, bool withCurrent = false) {
  xAxisNotes(doc, f, v);
  double y = doc.height() - 50.0;
  doc.text(f.left, y, lines);
  y += 16;
  doc.text(f.left, y, text::tr("灰色の破線は空乏層近似の端"));
  y += 16;
  doc.text(f.left, y, text::tr("● 熱平衡状態 V = 0 V"), Anchor::Start, Black);
  if (const auto applied = appliedVoltage(v, withCurrent))
    doc.text(f.left + 170, y, text::format("● 電圧印加状態 V = {0}", {voltageText(*applied)}), Anchor::Start, Red);
}

std::string format(const char* pattern, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

// Numbers in the CSV: enough digits to read a value back to its double's neighbourhood.
std::string number(double value) { return format("%.9g", value); }

// A row per mesh node of a solution's columns (all of the nodes' length), comma-separated.
std::string rows(std::initializer_list<const std::vector<double>*> columns) {
  std::string text;
  const std::size_t count = (*columns.begin())->size();
  for (std::size_t i = 0; i < count; ++i) {
    for (const std::vector<double>* column : columns) {
      if (column != *columns.begin()) text += ',';
      text += number((*column)[i]);
    }
    text += '\n';
  }
  return text;
}

std::string headLines(const device::Junction& j) {
  return "# Vbi = " + format("%.6g", device::builtInPotential(j)) + " V\n# ni = " +
         format("%.6g", device::intrinsicDensity(j.material, j.temperature) / device::PerCubicCentimetre) +
         " cm^-3\n";
}

}  // namespace

std::string currentFailure(device::Status status, double voltage, const device::Convergence& convergence,
                           double lowest, double highest) {
  if (status == device::Status::OutOfRange)
    return text::format("{0} V は計算範囲（{1} V ～ {2} V）の外です",
                        {format("%.4g", voltage), format("%.4g", lowest), format("%.4g", highest)});
  return text::format("{0} V で解が収束しません（反復 {1} 回、残差 {2}）",
                      {format("%.4g", voltage), std::to_string(convergence.iterations), format("%.1e", convergence.residual)});
}

std::string labProfileCsv(const device::Junction& j, const device::Solution& s, double area) {
  std::string text = headLines(j);
  text += "x [m],psi [V],Ec [eV],Ev [eV],Ei [eV],EFn [eV],EFp [eV],n [m^-3],p [m^-3],rho [C/m^3],E [V/m]\n";
  text += rows({&s.x, &s.psi, &s.ec, &s.ev, &s.ei, &s.efn, &s.efp, &s.n, &s.p, &s.rho, &s.field});
  // The numbers a student compares, after the rows (comment lines, as the two at the top).
  const double vbi = device::builtInPotential(j);
  const auto plain = device::depletion(j, vbi, s.voltage);
  const auto corrected = device::depletion(j, vbi, s.voltage, device::tailCorrection(j));
  const auto approx = [](const std::optional<device::Depletion>& d, double device::Depletion::*field, double scale) {
    return d ? number((*d).*field * scale) : std::string("none");
  };
  text += "# W [m]: exact " + number(s.width) + " (majority carriers below 50 % of the doping), depletion " +
          approx(plain, &device::Depletion::width, 1) + ", corrected " + approx(corrected, &device::Depletion::width, 1) +
          '\n';
  text += "# Emax [V/m]: exact " + number(s.peakField) + ", depletion " + approx(plain, &device::Depletion::peakField, 1) +
          ", corrected " + approx(corrected, &device::Depletion::peakField, 1) + '\n';
  text += "# C [F]: exact " + number(s.capacitance * area) + ", depletion " +
          approx(plain, &device::Depletion::capacitance, area) + ", corrected " +
          approx(corrected, &device::Depletion::capacitance, area) + '\n';
  return text;
}

std::string labCapacitanceCsv(const device::Junction& j, const device::CvCurve& cv, double area) {
  std::string text = headLines(j);
  text += "V [V],C [F],C_depletion [F],1/C^2 [F^-2],C_corrected [F]\n";
  for (const device::CvPoint& p : cv.points) {
    const double capacitance = p.capacitance * area;
    text += number(p.voltage) + ',' + number(capacitance) + ',' + number(p.depletion * area) + ',' +
            number(1 / (capacitance * capacitance)) + ',' + number(p.corrected * area) + '\n';
  }
  text += "# 1/C^2 meets the V axis [V]: exact " + number(cv.intercept) + " (line fitted over V <= 0), depletion " +
          number(cv.depletionIntercept) + " (Vbi), corrected " + number(cv.correctedIntercept) +
          (j.analysis == device::Analysis::Pn ? " (Vbi - 2kT/q)\n" : " (Vbi - kT/q)\n");
  return text;
}


std::string labBandPlot(const LabView& v, int width, int height) {
  Document doc(width, height);
  doc.title(text::tr("計算したエネルギーバンド図"));
  const auto [shownFrom, shownTo] = shownRange(v);
  const double from = shownFrom, to = shownTo;
  double lo = 0, hi = 0;
  std::vector<std::pair<Drawn, std::vector<Points>>> curves;
  for (const Drawn& d : states(v, true)) {
    std::vector<Points> c{curve(*d.x, *d.ec, from, to), curve(*d.x, *d.ev, from, to), curve(*d.x, *d.ei, from, to),
                          curve(*d.x, *d.efn, from, to), curve(*d.x, *d.efp, from, to)};
    for (const Points& p : c) extent(p, lo, hi);
    curves.push_back({d, std::move(c)});
  }
  const Frame f{76, 48, width - 24.0, height - 102.0, niceTicks(from * 1e9, to * 1e9, 6), niceTicks(lo, hi, 5)};
  f.draw(doc, text::tr("E [eV]（陰極のフェルミ準位を 0 eV）"), true);
  for (const Drawn& d : states(v, true)) markEdges(doc, f, v, d.voltage);
  for (const auto& [d, c] : curves) {
    doc.polyline(toPixels(f, c[0]), d.colour);        // Ec
    doc.polyline(toPixels(f, c[1]), d.colour);        // Ev
    doc.polyline(toPixels(f, c[2]), d.colour, 1, true);  // Ei
    doc.polyline(toPixels(f, c[3]), d.colour, 1.5, true);  // EFn
    // Apart from EFn only where a voltage splits them.
    if (d.voltage != 0) doc.polyline(toPixels(f, c[4]), d.colour, 1.5, true);
    // The names at the left end of each line.
    if (!c[0].empty()) {
      const double x = f.px(c[0].front().first) + 4;
      doc.text(x, f.py(c[0].front().second) - 4, "Ec", Anchor::Start, d.colour);
      doc.text(x, f.py(c[1].front().second) + 14, "Ev", Anchor::Start, d.colour);
    }
  }
  if (v.junction.analysis != device::Analysis::Pn) {
    // The metal's Fermi level, flat on its side of the contact.
    for (const Drawn& d : states(v, true)) {
      const bool metalRight = v.junction.analysis == device::Analysis::MetalN;
      const double level = metalRight ? -d.voltage : 0.0;  // the anode is the metal of metal/n
      const double x0 = metalRight ? 0 : from * 1e9, x1 = metalRight ? to * 1e9 : 0;
      doc.line(f.px(x0), f.py(level), f.px(x1), f.py(level), d.colour, 1.5);
    }
  }
  notes(doc, f, v, text::tr("実線 Ec, Ev　点線 Ei　破線 EF（電圧印加中は計算した EFn, EFp）"), true);
  return doc.finish();
}

std::string labCarrierPlot(const LabView& v, int width, int height) {
  Document doc(width, height);
  doc.title(text::tr("キャリア密度とドーピング"));
  const auto [shownFrom, shownTo] = shownRange(v);
  const double from = shownFrom, to = shownTo;
  // Densities in cm⁻³ as students enter them, on a log scale: log10 of m⁻³ less 6.
  auto logs = [](const std::vector<double>& values) {
    std::vector<double> out;
    out.reserve(values.size());
    for (double n : values) out.push_back(n > 0 ? std::log10(n) - 6 : -std::numeric_limits<double>::infinity());
    return out;
  };
  double lo = 1e300, hi = -1e300;
  std::vector<std::pair<Drawn, std::pair<Points, Points>>> curves;
  for (const Drawn& d : states(v, true)) {
    std::pair<Points, Points> c{curve(*d.x, logs(*d.n), from, to), curve(*d.x, logs(*d.p), from, to)};
    extent(c.first, lo, hi);
    extent(c.second, lo, hi);
    curves.push_back({d, std::move(c)});
  }
  const double na = v.junction.acceptorDensity, nd = v.junction.donorDensity;
  for (double n : {na, nd})
    if (n > 0) hi = std::max(hi, std::log10(n) - 6);
  if (lo > hi) lo = 0, hi = 1;
  // Twenty decades at the most below the highest: further down lie only the minority carriers
  // deep in a neutral region, which nothing on the page is about.
  const Ticks yTicks = decades(std::max(std::floor(lo), std::ceil(hi) - 20), std::ceil(hi) + 1);
  const Frame f{76, 48, width - 24.0, height - 102.0, niceTicks(from * 1e9, to * 1e9, 6), yTicks};
  f.draw(doc, text::tr("密度 [cm⁻³]（対数目盛）"), true);
  // The doping, as the step it is.
  const std::vector<double>& x = v.equilibrium ? v.equilibrium->x : std::vector<double>{};
  auto doping = [&](bool donors) {
    Points p;
    const double n = donors ? nd : na;
    if (n <= 0 || x.empty()) return p;
    const bool leftSide = donors;  // donors on the left (n side), acceptors on the right
    const double a = leftSide ? from : 0, b = leftSide ? 0 : to;
    p.emplace_back(a * 1e9, std::log10(n) - 6);
    p.emplace_back(b * 1e9, std::log10(n) - 6);
    return p;
  };
  if (nd > 0) doc.polyline(toPixels(f, doping(true)), CorrectedColour, 1, true);
  if (na > 0) doc.polyline(toPixels(f, doping(false)), CorrectedColour, 1, true);
  for (const Drawn& d : states(v, true)) markEdges(doc, f, v, d.voltage);
  for (const auto& [d, c] : curves) {
    for (const Points& piece : aboveFloor(f, c.first))
      if (piece.size() > 1) doc.polyline(piece, d.colour);
    for (const Points& piece : aboveFloor(f, c.second))
      if (piece.size() > 1) doc.polyline(piece, d.colour, 1.5, true);
  }
  notes(doc, f, v, text::tr("実線 n（電子）　破線 p（正孔）　緑の破線 ND, NA"), true);
  return doc.finish();
}

std::string labProfilePlot(const LabView& v, int width, int height) {
  Document doc(width, height);
  doc.title(text::tr("電荷・電界・電位：厳密解と空乏層近似"));
  const auto [shownFrom, shownTo] = shownRange(v);
  const double from = shownFrom, to = shownTo;
  const double q = device::ElementaryCharge, eps = device::permittivity(v.junction);
  const double na = v.junction.acceptorDensity, nd = v.junction.donorDensity;
  const device::Analysis kind = v.junction.analysis;

  // The approximation's ρ, E and φ at x (m) for a state: the box charge, the triangle of field
  // (positive along +x), and the potential from the right-hand side (the p side or metal/p's
  // semiconductor) or, for metal/n, from the metal's surface.
  struct Approx {
    double rho, field, phi;
  };
  auto approxAt = [&](const Edges& e, double x) {
    const double a = e.left, b = e.right;
    Approx r{0, 0, 0};
    if (x > a && x < 0) r.rho = q * nd;
    if (x > 0 && x < b) r.rho = -q * na;
    if (x > a && x <= 0) r.field = kind == device::Analysis::MetalP ? 0 : q * nd * (x - a) / eps;
    if (x >= 0 && x < b) r.field = kind == device::Analysis::MetalN ? 0 : q * na * (b - x) / eps;
    // φ(x) = ∫ from x to the reference of E: zero beyond the right edge (or at 0 for metal/n).
    auto potentialRight = [&](double y) {  // ∫_y^b E dx for 0 <= y <= b
      return q * na * (b - y) * (b - y) / (2 * eps);
    };
    auto potentialLeft = [&](double y) {  // ∫_y^0 E dx for a <= y <= 0
      return q * nd * ((0 - a) * (0 - a) - (y - a) * (y - a)) / (2 * eps);
    };
    const double rightDrop = kind == device::Analysis::MetalN ? 0 : potentialRight(0);
    if (x >= b)
      r.phi = 0;
    else if (x >= 0)
      r.phi = kind == device::Analysis::MetalN ? 0 : potentialRight(x);
    else if (x > a)
      r.phi = rightDrop + (kind == device::Analysis::MetalP ? 0 : potentialLeft(x));
    else
      r.phi = rightDrop + (kind == device::Analysis::MetalP ? 0 : potentialLeft(a));
    return r;
  };

  struct Panel {
    std::string caption;
    std::vector<std::pair<Drawn, std::pair<Points, Points>>> curves;  // exact, approximate
    double lo = 0, hi = 0;
  };
  Panel panels[3] = {{std::string(text::tr("ρ(x) [C/m³]（電荷密度）")), {}, 0, 0},
                     {std::string(text::tr("E(x) [V/m]（電界、+x 向きを正）")), {}, 0, 0},
                     {std::string(text::tr(kind == device::Analysis::MetalN ? "φ(x) [V]（電位、金属の表面を 0 V）"
                                                                             : "φ(x) [V]（電位、右側の中性領域を 0 V）")),
                      {},
                      0,
                      0}};
  for (const Drawn& d : states(v)) {
    const device::Solution& s = *d.solution;
    // The exact potential on the same reference as the approximation's.
    double reference = s.psi.back();
    if (kind == device::Analysis::MetalN) {
      const auto at = std::lower_bound(s.x.begin(), s.x.end(), 0.0);
      reference = s.psi[std::min<std::size_t>(at - s.x.begin(), s.psi.size() - 1)];
    }
    std::vector<double> phi(s.psi.size());
    for (std::size_t i = 0; i < phi.size(); ++i) phi[i] = s.psi[i] - reference;
    const std::vector<double>* exact[3] = {&s.rho, &s.field, &phi};
    const std::optional<Edges> e = approximation(v, s.voltage);
    for (int k = 0; k < 3; ++k) {
      Points ex = curve(s.x, *exact[k], from, to), ap;
      if (e) {
        // Straight pieces and parabolas: 120 steps draw them smoothly at the page's size.
        constexpr int Steps = 120;
        for (int i = 0; i <= Steps; ++i) {
          const double x = from + (to - from) * i / Steps;
          const Approx a = approxAt(*e, x);
          ap.emplace_back(x * 1e9, k == 0 ? a.rho : k == 1 ? a.field : a.phi);
        }
        // The box's sides stand upright.
        for (double edge : {e->left, 0.0, e->right}) {
          for (double side : {-1e-15, 1e-15}) {
            const Approx a = approxAt(*e, edge + side);
            ap.emplace_back((edge + side) * 1e9, k == 0 ? a.rho : k == 1 ? a.field : a.phi);
          }
        }
        std::sort(ap.begin(), ap.end());
      }
      extent(ex, panels[k].lo, panels[k].hi);
      extent(ap, panels[k].lo, panels[k].hi);
      panels[k].curves.push_back({d, {std::move(ex), std::move(ap)}});
    }
  }
  const double left = 84, right = width - 24.0;
  const double top = 56, bottomAll = height - 70.0;
  const double gap = 30, panelHeight = (bottomAll - top - 2 * gap) / 3;
  const Ticks xTicks = niceTicks(from * 1e9, to * 1e9, 6);
  for (int k = 0; k < 3; ++k) {
    const double t = top + k * (panelHeight + gap);
    const Frame f{left, t, right, t + panelHeight, xTicks, niceTicks(panels[k].lo, panels[k].hi, 4)};
    f.draw(doc, panels[k].caption, k == 2);
    for (const auto& [d, c] : panels[k].curves) {
      doc.polyline(toPixels(f, c.second), d.colour, 1, true);
      doc.polyline(toPixels(f, c.first), d.colour);
    }
    if (k == 2) xAxisNotes(doc, f, v);
  }
  double y = height - 18.0;
  const std::string_view key = text::tr("実線は厳密解、破線は空乏層近似。黒は熱平衡状態");
  doc.text(left, y, key);
  // The red state's note keeps clear of the key, however long the key reads.
  if (v.biased)
    doc.text(left + std::max(300.0, textWidth(key) + 16), y, text::format("赤は V = {0}", {voltageText(v.biased->voltage)}),
             Anchor::Start, Red);
  return doc.finish();
}

std::string labCapacitancePlot(const LabView& v, int width, int height) {
  Document doc(width, height);
  doc.title(text::tr("C–V と 1/C²–V：厳密解と空乏層近似"));
  if (!v.cv || v.cv->points.empty()) {
    doc.text(width / 2.0, height / 2.0, text::tr("C–V 特性はまだ計算されていません"), Anchor::Middle);
    return doc.finish();
  }
  const device::CvCurve& cv = *v.cv;
  const double toPf = v.area * 1e12;
  Points exact, depletion, corrected, exactInv, depletionInv, correctedInv;
  for (const device::CvPoint& p : cv.points) {
    exact.emplace_back(p.voltage, p.capacitance * toPf);
    if (std::isfinite(p.depletion)) depletion.emplace_back(p.voltage, p.depletion * toPf);
    if (std::isfinite(p.corrected)) corrected.emplace_back(p.voltage, p.corrected * toPf);
    // 1/C² of the diode, F⁻².
    auto inv = [&](double c) { return 1 / ((c * v.area) * (c * v.area)); };
    exactInv.emplace_back(p.voltage, inv(p.capacitance));
    if (std::isfinite(p.depletion)) depletionInv.emplace_back(p.voltage, inv(p.depletion));
    if (std::isfinite(p.corrected)) correctedInv.emplace_back(p.voltage, inv(p.corrected));
  }
  const double from = cv.points.front().voltage, to = std::max(cv.points.back().voltage, v.builtIn);
  const double left = 84, right = width - 24.0, top = 52, gap = 52;
  const double panelHeight = (height - 100.0 - top - gap) / 2;
  const Ticks xTicks = niceTicks(from, to, 6);

  double cHi = 0;
  for (const Points* p : {&exact, &depletion, &corrected}) {
    double lo = 0;
    extent(*p, lo, cHi);
  }
  const Frame c{left, top, right, top + panelHeight, xTicks, niceTicks(0, std::min(cHi, 4 * exact.back().second), 4)};
  c.draw(doc, "C [pF]", true);
  doc.polyline(toPixels(c, depletion), ApproxColour, 1.5, true);
  doc.polyline(toPixels(c, corrected), CorrectedColour, 1.5, true);
  doc.polyline(toPixels(c, exact), SweepColour);

  double iHi = 0;
  for (const Points* p : {&exactInv, &depletionInv, &correctedInv}) {
    double lo = 0;
    extent(*p, lo, iHi);
  }
  const double t2 = top + panelHeight + gap;
  const Frame i{left, t2, right, t2 + panelHeight, xTicks, niceTicks(0, iHi, 4)};
  i.draw(doc, "1/C² [F⁻²]", true);
  doc.polyline(toPixels(i, depletionInv), ApproxColour, 1.5, true);
  doc.polyline(toPixels(i, correctedInv), CorrectedColour, 1.5, true);
  doc.polyline(toPixels(i, exactInv), SweepColour);
  // Where each line meets the voltage axis.
  const std::pair<double, std::string_view> intercepts[] = {
      {cv.intercept, SweepColour}, {cv.depletionIntercept, ApproxColour}, {cv.correctedIntercept, CorrectedColour}};
  for (const auto& [at, colour] : intercepts)
    if (std::isfinite(at) && at >= i.x.lo && at <= i.x.hi) doc.dot(i.px(at), i.py(0), 4, colour);
  // The two states on the exact curve.
  for (const Drawn& d : states(v)) {
    const double c0 = d.solution->capacitance * toPf;
    if (d.voltage >= c.x.lo && d.voltage <= c.x.hi && c0 <= c.y.hi)
      doc.dot(c.px(d.voltage), c.py(c0), 4, d.colour);
  }
  doc.text((left + right) / 2, i.bottom + 32, text::tr("V [V]（順方向を正とする）"), Anchor::Middle);
  double y = height - 50.0;
  doc.text(left, y, text::tr("青：厳密解　灰色の破線：空乏層近似　緑の破線：すそ野の補正つき"));
  y += 16;
  doc.text(left, y, text::format("1/C² が V 軸と交わる点：厳密解 {0}、近似 Vbi = {1}",
                                 {voltageText(cv.intercept), voltageText(cv.depletionIntercept)}));
  y += 16;
  // A pn junction has a majority-carrier tail on each side; a contact's metal has none.
  doc.text(left, y, text::format(isPn(v) ? "補正 Vbi − 2kT/q = {0}（両側の多数キャリアのすそ野の分）"
                                         : "補正 Vbi − kT/q = {0}（半導体側のすそ野の分）",
                                 {voltageText(cv.correctedIntercept)}));
  return doc.finish();
}


namespace {

// Current densities are shown per square centimetre, as the textbooks print them.
constexpr double PerSquareCentimetre = 1e4;  // A/m² in one A/cm²

// A stretch of the forward curve where one mechanism carries the current, read from the local
// ideality factor: n near 1 where diffusion (or, over a metal's barrier, thermionic emission)
// does; n near 2 below that, where recombination in the depletion layer does; n rising again
// above it, where high injection and the neutral regions' resistance take over.
struct Regime {
  double from = 0, to = 0;  // V
  std::string name;
};

std::vector<Regime> regimes(const device::IvCurve& iv) {
  const bool thermionic = iv.ideal.thermionic;
  // The forward points where n says something: from 4·kT/q on, where the "-1" of the laws has
  // fallen below 2 % (nearer 0 V, n of any law falls towards V/Vt).
  std::vector<const device::IvPoint*> forward;
  for (const device::IvPoint& p : iv.points)
    if (p.voltage >= 4 * iv.ideal.thermalVoltage && std::isfinite(p.ideality)) forward.push_back(&p);
  std::vector<Regime> out;
  auto add = [&](std::size_t a, std::size_t b, std::string name) {
    // Three points at least: a single point is no regime.
    if (b < forward.size() && b >= a + 2) out.push_back({forward[a]->voltage, forward[b]->voltage, std::move(name)});
  };
  auto ideal = [](const device::IvPoint* p) { return p->ideality < 1.2; };
  const auto first = std::find_if(forward.begin(), forward.end(), ideal);
  if (first == forward.end()) {
    // No stretch near 1: the longest run of n >= 1.5 is recombination's (short lifetimes).
    std::size_t bestFrom = 0, bestTo = 0, runFrom = 0;
    bool inRun = false, found = false;
    for (std::size_t i = 0; i < forward.size(); ++i) {
      if (forward[i]->ideality >= 1.5) {
        if (!inRun) runFrom = i, inRun = true;
        if (!found || i - runFrom > bestTo - bestFrom) bestFrom = runFrom, bestTo = i, found = true;
      } else {
        inRun = false;
      }
    }
    if (found && !thermionic) add(bestFrom, bestTo, std::string(text::tr("再結合電流（n ≈ 2）")));
    return out;
  }
  const std::size_t begin = static_cast<std::size_t>(first - forward.begin());
  std::size_t last = begin;
  for (std::size_t i = begin; i < forward.size(); ++i)
    if (ideal(forward[i])) last = i;
  // Below the ideal stretch, past the points where one mechanism hands over to the other: the
  // run of n >= 1.5 that ends nearest it.
  std::size_t end = begin;
  while (end > 0 && forward[end - 1]->ideality < 1.5) --end;
  std::size_t a = end;
  while (a > 0 && forward[a - 1]->ideality >= 1.5) --a;
  if (a < end && !thermionic) add(a, end - 1, std::string(text::tr("再結合電流（n ≈ 2）")));
  add(begin, last, std::string(text::tr(thermionic ? "熱電子放出（n ≈ 1）" : "拡散電流（n ≈ 1）")));
  // Above it, likewise: the run of n >= 1.3 that starts nearest it.
  std::size_t start = last + 1;
  while (start < forward.size() && forward[start]->ideality < 1.3) ++start;
  std::size_t b = start;
  while (b + 1 < forward.size() && forward[b + 1]->ideality >= 1.3) ++b;
  if (start < forward.size()) add(start, b, std::string(text::tr(thermionic ? "直列抵抗" : "高注入・直列抵抗")));
  return out;
}

// The computed current at a voltage of the sweep, by straight lines between its points.
std::optional<double> currentAt(const device::IvCurve& iv, double voltage) {
  for (std::size_t i = 1; i < iv.points.size(); ++i) {
    const device::IvPoint &a = iv.points[i - 1], &b = iv.points[i];
    if (voltage >= a.voltage && voltage <= b.voltage)
      return a.current + (b.current - a.current) * (voltage - a.voltage) / (b.voltage - a.voltage);
  }
  return std::nullopt;
}

std::string currentText(double ampsPerSquareMetre) {
  return plotNumber(ampsPerSquareMetre / PerSquareCentimetre) + " A/cm²";
}

// The ideal law with its inputs, two lines under a page.
std::vector<std::string> idealLawLines(const LabView& v) {
  const device::IdealDiode& d = v.iv->ideal;
  if (d.thermionic)
    return {std::string(text::tr("理想の式：熱電子放出 J = A*·T²·exp(−qφB/kT)·(exp(qV/kT) − 1)")),
            text::format("J0 = {0}、A* = {1} A/(cm²·K²)",
                         {currentText(d.saturation), plotNumber(d.richardson / PerSquareCentimetre)}),
            text::format("T = {0} K、φB = {1} eV", {plotNumber(v.junction.temperature), plotNumber(d.barrier)})};
  return {std::string(text::tr("理想の式：Shockley（長いダイオード）J = J0·(exp(qV/kT) − 1)")),
          "J0 = q·ni²·(Dp/(Lp·ND) + Dn/(Ln·NA)) = " + currentText(d.saturation),
          text::format("ni = {0} cm⁻³、Dn = {1} cm²/s、Ln = {2} µm",
                       {plotNumber(d.ni / device::PerCubicCentimetre), plotNumber(d.electronDiffusion * 1e4),
                        plotNumber(d.electronLength * 1e6)}),
          text::format("Dp = {0} cm²/s、Lp = {1} µm（少数キャリアの拡散係数と拡散長）",
                       {plotNumber(d.holeDiffusion * 1e4), plotNumber(d.holeLength * 1e6)})};
}

bool noSweep(Document& doc, const LabView& v, int width, int height) {
  if (v.iv && !v.iv->points.empty()) return false;
  doc.text(width / 2.0, height / 2.0,
           v.iv && !v.sweepFailure.empty() ? v.sweepFailure : std::string(text::tr("I–V 特性はまだ計算されていません")),
           Anchor::Middle);
  return true;
}

// The applied voltage's point on the computed curve: the solution's own current when there is
// one, else the sweep's between its points.
std::optional<std::pair<double, double>> marker(const LabView& v) {
  if (v.current) return std::pair{v.current->voltage, v.current->current};
  return std::nullopt;
}

}  // namespace

std::string labCurrentPlot(const LabView& v, int width, int height) {
  Document doc(width, height);
  doc.title(text::tr("電流–電圧特性：計算（ドリフト拡散）と理想の式"));
  if (noSweep(doc, v, width, height)) return doc.finish();
  const device::IvCurve& iv = *v.iv;
  Points linear, linearIdeal, logs, logsIdeal;
  double lo = 0, hi = 0, logLo = 1e300, logHi = -1e300;
  for (const device::IvPoint& p : iv.points) {
    linear.emplace_back(p.voltage, p.current / PerSquareCentimetre);
    linearIdeal.emplace_back(p.voltage, p.ideal / PerSquareCentimetre);
    if (p.current != 0) logs.emplace_back(p.voltage, std::log10(std::abs(p.current) / PerSquareCentimetre));
    if (p.ideal != 0) logsIdeal.emplace_back(p.voltage, std::log10(std::abs(p.ideal) / PerSquareCentimetre));
  }
  extent(linear, lo, hi);
  extent(logs, logLo, logHi);
  if (logLo > logHi) logLo = -12, logHi = 0;
  const double from = iv.points.front().voltage, to = iv.points.back().voltage;
  const double left = 84, right = width - 24.0, top = 52, gap = 46;
  const double panelHeight = (height - 152.0 - top - gap) / 2;
  const Ticks xTicks = niceTicks(from, to, 6);

  const Frame lin{left, top, right, top + panelHeight, xTicks, niceTicks(lo, hi, 4)};
  lin.draw(doc, text::tr("J [A/cm²]（線形目盛）"), true);
  // The ideal law leaves the computed curve's scale upwards: drawn up to the frame's top edge,
  // not along it.
  for (const Points& piece : insideFrame(lin, linearIdeal))
    if (piece.size() > 1) doc.polyline(piece, ApproxColour, 1.5, true);
  doc.polyline(toPixels(lin, linear), SweepColour);

  const double t2 = top + panelHeight + gap;
  // Sixteen decades at the most below the highest current: the reverse current of a wide-gap
  // material lies further down than anything a meter reads.
  const Frame lg{left, t2, right, t2 + panelHeight, xTicks,
                 decades(std::max(std::floor(logLo), std::ceil(logHi) - 16), std::ceil(logHi))};
  lg.draw(doc, text::tr("|J| [A/cm²]（対数目盛）"), true);
  for (const Points* p : {&logsIdeal, &logs})
    for (const Points& piece : aboveFloor(lg, *p))
      if (piece.size() > 1) doc.polyline(piece, p == &logs ? SweepColour : ApproxColour, 1.5, p != &logs);
  // The names of the regimes in the empty corner above the rising curve, each kept clear of
  // those placed before it (moved down a line at a time), all inside the frame.
  struct Box {
    double x0, x1, y;
  };
  std::vector<Box> placed;
  auto name = [&](double x, double y, const std::string& text, Anchor anchor) {
    const double w = textWidth(text);
    double x0 = anchor == Anchor::End ? x - w : x;
    x0 = std::clamp(x0, lg.left + 4, lg.right - 4 - w);
    y = std::clamp(y, lg.top + 14, lg.bottom - 4);
    for (bool moved = true; moved;) {
      moved = false;
      for (const Box& b : placed)
        if (x0 < b.x1 && x0 + w > b.x0 && std::abs(y - b.y) < 15 && y + 16 <= lg.bottom - 4) {
          y += 16;
          moved = true;
        }
    }
    placed.push_back({x0, x0 + w, y});
    doc.text(x0, y, text, Anchor::Start, FitColour);
  };
  // Reverse: generation in the depletion layer draws more than the ideal law's saturation;
  // named just above the reverse curve's start.
  const device::IvPoint& first = iv.points.front();
  if (first.voltage < 0 && first.ideal != 0 && std::abs(first.current) > 2 * std::abs(first.ideal)) {
    const double e = std::log10(std::abs(first.current) / PerSquareCentimetre);
    name(lg.px(first.voltage) + 4, lg.py(std::clamp(e, lg.y.lo, lg.y.hi)) - 8, std::string(text::tr("逆方向：空乏層での生成電流")), Anchor::Start);
  }
  for (const Regime& r : regimes(iv)) {
    const double mid = (r.from + r.to) / 2;
    if (const auto j = currentAt(iv, mid); j && *j > 0)
      name(lg.px(mid) - 4, lg.py(std::log10(*j / PerSquareCentimetre)) - 10, r.name, Anchor::End);
  }
  if (const auto m = marker(v)) {
    const auto [mv, mj] = *m;
    if (mv >= from && mv <= to) {
      doc.line(lin.px(mv), lin.top, lin.px(mv), lin.bottom, Red, 1, true);
      doc.dot(lin.px(mv), lin.py(std::clamp(mj / PerSquareCentimetre, lin.y.lo, lin.y.hi)), 4, Red);
      doc.line(lg.px(mv), lg.top, lg.px(mv), lg.bottom, Red, 1, true);
      if (mj != 0) {
        const double e = std::log10(std::abs(mj) / PerSquareCentimetre);
        if (e >= lg.y.lo) doc.dot(lg.px(mv), lg.py(std::min(e, lg.y.hi)), 4, Red);
      }
    }
  }
  doc.text((left + right) / 2, lg.bottom + 32, text::tr("V [V]（順方向を正とする）"), Anchor::Middle);
  double y = height - 98.0;
  doc.text(left, y, text::tr("青：計算（ドリフト拡散）　灰色の破線：理想の式　緑：電流を運ぶしくみ"));
  for (const std::string& line : idealLawLines(v)) doc.text(left, y += 16, line);
  if (const auto m = marker(v))
    doc.text(left, y += 16,
             text::format("● V = {0} で J = {1}（理想 {2}）",
                          {voltageText(m->first), currentText(m->second), currentText(iv.ideal.current(m->first))}),
             Anchor::Start, Red);
  return doc.finish();
}

std::string labIdealityPlot(const LabView& v, int width, int height) {
  Document doc(width, height);
  doc.title(text::tr("理想係数 n(V) = (q/kT)·dV/d ln J"));
  if (noSweep(doc, v, width, height)) return doc.finish();
  const device::IvCurve& iv = *v.iv;
  Points points;
  double hi = 2.2;
  // From 4·kT/q on, as the regimes are read (see regimes()).
  for (const device::IvPoint& p : iv.points)
    if (p.voltage >= 4 * iv.ideal.thermalVoltage && std::isfinite(p.ideality)) {
      points.emplace_back(p.voltage, p.ideality);
      hi = std::max(hi, std::min(p.ideality, 5.0));
    }
  const double to = iv.points.back().voltage;
  const Frame f{84, 52, width - 24.0, height - 150.0, niceTicks(0, std::max(to, 0.1), 6), niceTicks(0.5, hi, 5)};
  f.draw(doc, text::tr("n（理想係数、V ≥ 4kT/q で示す）"), true);
  for (double level : {1.0, 2.0}) doc.line(f.left, f.py(level), f.right, f.py(level), ApproxColour, 1, true);
  doc.polyline(toPixels(f, points), SweepColour);
  // Each regime as a bracket under the curve with its name.
  int row = 0;
  for (const Regime& r : regimes(iv)) {
    const double y = f.bottom - 12 - 16 * (row++ % 2);
    doc.line(f.px(r.from), y + 4, f.px(r.to), y + 4, FitColour, 2);
    doc.text(f.px((r.from + r.to) / 2), y, r.name, Anchor::Middle, FitColour);
  }
  if (const auto m = marker(v)) {
    const double mv = m->first;
    if (mv > 0 && mv <= f.x.hi) doc.line(f.px(mv), f.top, f.px(mv), f.bottom, Red, 1, true);
  }
  doc.text((f.left + f.right) / 2, f.bottom + 32, text::tr("V [V]（順方向）"), Anchor::Middle);
  double y = height - 92.0;
  const bool thermionic = iv.ideal.thermionic;
  doc.text(f.left, y, text::tr("電流が 10 倍になる電圧の増え方は n × 2.3 kT/q（300 K で n × 60 mV）"));
  if (thermionic) {
    doc.text(f.left, y += 16, text::tr("n ≈ 1：金属の障壁を越える多数キャリアの熱電子放出"));
    doc.text(f.left, y += 16, text::tr("高い順方向：半導体の中性領域の抵抗で電圧の一部が失われ n が大きくなる"));
  } else {
    doc.text(f.left, y += 16, text::tr("n ≈ 2：低い順方向で空乏層の中の再結合（SRH）が電流を運ぶ"));
    doc.text(f.left, y += 16, text::tr("n ≈ 1：中性領域への少数キャリアの拡散（Shockley の理想ダイオード）"));
    doc.text(f.left, y += 16, text::tr("n → 2 以上：高注入と中性領域の抵抗"));
  }
  if (const auto m = marker(v))
    doc.text(f.left, y += 16, text::format("赤の破線：V = {0}", {voltageText(m->first)}), Anchor::Start, Red);
  return doc.finish();
}

std::string labMinorityPlot(const LabView& v, int width, int height) {
  Document doc(width, height);
  doc.title(text::tr("少数キャリアの分布（中性領域、対数目盛）"));
  if (!v.current) {
    doc.text(width / 2.0, height / 2.0, text::tr("この電圧の解がありません"), Anchor::Middle);
    return doc.finish();
  }
  const device::CurrentSolution& s = *v.current;
  const device::Junction& j = v.junction;
  const bool pn = isPn(v);
  const double vt = device::thermalVoltage(j.temperature);
  const double ni = device::intrinsicDensity(j.material, j.temperature);
  const device::IdealDiode ideal = v.iv ? v.iv->ideal : device::IdealDiode{};
  // The approximation's edges at this voltage (none beyond Vbi, where the layer is gone).
  const auto e = approximation(v, s.voltage);
  const double xn = e ? e->left : 0, xp = e ? e->right : 0;
  // Four diffusion lengths beyond each edge, within the device solved.
  const double lp = ideal.holeLength > 0 ? ideal.holeLength : 1e-6, ln = ideal.electronLength > 0 ? ideal.electronLength : 1e-6;
  double from = j.analysis == device::Analysis::MetalP ? 0 : xn - 4 * lp;
  double to = j.analysis == device::Analysis::MetalN ? 0 : xp + 4 * ln;
  from = std::max(from, s.x.front());
  to = std::min(to, s.x.back());
  // The minority density on each side, in cm⁻³ as log10: holes on the n side, electrons on the p side.
  Points computed[2], idealCurve[2];
  double hi = -1e300, lo = 1e300;
  for (std::size_t i = 0; i < s.x.size(); ++i) {
    const double x = s.x[i];
    if (x < from || x > to) continue;
    const bool nSide = x < 0;
    // The neutral regions only: inside the layer the "minority" density climbs to the other
    // side's majority one, which is the carrier-density page's story.
    if (x > xn && x < xp) continue;
    const double c = nSide ? s.p[i] : s.n[i];
    if (c > 0) computed[nSide ? 0 : 1].emplace_back(x * 1e6, std::log10(c) - 6);
  }
  for (const Points& c : computed) extent(c, lo, hi);
  // The long-base ideal: c0 + c0·(exp(V/Vt) - 1)·exp(-d/L) beyond the edge, d the distance from it.
  if (pn && ideal.ni > 0) {
    constexpr int Steps = 80;
    for (int sideIndex = 0; sideIndex < 2; ++sideIndex) {
      const bool nSide = sideIndex == 0;
      const double c0 = ni * ni / (nSide ? j.donorDensity : j.acceptorDensity);
      const double edge = nSide ? xn : xp, length = nSide ? lp : ln, end = nSide ? from : to;
      for (int k = 0; k <= Steps; ++k) {
        const double x = edge + (end - edge) * k / Steps;
        const double c = c0 + c0 * std::expm1(s.voltage / vt) * std::exp(-std::abs(x - edge) / length);
        if (c > 0) idealCurve[sideIndex].emplace_back(x * 1e6, std::log10(c) - 6);
      }
    }
  }
  if (lo > hi) lo = 0, hi = 1;
  const Frame f{84, 48, width - 24.0, height - 150.0, niceTicks(from * 1e6, to * 1e6, 6),
                decades(std::max(std::floor(lo), std::ceil(hi) - 16), std::ceil(hi) + 1)};
  f.draw(doc, text::tr("少数キャリア密度 [cm⁻³]"), true);
  // The layer as the approximation has it, and one diffusion length beyond each edge.
  for (double x : {xn, xp})
    if (x != 0 && f.px(x * 1e6) > f.left && f.px(x * 1e6) < f.right)
      doc.line(f.px(x * 1e6), f.top, f.px(x * 1e6), f.bottom, ApproxColour, 1, true);
  {
    const std::pair<double, const char*> lengths[] = {{xn - lp, "Lp"}, {xp + ln, "Ln"}};
    for (const auto& [x, name] : lengths) {
      // A contact has the one side: the metal's has no diffusion length.
      if ((j.analysis == device::Analysis::MetalP && x < 0) || (j.analysis == device::Analysis::MetalN && x > 0)) continue;
      const double px = f.px(x * 1e6);
      if (px <= f.left || px >= f.right) continue;
      doc.line(px, f.top, px, f.bottom, FitColour, 1, true);
      doc.text(px + 3, f.top + 14, name, Anchor::Start, FitColour);
    }
  }
  // The ideal over the computed: where they agree, the red shows between the dashes.
  for (const Points& c : computed)
    for (const Points& piece : aboveFloor(f, c))
      if (piece.size() > 1) doc.polyline(piece, Red);
  for (const Points& c : idealCurve)
    for (const Points& piece : aboveFloor(f, c))
      if (piece.size() > 1) doc.polyline(piece, ApproxColour, 1.5, true);
  const char* leftName = j.analysis == device::Analysis::MetalP ? "← 金属" : "← n 形：正孔 p";
  const char* rightName = j.analysis == device::Analysis::MetalN ? "金属 →" : "p 形：電子 n →";
  doc.text(f.left, f.bottom + 32, text::tr(leftName));
  doc.text((f.left + f.right) / 2, f.bottom + 32, "x [µm]", Anchor::Middle);
  doc.text(f.right, f.bottom + 32, text::tr(rightName), Anchor::End);
  double y = height - 86.0;
  doc.text(f.left, y,
           text::format("赤：計算した少数キャリア（V = {0}）　灰色の縦の破線：空乏層近似の端", {voltageText(s.voltage)}),
           Anchor::Start);
  if (pn) {
    doc.text(f.left, y += 16, text::tr("灰色の破線：理想 c0·(1 + (exp(qV/kT) − 1)·exp(−d/L))"));
    doc.text(f.left, y += 16, text::tr("（長いダイオード。c0 は熱平衡の少数キャリア密度、d は空乏層の端からの距離）"));
    doc.text(f.left, y += 16,
             text::format("緑：端から拡散長 Lp = {0} µm、Ln = {1} µm。対数目盛では直線に見える",
                          {plotNumber(lp * 1e6), plotNumber(ln * 1e6)}));
  } else {
    doc.text(f.left, y += 16, text::tr("金属との接触では電流を運ぶのは多数キャリア：少数キャリアの注入はわずか"));
    const bool onN = j.analysis == device::Analysis::MetalN;
    doc.text(f.left, y += 16,
             text::format("緑：端から拡散長 {0} = {1} µm", {onN ? "Lp" : "Ln", plotNumber((onN ? lp : ln) * 1e6)}));
  }
  return doc.finish();
}

std::string labCurrentCsv(const device::Junction& j, const device::IvCurve& iv) {
  std::string text = headLines(j);
  text += "V [V],J [A/m^2],J_ideal [A/m^2],n_ideality\n";
  for (const device::IvPoint& p : iv.points)
    text += number(p.voltage) + ',' + number(p.current) + ',' + number(p.ideal) + ',' +
            (std::isfinite(p.ideality) ? number(p.ideality) : std::string()) + '\n';
  // The ideal law and its inputs after the rows, as the other sweeps' comparisons.
  const device::IdealDiode& d = iv.ideal;
  if (d.thermionic)
    text += "# ideal: thermionic emission, J0 = A* T^2 exp(-phiB/Vt) = " + number(d.saturation) +
            " A/m^2, A* = " + number(d.richardson) + " A/(m^2 K^2), phiB = " + number(d.barrier) + " eV\n";
  else
    text += "# ideal: Shockley long base, J0 = q ni^2 (Dp/(Lp ND) + Dn/(Ln NA)) = " + number(d.saturation) +
            " A/m^2, Dn = " + number(d.electronDiffusion) + " m^2/s, Ln = " + number(d.electronLength) +
            " m, Dp = " + number(d.holeDiffusion) + " m^2/s, Lp = " + number(d.holeLength) + " m\n";
  return text;
}

std::string labCurrentProfileCsv(const device::Junction& j, const device::CurrentSolution& s) {
  std::string text = headLines(j);
  text += "x [m],psi [V],Ec [eV],Ev [eV],Ei [eV],EFn [eV],EFp [eV],n [m^-3],p [m^-3],E [V/m],R [m^-3 s^-1]\n";
  text += rows({&s.x, &s.psi, &s.ec, &s.ev, &s.ei, &s.efn, &s.efp, &s.n, &s.p, &s.field, &s.recombination});
  text += "# V [V]: " + number(s.voltage) + ", J [A/m^2]: " + number(s.current) + '\n';
  return text;
}


// ---- the pages in words -------------------------------------------------------------------
// Each takes its numbers where its page takes them (the range shown, the states drawn, the
// marker), rounded as the page rounds what it writes (plotNumber).

namespace {

std::string nm(double metres) { return plotNumber(metres * 1e9); }

// The value of a quantity at the first and the last node within the range shown.
std::pair<double, double> ends(const std::vector<double>& x, const std::vector<double>& values, double from, double to) {
  double first = NAN, last = NAN;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i] < from || x[i] > to || !std::isfinite(values[i])) continue;
    if (std::isnan(first)) first = values[i];
    last = values[i];
  }
  return {first, last};
}

// A density in cm⁻³ from m⁻³.
std::string density(double perCubicMetre) {
  return std::isfinite(perCubicMetre) ? plotNumber(perCubicMetre / device::PerCubicCentimetre) : "—";
}

// Each state a page draws, equilibrium first, as "熱平衡状態" or "V = ... V" opening its sentence.
std::string stateSentence(const Drawn& d, std::string_view equilibrium, std::string_view biased,
                          std::initializer_list<std::string_view> values) {
  if (d.voltage == 0) return text::format(equilibrium, values);
  std::vector<std::string_view> withVoltage;
  const std::string voltage = plotNumber(d.voltage);
  withVoltage.push_back(voltage);
  withVoltage.insert(withVoltage.end(), values.begin(), values.end());
  // text::format takes its values as a list: at most five here.
  auto at = [&](std::size_t i) { return i < withVoltage.size() ? withVoltage[i] : std::string_view(); };
  return text::format(biased, {at(0), at(1), at(2), at(3), at(4), at(5)});
}

}  // namespace

std::string describeLabBandPlot(const LabView& v) {
  const auto [from, to] = shownRange(v);
  std::string out = text::format("計算したエネルギーバンド図: Ec、Ev、真性準位 Ei とフェルミ準位を位置 x {0} nm から {1} nm に"
                                 "対して描く（陰極のフェルミ準位を 0 eV、Vbi = {2} V）",
                                 {nm(from), nm(to), plotNumber(v.builtIn)});
  for (const Drawn& d : states(v, true)) {
    const auto [left, right] = ends(*d.x, *d.ec, from, to);
    out += stateSentence(d, "。熱平衡状態: Ec は左端で {0} eV、右端で {1} eV", "。V = {0} V: Ec は左端で {1} eV、右端で {2} eV",
                         {plotNumber(left), plotNumber(right)});
  }
  return out;
}

std::string describeLabCarrierPlot(const LabView& v) {
  const auto [from, to] = shownRange(v);
  std::string out = text::format("キャリア密度とドーピング: 電子密度 n と正孔密度 p を対数目盛で位置 x {0} nm から {1} nm に"
                                 "対して描く（ND = {2} cm⁻³、NA = {3} cm⁻³）",
                                 {nm(from), nm(to), density(v.junction.donorDensity), density(v.junction.acceptorDensity)});
  for (const Drawn& d : states(v, true)) {
    const auto [nLeft, nRight] = ends(*d.x, *d.n, from, to);
    const auto [pLeft, pRight] = ends(*d.x, *d.p, from, to);
    out += stateSentence(d, "。熱平衡状態: 左端で n = {0} cm⁻³、p = {1} cm⁻³、右端で n = {2} cm⁻³、p = {3} cm⁻³",
                         "。V = {0} V: 左端で n = {1} cm⁻³、p = {2} cm⁻³、右端で n = {3} cm⁻³、p = {4} cm⁻³",
                         {density(nLeft), density(pLeft), density(nRight), density(pRight)});
  }
  return out;
}

std::string describeLabProfilePlot(const LabView& v) {
  const auto [from, to] = shownRange(v);
  std::string out = text::format("電荷・電界・電位の厳密解と空乏層近似: 電荷密度 ρ、電界 E、電位 φ を位置 x {0} nm から {1} nm に"
                                 "対して描く",
                                 {nm(from), nm(to)});
  for (const Drawn& d : states(v)) {
    const auto e = approximation(v, d.voltage);
    const std::string approx = e ? plotNumber(e->d.peakField) : "—";
    out += stateSentence(d, "。熱平衡状態: 空乏層幅は厳密解 {0} nm、近似 {1} nm、電界の大きさの最大は厳密解 {2} V/m、近似 {3} V/m",
                         "。V = {0} V: 空乏層幅は厳密解 {1} nm、近似 {2} nm、電界の大きさの最大は厳密解 {3} V/m、近似 {4} V/m",
                         {nm(d.solution->width), e ? nm(e->d.width) : "—", plotNumber(d.solution->peakField), approx});
  }
  return out;
}

std::string describeLabCapacitancePlot(const LabView& v) {
  if (!v.cv || v.cv->points.empty()) return std::string(text::tr("C–V と 1/C²–V: C–V 特性はまだ計算されていない"));
  const device::CvCurve& cv = *v.cv;
  const double toPf = v.area * 1e12;
  std::string out = text::format("C–V と 1/C²–V の厳密解と空乏層近似: 電圧 V（順方向を正）{0} V から {1} V に対して C と 1/C² を描く。"
                                 "厳密解の C は {2} pF から {3} pF へ増える。1/C² が V 軸と交わる点は厳密解 {4} V、"
                                 "近似 Vbi = {5} V、補正 {6} V",
                                 {plotNumber(cv.points.front().voltage), plotNumber(cv.points.back().voltage),
                                  plotNumber(cv.points.front().capacitance * toPf),
                                  plotNumber(cv.points.back().capacitance * toPf), plotNumber(cv.intercept),
                                  plotNumber(cv.depletionIntercept), plotNumber(cv.correctedIntercept)});
  for (const Drawn& d : states(v))
    out += stateSentence(d, "。印: 熱平衡状態で C = {0} pF", "。印: V = {0} V で C = {1} pF",
                         {plotNumber(d.solution->capacitance * toPf)});
  return out;
}

std::string describeLabCurrentPlot(const LabView& v) {
  if (!v.iv || v.iv->points.empty())
    return text::format("電流–電圧特性: {0}",
                        {v.iv && !v.sweepFailure.empty() ? v.sweepFailure : std::string(text::tr("まだ計算されていない"))});
  const device::IvCurve& iv = *v.iv;
  const device::IvPoint &first = iv.points.front(), &last = iv.points.back();
  std::string out = text::format("電流–電圧特性: 電流密度 J を電圧 V（順方向を正）{0} V から {1} V に対して線形目盛と対数目盛で描く。"
                                 "V = {0} V で J = {2}、V = {1} V で J = {3}（理想の式の J0 = {4}）",
                                 {plotNumber(first.voltage), plotNumber(last.voltage), currentText(first.current),
                                  currentText(last.current), currentText(iv.ideal.saturation)});
  const auto m = marker(v);
  if (!m) return out;
  const auto [mv, mj] = *m;
  out += text::format(mv >= 0 ? "。印: 順方向 V = {0} V で J = {1}（理想の式では {2}）"
                              : "。印: 逆方向 V = {0} V で J = {1}（理想の式では {2}）",
                      {plotNumber(mv), currentText(mj), currentText(iv.ideal.current(mv))});
  // The mechanism named where the marker stands, as the page names it.
  if (mv < 0) {
    if (first.voltage < 0 && first.ideal != 0 && std::abs(first.current) > 2 * std::abs(first.ideal))
      out += text::tr("、空乏層での生成電流が理想の式の飽和電流を上回る");
  } else {
    for (const Regime& r : regimes(iv))
      if (mv >= r.from && mv <= r.to) out += text::format("、{0} の領域", {text::tr(r.name)});
  }
  return out;
}

std::string describeLabIdealityPlot(const LabView& v) {
  if (!v.iv || v.iv->points.empty())
    return text::format("理想係数 n(V): {0}",
                        {v.iv && !v.sweepFailure.empty() ? v.sweepFailure : std::string(text::tr("まだ計算されていない"))});
  const device::IvCurve& iv = *v.iv;
  // The points the page draws: from 4·kT/q on.
  std::vector<const device::IvPoint*> shown;
  for (const device::IvPoint& p : iv.points)
    if (p.voltage >= 4 * iv.ideal.thermalVoltage && std::isfinite(p.ideality)) shown.push_back(&p);
  if (shown.empty()) return std::string(text::tr("理想係数 n(V): 順方向の電圧に点がない"));
  double lo = shown.front()->ideality, hi = lo;
  for (const device::IvPoint* p : shown) lo = std::min(lo, p->ideality), hi = std::max(hi, p->ideality);
  std::string out = text::format("理想係数 n(V): 電圧 V {0} V から {1} V に対して n を描く。n は {2} から {3} の間",
                                 {plotNumber(shown.front()->voltage), plotNumber(shown.back()->voltage), plotNumber(lo),
                                  plotNumber(hi)});
  for (const Regime& r : regimes(iv))
    out += text::format("。{0}: {1} V から {2} V", {text::tr(r.name), plotNumber(r.from), plotNumber(r.to)});
  if (const auto m = marker(v); m && m->first > 0) {
    // n at the marker, by straight lines between the points drawn; below 4·kT/q the page
    // marks the voltage with no curve to read.
    std::optional<double> n;
    for (std::size_t i = 1; i < shown.size() && !n; ++i) {
      const device::IvPoint &a = *shown[i - 1], &b = *shown[i];
      if (m->first >= a.voltage && m->first <= b.voltage)
        n = a.ideality + (b.ideality - a.ideality) * (m->first - a.voltage) / (b.voltage - a.voltage);
    }
    out += n ? text::format("。印: V = {0} V で n = {1}", {plotNumber(m->first), plotNumber(*n)})
             : text::format("。印: V = {0} V（この電圧では n を示さない）", {plotNumber(m->first)});
  }
  return out;
}

std::string describeLabMinorityPlot(const LabView& v) {
  if (!v.current) return std::string(text::tr("少数キャリアの分布: この電圧の解がない"));
  const device::CurrentSolution& s = *v.current;
  const device::Junction& j = v.junction;
  const device::IdealDiode ideal = v.iv ? v.iv->ideal : device::IdealDiode{};
  const auto e = approximation(v, s.voltage);
  const double xn = e ? e->left : 0, xp = e ? e->right : 0;
  const double lp = ideal.holeLength > 0 ? ideal.holeLength : 1e-6, ln = ideal.electronLength > 0 ? ideal.electronLength : 1e-6;
  // The minority density at the layer's edge: the nearest node outside it on each side.
  double holes = NAN, electrons = NAN;
  for (std::size_t i = 0; i < s.x.size(); ++i) {
    if (s.x[i] <= xn && s.x[i] < 0) holes = s.p[i];
    if (s.x[i] >= xp && s.x[i] > 0 && std::isnan(electrons)) electrons = s.n[i];
  }
  const std::string voltage = plotNumber(s.voltage);
  switch (j.analysis) {
    case device::Analysis::Pn:
      return text::format("少数キャリアの分布: V = {0} V で中性領域の少数キャリア密度を対数目盛で位置 x に対して描く。"
                          "空乏層の端で n 形側の正孔 {1} cm⁻³、p 形側の電子 {2} cm⁻³、拡散長 Lp = {3} µm、Ln = {4} µm",
                          {voltage, density(holes), density(electrons), plotNumber(lp * 1e6), plotNumber(ln * 1e6)});
    case device::Analysis::MetalN:
      return text::format("少数キャリアの分布: V = {0} V で n 形半導体の中性領域の正孔密度を対数目盛で位置 x に対して描く。"
                          "空乏層の端で {1} cm⁻³、拡散長 Lp = {2} µm",
                          {voltage, density(holes), plotNumber(lp * 1e6)});
    case device::Analysis::MetalP:
      return text::format("少数キャリアの分布: V = {0} V で p 形半導体の中性領域の電子密度を対数目盛で位置 x に対して描く。"
                          "空乏層の端で {1} cm⁻³、拡散長 Ln = {2} µm",
                          {voltage, density(electrons), plotNumber(ln * 1e6)});
  }
  return {};
}

}  // namespace plot
