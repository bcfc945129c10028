// n(x) and p(x) with the doping NA and ND, on a logarithmic scale in cm⁻³ (under a voltage
// the drift–diffusion solution's when there is one). Its picture and its words; its row is in
// plot/LabPages.cpp.
#include "plot/lab/Common.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "plot/Svg.h"
#include "text/Language.h"

namespace plot::lab {

std::string carrierPlot(const LabView& v, int width, int height) {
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
  std::vector<Points> drawnLines;
  for (const auto& [d, c] : curves)
    for (const Points* data : {&c.first, &c.second})
      for (Points& piece : aboveFloor(f, *data)) drawnLines.push_back(std::move(piece));
  drawnLines.push_back(toPixels(f, doping(true)));
  drawnLines.push_back(toPixels(f, doping(false)));
  markContacts(doc, f, v, from, to, drawnLines);
  notes(doc, f, v, text::tr("実線 n（電子）　破線 p（正孔）　緑の破線 ND, NA"), true);
  return doc.finish();
}

std::string describeCarrierPlot(const LabView& v) {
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
  return out + contactWords(v, from, to);
}

}  // namespace plot::lab
