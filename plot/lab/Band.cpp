// The computed band diagram: Ec, Ev, the intrinsic level Ei and the Fermi level (under a
// voltage the quasi-Fermi levels EFn and EFp, from the drift–diffusion solution when there is
// one), energies in eV from the cathode's Fermi level, with the depletion approximation's
// edges marked. Its picture and its words; its row is in plot/LabPages.cpp.
#include "plot/lab/Common.h"

#include <string>
#include <utility>
#include <vector>

#include "plot/Svg.h"
#include "text/Language.h"

namespace plot::lab {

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
  return out;
}

}  // namespace plot::lab
