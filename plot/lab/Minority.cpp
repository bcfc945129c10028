// The minority carriers in the neutral regions at the applied voltage, on a logarithmic scale
// over some diffusion lengths in µm, computed and the long-base ideal profile. Its picture and
// its words; its row is in plot/LabPages.cpp.
#include "plot/lab/Common.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "device/Constants.h"
#include "device/DriftDiffusion.h"
#include "device/Materials.h"
#include "plot/LabCsv.h"
#include "plot/Svg.h"
#include "text/Language.h"

namespace plot::lab {

namespace {

// What the minority carriers a metal injects carry of the current, from the solution's parts:
// under forward bias the share (as a percentage), otherwise that none are injected.
// The part of the device the page shows: four diffusion lengths beyond each edge of the
// approximation's layer at the solution's voltage (none beyond Vbi, where the layer is gone),
// within the device solved.
struct Shown {
  double xn, xp;  // the edges, m
  double lp, ln;  // the diffusion lengths drawn, m
  double from, to;
};
Shown shown(const LabView& v) {
  const device::CurrentSolution& s = *v.current;
  const device::IdealDiode ideal = v.iv ? v.iv->ideal : device::IdealDiode{};
  const auto e = approximation(v, s.voltage);
  const double xn = e ? e->left : 0, xp = e ? e->right : 0;
  const double lp = ideal.holeLength > 0 ? ideal.holeLength : 1e-6, ln = ideal.electronLength > 0 ? ideal.electronLength : 1e-6;
  double from = v.junction.analysis == device::Analysis::MetalP ? 0 : xn - 4 * lp;
  double to = v.junction.analysis == device::Analysis::MetalN ? 0 : xp + 4 * ln;
  from = std::max(from, s.x.front());
  to = std::min(to, s.x.back());
  return {xn, xp, lp, ln, from, to};
}

std::string injectionWords(const device::CurrentSolution& s, const device::Junction& j) {
  const device::CurrentParts parts = device::currentParts(s, j);
  if (!(s.voltage > 0 && s.current > 0 && currentResolved(s.current, s.voltage, device::currentSpread(s))))
    return std::string(text::tr("順方向でないので金属から少数キャリアは注入されない"));
  const double share = parts.injection / s.current;
  return text::format(share < 0.5 ? "注入された少数キャリアは電流の {0} %（残りは熱電子放出）"
                                  : "電流の {0} % は金属から注入された少数キャリア（放出より多い）",
                      {plotNumber(100 * share)});
}

}  // namespace

std::string minorityPlot(const LabView& v, int width, int height) {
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
  const auto [xn, xp, lp, ln, from, to] = shown(v);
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
    doc.text(f.left, y += 16, injectionWords(s, j));
    const bool onN = j.analysis == device::Analysis::MetalN;
    doc.text(f.left, y += 16,
             text::format("緑：端から拡散長 {0} = {1} µm", {onN ? "Lp" : "Ln", plotNumber((onN ? lp : ln) * 1e6)}));
  }
  return doc.finish();
}

std::string describeMinorityPlot(const LabView& v) {
  if (!v.current) return std::string(text::tr("少数キャリアの分布: この電圧の解がない"));
  const device::CurrentSolution& s = *v.current;
  const device::Junction& j = v.junction;
  const auto [xn, xp, lp, ln, from, to] = shown(v);
  // The minority density at the layer's edge: the nearest node outside it on each side.
  double holes = NAN, electrons = NAN;
  for (std::size_t i = 0; i < s.x.size(); ++i) {
    if (s.x[i] <= xn && s.x[i] < 0) holes = s.p[i];
    if (s.x[i] >= xp && s.x[i] > 0 && std::isnan(electrons)) electrons = s.n[i];
  }
  const std::string voltage = plotNumber(s.voltage);
  const std::string contacts = contactWords(v, from, to);
  switch (j.analysis) {
    case device::Analysis::Pn:
      return text::format("少数キャリアの分布: V = {0} V で中性領域の少数キャリア密度を対数目盛で位置 x に対して描く。"
                          "空乏層の端で n 形側の正孔 {1} cm⁻³、p 形側の電子 {2} cm⁻³、拡散長 Lp = {3} µm、Ln = {4} µm",
                          {voltage, density(holes), density(electrons), plotNumber(lp * 1e6), plotNumber(ln * 1e6)}) +
             contacts;
    case device::Analysis::MetalN:
      return text::format("少数キャリアの分布: V = {0} V で n 形半導体の中性領域の正孔密度を対数目盛で位置 x に対して描く。"
                          "空乏層の端で {1} cm⁻³、拡散長 Lp = {2} µm",
                          {voltage, density(holes), plotNumber(lp * 1e6)}) +
             contacts;
    case device::Analysis::MetalP:
      return text::format("少数キャリアの分布: V = {0} V で p 形半導体の中性領域の電子密度を対数目盛で位置 x に対して描く。"
                          "空乏層の端で {1} cm⁻³、拡散長 Ln = {2} µm",
                          {voltage, density(electrons), plotNumber(ln * 1e6)}) +
             contacts;
  }
  return {};
}

}  // namespace plot::lab
