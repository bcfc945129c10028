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

// --- pn junction under voltage --------------------------------------------------------------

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

// The semiconductor's Fermi level and its two band edges, bent across the depletion layer
// from the fixed contact points (Y 100 and 228) to the neutral levels shifted by b + v.
void schottkyBands(Canvas& c, Contact kind, int b, int v, double width, Rgb colour) {
  const Real shift = real(b) + real(v);
  const Real w = real(width);
  if (kind == Contact::MetalP) {
    c.SetPen(PenStyle::DashDot, 1, colour);
    segment(c, 200, shift + 198, 390, shift + 198);
    c.SetPen(PenStyle::Solid, 2, colour);
    segment(c, 200, 100, 200 + w, shift + 100);
    segment(c, 200 + w, shift + 100, 390, shift + 100);
    segment(c, 200, 228, 200 + w, shift + 228);
    segment(c, 200 + w, shift + 228, 390, shift + 228);
  } else {
    c.SetPen(PenStyle::DashDot, 1, colour);
    segment(c, 90, shift + 130, 280, shift + 130);
    c.SetPen(PenStyle::Solid, 2, colour);
    segment(c, 90, shift + 100, 280 - w, shift + 100);
    segment(c, 280 - w, shift + 100, 280, 100);
    segment(c, 90, shift + 228, 280 - w, shift + 228);
    segment(c, 280 - w, shift + 228, 280, 228);
  }
}

// The dotted depletion-layer edge; leaves the dotted pen set for the reference.
void schottkyEdge(Canvas& c, Contact kind, int b, int v, double width, Rgb colour) {
  const Real shift = real(b) + real(v);
  const Real x = kind == Contact::MetalP ? 200 + real(width) : 280 - real(width);
  c.SetPen(PenStyle::Dot, 1, colour);
  segment(c, x, 100, x, shift + 258);
}

// The whole Schottky diagram: the equilibrium one is this with v = 0 in black.
void schottkyLines(Canvas& c, Contact kind, int b, int v, double width, Rgb colour) {
  const Real w = real(width);
  c.SetPen(PenStyle::Solid, 2, Black);  // the metal's Fermi level never moves
  if (kind == Contact::MetalP)
    segment(c, 90, real(b) + 198, 200, real(b) + 198);
  else
    segment(c, 280, real(b) + 130, 390, real(b) + 130);

  schottkyBands(c, kind, b, v, width, colour);

  c.SetPen(PenStyle::Solid, 1, Blue);
  const Real contactX = kind == Contact::MetalP ? 200 : 280;
  segment(c, contactX, 100, contactX, 400);

  schottkyEdge(c, kind, b, v, width, colour);
  // Reference at the contact's band-edge height, reaching past the contact into the metal
  // and past the depletion edge.
  if (kind == Contact::MetalP)
    segment(c, 170, 100, 220 + w, 100);
  else
    segment(c, 250 - w, 100, 310, 100);
}

// The labels of a Schottky diagram: the metal side has no band edges, so its labels go and
// its Fermi label names the metal and stays at the equilibrium height; the semiconductor's
// labels follow its neutral levels, moved by v.
LabelLayout schottkyLabels(Contact kind, int b, int v, Rgb colour) {
  LabelLayout layout = showBandLabels(colour);
  const bool metalP = kind == Contact::MetalP;
  const long long fermi = metalP ? 193 : 125;
  const long long bv = static_cast<long long>(b) + v;
  const Label metalFermi = metalP ? Label::EFn : Label::EFp;
  layout[metalP ? Label::Ecn : Label::Ecp].visible = false;
  layout[metalP ? Label::Evn : Label::Evp].visible = false;
  place(layout, metalFermi, b + fermi);
  place(layout, metalP ? Label::Ecp : Label::Ecn, bv + 95);
  place(layout, metalP ? Label::EFp : Label::EFn, bv + fermi);
  place(layout, metalP ? Label::Evp : Label::Evn, bv + 223);
  layout[metalFermi].caption = "EFm";
  return layout;
}

}  // namespace

LabelLayout drawPnEquilibrium(Canvas& canvas, int potentialShift, double nWidth, double pWidth) {
  const Real K = real(potentialShift);
  const Real nEdge = 237 - real(nWidth);
  const Real pEdge = 237 + real(pWidth);

  canvas.SetPen(PenStyle::Solid, 2, Black);
  segment(canvas, 90, K + 183, nEdge, K + 183);
  segment(canvas, nEdge, K + 183, pEdge, 183);
  segment(canvas, pEdge, 183, 390, 183);
  segment(canvas, 90, K + 311, nEdge, K + 311);
  segment(canvas, nEdge, K + 311, pEdge, 311);
  segment(canvas, pEdge, 311, 390, 311);

  canvas.SetPen(PenStyle::DashDot, 1, Black);
  segment(canvas, 90, K + 210, 390, K + 210);

  // The p-side conduction-band level carried left past the n-side edge: its height above
  // the n-side band shows the barrier q*Vd.
  canvas.SetPen(PenStyle::Dot, 1, Black);
  segment(canvas, 217 - real(nWidth), 183, pEdge, 183);

  canvas.SetPen(PenStyle::Dash, 1, Blue);
  segment(canvas, 237, 130, 237, 400);

  canvas.SetPen(PenStyle::Dot, 1, Black);
  segment(canvas, nEdge, 130, nEdge, 400);
  segment(canvas, pEdge, 130, pEdge, 400);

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

LabelLayout drawPnBiased(Canvas& canvas, const PnBiasGeometry& g, bool forwardBias) {
  pnBiasedLines(canvas, g, Red, true);

  LabelLayout layout = showBandLabels(Red);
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

void erasePnBiased(Canvas& canvas, const PnBiasGeometry& g) {
  pnBiasedLines(canvas, g, White, false);
}

LabelLayout drawSchottkyEquilibrium(Canvas& canvas, Contact kind, int potentialShift,
                                    double width) {
  schottkyLines(canvas, kind, potentialShift, 0, width, Black);
  return schottkyLabels(kind, potentialShift, 0, Black);
}

LabelLayout drawSchottkyBiased(Canvas& canvas, Contact kind, const SchottkyBiasGeometry& g,
                               bool forwardBias) {
  schottkyLines(canvas, kind, g.potentialShift, g.voltageShift, g.width, Red);

  LabelLayout layout = schottkyLabels(kind, g.potentialShift, g.voltageShift, Red);
  // An arrow beside each of the semiconductor's labels, sharing its Top.
  const bool metalP = kind == Contact::MetalP;
  const Label bands[3] = {metalP ? Label::Ecp : Label::Ecn, metalP ? Label::EFp : Label::EFn,
                          metalP ? Label::Evp : Label::Evn};
  const Label arrows[3] = {metalP ? Label::ArrowP1 : Label::ArrowN1,
                           metalP ? Label::ArrowP2 : Label::ArrowN2,
                           metalP ? Label::ArrowP3 : Label::ArrowN3};
  for (int i = 0; i < 3; ++i) {
    layout[arrows[i]].visible = true;
    layout[arrows[i]].top = layout[bands[i]].top;
    // The arrows follow the bias switch: forward bias raises the semiconductor's levels.
    layout[arrows[i]].caption = forwardBias ? kUp : kDown;
  }
  return layout;
}

void eraseSchottkyBiased(Canvas& canvas, Contact kind, const SchottkyBiasGeometry& g) {
  schottkyBands(canvas, kind, g.potentialShift, g.voltageShift, g.width, White);
  schottkyEdge(canvas, kind, g.potentialShift, g.voltageShift, g.width, White);
}

}  // namespace render
