// I–V on a linear and a logarithmic scale, computed and ideal, with a marker at the applied
// voltage, and the ideal law with its inputs under the plots. Its picture and its words; its
// row is in plot/LabPages.cpp.
#include "plot/lab/Common.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device/Constants.h"
#include "plot/Svg.h"
#include "plot/lab/Regimes.h"
#include "text/Language.h"

namespace plot::lab {

namespace {

// Current densities are shown per square centimetre, as the textbooks print them.
constexpr double PerSquareCentimetre = 1e4;  // A/m² in one A/cm²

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

}  // namespace

std::string currentPlot(const LabView& v, int width, int height) {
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
  // The names of the regimes in the empty corner above the rising curve, each within its own
  // voltages' side of 0 V (from `lo` to `hi` in pixels) and kept clear of those placed before
  // it (moved down a line at a time), all inside the frame; a name with no room is left out.
  std::vector<Box> placed;
  auto name = [&](double x, double y, const std::string& text, Anchor anchor, double lo, double hi) {
    const double w = textWidth(text);
    lo = std::max(lo, lg.left + 4);
    hi = std::min(hi, lg.right - 4);
    if (hi - lo < w) return;
    double x0 = anchor == Anchor::End ? x - w : x;
    x0 = std::clamp(x0, lo, hi - w);
    y = std::clamp(y, lg.top + 14, lg.bottom - 4);
    const auto clash = [&](double at) {
      for (const Box& b : placed)
        if (x0 < b.x1 && x0 + w > b.x0 && std::abs(at - b.y) < 15) return true;
      return false;
    };
    while (clash(y) && y + 16 <= lg.bottom - 4) y += 16;
    if (clash(y)) return;
    placed.push_back({x0, x0 + w, y});
    doc.text(x0, y, text, Anchor::Start, FitColour);
  };
  const double zero = lg.px(std::clamp(0.0, lg.x.lo, lg.x.hi));
  // Reverse: generation in the depletion layer draws more than the ideal law's saturation;
  // named just above the reverse curve's start, left of 0 V.
  const device::IvPoint& first = iv.points.front();
  // A name stands only beside a curve the frame shows: a current below its sixteen decades (a
  // wide gap's reverse current, its low forward bias) is named nowhere, not at the frame's foot.
  const auto shown = [&](double ampsPerSquareMetre) {
    return ampsPerSquareMetre != 0 && std::log10(std::abs(ampsPerSquareMetre) / PerSquareCentimetre) >= lg.y.lo;
  };
  if (first.voltage < 0 && first.ideal != 0 && std::abs(first.current) > 2 * std::abs(first.ideal) &&
      shown(first.current)) {
    const double e = std::log10(std::abs(first.current) / PerSquareCentimetre);
    name(lg.px(first.voltage) + 4, lg.py(std::clamp(e, lg.y.lo, lg.y.hi)) - 8, std::string(text::tr("逆方向：空乏層での生成電流")),
         Anchor::Start, lg.left, zero - 4);
  }
  for (const Regime& r : regimes(iv)) {
    const double mid = (r.from + r.to) / 2;
    if (const auto j = currentAt(iv, mid); j && *j > 0 && shown(*j))
      name(lg.px(mid) - 4, lg.py(std::log10(*j / PerSquareCentimetre)) - 10, r.name, Anchor::End, zero + 4, lg.right);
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

std::string describeCurrentPlot(const LabView& v) {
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

}  // namespace plot::lab
