// The pages in words: each names what it plots against what and over which range, and every
// value it gives of a marked state is the very text the page writes beside the plot; in English
// no part is left in Japanese.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <regex>
#include <string>

#include "device/Capacitance.h"
#include "device/Constants.h"
#include "device/DriftDiffusion.h"
#include "device/Junction.h"
#include "device/Materials.h"
#include "device/Poisson.h"
#include "model/NumberText.h"
#include "model/Press.h"
#include "plot/Lab.h"
#include "plot/LabPages.h"
#include "plot/Svg.h"
#include "plot/Plots.h"
#include "text/Language.h"

namespace {

using plot::Analysis;

model::DeviceParameters entries(double nd, double na) {
  model::DeviceParameters d;
  d.area = static_cast<double>(model::Real(0.1) * 0.0001);
  d.relativePermittivity = 11.8;
  d.diffusionPotential = 0.6;
  d.donorDensity = model::densityFromEntry(nd);
  d.acceptorDensity = model::densityFromEntry(na);
  return d;
}

// The values a description gives after "= ", each found in the page's document too.
void valuesAreThePages(const std::string& description, const std::string& document, const std::regex& value) {
  int found = 0;
  for (auto it = std::sregex_iterator(description.begin(), description.end(), value); it != std::sregex_iterator();
       ++it, ++found)
    EXPECT_NE(document.find((*it)[1].str()), std::string::npos) << (*it)[1].str() << " in " << description;
  EXPECT_GT(found, 0) << description;
}

void noJapaneseLeft(const std::function<std::string()>& describe) {
  text::LanguageScope english(text::Language::English);
  text::forgetUntranslated();
  const std::string told = describe();
  EXPECT_FALSE(text::hasJapanese(told)) << told;
  for (const std::string& missing : text::untranslated()) ADD_FAILURE() << "untranslated: " << missing;
}

TEST(PageDescriptions, TellTheTeachingPagesWithThePagesDigits) {
  const struct {
    const char* name;
    plot::Snapshot s;
  } cases[] = {
      {"pn forward", {Analysis::Pn, entries(1e15, 1e18), 0.1}},
      {"pn equilibrium", {Analysis::Pn, entries(1e15, 1e18), std::nullopt}},
      {"metal/p reverse", {Analysis::MetalP, entries(0, 1e16), -2}},
      {"metal/n forward", {Analysis::MetalN, entries(1e16, 0), 0.3}},
      // C and 1/C² beyond a double: the pages say they cannot draw them, and so do the words.
      {"tiny area", {Analysis::Pn, [] {
                       auto d = entries(1e15, 1e18);
                       d.area = 1e-304;
                       return d;
                     }(), 0.1}},
  };
  // "C = 48.3 pF", "xn = 807.2 nm", "V = 0.6000000000 V": the numbers a student compares.
  const std::regex capacitance(R"(C = ([0-9.E-]+ pF))"), width(R"((?:xn|xp|W) = ([0-9.]+ nm))");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string cv = plot::describeCapacitancePlot(c.s), inverse = plot::describeInverseSquarePlot(c.s),
                      depletion = plot::describeDepletionPlot(c.s);
    EXPECT_TRUE(cv.starts_with("C–V 特性: ")) << cv;
    EXPECT_TRUE(inverse.starts_with("1/C²–V 特性: ")) << inverse;
    EXPECT_TRUE(depletion.starts_with("空乏層内の電荷・電界・電位: ")) << depletion;
    for (const std::string& told : {cv, inverse, depletion}) {
      EXPECT_EQ(told.find("nan"), std::string::npos) << told;
      EXPECT_EQ(told.find("inf"), std::string::npos) << told;
      // Under a voltage each page tells the applied state too.
      if (c.s.signedVoltage && std::string(c.name) != "tiny area") {
        EXPECT_NE(told.find("V = " + model::formatGeneral(*c.s.signedVoltage) + " V"), std::string::npos) << told;
      }
    }
    const std::string name = c.name;
    if (name == "tiny area") {
      // C is still within a double there; its inverse square is not.
      EXPECT_NE(inverse.find("1/C² が倍精度の範囲外になるため描けない"), std::string::npos) << inverse;
      EXPECT_NE(inverse.find("読み取れない"), std::string::npos) << inverse;
      valuesAreThePages(cv, plot::capacitancePlot(c.s), capacitance);
    } else {
      valuesAreThePages(cv, plot::capacitancePlot(c.s), capacitance);
      valuesAreThePages(depletion, plot::depletionPlot(c.s), width);
      // The read-back of the 1/C² line, as its table writes it.
      const std::string page = plot::inverseSquarePlot(c.s);
      std::smatch read;
      ASSERT_TRUE(std::regex_search(inverse, read, std::regex(R"(V = ([0-9.E-]+) V で横軸と交わり)"))) << inverse;
      EXPECT_NE(page.find(">" + read[1].str() + " V<"), std::string::npos) << read[1];
    }
    noJapaneseLeft([&] {
      return plot::describeCapacitancePlot(c.s) + plot::describeInverseSquarePlot(c.s) + plot::describeDepletionPlot(c.s);
    });
  }
}

TEST(PageDescriptions, TellTheLabPagesWithTheirMarkedValues) {
  using namespace device;
  constexpr double cm3 = PerCubicCentimetre;
  const struct {
    const char* name;
    Junction junction;
    double voltage;
  } cases[] = {
      {"pn Si forward", {device::Analysis::Pn, *findMaterial("Si"), 300, 1e17 * cm3, 1e15 * cm3, 0}, 0.4},
      {"metal/n GaAs reverse", {device::Analysis::MetalN, *findMaterial("GaAs"), 300, 0, 1e16 * cm3, 0.8}, -1},
      {"metal/p Si forward", {device::Analysis::MetalP, *findMaterial("Si"), 300, 1e15 * cm3, 0, 0.6}, 0.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double vbi = builtInPotential(c.junction);
    const VoltageRange range = defaultSweep(vbi);
    PoissonSolver solver(c.junction, std::min(range.from, c.voltage));
    const Outcome eq = solver.solve(0);
    const Outcome biased = solver.solve(c.voltage);
    ASSERT_TRUE(eq.solution && biased.solution);
    const CvCurve cv = sweepCapacitance(solver, range.from, range.to, 41);
    const Lifetimes tau = defaultLifetimes(c.junction);
    const VoltageRange ivRange = defaultCurrentSweep(c.junction, tau);
    CurrentSolver currentSolver(c.junction, tau, std::min(ivRange.from, c.voltage), ivRange.to);
    const IvCurve iv = sweepCurrent(currentSolver, ivRange.from, ivRange.to, 21);
    const CurrentOutcome current = currentSolver.solve(c.voltage);
    ASSERT_TRUE(current.solution) << "failed at " << current.failedAt << " V";
    const plot::LabView view{c.junction, vbi, 1e-5, &*eq.solution, &*biased.solution, &cv, &*current.solution, &iv};
    const std::string voltage = "V = " + plot::plotNumber(c.voltage) + " V";
    using plot::LabPageId;
    const struct {
      const char* opening;
      LabPageId page;
    } pages[] = {
        {"計算したエネルギーバンド図: ", LabPageId::Band},
        {"キャリア密度とドーピング: ", LabPageId::Carriers},
        {"電荷・電界・電位の厳密解と空乏層近似: ", LabPageId::Profile},
        {"C–V と 1/C²–V の厳密解と空乏層近似: ", LabPageId::Capacitance},
        {"電流–電圧特性: ", LabPageId::Current},
        {"理想係数 n(V): ", LabPageId::Ideality},
        {"少数キャリアの分布: ", LabPageId::Minority},
    };
    ASSERT_EQ(std::size(pages), plot::labPages().size());
    for (const auto& p : pages) {
      SCOPED_TRACE(p.opening);
      const auto describe = plot::labPage(p.page).describe;
      const std::string told = describe(view);
      EXPECT_TRUE(told.starts_with(p.opening)) << told;
      EXPECT_EQ(told.find("nan"), std::string::npos) << told;
      EXPECT_EQ(told.find("inf"), std::string::npos) << told;
      // The voltage the page marks in red, as the page writes it (the ideality page marks only a forward one).
      if (std::string(p.opening) != "理想係数 n(V): " || c.voltage > 0) {
        EXPECT_NE(told.find(voltage), std::string::npos) << told;
      }
      noJapaneseLeft([&] { return describe(view); });
    }
    // The marker of the I–V page: the current the page writes beside it.
    const plot::LabPage& ivPage = plot::labPage(plot::LabPageId::Current);
    const std::string iv_ = ivPage.describe(view);
    std::smatch marked;
    ASSERT_TRUE(std::regex_search(iv_, marked, std::regex("。印: (?:順|逆)方向 (V = [^ ]+ V) で (J = [^（]+)（"))) << iv_;
    EXPECT_NE(ivPage.draw(view, 560, 540).find(marked[1].str() + " で " + marked[2].str()), std::string::npos)
        << marked[0];
  }
  // Without a sweep the sweep's pages say so.
  const plot::LabView none{cases[0].junction, 0.8, 1e-5, nullptr, nullptr, nullptr, nullptr, nullptr};
  const auto told = [&](plot::LabPageId id) { return plot::labPage(id).describe(none); };
  EXPECT_EQ(told(plot::LabPageId::Capacitance), "C–V と 1/C²–V: C–V 特性はまだ計算されていない");
  EXPECT_EQ(told(plot::LabPageId::Current), "電流–電圧特性: まだ計算されていない");
  EXPECT_EQ(told(plot::LabPageId::Minority), "少数キャリアの分布: この電圧の解がない");
}

}  // namespace
