#include "render/BandDiagrams.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace render {
namespace {

struct Spot {
  int x, y;
  Rgb colour;
};

std::string name(Rgb c) {
  if (c == Black) return "black";
  if (c == White) return "white";
  if (c == Red) return "red";
  if (c == Blue) return "blue";
  return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

void expectSpots(const Canvas& c, const std::vector<Spot>& spots) {
  for (const Spot& s : spots)
    EXPECT_EQ(name(c.pixel(s.x, s.y)), name(s.colour)) << "at (" << s.x << ", " << s.y << ")";
}

std::set<std::pair<int, int>> pixelsOf(const Canvas& c, Rgb colour) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.pixel(x, y) == colour) out.insert({x, y});
  return out;
}

// The twelve labels in one line: band labels, then arrows P1-P3 and N1-N3. A shown label is
// caption@top ("?" where the diagram leaves it in place); a hidden one is "-" and its caption.
std::string describe(const LabelLayout& layout) {
  std::string s;
  for (int i = 0; i < static_cast<int>(Label::Count); ++i) {
    const LabelState& l = layout.labels[i];
    if (i == 6) s += "| ";
    if (l.visible)
      s += l.caption + "@" + (l.top ? std::to_string(*l.top) : std::string("?"));
    else
      s += "-" + l.caption;
    if (i + 1 < static_cast<int>(Label::Count)) s += " ";
  }
  return s;
}

const std::string kNoArrows = "| -↓ -↓ -↓ -↓ -↓ -↓";

// Default pn parameters: Vd 0.6 V gives 59 px, the n side about 884 nm, the p side < 10 nm.
constexpr int kK = 59;
constexpr double kE = 88.42;
constexpr double kH = 1.0;

Canvas pnAtEquilibrium() {
  Canvas c;
  c.SetPen(PenStyle::Solid, 1, Black);
  c.rectangle(0, 0, 481, 505);
  drawPnEquilibrium(c, kK, kE, kH);
  return c;
}

TEST(PnEquilibriumDiagram, DefaultParameters) {
  Canvas c;
  const LabelLayout layout = drawPnEquilibrium(c, kK, kE, kH);
  EXPECT_EQ(describe(layout), "Ecn@234 EFn@264 Evn@365 Ecp@175 EFp@264 Evp@306 " + kNoArrows);
  EXPECT_EQ(layout.bandColor, Black);
  expectSpots(c, {
                     // bands from X 90 (wide pen: one column earlier) to X 390 inclusive
                     {88, 242, White}, {89, 242, Black},
                     {100, 240, White}, {100, 241, Black}, {100, 242, Black}, {100, 243, White},
                     {100, 369, Black}, {100, 370, Black}, {100, 371, White},
                     {300, 182, Black}, {300, 183, Black}, {300, 184, White},
                     {300, 310, Black}, {300, 311, Black}, {300, 312, White},
                     {390, 183, Black}, {391, 183, White},
                     // Fermi level, dash-dot from X 90
                     {90, 269, Black}, {99, 269, White}, {105, 269, Black},
                     // depletion edges and the reference
                     {147, 130, White}, {148, 130, Black}, {238, 130, Black}, {239, 130, White},
                     {127, 183, White}, {128, 183, Black},
                     // junction, dashed blue, Y 130 to 399
                     {237, 129, White}, {237, 130, Blue}, {237, 148, White}, {237, 399, Blue},
                     {237, 400, White},
                 });
}

TEST(PnEquilibriumDiagram, DepletionEdgesAndReferenceFollowWidths) {
  struct Case {
    const char* name;
    double e, h;
    int nEdge, pEdge, referenceStart;
  };
  const Case cases[] = {
      {"defaults", kE, kH, 148, 238, 128},
      {"equal densities, symmetric", 30.0, 30.0, 207, 267, 187},
      {"thinnest, one pixel off the junction", 1.0, 1.0, 236, 238, 216},
      {"fractions truncate", 1.7, 29.99, 235, 266, 215},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Canvas c;
    drawPnEquilibrium(c, kK, k.e, k.h);
    expectSpots(c, {{k.nEdge - 1, 130, White}, {k.nEdge, 130, Black}, {k.pEdge, 130, Black},
                    {k.pEdge + 1, 130, White}, {k.referenceStart - 1, 183, White},
                    {k.referenceStart, 183, Black}});
  }
}

TEST(PnEquilibriumDiagram, VeryWideNSideRunsBackwardsAndStopsAtTheFrame) {
  Canvas c;
  const LabelLayout layout = drawPnEquilibrium(c, kK, 3000.0, kH);
  EXPECT_EQ(describe(layout), "Ecn@234 EFn@264 Evn@365 Ecp@175 EFp@264 Evp@306 " + kNoArrows);
  // Line 1 runs from X 90 back to the frame; the frame's own column is never painted.
  for (int x = 1; x <= 90; ++x) {
    ASSERT_EQ(c.pixel(x, 241), Black) << x;
    ASSERT_EQ(c.pixel(x, 242), Black) << x;
  }
  for (int y = 0; y < c.height(); ++y) ASSERT_EQ(c.pixel(0, y), White) << y;
  expectSpots(c, {{91, 242, White}, {1, 188, Black}, {1, 190, White}, {300, 183, Black}});
}

// Reverse bias lifts the p side by 20 px, the n side widens to about 1 um.
const PnBiasGeometry kReverse{kK, -20, 100.3, 1.0};
const PnBiasGeometry kForward{kK, 30, 70.0, 1.0};

TEST(PnBiasedDiagram, LabelsAndArrowsMoveWithThePSide) {
  struct Case {
    const char* name;
    PnBiasGeometry g;
    bool forward;
    std::string labels;
  };
  const Case cases[] = {
      {"reverse", kReverse, false,
       "Ecn@? EFn@? Evn@? Ecp@158 EFp@244 Evp@286 | ↑@158 ↑@244 ↑@286 -↓ -↓ -↓"},
      {"forward", kForward, true,
       "Ecn@? EFn@? Evn@? Ecp@208 EFp@294 Evp@336 | ↓@208 ↓@294 ↓@336 -↓ -↓ -↓"},
      {"zero volts, forward switch", {kK, 0, kE, kH}, true,
       "Ecn@? EFn@? Evn@? Ecp@178 EFp@264 Evp@306 | ↓@178 ↓@264 ↓@306 -↓ -↓ -↓"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Canvas c = pnAtEquilibrium();
    const LabelLayout layout = drawPnBiased(c, k.g, k.forward);
    EXPECT_EQ(describe(layout), k.labels);
    EXPECT_EQ(layout.bandColor, Red);
  }
}

TEST(PnBiasedDiagram, RedOverBlack) {
  Canvas c = pnAtEquilibrium();
  drawPnBiased(c, kReverse, false);
  expectSpots(c, {
                     {100, 241, Red}, {100, 242, Red},        // n side, on the black line
                     {300, 162, Red}, {300, 163, Red},        // p conduction band, raised
                     {300, 182, Black}, {300, 183, Black},    // equilibrium stays under
                     {300, 290, Red}, {300, 291, Red},        // p valence band
                     {90, 269, Red}, {290, 269, Black},       // n Fermi level red up to X 237
                     {241, 249, Red},                         // p Fermi level
                     {115, 163, White}, {116, 163, Red},      // reference from 217 - wn
                     {136, 130, Red}, {137, 130, White},      // n edge at 237 - wn
                     {237, 130, Blue},
                 });
}

// The erase pass removes every red pixel of the previous press; a new press then looks as it
// would have without the previous one, and the junction line is whole.
TEST(PnBiasedDiagram, EraseThenRedraw) {
  struct Case {
    const char* name;
    PnBiasGeometry previous;
    Rgb junctionTopAfterErase;
  };
  const Case cases[] = {
      {"forward", kForward, Blue},
      {"same geometry", kReverse, Blue},
      {"zero widths run down the junction", {kK, -20, 0.0, 0.0}, White},
      {"far off the surface", {kK, 4000, 3000.0, 3000.0}, Blue},
  };
  Canvas direct = pnAtEquilibrium();
  drawPnBiased(direct, kReverse, false);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Canvas c = pnAtEquilibrium();
    drawPnBiased(c, k.previous, true);
    erasePnBiased(c, k.previous);
    EXPECT_TRUE(pixelsOf(c, Red).empty());
    expectSpots(c, {{237, 130, k.junctionTopAfterErase}});  // the erase never paints it
    drawPnBiased(c, kReverse, false);
    EXPECT_EQ(pixelsOf(c, Red), pixelsOf(direct, Red));
    for (int y = 130; y < 400; ++y)
      ASSERT_EQ(name(c.pixel(237, y)), name((y - 130) % 24 < 18 ? Blue : White)) << y;
  }
}

// Default Schottky parameters: b = 59 px, w about 280 nm at equilibrium.
constexpr int kB = 59;
constexpr double kW = 27.975;

Canvas schottkyAtEquilibrium(Contact kind) {
  Canvas c;
  c.SetPen(PenStyle::Solid, 1, Black);
  c.rectangle(0, 0, 481, 505);
  drawSchottkyEquilibrium(c, kind, kB, kW);
  return c;
}

// metal/p is the rectifying contact of a p-type semiconductor (metal work function below the
// semiconductor's): its bands bend down towards the metal by b, from the neutral Ec at
// 199 - b to the contact's 199, a barrier for the holes under Ev.
TEST(SchottkyEquilibriumDiagram, MetalP) {
  Canvas c;
  const LabelLayout layout = drawSchottkyEquilibrium(c, Contact::MetalP, kB, kW);
  EXPECT_EQ(describe(layout), "-Ecn EFm@233 -Evn Ecp@135 EFp@233 Evp@263 " + kNoArrows);
  EXPECT_EQ(layout.bandColor, Black);
  expectSpots(c, {
                     {88, 238, White}, {89, 238, Black},                      // metal Fermi
                     {100, 237, Black}, {100, 238, Black}, {100, 239, White},
                     {205, 238, Black}, {210, 238, White}, {215, 238, Black}, // dash-dot
                     {300, 139, Black}, {300, 140, Black}, {300, 141, White}, // conduction
                     {300, 267, Black}, {300, 268, Black}, {300, 269, White}, // valence
                     {213, 170, Black}, {215, 170, White},                     // bend
                     {227, 146, Black}, {227, 143, White}, {227, 356, Black}, // depletion edge
                     {227, 357, White},
                     {169, 199, White}, {170, 199, Black}, {244, 199, Black}, // reference
                     {247, 199, White},
                     {200, 300, Blue}, {200, 399, Blue}, {200, 400, White},   // contact
                 });
}

TEST(SchottkyEquilibriumDiagram, MetalN) {
  Canvas c;
  const LabelLayout layout = drawSchottkyEquilibrium(c, Contact::MetalN, kB, kW);
  EXPECT_EQ(describe(layout), "Ecn@154 EFn@184 Evn@282 -Ecp EFm@184 -Evp " + kNoArrows);
  expectSpots(c, {
                     {90, 189, Black}, {99, 189, White},                       // dash-dot
                     {300, 188, Black}, {300, 189, Black}, {390, 189, Black},  // metal Fermi
                     {391, 189, White},
                     {100, 158, Black}, {100, 159, Black}, {100, 160, White},  // conduction
                     {100, 286, Black}, {100, 287, Black},                     // valence
                     {252, 106, Black}, {252, 103, White}, {252, 316, Black},  // depletion edge
                     {252, 317, White},
                     {221, 100, White}, {222, 100, Black}, {308, 100, Black},  // reference
                     {280, 300, Blue},
                 });
}

struct SchottkyBiasCase {
  const char* name;
  Contact kind;
  SchottkyBiasGeometry g;
  bool forward;
  std::string labels;
  std::vector<Spot> spots;
};

TEST(SchottkyBiasedDiagram, WorkedExamples) {
  const SchottkyBiasCase cases[] = {
      // A forward bias lowers the p side towards the contact's levels, a reverse one lifts it.
      {"metal/p forward", Contact::MetalP, {kB, -10, 25.54}, true,
       "-Ecn EFm@233 -Evn Ecp@145 EFp@243 Evp@273 | ↓@145 ↓@243 ↓@273 -↓ -↓ -↓",
       {{205, 248, Red}, {212, 248, White},                    // semiconductor Fermi
        {300, 149, Red}, {300, 150, Red}, {300, 140, Black},   // conduction band moved
        {300, 277, Red}, {300, 278, Red},                      // valence band
        {225, 156, Red}, {225, 356, Red}, {225, 357, White},   // edge at 200 + w
        {170, 199, Red}, {244, 199, Red},                      // reference
        {100, 238, Black}, {200, 300, Blue}}},                 // metal, contact
      {"metal/p reverse", Contact::MetalP, {kB, 10, 30.22}, false,
       "-Ecn EFm@233 -Evn Ecp@125 EFp@223 Evp@253 | ↑@125 ↑@223 ↑@253 -↓ -↓ -↓",
       {{205, 228, Red}, {300, 129, Red}, {300, 130, Red}, {300, 257, Red}, {300, 258, Red},
        {230, 136, Red}, {230, 354, Red}, {230, 357, White}, {248, 199, Red}}},
      {"metal/n forward", Contact::MetalN, {kB, -10, 25.54}, true,
       "Ecn@144 EFn@174 Evn@272 -Ecp EFm@184 -Evp | -↓ -↓ -↓ ↑@144 ↑@174 ↑@272",
       {{90, 179, Red}, {99, 179, White}, {100, 148, Red}, {100, 149, Red},
        {100, 276, Red}, {100, 277, Red}, {254, 106, Red}, {224, 100, Red},
        {300, 189, Black}, {280, 300, Blue}}},
      {"metal/n reverse", Contact::MetalN, {kB, 10, 30.22}, false,
       "Ecn@164 EFn@194 Evn@292 -Ecp EFm@184 -Evp | -↓ -↓ -↓ ↓@164 ↓@194 ↓@292",
       {{90, 199, Red}, {100, 168, Red}, {100, 169, Red}, {249, 106, Red}, {219, 100, Red}}},
  };
  for (const SchottkyBiasCase& k : cases) {
    SCOPED_TRACE(k.name);
    Canvas c = schottkyAtEquilibrium(k.kind);
    const LabelLayout layout = drawSchottkyBiased(c, k.kind, k.g, k.forward);
    EXPECT_EQ(describe(layout), k.labels);
    EXPECT_EQ(layout.bandColor, Red);
    expectSpots(c, k.spots);
  }
}

// Each press whitens what the previous one moved; only the dotted reference at the contact's
// Ec is left.
TEST(SchottkyBiasedDiagram, EraseThenRedraw) {
  const SchottkyBiasGeometry forward{kB, -10, 25.54}, reverse{kB, 10, 30.22};
  for (Contact kind : {Contact::MetalP, Contact::MetalN}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Canvas c = schottkyAtEquilibrium(kind);
    drawSchottkyBiased(c, kind, forward, true);
    eraseSchottkyBiased(c, kind, forward);
    for (auto [x, y] : pixelsOf(c, Red)) ASSERT_EQ(y, kind == Contact::MetalP ? 199 : 100) << x;
    drawSchottkyBiased(c, kind, reverse, false);

    Canvas direct = schottkyAtEquilibrium(kind);
    drawSchottkyBiased(direct, kind, reverse, false);
    EXPECT_EQ(pixelsOf(c, Red), pixelsOf(direct, Red));
  }

  // Forward then reverse on metal/p: the first press's lines are gone.
  Canvas c = schottkyAtEquilibrium(Contact::MetalP);
  drawSchottkyBiased(c, Contact::MetalP, forward, true);
  eraseSchottkyBiased(c, Contact::MetalP, forward);
  drawSchottkyBiased(c, Contact::MetalP, reverse, false);
  expectSpots(c, {{300, 149, White}, {300, 150, White}, {300, 278, White}, {300, 248, White},
                  {225, 156, White}, {300, 140, Black}, {300, 130, Red}});

  // Reverse then forward: the longer reference of the first press shows past the new one.
  Canvas r = schottkyAtEquilibrium(Contact::MetalP);
  drawSchottkyBiased(r, Contact::MetalP, reverse, false);
  eraseSchottkyBiased(r, Contact::MetalP, reverse);
  drawSchottkyBiased(r, Contact::MetalP, forward, true);
  expectSpots(r, {{248, 199, Red}, {300, 130, White}});
}

// The first press after pn presses erases with a zero width: its white lines run along the
// contact line, which the new drawing restores in blue.
TEST(SchottkyBiasedDiagram, ZeroWidthEraseRunsAlongContactLine) {
  const SchottkyBiasGeometry stale{kB, -20, 0.0};
  for (auto [kind, x, reference] : {std::tuple{Contact::MetalP, 200, 199}, std::tuple{Contact::MetalN, 280, 100}}) {
    SCOPED_TRACE(x);
    Canvas c = schottkyAtEquilibrium(kind);
    eraseSchottkyBiased(c, kind, stale);
    expectSpots(c, {{x, 170, White}, {x, 290, White}, {x, 380, Blue}});
    drawSchottkyBiased(c, kind, {kB, -10, 25.54}, true);
    for (int y = 101; y < 400; ++y)
      if (y != reference) ASSERT_EQ(name(c.pixel(x, y)), name(Blue)) << y;
  }
}

}  // namespace
}  // namespace render
