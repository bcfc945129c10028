// The computed band diagram: Ec, Ev, the intrinsic level Ei and the Fermi level (under a
// voltage the quasi-Fermi levels EFn and EFp, from the drift–diffusion solution when there is
// one), energies in eV from the cathode's Fermi level, with the depletion approximation's
// edges marked. Its picture and its words; its row is in plot/LabPages.cpp.
#include "plot/lab/Common.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plot/Svg.h"
#include "text/Language.h"

namespace plot::lab {

namespace {

// A line's name at its left end, above Ec and below Ev as they have always been drawn; where
// that box meets a name already placed (two states' bands close together: reverse bias, a hot
// or a narrow-gap junction), the other side of the line, then its right end, each first where
// no other line runs through it; left out when none is free of names, since a name on another
// reads as neither.
void nameLine(Document& doc, const Frame& f, const Points& line, std::string_view name, bool above,
              std::string_view colour, std::vector<Box>& placed, const std::vector<Points>& lines) {
  if (line.empty()) return;
  const double w = textWidth(name);
  auto beside = [&](const std::pair<double, double>& end, bool atLeft, bool up) {
    const double x0 = atLeft ? end.first + 4 : end.first - 4 - w;
    return Box{x0, x0 + w, end.second + (up ? -4.0 : 14.0)};
  };
  const Box candidates[] = {beside(line.front(), true, above), beside(line.front(), true, !above),
                            beside(line.back(), false, above), beside(line.back(), false, !above)};
  for (const bool clear : {true, false})
    for (std::size_t i = 0; i < std::size(candidates); ++i) {
      const Box& b = candidates[i];
      if (b.y - FontSize < f.top || b.y > f.bottom || b.x0 < f.left || b.x1 > f.right) continue;
      if (std::any_of(placed.begin(), placed.end(), [&](const Box& p) { return overlap(b, p); })) continue;
      // The first choice, where names have always stood, is kept even where a line passes.
      if (clear && i > 0 && std::any_of(lines.begin(), lines.end(), [&](const Points& l) { return crosses(l, b); }))
        continue;
      placed.push_back(b);
      if (i < 2) doc.text(b.x0, b.y, name, Anchor::Start, colour);
      else doc.text(b.x1, b.y, name, Anchor::End, colour);
      return;
    }
}

}  // namespace

std::string bandPlot(const LabView& v, int width, int height) {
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
  }
  std::vector<Points> drawnLines;
  for (const auto& [d, c] : curves)
    for (const Points& p : c) drawnLines.push_back(toPixels(f, p));
  // The contacts where they lie off the picture, then the names beside the lines, equilibrium
  // first, each where its box meets no other's.
  std::vector<Box> placed = markContacts(doc, f, v, from, to, drawnLines);
  for (const auto& [d, c] : curves) {
    nameLine(doc, f, toPixels(f, c[0]), "Ec", true, d.colour, placed, drawnLines);
    nameLine(doc, f, toPixels(f, c[1]), "Ev", false, d.colour, placed, drawnLines);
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

std::string describeBandPlot(const LabView& v) {
  const auto [from, to] = shownRange(v);
  std::string out = text::format("計算したエネルギーバンド図: Ec、Ev、真性準位 Ei とフェルミ準位を位置 x {0} nm から {1} nm に"
                                 "対して描く（陰極のフェルミ準位を 0 eV、Vbi = {2} V）",
                                 {nm(from), nm(to), plotNumber(v.builtIn)});
  for (const Drawn& d : states(v, true)) {
    const auto [left, right] = ends(*d.x, *d.ec, from, to);
    out += stateSentence(d, "。熱平衡状態: Ec は左端で {0} eV、右端で {1} eV", "。V = {0} V: Ec は左端で {1} eV、右端で {2} eV",
                         {plotNumber(left), plotNumber(right)});
  }
  return out + contactWords(v, from, to);
}

}  // namespace plot::lab
