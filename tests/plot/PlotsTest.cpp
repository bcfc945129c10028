// The teaching pages: the working must show the very digits of the main window, the sweep
// must be what a press would compute at each voltage, the 1/C^2 line must give back what was
// entered, and every plot must be a document a plain SVG reader accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/NumberText.h"
#include "model/Press.h"
#include "plot/Plots.h"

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

std::string nm(Real metres) { return "= " + formatGeneral(model::toNanometres(metres)) + " [nm]"; }
std::string pf(Real farads) { return "= " + formatGeneral(model::toPicofarads(farads)) + " [pF]"; }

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
                                 formatGeneral(b.change.nWidth) + " [nm]", formatGeneral(b.change.totalWidth) + " [nm]",
                                 formatGeneral(b.change.capacitance) + " [pF]"})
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
    for (const std::string& t : {nm(b.width), pf(b.capacitance), formatGeneral(b.change.width) + " [nm]",
                                 formatGeneral(b.change.capacitance) + " [pF]"})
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
  EXPECT_TRUE(hasLine(lines, "Vd - V = 0.6 - 0 = 0.6 [V]"));
  EXPECT_TRUE(hasLine(lines, "Vd - V = 0.6 - (-0.5) = 1.1 [V]"));
  EXPECT_TRUE(hasLine(lines, "= " + formatGeneral(twice) + " [1/(V·m)]"));
  EXPECT_TRUE(hasLine(lines, "= 9.99000999000999E20 [m⁻³]"));  // NA ND / (NA + ND)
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
  // 1/C^2 runs up to about 3.6E18 F^-2: labelled in the exponent form.
  const std::string inverse = plot::inverseSquarePlot(snapshot(Analysis::Pn, PnDefaults));
  for (const char* tick : {">1E18<", ">2E18<", ">4E18<", ">1/C² [F⁻²]<", ">9.99000999001E20 m⁻³<", ">0.6 V<"})
    EXPECT_NE(inverse.find(tick), std::string::npos) << tick;
}

TEST(Plots, DepletionEdgesCarryTheWidthsOfTheMainWindow) {
  const Shown pn = pnPress(PnDefaults, 0.5, 0);
  const std::string svg = plot::depletionPlot(pn.snapshot);
  const model::DeviceParameters& d = pn.snapshot.device;
  for (const Real barrier : {Real{0.6}, Real{0.6} - -0.5}) {
    const model::PnWidths w = model::pnWidths(d, barrier);
    EXPECT_NE(svg.find(">xn = " + formatGeneral(model::toNanometres(w.n)) + " nm<"), std::string::npos);
    EXPECT_NE(svg.find(">xp = " + formatGeneral(model::toNanometres(w.p)) + " nm<"), std::string::npos);
  }
  std::size_t dashed = 0;
  for (std::size_t i = svg.find("stroke-dasharray"); i != std::string::npos; i = svg.find("stroke-dasharray", i + 1)) ++dashed;
  EXPECT_EQ(dashed, 4u);  // two edges, twice

  const Shown metal = schottkyPress(true, SchottkyDefaults);
  const std::string contact = plot::depletionPlot(metal.snapshot);
  const Real w = model::schottkyWidth(metal.snapshot.device, metal.snapshot.device.acceptorDensity, 0.6);
  EXPECT_NE(contact.find(">W = " + formatGeneral(model::toNanometres(w)) + " nm<"), std::string::npos);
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
        const std::string csv = plot::sweepCsv(*s);
        EXPECT_TRUE(wellShaped(csv)) << csv;
        const std::pair<const char*, std::string> pages[] = {{"working", working},
                                                             {"CSV", csv},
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
  EXPECT_NE(curve.find("<polyline points=\"70,"), std::string::npos);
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
  EXPECT_EQ(unread, 2u);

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
}

}  // namespace
