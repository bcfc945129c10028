// The layouts of pages 2 to 4. Every number a student can compare with the main window is
// formed by the very functions a press uses, from the stored members, so the digits agree to
// the last one.
#include "plot/Pages.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/NumberText.h"
#include "plot/States.h"
#include "plot/Svg.h"
#include "plot/Sweep.h"
#include "text/Language.h"

namespace plot {

namespace {

using model::Real;

std::string voltageText(double v) { return model::formatGeneral(v) + " V"; }

// The note a plot shows in its frame when a curve cannot be drawn whole, or at all.
void frameNote(Document& doc, const Frame& f, bool nothing, std::string_view quantity) {
  const std::string name(quantity);
  if (nothing)
    doc.text((f.left + f.right) / 2, (f.top + f.bottom) / 2,
             text::format("この値では {0} が倍精度の範囲外になるため描けません", {name}), Anchor::Middle);
  else
    doc.text(f.left + 8, f.top + 18, text::format("{0} が倍精度の範囲外になる点は除いて描いています", {name}));
}

// The range a C-V plot has to show: the sweep, stretched to an applied voltage outside it.
std::pair<double, double> voltageRange(const Snapshot& s, double upper) {
  const double vd = s.device.diffusionPotential;
  double from = -4 * vd, to = upper;
  if (s.signedVoltage) {
    from = std::min(from, *s.signedVoltage);
    to = std::max(to, *s.signedVoltage);
  }
  return {from, to};
}

constexpr int CurvePoints = 161;

// One state across the junction as the depletion plot shows it: the profile, and the widths
// beside the edges they belong to, to the four digits a plot is read to (the main window's
// rounded on).
struct Shown {
  model::DepletionProfile p;
  std::string leftLabel, rightLabel;
  std::string_view colour;
};

Shown shown(const Snapshot& s, std::optional<double> voltage, std::string_view colour) {
  const State st = evaluate(s, voltage);
  auto nm = [](Real metres) { return plotNumber(model::toNanometres(metres)) + " nm"; };
  Shown result{profile(s, st), {}, {}, colour};
  switch (s.analysis) {
    case Analysis::Pn:
      result.leftLabel = "xn = " + nm(st.pn.n);
      result.rightLabel = "xp = " + nm(st.pn.p);
      break;
    case Analysis::MetalP:
      result.rightLabel = "W = " + nm(st.width);
      break;
    case Analysis::MetalN:
      result.leftLabel = "W = " + nm(st.width);
      break;
  }
  // Drawn against x in nm; the values themselves do not depend on the unit of x.
  result.p.left *= 1e9;
  result.p.right *= 1e9;
  return result;
}

// An edge label of the depletion plot, on the row where it clashes with nothing else.
struct Label {
  double x;  // where the text starts
  double width;
  std::string text;
  std::string_view colour;
  int row = 0;
};

}  // namespace

DepletionPoint depletionAt(const Snapshot& s, std::optional<double> voltage, double x) {
  return model::depletionAt(profile(s, evaluate(s, voltage)), x);
}

// ---- page 2: C-V -------------------------------------------------------------------------

std::string capacitancePlot(const Snapshot& s, int width, int height) {
  Document doc(width, height);
  doc.title(text::tr("C–V 特性"));
  const auto [from, to] = voltageRange(s, 0.95 * s.device.diffusionPotential);
  std::vector<std::pair<double, double>> curve;  // V, pF
  const std::vector<SweepPoint> swept = sweep(s, from, to, CurvePoints);
  for (const SweepPoint& p : swept)
    if (held(p.capacitance * 1e12)) curve.emplace_back(p.voltage, p.capacitance * 1e12);
  const State equilibrium = evaluate(s, std::nullopt);
  std::optional<State> biased;
  if (s.signedVoltage) biased = evaluate(s, s.signedVoltage);
  double cMax = 0;
  for (const auto& [v, c] : curve) cMax = std::max(cMax, c);
  // The marks as well: where the sweep's end rounds onto Vd itself (a Vd of a few subnormals)
  // the curve stops short of them.
  auto reach = [&](const State& st) {
    const double c = static_cast<double>(model::toPicofarads(st.capacitance));
    if (held(c)) cMax = std::max(cMax, c);
  };
  reach(equilibrium);
  if (biased) reach(*biased);
  const Ticks cTicks = cMax > 0 ? niceTicks(0, cMax, 5) : NoTicks;
  Frame f{plotLeft(cTicks, 70), 44, width - 24.0, height - 92.0, niceTicks(from, to, 6), cTicks};
  f.draw(doc, "C [pF]", true);
  doc.text((f.left + f.right) / 2, f.bottom + 34, text::tr("V [V]（順方向を正とする）"), Anchor::Middle);

  std::vector<std::pair<double, double>> line;
  for (const auto& [v, c] : curve) line.emplace_back(f.px(v), f.py(c));
  if (!line.empty()) doc.polyline(line, SweepColour);
  if (curve.size() < swept.size()) frameNote(doc, f, curve.empty(), "C");

  auto mark = [&](double v, Real c, std::string_view colour) {
    const double cp = static_cast<double>(model::toPicofarads(c));
    if (!held(cp)) return;
    doc.line(f.px(v), f.py(cp), f.px(v), f.bottom, colour, 1, true);
    doc.dot(f.px(v), f.py(cp), 4, colour);
  };
  mark(0, equilibrium.capacitance, Black);
  doc.text(f.left, f.bottom + 56,
           text::format("● 熱平衡状態　V = 0 V、C = {0} pF",
                        {model::formatGeneral(model::toPicofarads(equilibrium.capacitance))}));
  if (biased) {
    mark(*s.signedVoltage, biased->capacitance, Red);
    doc.text(f.left, f.bottom + 74,
             text::format("● 電圧印加状態　V = {0}、C = {1} pF",
                          {voltageText(*s.signedVoltage), model::formatGeneral(model::toPicofarads(biased->capacitance))}),
             Anchor::Start, Red);
  }
  return doc.finish();
}

// ---- page 3: 1/C^2-V ---------------------------------------------------------------------

std::string inverseSquarePlot(const Snapshot& s, int width, int height) {
  Document doc(width, height);
  doc.title(text::tr("1/C²–V 特性"));
  const double vd = s.device.diffusionPotential;
  const std::vector<SweepPoint> swept = sweep(s);
  std::vector<SweepPoint> points;
  for (const SweepPoint& p : swept)
    if (held(p.inverseSquare)) points.push_back(p);
  const ReadBack fit = readBack(s, points);
  // The line needs a finite slope and intercept; what it gives back, each value on its own.
  const bool line = std::isfinite(fit.slope) && std::isfinite(fit.intercept) && fit.slope != 0;
  const bool vdRead = line && std::isfinite(fit.diffusionPotential);
  // The line is drawn on to where it meets the axis, at the diffusion potential.
  const auto [from, to] = voltageRange(s, vdRead ? std::max(vd, fit.diffusionPotential) : vd);
  double yMax = 0;
  for (const SweepPoint& p : points) yMax = std::max(yMax, p.inverseSquare);
  if (line && std::isfinite(fit.slope * from + fit.intercept)) yMax = std::max(yMax, fit.slope * from + fit.intercept);
  auto inverseSquare = [](Real c) { return static_cast<double>(Real{1} / (c * c)); };
  const State equilibrium = evaluate(s, std::nullopt);
  std::optional<State> biased;
  if (s.signedVoltage) {
    biased = evaluate(s, s.signedVoltage);
    if (held(inverseSquare(biased->capacitance))) yMax = std::max(yMax, inverseSquare(biased->capacitance));
  }
  const Ticks yTicks = yMax > 0 ? niceTicks(0, yMax, 5) : NoTicks;
  Frame f{plotLeft(yTicks, 70), 44, width - 24.0, height - 149.0, niceTicks(from, to, 6), yTicks};
  f.draw(doc, "1/C² [F⁻²]", true);
  doc.text((f.left + f.right) / 2, f.bottom + 34, text::tr("V [V]（順方向を正とする）"), Anchor::Middle);

  // The fitted line across the frame: the ticks round the range out, and at their left end
  // the line stands higher than any point, so it is cut at the frame's top; it ends where it
  // meets the axis, at the diffusion potential read back.
  if (line) {
    auto at = [&](double v) { return fit.slope * v + fit.intercept; };
    if (const auto shown = f.clip({f.x.lo, at(f.x.lo), f.x.hi, at(f.x.hi)}))
      doc.line(f.px(shown->x1), f.py(shown->y1), f.px(shown->x2), f.py(shown->y2), FitColour, 1.5);
  }
  auto dot = [&](double v, double inverse, double r, std::string_view colour) {
    if (f.contains(v, inverse)) doc.dot(f.px(v), f.py(inverse), r, colour);
  };
  for (const SweepPoint& p : points) dot(p.voltage, p.inverseSquare, 2.2, SweepColour);
  if (points.size() < swept.size()) frameNote(doc, f, points.empty(), "1/C²");
  if (vdRead && fit.diffusionPotential >= f.x.lo && fit.diffusionPotential <= f.x.hi)
    doc.text(f.px(fit.diffusionPotential), f.bottom - 6, "Vd", Anchor::Middle, FitColour);

  auto mark = [&](double v, Real c, std::string_view colour) {
    if (held(inverseSquare(c))) dot(v, inverseSquare(c), 4, colour);
  };
  mark(0, equilibrium.capacitance, Black);
  if (biased) mark(*s.signedVoltage, biased->capacitance, Red);

  // The fit and how the density and Vd follow from it, each short enough for one line of the
  // page, then the read-back beside the entered values in a small table.
  const double textLeft = 16;
  if (line)
    doc.text(textLeft, f.bottom + 54,
             text::format("最小二乗法の直線 1/C² = aV + b：a = {0} F⁻²/V、b = {1} F⁻²",
                          {model::formatSignificant(fit.slope, 6, -4, 5), model::formatSignificant(fit.intercept, 6, -4, 5)}),
             Anchor::Start, FitColour);
  else
    doc.text(textLeft, f.bottom + 54, text::tr("この値では 1/C² が倍精度の範囲外になるため、最小二乗法の直線が求まりません"),
             Anchor::Start, FitColour);
  // A read-back value beyond a double's range is said to be so in its place in the table.
  auto read = [&](bool formed, double value, std::string_view unit) {
    return formed && std::isfinite(value) ? model::formatSignificant(value, 12, -4, 15) + " " + std::string(unit)
                                          : std::string(text::tr("読み取れません"));
  };
  const std::string densityName = s.analysis == Analysis::Pn       ? "NA·ND/(NA + ND)"
                                  : s.analysis == Analysis::MetalP ? "NA"
                                                                   : "ND";
  doc.text(textLeft, f.bottom + 71,
           text::format("傾きから {0} = -2/(q·εr·ε0·S²·a)、切片から Vd = -b/a", {densityName}));
  const double readColumn = textLeft + 0.27 * width, enteredColumn = textLeft + 0.61 * width;
  // The entered column is formed from the entries (the effective density is computed), and the
  // density is given in cm⁻³ too, the unit the student typed it in.
  doc.text(readColumn, f.bottom + 88, text::tr("読み取り値"));
  doc.text(enteredColumn, f.bottom + 88, text::tr("入力から求めた値"));
  doc.text(textLeft, f.bottom + 105, densityName);
  doc.text(readColumn, f.bottom + 105, read(line, fit.density, "m⁻³"));
  doc.text(enteredColumn, f.bottom + 105, model::formatGeneral(effectiveDensity(s)) + " m⁻³");
  // In cm⁻³ the densities sit below 1E15, where the general format writes all 15 digits out;
  // written with their exponent they read as the densities the student typed.
  const double perCubicCentimetre = 1e-6;
  doc.text(readColumn, f.bottom + 122,
           line && std::isfinite(fit.density)
               ? model::formatSignificant(fit.density * perCubicCentimetre, 12, -4, 5) + " cm⁻³"
               : std::string(text::tr("読み取れません")));
  doc.text(enteredColumn, f.bottom + 122,
           model::formatSignificant(effectiveDensity(s) * perCubicCentimetre, 15, -4, 5) + " cm⁻³");
  doc.text(textLeft, f.bottom + 139, "Vd");
  doc.text(readColumn, f.bottom + 139, read(vdRead, fit.diffusionPotential, "V"));
  doc.text(enteredColumn, f.bottom + 139, model::formatGeneral(vd) + " V");
  return doc.finish();
}

// ---- page 4: rho, E, phi -------------------------------------------------------------------

std::string depletionPlot(const Snapshot& s, int width, int height) {
  Document doc(width, height);
  doc.title(text::tr("空乏層内の電荷・電界・電位"));
  std::vector<Shown> states{shown(s, std::nullopt, Black)};
  if (s.signedVoltage) states.push_back(shown(s, s.signedVoltage, Red));

  // A panel whose values a double cannot hold (a permittivity so small that εr ε0 is zero,
  // a layer too wide for nanometres) stays empty with a note; the others still show the layer.
  bool formed[3] = {true, true, true};  // ρ, E, φ
  for (const Shown& st : states) {
    const model::DepletionProfile& p = st.p;
    const bool edges = std::isfinite(p.left) && std::isfinite(p.right);
    formed[0] = formed[0] && edges && std::isfinite(p.rhoLeft) && std::isfinite(p.rhoRight);
    formed[1] = formed[1] && edges && std::isfinite(p.fieldLeft) && std::isfinite(p.fieldRight);
    formed[2] = formed[2] && edges && std::isfinite(p.junctionPotential) && std::isfinite(p.bulkPotential);
  }
  double maxLeft = 0, maxRight = 0;
  double rhoMin = 0, rhoMax = 0, fieldMin = 0, fieldMax = 0, phiMin = 0, phiMax = 0;
  for (const Shown& st : states) {
    const model::DepletionProfile& p = st.p;
    if (std::isfinite(p.left)) maxLeft = std::max(maxLeft, p.left);
    if (std::isfinite(p.right)) maxRight = std::max(maxRight, p.right);
    if (formed[0]) {
      rhoMin = std::min({rhoMin, p.rhoLeft, p.rhoRight});
      rhoMax = std::max({rhoMax, p.rhoLeft, p.rhoRight});
    }
    if (formed[1]) {
      fieldMin = std::min({fieldMin, p.fieldLeft, p.fieldRight});
      fieldMax = std::max({fieldMax, p.fieldLeft, p.fieldRight});
    }
    if (formed[2]) {
      phiMin = std::min({phiMin, p.junctionPotential, p.bulkPotential});
      phiMax = std::max({phiMax, p.junctionPotential, p.bulkPotential});
    }
  }
  // A quarter of the layer's extent of neutral material on either side.
  const double margin = (maxLeft + maxRight) * 0.25;
  const Ticks xTicks = niceTicks(-(maxLeft + margin), maxRight + margin, 6);
  const double mins[3] = {rhoMin, fieldMin, phiMin}, maxs[3] = {rhoMax, fieldMax, phiMax};
  Ticks yTicks[3];
  for (int i = 0; i < 3; ++i) yTicks[i] = formed[i] ? niceTicks(mins[i], maxs[i], 4) : NoTicks;

  // The panels share their x axis, so they share the left side where the widest tick labels
  // of all three fit.
  double left = 76;
  for (const Ticks& t : yTicks) left = plotLeft(t, left);
  const double right = width - 24.0;
  auto px = [&](double x) { return left + (x - xTicks.lo) / (xTicks.hi - xTicks.lo) * (right - left); };

  // The potential is 0 V on the right: the neutral p region of a pn junction or metal/p
  // contact, the metal of a metal/n one (model/Profile.h).
  const std::string captions[3] = {
      std::string(text::tr("ρ(x) [C/m³]（電荷密度）")), std::string(text::tr("E(x) [V/m]（電界、+x 向きを正）")),
      std::string(text::tr(s.analysis == Analysis::MetalN ? "φ(x) [V]（電位、金属を 0 V）" : "φ(x) [V]（電位、右側の中性領域を 0 V）"))};

  // The edge labels, black for equilibrium and red under voltage, in rows above the top
  // panel, the lowest being its caption's: each beside its edge, on the outer side where it
  // fits, else on the inner side, else a row higher, so that none covers another or the
  // caption. On the caption's row a label keeps right of the frame's left side, clear of the
  // tick numbers just below; the rows above may use the margin.
  constexpr double RowHeight = 14, Spacing = 8;
  const double captionEnd = left + textWidth(captions[0]);
  std::vector<Label> labels;
  auto fits = [&](double start, double w, int row) {
    if (start < (row == 0 ? left : 2) || start + w > width - 2) return false;
    if (row == 0 && start < captionEnd + Spacing) return false;
    return std::none_of(labels.begin(), labels.end(), [&](const Label& o) {
      return o.row == row && start < o.x + o.width + Spacing && o.x < start + w + Spacing;
    });
  };
  auto place = [&](double edge, bool leftEdge, const std::string& text, std::string_view colour) {
    if (text.empty()) return;
    const double w = textWidth(text), x = px(edge);
    std::vector<double> starts;  // outer side, inner side, and the last resort
    if (std::isfinite(x)) starts = {leftEdge ? x - 4 - w : x + 4, leftEdge ? x + 4 : x - 4 - w};
    // As near the outer side as the page allows; an edge a double cannot place (a layer too
    // wide for nanometres) still has its width told, at the side of the page it lies on.
    const double nearest = std::isfinite(x) ? starts.front() : leftEdge ? 2.0 : width;
    starts.push_back(std::clamp(nearest, 2.0, std::max(2.0, width - 2 - w)));
    for (int row = 0;; ++row) {
      // Above every label placed so far a row is free: the last start is taken there even
      // for a text wider than the page.
      const bool own = row > static_cast<int>(labels.size());
      for (double start : starts)
        if (fits(start, w, row) || (own && start == starts.back())) {
          labels.push_back({start, w, text, colour, row});
          return;
        }
    }
  };
  for (const Shown& st : states) {
    place(-st.p.left, true, st.leftLabel, st.colour);
    place(st.p.right, false, st.rightLabel, st.colour);
  }
  int rows = 1;
  for (const Label& l : labels) rows = std::max(rows, l.row + 1);

  const double firstTop = 44 + RowHeight * (rows - 1);
  const double gap = 26, bottomArea = isSchottky(s) ? 64 : 46;
  const double panel = (height - bottomArea - firstTop - 2 * gap) / 3;
  Frame frames[3];
  for (int i = 0; i < 3; ++i) {
    const double top = firstTop + i * (panel + gap);
    frames[i] = Frame{left, top, right, top + panel, xTicks, yTicks[i]};
    frames[i].draw(doc, captions[i], i == 2);
  }
  static constexpr std::string_view panelNames[] = {"ρ(x)", "E(x)", "φ(x)"};
  for (int i = 0; i < 3; ++i)
    if (!formed[i]) frameNote(doc, frames[i], true, panelNames[i]);
  const Frame& last = frames[2];
  doc.text((left + right) / 2, last.bottom + 34, "x [nm]", Anchor::Middle);
  static constexpr std::string_view leftNames[] = {"← ｎ 形半導体", "← 金属", "← ｎ 形半導体"};
  static constexpr std::string_view rightNames[] = {"ｐ 形半導体 →", "ｐ 形半導体 →", "金属 →"};
  doc.text(left, last.bottom + 34, text::tr(leftNames[static_cast<int>(s.analysis)]), Anchor::Start);
  doc.text(right, last.bottom + 34, text::tr(rightNames[static_cast<int>(s.analysis)]), Anchor::End);
  if (isSchottky(s))
    doc.text(left, last.bottom + 52, text::tr("金属側の電荷は x = 0 の表面に集まるため、そこで電界が不連続になります。"));

  const double xLo = xTicks.lo, xHi = xTicks.hi;
  for (const Shown& st : states) {
    const model::DepletionProfile& p = st.p;
    const Frame& rho = frames[0];
    if (formed[0])
      doc.polyline({{rho.px(xLo), rho.py(0)},
                    {rho.px(-p.left), rho.py(0)},
                    {rho.px(-p.left), rho.py(p.rhoLeft)},
                    {rho.px(0), rho.py(p.rhoLeft)},
                    {rho.px(0), rho.py(p.rhoRight)},
                    {rho.px(p.right), rho.py(p.rhoRight)},
                    {rho.px(p.right), rho.py(0)},
                    {rho.px(xHi), rho.py(0)}},
                   st.colour);
    const Frame& field = frames[1];
    if (formed[1])
      doc.polyline({{field.px(xLo), field.py(0)},
                    {field.px(-p.left), field.py(0)},
                    {field.px(0), field.py(p.fieldLeft)},
                    {field.px(0), field.py(p.fieldRight)},
                    {field.px(p.right), field.py(0)},
                    {field.px(xHi), field.py(0)}},
                   st.colour);
    // The potential is a parabola on each side, flat where it meets the neutral region: a
    // quadratic Bezier whose control point lies level with that end is exactly that parabola.
    if (!formed[2]) continue;
    const Frame& phi = frames[2];
    auto point = [&](double x, double v) { return coordinate(phi.px(x)) + "," + coordinate(phi.py(v)); };
    std::string d = "M " + point(xLo, p.bulkPotential) + " L " + point(-p.left, p.bulkPotential);
    if (p.left > 0) d += " Q " + point(-p.left / 2, p.bulkPotential) + " " + point(0, p.junctionPotential);
    if (p.right > 0) d += " Q " + point(p.right / 2, 0) + " " + point(p.right, 0);
    d += " L " + point(xHi, 0);
    doc.path(d, st.colour);
  }

  // The depletion edges, dashed down each panel that shows the layer; they stop at the
  // panel's frame, so the captions between the panels stay clear.
  for (const Shown& st : states)
    for (const auto& [edge, label] : {std::pair{-st.p.left, &st.leftLabel}, std::pair{st.p.right, &st.rightLabel}}) {
      if (label->empty() || !std::isfinite(edge)) continue;
      for (int i = 0; i < 3; ++i)
        if (formed[i]) doc.line(px(edge), frames[i].top, px(edge), frames[i].bottom, st.colour, 1, true);
    }
  for (const Label& l : labels)
    doc.text(l.x, firstTop - 7 - RowHeight * l.row, l.text, Anchor::Start, l.colour);
  return doc.finish();
}

}  // namespace plot

// ---- the pages in words -----------------------------------------------------------------
// Each description takes its numbers where the page takes them: the ranges from the same
// sweep, rounded as the axis rounds its ticks (plotNumber), and the marked states with the
// digits the page writes beside the plot.

namespace plot {

namespace {

// The marked states of a page, equilibrium and, after an applied-voltage press, the voltage,
// each "V = ... で <quantity> = ..." in the language in force.
std::string markedStates(const Snapshot& s, std::string_view equilibrium, std::string_view biased,
                         const std::function<std::optional<std::string>(const State&)>& value) {
  std::string out;
  if (const auto v = value(evaluate(s, std::nullopt))) out += text::format(equilibrium, {*v});
  if (s.signedVoltage)
    if (const auto v = value(evaluate(s, s.signedVoltage)))
      out += text::format(biased, {model::formatGeneral(*s.signedVoltage), *v});
  return out;
}

}  // namespace

std::string describeCapacitancePlot(const Snapshot& s) {
  const auto [from, to] = voltageRange(s, 0.95 * s.device.diffusionPotential);
  std::vector<double> shownC;
  for (const SweepPoint& p : sweep(s, from, to, CurvePoints))
    if (held(p.capacitance * 1e12)) shownC.push_back(p.capacitance * 1e12);
  std::string out = shownC.empty()
                        ? text::format("C–V 特性: 電圧 {0} V から {1} V、この値では C が倍精度の範囲外になるため描けない",
                                       {plotNumber(from), plotNumber(to)})
                        : text::format("C–V 特性: 電圧 V（順方向を正）{0} V から {1} V に対して静電容量 C を描く。"
                                       "C は {2} pF から {3} pF へ増える",
                                       {plotNumber(from), plotNumber(to), plotNumber(shownC.front()),
                                        plotNumber(shownC.back())});
  out += markedStates(s, "。印: 熱平衡状態 V = 0 V で C = {0} pF", "、電圧印加状態 V = {0} V で C = {1} pF",
                      [](const State& st) -> std::optional<std::string> {
                        const model::Real c = model::toPicofarads(st.capacitance);
                        if (!held(static_cast<double>(c))) return std::nullopt;
                        return model::formatGeneral(c);
                      });
  return out;
}

std::string describeInverseSquarePlot(const Snapshot& s) {
  const double vd = s.device.diffusionPotential;
  std::vector<SweepPoint> points;
  for (const SweepPoint& p : sweep(s))
    if (held(p.inverseSquare)) points.push_back(p);
  const ReadBack fit = readBack(s, points);
  const bool line = std::isfinite(fit.slope) && std::isfinite(fit.intercept) && fit.slope != 0;
  const bool read = line && std::isfinite(fit.diffusionPotential) && std::isfinite(fit.density);
  const auto [from, to] = voltageRange(s, line && std::isfinite(fit.diffusionPotential)
                                              ? std::max(vd, fit.diffusionPotential)
                                              : vd);
  std::string out;
  if (points.empty()) {
    out = text::format("1/C²–V 特性: 電圧 {0} V から {1} V、この値では 1/C² が倍精度の範囲外になるため描けない",
                       {plotNumber(from), plotNumber(to)});
  } else {
    out = text::format("1/C²–V 特性: 電圧 V（順方向を正）に対して 1/C² を描く。{0} V で {1} F⁻² から "
                       "{2} V で {3} F⁻² へ直線的に減る",
                       {plotNumber(points.front().voltage), plotNumber(points.front().inverseSquare),
                        plotNumber(points.back().voltage), plotNumber(points.back().inverseSquare)});
  }
  const std::string densityName = s.analysis == Analysis::Pn       ? "NA·ND/(NA + ND)"
                                  : s.analysis == Analysis::MetalP ? "NA"
                                                                   : "ND";
  // The read-back with the page's digits, beside what the entries give.
  if (read)
    out += text::format("。最小二乗法の直線は V = {0} V で横軸と交わり（Vd の読み取り値、入力は {1} V）、"
                        "傾きから読み取った {2} は {3} m⁻³（入力から {4} m⁻³）",
                        {model::formatSignificant(fit.diffusionPotential, 12, -4, 15), model::formatGeneral(vd),
                         densityName, model::formatSignificant(fit.density, 12, -4, 15),
                         model::formatGeneral(effectiveDensity(s))});
  else
    out += text::tr("。この値では最小二乗法の直線から Vd と密度を読み取れない");
  out += markedStates(s, "。印: 熱平衡状態 V = 0 V で 1/C² = {0} F⁻²", "、電圧印加状態 V = {0} V で 1/C² = {1} F⁻²",
                      [](const State& st) -> std::optional<std::string> {
                        const double inverse = static_cast<double>(model::Real{1} / (st.capacitance * st.capacitance));
                        if (!held(inverse)) return std::nullopt;
                        return plotNumber(inverse);
                      });
  return out;
}

std::string describeDepletionPlot(const Snapshot& s) {
  std::vector<Shown> states{shown(s, std::nullopt, Black)};
  if (s.signedVoltage) states.push_back(shown(s, s.signedVoltage, Red));
  double maxLeft = 0, maxRight = 0;
  for (const Shown& st : states) {
    if (std::isfinite(st.p.left)) maxLeft = std::max(maxLeft, st.p.left);
    if (std::isfinite(st.p.right)) maxRight = std::max(maxRight, st.p.right);
  }
  const double margin = (maxLeft + maxRight) * 0.25;
  static constexpr std::string_view heads[] = {
      "空乏層内の電荷・電界・電位: 電荷密度 ρ、電界 E、電位 φ を位置 x {0} nm から {1} nm に対して描く"
      "（左が n 形半導体、右が p 形半導体）",
      "空乏層内の電荷・電界・電位: 電荷密度 ρ、電界 E、電位 φ を位置 x {0} nm から {1} nm に対して描く"
      "（左が金属、右が p 形半導体）",
      "空乏層内の電荷・電界・電位: 電荷密度 ρ、電界 E、電位 φ を位置 x {0} nm から {1} nm に対して描く"
      "（左が n 形半導体、右が金属）",
  };
  std::string out = text::format(heads[static_cast<int>(s.analysis)],
                                 {plotNumber(-(maxLeft + margin)), plotNumber(maxRight + margin)});
  for (std::size_t i = 0; i < states.size(); ++i) {
    const Shown& st = states[i];
    const model::DepletionProfile& p = st.p;
    const double field = std::max(std::fabs(p.fieldLeft), std::fabs(p.fieldRight));
    const std::string fieldText = std::isfinite(field) ? plotNumber(field) : "—";
    const std::string potential = std::isfinite(p.bulkPotential) ? plotNumber(std::fabs(p.bulkPotential)) : "—";
    // The widths as the page writes them beside the edges, "xn = 41.09 nm".
    const bool pn = s.analysis == Analysis::Pn;
    const std::string& width = s.analysis == Analysis::MetalP ? st.rightLabel : st.leftLabel;
    if (i == 0 && pn)
      out += text::format("。熱平衡状態: {0}、{1}、電界の大きさは x = 0 で最大 {2} V/m、両端の電位差 {3} V",
                          {st.leftLabel, st.rightLabel, fieldText, potential});
    else if (i == 0)
      out += text::format("。熱平衡状態: 半導体側の {0}、電界の大きさは x = 0 で最大 {1} V/m、両端の電位差 {2} V",
                          {width, fieldText, potential});
    else if (pn)
      out += text::format("。電圧印加状態 V = {0} V: {1}、{2}、電界の大きさは x = 0 で最大 {3} V/m、両端の電位差 {4} V",
                          {model::formatGeneral(*s.signedVoltage), st.leftLabel, st.rightLabel, fieldText, potential});
    else
      out += text::format("。電圧印加状態 V = {0} V: 半導体側の {1}、電界の大きさは x = 0 で最大 {2} V/m、両端の電位差 {3} V",
                          {model::formatGeneral(*s.signedVoltage), width, fieldText, potential});
  }
  return out;
}

}  // namespace plot
