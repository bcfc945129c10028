#include "render/BandDiagrams.h"

#include <algorithm>
#include <climits>

namespace render {

namespace {

// All geometry is formed in extended reals: the shifts are ints, and a sum such as K + 183
// must neither overflow nor be truncated before the canvas truncates it.
using model::Real;

Real real(int v) { return static_cast<Real>(v); }
Real real(double v) { return static_cast<Real>(v); }

void segment(Canvas& c, Real x0, Real y0, Real x1, Real y1) {
  c.MoveToPoint(x0, y0);
  c.LineToPoint(x1, y1);
}

// A label Top in window pixels; shifts that large are refused long before drawing, but a
// label position must never overflow either.
int top(long long v) {
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

const char* const kUp = "\u2191";
const char* const kDown = "\u2193";

// Six band labels shown in `colour` with their own captions, the six arrows hidden. No label
// is moved: each diagram sets the Tops it needs.
LabelLayout showBandLabels(Rgb colour) {
  LabelLayout layout;
  layout.bandColor = colour;
  const char* const captions[] = {"Ecn", "EFn", "Evn", "Ecp", "EFp", "Evp"};
  for (int i = 0; i < 6; ++i) {
    layout.labels[i].visible = true;
    layout.labels[i].caption = captions[i];
  }
  for (int i = 6; i < static_cast<int>(Label::Count); ++i) {
    layout.labels[i].visible = false;
    layout.labels[i].caption = kDown;
  }
  return layout;
}

void place(LabelLayout& layout, Label l, long long windowTop) { layout[l].top = top(windowTop); }

// Lines stay inside the frame while a diagram draws, whatever their coordinates.
class InsideFrame {
 public:
  explicit InsideFrame(Canvas& c) : c_(c) { c_.setClip(FrameLeft, FrameTop, FrameRight, FrameBottom); }
  ~InsideFrame() { c_.clearClip(); }
  InsideFrame(const InsideFrame&) = delete;
  InsideFrame& operator=(const InsideFrame&) = delete;

 private:
  Canvas& c_;
};

// --- Fitting a biased diagram into the picture ---------------------------------------------
//
// The window lays its title, the legend, the Schottky caption and the compression note over
// the top of the picture, and the side captions and results over its bottom. A band label
// is 15 px high with its top 5 px above its line in window rows, one row below the surface's,
// so it covers surface rows Y-6 .. Y+8; a wide line covers Y-1 .. Y. The free surface rows:
constexpr int kFirstRowRight = 57;  // below the title, the caption and the note
constexpr int kFirstRowLeft = 83;   // below the legend, which ends at surface column 195
constexpr int kLegendEnd = 196;
constexpr int kLastRow = 422;       // above the side captions
constexpr int kLabelAbove = 6, kLabelBelow = 8;

// The band lines run from X 90 to 390; a depletion edge past them would cross the band
// labels and the polarity signs.
constexpr double kPnNWidthMax = 237 - 90, kPnPWidthMax = 390 - 237;
constexpr double kSchottkyWidthMax = 190;

int clampShift(int shift, long long lowest, long long highest, Fit& fit) {
  const long long drawn = std::clamp<long long>(shift, lowest, highest);
  if (drawn != shift) fit.voltage = static_cast<double>(drawn) / shift;
  return static_cast<int>(drawn);
}

PnBiasGeometry fitPn(const PnBiasGeometry& g, Fit& fit) {
  PnBiasGeometry drawn = g;
  const double scale = std::min({1.0, kPnNWidthMax / g.nWidth, kPnPWidthMax / g.pWidth});
  if (scale < 1) {
    fit.width = scale;
    drawn.nWidth = std::max(1.0, g.nWidth * scale);
    drawn.pWidth = std::max(1.0, g.pWidth * scale);
  }
  // Only the p side moves: its Ecp label is the highest thing, its Evp and EFp labels the
  // lowest. The dotted reference at the Ecp level reaches left into the legend's columns
  // once the n-side width passes 20 px.
  const bool referenceUnderLegend = static_cast<long long>(217 - drawn.nWidth) < kLegendEnd;
  const long long lowest = std::max<long long>(kFirstRowRight + kLabelAbove - 183,
                                               referenceUnderLegend ? kFirstRowLeft - 183 : LLONG_MIN);
  const long long highest = std::min<long long>(kLastRow - kLabelBelow - 311,
                                                kLastRow - kLabelBelow - 210 - static_cast<long long>(g.potentialShift));
  drawn.voltageShift = clampShift(g.voltageShift, lowest, highest, fit);
  return drawn;
}

SchottkyBiasGeometry fitSchottky(Contact kind, const SchottkyBiasGeometry& g, Fit& fit) {
  SchottkyBiasGeometry drawn = g;
  if (g.width > kSchottkyWidthMax) {
    fit.width = kSchottkyWidthMax / g.width;
    drawn.width = kSchottkyWidthMax;
  }
  // s = b + v moves the neutral levels: down for metal/n, where the Ecn label (left, under
  // the legend's columns) is the highest thing and the depletion edge, ending 30 px below
  // Ev, the lowest; up for metal/p, between its Ecp and Evp labels (right).
  const long long b = g.potentialShift;
  long long lowest, highest;
  if (kind == Contact::MetalN) {
    lowest = kFirstRowLeft + kLabelAbove - 100 - b;
    highest = kLastRow + 1 - 258 - b;
  } else {
    lowest = 327 + kLabelBelow - kLastRow - b;
    highest = 199 - kLabelAbove - kFirstRowRight - b;
  }
  drawn.voltageShift = clampShift(g.voltageShift, lowest, highest, fit);
  return drawn;
}

// --- pn junction --------------------------------------------------------------------------

void pnEquilibriumLines(Canvas& c, int potentialShift, double nWidth, double pWidth) {
  const Real K = real(potentialShift);
  const Real nEdge = 237 - real(nWidth);
  const Real pEdge = 237 + real(pWidth);

  c.SetPen(PenStyle::Solid, 2, Black);
  segment(c, 90, K + 183, nEdge, K + 183);
  segment(c, nEdge, K + 183, pEdge, 183);
  segment(c, pEdge, 183, 390, 183);
  segment(c, 90, K + 311, nEdge, K + 311);
  segment(c, nEdge, K + 311, pEdge, 311);
  segment(c, pEdge, 311, 390, 311);

  c.SetPen(PenStyle::DashDot, 1, Black);
  segment(c, 90, K + 210, 390, K + 210);

  // The p-side conduction-band level carried left past the n-side edge: its height above
  // the n-side band shows the barrier q*Vd.
  c.SetPen(PenStyle::Dot, 1, Black);
  segment(c, 217 - real(nWidth), 183, pEdge, 183);

  c.SetPen(PenStyle::Dash, 1, Blue);
  segment(c, 237, 130, 237, 400);

  c.SetPen(PenStyle::Dot, 1, Black);
  segment(c, nEdge, 130, nEdge, 400);
  segment(c, pEdge, 130, pEdge, 400);
}

// The moved lines of the biased pn diagram, in drawing order. The junction line sits between
// the reference and the depletion edges; an erase pass leaves it out.
void pnBiasedLines(Canvas& c, const PnBiasGeometry& g, Rgb colour, bool withJunction) {
  const Real P = real(g.potentialShift);
  const Real U = real(g.voltageShift);
  const Real nEdge = 237 - real(g.nWidth);
  const Real pEdge = 237 + real(g.pWidth);

  c.SetPen(PenStyle::Solid, 2, colour);
  segment(c, 90, P + 183, nEdge, P + 183);
  segment(c, nEdge, P + 183, pEdge, U + 183);
  segment(c, pEdge, U + 183, 390, U + 183);
  segment(c, 90, P + 311, nEdge, P + 311);
  segment(c, nEdge, P + 311, pEdge, U + 311);
  segment(c, pEdge, U + 311, 390, U + 311);

  c.SetPen(PenStyle::DashDot, 1, colour);
  segment(c, 90, P + 210, 237, P + 210);
  segment(c, 237, P + U + 210, 390, P + U + 210);

  c.SetPen(PenStyle::Dot, 1, colour);
  segment(c, 217 - real(g.nWidth), U + 183, pEdge, U + 183);

  if (withJunction) {
    c.SetPen(PenStyle::Dash, 1, Blue);
    segment(c, 237, 130, 237, 400);
  }

  c.SetPen(PenStyle::Dot, 1, colour);
  segment(c, nEdge, 130, nEdge, 400);
  segment(c, pEdge, 130, pEdge, 400);
}

// --- Schottky contact ---------------------------------------------------------------------
//
// metal/n: the metal on the right of the contact at X 280; the n-type bands fixed at the
// contact (Ec Y 100, Ev 228) and lower by s = b + v in the neutral region, EF 30 px under Ec.
// metal/p: the metal on the left of the contact at X 200; the p-type bands fixed at the
// contact (Ec Y 199, Ev 327) and higher by s in the neutral region, EF 30 px over Ev.

constexpr int kMetalPContactEc = 199;
constexpr int kMetalPContactEv = kMetalPContactEc + 128;

// The Fermi level of the neutral semiconductor, and of the metal when s = b.
Real schottkyFermi(Contact kind, Real s) {
  return kind == Contact::MetalP ? kMetalPContactEv - 30 - s : s + 130;
}

// The semiconductor's Fermi level and its two band edges, bent across the depletion layer
// from the fixed contact points to the neutral levels moved by s = b + v.
void schottkyBands(Canvas& c, Contact kind, int b, int v, double width, Rgb colour) {
  const Real s = real(b) + real(v);
  const Real w = real(width);
  if (kind == Contact::MetalP) {
    const Real ec = kMetalPContactEc - s, ev = kMetalPContactEv - s;
    c.SetPen(PenStyle::DashDot, 1, colour);
    segment(c, 200, schottkyFermi(kind, s), 390, schottkyFermi(kind, s));
    c.SetPen(PenStyle::Solid, 2, colour);
    segment(c, 200, kMetalPContactEc, 200 + w, ec);
    segment(c, 200 + w, ec, 390, ec);
    segment(c, 200, kMetalPContactEv, 200 + w, ev);
    segment(c, 200 + w, ev, 390, ev);
  } else {
    c.SetPen(PenStyle::DashDot, 1, colour);
    segment(c, 90, schottkyFermi(kind, s), 280, schottkyFermi(kind, s));
    c.SetPen(PenStyle::Solid, 2, colour);
    segment(c, 90, s + 100, 280 - w, s + 100);
    segment(c, 280 - w, s + 100, 280, 100);
    segment(c, 90, s + 228, 280 - w, s + 228);
    segment(c, 280 - w, s + 228, 280, 228);
  }
}

// The dotted depletion-layer edge, from the highest band edge to 30 px below the lowest;
// leaves the dotted pen set for the reference.
void schottkyEdge(Canvas& c, Contact kind, int b, int v, double width, Rgb colour) {
  const Real s = real(b) + real(v);
  c.SetPen(PenStyle::Dot, 1, colour);
  if (kind == Contact::MetalP)
    segment(c, 200 + real(width), kMetalPContactEc - s, 200 + real(width), kMetalPContactEv + 30);
  else
    segment(c, 280 - real(width), 100, 280 - real(width), s + 258);
}

// The whole Schottky diagram: the equilibrium one is this with v = 0 in black.
void schottkyLines(Canvas& c, Contact kind, int b, int v, double width, Rgb colour) {
  const Real w = real(width);
  c.SetPen(PenStyle::Solid, 2, Black);  // the metal's Fermi level never moves
  const Real metalFermi = schottkyFermi(kind, real(b));
  if (kind == Contact::MetalP)
    segment(c, 90, metalFermi, 200, metalFermi);
  else
    segment(c, 280, metalFermi, 390, metalFermi);

  schottkyBands(c, kind, b, v, width, colour);

  c.SetPen(PenStyle::Solid, 1, Blue);
  const Real contactX = kind == Contact::MetalP ? 200 : 280;
  segment(c, contactX, 100, contactX, 400);

  schottkyEdge(c, kind, b, v, width, colour);
  // Reference at the contact's conduction-band height, reaching past the contact into the
  // metal and past the depletion edge: its distance from the neutral Ec shows the bending.
  if (kind == Contact::MetalP)
    segment(c, 170, kMetalPContactEc, 220 + w, kMetalPContactEc);
  else
    segment(c, 250 - w, 100, 310, 100);
}

// The labels of a Schottky diagram: the metal side has no band edges, so its labels go and
// its Fermi label names the metal and stays at the equilibrium height; the semiconductor's
// labels follow its neutral levels, moved by v. Each Top is 5 px above its line.
LabelLayout schottkyLabels(Contact kind, int b, int v, Rgb colour) {
  LabelLayout layout = showBandLabels(colour);
  const bool metalP = kind == Contact::MetalP;
  const long long s = static_cast<long long>(b) + v;
  const Label metalFermi = metalP ? Label::EFn : Label::EFp;
  layout[metalP ? Label::Ecn : Label::Ecp].visible = false;
  layout[metalP ? Label::Evn : Label::Evp].visible = false;
  if (metalP) {
    place(layout, metalFermi, kMetalPContactEv - 35 - static_cast<long long>(b));
    place(layout, Label::Ecp, kMetalPContactEc - 5 - s);
    place(layout, Label::EFp, kMetalPContactEv - 35 - s);
    place(layout, Label::Evp, kMetalPContactEv - 5 - s);
  } else {
    place(layout, metalFermi, b + 125LL);
    place(layout, Label::Ecn, s + 95);
    place(layout, Label::EFn, s + 125);
    place(layout, Label::Evn, s + 223);
  }
  layout[metalFermi].caption = "EFm";
  return layout;
}

}  // namespace

void drawPnEquilibriumLines(Canvas& canvas, int potentialShift, double nWidth, double pWidth) {
  InsideFrame frame(canvas);
  pnEquilibriumLines(canvas, potentialShift, nWidth, pWidth);
}

LabelLayout drawPnEquilibrium(Canvas& canvas, int potentialShift, double nWidth, double pWidth) {
  drawPnEquilibriumLines(canvas, potentialShift, nWidth, pWidth);

  LabelLayout layout = showBandLabels(Black);
  const long long k = potentialShift;
  place(layout, Label::Ecn, k + 175);
  place(layout, Label::EFn, k + 205);
  place(layout, Label::Evn, k + 306);
  place(layout, Label::Ecp, 175);
  place(layout, Label::EFp, k + 205);
  place(layout, Label::Evp, 306);
  return layout;
}

LabelLayout drawPnBiased(Canvas& canvas, const PnBiasGeometry& computed, bool forwardBias) {
  Fit fit;
  const PnBiasGeometry g = fitPn(computed, fit);
  {
    InsideFrame frame(canvas);
    pnBiasedLines(canvas, g, Red, true);
  }

  LabelLayout layout = showBandLabels(Red);
  layout.fit = fit;
  // Only the p side moves; the n-side labels stay where the equilibrium diagram put them.
  const long long p = g.potentialShift;
  const long long u = g.voltageShift;
  const long long tops[] = {u + 178, p + u + 205, u + 306};
  const Label bands[] = {Label::Ecp, Label::EFp, Label::Evp};
  const Label arrows[] = {Label::ArrowP1, Label::ArrowP2, Label::ArrowP3};
  for (int i = 0; i < 3; ++i) place(layout, bands[i], tops[i]);
  for (int i = 0; i < 3; ++i) {
    layout[arrows[i]].visible = true;
    place(layout, arrows[i], tops[i]);
  }
  // Forward bias lowers the p side on the drawing, reverse bias raises it.
  for (Label a : arrows) layout[a].caption = forwardBias ? kDown : kUp;
  return layout;
}

void erasePnBiased(Canvas& canvas, const PnBiasGeometry& computed) {
  Fit fit;
  InsideFrame frame(canvas);
  pnBiasedLines(canvas, fitPn(computed, fit), White, false);
}

void drawSchottkyEquilibriumLines(Canvas& canvas, Contact kind, int potentialShift, double width) {
  InsideFrame frame(canvas);
  schottkyLines(canvas, kind, potentialShift, 0, width, Black);
}

LabelLayout drawSchottkyEquilibrium(Canvas& canvas, Contact kind, int potentialShift,
                                    double width) {
  drawSchottkyEquilibriumLines(canvas, kind, potentialShift, width);
  return schottkyLabels(kind, potentialShift, 0, Black);
}

LabelLayout drawSchottkyBiased(Canvas& canvas, Contact kind, const SchottkyBiasGeometry& computed,
                               bool forwardBias) {
  Fit fit;
  const SchottkyBiasGeometry g = fitSchottky(kind, computed, fit);
  {
    InsideFrame frame(canvas);
    schottkyLines(canvas, kind, g.potentialShift, g.voltageShift, g.width, Red);
  }

  LabelLayout layout = schottkyLabels(kind, g.potentialShift, g.voltageShift, Red);
  layout.fit = fit;
  // An arrow beside each of the semiconductor's labels, sharing its Top.
  const bool metalP = kind == Contact::MetalP;
  const Label bands[3] = {metalP ? Label::Ecp : Label::Ecn, metalP ? Label::EFp : Label::EFn,
                          metalP ? Label::Evp : Label::Evn};
  const Label arrows[3] = {metalP ? Label::ArrowP1 : Label::ArrowN1,
                           metalP ? Label::ArrowP2 : Label::ArrowN2,
                           metalP ? Label::ArrowP3 : Label::ArrowN3};
  // A forward bias shrinks the barrier: the n-type levels rise towards the metal's, the
  // p-type levels fall.
  const bool up = metalP ? !forwardBias : forwardBias;
  for (int i = 0; i < 3; ++i) {
    layout[arrows[i]].visible = true;
    layout[arrows[i]].top = layout[bands[i]].top;
    layout[arrows[i]].caption = up ? kUp : kDown;
  }
  return layout;
}

void eraseSchottkyBiased(Canvas& canvas, Contact kind, const SchottkyBiasGeometry& computed) {
  Fit fit;
  const SchottkyBiasGeometry g = fitSchottky(kind, computed, fit);
  InsideFrame frame(canvas);
  schottkyBands(canvas, kind, g.potentialShift, g.voltageShift, g.width, White);
  schottkyEdge(canvas, kind, g.potentialShift, g.voltageShift, g.width, White);
}

}  // namespace render
