#include "render/Canvas.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace render {

namespace {

using Wide = __int128;

// Coordinates are kept within +-2^61: far beyond any surface, yet the differences (up to
// 2^62) and the products of the line arithmetic (below 2^125) still fit in 128 bits. The
// bound is symmetric, so a huge line centred on the surface keeps its slope there.
constexpr long long kCoordLimit = 1LL << 61;

// Truncation toward zero, bounded so that no value (however large, infinite or NaN) is
// converted out of range. NaN counts as 0.
long long toCoordinate(model::Real v) { return model::truncateSaturated(v, kCoordLimit); }

std::uint32_t toArgb(Rgb c) {
  return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | std::uint32_t{c.b};
}

constexpr std::uint32_t kWhiteArgb = 0xFFFFFFFFu;

// Whether the pattern paints pen colour (true) or background (false) at a phase of its
// 24-step period (the step along the major axis counted from the start of the line, mod 24).
bool patternOn(PenStyle style, int phase) {
  switch (style) {
    case PenStyle::Dash: return phase < 18;                    // 18 on, 6 off
    case PenStyle::Dot: return phase % 6 < 3;                  // 3 on, 3 off
    case PenStyle::DashDot: return phase < 9 || (phase >= 15 && phase < 18);  // 9 on, 6 off, 3 on, 6 off
    case PenStyle::Solid: break;
  }
  return true;
}

Wide absWide(Wide v) { return v < 0 ? -v : v; }

// ceil(a / b) for b > 0 (integer division truncates toward zero).
Wide ceilDiv(Wide a, Wide b) {
  Wide q = a / b;
  if (a % b != 0 && a > 0) ++q;
  return q;
}

// The minor-axis offset of the pixel at each step of a line that moves `minorDelta` over
// `majorLength` (> 0) steps: the integer nearest to step * minorDelta / majorLength, an exact
// half going to the smaller coordinate. Being a rule on absolute coordinates, it gives a line
// and its reverse the same pixels. It is ceil(n / m) with n = 2 step minorDelta - majorLength
// and m = 2 majorLength, kept as the quotient and its remainder q m - n in [0, m) and moved
// on one step at a time, so that a line costs one division, not one a pixel.
class MinorOffset {
 public:
  MinorOffset(Wide firstStep, Wide minorDelta, Wide majorLength)
      : m_(2 * majorLength), twoDelta_(2 * minorDelta) {
    const Wide n = 2 * firstStep * minorDelta - majorLength;
    q_ = ceilDiv(n, m_);
    r_ = q_ * m_ - n;
  }
  Wide value() const { return q_; }
  void next() {
    // |2 minorDelta| <= m, so one correction brings the remainder back into [0, m).
    r_ -= twoDelta_;
    if (r_ < 0) {
      ++q_;
      r_ += m_;
    } else if (r_ >= m_) {
      --q_;
      r_ -= m_;
    }
  }

 private:
  Wide m_, twoDelta_, q_ = 0, r_ = 0;
};

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), kWhiteArgb) {
  clearClip();
}

void Canvas::setClip(int left, int top, int right, int bottom) {
  clipLeft_ = std::clamp(left, 0, width_);
  clipTop_ = std::clamp(top, 0, height_);
  clipRight_ = std::clamp(right, clipLeft_, width_);
  clipBottom_ = std::clamp(bottom, clipTop_, height_);
}

void Canvas::clearClip() { setClip(0, 0, width_, height_); }

void Canvas::SetPen(PenStyle style, int width, Rgb color) {
  style_ = style;
  penWidth_ = width;
  color_ = color;
}

void Canvas::MoveToPoint(model::Real x, model::Real y) {
  penX_ = toCoordinate(x);
  penY_ = toCoordinate(y);
}

void Canvas::LineToPoint(model::Real x, model::Real y) {
  const long long x1 = toCoordinate(x);
  const long long y1 = toCoordinate(y);
  drawLine(penX_, penY_, x1, y1);
  penX_ = x1;
  penY_ = y1;
}

void Canvas::rectangle(model::Real left, model::Real top, model::Real right, model::Real bottom) {
  long long l = toCoordinate(left), t = toCoordinate(top);
  long long r = toCoordinate(right), b = toCoordinate(bottom);
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  if (r == l || b == t) return;
  // Right and bottom edges are exclusive: the outline lies on columns l, r-1 and rows t, b-1.
  fillClipped(l + 1, t + 1, r - 2, b - 2, kWhiteArgb);
  const std::uint32_t pen = toArgb(color_);
  fillClipped(l, t, r - 1, t, pen);
  fillClipped(l, b - 1, r - 1, b - 1, pen);
  fillClipped(l, t, l, b - 1, pen);
  fillClipped(r - 1, t, r - 1, b - 1, pen);
}

Rgb Canvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return White;
  const std::uint32_t v = pixels_[static_cast<std::size_t>(y) * width_ + x];
  return Rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
             static_cast<std::uint8_t>(v)};
}

void Canvas::fillClipped(long long x0, long long y0, long long x1, long long y1,
                         std::uint32_t argb) {
  x0 = std::max(x0, 0LL);
  y0 = std::max(y0, 0LL);
  x1 = std::min(x1, static_cast<long long>(width_) - 1);
  y1 = std::min(y1, static_cast<long long>(height_) - 1);
  if (x1 < x0 || y1 < y0) return;
  damage(x0, y0, x1, y1);
  // A colour of four equal bytes (white, black) is set byte by byte, which the library does
  // many times faster than the word loop: clearing a surface was most of a press's time.
  const bool uniform = (argb & 0xff) * 0x01010101u == argb;
  for (long long y = y0; y <= y1; ++y) {
    std::uint32_t* row = pixels_.data() + y * width_;
    if (uniform) std::memset(row + x0, static_cast<int>(argb & 0xff), static_cast<std::size_t>(x1 - x0 + 1) * 4);
    else std::fill(row + x0, row + x1 + 1, argb);
  }
}

void Canvas::drawLine(long long x0, long long y0, long long x1, long long y1) {
  const bool wide = penWidth_ >= 2;
  const Wide dx = Wide{x1} - x0;
  const Wide dy = Wide{y1} - y0;
  const bool xMajor = absWide(dx) >= absWide(dy);
  const Wide majorStart = xMajor ? x0 : y0;
  const Wide minorStart = xMajor ? y0 : x0;
  const Wide majorDelta = xMajor ? dx : dy;
  const Wide minorDelta = xMajor ? dy : dx;
  const Wide length = absWide(majorDelta);
  const int dir = majorDelta < 0 ? -1 : 1;

  // A thin line leaves its end pixel out; a wide one includes both ends.
  const Wide lastStep = wide ? length : length - 1;
  if (lastStep < 0) return;

  // Only the steps whose major coordinate can touch the surface are visited, so a line that
  // starts a long way off costs no more than one that starts on the surface. A wide pen
  // paints the column (row) before its pixel too, hence one more at the far side.
  const Wide majorSize = xMajor ? width_ : height_;
  const Wide lo = 0;
  const Wide hi = wide ? majorSize : majorSize - 1;
  Wide first = dir > 0 ? lo - majorStart : majorStart - hi;
  Wide last = dir > 0 ? hi - majorStart : majorStart - lo;
  first = std::max(first, Wide{0});
  last = std::min(last, lastStep);

  if (first > last) return;
  const std::uint32_t pen = toArgb(color_);
  MinorOffset offset(first, minorDelta, length == 0 ? 1 : length);
  int phase = static_cast<int>(first % 24);
  for (Wide i = first; i <= last; ++i, offset.next(), phase = phase == 23 ? 0 : phase + 1) {
    const Wide major = majorStart + dir * i;
    const Wide minor = minorStart + offset.value();
    // Both stay within +-(2^61 + 2^62): they fit a long long.
    const long long x = static_cast<long long>(xMajor ? major : minor);
    const long long y = static_cast<long long>(xMajor ? minor : major);
    if (wide) {
      // The 2x2 block whose lower-right pixel is the line pixel.
      for (long long by = y - 1; by <= y; ++by)
        for (long long bx = x - 1; bx <= x; ++bx) putPixel(bx, by, pen);
    } else {
      putPixel(x, y, patternOn(style_, phase) ? pen : kWhiteArgb);
    }
  }
}

void Canvas::putPixel(long long x, long long y, std::uint32_t argb) {
  if (x < clipLeft_ || y < clipTop_ || x >= clipRight_ || y >= clipBottom_) return;
  damage(x, y, x, y);
  pixels_[static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)] = argb;
}

void Canvas::damage(long long x0, long long y0, long long x1, long long y1) {
  // Called with coordinates already on the surface.
  const int l = static_cast<int>(x0), t = static_cast<int>(y0);
  const int r = static_cast<int>(x1) + 1, b = static_cast<int>(y1) + 1;
  if (damage_.empty()) {
    damage_ = {l, t, r, b};
    return;
  }
  damage_.left = std::min(damage_.left, l);
  damage_.top = std::min(damage_.top, t);
  damage_.right = std::max(damage_.right, r);
  damage_.bottom = std::max(damage_.bottom, b);
}

Canvas::Damage Canvas::takeDamage() { return std::exchange(damage_, Damage{}); }

}  // namespace render
