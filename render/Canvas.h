#pragma once
// Our own raster surface for the band diagrams, with the pen primitives every line goes
// through (SetPen, MoveToPoint, LineToPoint). Every pixel of a diagram is fixed, so the
// line rules are ours too:
//  - coordinates are reals truncated toward zero; any value, however large, is clipped
//    safely (never converted to an integer out of range);
//  - line-to paints from the pen position up to, but not including, the end point, which
//    becomes the new pen position;
//  - a sloped line takes, at each step along its major axis, the pixel nearest to the exact
//    line; an exact half goes to the smaller coordinate, so a line and its reverse cover the
//    same pixels apart from the end left out;
//  - a pen of width 2 (or more) draws solid, both end points included, painting for each
//    pixel (x, y) of the thin line the block x-1..x, y-1..y (so a zero-length wide line
//    still leaves a 2x2 dot, while a zero-length thin line paints nothing);
//  - dash, dot and dash-dot pens count their pattern in pixel steps along the major axis,
//    starting afresh at every line-to, and paint the gaps white;
//  - rectangle(l, t, r, b) outlines columns l and r-1 and rows t and b-1 in the pen colour
//    (always one pixel, solid) and fills the inside white;
//  - lines paint only inside the clip rectangle (the whole surface unless set), so that a
//    diagram can keep off the frame its clearing drew; the rectangle ignores the clip.
#include <cstdint>
#include <vector>

#include "model/Real.h"

namespace render {

enum class PenStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3 };

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb Blue{0, 0, 255};

class Canvas {
 public:
  static constexpr int DefaultWidth = 481;
  static constexpr int DefaultHeight = 505;

  explicit Canvas(int width = DefaultWidth, int height = DefaultHeight);

  int width() const { return width_; }
  int height() const { return height_; }

  void SetPen(PenStyle style, int width, Rgb color);
  void MoveToPoint(model::Real x, model::Real y);
  void LineToPoint(model::Real x, model::Real y);
  void rectangle(model::Real left, model::Real top, model::Real right, model::Real bottom);

  // Lines paint only the pixels with left <= x < right and top <= y < bottom (bounded by the
  // surface); clearClip() gives them the whole surface again.
  void setClip(int left, int top, int right, int bottom);
  void clearClip();

  // The colour at (x, y); White for a point outside the surface.
  Rgb pixel(int x, int y) const;
  // 0xFFRRGGBB per pixel, rows top to bottom: ready to be wrapped by a 32-bit image.
  const std::uint32_t* data() const { return pixels_.data(); }

  // The smallest rectangle holding every pixel painted since the last call (right and
  // bottom exclusive; empty when nothing was painted), so that a screen copies only that.
  struct Damage {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
  };
  Damage takeDamage();

 private:
  // Pixel arithmetic on bounded coordinates (see Canvas.cpp); everything is clipped here.
  void drawLine(long long x0, long long y0, long long x1, long long y1);
  void fillClipped(long long x0, long long y0, long long x1, long long y1, std::uint32_t argb);
  void putPixel(long long x, long long y, std::uint32_t argb);
  void damage(long long x0, long long y0, long long x1, long long y1);

  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
  PenStyle style_ = PenStyle::Solid;
  int penWidth_ = 1;
  Rgb color_ = Black;
  long long penX_ = 0;  // pen position, already truncated (and bounded)
  long long penY_ = 0;
  Damage damage_;
  int clipLeft_ = 0, clipTop_ = 0, clipRight_ = 0, clipBottom_ = 0;
};

}  // namespace render
