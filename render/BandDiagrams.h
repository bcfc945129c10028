#pragma once
// The energy-band diagrams: each draws its lines on a canvas and returns where the band
// labels go. Vertical scale 100 px per volt (higher energy = smaller Y), horizontal scale
// one pixel per 10 nm. All geometry is in surface pixels; label Tops are in window
// coordinates (the surface sits one pixel below the window's origin).
#include <array>
#include <optional>
#include <string>

#include "render/Canvas.h"

namespace render {

// The twelve labels beside a diagram, in this order.
enum class Label {
  Ecn,     // Label5,  left conduction-band edge
  EFn,     // Label6,  left Fermi level
  Evn,     // Label25, left valence-band edge
  Ecp,     // Label26, right conduction-band edge
  EFp,     // Label31, right Fermi level
  Evp,     // Label32, right valence-band edge
  ArrowP1, // Label38, arrows right of the right-hand labels
  ArrowP2, // Label40
  ArrowP3, // Label41
  ArrowN1, // Label42, arrows left of the left-hand labels
  ArrowN2, // Label43
  ArrowN3, // Label44
  Count
};

struct LabelState {
  bool visible = false;
  std::optional<int> top;  // empty: the label stays where it is
  std::string caption;     // UTF-8
};

// How much of a biased diagram was drawn to scale. A large reverse bias would move the
// semiconductor's bands off the picture, through the title, the legend or the results, and
// a wide depletion layer would push its edge past the band lines into the labels: such a
// shift or width is drawn smaller, by these fractions (1 = to scale), and the window says so.
struct Fit {
  double voltage = 1;  // drawn / computed voltage shift
  double width = 1;    // drawn / computed depletion width
  bool toScale() const { return voltage == 1 && width == 1; }
  friend bool operator==(const Fit&, const Fit&) = default;
};

// The state of all twelve labels after a diagram was drawn. `bandColor` is the font colour
// of the six band labels; the arrows keep theirs.
struct LabelLayout {
  Rgb bandColor = Black;
  Fit fit;
  std::array<LabelState, static_cast<int>(Label::Count)> labels;
  LabelState& operator[](Label l) { return labels[static_cast<int>(l)]; }
  const LabelState& operator[](Label l) const { return labels[static_cast<int>(l)]; }
};

// Every diagram keeps its lines inside the one-pixel frame that clearing the surface drew.
inline constexpr int FrameLeft = 1, FrameTop = 1, FrameRight = 480, FrameBottom = 504;

// pn junction at equilibrium, black. K = potential shift (px), E/H = n/p widths (px, >= 1).
LabelLayout drawPnEquilibrium(Canvas& canvas, int potentialShift, double nWidth, double pWidth);
// Its lines alone, drawn again after an erase pass whitened some of them.
void drawPnEquilibriumLines(Canvas& canvas, int potentialShift, double nWidth, double pWidth);

struct PnBiasGeometry {
  int potentialShift = 0;  // P
  int voltageShift = 0;    // U, signed V x 100
  double nWidth = 0;       // wn
  double pWidth = 0;       // wp
};

// pn junction under voltage, red over the black diagram. `forwardBias` says which way the
// p side's arrows point (down for a forward bias).
LabelLayout drawPnBiased(Canvas& canvas, const PnBiasGeometry& g, bool forwardBias);
// The same lines, fitted the same way, in white; the junction line left alone.
void erasePnBiased(Canvas& canvas, const PnBiasGeometry& g);

enum class Contact { MetalP = 1, MetalN = 2 };

// Schottky contact at equilibrium. b = potential shift (px), w = width (px, >= 1). Both are
// rectifying contacts, so the semiconductor's bands bend towards the metal by b and form a
// barrier for its majority carriers: up for n-type (metal/n, the metal on the right), down
// for p-type (metal/p, the metal on the left).
LabelLayout drawSchottkyEquilibrium(Canvas& canvas, Contact kind, int potentialShift, double width);
void drawSchottkyEquilibriumLines(Canvas& canvas, Contact kind, int potentialShift, double width);

struct SchottkyBiasGeometry {
  int potentialShift = 0;  // b
  int voltageShift = 0;    // v = trunc(-V x 100): the n-type side moves up by -v px, the
                           // p-type side down (a forward bias shrinks either barrier)
  double width = 0;        // w
};

// `forwardBias` says which way the semiconductor's arrows point.
LabelLayout drawSchottkyBiased(Canvas& canvas, Contact kind, const SchottkyBiasGeometry& g,
                               bool forwardBias);
// Whitens the moved lines of a previous biased drawing (never the dotted reference).
void eraseSchottkyBiased(Canvas& canvas, Contact kind, const SchottkyBiasGeometry& g);

}  // namespace render
