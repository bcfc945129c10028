// The teaching pages: the working must show the very digits of the main window, the sweep
// must be what a press would compute at each voltage, the 1/C^2 line must give back what was
// entered, and every plot must be a document a plain SVG reader accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "model/NumberText.h"
#include "model/Press.h"
#include "plot/Plots.h"
#include "plot/Svg.h"
#include "support/ShownText.h"
#include "text/Language.h"

namespace {

using model::formatGeneral;
using model::Real;
using plot::Analysis;

// The entries as typed (area cm^2, densities cm^-3) and what the handlers store from them.
struct Entry {
  double area = 0.1, permittivity = 11.8, vd = 0.6, nd = 1e15, na = 1e18;
};

model::DeviceParameters stored(const Entry& e) {
  model::DeviceParameters d;
  d.area = static_cast<double>(static_cast<Real>(e.area) * 0.0001);
  d.relativePermittivity = e.permittivity;
  d.diffusionPotential = e.vd;
  d.donorDensity = model::densityFromEntry(e.nd);
  d.acceptorDensity = model::densityFromEntry(e.na);
  return d;
}

const Entry PnDefaults{};
const Entry SchottkyDefaults{0.1, 11.8, 0.6, 1e16, 1e16};

plot::Snapshot snapshot(Analysis analysis, const Entry& e, std::optional<double> voltage = std::nullopt) {
  return {analysis, stored(e), voltage};
}

bool hasLine(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

std::string nm(Real metres) { return "= " + formatGeneral(model::toNanometres(metres)) + "\t[nm]"; }
std::string pf(Real farads) { return "= " + formatGeneral(model::toPicofarads(farads)) + "\t[pF]"; }

// What the main window shows after each press, as the texts of its result edits (and the
// report's amounts for an applied voltage), next to the press's own snapshot.
struct Shown {
  plot::Snapshot snapshot;
  std::vector<std::string> texts;
};

Shown pnPress(const Entry& e, std::optional<double> entered = std::nullopt, int direction = 1) {
  const model::DeviceParameters d = stored(e);
  const auto eq = std::get<model::PnEquilibriumResult>(model::pnEquilibrium(d, e.nd, e.na));
  Shown shown{snapshot(Analysis::Pn, e), {nm(eq.widths.n), nm(eq.widths.p), nm(eq.widths.total()), pf(eq.capacitance)}};
  if (entered) {
    const auto b = std::get<model::PnBiasedResult>(model::pnBiased(d, *entered, direction));
    shown.snapshot.signedVoltage = b.signedVoltage;
    for (const std::string& t : {nm(b.widths.n), nm(b.widths.p), nm(b.widths.total()), pf(b.capacitance),
                                 formatGeneral(b.change.nWidth) + "\t[nm]", formatGeneral(b.change.totalWidth) + "\t[nm]",
                                 formatGeneral(b.change.capacitance) + "\t[pF]"})
      shown.texts.push_back(t);
  }
  return shown;
}

Shown schottkyPress(bool metalP, const Entry& e, std::optional<double> entered = std::nullopt, int direction = 1) {
  const model::DeviceParameters d = stored(e);
  const double density = metalP ? d.acceptorDensity : d.donorDensity;
  const auto eq = std::get<model::SchottkyEquilibriumResult>(
      model::schottkyEquilibrium(d, metalP, density, metalP ? e.na : e.nd));
  Shown shown{snapshot(metalP ? Analysis::MetalP : Analysis::MetalN, e), {nm(eq.width), pf(eq.capacitance)}};
  if (entered) {
    const auto b = std::get<model::SchottkyBiasedResult>(model::schottkyBiased(d, density, *entered, direction));
    shown.snapshot.signedVoltage = b.signedVoltage;
    for (const std::string& t : {nm(b.width), pf(b.capacitance), formatGeneral(b.change.width) + "\t[nm]",
                                 formatGeneral(b.change.capacitance) + "\t[pF]"})
      shown.texts.push_back(t);
  }
  return shown;
}

TEST(Working, ShowsEveryResultWithTheMainWindowsDigits) {
  const Shown cases[] = {
      pnPress(PnDefaults),
      pnPress(PnDefaults, 0.5, 0),                 // reverse 0.5 V
      pnPress({0.25, 12.9, 0.75, 3e16, 7e15}, 0.3),  // forward, both sides comparable
      schottkyPress(true, SchottkyDefaults, 0.3),
      schottkyPress(false, SchottkyDefaults, 0.4, 0),
  };
  for (const Shown& c : cases) {
    const std::vector<std::string> lines = plot::working(c.snapshot);
    for (const std::string& text : c.texts) EXPECT_TRUE(hasLine(lines, text)) << text;
  }
}

TEST(Working, SubstitutesTheSignedVoltageAndTheIntermediateValues) {
  const std::vector<std::string> lines = plot::working(pnPress(PnDefaults, 0.5, 0).snapshot);
  const model::DeviceParameters d = stored(PnDefaults);
  const Real twice = Real{2} * d.relativePermittivity * d.vacuumPermittivity / d.elementaryCharge;
  EXPECT_TRUE(hasLine(lines, "  Vd - V\t= 0.6 - 0"));
  EXPECT_TRUE(hasLine(lines, "  Vd - V\t= 0.6 - (-0.5)"));
  EXPECT_TRUE(hasLine(lines, "\t= 1.1\t[V]"));
  EXPECT_TRUE(hasLine(lines, "\t= " + formatGeneral(twice) + "\t[1/(V·m)]"));
  EXPECT_TRUE(hasLine(lines, "\t= 9.99000999000999E20\t[m⁻³]"));  // NA ND / (NA + ND)
  EXPECT_TRUE(hasLine(lines, "逆方向バイアス"));
  EXPECT_FALSE(hasLine(plot::working(pnPress(PnDefaults).snapshot), "電圧印加状態"));
}

// The C-V curve from -4 Vd to 0.95 Vd: each point what a press at that voltage computes, and
// against the closed formula C = S ε0 εr / sqrt(2 εr ε0 (Vd - V) / (q N)).
TEST(Sweep, IsWhatAPressComputesAtEachVoltage) {
  for (const Analysis analysis : {Analysis::Pn, Analysis::MetalP, Analysis::MetalN}) {
    const plot::Snapshot s = snapshot(analysis, analysis == Analysis::Pn ? PnDefaults : SchottkyDefaults);
    const model::DeviceParameters& d = s.device;
    const std::vector<plot::SweepPoint> points = plot::sweep(s);
    ASSERT_EQ(points.size(), 81u);
    EXPECT_DOUBLE_EQ(points.front().voltage, -4 * d.diffusionPotential);
    EXPECT_DOUBLE_EQ(points.back().voltage, 0.95 * d.diffusionPotential);
    const double n = plot::effectiveDensity(s);
    const double sEpsilon = d.area * d.vacuumPermittivity * d.relativePermittivity;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const plot::SweepPoint& p = points[i];
      EXPECT_NEAR(p.voltage, -2.4 + 2.97 * static_cast<double>(i) / 80, 1e-14);
      const double w = std::sqrt(2 * d.relativePermittivity * d.vacuumPermittivity * (d.diffusionPotential - p.voltage) /
                                 (d.elementaryCharge * n));
      EXPECT_NEAR(p.width / w, 1, 1e-13) << i;
      EXPECT_NEAR(p.capacitance / (sEpsilon / w), 1, 1e-13) << i;
      EXPECT_NEAR(p.inverseSquare * p.capacitance * p.capacitance, 1, 1e-14) << i;
    }
    // Bit for bit a forward-bias press at the last voltage.
    const double last = points.back().voltage;
    const double pressed =
        analysis == Analysis::Pn
            ? static_cast<double>(std::get<model::PnBiasedResult>(model::pnBiased(d, last, 1)).capacitance)
            : static_cast<double>(std::get<model::SchottkyBiasedResult>(model::schottkyBiased(d, n, last, 1)).capacitance);
    EXPECT_EQ(points.back().capacitance, pressed);
  }
  EXPECT_EQ(plot::sweep(snapshot(Analysis::Pn, PnDefaults), 5).size(), 5u);
}

TEST(ReadBack, GivesBackTheEnteredDensityAndDiffusionPotential) {
  struct Case {
    Analysis analysis;
    Entry entry;
    double density;  // m^-3, what the line must give back
  };
  const Case cases[] = {
      {Analysis::Pn, PnDefaults, 1e24 * 1e21 / (1e24 + 1e21)},
      {Analysis::MetalP, SchottkyDefaults, 1e22},
      {Analysis::MetalN, SchottkyDefaults, 1e22},
      {Analysis::Pn, {0.25, 12.9, 0.75, 3e16, 7e15}, 3e22 * 7e21 / (3e22 + 7e21)},
      {Analysis::MetalN, {2, 3.9, 1.1, 4.7e17, 1}, 4.7e23},
  };
  for (const Case& c : cases) {
    const plot::Snapshot s = snapshot(c.analysis, c.entry);
    const plot::ReadBack r = plot::readBack(s, plot::sweep(s));
    EXPECT_NEAR(plot::effectiveDensity(s) / c.density, 1, 1e-15);
    EXPECT_NEAR(r.density / c.density, 1, 5e-13) << r.density;
    EXPECT_NEAR(r.diffusionPotential / c.entry.vd, 1, 5e-13) << r.diffusionPotential;
    // The intercept is 1/C^2 at equilibrium.
    const double c0 = plot::sweep(s, 0.0, 0.0, 1).front().capacitance;
    EXPECT_NEAR(r.intercept * c0 * c0, 1, 1e-12);
  }
}

// Balanced tags, quoted attributes and no stray markup: enough of XML for a plain reader.
::testing::AssertionResult wellFormed(const std::string& svg) {
  std::vector<std::string> open;
  std::size_t i = 0;
  while ((i = svg.find('<', i)) != std::string::npos) {
    if (svg.compare(i, 5, "<?xml") == 0) {
      i = svg.find("?>", i);
      if (i == std::string::npos) return ::testing::AssertionFailure() << "unclosed declaration";
      continue;
    }
    const std::size_t end = svg.find('>', i);
    if (end == std::string::npos) return ::testing::AssertionFailure() << "unclosed tag at " << i;
    const std::string tag = svg.substr(i + 1, end - i - 1);
    if (tag.find('<') != std::string::npos || std::count(tag.begin(), tag.end(), '"') % 2 != 0)
      return ::testing::AssertionFailure() << "bad tag <" << tag << ">";
    const std::string name = tag.substr(tag.front() == '/', tag.find_first_of(" />", 1) - (tag.front() == '/'));
    if (tag.front() == '/') {
      if (open.empty() || open.back() != name)
        return ::testing::AssertionFailure() << "</" << name << "> closes " << (open.empty() ? "nothing" : open.back());
      open.pop_back();
    } else if (tag.back() != '/') {
      open.push_back(name);
    }
    i = end + 1;
  }
  if (!open.empty()) return ::testing::AssertionFailure() << "<" << open.back() << "> left open";
  for (std::size_t a = svg.find('&'); a != std::string::npos; a = svg.find('&', a + 1))
    if (svg.find(';', a) - a > 5) return ::testing::AssertionFailure() << "bare & at " << a;
  return ::testing::AssertionSuccess();
}

TEST(Plots, AreSelfContainedSvgWithTheirTitles) {
  for (const Analysis analysis : {Analysis::Pn, Analysis::MetalP, Analysis::MetalN}) {
    for (const std::optional<double> voltage : {std::optional<double>{}, std::optional<double>{-0.5}}) {
      const plot::Snapshot s = snapshot(analysis, analysis == Analysis::Pn ? PnDefaults : SchottkyDefaults, voltage);
      const std::pair<std::string, std::string> documents[] = {
          {plot::capacitancePlot(s), "C–V 特性"},
          {plot::inverseSquarePlot(s), "1/C²–V 特性"},
          {plot::depletionPlot(s), "空乏層内の電荷・電界・電位"},
      };
      for (const auto& [svg, title] : documents) {
        SCOPED_TRACE(title);
        EXPECT_TRUE(wellFormed(svg));
        EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
        EXPECT_NE(svg.find(">" + title + "</text>"), std::string::npos);
        EXPECT_NE(svg.find("font-family=\"ＭＳ Ｐゴシック, Mona, IPAPGothic, sans-serif\" font-size=\"12\""),
                  std::string::npos);
        EXPECT_EQ(svg.find("<script"), std::string::npos);
        EXPECT_EQ(svg.find("href"), std::string::npos);
        EXPECT_EQ(svg.find("NAN"), std::string::npos);
        EXPECT_EQ(svg.find("INF"), std::string::npos);
        // The applied voltage is the only thing drawn in red.
        EXPECT_EQ(svg.find("#ff0000") != std::string::npos, voltage.has_value());
      }
    }
  }
}

TEST(Plots, CapacitanceAxesHaveRoundTicksAndUnits) {
  const std::string svg = plot::capacitancePlot(snapshot(Analysis::Pn, PnDefaults), 560, 360);
  EXPECT_NE(svg.find("width=\"560\" height=\"360\" viewBox=\"0 0 560 360\""), std::string::npos);
  // V from -2.4 to 0.57 V on ticks of 0.5 V; C up to about 5279 pF on ticks of 2000 pF.
  for (const char* tick : {"-2.5", "-2", "-1.5", "-1", "-0.5", "0", "0.5", "1", "2000", "4000", "6000"})
    EXPECT_NE(svg.find(std::string(">") + tick + "</text>"), std::string::npos) << tick;
  EXPECT_EQ(svg.find(">-3</text>"), std::string::npos);
  EXPECT_EQ(svg.find(">8000</text>"), std::string::npos);
  EXPECT_NE(svg.find(">C [pF]</text>"), std::string::npos);
  EXPECT_NE(svg.find(">V [V]"), std::string::npos);
  // 1/C^2 runs up to about 3.6E18 F^-2: labelled in powers of ten.
  const std::string inverse = plot::inverseSquarePlot(snapshot(Analysis::Pn, PnDefaults));
  for (const char* tick : {">1×10¹⁸<", ">2×10¹⁸<", ">4×10¹⁸<", ">1/C² [F⁻²]<", ">9.99000999001E20 m⁻³<",
                           ">9.99000999001E14 cm⁻³<", ">9.99000999000999E14 cm⁻³<", ">入力から求めた値<", ">0.6 V<"})
    EXPECT_NE(inverse.find(tick), std::string::npos) << tick;
}

// The widths of the main window to the four digits a plot is read to.
TEST(Plots, DepletionEdgesCarryTheWidthsOfTheMainWindow) {
  const Shown pn = pnPress(PnDefaults, 0.5, 0);
  const std::string svg = plot::depletionPlot(pn.snapshot);
  const model::DeviceParameters& d = pn.snapshot.device;
  // The main window: xn 884.205253396256 and 1197.21957269534 nm, xp 0.884205253396256 and
  // 1.19721957269534 nm.
  EXPECT_EQ(formatGeneral(model::toNanometres(model::pnWidths(d, Real{0.6}).n)), "884.205253396256");
  for (const char* label : {">xn = 884.2 nm<", ">xp = 0.8842 nm<", ">xn = 1197 nm<", ">xp = 1.197 nm<"})
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  std::size_t dashed = 0;
  for (std::size_t i = svg.find("stroke-dasharray"); i != std::string::npos; i = svg.find("stroke-dasharray", i + 1)) ++dashed;
  EXPECT_EQ(dashed, 12u);  // two edges, twice, down each of the three panels

  const Shown metal = schottkyPress(true, SchottkyDefaults);
  const std::string contact = plot::depletionPlot(metal.snapshot);
  const Real w = model::schottkyWidth(metal.snapshot.device, metal.snapshot.device.acceptorDensity, 0.6);
  EXPECT_EQ(formatGeneral(model::toNanometres(w)), "279.750022174024");
  EXPECT_NE(contact.find(">W = 279.8 nm<"), std::string::npos);
  EXPECT_NE(contact.find("ρ(x) [C/m³]"), std::string::npos);
  EXPECT_NE(contact.find("E(x) [V/m]"), std::string::npos);
  EXPECT_NE(contact.find("φ(x) [V]"), std::string::npos);
  EXPECT_NE(contact.find(">x [nm]<"), std::string::npos);
}

// Charge, field and potential in the depletion approximation: the charge only inside the
// layer and of the right sign, no field outside it, a field continuous across a pn junction
// and equal to -dφ/dx, and a potential step of exactly Vd - V.
TEST(Depletion, FieldAndPotentialFollowFromTheCharge) {
  for (const Analysis analysis : {Analysis::Pn, Analysis::MetalP, Analysis::MetalN}) {
    for (const std::optional<double> voltage : {std::optional<double>{}, std::optional<double>{-0.5}, std::optional<double>{0.3}}) {
      const Entry entry = analysis == Analysis::Pn ? Entry{0.25, 12.9, 0.75, 3e16, 7e15} : SchottkyDefaults;
      const plot::Snapshot s = snapshot(analysis, entry, voltage);
      const model::DeviceParameters& d = s.device;
      SCOPED_TRACE(static_cast<int>(analysis) * 10 + (voltage ? static_cast<int>(*voltage * 10) : 0));
      const Real barrier = voltage ? Real{entry.vd} - *voltage : Real{entry.vd};
      double left = 0, right = 0;  // the depletion edges, m
      if (analysis == Analysis::Pn) {
        const model::PnWidths w = model::pnWidths(d, barrier);
        left = static_cast<double>(w.n), right = static_cast<double>(w.p);
      } else {
        const double w = static_cast<double>(model::schottkyWidth(d, plot::effectiveDensity(s), barrier));
        (analysis == Analysis::MetalN ? left : right) = w;
      }
      auto at = [&](double x) { return plot::depletionAt(s, voltage, x); };
      const double q = d.elementaryCharge;
      if (left > 0) {
        EXPECT_DOUBLE_EQ(at(-left / 2).chargeDensity, q * d.donorDensity);
      }
      if (right > 0) {
        EXPECT_DOUBLE_EQ(at(right / 2).chargeDensity, -q * d.acceptorDensity);
      }
      const double span = left + right;
      for (const double outside : {-left - span, right + span}) {
        EXPECT_EQ(at(outside).chargeDensity, 0);
        EXPECT_EQ(at(outside).field, 0);
      }
      EXPECT_NEAR(at(-left - span).potential - at(right + span).potential, static_cast<double>(barrier),
                  1e-12 * static_cast<double>(barrier));
      const double peak = at(right > 0 ? right * 1e-9 : -left * 1e-9).field;
      EXPECT_GT(peak, 0);
      if (analysis == Analysis::Pn) {
        EXPECT_NEAR(at(-left * 1e-9).field / at(right * 1e-9).field, 1, 1e-6);
      }
      for (const double x : {-left * 0.7, -left * 0.2, right * 0.3, right * 0.8}) {
        if (x == 0) continue;
        const double h = span * 1e-6;
        EXPECT_NEAR(-(at(x + h).potential - at(x - h).potential) / (2 * h) / at(x).field, 1, 1e-6) << x;
      }
      // Continuous potential where the layer meets the neutral region and at the junction.
      EXPECT_NEAR(at(-left * (1 - 1e-9)).potential, at(-left * (1 + 1e-9)).potential, 1e-6 * entry.vd);
      EXPECT_NEAR(at(-1e-18).potential, at(1e-18).potential, 1e-6 * entry.vd);
    }
  }
}

TEST(Csv, HasAHeaderWithUnitsAndOneLinePerSweepPoint) {
  const plot::Snapshot s = snapshot(Analysis::MetalN, SchottkyDefaults);
  const std::string csv = plot::sweepCsv(s);
  EXPECT_TRUE(csv.starts_with("V [V],C [F],1/C^2 [F^-2],W [m]\n"));
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 82);
  const plot::SweepPoint first = plot::sweep(s).front();
  EXPECT_NE(csv.find("\n-2.4," + formatGeneral(first.capacitance) + "," + formatGeneral(first.inverseSquare) + "," +
                     formatGeneral(first.width) + "\n"),
            std::string::npos);
}

// ---- extreme entries -----------------------------------------------------------------

// "nan" or "inf" standing as a number: not part of a longer word such as "information".
bool hasNonFiniteNumber(const std::string& text) {
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
    std::string word = text.substr(i, 3);
    for (char& c : word) c = static_cast<char>(c | 0x20);
    if (word != "nan" && word != "inf") continue;
    if ((i == 0 || !letter(text[i - 1])) && (i + 3 == text.size() || !letter(text[i + 3]))) return true;
  }
  return false;
}

// Every coordinate inside the picture: a value a double cannot hold would otherwise reach the
// clamp of the coordinate writer, far off its frame, without any text saying so.
::testing::AssertionResult drawnInside(const std::string& svg, double width, double height) {
  for (std::size_t at = svg.find("=\""); at != std::string::npos; at = svg.find("=\"", at + 1)) {
    const std::size_t nameStart = svg.find_last_of(' ', at) + 1;
    const std::string name = svg.substr(nameStart, at - nameStart);
    if (name != "x" && name != "y" && name != "x1" && name != "y1" && name != "x2" && name != "y2" && name != "cx" &&
        name != "cy" && name != "points" && name != "d")
      continue;
    const std::string value = svg.substr(at + 2, svg.find('"', at + 2) - at - 2);
    const char* p = value.c_str();
    while (*p) {
      if ((*p >= '0' && *p <= '9') || *p == '-') {
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        if (v < -1 || v > std::max(width, height) + 1)
          return ::testing::AssertionFailure() << name << "=\"" << value << "\" leaves the picture";
        p = end;
      } else {
        ++p;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Notes first, each a "#" line, then the header with V first, then rows of as many fields.
::testing::AssertionResult wellShaped(const std::string& csv) {
  std::size_t at = 0, fields = 0;
  bool header = false;
  while (at < csv.size()) {
    const std::size_t end = csv.find('\n', at);
    if (end == std::string::npos) return ::testing::AssertionFailure() << "unterminated last line";
    const std::string line = csv.substr(at, end - at);
    at = end + 1;
    const std::size_t count = static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1;
    if (!header && line.starts_with("#")) {
      if (count != 1) return ::testing::AssertionFailure() << "a comma in the note " << line;
    } else if (!header) {
      if (!line.starts_with("V [V],")) return ::testing::AssertionFailure() << "header " << line;
      header = true;
      fields = count;
    } else if (count != fields || line.starts_with("#")) {
      return ::testing::AssertionFailure() << "row " << line;
    }
  }
  if (!header) return ::testing::AssertionFailure() << "no header";
  return ::testing::AssertionSuccess();
}

// What the main window accepts and keeps as its last press, or nothing when it refuses.
std::optional<plot::Snapshot> accepted(Analysis analysis, const Entry& e, std::optional<double> entered,
                                       int direction) {
  const model::DeviceParameters d = stored(e);
  plot::Snapshot s{analysis, d, std::nullopt};
  if (analysis == Analysis::Pn) {
    if (!std::holds_alternative<model::PnEquilibriumResult>(model::pnEquilibrium(d, e.nd, e.na))) return {};
    if (entered) {
      const auto b = model::pnBiased(d, *entered, direction);
      if (!std::holds_alternative<model::PnBiasedResult>(b)) return {};
      s.signedVoltage = std::get<model::PnBiasedResult>(b).signedVoltage;
    }
  } else {
    const bool metalP = analysis == Analysis::MetalP;
    const double density = metalP ? d.acceptorDensity : d.donorDensity;
    if (!std::holds_alternative<model::SchottkyEquilibriumResult>(
            model::schottkyEquilibrium(d, metalP, density, metalP ? e.na : e.nd)))
      return {};
    if (entered) {
      const auto b = model::schottkyBiased(d, density, *entered, direction);
      if (!std::holds_alternative<model::SchottkyBiasedResult>(b)) return {};
      s.signedVoltage = std::get<model::SchottkyBiasedResult>(b).signedVoltage;
    }
  }
  return s;
}

// Every page of every case the main window accepts, at the ends of what it accepts: the
// pages may leave out what a double cannot hold, but never show or write NAN or INF, and the
// plots stay documents a reader can open.
TEST(ExtremeEntries, NeverShowOrWriteANonFiniteNumber) {
  struct Entries {
    const char* name;
    Entry entry;
  };
  const Entries entries[] = {
      {"typical", {}},
      {"area 1e-300", {1e-300, 11.8, 0.6, 1e15, 1e18}},
      {"area 4.9e-324", {4.9e-324, 11.8, 0.6, 1e15, 1e18}},
      {"area 1e300", {1e300, 11.8, 0.6, 1e15, 1e18}},
      {"εr 4.9e-324", {0.1, 4.9e-324, 0.6, 1e15, 1e18}},
      {"εr 1e-300", {0.1, 1e-300, 0.6, 1e15, 1e18}},
      {"εr 1e300", {0.1, 1e300, 0.6, 1e15, 1e18}},
      {"Vd 4.9e-324", {0.1, 11.8, 4.9e-324, 1e15, 1e18}},
      {"Vd 1e-300", {0.1, 11.8, 1e-300, 1e15, 1e18}},
      {"Vd 0.9999999999999999", {0.1, 11.8, 0.9999999999999999, 1e15, 1e18}},
      {"ND = NA = 1e14", {0.1, 11.8, 0.6, 1e14, 1e14}},
      {"ND 1e300", {0.1, 11.8, 0.6, 1e300, 1e18}},
      {"NA 1e300", {0.1, 11.8, 0.6, 1e15, 1e300}},
      {"ND = NA = 1e300", {0.1, 11.8, 0.6, 1e300, 1e300}},
      {"area 1e-300, εr 4.9e-324, Vd 4.9e-324", {1e-300, 4.9e-324, 4.9e-324, 1e15, 1e18}},
      {"area 1e300, εr 1e300, densities 1e14", {1e300, 1e300, 0.6, 1e14, 1e14}},
      {"area 1e-300, densities 1e300", {1e-300, 11.8, 0.6, 1e300, 1e300}},
  };
  struct Voltage {
    const char* name;
    std::optional<double> entered;  // as typed; nothing at equilibrium
    int direction;                  // 1 forward, 0 reverse
    bool nearVd;                    // forward, just below the diffusion potential
  };
  const Voltage voltages[] = {
      {"equilibrium", std::nullopt, 1, false},
      {"forward near Vd", 0.0, 1, true},
      {"reverse 100 V", 100.0, 0, false},
      {"reverse 1e300 V", 1e300, 0, false},
  };
  int shown = 0;
  for (const Analysis analysis : {Analysis::Pn, Analysis::MetalP, Analysis::MetalN}) {
    for (const Entries& e : entries) {
      for (const Voltage& v : voltages) {
        std::optional<double> entered = v.entered;
        if (v.nearVd) entered = e.entry.vd * 0.999;
        const std::optional<plot::Snapshot> s = accepted(analysis, e.entry, entered, v.direction);
        if (!s) continue;
        ++shown;
        SCOPED_TRACE(std::string(analysis == Analysis::Pn ? "pn" : analysis == Analysis::MetalP ? "metal/p" : "metal/n") +
                     ", " + e.name + ", " + v.name);
        std::string working;
        for (const std::string& line : plot::working(*s)) working += line + '\n';
        const std::string csv = plot::sweepCsv(*s), profile = plot::profileCsv(*s);
        EXPECT_TRUE(wellShaped(csv)) << csv;
        EXPECT_TRUE(wellShaped(profile)) << profile;
        const std::pair<const char*, std::string> pages[] = {{"working", working},
                                                             {"CSV", csv},
                                                             {"profile CSV", profile},
                                                             {"working CSV", plot::workingCsv(*s)},
                                                             {"C-V", plot::capacitancePlot(*s)},
                                                             {"1/C^2-V", plot::inverseSquarePlot(*s)},
                                                             {"depletion", plot::depletionPlot(*s)}};
        for (const auto& [page, text] : pages) {
          EXPECT_FALSE(hasNonFiniteNumber(text)) << page << ":\n" << text;
          if (text.starts_with("<?xml")) {
            EXPECT_TRUE(wellFormed(text)) << page;
            EXPECT_TRUE(drawnInside(text, 560, page == std::string("depletion") ? 540 : 360)) << page;
          }
        }
      }
    }
  }
  // The table must reach the pages: most of its cases are ones the main window accepts.
  EXPECT_GT(shown, 100);
}

// Where a quantity leaves a double's range, the page says so and the rest stays: the C-V curve
// of a tiny area is drawn while its 1/C^2 is not, and the CSV keeps C and W.
TEST(ExtremeEntries, SayWhatIsLeftOutAndShowTheRest) {
  const plot::Snapshot tinyArea = snapshot(Analysis::Pn, {1e-300, 11.8, 0.6, 1e15, 1e18});
  const std::string inverse = plot::inverseSquarePlot(tinyArea);
  EXPECT_NE(inverse.find(">この値では 1/C² が倍精度の範囲外になるため描けません<"), std::string::npos);
  EXPECT_NE(inverse.find(">この値では 1/C² が倍精度の範囲外になるため、最小二乗法の直線が求まりません<"),
            std::string::npos);
  EXPECT_EQ(inverse.find("fill=\"#0000c0\""), std::string::npos);  // no sweep point
  EXPECT_NE(inverse.find(">0.6 V<"), std::string::npos);            // the entered Vd beside
  const std::string curve = plot::capacitancePlot(tinyArea);
  EXPECT_NE(curve.find("\" fill=\"none\" stroke=\"#0000c0\""), std::string::npos);  // the curve
  EXPECT_EQ(curve.find("倍精度"), std::string::npos);
  const std::string csv = plot::sweepCsv(tinyArea);
  EXPECT_TRUE(csv.starts_with("# 1/C^2 [F^-2] left out: outside the range of a double at every voltage\n"
                              "V [V],C [F],W [m]\n-2.4,"))
      << csv;
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 83);

  // A huge area: 1/C^2 falls below a double's range, so nothing is read back from it.
  const std::string huge = plot::inverseSquarePlot(snapshot(Analysis::MetalN, {1e300, 11.8, 0.6, 1e16, 1e16}));
  EXPECT_NE(huge.find(">この値では 1/C² が倍精度の範囲外になるため描けません<"), std::string::npos);
  std::size_t unread = 0;
  for (std::size_t i = huge.find(">読み取れません<"); i != std::string::npos; i = huge.find(">読み取れません<", i + 1)) ++unread;
  EXPECT_EQ(unread, 3u);  // the density in m⁻³ and in cm⁻³, and Vd

  // A diffusion potential of the smallest double: the last sweep voltages round to Vd itself,
  // where no layer is left; those rows go, the others stay.
  const std::string rows = plot::sweepCsv(snapshot(Analysis::MetalP, {0.1, 11.8, 4.9e-324, 1e16, 1e16}));
  EXPECT_TRUE(rows.starts_with("# 8 of 81 rows left out: a value outside the range of a double\n"
                               "V [V],C [F],1/C^2 [F^-2],W [m]\n"))
      << rows;
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 2 + 73);

  // εr ε0 is zero as a double: the field and the potential cannot be drawn, the charge can.
  const std::string layer = plot::depletionPlot(snapshot(Analysis::Pn, {0.1, 4.9e-324, 0.6, 1e15, 1e18}));
  EXPECT_EQ(layer.find("この値では ρ(x)"), std::string::npos);
  EXPECT_NE(layer.find(">この値では E(x) が倍精度の範囲外になるため描けません<"), std::string::npos);
  EXPECT_NE(layer.find(">この値では φ(x) が倍精度の範囲外になるため描けません<"), std::string::npos);
  EXPECT_NE(layer.find("<polyline points=\"76,"), std::string::npos);
  // The profile's table leaves out the same two columns and keeps the charge for every point.
  const std::string profile = plot::profileCsv(snapshot(Analysis::Pn, {0.1, 4.9e-324, 0.6, 1e15, 1e18}));
  EXPECT_TRUE(profile.starts_with("# E [V/m] left out: outside the range of a double within the layer\n"
                                  "# phi [V] left out: outside the range of a double within the layer\n"
                                  "V [V],x [m],rho [C/m^3]\n"))
      << profile;
  EXPECT_EQ(std::count(profile.begin(), profile.end(), '\n'), 3 + 46);
}

// ---- CSV files ---------------------------------------------------------------------------

std::vector<std::string> csvLines(const std::string& csv) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = csv.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(csv.substr(at, end - at));
  return lines;
}

std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> fields;
  for (std::size_t at = 0;;) {
    const std::size_t comma = line.find(',', at);
    fields.push_back(line.substr(at, comma - at));
    if (comma == std::string::npos) return fields;
    at = comma + 1;
  }
}

// The field read back as a spreadsheet would, the whole of it a number, within the rounding to
// 15 significant digits (half a unit of the 15th digit) of the value it was written from.
::testing::AssertionResult roundTrips(const std::string& field, double value) {
  char* end = nullptr;
  const double read = std::strtod(field.c_str(), &end);
  if (field.empty() || *end != '\0') return ::testing::AssertionFailure() << "\"" << field << "\" is not a number";
  if (std::fabs(read - value) > 5.5e-15 * std::fabs(value))
    return ::testing::AssertionFailure() << "\"" << field << "\" reads " << read << ", written from " << value;
  return ::testing::AssertionSuccess();
}

// The capacitance an applied-voltage press reports.
double pressedCapacitance(Analysis analysis, const model::DeviceParameters& d, double entered, int direction) {
  if (analysis == Analysis::Pn)
    return static_cast<double>(std::get<model::PnBiasedResult>(model::pnBiased(d, entered, direction)).capacitance);
  const double density = analysis == Analysis::MetalP ? d.acceptorDensity : d.donorDensity;
  return static_cast<double>(
      std::get<model::SchottkyBiasedResult>(model::schottkyBiased(d, density, entered, direction)).capacitance);
}

// The sweep's V column holds the applied voltage for every analysis. Beyond the usual
// -4 Vd ... 0.95 Vd the end on that side is the voltage itself, with the capacitance the press
// showed; inside, the file is the equilibrium's byte for byte. Every number reads back as the
// sweep point it was written from.
TEST(Csv, TheSweepReachesTheAppliedVoltage) {
  struct Voltage {
    const char* name;
    std::optional<double> entered;  // as typed; a fraction of Vd when forward
    int direction;                  // 1 forward, 0 reverse
    bool outside;                   // of -4 Vd ... 0.95 Vd
  };
  const Voltage voltages[] = {
      {"equilibrium", std::nullopt, 1, false}, {"forward 0.999 Vd", 0.999, 1, true}, {"reverse 1 V", 1.0, 0, false},
      {"reverse 10 V", 10.0, 0, true},         {"reverse 100 V", 100.0, 0, true},
  };
  for (const Analysis analysis : {Analysis::Pn, Analysis::MetalP, Analysis::MetalN}) {
    const Entry entry = analysis == Analysis::Pn ? PnDefaults : SchottkyDefaults;
    for (const Voltage& v : voltages) {
      SCOPED_TRACE(std::string(analysis == Analysis::Pn ? "pn" : analysis == Analysis::MetalP ? "metal/p" : "metal/n") +
                   ", " + v.name);
      std::optional<double> entered = v.entered;
      if (entered && v.direction == 1) *entered *= entry.vd;
      const std::optional<plot::Snapshot> s = accepted(analysis, entry, entered, v.direction);
      ASSERT_TRUE(s);
      const std::string csv = plot::sweepCsv(*s);
      ASSERT_TRUE(wellShaped(csv)) << csv;
      const std::vector<std::string> lines = csvLines(csv);
      ASSERT_EQ(lines.front(), "V [V],C [F],1/C^2 [F^-2],W [m]");
      const std::vector<plot::SweepPoint> points = plot::sweepReachingVoltage(*s);
      ASSERT_EQ(lines.size(), points.size() + 1);
      ASSERT_EQ(points.size(), 81u);
      std::vector<double> volts;
      for (std::size_t i = 0; i < points.size(); ++i) {
        const std::vector<std::string> f = splitFields(lines[i + 1]);
        ASSERT_EQ(f.size(), 4u);
        const plot::SweepPoint& p = points[i];
        EXPECT_TRUE(roundTrips(f[0], p.voltage));
        EXPECT_TRUE(roundTrips(f[1], p.capacitance));
        EXPECT_TRUE(roundTrips(f[2], p.inverseSquare));
        EXPECT_TRUE(roundTrips(f[3], p.width));
        volts.push_back(std::strtod(f[0].c_str(), nullptr));
      }
      const double applied = s->signedVoltage.value_or(0);
      EXPECT_LE(*std::min_element(volts.begin(), volts.end()), applied);
      EXPECT_GE(*std::max_element(volts.begin(), volts.end()), applied);
      if (!v.outside) {
        EXPECT_EQ(csv, plot::sweepCsv(snapshot(analysis, entry)));
        continue;
      }
      // The end row is the press's state to the last digit.
      const std::string& end = v.direction == 1 ? lines.back() : lines[1];
      EXPECT_TRUE(end.starts_with(formatGeneral(applied) + "," +
                                  formatGeneral(pressedCapacitance(analysis, s->device, *entered, v.direction)) + ","))
          << end;
    }
  }
  // The 1/C^2 page fits its line to the usual range all the same: a reverse 1E100 V, whose
  // 1/C^2 would bury the intercept in rounding, still reads Vd back beside the entered one.
  const std::optional<plot::Snapshot> far = accepted(Analysis::Pn, PnDefaults, 1e100, 0);
  ASSERT_TRUE(far);
  const std::string page = plot::inverseSquarePlot(*far);
  std::size_t vds = 0;
  for (std::size_t i = page.find(">0.6 V<"); i != std::string::npos; i = page.find(">0.6 V<", i + 1)) ++vds;
  EXPECT_EQ(vds, 2u);
}

// Charge, field and potential as page 4 draws them, one table for both states: every number
// reads back as the point it was written from, every point is the page's profile at its x (at
// an edge or the junction, from one side or the other), each state runs from the neutral
// region on the left to the one on the right, and across it the potential falls by Vd - V.
TEST(Csv, TheProfileIsWhatTheDepletionPageDraws) {
  struct Voltage {
    std::optional<double> entered;
    int direction;
  };
  const Voltage voltages[] = {{std::nullopt, 1}, {0.3, 1}, {5.0, 0}};
  for (const Analysis analysis : {Analysis::Pn, Analysis::MetalP, Analysis::MetalN}) {
    const Entry entry = analysis == Analysis::Pn ? PnDefaults : SchottkyDefaults;
    for (const Voltage& v : voltages) {
      const std::optional<plot::Snapshot> s = accepted(analysis, entry, v.entered, v.direction);
      ASSERT_TRUE(s);
      SCOPED_TRACE(std::string(analysis == Analysis::Pn ? "pn" : analysis == Analysis::MetalP ? "metal/p" : "metal/n") +
                   ", V " + formatGeneral(s->signedVoltage.value_or(0)));
      const std::string csv = plot::profileCsv(*s);
      ASSERT_TRUE(wellShaped(csv)) << csv;
      const std::vector<std::string> lines = csvLines(csv);
      ASSERT_EQ(lines.front(), "V [V],x [m],rho [C/m^3],E [V/m],phi [V]");
      const std::vector<plot::ProfilePoint> points = plot::profilePoints(*s);
      ASSERT_EQ(lines.size(), points.size() + 1);
      for (std::size_t i = 0; i < points.size(); ++i) {
        const std::vector<std::string> f = splitFields(lines[i + 1]);
        ASSERT_EQ(f.size(), 5u);
        const plot::ProfilePoint& p = points[i];
        EXPECT_TRUE(roundTrips(f[0], p.voltage) && roundTrips(f[1], p.position) && roundTrips(f[2], p.chargeDensity) &&
                    roundTrips(f[3], p.field) && roundTrips(f[4], p.potential))
            << lines[i + 1];
      }

      const std::size_t states = s->signedVoltage ? 2 : 1, perState = points.size() / states;
      ASSERT_EQ(perState * states, points.size());
      for (std::size_t k = 0; k < states; ++k) {
        const std::optional<double> voltage = k == 0 ? std::nullopt : s->signedVoltage;
        const auto first = points.begin() + static_cast<std::ptrdiff_t>(k * perState);
        const auto last = first + static_cast<std::ptrdiff_t>(perState - 1);
        double fieldScale = 0, phiScale = 0;
        for (auto p = first; p <= last; ++p) {
          EXPECT_EQ(p->voltage, voltage.value_or(0));
          // In the order of x, the charge stepping only between two rows at one x, so that a chart
          // drawn with lines shows its steps upright.
          if (p != first) {
            EXPECT_GE(p->position, (p - 1)->position);
            if (p->position != (p - 1)->position) {
              EXPECT_EQ(p->chargeDensity, (p - 1)->chargeDensity) << p->position;
            }
          }
          fieldScale = std::max(fieldScale, std::fabs(p->field));
          phiScale = std::max(phiScale, std::fabs(p->potential));
        }
        int insideLayer = 0;
        for (auto p = first; p <= last; ++p) {
          const double x = p->position;
          const double at[] = {x, std::nextafter(x, -HUGE_VAL), std::nextafter(x, HUGE_VAL)};
          const bool matches = std::any_of(std::begin(at), std::end(at), [&](double near) {
            const plot::DepletionPoint d = plot::depletionAt(*s, voltage, near);
            return d.chargeDensity == p->chargeDensity && std::fabs(d.field - p->field) <= 1e-12 * fieldScale &&
                   std::fabs(d.potential - p->potential) <= 1e-12 * phiScale;
          });
          EXPECT_TRUE(matches) << "x " << p->position << ": " << p->chargeDensity << ", " << p->field << ", " << p->potential;
          if (p->chargeDensity != 0) ++insideLayer;
        }
        // Even steps across each layer, not just its corners.
        EXPECT_GE(insideLayer, analysis == Analysis::Pn ? 40 : 20);
        EXPECT_EQ(first->chargeDensity, 0);
        EXPECT_EQ(first->field, 0);
        EXPECT_EQ(last->chargeDensity, 0);
        EXPECT_EQ(last->field, 0);
        EXPECT_EQ(last->potential, 0);
        const double barrier = s->device.diffusionPotential - voltage.value_or(0);
        EXPECT_NEAR((first->potential - last->potential) / barrier, 1, 1e-12);
      }
    }
  }
}

// The table of the working: the very values page 1 shows, one quantity per line, each named
// once, the name quoted (RFC 4180) and the number reading back as the value; the main window's
// results are among them with its digits.
TEST(Csv, TheWorkingTableHoldsThePagesValues) {
  const Shown cases[] = {
      pnPress(PnDefaults),
      pnPress(PnDefaults, 0.5, 0),
      pnPress({0.25, 12.9, 0.75, 3e16, 7e15}, 0.3),
      schottkyPress(true, SchottkyDefaults, 0.3),
      schottkyPress(false, SchottkyDefaults, 0.4, 0),
  };
  for (const Shown& c : cases) {
    const std::string csv = plot::workingCsv(c.snapshot);
    const std::vector<std::string> lines = csvLines(csv);
    ASSERT_EQ(lines.front(), "quantity,value");
    const std::vector<plot::WorkingValue> values = plot::workingValues(c.snapshot);
    ASSERT_EQ(lines.size(), values.size() + 1);
    std::string page;
    for (const std::string& line : plot::working(c.snapshot)) page += line + '\n';
    std::map<std::string, std::string> table;  // name, value as written
    for (std::size_t i = 0; i < values.size(); ++i) {
      // A quoted field, quotes inside doubled, then the number.
      const std::string& line = lines[i + 1];
      ASSERT_TRUE(line.starts_with('"')) << line;
      std::string name;
      std::size_t at = 1;
      for (; at < line.size(); ++at) {
        if (line[at] != '"') {
          name += line[at];
        } else if (at + 1 < line.size() && line[at + 1] == '"') {
          name += '"';
          ++at;
        } else {
          break;
        }
      }
      ASSERT_EQ(line.compare(at, 2, "\","), 0) << line;
      const std::string number = line.substr(at + 2);
      EXPECT_EQ(name, values[i].quantity);
      EXPECT_TRUE(name.find_first_not_of(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                                         "abcdefghijklmnopqrstuvwxyz{|}~") == std::string::npos)
          << name;
      EXPECT_TRUE(roundTrips(number, static_cast<double>(values[i].value))) << name;
      EXPECT_NE(page.find(number), std::string::npos) << name << " " << number;
      EXPECT_TRUE(table.emplace(name, number).second) << name << " twice";
    }
    // The main window's texts, "= 12.3\t[nm]" or "0.25\t[pF]": the number under a name in that unit.
    for (const std::string& text : c.texts) {
      const std::size_t unit = text.find("\t[");
      const std::string number = text.substr(text.starts_with("= ") ? 2 : 0, unit - (text.starts_with("= ") ? 2 : 0));
      EXPECT_TRUE(std::any_of(table.begin(), table.end(), [&](const auto& row) {
        return row.second == number && row.first.ends_with(text.substr(unit + 1));
      })) << text;
    }
  }
  const std::string defaults = plot::workingCsv(pnPress(PnDefaults).snapshot);
  EXPECT_TRUE(defaults.starts_with("quantity,value\n\"S [m^2]\",1E-5\n\"epsilon_r\",11.8\n")) << defaults;
}

// ---- layout ------------------------------------------------------------------------------

// A number as a plot writes it: four significant digits at most, powers of ten in
// superscript (the working and the CSV keep their 15 digits, as the tests above check).
TEST(PlotNumber, HasAtMostFourDigitsAndWritesPowersOfTenInSuperscript) {
  const std::pair<double, const char*> cases[] = {
      {8e23, "8×10²³"},     {1e18, "1×10¹⁸"},    {-1.5e-7, "-1.5×10⁻⁷"}, {2.5e-10, "2.5×10⁻¹⁰"},
      {0.0005, "5×10⁻⁴"},   {0.001, "0.001"},    {799.44725030896, "799.4"}, {-0.25, "-0.25"},
      {12345.6, "12350"},   {99999, "1×10⁵"},    {1e5, "1×10⁵"},         {0, "0"},
      {-2, "-2"},           {1.23456e-300, "1.235×10⁻³⁰⁰"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(plot::plotNumber(value), text) << value;
  // Rounded from the 15 digits the main window shows, never from the value afresh.
  EXPECT_EQ(plot::plotNumber(*model::parseNumber("0.12344999999999999")), "0.1235");

  // One notation along an axis: a power of ten for all, once one needs it.
  const plot::Ticks charge{-1.5e5, 5e4, {-1.5e5, -1e5, -5e4, 0, 5e4}};
  EXPECT_EQ(plot::tickTexts(charge), (std::vector<std::string>{"-1.5×10⁵", "-1×10⁵", "-5×10⁴", "0", "5×10⁴"}));
  const plot::Ticks small{0, 0.0015, {0, 0.0005, 0.001, 0.0015}};
  EXPECT_EQ(plot::tickTexts(small), (std::vector<std::string>{"0", "5×10⁻⁴", "1×10⁻³", "1.5×10⁻³"}));
  const plot::Ticks volts{-1, 0.5, {-1, -0.5, 0, 0.5}};
  EXPECT_EQ(plot::tickTexts(volts), (std::vector<std::string>{"-1", "-0.5", "0", "0.5"}));
}

TEST(PlotFrame, ClipsASegmentToItsEdges) {
  const plot::Frame f{0, 0, 100, 100, {0, 10, {}}, {0, 100, {}}};
  struct Case {
    plot::Segment in;
    std::optional<plot::Segment> out;
  };
  const Case cases[] = {
      {{1, 10, 9, 90}, plot::Segment{1, 10, 9, 90}},        // inside: untouched
      {{-10, 200, 10, 0}, plot::Segment{0, 100, 10, 0}},    // in through the top left corner
      {{1, 150, 5, 50}, plot::Segment{3, 100, 5, 50}},      // in through the top
      {{2, -50, 2, 150}, plot::Segment{2, 0, 2, 100}},      // upright, through both
      {{5, 50, 20, -100}, plot::Segment{5, 50, 10, 0}},     // out through the bottom right corner
      {{-5, 50, -1, 60}, std::nullopt},                     // left of the frame
      {{8, 130, 12, 90}, std::nullopt},                     // past the top right corner
      {{0, 100, 10, 100}, plot::Segment{0, 100, 10, 100}},  // along the top edge
      {{0, 1e307, 10, -1e307}, plot::Segment{5, 100, 5, 0}},  // steep beyond any pixel
      {{0, INFINITY, 10, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<plot::Segment> got = f.clip(c.in);
    SCOPED_TRACE(::testing::Message() << c.in.x1 << "," << c.in.y1 << " " << c.in.x2 << "," << c.in.y2);
    ASSERT_EQ(got.has_value(), c.out.has_value());
    if (!got) continue;
    EXPECT_NEAR(got->x1, c.out->x1, 1e-12);
    EXPECT_NEAR(got->y1, c.out->y1, 1e-12);
    EXPECT_NEAR(got->x2, c.out->x2, 1e-12);
    EXPECT_NEAR(got->y2, c.out->y2, 1e-12);
  }
}

// What a page draws, read back from its SVG: the elements this writer emits.
struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string content;  // of a text, unescaped
  double number(const std::string& attribute) const { return std::strtod(attributes.at(attribute).c_str(), nullptr); }
};

std::vector<Element> elements(const std::string& svg) {
  std::vector<Element> out;
  for (std::size_t i = svg.find('<'); i != std::string::npos; i = svg.find('<', i + 1)) {
    if (svg[i + 1] == '/' || svg[i + 1] == '?') continue;
    const std::size_t end = svg.find('>', i);
    const std::string tag = svg.substr(i + 1, end - i - 1);
    Element e;
    e.name = tag.substr(0, tag.find_first_of(" />"));
    for (std::size_t a = tag.find("=\""); a != std::string::npos; a = tag.find("=\"", a + 1)) {
      const std::size_t nameStart = tag.rfind(' ', a) + 1, valueEnd = tag.find('"', a + 2);
      e.attributes[tag.substr(nameStart, a - nameStart)] = tag.substr(a + 2, valueEnd - a - 2);
      a = valueEnd;
    }
    if (e.name == "text") {
      const std::string raw = svg.substr(end + 1, svg.find("</text>", end) - end - 1);
      for (std::size_t c = 0; c < raw.size(); ++c) {
        if (raw[c] != '&') {
          e.content += raw[c];
          continue;
        }
        const std::size_t semicolon = raw.find(';', c);
        const std::string entity = raw.substr(c, semicolon - c + 1);
        e.content += entity == "&amp;" ? '&' : entity == "&lt;" ? '<' : entity == "&gt;" ? '>' : entity == "&quot;" ? '"' : '\'';
        c = semicolon;
      }
    }
    out.push_back(e);
  }
  return out;
}

// The points a drawn element passes through (a path's control points included).
std::vector<std::pair<double, double>> points(const Element& e) {
  std::vector<double> v;
  if (e.name == "line") {
    v = {e.number("x1"), e.number("y1"), e.number("x2"), e.number("y2")};
  } else if (e.name == "circle") {
    v = {e.number("cx"), e.number("cy")};
  } else {
    const std::string& list = e.attributes.at(e.name == "path" ? "d" : "points");
    for (const char* p = list.c_str(); *p;) {
      if ((*p >= '0' && *p <= '9') || *p == '-') {
        char* end = nullptr;
        v.push_back(std::strtod(p, &end));
        p = end;
      } else {
        ++p;
      }
    }
  }
  std::vector<std::pair<double, double>> out;
  for (std::size_t i = 0; i + 1 < v.size(); i += 2) out.emplace_back(v[i], v[i + 1]);
  return out;
}

struct Box {
  double left, top, right, bottom;
  bool holds(double x, double y) const {
    constexpr double slack = 0.011;  // coordinates are written to hundredths
    return x >= left - slack && x <= right + slack && y >= top - slack && y <= bottom + slack;
  }
  bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// A plot's frame: the black closed rectangle Frame::draw writes.
std::optional<Box> frameOf(const Element& e) {
  if (e.name != "polyline" || e.attributes.at("stroke") != "#000000" || e.attributes.at("stroke-width") != "1")
    return {};
  const auto p = points(e);
  if (p.size() != 5 || p.front() != p.back()) return {};
  return Box{p[0].first, p[0].second, p[2].first, p[2].second};
}

// Where a line of text is drawn: as wide as textWidth says, from 5/6 of the font size above
// the baseline to 1/6 below it.
Box textBox(const Element& t) {
  const double w = plot::textWidth(t.content), x = t.number("x"), y = t.number("y");
  const std::string& anchor = t.attributes.at("text-anchor");
  const double left = anchor == "start" ? x : anchor == "middle" ? x - w / 2 : x - w;
  return {left, y - plot::FontSize * 5.0 / 6, left + w, y + plot::FontSize / 6.0};
}

// Every line, curve and mark lies in one of the page's `frames` plots, every text on the page,
// and no two texts cover each other.
::testing::AssertionResult laidOut(const std::string& svg, std::size_t frames) {
  const std::vector<Element> all = elements(svg);
  const Element& root = *std::find_if(all.begin(), all.end(), [](const Element& e) { return e.name == "svg"; });
  const Box page{0, 0, root.number("width"), root.number("height")};
  std::vector<Box> plots;
  for (const Element& e : all)
    if (const auto f = frameOf(e)) plots.push_back(*f);
  if (plots.size() != frames) return ::testing::AssertionFailure() << plots.size() << " frames";
  std::vector<std::pair<Box, std::string>> texts;
  for (const Element& e : all) {
    if (e.name == "text") {
      const Box b = textBox(e);
      if (!(page.holds(b.left, b.top) && page.holds(b.right, b.bottom)))
        return ::testing::AssertionFailure() << "\"" << e.content << "\" leaves the page";
      for (const auto& [other, content] : texts)
        if (b.overlaps(other)) return ::testing::AssertionFailure() << "\"" << e.content << "\" covers \"" << content << "\"";
      texts.emplace_back(b, e.content);
    } else if (e.name == "line" || e.name == "polyline" || e.name == "path" || e.name == "circle") {
      if (frameOf(e)) continue;
      const auto p = points(e);
      const bool inside = std::any_of(plots.begin(), plots.end(), [&](const Box& f) {
        return std::all_of(p.begin(), p.end(), [&](const auto& q) { return f.holds(q.first, q.second); });
      });
      if (!inside) {
        std::string where;
        for (const auto& [x, y] : p) where += " " + std::to_string(x) + "," + std::to_string(y);
        return ::testing::AssertionFailure() << "<" << e.name << "> leaves its frame:" << where;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

constexpr std::string_view Superscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹", "⁻"};

// The significant digits of a number as a plot writes it, or nothing for any other text.
std::optional<int> significantDigits(std::string text) {
  const std::size_t power = text.find("×10");
  if (power != std::string::npos) {
    for (std::size_t i = power + std::string("×10").size(); i < text.size();) {
      const std::string_view rest = std::string_view(text).substr(i);
      const auto it = std::find_if(std::begin(Superscripts), std::end(Superscripts),
                                   [&](std::string_view s) { return rest.starts_with(s); });
      if (it == std::end(Superscripts)) return {};
      i += it->size();
    }
    text.resize(power);
  }
  if (text.starts_with("-")) text.erase(0, 1);
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return {};
  std::string digits;
  for (char c : text)
    if (c != '.') digits += c;
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return static_cast<int>(digits.size());
}

// What a lecture and a lab report use: diffusion potentials across all a student may try,
// one-sided junctions either way round, a symmetric and a lightly doped one, at equilibrium,
// forward just below Vd and reverse a few volts, for each analysis, at the sizes the window
// gives its plots and the export's. On every page every element stays in its frame, no text
// leaves the page or covers another, and the numbers on the plots are short.
TEST(PageLayout, KeepsEveryElementInItsFrameAndEveryTextClear) {
  const double vds[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.3, 0.5, 0.7, 0.9, 0.99};
  const std::pair<double, double> densities[] = {{1e15, 1e18}, {1e18, 1e15}, {1e16, 1e16}, {1e14, 1e14}};  // ND, NA
  struct Voltage {
    const char* name;
    std::optional<double> entered;  // nothing at equilibrium; a fraction of Vd when forward
    int direction;
  };
  const Voltage voltages[] = {
      {"equilibrium", std::nullopt, 1}, {"forward 0.999 Vd", 0.999, 1}, {"reverse 1 V", 1.0, 0}, {"reverse 5 V", 5.0, 0}};
  // The window's least; the export's defaults; the window maximised on a 1920 x 1080 screen,
  // and made only wider or only taller.
  const std::pair<int, int> sizes[] = {{560, 380}, {0, 0}, {1880, 942}, {1880, 380}, {560, 942}};
  int cases = 0;
  for (const Analysis analysis : {Analysis::Pn, Analysis::MetalP, Analysis::MetalN}) {
    for (const double vd : vds) {
      for (const auto& [nd, na] : densities) {
        for (const Voltage& v : voltages) {
          const Entry entry{0.1, 11.8, vd, nd, na};
          std::optional<double> entered = v.entered;
          if (entered && v.direction == 1) *entered *= vd;
          const std::optional<plot::Snapshot> s = accepted(analysis, entry, entered, v.direction);
          ASSERT_TRUE(s);
          ++cases;
          const std::string name =
              std::string(analysis == Analysis::Pn ? "pn" : analysis == Analysis::MetalP ? "metal/p" : "metal/n") +
              ", Vd " + formatGeneral(vd) + ", ND " + formatGeneral(nd) + ", NA " + formatGeneral(na) + ", " + v.name;
          for (const auto& [width, height] : sizes) {
            SCOPED_TRACE(name + (width ? ", " + std::to_string(width) + "×" + std::to_string(height) : ", default size"));
            const std::string cv = width ? plot::capacitancePlot(*s, width, height) : plot::capacitancePlot(*s);
            const std::string inverse = width ? plot::inverseSquarePlot(*s, width, height) : plot::inverseSquarePlot(*s);
            const std::string layer = width ? plot::depletionPlot(*s, width, height) : plot::depletionPlot(*s);
            EXPECT_TRUE(laidOut(cv, 1)) << "C-V";
            EXPECT_TRUE(laidOut(inverse, 1)) << "1/C^2-V";
            EXPECT_TRUE(laidOut(layer, 3)) << "depletion";
            for (const std::string* svg : {&cv, &inverse, &layer})
              for (const Element& e : elements(*svg))
                if (const auto digits = e.name == "text" ? significantDigits(e.content) : std::nullopt) {
                  EXPECT_LE(*digits, 4) << e.content;
                }

            // The fitted line, cut at the frame, still meets the axis where the read-back
            // diffusion potential is marked, and starts on the frame's left or top edge.
            const std::vector<Element> drawn = elements(inverse);
            Box frame{};
            std::optional<Element> fit, mark;
            for (const Element& e : drawn) {
              if (const auto f = frameOf(e)) frame = *f;
              if (e.name == "line" && e.attributes.at("stroke") == plot::FitColour) fit = e;
              if (e.name == "text" && e.content == "Vd" && e.attributes.at("fill") == plot::FitColour) mark = e;
            }
            ASSERT_TRUE(fit && mark);
            EXPECT_NEAR(fit->number("x2"), mark->number("x"), 0.011);
            EXPECT_NEAR(fit->number("y2"), frame.bottom, 0.011);
            EXPECT_TRUE(std::fabs(fit->number("x1") - frame.left) < 0.011 || std::fabs(fit->number("y1") - frame.top) < 0.011)
                << fit->number("x1") << "," << fit->number("y1");

            // Each edge keeps its width beside it, to four digits.
            int widths = 0;
            for (const Element& e : elements(layer)) {
              const std::size_t is = e.content.find(" = ");
              if (e.name != "text" || !e.content.ends_with(" nm") || is == std::string::npos) continue;
              ++widths;
              const std::optional<int> digits = significantDigits(e.content.substr(is + 3, e.content.size() - is - 6));
              EXPECT_TRUE(digits && *digits <= 4) << e.content;
            }
            EXPECT_EQ(widths, (analysis == Analysis::Pn ? 2 : 1) * (entered ? 2 : 1));
          }
        }
      }
    }
  }
  EXPECT_EQ(cases, 3 * 10 * 4 * 4);
}

// The potential's caption names the side that is at 0 V: the neutral region on the right,
// which for a metal/n contact is the metal.
TEST(PageLayout, ThePotentialsCaptionNamesTheSideAtZero) {
  for (const Analysis analysis : {Analysis::Pn, Analysis::MetalP, Analysis::MetalN}) {
    const plot::Snapshot s = snapshot(analysis, analysis == Analysis::Pn ? PnDefaults : SchottkyDefaults);
    const std::string svg = plot::depletionPlot(s);
    const char* zero = analysis == Analysis::MetalN ? "（電位、金属を 0 V）" : "（電位、右側の中性領域を 0 V）";
    EXPECT_NE(svg.find(zero), std::string::npos) << zero;
    EXPECT_EQ(plot::depletionAt(s, std::nullopt, 1e-3).potential, 0);
    EXPECT_NE(plot::depletionAt(s, std::nullopt, -1e-3).potential, 0);
  }
}

// In English the working and the pages read without a Japanese character and keep to the
// same layout: every element in its frame, no text off the page or over another, at the
// window's least size and the export's.
TEST(PageLayout, InEnglishEveryTextFitsAndNoneIsLeftInJapanese) {
  const text::LanguageScope english(text::Language::English);
  text::forgetUntranslated();
  const std::pair<int, int> sizes[] = {{560, 380}, {0, 0}};
  for (const Analysis analysis : {Analysis::Pn, Analysis::MetalP, Analysis::MetalN}) {
    for (const std::optional<double> voltage : {std::optional<double>{}, std::optional<double>{-5}, std::optional<double>{0.5}}) {
      const plot::Snapshot s =
          snapshot(analysis, analysis == Analysis::Pn ? PnDefaults : SchottkyDefaults, voltage);
      SCOPED_TRACE(std::to_string(static_cast<int>(analysis)) + (voltage ? " at " + formatGeneral(*voltage) + " V" : ""));
      for (const std::string& line : plot::working(s)) EXPECT_FALSE(text::hasJapanese(line)) << line;
      for (const auto& [width, height] : sizes) {
        const std::string cv = width ? plot::capacitancePlot(s, width, height) : plot::capacitancePlot(s);
        const std::string inverse = width ? plot::inverseSquarePlot(s, width, height) : plot::inverseSquarePlot(s);
        const std::string layer = width ? plot::depletionPlot(s, width, height) : plot::depletionPlot(s);
        EXPECT_TRUE(laidOut(cv, 1)) << "C-V";
        EXPECT_TRUE(laidOut(inverse, 1)) << "1/C^2-V";
        EXPECT_TRUE(laidOut(layer, 3)) << "depletion";
        for (const std::string* svg : {&cv, &inverse, &layer})
          EXPECT_FALSE(text::hasJapanese(withoutFontFamily(*svg))) << *svg;
      }
    }
  }
  EXPECT_TRUE(text::untranslated().empty()) << untranslatedTexts();
}

}  // namespace
