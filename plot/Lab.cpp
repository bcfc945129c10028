// The lab's pages. The exact curves are the solver's nodes as they are; the approximation's are
// formed here from its closed formulas (device/Junction.h), so that a student sees both on the
// same axes and where they part.
#include "plot/Lab.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "device/Constants.h"
#include "device/Materials.h"
#include "plot/Svg.h"

namespace plot {

namespace {

using Points = std::vector<std::pair<double, double>>;

constexpr std::string_view ApproxColour = "#606060";
constexpr std::string_view CorrectedColour = "#008000";

bool isPn(const LabView& v) { return v.junction.analysis == device::Analysis::Pn; }

// The states a page draws, equilibrium first.
struct Drawn {
  const device::Solution* solution;
  std::string_view colour;
};

std::vector<Drawn> states(const LabView& v) {
  std::vector<Drawn> drawn;
  if (v.equilibrium) drawn.push_back({v.equilibrium, Black});
  if (v.biased) drawn.push_back({v.biased, Red});
  return drawn;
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
    if (const auto e = approximation(v, d.solution->voltage)) {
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
Points curve(const device::Solution& s, const std::vector<double>& values, double from, double to,
             double scale = 1) {
  Points points;
  for (std::size_t i = 0; i < s.x.size(); ++i)
    if (s.x[i] >= from && s.x[i] <= to && std::isfinite(values[i])) points.emplace_back(s.x[i] * 1e9, values[i] * scale);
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
    case device::Analysis::Pn: return left ? "← n 形半導体" : "p 形半導体 →";
    case device::Analysis::MetalN: return left ? "← n 形半導体" : "金属 →";
    case device::Analysis::MetalP: return left ? "← 金属" : "p 形半導体 →";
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

// Under a single plot: the x axis's notes, what the lines are, and the two states' colours.
void notes(Document& doc, const Frame& f, const LabView& v, std::string_view lines) {
  xAxisNotes(doc, f, v);
  double y = doc.height() - 50.0;
  doc.text(f.left, y, lines);
  y += 16;
  doc.text(f.left, y, "灰色の破線は空乏層近似の端");
  y += 16;
  doc.text(f.left, y, "● 熱平衡状態 V = 0 V", Anchor::Start, Black);
  if (v.biased) doc.text(f.left + 170, y, "● 電圧印加状態 V = " + voltageText(v.biased->voltage), Anchor::Start, Red);
}

std::string format(const char* pattern, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

// Numbers in the CSV: enough digits to read a value back to its double's neighbourhood.
std::string number(double value) { return format("%.9g", value); }

std::string headLines(const device::Junction& j) {
  return "# Vbi = " + format("%.6g", device::builtInPotential(j)) + " V\n# ni = " +
         format("%.6g", device::intrinsicDensity(j.material, j.temperature) / device::PerCubicCentimetre) +
         " cm^-3\n";
}

}  // namespace

std::string labProfileCsv(const device::Junction& j, const device::Solution& s, double area) {
  std::string text = headLines(j);
  text += "x [m],psi [V],Ec [eV],Ev [eV],Ei [eV],EFn [eV],EFp [eV],n [m^-3],p [m^-3],rho [C/m^3],E [V/m]\n";
  for (std::size_t i = 0; i < s.x.size(); ++i) {
    for (const std::vector<double>* column :
         {&s.x, &s.psi, &s.ec, &s.ev, &s.ei, &s.efn, &s.efp, &s.n, &s.p, &s.rho, &s.field}) {
      if (column != &s.x) text += ',';
      text += number((*column)[i]);
    }
    text += '\n';
  }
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
  doc.title("計算したエネルギーバンド図");
  const auto [shownFrom, shownTo] = shownRange(v);
  const double from = shownFrom, to = shownTo;
  double lo = 0, hi = 0;
  std::vector<std::pair<Drawn, std::vector<Points>>> curves;
  for (const Drawn& d : states(v)) {
    const device::Solution& s = *d.solution;
    std::vector<Points> c{curve(s, s.ec, from, to), curve(s, s.ev, from, to), curve(s, s.ei, from, to),
                          curve(s, s.efn, from, to), curve(s, s.efp, from, to)};
    for (const Points& p : c) extent(p, lo, hi);
    curves.push_back({d, std::move(c)});
  }
  const Frame f{76, 48, width - 24.0, height - 102.0, niceTicks(from * 1e9, to * 1e9, 6), niceTicks(lo, hi, 5)};
  f.draw(doc, "E [eV]（陰極のフェルミ準位を 0 eV）", true);
  for (const Drawn& d : states(v)) markEdges(doc, f, v, d.solution->voltage);
  for (const auto& [d, c] : curves) {
    doc.polyline(toPixels(f, c[0]), d.colour);        // Ec
    doc.polyline(toPixels(f, c[1]), d.colour);        // Ev
    doc.polyline(toPixels(f, c[2]), d.colour, 1, true);  // Ei
    doc.polyline(toPixels(f, c[3]), d.colour, 1.5, true);  // EFn
    // Apart from EFn only where a voltage splits them.
    if (d.solution->voltage != 0) doc.polyline(toPixels(f, c[4]), d.colour, 1.5, true);
    // The names at the left end of each line.
    if (!c[0].empty()) {
      const double x = f.px(c[0].front().first) + 4;
      doc.text(x, f.py(c[0].front().second) - 4, "Ec", Anchor::Start, d.colour);
      doc.text(x, f.py(c[1].front().second) + 14, "Ev", Anchor::Start, d.colour);
    }
  }
  if (v.junction.analysis != device::Analysis::Pn) {
    // The metal's Fermi level, flat on its side of the contact.
    for (const Drawn& d : states(v)) {
      const bool metalRight = v.junction.analysis == device::Analysis::MetalN;
      const double level = metalRight ? -d.solution->voltage : 0.0;  // the anode is the metal of metal/n
      const double x0 = metalRight ? 0 : from * 1e9, x1 = metalRight ? to * 1e9 : 0;
      doc.line(f.px(x0), f.py(level), f.px(x1), f.py(level), d.colour, 1.5);
    }
  }
  notes(doc, f, v, "実線 Ec, Ev　点線 Ei　破線 EF（電圧印加中は EFn, EFp）");
  return doc.finish();
}

std::string labCarrierPlot(const LabView& v, int width, int height) {
  Document doc(width, height);
  doc.title("キャリア密度とドーピング");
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
  for (const Drawn& d : states(v)) {
    const device::Solution& s = *d.solution;
    std::pair<Points, Points> c{curve(s, logs(s.n), from, to), curve(s, logs(s.p), from, to)};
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
  lo = std::max(std::floor(lo), std::ceil(hi) - 20);
  Ticks yTicks;
  yTicks.lo = lo;
  yTicks.hi = std::ceil(hi) + 1;
  yTicks.logarithmic = true;
  const int step = static_cast<int>(std::ceil((yTicks.hi - yTicks.lo) / 6));
  for (double e = yTicks.lo; e <= yTicks.hi; e += std::max(step, 1)) yTicks.values.push_back(e);
  const Frame f{76, 48, width - 24.0, height - 102.0, niceTicks(from * 1e9, to * 1e9, 6), yTicks};
  f.draw(doc, "密度 [cm⁻³]（対数目盛）", true);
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
  for (const Drawn& d : states(v)) markEdges(doc, f, v, d.solution->voltage);
  for (const auto& [d, c] : curves) {
    for (const Points& piece : aboveFloor(f, c.first))
      if (piece.size() > 1) doc.polyline(piece, d.colour);
    for (const Points& piece : aboveFloor(f, c.second))
      if (piece.size() > 1) doc.polyline(piece, d.colour, 1.5, true);
  }
  notes(doc, f, v, "実線 n（電子）　破線 p（正孔）　緑の破線 ND, NA");
  return doc.finish();
}

std::string labProfilePlot(const LabView& v, int width, int height) {
  Document doc(width, height);
  doc.title("電荷・電界・電位：厳密解と空乏層近似");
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
  Panel panels[3] = {{"ρ(x) [C/m³]（電荷密度）", {}, 0, 0},
                     {"E(x) [V/m]（電界、+x 向きを正）", {}, 0, 0},
                     {std::string("φ(x) [V]（電位、") + (kind == device::Analysis::MetalN ? "金属の表面" : "右側の中性領域") + "を 0 V）",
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
      Points ex = curve(s, *exact[k], from, to), ap;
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
  doc.text(left, y, "実線は厳密解、破線は空乏層近似。黒は熱平衡状態");
  if (v.biased) doc.text(left + 300, y, "赤は V = " + voltageText(v.biased->voltage), Anchor::Start, Red);
  return doc.finish();
}

std::string labCapacitancePlot(const LabView& v, int width, int height) {
  Document doc(width, height);
  doc.title("C–V と 1/C²–V：厳密解と空乏層近似");
  if (!v.cv || v.cv->points.empty()) {
    doc.text(width / 2.0, height / 2.0, "C–V 特性はまだ計算されていません", Anchor::Middle);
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
    if (d.solution->voltage >= c.x.lo && d.solution->voltage <= c.x.hi && c0 <= c.y.hi)
      doc.dot(c.px(d.solution->voltage), c.py(c0), 4, d.colour);
  }
  doc.text((left + right) / 2, i.bottom + 32, "V [V]（順方向を正とする）", Anchor::Middle);
  double y = height - 50.0;
  doc.text(left, y, "青：厳密解　灰色の破線：空乏層近似　緑の破線：すそ野の補正つき");
  y += 16;
  doc.text(left, y, "1/C² が V 軸と交わる点：厳密解 " + voltageText(cv.intercept) + "、近似 Vbi = " +
                        voltageText(cv.depletionIntercept));
  y += 16;
  // A pn junction has a majority-carrier tail on each side; a contact's metal has none.
  doc.text(left, y, std::string(isPn(v) ? "補正 Vbi − 2kT/q = " : "補正 Vbi − kT/q = ") +
                        voltageText(cv.correctedIntercept) + (isPn(v) ? "（両側の多数キャリアのすそ野の分）" : "（半導体側のすそ野の分）"));
  return doc.finish();
}

}  // namespace plot
