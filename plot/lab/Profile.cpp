// ρ, E and φ of the exact solution with the depletion approximation's overlaid (dashed). Its
// picture and its words; its row is in plot/LabPages.cpp.
#include "plot/lab/Common.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device/Constants.h"
#include "plot/Svg.h"
#include "text/Language.h"

namespace plot::lab {

std::string profilePlot(const LabView& v, int width, int height) {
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

std::string describeProfilePlot(const LabView& v) {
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
  return out + contactWords(v, from, to);
}

}  // namespace plot::lab
