// I–V on a linear and a logarithmic scale, computed and ideal, with a marker at the applied
// voltage, and the ideal law with its inputs under the plots. Its picture and its words; its
// row is in plot/LabPages.cpp.
#include "plot/lab/Current.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device/Constants.h"
#include "plot/LabCsv.h"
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

// A computed J as the words say it: its value, or where the solution does not resolve it (cold
// reverse bias: jn + jp differs from cell to cell by more than J, its sign at random) the bound
// below which it lies, never rounding's digits as a value.
std::string computedText(double current, double voltage, double spread) {
  if (currentResolved(current, voltage, spread)) return currentText(current);
  return text::format("分解能以下（< {0}）", {currentText(spread / ResolvedShare)});
}

std::string markerText(const LabView& v, double voltage, double current) {
  return computedText(current, voltage, v.current ? device::currentSpread(*v.current) : 0);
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

// The page's two frames and what is drawn in them, computed once for the picture and its layout.
struct Laid {
  Frame lin, lg;
  Points linear, linearIdeal;
  // The logarithmic frame's pieces and names.
  CurrentLayout layout;
};

// Whether a name's box keeps clear of everything laid out before it: the other names, the
// curves, the marker's dot and the tick labels.
bool clear(const CurrentLayout& l, const Box& b) {
  for (const CurrentLayout::Name& n : l.names)
    if (overlap(n.box, b) || crosses(n.leader, b)) return false;
  for (const Box& t : l.ticks)
    if (overlap(t, b)) return false;
  for (const std::vector<Points>* curves : {&l.computed, &l.ideal})
    for (const Points& c : *curves)
      if (crosses(c, b)) return false;
  return !(l.marker && covers(b, l.marker->first, l.marker->second, MarkerRadius));
}

// How far a point lies from a segment (pixels).
double distance(const Points& segment, const std::pair<double, double>& p) {
  const auto [ax, ay] = segment[0];
  const auto [bx, by] = segment[1];
  const double dx = bx - ax, dy = by - ay, squared = dx * dx + dy * dy;
  const double t = squared > 0 ? std::clamp(((p.first - ax) * dx + (p.second - ay) * dy) / squared, 0.0, 1.0) : 0;
  return std::hypot(p.first - (ax + t * dx), p.second - (ay + t * dy));
}

Laid lay(const LabView& v, int width, int height) {
  const device::IvCurve& iv = *v.iv;
  Points logs, logsIdeal;
  Points linear, linearIdeal;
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
  const double t2 = top + panelHeight + gap;
  // Sixteen decades at the most below the highest current: the reverse current of a wide-gap
  // material lies further down than anything a meter reads.
  const Frame lg{left, t2, right, t2 + panelHeight, xTicks,
                 decades(std::max(std::floor(logLo), std::ceil(logHi) - 16), std::ceil(logHi))};
  Laid out{lin, lg, std::move(linear), std::move(linearIdeal), {}};
  CurrentLayout& l = out.layout;
  for (const Points& piece : aboveFloor(lg, logsIdeal))
    if (piece.size() > 1) l.ideal.push_back(piece);
  for (const Points& piece : aboveFloor(lg, logs))
    if (piece.size() > 1) l.computed.push_back(piece);
  l.ticks = tickBoxes(lg, true);
  if (const auto m = marker(v)) {
    const auto [mv, mj] = *m;
    if (mv >= from && mv <= to && mj != 0) {
      const double e = std::log10(std::abs(mj) / PerSquareCentimetre);
      if (e >= lg.y.lo) l.marker = std::pair{lg.px(mv), lg.py(std::min(e, lg.y.hi))};
    }
  }
  // The names of the regimes in the empty corner above the rising curve, each within its own
  // voltages' side of 0 V (from `lo` to `hi` in pixels), all inside the frame. Where that box
  // meets a name placed before it, moved down a line at a time; where it meets a curve, the
  // marker or a tick label as well, the nearest free place beside where it would stand (4 px
  // steps up or down, 8 px to either side); a name with no room is left out.
  //
  // A regime's name with no room there, or wider than its side of 0 V (the forward curve of a
  // wide gap, or of a contact's sweep, rises across a narrow strip right of 0 V), stands in the
  // nearest free place of the frame from which a thin line leads to its stretch, `target`
  // (pixels), crossing neither the computed curve (the ideal law's dashes it may) nor a name or
  // a line placed before it.
  auto name = [&](double x, double y, const std::string& text, Anchor anchor, double lo, double hi,
                  std::optional<std::pair<double, double>> target) {
    const double w = textWidth(text);
    lo = std::max(lo, lg.left + 4);
    hi = std::min(hi, lg.right - 4);
    const double yTop = lg.top + 14, yBottom = lg.bottom - 4;
    y = std::clamp(y, yTop, yBottom);
    const auto at = [&](double left, double baseline) { return Box{left, left + w, baseline}; };
    struct Place {
      double cost;
      Box box;
    };
    std::vector<Place> places;
    // Beside its stretch where its side of 0 V is wide enough for it.
    if (hi - lo >= w) {
      const double x0 = std::clamp(anchor == Anchor::End ? x - w : x, lo, hi - w);
      for (double down = y; down <= yBottom; down += 16) {
        const Box b = at(x0, down);
        if (std::none_of(l.names.begin(), l.names.end(), [&](const CurrentLayout::Name& n) { return overlap(n.box, b); })) {
          if (clear(l, b)) return l.names.push_back({b, text});
          break;
        }
      }
      // Up to the name's own width to either side, so that it still overlaps where it would
      // stand, and some five decades up or down: further off it would name another stretch.
      constexpr double Reach = 64;
      for (double dx = -w; dx <= w; dx += 8) {
        const double left = x0 + dx;
        if (left < lo || left + w > hi) continue;
        for (double baseline = std::max(yTop, y - Reach); baseline <= std::min(yBottom, y + Reach); baseline += 4)
          places.push_back({std::abs(dx) + std::abs(baseline - y), at(left, baseline)});
      }
      std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.cost < b.cost; });
      for (const Place& p : places)
        if (clear(l, p.box)) return l.names.push_back({p.box, text});
    }
    if (!target) return;
    // Plain names, not a structured binding: the web build's compiler does not let a lambda capture one.
    const double tx = target->first, ty = target->second;
    // The side of the box the leader leaves: towards the target, or, with the target above or
    // below, the middle of the top or the bottom edge.
    const auto side = [&](const Box& b) { return tx > b.x1 ? Anchor::End : tx < b.x0 ? Anchor::Start : Anchor::Middle; };
    // The leader from that side, ended 3 px short of the target.
    const auto leader = [&](const Box& b) {
      const double middle = (b.x0 + b.x1) / 2, quarter = (b.x1 - b.x0) / 4;
      const Anchor a = side(b);
      const double px = a == Anchor::End ? b.x1 : a == Anchor::Start ? b.x0 : std::clamp(tx, middle - quarter, middle + quarter);
      const double py = a == Anchor::Middle ? (ty < b.y ? b.y - FontSize : b.y + 2) : std::clamp(ty, b.y - FontSize, b.y + 2);
      const double length = std::hypot(tx - px, ty - py);
      const double k = length > 3 ? (length - 3) / length : 0;
      return Points{{px, py}, {px + k * (tx - px), py + k * (ty - py)}};
    };
    places.clear();
    for (double left = lg.left + 4; left + w <= lg.right - 4; left += 8)
      for (double baseline = yTop; baseline <= yBottom; baseline += 4) {
        const Box b = at(left, baseline);
        const Points line = leader(b);
        places.push_back({std::hypot(line[1].first - line[0].first, line[1].second - line[0].second), b});
      }
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.cost < b.cost; });
    for (const Place& p : places) {
      if (p.cost < 4 || !clear(l, p.box)) continue;  // a leader too short to see is none
      const Points line = leader(p.box);
      const bool free =
          std::none_of(l.computed.begin(), l.computed.end(), [&](const Points& c) { return meet(c, line); }) &&
          std::none_of(l.names.begin(), l.names.end(),
                       [&](const CurrentLayout::Name& n) { return crosses(line, n.box) || meet(n.leader, line); }) &&
          !(l.marker && distance(line, *l.marker) <= MarkerRadius);
      if (free) return l.names.push_back({p.box, text, line, side(p.box)});
    }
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
         Anchor::Start, lg.left, zero - 4, std::nullopt);
  }
  for (const Regime& r : regimes(iv)) {
    const double mid = (r.from + r.to) / 2;
    if (const auto j = currentAt(iv, mid); j && *j > 0 && shown(*j))
      name(lg.px(mid) - 4, lg.py(std::log10(*j / PerSquareCentimetre)) - 10, r.name, Anchor::End, zero + 4, lg.right,
           std::pair{lg.px(mid), lg.py(std::log10(*j / PerSquareCentimetre))});
  }
  return out;
}

}  // namespace

std::optional<CurrentLayout> currentLayout(const LabView& v, int width, int height) {
  if (!v.iv || v.iv->points.empty()) return std::nullopt;
  return lay(v, width, height).layout;
}

std::string currentPlot(const LabView& v, int width, int height) {
  Document doc(width, height);
  doc.title(text::tr("電流–電圧特性：計算（ドリフト拡散）と理想の式"));
  if (noSweep(doc, v, width, height)) return doc.finish();
  const device::IvCurve& iv = *v.iv;
  const Laid laid = lay(v, width, height);
  const Frame &lin = laid.lin, &lg = laid.lg;
  const double from = iv.points.front().voltage, to = iv.points.back().voltage;
  const double left = lin.left, right = lin.right;
  lin.draw(doc, text::tr("J [A/cm²]（線形目盛）"), true);
  // The ideal law leaves the computed curve's scale upwards: drawn up to the frame's top edge,
  // not along it.
  for (const Points& piece : insideFrame(lin, laid.linearIdeal))
    if (piece.size() > 1) doc.polyline(piece, ApproxColour, 1.5, true);
  doc.polyline(toPixels(lin, laid.linear), SweepColour);
  lg.draw(doc, text::tr("|J| [A/cm²]（対数目盛）"), true);
  for (const Points& piece : laid.layout.ideal) doc.polyline(piece, ApproxColour, 1.5, true);
  for (const Points& piece : laid.layout.computed) doc.polyline(piece, SweepColour, 1.5, false);
  for (const CurrentLayout::Name& n : laid.layout.names) {
    if (!n.leader.empty()) doc.line(n.leader[0].first, n.leader[0].second, n.leader[1].first, n.leader[1].second, FitColour, 1);
    const double x = n.anchor == Anchor::Start ? n.box.x0 : n.anchor == Anchor::End ? n.box.x1 : (n.box.x0 + n.box.x1) / 2;
    doc.text(x, n.box.y, n.text, n.anchor, FitColour);
  }
  if (const auto m = marker(v)) {
    const auto [mv, mj] = *m;
    if (mv >= from && mv <= to) {
      doc.line(lin.px(mv), lin.top, lin.px(mv), lin.bottom, Red, 1, true);
      doc.dot(lin.px(mv), lin.py(std::clamp(mj / PerSquareCentimetre, lin.y.lo, lin.y.hi)), MarkerRadius, Red);
      doc.line(lg.px(mv), lg.top, lg.px(mv), lg.bottom, Red, 1, true);
      if (laid.layout.marker) doc.dot(laid.layout.marker->first, laid.layout.marker->second, MarkerRadius, Red);
    }
  }
  doc.text((left + right) / 2, lg.bottom + 32, text::tr("V [V]（順方向を正とする）"), Anchor::Middle);
  double y = height - 98.0;
  doc.text(left, y, text::tr("青：計算（ドリフト拡散）　灰色の破線：理想の式　緑：電流を運ぶしくみ"));
  for (const std::string& line : idealLawLines(v)) doc.text(left, y += 16, line);
  if (const auto m = marker(v))
    doc.text(left, y += 16,
             text::format("● V = {0} で J = {1}（理想 {2}）",
                          {voltageText(m->first), markerText(v, m->first, m->second),
                           currentText(iv.ideal.current(m->first))}),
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
                                 {plotNumber(first.voltage), plotNumber(last.voltage),
                                  computedText(first.current, first.voltage, first.spread),
                                  computedText(last.current, last.voltage, last.spread), currentText(iv.ideal.saturation)});
  const auto m = marker(v);
  if (!m) return out;
  const auto [mv, mj] = *m;
  out += text::format(mv >= 0 ? "。印: 順方向 V = {0} V で J = {1}（理想の式では {2}）"
                              : "。印: 逆方向 V = {0} V で J = {1}（理想の式では {2}）",
                      {plotNumber(mv), markerText(v, mv, mj), currentText(iv.ideal.current(mv))});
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
