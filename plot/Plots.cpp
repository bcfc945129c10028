// The teaching pages beside the main window. Page 1 is the working of each formula; pages 2
// to 4 are the C-V curve, the 1/C^2-V line and the charge, field and potential across the
// depletion layer, each a self-contained SVG 1.1 document (no scripts, no external
// references, every attribute written out so that a plain renderer draws it as we mean it).
// Every number a student can compare with the main window is formed by the very functions a
// press uses (model/Diode.h), from the stored members, so the digits agree to the last one.
#include "plot/Plots.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/NumberText.h"
#include "model/Press.h"

namespace plot {

namespace {

using model::Real;

std::string g(Real value) { return model::formatGeneral(value); }

// A value as it appears inside a substituted formula: negative numbers in brackets, so that
// "0.6 - (-1)" reads unambiguously.
std::string operand(Real value) {
  const std::string text = g(value);
  return text.starts_with('-') ? "(" + text + ")" : text;
}

bool isSchottky(const Snapshot& s) { return s.analysis != Analysis::Pn; }

// The density of the contact's semiconductor: the acceptors beside a metal/p contact, the
// donors beside a metal/n one (each contact press stores only its own).
double contactDensity(const Snapshot& s) {
  return s.analysis == Analysis::MetalP ? s.device.acceptorDensity : s.device.donorDensity;
}

// The barrier of a press: Vd at equilibrium, Vd - V (formed in extended precision) biased.
Real barrier(const model::DeviceParameters& d, std::optional<double> voltage) {
  if (!voltage) return d.diffusionPotential;
  return static_cast<Real>(d.diffusionPotential) - *voltage;
}

// The factors as model/Diode.cpp forms them.
Real twiceEpsilonOverCharge(const model::DeviceParameters& d) {
  return Real{2} * d.relativePermittivity * d.vacuumPermittivity / d.elementaryCharge;
}
Real schottkyFactor(const model::DeviceParameters& d, double density) {
  return ((Real{2} * d.relativePermittivity) * d.vacuumPermittivity) /
         (static_cast<Real>(d.elementaryCharge) * density);
}
Real areaPermittivity(const model::DeviceParameters& d) {
  return (static_cast<Real>(d.area) * d.vacuumPermittivity) * d.relativePermittivity;
}

// The widths and capacitance of one state, exactly as the press forms them.
struct State {
  std::optional<double> voltage;
  Real barrier;
  model::PnWidths pn;
  Real width;  // total
  Real capacitance;
};

State evaluate(const Snapshot& s, std::optional<double> voltage) {
  State st;
  st.voltage = voltage;
  st.barrier = barrier(s.device, voltage);
  if (isSchottky(s)) {
    st.width = model::schottkyWidth(s.device, contactDensity(s), st.barrier);
  } else {
    st.pn = model::pnWidths(s.device, st.barrier);
    st.width = st.pn.total();
  }
  st.capacitance = model::capacitance(s.device, st.width);
  return st;
}

class Working {
 public:
  explicit Working(const Snapshot& s) : s_(s), d_(s.device) {}

  std::vector<std::string> lines() {
    heading();
    values();
    common();
    const State equilibrium = evaluate(s_, std::nullopt);
    state(equilibrium);
    if (s_.signedVoltage) {
      const State biased = evaluate(s_, s_.signedVoltage);
      state(biased);
      change(biased, equilibrium);
    }
    return std::move(lines_);
  }

 private:
  void add(std::string line) { lines_.push_back(std::move(line)); }
  void blank() { lines_.emplace_back(); }

  std::string_view densitySymbol() const { return s_.analysis == Analysis::MetalP ? "NA" : "ND"; }

  void heading() {
    static constexpr std::string_view names[] = {"ｐｎ 接合", "金属-ｐ 形半導体接触", "金属-ｎ 形半導体接触"};
    add("■ " + std::string(names[static_cast<int>(s_.analysis)]) + "の計算の過程");
    add("  入力値は SI 単位に直して計算します（面積 [cm²] × 0.0001 → [m²]、密度 [cm⁻³] × 1E6 → [m⁻³]）。");
    add("  結果はメインウィンドウと同じく [nm] と [pF] で、有効数字 15 桁で表示します。");
    blank();
  }

  void values() {
    add("● 使う値（SI 単位）");
    add("  S  = " + g(d_.area) + " [m²]　（接合面積）");
    add("  εr = " + g(d_.relativePermittivity) + "　（比誘電率）");
    add("  ε0 = " + g(d_.vacuumPermittivity) + " [F/m]　（真空の誘電率）");
    add("  q  = " + g(d_.elementaryCharge) + " [C]　（電気素量）");
    add("  Vd = " + g(d_.diffusionPotential) + " [V]　（拡散電位）");
    if (s_.analysis != Analysis::MetalP) add("  ND = " + g(d_.donorDensity) + " [m⁻³]　（ドナー密度）");
    if (s_.analysis != Analysis::MetalN) add("  NA = " + g(d_.acceptorDensity) + " [m⁻³]　（アクセプタ密度）");
    if (s_.signedVoltage)
      add("  V  = " + g(*s_.signedVoltage) + " [V]　（印加電圧、順方向を正とする）");
    blank();
  }

  void common() {
    add("● 共通の途中の値");
    const std::string eps = g(d_.relativePermittivity), e0 = g(d_.vacuumPermittivity),
                      q = g(d_.elementaryCharge);
    if (isSchottky(s_)) {
      const std::string n(densitySymbol());
      add("  2εrε0/(q·" + n + ") = 2 × " + eps + " × " + e0 + " / (" + q + " × " + g(contactDensity(s_)) + ")");
      add("              = " + g(schottkyFactor(d_, contactDensity(s_))) + " [m²/V]");
    } else {
      const Real nd = d_.donorDensity, na = d_.acceptorDensity;
      const std::string ndText = g(nd), naText = g(na);
      add("  2εrε0/q = 2 × " + eps + " × " + e0 + " / " + q);
      add("          = " + g(twiceEpsilonOverCharge(d_)) + " [1/(V·m)]");
      add("  NA/((NA + ND)·ND) = " + naText + " / ((" + naText + " + " + ndText + ") × " + ndText + ")");
      add("                    = " + g(na / ((na + nd) * nd)) + " [m³]");
      add("  ND/((NA + ND)·NA) = " + ndText + " / ((" + naText + " + " + ndText + ") × " + naText + ")");
      add("                    = " + g(nd / ((na + nd) * na)) + " [m³]");
      add("  NA·ND/(NA + ND) = " + naText + " × " + ndText + " / (" + naText + " + " + ndText + ")");
      add("                  = " + g(static_cast<Real>(effectiveDensity(s_))) +
          " [m⁻³]　（実効的な密度。1/C²–V 特性の傾きから読み取れる値）");
    }
    add("  S·ε0·εr = " + g(d_.area) + " × " + e0 + " × " + eps);
    add("          = " + g(areaPermittivity(d_)) + " [F·m]");
    blank();
  }

  void state(const State& st) {
    if (!st.voltage) {
      add("● 熱平衡状態（V = 0 V）");
    } else {
      const double v = *st.voltage;
      const char* direction = v > 0 ? "順方向バイアス" : v < 0 ? "逆方向バイアス" : "印加電圧 0 V";
      add("● 電圧印加状態（V = " + g(v) + " V、" + direction + "）");
    }
    const std::string vd = g(d_.diffusionPotential);
    const std::string v = st.voltage ? operand(*st.voltage) : "0";
    add("  Vd - V = " + vd + " - " + v + " = " + g(st.barrier) + " [V]");
    blank();
    if (isSchottky(s_))
      schottkyWidths(st);
    else
      pnWidths(st);
    capacitance(st);
    blank();
  }

  // One side's width: the formula, the values, the factors, the square and the result.
  void pnSide(const char* title, const char* symbol, bool nSide, const State& st) {
    const Real nd = d_.donorDensity, na = d_.acceptorDensity;
    const Real ratio = nSide ? na / ((na + nd) * nd) : nd / ((na + nd) * na);
    const Real width = nSide ? st.pn.n : st.pn.p;
    const std::string own = nSide ? "ND" : "NA", other = nSide ? "NA" : "ND";
    const std::string ownText = g(nSide ? nd : na), otherText = g(nSide ? na : nd);
    const std::string pad(std::string_view(symbol).size(), ' ');
    add(std::string("  ") + title);
    add(std::string("    ") + symbol + " = √( " + other + "/((NA + ND)·" + own + ") × 2εrε0/q × (Vd - V) )");
    add("    " + pad + " = √( " + otherText + " / ((" + g(na) + " + " + g(nd) + ") × " + ownText + ") × 2 × " +
        g(d_.relativePermittivity) + " × " + g(d_.vacuumPermittivity) + " / " + g(d_.elementaryCharge) + " × (" +
        g(d_.diffusionPotential) + " - " + (st.voltage ? operand(*st.voltage) : "0") + ") )");
    add("    " + pad + " = √( " + g(ratio) + " × " + g(twiceEpsilonOverCharge(d_)) + " × " + g(st.barrier) + " )");
    add("    " + pad + " = √( " + g(ratio * twiceEpsilonOverCharge(d_) * st.barrier) + " )");
    add("    " + pad + " = " + g(width) + " [m]");
    add("    " + pad + " = " + g(model::toNanometres(width)) + " [nm]");
    blank();
  }

  void pnWidths(const State& st) {
    pnSide("ｎ形側の空乏層幅", "xn", true, st);
    pnSide("ｐ形側の空乏層幅", "xp", false, st);
    add("  全空乏層幅");
    add("    W = xn + xp");
    add("      = " + g(st.pn.n) + " + " + g(st.pn.p));
    add("      = " + g(st.width) + " [m]");
    add("      = " + g(model::toNanometres(st.width)) + " [nm]");
    add("    （W = √( 2εrε0/q × (NA + ND)/(NA·ND) × (Vd - V) ) とも書けます）");
    blank();
  }

  void schottkyWidths(const State& st) {
    const double density = contactDensity(s_);
    const std::string n(densitySymbol());
    const Real factor = schottkyFactor(d_, density);
    add(s_.analysis == Analysis::MetalP ? "  ｐ 形半導体側の空乏層幅" : "  ｎ 形半導体側の空乏層幅");
    add("    W = √( 2εrε0/(q·" + n + ") × (Vd - V) )");
    add("      = √( 2 × " + g(d_.relativePermittivity) + " × " + g(d_.vacuumPermittivity) + " / (" +
        g(d_.elementaryCharge) + " × " + g(density) + ") × (" + g(d_.diffusionPotential) + " - " +
        (st.voltage ? operand(*st.voltage) : "0") + ") )");
    add("      = √( " + g(factor) + " × " + g(st.barrier) + " )");
    add("      = √( " + g(factor * st.barrier) + " )");
    add("      = " + g(st.width) + " [m]");
    add("      = " + g(model::toNanometres(st.width)) + " [nm]");
    blank();
    add("  全空乏層幅");
    add("    金属側には空乏層ができないので、半導体側の幅がそのまま全空乏層幅です。");
    add("    W = " + g(st.width) + " [m] = " + g(model::toNanometres(st.width)) + " [nm]");
    blank();
  }

  void capacitance(const State& st) {
    add("  静電容量");
    add("    C = S·ε0·εr / W");
    add("      = " + g(d_.area) + " × " + g(d_.vacuumPermittivity) + " × " + g(d_.relativePermittivity) + " / " +
        g(st.width));
    add("      = " + g(areaPermittivity(d_)) + " / " + g(st.width));
    add("      = " + g(st.capacitance) + " [F]");
    add("      = " + g(model::toPicofarads(st.capacitance)) + " [pF]");
  }

  // The amounts the main window reports after an applied-voltage press.
  void change(const State& biased, const State& equilibrium) {
    add("● 熱平衡状態からの変化量");
    auto word = [](bool decreased) { return decreased ? "減少" : "増加"; };
    if (isSchottky(s_)) {
      const model::SchottkyChange c =
          model::schottkyChange(biased.width, biased.capacitance, equilibrium.width, equilibrium.capacitance);
      add("  空乏層幅 W : " + g(c.width) + " [nm] " + word(c.widthDecreased));
      add("  静電容量 C : " + g(c.capacitance) + " [pF] " + word(c.capacitanceDecreased));
    } else {
      const model::PnChange c =
          model::pnChange(biased.pn, biased.capacitance, equilibrium.pn, equilibrium.capacitance);
      const char* w = word(c.widthsDecreased);
      add("  ｎ形側 xn : " + g(c.nWidth) + " [nm] " + w);
      add("  ｐ形側 xp : " + g(c.pWidth) + " [nm] " + w);
      add("  全体   W  : " + g(c.totalWidth) + " [nm] " + w);
      add("  静電容量 C : " + g(c.capacitance) + " [pF] " + word(c.capacitanceDecreased));
    }
  }

  const Snapshot& s_;
  const model::DeviceParameters& d_;
  std::vector<std::string> lines_;
};

// The sweep between two voltages, `points` evenly spaced: the i-th voltage is the weighted
// mean (from (n-1-i) + to i) / (n-1), formed in extended precision, so that both ends come
// out as the given voltages.
std::vector<SweepPoint> sweepBetween(const Snapshot& s, Real from, Real to, int points) {
  std::vector<SweepPoint> result;
  if (points <= 0) return result;
  result.reserve(static_cast<std::size_t>(points));
  for (int i = 0; i < points; ++i) {
    const Real v = points == 1 ? from : (from * (points - 1 - i) + to * i) / (points - 1);
    const double voltage = static_cast<double>(v);
    const State st = evaluate(s, voltage);
    result.push_back({voltage, static_cast<double>(st.capacitance),
                      static_cast<double>(Real{1} / (st.capacitance * st.capacitance)),
                      static_cast<double>(st.width)});
  }
  return result;
}

// ---- the SVG documents ---------------------------------------------------------------

constexpr std::string_view FontFamily = "ＭＳ Ｐゴシック, Mona, IPAPGothic, sans-serif";
constexpr int FontSize = 12;
constexpr std::string_view Black = "#000000";
constexpr std::string_view Red = "#ff0000";
constexpr std::string_view Grid = "#d8d8d8";
constexpr std::string_view SweepColour = "#0000c0";
constexpr std::string_view FitColour = "#008000";
constexpr std::string_view JunctionColour = "#808080";

// ---- numbers as text -------------------------------------------------------------------

// `value` rounded to `digits` significant digits (half away from zero), trailing zeros
// dropped; fixed notation while the decimal exponent lies in [lowExponent, highExponent),
// otherwise "1.5E-10". Built on the 15-digit general format, so every target writes the same.
std::string decimalText(Real value, int digits, int lowExponent, int highExponent) {
  if (!isfinite(value)) return model::formatGeneral(value);
  std::string text = model::formatGeneral(value);
  const bool negative = text.starts_with('-');
  if (negative) text.erase(0, 1);
  int exponent = 0;
  if (const auto e = text.find('E'); e != std::string::npos) {
    exponent = std::stoi(text.substr(e + 1));
    text.resize(e);
  }
  const auto dot = text.find('.');
  const std::string whole = text.substr(0, dot);
  std::string all = whole + (dot == std::string::npos ? "" : text.substr(dot + 1));
  // value = 0.all x 10^point
  int point = static_cast<int>(whole.size()) + exponent;
  const auto lead = all.find_first_not_of('0');
  if (lead == std::string::npos) return "0";
  all.erase(0, lead);
  point -= static_cast<int>(lead);
  if (static_cast<int>(all.size()) > digits) {
    const bool up = all[static_cast<std::size_t>(digits)] >= '5';
    all.resize(static_cast<std::size_t>(digits));
    if (up) {
      int i = digits - 1;
      while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') all[static_cast<std::size_t>(i--)] = '0';
      if (i < 0) {
        all.insert(all.begin(), '1');
        all.pop_back();
        ++point;
      } else {
        ++all[static_cast<std::size_t>(i)];
      }
    }
  }
  while (all.size() > 1 && all.back() == '0') all.pop_back();
  const int scientific = point - 1;
  std::string result = negative ? "-" : "";
  const int size = static_cast<int>(all.size());
  if (scientific >= lowExponent && scientific < highExponent) {
    if (point <= 0)
      result += "0." + std::string(static_cast<std::size_t>(-point), '0') + all;
    else if (point >= size)
      result += all + std::string(static_cast<std::size_t>(point - size), '0');
    else
      result += all.substr(0, static_cast<std::size_t>(point)) + "." + all.substr(static_cast<std::size_t>(point));
  } else {
    result += all.substr(0, 1);
    if (size > 1) result += "." + all.substr(1);
    result += "E" + std::to_string(scientific);
  }
  return result;
}

// Tick labels: short, fixed from 0.001 to 99999, "2E31" beyond.
std::string tickText(double value) { return decimalText(value, 6, -3, 5); }

// A coordinate with at most two decimals, written without the C library's float formatting.
std::string coordinate(double value) {
  if (!std::isfinite(value)) value = 0;
  value = std::clamp(value, -1e7, 1e7);
  const long long hundredths = std::llround(value * 100);
  const long long magnitude = hundredths < 0 ? -hundredths : hundredths;
  std::string text = (hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100);
  const long long fraction = magnitude % 100;
  if (fraction != 0) {
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  }
  return text;
}

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

// Roughly how wide a line of text is drawn at 12 px: half-width characters about 7 px,
// the rest a full em.
double textWidth(std::string_view text) {
  double width = 0;
  for (unsigned char c : text) {
    if (c < 0x80) width += 7.5;
    else if ((c & 0xC0) != 0x80) width += FontSize;  // the lead byte of a wider character
  }
  return width;
}

// ---- ticks -----------------------------------------------------------------------------

// 10^k, exact for |k| <= 22 and correctly rounded for negative k down to -22.
double powerOfTen(int k) {
  double p = 1;
  for (int i = 0; i < (k < 0 ? -k : k); ++i) p *= 10;
  return k < 0 ? 1 / p : p;
}

// Ticks at multiples of 1, 2 or 5 x 10^k, about `target` intervals, enclosing [min, max].
struct Ticks {
  double lo = 0, hi = 1;
  std::vector<double> values;
};

Ticks niceTicks(double min, double max, int target) {
  if (!std::isfinite(min) || !std::isfinite(max)) min = 0, max = 1;
  if (!(min < max)) {
    const double pad = min != 0 ? std::fabs(min) * 0.1 : 1;
    min -= pad;
    max += pad;
  }
  const double raw = (max - min) / target;
  int k = 0;
  while (k > -330 && powerOfTen(k) > raw) --k;
  while (k < 330 && powerOfTen(k + 1) <= raw) ++k;
  const double norm = raw / powerOfTen(k);
  const int m = norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10;
  // i m 10^k, formed with one rounding where the power is exact.
  auto value = [&](long long i) {
    return k >= 0 ? static_cast<double>(i * m) * powerOfTen(k) : static_cast<double>(i * m) / powerOfTen(-k);
  };
  const double step = value(1);
  const double firstIndex = std::floor(min / step + 1e-9);
  const double lastIndex = std::ceil(max / step - 1e-9);
  Ticks t;
  // A range far from zero for its width (or a step that underflowed) has no tick index a
  // 64-bit integer holds exactly: the axis then just spans the range.
  if (!(std::fabs(firstIndex) < 1e14 && std::fabs(lastIndex) < 1e14)) {
    t.values = {min, max};
    t.lo = min;
    t.hi = max;
    return t;
  }
  const auto first = static_cast<long long>(firstIndex);
  const auto last = static_cast<long long>(lastIndex);
  for (long long i = first; i <= last; ++i) t.values.push_back(value(i));
  t.lo = t.values.front();
  t.hi = t.values.back();
  return t;
}

// The axis of a plot with nothing to draw on it: no grid, no numbers that would mean nothing.
const Ticks NoTicks{0, 1, {}};

// ---- the document ----------------------------------------------------------------------

enum class Anchor { Start, Middle, End };

class Document {
 public:
  Document(int width, int height) : width_(width), height_(height) {
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + std::to_string(width) +
            "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
            std::to_string(height) + "\">\n";
    out_ += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
            "\" fill=\"#ffffff\"/>\n";
  }

  int width() const { return width_; }
  int height() const { return height_; }

  void text(double x, double y, std::string_view content, Anchor anchor = Anchor::Start,
            std::string_view colour = Black, bool bold = false) {
    static constexpr std::string_view anchors[] = {"start", "middle", "end"};
    out_ += "<text x=\"" + coordinate(x) + "\" y=\"" + coordinate(y) + "\" font-family=\"" + std::string(FontFamily) +
            "\" font-size=\"" + std::to_string(FontSize) + "\" fill=\"" + std::string(colour) + "\" text-anchor=\"" +
            std::string(anchors[static_cast<int>(anchor)]) + "\"" + (bold ? " font-weight=\"bold\"" : "") + ">" +
            escaped(content) + "</text>\n";
  }

  void line(double x1, double y1, double x2, double y2, std::string_view colour, double width = 1,
            bool dashed = false) {
    out_ += "<line x1=\"" + coordinate(x1) + "\" y1=\"" + coordinate(y1) + "\" x2=\"" + coordinate(x2) + "\" y2=\"" +
            coordinate(y2) + "\"" + stroke(colour, width, dashed) + "/>\n";
  }

  void polyline(const std::vector<std::pair<double, double>>& points, std::string_view colour, double width = 1.5) {
    std::string list;
    for (const auto& [x, y] : points) {
      if (!list.empty()) list += ' ';
      list += coordinate(x) + "," + coordinate(y);
    }
    out_ += "<polyline points=\"" + list + "\" fill=\"none\"" + stroke(colour, width, false) + "/>\n";
  }

  void path(const std::string& d, std::string_view colour, double width = 1.5) {
    out_ += "<path d=\"" + d + "\" fill=\"none\"" + stroke(colour, width, false) + "/>\n";
  }

  void dot(double x, double y, double r, std::string_view colour) {
    out_ += "<circle cx=\"" + coordinate(x) + "\" cy=\"" + coordinate(y) + "\" r=\"" + coordinate(r) + "\" fill=\"" +
            std::string(colour) + "\" stroke=\"none\"/>\n";
  }

  void title(std::string_view content) { text(width_ / 2.0, 20, content, Anchor::Middle, Black, true); }

  std::string finish() { return out_ + "</svg>\n"; }

 private:
  static std::string stroke(std::string_view colour, double width, bool dashed) {
    return " stroke=\"" + std::string(colour) + "\" stroke-width=\"" + coordinate(width) + "\"" +
           (dashed ? " stroke-dasharray=\"5,4\"" : "");
  }

  int width_, height_;
  std::string out_;
};

// A plot area with its ticks: maps data to pixels and draws the frame, the grid, the tick
// labels and the axis titles.
struct Frame {
  double left, top, right, bottom;
  Ticks x, y;

  double px(double v) const { return left + (v - x.lo) / (x.hi - x.lo) * (right - left); }
  double py(double v) const { return bottom - (v - y.lo) / (y.hi - y.lo) * (bottom - top); }

  void draw(Document& doc, std::string_view yTitle, bool xLabels) const {
    for (double v : x.values) {
      doc.line(px(v), top, px(v), bottom, Grid);
      if (xLabels) doc.text(px(v), bottom + 16, tickText(v), Anchor::Middle);
    }
    for (double v : y.values) {
      doc.line(left, py(v), right, py(v), Grid);
      doc.text(left - 5, py(v) + 4, tickText(v), Anchor::End);
    }
    // The zero lines, where the range holds them, stand out from the grid.
    if (x.lo < 0 && x.hi > 0) doc.line(px(0), top, px(0), bottom, JunctionColour);
    if (y.lo < 0 && y.hi > 0) doc.line(left, py(0), right, py(0), JunctionColour);
    doc.polyline({{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}}, Black, 1);
    doc.text(left, top - 7, yTitle, Anchor::Start);
  }
};

// ---- the states on show ----------------------------------------------------------------

std::string voltageText(double v) { return model::formatGeneral(v) + " V"; }

// C, 1/C^2 and W are positive below the diffusion potential; as a double each is infinite
// or zero where it lies beyond the range a double holds (the extremes of area, permittivity
// or diffusion potential the main window accepts), and then it is left out, never drawn at
// the edge of the frame or written as INF.
bool held(double value) { return std::isfinite(value) && value > 0; }

// The note a plot shows in its frame when a curve cannot be drawn whole, or at all.
void frameNote(Document& doc, const Frame& f, bool nothing, std::string_view quantity) {
  const std::string name(quantity);
  if (nothing)
    doc.text((f.left + f.right) / 2, (f.top + f.bottom) / 2,
             "この値では " + name + " が倍精度の範囲外になるため描けません", Anchor::Middle);
  else
    doc.text(f.left + 8, f.top + 18, name + " が倍精度の範囲外になる点は除いて描いています");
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

// ---- the depletion layer ---------------------------------------------------------------

// One state across the junction: the left region [-left, 0] holds charge density rhoLeft,
// the right one [0, right] rhoRight (C/m^3); the left bulk lies at `bulkPotential` and the
// right one at 0 V. Widths in metres.
struct Profile {
  double left = 0, right = 0;
  double rhoLeft = 0, rhoRight = 0;
  double epsilon = 1;                    // εr ε0
  double fieldLeft = 0, fieldRight = 0;  // V/m at x = 0 from either side
  double junctionPotential = 0, bulkPotential = 0;
  std::string leftLabel, rightLabel;
};

Profile profile(const Snapshot& s, std::optional<double> voltage) {
  const model::DeviceParameters& d = s.device;
  const State w = evaluate(s, voltage);
  const double q = d.elementaryCharge;
  auto nm = [](Real metres) { return model::formatGeneral(model::toNanometres(metres)) + " nm"; };
  Profile p;
  p.epsilon = d.relativePermittivity * d.vacuumPermittivity;
  switch (s.analysis) {
    case Analysis::Pn:
      p.left = static_cast<double>(w.pn.n);
      p.right = static_cast<double>(w.pn.p);
      p.rhoLeft = q * d.donorDensity;
      p.rhoRight = -q * d.acceptorDensity;
      p.leftLabel = "xn = " + nm(w.pn.n);
      p.rightLabel = "xp = " + nm(w.pn.p);
      break;
    case Analysis::MetalP:  // the metal on the left, as in the band diagram
      p.right = static_cast<double>(w.width);
      p.rhoRight = -q * d.acceptorDensity;
      p.rightLabel = "W = " + nm(w.width);
      break;
    case Analysis::MetalN:  // the metal on the right
      p.left = static_cast<double>(w.width);
      p.rhoLeft = q * d.donorDensity;
      p.leftLabel = "W = " + nm(w.width);
      break;
  }
  // Gauss's law from each neutral edge inwards, and the potential integrated from the right.
  p.fieldLeft = p.rhoLeft * p.left / p.epsilon;
  p.fieldRight = -p.rhoRight * p.right / p.epsilon;
  p.junctionPotential = -p.rhoRight * p.right * p.right / (2 * p.epsilon);
  p.bulkPotential = p.junctionPotential + p.rhoLeft * p.left * p.left / (2 * p.epsilon);
  return p;
}

// Within the layer the field falls linearly and the potential quadratically to the neutral
// edge; written with the values at the junction, which the plot draws from as well.
DepletionPoint pointOf(const Profile& p, double x) {
  if (x < -p.left) return {0, 0, p.bulkPotential};
  if (x <= 0 && p.left > 0) {
    const double t = (x + p.left) / p.left;  // 0 at the edge, 1 at the junction
    return {p.rhoLeft, p.fieldLeft * t, p.bulkPotential - (p.bulkPotential - p.junctionPotential) * t * t};
  }
  if (x <= 0) return {0, 0, p.junctionPotential};  // inside the metal
  if (x <= p.right) {
    const double t = (p.right - x) / p.right;  // 1 at the junction, 0 at the edge
    return {p.rhoRight, p.fieldRight * t, p.junctionPotential * t * t};
  }
  return {0, 0, 0};
}

struct Label {
  double x;  // where the text starts
  double width;
  std::string text;
  std::string_view colour;
  int row = 0;
};

}  // namespace

std::vector<std::string> working(const Snapshot& s) { return Working(s).lines(); }

double effectiveDensity(const Snapshot& s) {
  if (isSchottky(s)) return contactDensity(s);
  const Real nd = s.device.donorDensity, na = s.device.acceptorDensity;
  return static_cast<double>(na * nd / (na + nd));
}

std::vector<SweepPoint> sweep(const Snapshot& s, int points) {
  const Real vd = s.device.diffusionPotential;
  return sweepBetween(s, vd * -4, vd * 95 / 100, points);
}

ReadBack readBack(const Snapshot& s, const std::vector<SweepPoint>& all) {
  // Least squares in extended precision about the means, which keeps the sums free of the
  // cancellation the raw sums of V^2 and V 1/C^2 would suffer. A 1/C^2 that a double could
  // not hold is no measurement of the line, and one infinity would turn every sum into NaN.
  std::vector<SweepPoint> points;
  for (const SweepPoint& p : all)
    if (held(p.inverseSquare)) points.push_back(p);
  const auto n = static_cast<long long>(points.size());
  Real meanV = 0, meanY = 0;
  for (const SweepPoint& p : points) {
    meanV += p.voltage;
    meanY += p.inverseSquare;
  }
  meanV /= n;
  meanY /= n;
  Real sxx = 0, sxy = 0;
  for (const SweepPoint& p : points) {
    const Real dv = static_cast<Real>(p.voltage) - meanV;
    sxx += dv * dv;
    sxy += dv * (static_cast<Real>(p.inverseSquare) - meanY);
  }
  const Real a = sxy / sxx;  // NaN for fewer than two distinct voltages left
  const Real b = meanY - a * meanV;
  const model::DeviceParameters& d = s.device;
  const Real area = d.area;
  const Real density =
      Real{-2} / (static_cast<Real>(d.elementaryCharge) * d.relativePermittivity * d.vacuumPermittivity * area * area * a);
  return {static_cast<double>(a), static_cast<double>(b), static_cast<double>(density),
          static_cast<double>(-b / a)};
}

std::vector<SweepPoint> sweep(const Snapshot& s, double from, double to, int points) {
  return sweepBetween(s, from, to, points);
}

std::string sweepCsv(const Snapshot& s) {
  // A quantity that no voltage of the sweep gives within a double's range is left out as a
  // column; after that, a voltage at which a remaining value lies beyond it is left out as a
  // row. Each omission is said on a "#" line before the header (ASCII, as the header is, so
  // that a spreadsheet opens it in any locale); with nothing left out the file is the plain
  // header and rows.
  const std::vector<SweepPoint> points = sweep(s);
  struct Column {
    std::string_view name;
    double SweepPoint::*value;
    bool kept = false;
  };
  Column columns[] = {{"C [F]", &SweepPoint::capacitance},
                      {"1/C^2 [F^-2]", &SweepPoint::inverseSquare},
                      {"W [m]", &SweepPoint::width}};
  for (Column& c : columns)
    c.kept = std::any_of(points.begin(), points.end(), [&](const SweepPoint& p) { return held(p.*c.value); });
  auto whole = [&](const SweepPoint& p) {
    return std::all_of(std::begin(columns), std::end(columns),
                       [&](const Column& c) { return !c.kept || held(p.*c.value); });
  };
  std::string notes, header = "V [V]", rows;
  for (const Column& c : columns) {
    if (c.kept)
      header += "," + std::string(c.name);
    else
      notes += "# " + std::string(c.name) + " left out: outside the range of a double at every voltage\n";
  }
  std::size_t left = 0;
  for (const SweepPoint& p : points) {
    if (!whole(p)) {
      ++left;
      continue;
    }
    rows += g(p.voltage);
    for (const Column& c : columns)
      if (c.kept) rows += ',' + g(p.*c.value);
    rows += '\n';
  }
  if (left > 0)
    notes += "# " + std::to_string(left) + " of " + std::to_string(points.size()) +
             " rows left out: a value outside the range of a double\n";
  return notes + header + '\n' + rows;
}


DepletionPoint depletionAt(const Snapshot& s, std::optional<double> voltage, double x) {
  return pointOf(profile(s, voltage), x);
}

// ---- page 2: C-V -------------------------------------------------------------------------

std::string capacitancePlot(const Snapshot& s, int width, int height) {
  Document doc(width, height);
  doc.title("C–V 特性");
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
  Frame f{70, 44, width - 24.0, height - 92.0, niceTicks(from, to, 6), cMax > 0 ? niceTicks(0, cMax, 5) : NoTicks};
  f.draw(doc, "C [pF]", true);
  doc.text((f.left + f.right) / 2, f.bottom + 34, "V [V]（順方向を正とする）", Anchor::Middle);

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
           "● 熱平衡状態　V = 0 V、C = " + model::formatGeneral(model::toPicofarads(equilibrium.capacitance)) + " pF");
  if (biased) {
    mark(*s.signedVoltage, biased->capacitance, Red);
    doc.text(f.left, f.bottom + 74,
             "● 電圧印加状態　V = " + voltageText(*s.signedVoltage) + "、C = " +
                 model::formatGeneral(model::toPicofarads(biased->capacitance)) + " pF",
             Anchor::Start, Red);
  }
  return doc.finish();
}

// ---- page 3: 1/C^2-V ---------------------------------------------------------------------

std::string inverseSquarePlot(const Snapshot& s, int width, int height) {
  Document doc(width, height);
  doc.title("1/C²–V 特性");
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
  Frame f{70, 44, width - 24.0, height - 132.0, niceTicks(from, to, 6), yMax > 0 ? niceTicks(0, yMax, 5) : NoTicks};
  f.draw(doc, "1/C² [F⁻²]", true);
  doc.text((f.left + f.right) / 2, f.bottom + 34, "V [V]（順方向を正とする）", Anchor::Middle);

  // The fitted line, clipped to the frame: from the left edge to where it reaches zero.
  if (line) {
    const double end = vdRead ? std::min(f.x.hi, fit.diffusionPotential) : f.x.hi;
    const double start = f.x.lo;
    doc.line(f.px(start), f.py(fit.slope * start + fit.intercept), f.px(end), f.py(fit.slope * end + fit.intercept),
             FitColour, 1.5);
  }
  for (const SweepPoint& p : points) doc.dot(f.px(p.voltage), f.py(p.inverseSquare), 2.2, SweepColour);
  if (points.size() < swept.size()) frameNote(doc, f, points.empty(), "1/C²");
  if (vdRead && fit.diffusionPotential >= f.x.lo && fit.diffusionPotential <= f.x.hi)
    doc.text(f.px(fit.diffusionPotential), f.bottom - 6, "Vd", Anchor::Middle, FitColour);

  auto mark = [&](double v, Real c, std::string_view colour) {
    if (held(inverseSquare(c))) doc.dot(f.px(v), f.py(inverseSquare(c)), 4, colour);
  };
  mark(0, equilibrium.capacitance, Black);
  if (biased) mark(*s.signedVoltage, biased->capacitance, Red);

  // The fit, then the read-back beside the entered values in a small table.
  const double textLeft = 16;
  if (line)
    doc.text(textLeft, f.bottom + 54,
             "最小二乗法の直線 1/C² = aV + b：a = " + decimalText(fit.slope, 6, -4, 5) + " F⁻²/V、b = " +
                 decimalText(fit.intercept, 6, -4, 5) + " F⁻²",
             Anchor::Start, FitColour);
  else
    doc.text(textLeft, f.bottom + 54, "この値では 1/C² が倍精度の範囲外になるため、最小二乗法の直線が求まりません",
             Anchor::Start, FitColour);
  // A read-back value beyond a double's range is said to be so in its place in the table.
  auto read = [&](bool formed, double value, std::string_view unit) {
    return formed && std::isfinite(value) ? decimalText(value, 12, -4, 15) + " " + std::string(unit)
                                          : std::string("読み取れません");
  };
  const std::string densityName = s.analysis == Analysis::Pn       ? "NA·ND/(NA + ND)"
                                  : s.analysis == Analysis::MetalP ? "NA"
                                                                   : "ND";
  doc.text(textLeft, f.bottom + 71,
           "傾きから " + densityName + " = -2/(q·εr·ε0·S²·a)、切片から Vd = -b/a と読み取れます。");
  const double readColumn = textLeft + 0.27 * width, enteredColumn = textLeft + 0.61 * width;
  doc.text(readColumn, f.bottom + 88, "読み取り値");
  doc.text(enteredColumn, f.bottom + 88, "入力値");
  doc.text(textLeft, f.bottom + 105, densityName);
  doc.text(readColumn, f.bottom + 105, read(line, fit.density, "m⁻³"));
  doc.text(enteredColumn, f.bottom + 105, model::formatGeneral(effectiveDensity(s)) + " m⁻³");
  doc.text(textLeft, f.bottom + 122, "Vd");
  doc.text(readColumn, f.bottom + 122, read(vdRead, fit.diffusionPotential, "V"));
  doc.text(enteredColumn, f.bottom + 122, model::formatGeneral(vd) + " V");
  return doc.finish();
}

// ---- page 4: rho, E, phi -------------------------------------------------------------------

std::string depletionPlot(const Snapshot& s, int width, int height) {
  Document doc(width, height);
  doc.title("空乏層内の電荷・電界・電位");
  struct Shown {
    Profile p;
    std::string_view colour;
  };
  // Drawn against x in nm; the values themselves do not depend on the unit of x.
  auto inNanometres = [](Profile p) {
    p.left *= 1e9;
    p.right *= 1e9;
    return p;
  };
  std::vector<Shown> states{{inNanometres(profile(s, std::nullopt)), Black}};
  if (s.signedVoltage) states.push_back({inNanometres(profile(s, s.signedVoltage)), Red});

  // A panel whose values a double cannot hold (a permittivity so small that εr ε0 is zero,
  // a layer too wide for nanometres) stays empty with a note; the others still show the layer.
  bool formed[3] = {true, true, true};  // ρ, E, φ
  for (const Shown& st : states) {
    const Profile& p = st.p;
    const bool edges = std::isfinite(p.left) && std::isfinite(p.right);
    formed[0] = formed[0] && edges && std::isfinite(p.rhoLeft) && std::isfinite(p.rhoRight);
    formed[1] = formed[1] && edges && std::isfinite(p.fieldLeft) && std::isfinite(p.fieldRight);
    formed[2] = formed[2] && edges && std::isfinite(p.junctionPotential) && std::isfinite(p.bulkPotential);
  }
  double maxLeft = 0, maxRight = 0;
  double rhoMin = 0, rhoMax = 0, fieldMin = 0, fieldMax = 0, phiMin = 0, phiMax = 0;
  for (const Shown& st : states) {
    const Profile& p = st.p;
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

  const double left = 76, right = width - 24.0;
  auto px = [&](double x) { return left + (x - xTicks.lo) / (xTicks.hi - xTicks.lo) * (right - left); };

  // The edge labels, black for equilibrium and red under voltage, each beside its dashed line
  // on the outer side where it fits, rows added where labels would collide.
  std::vector<Label> labels;
  auto place = [&](double edge, bool leftEdge, const std::string& text, std::string_view colour) {
    if (text.empty()) return;
    const double w = textWidth(text), x = px(edge);
    double start = leftEdge ? x - 4 - w : x + 4;
    if (start < 2 || start + w > width - 2) start = leftEdge ? x + 4 : x - 4 - w;
    start = std::clamp(start, 2.0, std::max(2.0, width - 2 - w));
    Label label{start, w, text, colour};
    for (label.row = 0;; ++label.row) {
      const bool clash = std::any_of(labels.begin(), labels.end(), [&](const Label& o) {
        return o.row == label.row && label.x < o.x + o.width + 8 && o.x < label.x + label.width + 8;
      });
      if (!clash) break;
    }
    labels.push_back(label);
  };
  for (const Shown& st : states) {
    place(-st.p.left, true, st.p.leftLabel, st.colour);
    place(st.p.right, false, st.p.rightLabel, st.colour);
  }
  int rows = 0;
  for (const Label& l : labels) rows = std::max(rows, l.row + 1);

  const double labelTop = 30;
  const double firstTop = labelTop + 14.0 * rows + 24;
  const double gap = 26, bottomArea = isSchottky(s) ? 64 : 46;
  const double panel = (height - bottomArea - firstTop - 2 * gap) / 3;
  Frame frames[3];
  const double mins[3] = {rhoMin, fieldMin, phiMin}, maxs[3] = {rhoMax, fieldMax, phiMax};
  for (int i = 0; i < 3; ++i) {
    const double top = firstTop + i * (panel + gap);
    frames[i] = Frame{left, top, right, top + panel, xTicks, formed[i] ? niceTicks(mins[i], maxs[i], 4) : NoTicks};
  }
  frames[0].draw(doc, "ρ(x) [C/m³]（電荷密度）", false);
  frames[1].draw(doc, "E(x) [V/m]（電界、+x 向きを正）", false);
  frames[2].draw(doc, "φ(x) [V]（電位、右側の中性領域を 0 V）", true);
  static constexpr std::string_view panelNames[] = {"ρ(x)", "E(x)", "φ(x)"};
  for (int i = 0; i < 3; ++i)
    if (!formed[i]) frameNote(doc, frames[i], true, panelNames[i]);
  const Frame& last = frames[2];
  doc.text((left + right) / 2, last.bottom + 34, "x [nm]", Anchor::Middle);
  static constexpr std::string_view leftNames[] = {"← ｎ 形半導体", "← 金属", "← ｎ 形半導体"};
  static constexpr std::string_view rightNames[] = {"ｐ 形半導体 →", "ｐ 形半導体 →", "金属 →"};
  doc.text(left, last.bottom + 34, leftNames[static_cast<int>(s.analysis)], Anchor::Start);
  doc.text(right, last.bottom + 34, rightNames[static_cast<int>(s.analysis)], Anchor::End);
  if (isSchottky(s))
    doc.text(left, last.bottom + 52, "金属側の電荷は x = 0 の表面に集まるため、そこで電界が不連続になります。");

  const double xLo = xTicks.lo, xHi = xTicks.hi;
  for (const Shown& st : states) {
    const Profile& p = st.p;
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

  // The depletion edges through all three plots, with their widths as the main window shows
  // them.
  const double lineTop = labelTop + 14.0 * rows + 3;
  for (const Shown& st : states) {
    if (!st.p.leftLabel.empty() && std::isfinite(st.p.left))
      doc.line(px(-st.p.left), lineTop, px(-st.p.left), last.bottom, st.colour, 1, true);
    if (!st.p.rightLabel.empty() && std::isfinite(st.p.right))
      doc.line(px(st.p.right), lineTop, px(st.p.right), last.bottom, st.colour, 1, true);
  }
  for (const Label& l : labels) doc.text(l.x, labelTop + 12 + 14.0 * l.row, l.text, Anchor::Start, l.colour);
  return doc.finish();
}

}  // namespace plot
