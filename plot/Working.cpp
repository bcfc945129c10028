// Page 1: every formula written out with the student's numbers. The intermediate values are
// the factors a press forms (model/Diode.h) and every result is the press's own, so each line
// carries the digits the main window shows. The values the lines show as results are kept
// under a name as they are written, so the table of the working holds what the page shows and
// cannot drift from it.
#include "plot/Working.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/NumberText.h"
#include "model/Press.h"
#include "plot/States.h"
#include "plot/Sweep.h"
#include "text/Language.h"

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

class Working {
 public:
  explicit Working(const Snapshot& s) : s_(s), d_(s.device) {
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
  }

  std::vector<std::string> lines() && { return std::move(lines_); }
  std::vector<WorkingValue> shownValues() && { return std::move(shown_); }

 private:
  void add(std::string line) { lines_.push_back(std::move(line)); }
  void blank() { lines_.emplace_back(); }
  // A row of the table: the symbol, "= " and the formula or value, its unit, a note. The page
  // lines the columns up, so that every "=" of a calculation stands under the one before.
  void row(std::string symbol, std::string right, std::string_view unit = {}, std::string_view note = {}) {
    std::string line = std::move(symbol) + "\t= " + std::move(right);
    if (!unit.empty() || !note.empty()) line += "\t" + std::string(unit);
    if (!note.empty()) line += "\t" + std::string(note);
    add(std::move(line));
  }
  // The next step of the calculation above.
  void then(std::string right, std::string_view unit = {}) { row({}, std::move(right), unit); }

  // A value the page shows as a value or result, as g writes it, kept under `quantity`.
  std::string shown(std::string quantity, Real value) {
    shown_.push_back({std::move(quantity), value});
    return g(value);
  }
  // The name of a quantity of the state being written, e.g. "xn (applied V) [nm]".
  std::string ofState(std::string_view quantity, std::string_view unit) const {
    return std::string(quantity) + (stateVoltage_ ? " (applied V) [" : " (equilibrium) [") + std::string(unit) + "]";
  }

  std::string_view densitySymbol() const { return s_.analysis == Analysis::MetalP ? "NA" : "ND"; }

  void heading() {
    static constexpr std::string_view names[] = {"ｐｎ 接合", "金属-ｐ 形半導体接触", "金属-ｎ 形半導体接触"};
    add(text::format("■ {0}の計算の過程", {text::tr(names[static_cast<int>(s_.analysis)])}));
    add("  " + std::string(text::tr("入力値は SI 単位に直して計算します（面積 [cm²] × 0.0001 → [m²]、密度 [cm⁻³] × 1E6 → [m⁻³]）。")));
    add("  " + std::string(text::tr("結果はメインウィンドウと同じく [nm] と [pF] で、有効数字 15 桁で表示します。")));
    blank();
  }

  void values() {
    add(std::string(text::tr("● 使う値（SI 単位）")));
    row("  S", shown("S [m^2]", d_.area), "[m²]", text::tr("接合面積"));
    row("  εr", shown("epsilon_r", d_.relativePermittivity), "", text::tr("比誘電率"));
    row("  ε0", shown("epsilon_0 [F/m]", d_.vacuumPermittivity), "[F/m]", text::tr("真空の誘電率"));
    row("  q", shown("q [C]", d_.elementaryCharge), "[C]", text::tr("電気素量"));
    row("  Vd", shown("Vd [V]", d_.diffusionPotential), "[V]", text::tr("拡散電位"));
    if (s_.analysis != Analysis::MetalP) row("  ND", shown("ND [m^-3]", d_.donorDensity), "[m⁻³]", text::tr("ドナー密度"));
    if (s_.analysis != Analysis::MetalN) row("  NA", shown("NA [m^-3]", d_.acceptorDensity), "[m⁻³]", text::tr("アクセプタ密度"));
    if (s_.signedVoltage) row("  V", shown("V [V]", *s_.signedVoltage), "[V]", text::tr("印加電圧、順方向を正とする"));
    blank();
  }

  void common() {
    add(std::string(text::tr("● 共通の中間量")));
    const std::string eps = g(d_.relativePermittivity), e0 = g(d_.vacuumPermittivity),
                      q = g(d_.elementaryCharge);
    if (isSchottky(s_)) {
      const std::string n(densitySymbol());
      row("  2εrε0/(q·" + n + ")", "2 × " + eps + " × " + e0 + " / (" + q + " × " + g(contactDensity(s_)) + ")");
      then(shown("2 epsilon_r epsilon_0/(q " + n + ") [m^2/V]", model::schottkyFactor(d_, contactDensity(s_))), "[m²/V]");
    } else {
      const Real nd = d_.donorDensity, na = d_.acceptorDensity;
      const std::string ndText = g(nd), naText = g(na);
      row("  2εrε0/q", "2 × " + eps + " × " + e0 + " / " + q);
      then(shown("2 epsilon_r epsilon_0/q [1/(V m)]", model::twiceEpsilonOverCharge(d_)), "[1/(V·m)]");
      row("  NA/((NA + ND)·ND)", naText + " / ((" + naText + " + " + ndText + ") × " + ndText + ")");
      then(shown("NA/((NA + ND) ND) [m^3]", model::nSideShare(d_)), "[m³]");
      row("  ND/((NA + ND)·NA)", ndText + " / ((" + naText + " + " + ndText + ") × " + naText + ")");
      then(shown("ND/((NA + ND) NA) [m^3]", model::pSideShare(d_)), "[m³]");
      row("  NA·ND/(NA + ND)", naText + " × " + ndText + " / (" + naText + " + " + ndText + ")");
      row({}, shown("NA ND/(NA + ND) [m^-3]", static_cast<Real>(effectiveDensity(s_))), "[m⁻³]",
          text::tr("実効的な密度。1/C²–V 特性の傾きから読み取れる値"));
    }
    row("  S·ε0·εr", g(d_.area) + " × " + e0 + " × " + eps);
    then(shown("S epsilon_0 epsilon_r [F m]", model::areaPermittivity(d_)), "[F·m]");
    blank();
  }

  void state(const State& st) {
    stateVoltage_ = st.voltage;
    if (!st.voltage) {
      add(std::string(text::tr("● 熱平衡状態（V = 0 V）")));
    } else {
      const double v = *st.voltage;
      const char* direction = v > 0 ? "順方向バイアス" : v < 0 ? "逆方向バイアス" : "印加電圧 0 V";
      add(text::format("● 電圧印加状態（V = {0} V、{1}）", {g(v), text::tr(direction)}));
    }
    const std::string vd = g(d_.diffusionPotential);
    const std::string v = st.voltage ? operand(*st.voltage) : "0";
    row("  Vd - V", vd + " - " + v);
    then(shown(ofState("Vd - V", "V"), st.barrier), "[V]");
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
    const Real ratio = nSide ? model::nSideShare(d_) : model::pSideShare(d_);
    const Real width = nSide ? st.pn.n : st.pn.p;
    const std::string own = nSide ? "ND" : "NA", other = nSide ? "NA" : "ND";
    const std::string ownText = g(nSide ? nd : na), otherText = g(nSide ? na : nd);
    add("  " + std::string(text::tr(title)));
    row(std::string("    ") + symbol, "√( " + other + "/((NA + ND)·" + own + ") × 2εrε0/q × (Vd - V) )");
    then("√( " + otherText + " / ((" + g(na) + " + " + g(nd) + ") × " + ownText + ") × 2 × " +
        g(d_.relativePermittivity) + " × " + g(d_.vacuumPermittivity) + " / " + g(d_.elementaryCharge) + " × (" +
        g(d_.diffusionPotential) + " - " + (st.voltage ? operand(*st.voltage) : "0") + ") )");
    then("√( " + g(ratio) + " × " + g(model::twiceEpsilonOverCharge(d_)) + " × " + g(st.barrier) + " )");
    then("√( " + shown(ofState(std::string(symbol) + "^2", "m^2"), ratio * model::twiceEpsilonOverCharge(d_) * st.barrier) +
         " )");
    then(shown(ofState(symbol, "m"), width), "[m]");
    then(shown(ofState(symbol, "nm"), model::toNanometres(width)), "[nm]");
    blank();
  }

  void pnWidths(const State& st) {
    pnSide("ｎ形側の空乏層幅", "xn", true, st);
    pnSide("ｐ形側の空乏層幅", "xp", false, st);
    add(std::string(text::tr("  全空乏層幅")));
    row("    W", "xn + xp");
    then(g(st.pn.n) + " + " + g(st.pn.p));
    then(shown(ofState("W", "m"), st.width), "[m]");
    then(shown(ofState("W", "nm"), model::toNanometres(st.width)), "[nm]");
    add("    " + std::string(text::tr("（W = √( 2εrε0/q × (NA + ND)/(NA·ND) × (Vd - V) ) とも書けます）")));
    blank();
  }

  void schottkyWidths(const State& st) {
    const double density = contactDensity(s_);
    const std::string n(densitySymbol());
    const Real factor = model::schottkyFactor(d_, density);
    add("  " + std::string(text::tr(s_.analysis == Analysis::MetalP ? "ｐ 形半導体側の空乏層幅" : "ｎ 形半導体側の空乏層幅")));
    row("    W", "√( 2εrε0/(q·" + n + ") × (Vd - V) )");
    then("√( 2 × " + g(d_.relativePermittivity) + " × " + g(d_.vacuumPermittivity) + " / (" +
        g(d_.elementaryCharge) + " × " + g(density) + ") × (" + g(d_.diffusionPotential) + " - " +
        (st.voltage ? operand(*st.voltage) : "0") + ") )");
    then("√( " + g(factor) + " × " + g(st.barrier) + " )");
    then("√( " + shown(ofState("W^2", "m^2"), factor * st.barrier) + " )");
    then(shown(ofState("W", "m"), st.width), "[m]");
    then(shown(ofState("W", "nm"), model::toNanometres(st.width)), "[nm]");
    blank();
    add(std::string(text::tr("  全空乏層幅")));
    add("    " + std::string(text::tr("金属側には空乏層ができないので、半導体側の幅がそのまま全空乏層幅です。")));
    row("    W", g(st.width), "[m]");
    then(g(model::toNanometres(st.width)), "[nm]");
    blank();
  }

  void capacitance(const State& st) {
    add(std::string(text::tr("  静電容量")));
    row("    C", "S·ε0·εr / W");
    then(g(d_.area) + " × " + g(d_.vacuumPermittivity) + " × " + g(d_.relativePermittivity) + " / " + g(st.width));
    then(g(model::areaPermittivity(d_)) + " / " + g(st.width));
    then(shown(ofState("C", "F"), st.capacitance), "[F]");
    then(shown(ofState("C", "pF"), model::toPicofarads(st.capacitance)), "[pF]");
  }

  // The amounts the main window reports after an applied-voltage press.
  void change(const State& biased, const State& equilibrium) {
    add(std::string(text::tr("● 熱平衡状態からの変化量")));
    auto word = [](bool decreased) { return text::tr(decreased ? "減少" : "増加"); };
    // The table names the direction the page's word gives, with the amount as the page shows it.
    auto amount = [&](bool decreased, std::string_view quantity, std::string_view unit, double value) {
      return shown(std::string(decreased ? "decrease in " : "increase in ") + std::string(quantity) + " [" +
                       std::string(unit) + "]",
                   value);
    };
    if (isSchottky(s_)) {
      const model::SchottkyChange c =
          model::schottkyChange(biased.width, biased.capacitance, equilibrium.width, equilibrium.capacitance);
      row("  " + std::string(text::tr("空乏層幅 W")), amount(c.widthDecreased, "W", "nm", c.width), "[nm]", word(c.widthDecreased));
      row("  " + std::string(text::tr("静電容量 C")), amount(c.capacitanceDecreased, "C", "pF", c.capacitance), "[pF]", word(c.capacitanceDecreased));
    } else {
      const model::PnChange c =
          model::pnChange(biased.pn, biased.capacitance, equilibrium.pn, equilibrium.capacitance);
      const std::string_view w = word(c.widthsDecreased);
      row("  " + std::string(text::tr("ｎ形側 xn")), amount(c.widthsDecreased, "xn", "nm", c.nWidth), "[nm]", w);
      row("  " + std::string(text::tr("ｐ形側 xp")), amount(c.widthsDecreased, "xp", "nm", c.pWidth), "[nm]", w);
      row("  " + std::string(text::tr("全体 W")), amount(c.widthsDecreased, "W", "nm", c.totalWidth), "[nm]", w);
      row("  " + std::string(text::tr("静電容量 C")), amount(c.capacitanceDecreased, "C", "pF", c.capacitance), "[pF]", word(c.capacitanceDecreased));
    }
  }

  const Snapshot& s_;
  const model::DeviceParameters& d_;
  std::vector<std::string> lines_;
  std::vector<WorkingValue> shown_;
  std::optional<double> stateVoltage_;  // of the state being written
};

// A text field of the table: always quoted, a quote inside doubled (RFC 4180), so that a name
// holding a comma stays one field and a spreadsheet never reads a name as a number.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

}  // namespace

std::vector<std::string> working(const Snapshot& s) { return Working(s).lines(); }

std::vector<WorkingValue> workingValues(const Snapshot& s) { return Working(s).shownValues(); }

std::string workingCsv(const Snapshot& s) {
  std::string notes, rows;
  for (const WorkingValue& v : workingValues(s)) {
    if (isfinite(v.value))
      rows += quoted(v.quantity) + ',' + g(v.value) + '\n';
    else
      notes += "# " + v.quantity + " left out: outside the range of a double\n";
  }
  return notes + "quantity,value\n" + rows;
}

}  // namespace plot
