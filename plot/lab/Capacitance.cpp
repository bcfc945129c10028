// C–V and 1/C²–V, exact and approximate, with where each 1/C² line meets the voltage axis. Its
// picture and its words; its row is in plot/LabPages.cpp.
#include "plot/lab/Common.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "device/Constants.h"
#include "plot/Svg.h"
#include "text/Language.h"

namespace plot {

std::string exactIntercept(const device::CvCurve& cv) {
  switch (cv.fit) {
    case device::FitQuality::Fitted: return lab::voltageText(cv.intercept);
    case device::FitQuality::TooFewPoints: return std::string(text::tr("なし（V ≤ 0 の点が 2 つ未満）"));
    case device::FitQuality::Flat: return std::string(text::tr("なし（1/C² が一定）"));
    case device::FitQuality::Intrinsic: return std::string(text::tr("意味なし（ほぼ真性）"));
    case device::FitQuality::Scattered:
      return text::format("意味なし（直線から {0} % ずれる）", {plotNumber(100 * cv.fitScatter)});
    case device::FitQuality::OutOfRange:
      return std::string(text::tr("意味なし（0〜2Vbi の外）"));
  }
  return {};
}

}  // namespace plot

namespace plot::lab {
namespace {

// The same verdict in a word, for the page's line, which has no room for the reason (the
// page's description, the memo and the CSV give it).
std::string exactInterceptWord(const device::CvCurve& cv) {
  switch (cv.fit) {
    case device::FitQuality::Fitted: return voltageText(cv.intercept);
    case device::FitQuality::TooFewPoints:
    case device::FitQuality::Flat: return std::string(text::tr("なし"));
    default: return std::string(text::tr("意味なし"));
  }
}

}  // namespace

std::string capacitancePlot(const LabView& v, int width, int height) {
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
    if (std::isfinite(at) && (colour != SweepColour || cv.fit == device::FitQuality::Fitted) && at >= i.x.lo && at <= i.x.hi) doc.dot(i.px(at), i.py(0), 4, colour);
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
                                 {exactInterceptWord(cv), voltageText(cv.depletionIntercept)}));
  y += 16;
  // A pn junction has a majority-carrier tail on each side; a contact's metal has none.
  doc.text(left, y, text::format(isPn(v) ? "補正 Vbi − 2kT/q = {0}（両側の多数キャリアのすそ野の分）"
                                         : "補正 Vbi − kT/q = {0}（半導体側のすそ野の分）",
                                 {voltageText(cv.correctedIntercept)}));
  return doc.finish();
}

namespace {

// How the exact C goes over the sweep, in a sentence: that it rises, as a narrowing layer's
// does; or, where the bands barely bend, that it falls on the way and why.
std::string exactTrend(const LabView& v) {
  const device::CvCurve& cv = *v.cv;
  const double toPf = v.area * 1e12;
  const std::string first = plotNumber(cv.points.front().capacitance * toPf),
                    last = plotNumber(cv.points.back().capacitance * toPf);
  const bool rises = std::is_sorted(cv.points.begin(), cv.points.end(), [](const device::CvPoint& a, const device::CvPoint& b) {
    return a.capacitance < b.capacitance;
  });
  if (rises) return text::format("厳密解の C は {0} pF から {1} pF へ増える", {first, last});
  if (device::capacitanceMayFall(v.builtIn, device::thermalVoltage(v.junction.temperature)))
    return text::format("厳密解の C は {0} pF から {1} pF へ変わり、途中で減る（Vbi が 2kT/q より小さく、"
                        "バンドの曲がりがキャリアの熱エネルギーに満たない：空になった層はなく、C は自由キャリアそのものの応答）",
                        {first, last});
  return text::format("厳密解の C は {0} pF から {1} pF へ変わり、途中で減る", {first, last});
}

}  // namespace

std::string describeCapacitancePlot(const LabView& v) {
  if (!v.cv || v.cv->points.empty()) return std::string(text::tr("C–V と 1/C²–V: C–V 特性はまだ計算されていない"));
  const device::CvCurve& cv = *v.cv;
  const double toPf = v.area * 1e12;
  std::string out =
      cv.fit != device::FitQuality::Fitted
          ? text::format("C–V と 1/C²–V の厳密解と空乏層近似: 電圧 V（順方向を正）{0} V から {1} V に対して C と 1/C² を描く。"
                         "{2}。1/C² が V 軸と交わる点は近似 Vbi = {3} V、補正 {4} V。厳密解の直線は{5}",
                         {plotNumber(cv.points.front().voltage), plotNumber(cv.points.back().voltage), exactTrend(v),
                          plotNumber(cv.depletionIntercept), plotNumber(cv.correctedIntercept), exactIntercept(cv)})
          : text::format("C–V と 1/C²–V の厳密解と空乏層近似: 電圧 V（順方向を正）{0} V から {1} V に対して C と 1/C² を描く。"
                         "{2}。1/C² が V 軸と交わる点は厳密解 {3} V、近似 Vbi = {4} V、補正 {5} V",
                         {plotNumber(cv.points.front().voltage), plotNumber(cv.points.back().voltage), exactTrend(v),
                          plotNumber(cv.intercept), plotNumber(cv.depletionIntercept), plotNumber(cv.correctedIntercept)});
  for (const Drawn& d : states(v))
    out += stateSentence(d, "。印: 熱平衡状態で C = {0} pF", "。印: V = {0} V で C = {1} pF",
                         {plotNumber(d.solution->capacitance * toPf)});
  return out;
}

}  // namespace plot::lab
