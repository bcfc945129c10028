// The lab's pages drawn from real solutions of the three kinds of junction: every curve stays
// on the page and inside the frames' reach, no number is written as NaN or INF, and each page
// names what it shows and, under a voltage, the voltage in red.
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "device/Capacitance.h"
#include "device/Constants.h"
#include "device/DriftDiffusion.h"
#include "device/Junction.h"
#include "device/LabSession.h"
#include "device/Materials.h"
#include "device/Poisson.h"
#include "plot/Lab.h"
#include "plot/LabPages.h"
#include "plot/Svg.h"
#include "plot/lab/Current.h"
#include "plot/lab/Regimes.h"
#include "support/ShownText.h"
#include "text/Language.h"

namespace {

using namespace device;

struct Case {
  const char* name;
  Junction junction;
  double voltage;
};

// Every coordinate of every polyline, circle and text, as x,y pairs.
bool everythingOnThePage(const std::string& svg, int width, int height, std::string& where) {
  static const std::regex pair(R"((-?[0-9.]+),(-?[0-9.]+))");
  const std::size_t at = svg.find("<polyline");
  for (auto it = std::sregex_iterator(svg.begin() + static_cast<long>(at == std::string::npos ? svg.size() : at),
                                      svg.end(), pair);
       it != std::sregex_iterator(); ++it) {
    const double x = std::stod((*it)[1]), y = std::stod((*it)[2]);
    if (x < 0 || x > width || y < 0 || y > height) {
      where = it->str();
      return false;
    }
  }
  return true;
}

// Every text, at the width it is drawn at the most, within the page.
bool textsFit(const std::string& svg, int width, std::string& which) {
  static const std::regex text(R"re(<text x="(-?[0-9.]+)"[^>]*text-anchor="(start|middle|end)"[^>]*>([^<]*)</text>)re");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it) {
    const double x = std::stod((*it)[1]), w = plot::textWidth((*it)[3].str());
    const std::string anchor = (*it)[2];
    const double from = anchor == "start" ? x : anchor == "middle" ? x - w / 2 : x - w;
    if (from < 0 || from + w > width) {
      which = (*it)[3].str();
      return false;
    }
  }
  return true;
}

// Each page's title, by its id.
const char* const Titles[] = {
    "計算したエネルギーバンド図",
    "キャリア密度とドーピング",
    "電荷・電界・電位：厳密解と空乏層近似",
    "C–V と 1/C²–V：厳密解と空乏層近似",
    "電流–電圧特性：計算（ドリフト拡散）と理想の式",
    "理想係数 n(V) = (q/kT)·dV/d ln J",
    "少数キャリアの分布（中性領域、対数目盛）",
};

std::string drawn(plot::LabPageId id, const plot::LabView& view) { return plot::labPage(id).draw(view, 560, 540); }

TEST(LabPages, DrawTheExactSolutionsOnThePage) {
  constexpr double cm3 = PerCubicCentimetre;
  const Case cases[] = {
      {"pn Si reverse", {Analysis::Pn, *findMaterial("Si"), 300, 1e17 * cm3, 1e15 * cm3, 0}, -2},
      {"pn Ge forward", {Analysis::Pn, *findMaterial("Ge"), 300, 1e16 * cm3, 1e16 * cm3, 0}, 0.1},
      {"metal/n GaAs reverse", {Analysis::MetalN, *findMaterial("GaAs"), 300, 0, 1e16 * cm3, 0.8}, -1},
      {"metal/p Si forward", {Analysis::MetalP, *findMaterial("Si"), 300, 1e15 * cm3, 0, 0.6}, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double vbi = builtInPotential(c.junction);
    // The window's session at the voltage, with shorter sweeps.
    const Lifetimes tau = defaultLifetimes(c.junction);
    LabPlan plan = windowPlan(c.junction, tau, c.voltage);
    plan.cvSweep->points = 41;
    plan.ivSweep->points = 21;
    LabSession session(c.junction, tau, plan);
    session.setVoltage(c.voltage);
    ASSERT_TRUE(session.equilibrium() && session.biased() && session.current());
    ASSERT_TRUE(session.cv());
    ASSERT_FALSE(session.ivFailure());
    const plot::LabView view{c.junction, vbi, 1e-5, session.equilibrium(), session.biased(), session.cv(),
                             session.current(), session.iv()};
    // Each page in both languages: in English the same checks hold, with the English title and
    // not a Japanese character.
    for (const text::Language language : {text::Language::Japanese, text::Language::English}) {
      const text::LanguageScope scope(language);
      text::forgetUntranslated();
      const bool english = language == text::Language::English;
      // Every row of the table, at the window's size and at a lower one, under its own title.
      ASSERT_EQ(std::size(Titles), plot::labPages().size());
      for (const plot::LabPage& page : plot::labPages())
        for (const int height : {540, 380}) {
          const char* title = Titles[static_cast<std::size_t>(page.id)];
          SCOPED_TRACE(std::string(title) + " at " + std::to_string(height));
          const std::string svg = page.draw(view, 560, height);
          EXPECT_NE(svg.find(text::tr(title)), std::string::npos);
          if (english) {
            EXPECT_FALSE(text::hasJapanese(withoutFontFamily(svg))) << svg;
          }
          EXPECT_EQ(svg.find("nan"), std::string::npos);
          EXPECT_EQ(svg.find("inf"), std::string::npos);
          EXPECT_NE(svg.find("#ff0000"), std::string::npos);  // the applied voltage, in red
          std::string where;
          EXPECT_TRUE(everythingOnThePage(svg, 560, height, where)) << where;
          EXPECT_TRUE(textsFit(svg, 560, where)) << where;
        }
      EXPECT_TRUE(text::untranslated().empty()) << untranslatedTexts();
    }
  }
}

// The current's failures are worded where they are shown, from the solver's facts: in
// Japanese, and in English without a Japanese character.
TEST(LabPages, SayTheCurrentsFailuresAsTheSolverDoes) {
  constexpr double cm3 = PerCubicCentimetre;
  const Junction j{Analysis::Pn, *findMaterial("Si"), 300, 1e17 * cm3, 1e15 * cm3, 0};
  CurrentSolver weak(j, defaultLifetimes(j), -2, 0.8, SolverOptions{1, 1});
  CurrentSolver ranged(j, defaultLifetimes(j), -2, 0.8);
  const CurrentOutcome outcomes[] = {weak.solve(0.6), ranged.solve(1.0)};
  for (const CurrentOutcome& o : outcomes) {
    ASSERT_NE(o.status, Status::Converged);
    const std::string japanese = plot::currentFailure(o.status, o.failedAt, o.convergence, -2, 0.8);
    if (o.status == Status::OutOfRange) EXPECT_EQ(japanese, "1 V は計算範囲（-2 V ～ 0.8 V）の外です");
    else EXPECT_TRUE(japanese.starts_with("0 V で解が収束しません（反復 1 回、残差 ")) << japanese;
    const text::LanguageScope english(text::Language::English);
    const std::string said = plot::currentFailure(o.status, o.failedAt, o.convergence, -2, 0.8);
    EXPECT_FALSE(text::hasJapanese(said)) << said;
    EXPECT_TRUE(said.starts_with(o.status == Status::OutOfRange ? "1 V lies outside" : "No convergence at ")) << said;
  }
  // A residual that overflowed on the way is said so, never printed as "nan".
  Convergence overflowed;
  overflowed.iterations = 43;
  overflowed.residual = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(plot::currentFailure(Status::NoConvergence, -2, overflowed, -2, 0.8),
            "-2 V で解が収束しません（反復 43 回、残差 有限でない）");
  const text::LanguageScope english(text::Language::English);
  EXPECT_EQ(plot::currentFailure(Status::NoConvergence, -2, overflowed, -2, 0.8),
            "No convergence at -2 V (43 iterations, residual not finite)");
}

// The ideality page names the mechanism the computed curve shows: recombination in the layer
// where lifetimes are short, diffusion where they are long, emission over a metal's barrier.
TEST(LabPages, TheIdealityPageNamesTheRegimesThatShow) {
  constexpr double cm3 = PerCubicCentimetre;
  const Junction pn{Analysis::Pn, *findMaterial("Si"), 300, 1e17 * cm3, 1e15 * cm3, 0};
  const Junction contact{Analysis::MetalN, *findMaterial("Si"), 300, 0, 1e16 * cm3, 0.7};
  const struct {
    Junction junction;
    Lifetimes tau;
    const char* named;
  } cases[] = {
      {pn, {1e-9, 1e-9}, "再結合電流（n ≈ 2）"},
      {pn, {1e-5, 1e-5}, "拡散電流（n ≈ 1）"},
      {contact, {1e-6, 1e-6}, "熱電子放出（n ≈ 1）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    // The window's I–V sweep alone.
    const LabPlan window = windowPlan(c.junction, c.tau, 0);
    const LabSession session(c.junction, c.tau,
                             LabPlan{.lowest = window.lowest, .highest = window.highest, .ivSweep = window.ivSweep});
    ASSERT_FALSE(session.ivFailure());
    const plot::LabView view{c.junction, builtInPotential(c.junction), 1e-5, nullptr, nullptr, nullptr, nullptr, session.iv()};
    const std::string page = drawn(plot::LabPageId::Ideality, view);
    EXPECT_NE(page.find(c.named), std::string::npos);
    std::string which;
    EXPECT_TRUE(textsFit(page, 560, which)) << which;
  }
}

// The green names of the I–V and ideality pages as boxes (the width they are drawn at the most,
// a font size high above the baseline), in Japanese and English: no two may overlap.
bool namesApart(const std::string& svg, std::string& which) {
  static const std::regex text(
      R"re(<text x="(-?[0-9.]+)" y="(-?[0-9.]+)"[^>]*fill="#008000" text-anchor="(start|middle|end)"[^>]*>([^<]*)</text>)re");
  struct Box {
    double x0, x1, y;
    std::string name;
  };
  std::vector<Box> boxes;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it) {
    const double x = std::stod((*it)[1]), y = std::stod((*it)[2]), w = plot::textWidth((*it)[4].str());
    const std::string anchor = (*it)[3];
    const double from = anchor == "start" ? x : anchor == "middle" ? x - w / 2 : x - w;
    for (const Box& b : boxes)
      if (from < b.x1 && from + w > b.x0 && std::abs(y - b.y) < plot::FontSize) {
        which = b.name + " / " + (*it)[4].str();
        return false;
      }
    boxes.push_back({from, from + w, y, (*it)[4].str()});
  }
  return true;
}

// A text box as a rectangle: a font size up from its baseline and 2 px below it, where the
// descenders reach.
struct Rect {
  double left, right, top, bottom;
};

Rect rect(const plot::lab::Box& b) { return {b.x0, b.x1, b.y - plot::FontSize, b.y + 2}; }

bool inside(double x, double y, const Rect& r) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }

// Whether segments ab and cd cross or touch (the signs of the turns each makes round the other).
bool segmentsMeet(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
  const auto turn = [](double px, double py, double qx, double qy, double rx, double ry) {
    const double t = (qx - px) * (ry - py) - (qy - py) * (rx - px);
    return (t > 0) - (t < 0);
  };
  const int d1 = turn(cx, cy, dx, dy, ax, ay), d2 = turn(cx, cy, dx, dy, bx, by), d3 = turn(ax, ay, bx, by, cx, cy),
            d4 = turn(ax, ay, bx, by, dx, dy);
  return d1 * d2 <= 0 && d3 * d4 <= 0 && std::max(ax, bx) >= std::min(cx, dx) && std::max(cx, dx) >= std::min(ax, bx) &&
         std::max(ay, by) >= std::min(cy, dy) && std::max(cy, dy) >= std::min(ay, by);
}

// Whether a drawn segment meets a rectangle: an end inside it, or a crossing of one of its edges.
bool segmentMeets(const std::pair<double, double>& a, const std::pair<double, double>& b, const Rect& r) {
  if (inside(a.first, a.second, r) || inside(b.first, b.second, r)) return true;
  const double xs[] = {r.left, r.right, r.right, r.left}, ys[] = {r.top, r.top, r.bottom, r.bottom};
  for (int k = 0; k < 4; ++k)
    if (segmentsMeet(a.first, a.second, b.first, b.second, xs[k], ys[k], xs[(k + 1) % 4], ys[(k + 1) % 4])) return true;
  return false;
}

bool lineMeets(const plot::lab::Points& line, const plot::lab::Points& other) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i)
    for (std::size_t k = 0; k + 1 < other.size(); ++k)
      if (segmentsMeet(line[i].first, line[i].second, line[i + 1].first, line[i + 1].second, other[k].first,
                       other[k].second, other[k + 1].first, other[k + 1].second))
        return true;
  return false;
}

// What is wrong with the I–V page's names as laid out, or nothing: a name's box crossed by a
// curve's segment or touching the marker's dot, or meeting another name or a tick label; a
// name's leader crossing the computed curve, another name or another leader.
std::string misplaced(const plot::lab::CurrentLayout& l) {
  const auto meet = [](const plot::lab::Box& a, const plot::lab::Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && std::abs(a.y - b.y) < plot::FontSize;
  };
  for (std::size_t i = 0; i < l.names.size(); ++i) {
    const plot::lab::CurrentLayout::Name& n = l.names[i];
    const Rect r = rect(n.box);
    for (const auto* curves : {&l.computed, &l.ideal})
      for (const auto& c : *curves)
        for (std::size_t k = 0; k + 1 < c.size(); ++k)
          if (segmentMeets(c[k], c[k + 1], r)) return n.text + " on a curve";
    for (const auto& c : l.computed)
      if (lineMeets(n.leader, c)) return n.text + "'s leader across the curve";
    for (std::size_t k = 0; k < l.names.size(); ++k) {
      if (k == i) continue;
      const plot::lab::CurrentLayout::Name& other = l.names[k];
      for (std::size_t e = 0; e + 1 < n.leader.size(); ++e)
        if (segmentMeets(n.leader[e], n.leader[e + 1], rect(other.box))) return n.text + "'s leader across " + other.text;
      if (lineMeets(n.leader, other.leader)) return n.text + "'s leader across " + other.text + "'s";
    }
    if (l.marker) {
      const double dx = std::max({r.left - l.marker->first, 0.0, l.marker->first - r.right});
      const double dy = std::max({r.top - l.marker->second, 0.0, l.marker->second - r.bottom});
      if (std::hypot(dx, dy) <= plot::lab::MarkerRadius) return n.text + " on the marker";
    }
    for (const plot::lab::Box& t : l.ticks)
      if (meet(t, n.box)) return n.text + " on a tick label";
    for (std::size_t k = 0; k < i; ++k)
      if (meet(l.names[k].box, n.box)) return n.text + " on " + l.names[k].text;
  }
  return {};
}

// The regimes are named from the current's computed parts, forward only, over materials,
// temperatures, dopings and the three kinds of junction, with the marker in the forward curve's
// middle: on the I–V page no name lies on a curve, on the marker, on a tick label or on another
// name, at the window's size and a lower one, in either language, and the ideality page's names
// stand apart too. And the holes Ni injects into n-Si (φB = 1.1 eV by φm − χ) are not thermionic
// emission at 0.2 V.
TEST(LabPages, RegimesAreTheComputedPartsNamedApart) {
  constexpr double cm3 = PerCubicCentimetre;
  for (const char* material : {"Si", "Ge", "GaAs", "4H-SiC"})
    for (const double kelvin : {77.0, 300.0, 500.0})
      for (const bool heavy : {false, true}) {
        const double gap = bandGap(*findMaterial(material), kelvin);
        const Junction junctions[] = {
            {Analysis::Pn, *findMaterial(material), kelvin, (heavy ? 1e18 : 1e17) * cm3, (heavy ? 1e18 : 1e15) * cm3, 0},
            {Analysis::MetalN, *findMaterial(material), kelvin, 0, (heavy ? 1e18 : 1e16) * cm3, 0.7 * gap},
            {Analysis::MetalP, *findMaterial(material), kelvin, (heavy ? 1e17 : 1e15) * cm3, 0, 0.6 * gap},
        };
        for (const Junction& j : junctions) {
          SCOPED_TRACE(std::string(material) + " " + std::to_string(kelvin) + " K, analysis " +
                       std::to_string(static_cast<int>(j.analysis)) + (heavy ? ", heavy" : ", light"));
          const Lifetimes tau = defaultLifetimes(j);
          const LabPlan window = windowPlan(j, tau, 0.2);
          LabSession session(j, tau,
                             LabPlan{.lowest = window.lowest, .highest = window.highest, .ivSweep = window.ivSweep,
                                     .current = true});
          if (session.ivFailure()) continue;
          session.setVoltage(std::round(window.ivSweep->to / 2 / VoltageStep) * VoltageStep);
          for (const plot::lab::Regime& r : plot::lab::regimes(*session.iv())) EXPECT_GT(r.from, 0) << r.name;
          const plot::LabView view{j, builtInPotential(j), 1e-5, nullptr, nullptr, nullptr, session.current(), session.iv()};
          for (const text::Language language : {text::Language::Japanese, text::Language::English}) {
            const text::LanguageScope scope(language);
            for (const int height : {540, 380}) {
              const auto layout = plot::lab::currentLayout(view, 560, height);
              ASSERT_TRUE(layout);
              EXPECT_EQ(misplaced(*layout), "") << height;
            }
            std::string which;
            EXPECT_TRUE(namesApart(drawn(plot::LabPageId::Ideality, view), which)) << which;
          }
        }
      }
  const Junction ni{Analysis::MetalN, *findMaterial("Si"), 300, 0, 1e15 * cm3, 1.1};
  const LabPlan window = windowPlan(ni, defaultLifetimes(ni), 0.2);
  const LabSession session(ni, defaultLifetimes(ni),
                           LabPlan{.lowest = window.lowest, .highest = window.highest, .ivSweep = window.ivSweep});
  ASSERT_FALSE(session.ivFailure());
  bool named = false;
  for (const plot::lab::Regime& r : plot::lab::regimes(*session.iv()))
    if (r.from <= 0.2 && r.to >= 0.2) {
      named = true;
      EXPECT_NE(r.name, "熱電子放出（n ≈ 1）");
    }
  EXPECT_TRUE(named);

  // A wide gap's reverse current lies some thirty decades below the frame's sixteen: its name
  // would stand at the frame's foot beside no curve, so it is not given.
  const Junction sic{Analysis::Pn, *findMaterial("4H-SiC"), 300, 1e18 * cm3, 1e15 * cm3, 0};
  const LabPlan sicWindow = windowPlan(sic, defaultLifetimes(sic), 0);
  const LabSession wide(sic, defaultLifetimes(sic),
                        LabPlan{.lowest = sicWindow.lowest, .highest = sicWindow.highest, .ivSweep = sicWindow.ivSweep});
  ASSERT_FALSE(wide.ivFailure());
  const plot::LabView sicView{sic, builtInPotential(sic), 1e-5, nullptr, nullptr, nullptr, nullptr, wide.iv()};
  const std::string page = drawn(plot::LabPageId::Current, sicView);
  EXPECT_EQ(page.find("逆方向：空乏層での生成電流"), std::string::npos);
}

// The band page's Ec and Ev names, black and red, and the contacts' places, as boxes measured
// as namesApart measures them: none may meet another, whatever the material, the temperature
// and the bias; the equilibrium's pair of names is always there, and so are both contacts, which
// lie far beyond the part shown (the neutral regions are long).
TEST(LabPages, TheBandNamesStandApart) {
  constexpr double cm3 = PerCubicCentimetre;
  static const std::regex text(
      R"re(<text x="(-?[0-9.]+)" y="(-?[0-9.]+)"[^>]*fill="(#000000|#ff0000|#606060)" text-anchor="(start|end)"[^>]*>(E[cv]|← 電極は x = [^<]*|電極は x = [^<]*→)</text>)re");
  for (const char* material : {"Si", "Ge", "GaAs", "4H-SiC"})
    for (const double kelvin : {77.0, 300.0, 500.0})
      for (const double voltage : {-5.0, 0.0, 0.3}) {
        SCOPED_TRACE(std::string(material) + " " + std::to_string(kelvin) + " K at " + std::to_string(voltage) + " V");
        const Junction j{Analysis::Pn, *findMaterial(material), kelvin, 1e17 * cm3, 1e15 * cm3, 0};
        const Lifetimes tau = defaultLifetimes(j);
        const LabPlan window = windowPlan(j, tau, voltage);
        LabSession session(j, tau,
                           LabPlan{.lowest = window.lowest, .highest = window.highest, .equilibrium = true,
                                   .electrostaticReach = window.electrostaticReach, .current = true});
        session.setVoltage(voltage);
        ASSERT_TRUE(session.equilibrium());
        const plot::LabView view{j, builtInPotential(j), 1e-5, session.equilibrium(), session.biased(), nullptr,
                                 session.current(), nullptr};
        for (const int height : {540, 380}) {
          const std::string svg = plot::labPage(plot::LabPageId::Band).draw(view, 560, height);
          struct Box {
            double x0, x1, y;
            std::string name;
          };
          std::vector<Box> boxes;
          int black = 0, contacts = 0;
          for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it) {
            const double x = std::stod((*it)[1]), y = std::stod((*it)[2]), w = plot::textWidth((*it)[5].str());
            const double from = (*it)[4] == "start" ? x : x - w;
            const std::string name = (*it)[3].str() + " " + (*it)[5].str();
            for (const Box& b : boxes)
              EXPECT_FALSE(from < b.x1 && from + w > b.x0 && std::abs(y - b.y) < plot::FontSize)
                  << b.name << " / " << name << " at " << height;
            boxes.push_back({from, from + w, y, name});
            black += (*it)[3] == "#000000";
            contacts += (*it)[3] == "#606060";
          }
          EXPECT_EQ(black, 2) << height;
          EXPECT_EQ(contacts, 2) << height;
        }
      }
}

// Without a sweep or a voltage the pages still stand: the C–V page says it has nothing yet.
TEST(LabPages, SayWhatIsMissing) {
  const Junction j{Analysis::Pn, *findMaterial("Si"), 300, 1e23, 1e21, 0};
  const LabSession session(j, defaultLifetimes(j), LabPlan{.equilibrium = true});
  ASSERT_TRUE(session.equilibrium());
  const plot::LabView view{j, builtInPotential(j), 1e-5, session.equilibrium(), nullptr, nullptr};
  EXPECT_NE(drawn(plot::LabPageId::Capacitance, view).find("まだ計算されていません"), std::string::npos);
  EXPECT_EQ(drawn(plot::LabPageId::Band, view).find("#ff0000"), std::string::npos);
  EXPECT_NE(drawn(plot::LabPageId::Current, view).find("まだ計算されていません"), std::string::npos);
  EXPECT_NE(drawn(plot::LabPageId::Minority, view).find("この電圧の解がありません"), std::string::npos);
}

// The pages that show a part of the device say in words where its contacts lie: a long base's
// off the picture at the distance the current's solution ends at, a short side's at its given
// length, in the minority page's picture where that page reaches it; a metal's side from the
// metal, and no p side for metal/n. In English as well.
TEST(LabPages, DescriptionsSayWhereTheContactsLie) {
  constexpr double cm3 = PerCubicCentimetre;
  Junction shortN{Analysis::Pn, *findMaterial("Si"), 300, 1e17 * cm3, 1e15 * cm3, 0};
  shortN.nSideLength = 3e-6;
  const Junction contact{Analysis::MetalN, *findMaterial("Si"), 300, 0, 1e16 * cm3, 0.8};
  using plot::LabPageId;
  const struct {
    const char* name;
    Junction junction;
    std::vector<LabPageId> pages;
    std::vector<std::string> said, unsaid;
  } cases[] = {
      {"short n side",
       shortN,
       {LabPageId::Band, LabPageId::Carriers, LabPageId::Profile},
       {"。n 形側の電極は接合から 3 µm の所にあり、図の外", "。p 形側の電極は接合から "},
       {"図の中"}},
      {"short n side, minority", shortN, {LabPageId::Minority}, {"。n 形側の電極は接合から 3 µm の所にあり、図の中"}, {}},
      {"metal/n",
       contact,
       {LabPageId::Band, LabPageId::Carriers, LabPageId::Minority},
       {"。n 形側の電極は金属から ", "図の外"},
       {"p 形側の電極", "接合から"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Lifetimes tau = defaultLifetimes(c.junction);
    LabPlan plan;
    plan.lowest = -1;
    plan.highest = 0.3;
    plan.equilibrium = true;
    plan.electrostaticReach = 0.3;
    plan.current = true;
    LabSession session(c.junction, tau, plan);
    session.setVoltage(0.2);
    ASSERT_TRUE(session.equilibrium() && session.biased() && session.current());
    const plot::LabView view{c.junction, builtInPotential(c.junction), 1e-5, session.equilibrium(), session.biased(),
                             nullptr, session.current(), nullptr, {}, session.biased()};
    for (const LabPageId id : c.pages) {
      const std::string words = plot::labPage(id).describe(view);
      for (const std::string& said : c.said) EXPECT_NE(words.find(said), std::string::npos) << said << " in " << words;
      for (const std::string& unsaid : c.unsaid) EXPECT_EQ(words.find(unsaid), std::string::npos) << unsaid << " in " << words;
    }
  }
  // The long base's contact where the current's solution ends: 6 Lp of 1e15 cm^-3 n-type Si.
  const Junction longBase{Analysis::Pn, *findMaterial("Si"), 300, 1e17 * cm3, 1e15 * cm3, 0};
  LabSession session(longBase, defaultLifetimes(longBase), LabPlan{.lowest = -1, .highest = 0.3, .current = true});
  session.setVoltage(0.2);
  ASSERT_TRUE(session.current());
  const plot::LabView view{longBase, builtInPotential(longBase), 1e-5, nullptr, nullptr, nullptr, session.current()};
  const double end = -session.current()->x.front();
  const std::string distance =
      end >= 1e-3 ? plot::plotNumber(end * 1e3) + " mm" : plot::plotNumber(end * 1e6) + " µm";
  const text::LanguageScope english(text::Language::English);
  EXPECT_NE(plot::labPage(LabPageId::Minority).describe(view).find(". The n-side contact lies " + distance +
                                                                   " from the junction, off the picture"),
            std::string::npos)
      << plot::labPage(LabPageId::Minority).describe(view);
}

// Each page is drawn from what it needs alone, whatever else failed: the charge and C pages
// from the electrostatic solution at the voltage, the others from the current's, the I–V and
// ideality pages with its sweep too.
TEST(LabPages, AreDrawnWhenWhatTheyNeedWasSolved) {
  const Junction j{Analysis::Pn, *findMaterial("Si"), 300, 1e23, 1e21, 0};
  const Solution solution;
  const CurrentSolution current;
  const IvCurve iv;
  using enum plot::LabPageId;
  const struct {
    const char* name;
    plot::LabView view;
    std::vector<plot::LabPageId> drawn;
  } cases[] = {
      {"nothing solved", {.junction = j}, {}},
      {"beyond 0.9·Vbi", {.junction = j, .current = &current, .iv = &iv}, {Band, Carriers, Current, Ideality, Minority}},
      {"no current", {.junction = j, .iv = &iv, .atVoltage = &solution}, {Profile, Capacitance}},
      {"no I–V sweep", {.junction = j, .current = &current, .atVoltage = &solution},
       {Band, Carriers, Profile, Capacitance, Minority}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const plot::LabPage& page : plot::labPages())
      EXPECT_EQ(page.canDraw(c.view), std::find(c.drawn.begin(), c.drawn.end(), page.id) != c.drawn.end()) << page.stem;
  }
}

}  // namespace
