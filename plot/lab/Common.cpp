// What the lab's pages share (plot/lab/Common.h).
#include "plot/lab/Common.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "device/Constants.h"
#include "text/Language.h"

namespace plot::lab {

namespace {

Drawn drawn(const device::Solution& s, std::string_view colour) {
  return {colour, s.voltage, &s.x, &s.ec, &s.ev, &s.ei, &s.efn, &s.efp, &s.n, &s.p, &s};
}

Drawn drawn(const device::CurrentSolution& s, std::string_view colour) {
  return {colour, s.voltage, &s.x, &s.ec, &s.ev, &s.ei, &s.efn, &s.efp, &s.n, &s.p, nullptr};
}

// The voltage applied, when it is.
std::optional<double> appliedVoltage(const LabView& v, bool withCurrent) {
  if (withCurrent && v.current && v.current->voltage != 0) return v.current->voltage;
  if (v.biased) return v.biased->voltage;
  return std::nullopt;
}

std::string side(const LabView& v, bool left) {
  switch (v.junction.analysis) {
    case device::Analysis::Pn: return std::string(text::tr(left ? "← n 形半導体" : "p 形半導体 →"));
    case device::Analysis::MetalN: return std::string(text::tr(left ? "← n 形半導体" : "金属 →"));
    case device::Analysis::MetalP: return std::string(text::tr(left ? "← 金属" : "p 形半導体 →"));
  }
  return {};
}

}  // namespace

bool isPn(const LabView& v) { return v.junction.analysis == device::Analysis::Pn; }

std::vector<Drawn> states(const LabView& v, bool withCurrent) {
  std::vector<Drawn> out;
  if (v.equilibrium) out.push_back(drawn(*v.equilibrium, Black));
  if (withCurrent && v.current && v.current->voltage != 0)
    out.push_back(drawn(*v.current, Red));
  else if (v.biased)
    out.push_back(drawn(*v.biased, Red));
  return out;
}

std::optional<Edges> approximation(const LabView& v, double voltage) {
  const std::optional<device::Depletion> d = device::depletion(v.junction, v.builtIn, voltage);
  if (!d) return std::nullopt;
  return Edges{-d->nSide, d->pSide, *d};
}

std::pair<double, double> shownRange(const LabView& v) {
  double left = 0, right = 0;
  for (const Drawn& d : states(v)) {
    left = std::min(left, d.solution->nEdge);
    right = std::max(right, d.solution->pEdge);
    if (const auto e = approximation(v, d.voltage)) {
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

Points curve(const std::vector<double>& x, const std::vector<double>& values, double from, double to,
             double scale) {
  Points points;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (x[i] >= from && x[i] <= to && std::isfinite(values[i])) points.emplace_back(x[i] * 1e9, values[i] * scale);
  return points;
}

Points toPixels(const Frame& f, const Points& data) {
  Points out;
  out.reserve(data.size());
  for (const auto& [x, y] : data) out.emplace_back(f.px(x), f.py(std::clamp(y, f.y.lo, f.y.hi)));
  return out;
}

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

void xAxisNotes(Document& doc, const Frame& f, const LabView& v) {
  doc.text(f.left, f.bottom + 32, side(v, true));
  doc.text((f.left + f.right) / 2, f.bottom + 32, "x [nm]", Anchor::Middle);
  doc.text(f.right, f.bottom + 32, side(v, false), Anchor::End);
}

void markEdges(Document& doc, const Frame& f, const LabView& v, double voltage) {
  const auto e = approximation(v, voltage);
  if (!e) return;
  for (double x : {e->left, e->right}) {
    if (x == 0) continue;
    const double px = f.px(x * 1e9);
    if (px > f.left && px < f.right) doc.line(px, f.top, px, f.bottom, ApproxColour, 1, true);
  }
}

bool overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && std::abs(a.y - b.y) < FontSize; }

namespace {

// A length with the unit that keeps it short.
std::string length(double metres) {
  const double a = std::abs(metres);
  if (a >= 1e-3) return plotNumber(metres * 1e3) + " mm";
  if (a >= 1e-6) return plotNumber(metres * 1e6) + " µm";
  return plotNumber(metres * 1e9) + " nm";
}

}  // namespace

namespace {

// A text box's edges, as crosses() and covers() take it.
struct Rect {
  double left, right, top, bottom;
};

Rect rect(const Box& b) { return {b.x0, b.x1, b.y - FontSize, b.y + 2}; }

// Whether the segment from (x0, y0) to (x1, y1) meets a rectangle (Liang–Barsky: the part of
// the segment between the four edges' parameters, empty when they cross over).
bool meets(double x0, double y0, double x1, double y1, const Rect& r) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[] = {-dx, dx, -dy, dy}, q[] = {x0 - r.left, r.right - x0, y0 - r.top, r.bottom - y0};
  double from = 0, to = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;  // parallel to this edge and outside it
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) from = std::max(from, t);
    else to = std::min(to, t);
    if (from > to) return false;
  }
  return true;
}

}  // namespace

bool crosses(const Points& line, const Box& b) {
  const Rect r = rect(b);
  for (std::size_t i = 0; i + 1 < line.size(); ++i)
    if (meets(line[i].first, line[i].second, line[i + 1].first, line[i + 1].second, r)) return true;
  return line.size() == 1 && meets(line[0].first, line[0].second, line[0].first, line[0].second, r);
}

namespace {

// Which way the path from p to q turns to reach r: 1 left, -1 right, 0 straight on.
int turn(const std::pair<double, double>& p, const std::pair<double, double>& q, const std::pair<double, double>& r) {
  const double t = (q.first - p.first) * (r.second - p.second) - (q.second - p.second) * (r.first - p.first);
  return (t > 0) - (t < 0);
}

// Whether segments ab and cd cross or touch: each one's ends lie on both sides of the other (or
// on it), and their extents overlap (for segments on one line).
bool segmentsMeet(const std::pair<double, double>& a, const std::pair<double, double>& b,
                  const std::pair<double, double>& c, const std::pair<double, double>& d) {
  if (turn(a, b, c) * turn(a, b, d) > 0 || turn(c, d, a) * turn(c, d, b) > 0) return false;
  return std::max(a.first, b.first) >= std::min(c.first, d.first) && std::max(c.first, d.first) >= std::min(a.first, b.first) &&
         std::max(a.second, b.second) >= std::min(c.second, d.second) &&
         std::max(c.second, d.second) >= std::min(a.second, b.second);
}

}  // namespace

bool meet(const Points& a, const Points& b) {
  for (std::size_t i = 0; i + 1 < a.size(); ++i)
    for (std::size_t k = 0; k + 1 < b.size(); ++k)
      if (segmentsMeet(a[i], a[i + 1], b[k], b[k + 1])) return true;
  return false;
}

bool covers(const Box& b, double x, double y, double r) {
  const Rect e = rect(b);
  const double dx = std::max({e.left - x, 0.0, x - e.right}), dy = std::max({e.top - y, 0.0, y - e.bottom});
  return dx * dx + dy * dy <= r * r;
}

std::vector<Box> tickBoxes(const Frame& f, bool xLabels) {
  std::vector<Box> out;
  const std::vector<std::string> xTexts = tickTexts(f.x), yTexts = tickTexts(f.y);
  if (xLabels)
    for (std::size_t i = 0; i < f.x.values.size(); ++i) {
      const double w = textWidth(xTexts[i]), at = f.px(f.x.values[i]);
      out.push_back({at - w / 2, at + w / 2, f.bottom + 16});
    }
  for (std::size_t i = 0; i < f.y.values.size(); ++i) {
    const double w = textWidth(yTexts[i]);
    out.push_back({f.left - 5 - w, f.left - 5, f.py(f.y.values[i]) + 4});
  }
  return out;
}

std::vector<Box> markContacts(Document& doc, const Frame& f, const LabView& v, double from, double to,
                              const std::vector<Points>& lines) {
  std::vector<Box> out;
  const std::vector<double>* x = v.current ? &v.current->x : v.equilibrium ? &v.equilibrium->x : nullptr;
  if (!x || x->empty()) return out;
  for (const bool left : {true, false}) {
    const double at = left ? x->front() : x->back();
    if (left ? at >= from : at <= to) continue;
    const std::string said = text::format(left ? "← 電極は x = {0}" : "電極は x = {0} →", {length(at)});
    const double w = textWidth(said);
    const double x0 = left ? f.left + 4 : f.right - 4 - w;
    const Box top{x0, x0 + w, f.top + 4 + FontSize}, bottom{x0, x0 + w, f.bottom - 4};
    const bool topFree = std::none_of(lines.begin(), lines.end(), [&](const Points& l) { return crosses(l, top); });
    const bool bottomFree = std::none_of(lines.begin(), lines.end(), [&](const Points& l) { return crosses(l, bottom); });
    const Box& b = !topFree && bottomFree ? bottom : top;
    doc.text(left ? b.x0 : b.x1, b.y, said, left ? Anchor::Start : Anchor::End, ApproxColour);
    out.push_back(b);
  }
  return out;
}

std::string voltageText(double v) { return plotNumber(v) + " V"; }

Ticks decades(double lo, double hi) {
  Ticks t;
  t.lo = lo;
  t.hi = std::max(hi, lo + 1);
  t.logarithmic = true;
  const int step = std::max(1, static_cast<int>(std::ceil((t.hi - t.lo) / 6)));
  for (double e = t.lo; e <= t.hi; e += step) t.values.push_back(e);
  return t;
}

void notes(Document& doc, const Frame& f, const LabView& v, std::string_view lines, bool withCurrent) {
  xAxisNotes(doc, f, v);
  double y = doc.height() - 50.0;
  doc.text(f.left, y, lines);
  y += 16;
  doc.text(f.left, y, text::tr("灰色の破線は空乏層近似の端"));
  y += 16;
  doc.text(f.left, y, text::tr("● 熱平衡状態 V = 0 V"), Anchor::Start, Black);
  if (const auto applied = appliedVoltage(v, withCurrent))
    doc.text(f.left + 170, y, text::format("● 電圧印加状態 V = {0}", {voltageText(*applied)}), Anchor::Start, Red);
}

bool noSweep(Document& doc, const LabView& v, int width, int height) {
  if (v.iv && !v.iv->points.empty()) return false;
  doc.text(width / 2.0, height / 2.0,
           v.iv && !v.sweepFailure.empty() ? v.sweepFailure : std::string(text::tr("I–V 特性はまだ計算されていません")),
           Anchor::Middle);
  return true;
}

std::optional<std::pair<double, double>> marker(const LabView& v) {
  if (v.current) return std::pair{v.current->voltage, v.current->current};
  return std::nullopt;
}

std::string nm(double metres) { return plotNumber(metres * 1e9); }

std::pair<double, double> ends(const std::vector<double>& x, const std::vector<double>& values, double from, double to) {
  double first = NAN, last = NAN;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i] < from || x[i] > to || !std::isfinite(values[i])) continue;
    if (std::isnan(first)) first = values[i];
    last = values[i];
  }
  return {first, last};
}

std::string density(double perCubicMetre) {
  return std::isfinite(perCubicMetre) ? plotNumber(perCubicMetre / device::PerCubicCentimetre) : "—";
}

std::string contactWords(const LabView& v, double from, double to) {
  const std::vector<double>* x = v.current ? &v.current->x : v.equilibrium ? &v.equilibrium->x : nullptr;
  if (!x || x->empty()) return {};
  const bool pn = isPn(v);
  std::string out;
  for (const bool left : {true, false}) {
    const double at = left ? x->front() : x->back();
    if (at == 0) continue;
    const bool off = left ? at < from : at > to;
    // The n side lies at x < 0, the p side at x > 0 (Mesh.h).
    const char* said = left ? (pn ? (off ? "。n 形側の電極は接合から {0} の所にあり、図の外"
                                         : "。n 形側の電極は接合から {0} の所にあり、図の中")
                                  : (off ? "。n 形側の電極は金属から {0} の所にあり、図の外"
                                         : "。n 形側の電極は金属から {0} の所にあり、図の中"))
                            : (pn ? (off ? "。p 形側の電極は接合から {0} の所にあり、図の外"
                                         : "。p 形側の電極は接合から {0} の所にあり、図の中")
                                  : (off ? "。p 形側の電極は金属から {0} の所にあり、図の外"
                                         : "。p 形側の電極は金属から {0} の所にあり、図の中"));
    out += text::format(said, {length(std::abs(at))});
  }
  return out;
}

std::string stateSentence(const Drawn& d, std::string_view equilibrium, std::string_view biased,
                          std::initializer_list<std::string_view> values) {
  if (d.voltage == 0) return text::format(equilibrium, values);
  std::vector<std::string_view> withVoltage;
  const std::string voltage = plotNumber(d.voltage);
  withVoltage.push_back(voltage);
  withVoltage.insert(withVoltage.end(), values.begin(), values.end());
  // text::format takes its values as a list: at most five here.
  auto at = [&](std::size_t i) { return i < withVoltage.size() ? withVoltage[i] : std::string_view(); };
  return text::format(biased, {at(0), at(1), at(2), at(3), at(4), at(5)});
}

}  // namespace plot::lab
