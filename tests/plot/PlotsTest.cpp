// The teaching pages: the working must show the very digits of the main window, the sweep
// must be what a press would compute at each voltage, the 1/C^2 line must give back what was
// entered, and every plot must be a document a plain SVG reader accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

}  // namespace
