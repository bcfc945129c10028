#pragma once
// What the lab's pages share: the states a page draws, the depletion approximation's edges on
// the solver's axis, the part of the device shown, curves cut to a frame, and the notes under
// a plot. For the page files under plot/lab/ and their tests alone; the pages themselves are
// reached through their table (plot/LabPages.h).
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "device/Junction.h"
#include "plot/Lab.h"
#include "plot/Svg.h"

namespace plot::lab {

using Points = std::vector<std::pair<double, double>>;

inline constexpr std::string_view ApproxColour = "#606060";
inline constexpr std::string_view CorrectedColour = "#008000";

bool isPn(const LabView& v);

// The states a page draws, equilibrium first: the arrays of an electrostatic solution, or of
// the drift–diffusion one at the applied voltage where a page shows the current's picture.
struct Drawn {
  std::string_view colour;
  double voltage = 0;
  const std::vector<double> *x, *ec, *ev, *ei, *efn, *efp, *n, *p;
  const device::Solution* solution;  // nullptr for a drift–diffusion state
};

std::vector<Drawn> states(const LabView& v, bool withCurrent = false);

// The depletion approximation at a state's voltage, its edges on the solver's axis: the n side
// (or metal/n's semiconductor) at x < 0, the p side (or metal/p's semiconductor) at x > 0.
struct Edges {
  double left = 0, right = 0;  // m, left <= 0 <= right
  device::Depletion d;
};

std::optional<Edges> approximation(const LabView& v, double voltage);

// The part of the device a page shows: the wider of the two layers, exact or approximate,
// with half as much again of neutral material beyond each edge (and, for a contact, a little
// of the metal's side).
std::pair<double, double> shownRange(const LabView& v);

// A quantity of a solution against x in nm, the nodes within [from, to] only.
Points curve(const std::vector<double>& x, const std::vector<double>& values, double from, double to,
             double scale = 1);

Points toPixels(const Frame& f, const Points& data);

// The pieces of a curve at or above the frame's floor: on a logarithmic scale the densities
// deep in a neutral region fall below any floor, and drawn along it they would read as data.
std::vector<Points> aboveFloor(const Frame& f, const Points& data);

void extent(const Points& p, double& lo, double& hi);

// Under a frame: which side is which, and x in nm.
void xAxisNotes(Document& doc, const Frame& f, const LabView& v);

// The approximation's edges as dashed grey lines across a frame, at a state's voltage.
void markEdges(Document& doc, const Frame& f, const LabView& v, double voltage);

std::string voltageText(double v);

// A logarithmic axis from 10^lo to 10^hi (whole exponents), about six labelled decades.
Ticks decades(double lo, double hi);

// Under a single plot: the x axis's notes, what the lines are, and the two states' colours.
void notes(Document& doc, const Frame& f, const LabView& v, std::string_view lines, bool withCurrent = false);

// The current's pages without a sweep to draw: why, in the middle of the page. True when so.
bool noSweep(Document& doc, const LabView& v, int width, int height);

// The applied voltage's point on the computed curve: the current's solution at that voltage,
// when there is one.
std::optional<std::pair<double, double>> marker(const LabView& v);

// A text's box in pixels: from x0 to x1 across, a font size up from its baseline y.
struct Box {
  double x0, x1, y;
};

// Whether two texts' boxes meet: the one rule every page keeps its names apart by.
bool overlap(const Box& a, const Box& b);

// Whether a polyline (pixels) passes through a box, the box taken 2 px below its baseline too
// (where the descenders of g, j, p and y reach).
bool crosses(const Points& line, const Box& b);

// Whether two polylines (pixels) cross or touch.
bool meet(const Points& a, const Points& b);

// Whether a dot of radius `r` at (x, y) (pixels) meets a box, taken as crosses() takes it.
bool covers(const Box& b, double x, double y, double r);

// The boxes of a frame's tick labels, where Frame::draw writes them (the x axis's when
// `xLabels`).
std::vector<Box> tickBoxes(const Frame& f, bool xLabels);

// Where the device's contacts lie beyond the part shown (the current's solution reaches them,
// an electrostatic one may stop where the field has died out): "← contact at x = ..." inside the
// frame at that side's edge, in a corner none of `lines` (pixels) crosses, the top one where both
// are crossed. The boxes written, for names placed after them to keep clear of.
std::vector<Box> markContacts(Document& doc, const Frame& f, const LabView& v, double from, double to,
                              const std::vector<Points>& lines);

// ---- the pages in words -------------------------------------------------------------------
// Each takes its numbers where its page takes them (the range shown, the states drawn, the
// marker), rounded as the page rounds what it writes (plotNumber).

std::string nm(double metres);

// The value of a quantity at the first and the last node within the range shown.
std::pair<double, double> ends(const std::vector<double>& x, const std::vector<double>& values, double from, double to);

// A density in cm⁻³ from m⁻³.
std::string density(double perCubicMetre);

// Where the device's ohmic contacts lie, those markContacts marks: each side's distance from
// x = 0 (the junction, or the metal's surface) and whether it is off the part shown, [from, to]
// (m), or in it (a short side). A sentence each, to follow a page's words; a metal at x = 0 is
// in every picture and is not said.
std::string contactWords(const LabView& v, double from, double to);

// Each state a page draws, equilibrium first, as "熱平衡状態" or "V = ... V" opening its sentence.
std::string stateSentence(const Drawn& d, std::string_view equilibrium, std::string_view biased,
                          std::initializer_list<std::string_view> values);

}  // namespace plot::lab
