// The local ideality factor n(V) of the computed curve, with the regimes named where they
// show. Its picture and its words; its row is in plot/LabPages.cpp.
#include "plot/lab/Common.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "plot/Svg.h"
#include "plot/lab/Regimes.h"
#include "text/Language.h"

namespace plot::lab {

std::string idealityPlot(const LabView& v, int width, int height) {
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
  // Each regime as a bracket under the curve with its name centred on it (inside the frame), on
  // the lowest of three rows where the name, with 3 px of air either side, meets none placed
  // before; with no such row, left out.
  std::vector<Box> placed;
  for (const Regime& r : regimes(iv)) {
    const double w = textWidth(r.name);
    const double x0 = std::clamp(f.px((r.from + r.to) / 2) - w / 2, f.left + 2, f.right - 2 - w);
    for (int row = 0; row < 3; ++row) {
      const double y = f.bottom - 12 - 16 * row;
      const Box b{x0 - 3, x0 + w + 3, y};
      if (std::any_of(placed.begin(), placed.end(), [&](const Box& p) { return overlap(p, b); })) continue;
      placed.push_back(b);
      doc.line(f.px(r.from), y + 4, f.px(r.to), y + 4, FitColour, 2);
      doc.text(x0 + w / 2, y, r.name, Anchor::Middle, FitColour);
      break;
    }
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

std::string describeIdealityPlot(const LabView& v) {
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

}  // namespace plot::lab
