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

// The state of all twelve labels after a diagram was drawn. `bandColor` is the font colour
// of the six band labels; the arrows keep theirs.
struct LabelLayout {
  Rgb bandColor = Black;
  std::array<LabelState, static_cast<int>(Label::Count)> labels;
  LabelState& operator[](Label l) { return labels[static_cast<int>(l)]; }
  const LabelState& operator[](Label l) const { return labels[static_cast<int>(l)]; }
};

// pn junction at equilibrium, black. K = potential shift (px), E/H = n/p widths (px, >= 1).
LabelLayout drawPnEquilibrium(Canvas& canvas, int potentialShift, double nWidth, double pWidth);

struct PnBiasGeometry {
  int potentialShift = 0;  // P
  int voltageShift = 0;    // U, signed V x 100
  double nWidth = 0;       // wn
  double pWidth = 0;       // wp
};

// pn junction under voltage, red over the black diagram. `forwardBias` is true while the
// left polarity label reads "(-)".
LabelLayout drawPnBiased(Canvas& canvas, const PnBiasGeometry& g, bool forwardBias);
// The same lines in white, the junction line left alone.
void erasePnBiased(Canvas& canvas, const PnBiasGeometry& g);

enum class Contact { MetalP = 1, MetalN = 2 };

// Schottky contact at equilibrium. b = potential shift (px), w = width (px, >= 1).
LabelLayout drawSchottkyEquilibrium(Canvas& canvas, Contact kind, int potentialShift, double width);

struct SchottkyBiasGeometry {
  int potentialShift = 0;  // b
  int voltageShift = 0;    // v = trunc(-V x 100)
  double width = 0;        // w
};

LabelLayout drawSchottkyBiased(Canvas& canvas, Contact kind, const SchottkyBiasGeometry& g,
                               bool forwardBias);
// Whitens the moved lines of a previous biased drawing (never the dotted reference).
void eraseSchottkyBiased(Canvas& canvas, Contact kind, const SchottkyBiasGeometry& g);

}  // namespace render
