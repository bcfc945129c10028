#include "render/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "support/RealLiteral.h"

namespace render {

// Readable colours in failure messages (found by argument-dependent lookup).
static void PrintTo(const Rgb& c, std::ostream* os) {
  *os << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

namespace {

using Pixel = std::pair<int, int>;

std::set<Pixel> paintedPixels(const Canvas& c) {
  std::set<Pixel> out;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.pixel(x, y) != White) out.insert({x, y});
  return out;
}

// Row y from x0 to x1 inclusive: '#' pen colour, '.' white, '?' anything else.
std::string rowString(const Canvas& c, int y, int x0, int x1, Rgb pen) {
  std::string s;
  for (int x = x0; x <= x1; ++x) {
    const Rgb p = c.pixel(x, y);
    s += p == pen ? '#' : p == White ? '.' : '?';
  }
  return s;
}

std::string columnString(const Canvas& c, int x, int y0, int y1, Rgb pen) {
  std::string s;
  for (int y = y0; y <= y1; ++y) {
    const Rgb p = c.pixel(x, y);
    s += p == pen ? '#' : p == White ? '.' : '?';
  }
  return s;
}

// The pixels a thin line from (x0, y0) to (x1, y1) should cover, found by brute force: at
// each step along the major axis, the minor coordinate nearest to the exact line, an exact
// half going to the smaller coordinate. Clipped to the surface.
std::set<Pixel> idealLine(long long x0, long long y0, long long x1, long long y1, int w, int h) {
  std::set<Pixel> out;
  const long long dx = x1 - x0, dy = y1 - y0;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const long long n = xMajor ? std::llabs(dx) : std::llabs(dy);
  const long long d = xMajor ? dy : dx;
  const long long dir = (xMajor ? dx : dy) < 0 ? -1 : 1;
  for (long long i = 0; i < n; ++i) {
    // candidate offsets k: minimise |k*n - i*d|, ties to the smaller k
    long long best = 0;
    long long bestErr = -1;
    const long long approx = i * d / n;
    for (long long k = approx - 2; k <= approx + 2; ++k) {
      const long long err = std::llabs(k * n - i * d);
      if (bestErr < 0 || err < bestErr) {
        bestErr = err;
        best = k;
      }
    }
    const long long major = (xMajor ? x0 : y0) + dir * i;
    const long long minor = (xMajor ? y0 : x0) + best;
    const long long x = xMajor ? major : minor, y = xMajor ? minor : major;
    if (x >= 0 && y >= 0 && x < w && y < h) out.insert({int(x), int(y)});
  }
  return out;
}

TEST(Canvas, StartsWhiteAndOutsideReadsWhite) {
  Canvas c;
  EXPECT_EQ(c.width(), 481);
  EXPECT_EQ(c.height(), 505);
  EXPECT_TRUE(paintedPixels(c).empty());
  EXPECT_EQ(c.data()[0], 0xFFFFFFFFu);
  c.SetPen(PenStyle::Solid, 1, Black);
  c.rectangle(-5, -5, 1000, 1000);  // paints nothing inside but white
  c.SetPen(PenStyle::Solid, 1, Red);
  c.MoveToPoint(-10, 0);
  c.LineToPoint(600, 0);
  for (auto [x, y] : {Pixel{-1, 0}, Pixel{481, 0}, Pixel{0, -1}, Pixel{0, 505},
                      Pixel{std::numeric_limits<int>::min(), 0}})
    EXPECT_EQ(c.pixel(x, y), White) << x << "," << y;
  EXPECT_EQ(c.pixel(480, 0), Red);
}

TEST(Canvas, DataIsArgbRowMajor) {
  Canvas c(4, 3);
  c.SetPen(PenStyle::Solid, 1, Rgb{0x12, 0x34, 0x56});
  c.MoveToPoint(2, 1);
  c.LineToPoint(3, 1);
  EXPECT_EQ(c.data()[1 * 4 + 2], 0xFF123456u);
  EXPECT_EQ(c.data()[1 * 4 + 3], 0xFFFFFFFFu);
}

TEST(Canvas, ClearingLeavesOnePixelBlackFrame) {
  Canvas c;
  c.SetPen(PenStyle::Solid, 1, Red);
  c.MoveToPoint(0, 200);
  c.LineToPoint(481, 200);  // something inside to be cleared
  c.SetPen(PenStyle::Solid, 1, Black);
  c.rectangle(0, 0, 481, 505);
  for (int y = 0; y < 505; ++y)
    for (int x = 0; x < 481; ++x) {
      const bool edge = x == 0 || x == 480 || y == 0 || y == 504;
      ASSERT_EQ(c.pixel(x, y), edge ? Black : White) << x << "," << y;
    }
}

TEST(Canvas, RectangleExcludesRightAndBottomAndNormalises) {
  Canvas c(20, 20);
  c.SetPen(PenStyle::Solid, 1, Black);
  c.rectangle(12.9, 9.7, 2, 4);  // given backwards, truncated to (2, 4)-(12, 9)
  EXPECT_EQ(rowString(c, 4, 0, 13, Black), "..##########..");
  EXPECT_EQ(rowString(c, 6, 0, 13, Black), "..#........#..");
  EXPECT_EQ(rowString(c, 8, 0, 13, Black), "..##########..");
  EXPECT_EQ(rowString(c, 9, 0, 13, Black), "..............");
}

TEST(Canvas, VerticalLineTruncatesAndLeavesEndOut) {
  Canvas c;
  c.SetPen(PenStyle::Solid, 1, Black);
  c.MoveToPoint(237.9, 130);
  c.LineToPoint(237.9, 400);
  std::set<Pixel> expected;
  for (int y = 130; y < 400; ++y) expected.insert({237, y});
  EXPECT_EQ(paintedPixels(c), expected);
}

TEST(Canvas, NegativeCoordinatesTruncateTowardZero) {
  Canvas c;
  c.SetPen(PenStyle::Solid, 1, Black);
  c.MoveToPoint(-0.9, 5);  // column 0, not -1
  c.LineToPoint(-0.9, 9);
  EXPECT_EQ(columnString(c, 0, 4, 9, Black), ".####.");

  // -43.6 is -43: the sloped line must match the one from -43 and not the one from -44.
  Canvas fromReal, from43, from44;
  for (auto [canvas, x] : {std::pair{&fromReal, -43.6_real}, std::pair{&from43, -43.0_real},
                           std::pair{&from44, -44.0_real}}) {
    canvas->SetPen(PenStyle::Solid, 1, Black);
    canvas->MoveToPoint(x, 0);
    canvas->LineToPoint(56, 100);
  }
  EXPECT_EQ(paintedPixels(fromReal), paintedPixels(from43));
  EXPECT_NE(paintedPixels(fromReal), paintedPixels(from44));
  EXPECT_EQ(paintedPixels(fromReal), idealLine(-43, 0, 56, 100, 481, 505));
}

TEST(Canvas, TieGoesToSmallerCoordinate) {
  Canvas forward(10, 10), backward(10, 10);
  forward.SetPen(PenStyle::Solid, 1, Black);
  forward.MoveToPoint(0, 0);
  forward.LineToPoint(4, 2);
  backward.SetPen(PenStyle::Solid, 1, Black);
  backward.MoveToPoint(4, 2);
  backward.LineToPoint(0, 0);
  EXPECT_EQ(paintedPixels(forward), (std::set<Pixel>{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
  EXPECT_EQ(paintedPixels(backward), (std::set<Pixel>{{1, 0}, {2, 1}, {3, 1}, {4, 2}}));
}

struct LineCase {
  const char* name;
  long long x0, y0, x1, y1;
};

const LineCase kLines[] = {
    {"shallow", 10, 10, 300, 47},        {"steep", 20, 400, 33, 30},
    {"ties 2:1", 100, 100, 140, 120},    {"ties 1:2 up-left", 300, 300, 280, 260},
    {"diagonal", 0, 504, 480, 24},       {"odd ties", 7, 3, 470, 2},
    {"horizontal", 5, 250, 470, 250},    {"one step", 50, 50, 51, 51},
    {"off to the left", -700, -50, 200, 300},
    {"through corner out", -100, 600, 600, -150},
    {"wholly outside", -400, -10, 900, -3},
};

void PrintTo(const LineCase& l, std::ostream* os) {
  *os << l.name << " (" << l.x0 << ", " << l.y0 << ") to (" << l.x1 << ", " << l.y1 << ")";
}

class CanvasLine : public ::testing::TestWithParam<LineCase> {};

// Every line, clipped or not, covers exactly the pixels nearest to it, |major| of them, and
// its reverse covers the same ones apart from the end left out.
TEST_P(CanvasLine, NearestPixelsAndReverseAgree) {
  const LineCase& l = GetParam();
  Canvas forward, backward;
  for (auto [c, a, b] : {std::tuple{&forward, Pixel(l.x0, l.y0), Pixel(l.x1, l.y1)},
                         std::tuple{&backward, Pixel(l.x1, l.y1), Pixel(l.x0, l.y0)}}) {
    c->SetPen(PenStyle::Solid, 1, Black);
    c->MoveToPoint(a.first, a.second);
    c->LineToPoint(b.first, b.second);
  }
  const std::set<Pixel> expected = idealLine(l.x0, l.y0, l.x1, l.y1, 481, 505);
  EXPECT_EQ(paintedPixels(forward), expected);

  auto withPoint = [](std::set<Pixel> s, long long x, long long y) {
    if (x >= 0 && y >= 0 && x < 481 && y < 505) s.insert({int(x), int(y)});
    return s;
  };
  EXPECT_EQ(withPoint(paintedPixels(forward), l.x1, l.y1),
            withPoint(paintedPixels(backward), l.x0, l.y0));
}

INSTANTIATE_TEST_SUITE_P(Slopes, CanvasLine, ::testing::ValuesIn(kLines),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// Lines in every direction, many starting or ending far off the surface, so that the first
// step drawn lies deep into the line: each covers the ideal pixels, and a dotted one paints
// its pen colour exactly at the steps its pattern is on, counted from where the line began.
TEST(Canvas, RandomLinesCoverTheIdealPixelsWithTheirPatternInPhase) {
  std::uint64_t seed = 12345;
  auto next = [&seed](long long range) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<long long>((seed >> 33) % static_cast<std::uint64_t>(2 * range + 1)) - range;
  };
  for (int t = 0; t < 400; ++t) {
    const long long range = t % 3 == 0 ? 600 : 3000;
    const long long x0 = next(range) + 240, y0 = next(range) + 250;
    const long long x1 = next(range) + 240, y1 = next(range) + 250;
    SCOPED_TRACE(::testing::Message() << "(" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")");
    Canvas solid, dotted;
    solid.SetPen(PenStyle::Solid, 1, Black);
    solid.MoveToPoint(x0, y0);
    solid.LineToPoint(x1, y1);
    const std::set<Pixel> ideal = idealLine(x0, y0, x1, y1, 481, 505);
    ASSERT_EQ(paintedPixels(solid), ideal);

    dotted.SetPen(PenStyle::Dot, 1, Black);
    dotted.MoveToPoint(x0, y0);
    dotted.LineToPoint(x1, y1);
    const bool xMajor = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
    for (const Pixel& p : ideal) {
      const long long step = std::llabs(xMajor ? p.first - x0 : p.second - y0);
      ASSERT_EQ(dotted.pixel(p.first, p.second) == Black, step % 6 < 3) << p.first << ", " << p.second;
    }
  }
}

TEST(Canvas, ZeroLengthThinLineDrawsNothingAndPenFollowsLineTo) {
  Canvas c(40, 10);
  c.SetPen(PenStyle::Solid, 1, Black);
  c.MoveToPoint(5, 5);
  c.LineToPoint(5, 5);
  EXPECT_TRUE(paintedPixels(c).empty());
  c.LineToPoint(10, 5);
  c.LineToPoint(10, 8);  // continues from (10, 5)
  EXPECT_EQ(rowString(c, 5, 4, 11, Black), ".######.");
  EXPECT_EQ(columnString(c, 10, 5, 8, Black), "###.");
}

struct PatternCase {
  PenStyle style;
  const char* row;  // 30 pixels of a line drawn over black, '#' pen, '.' white
};

// Off pixels are painted white (they erase the black line under them), and the pattern is
// counted along the major axis.
TEST(Canvas, PatternsPaintGapsWhite) {
  const PatternCase cases[] = {
      {PenStyle::Solid, "##############################"},
      {PenStyle::Dash, "##################......######"},
      {PenStyle::Dot, "###...###...###...###...###..."},
      {PenStyle::DashDot, "#########......###......######"},
  };
  for (const PatternCase& pc : cases) {
    SCOPED_TRACE(static_cast<int>(pc.style));
    Canvas c(100, 100);
    c.SetPen(PenStyle::Solid, 1, Black);
    c.MoveToPoint(10, 20);
    c.LineToPoint(40, 20);
    c.MoveToPoint(60, 0);
    c.LineToPoint(60, 30);
    c.SetPen(pc.style, 1, Red);
    c.MoveToPoint(10, 20);
    c.LineToPoint(40, 20);
    c.MoveToPoint(60, 0);
    c.LineToPoint(60, 30);
    c.MoveToPoint(10, 50);  // sloped: counted in steps of x, one pixel per column
    c.LineToPoint(70, 60);
    EXPECT_EQ(rowString(c, 20, 10, 39, Red), pc.row);
    EXPECT_EQ(columnString(c, 60, 0, 29, Red), pc.row);
    std::string sloped;
    for (int x = 10; x < 40; ++x) {
      int painted = 0;
      char ch = '?';
      for (int y = 45; y < 65; ++y) {
        const Rgb p = c.pixel(x, y);
        if (p == Red) ch = '#', ++painted;
      }
      if (painted == 0) ch = '.';
      sloped += ch;
    }
    EXPECT_EQ(sloped, pc.row);
  }
}

TEST(Canvas, PatternRestartsAtEveryLineTo) {
  Canvas c(40, 10);
  c.SetPen(PenStyle::Dot, 1, Black);
  c.MoveToPoint(0, 5);
  c.LineToPoint(8, 5);
  c.LineToPoint(16, 5);
  EXPECT_EQ(rowString(c, 5, 0, 16, Black), "###...#####...##.");
}

TEST(Canvas, DottedWhiteErasesBlackLine) {
  Canvas c;
  c.SetPen(PenStyle::Solid, 1, Black);
  c.MoveToPoint(20, 30);
  c.LineToPoint(400, 170);
  c.SetPen(PenStyle::Dot, 1, White);
  c.MoveToPoint(20, 30);
  c.LineToPoint(400, 170);
  EXPECT_TRUE(paintedPixels(c).empty());
}

TEST(Canvas, WidthTwoCoversRowAboveAndColumnLeftWithBothEnds) {
  Canvas h(60, 60);
  h.SetPen(PenStyle::Dash, 2, Black);  // wide pens draw solid
  h.MoveToPoint(10, 20);
  h.LineToPoint(40, 20);
  const std::string body = "." + std::string(32, '#') + ".";  // columns 9..40
  const std::string none(34, '.');
  EXPECT_EQ(rowString(h, 18, 8, 41, Black), none);
  EXPECT_EQ(rowString(h, 19, 8, 41, Black), body);
  EXPECT_EQ(rowString(h, 20, 8, 41, Black), body);
  EXPECT_EQ(rowString(h, 21, 8, 41, Black), none);

  Canvas v(60, 60);
  v.SetPen(PenStyle::Solid, 2, Black);
  v.MoveToPoint(30, 40);
  v.LineToPoint(30, 5);
  const std::string vbody = "...." + std::string(37, '#') + ".";  // rows 4..40
  EXPECT_EQ(columnString(v, 28, 0, 41, Black), std::string(42, '.'));
  EXPECT_EQ(columnString(v, 29, 0, 41, Black), vbody);
  EXPECT_EQ(columnString(v, 30, 0, 41, Black), vbody);
  EXPECT_EQ(columnString(v, 31, 0, 41, Black), std::string(42, '.'));

  // A wide line just past the right or bottom edge still shows its left or upper half.
  Canvas edge(60, 60);
  edge.SetPen(PenStyle::Solid, 2, Black);
  edge.MoveToPoint(60, 10);
  edge.LineToPoint(60, 20);
  edge.MoveToPoint(10, 60);
  edge.LineToPoint(20, 60);
  EXPECT_EQ(columnString(edge, 59, 8, 21, Black), ".############.");
  EXPECT_EQ(rowString(edge, 59, 8, 21, Black), ".############.");
  edge.MoveToPoint(60, 40);  // starts just past the edge and leaves it
  edge.LineToPoint(90, 40);
  EXPECT_EQ(columnString(edge, 59, 38, 41, Black), ".##.");

  Canvas dot(10, 10);
  dot.SetPen(PenStyle::Solid, 2, Black);
  dot.MoveToPoint(5, 5);
  dot.LineToPoint(5, 5);
  EXPECT_EQ(paintedPixels(dot), (std::set<Pixel>{{4, 4}, {5, 4}, {4, 5}, {5, 5}}));
}

TEST(Canvas, WideSlopedLineIsBlocksOfThinLine) {
  Canvas thin, wide;
  thin.SetPen(PenStyle::Solid, 1, Black);
  thin.MoveToPoint(-30, 100);
  thin.LineToPoint(200, 41);
  wide.SetPen(PenStyle::Solid, 2, Black);
  wide.MoveToPoint(-30, 100);
  wide.LineToPoint(200, 41);
  std::set<Pixel> expected;
  std::set<Pixel> centres = idealLine(-30, 100, 200, 41, 482, 506);
  centres.insert({200, 41});
  for (auto [x, y] : centres)
    for (int by = y - 1; by <= y; ++by)
      for (int bx = x - 1; bx <= x; ++bx)
        if (bx >= 0 && by >= 0 && bx < 481 && by < 505) expected.insert({bx, by});
  EXPECT_EQ(paintedPixels(wide), expected);
}

TEST(Canvas, HugeCoordinatesClipWithoutHarm) {
  const model::Real inf = model::Real::infinity();
  struct Case {
    const char* name;
    model::Real x0, y0, x1, y1;
    std::set<Pixel> expected;
  };
  std::set<Pixel> row100, column100, diagonal, fromFarLeft;
  for (int x = 0; x < 481; ++x) row100.insert({x, 100});
  for (int y = 0; y < 505; ++y) column100.insert({100, y});
  for (int t = 0; t < 481; ++t) diagonal.insert({t, t});
  for (int x = 0; x < 237; ++x) fromFarLeft.insert({x, 10});
  // Symmetric about x = 0 with a rise of one: y passes 0.5 exactly at x = 0.
  std::set<Pixel> halfStep{{0, 0}};
  for (int x = 1; x < 481; ++x) halfStep.insert({x, 1});
  const Case cases[] = {
      {"row", -1e300_real, 100, 1e300_real, 100, row100},
      {"column", 100, 1e300_real, 100, -1e300_real, column100},
      {"infinite row", -inf, 100, inf, 100, row100},
      {"diagonal", -1e18_real, -1e18_real, 1e18_real, 1e18_real, diagonal},
      {"huge diagonal", 1e300_real, 1e300_real, -1e300_real, -1e300_real, diagonal},
      {"from far left", -1e15_real, 10, 237 - 3000.7_real, 10, {}},
      {"far left to surface", 237 - 3000.7_real, 10.5_real, 237, 10, fromFarLeft},
      {"half step", -1e300_real, 0, 1e300_real, 1, halfStep},
      {"far away", 1e300_real, -1e300_real, 1e299_real, -1e300_real, {}},
      {"nan", model::Real::quietNaN(), 5, 0, 5, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Canvas c;
    c.SetPen(PenStyle::Solid, 1, Black);
    c.MoveToPoint(k.x0, k.y0);
    c.LineToPoint(k.x1, k.y1);
    EXPECT_EQ(paintedPixels(c), k.expected);
    c.SetPen(PenStyle::Solid, 2, Black);  // must not crash either
    c.LineToPoint(k.x0, k.y0);
    c.SetPen(PenStyle::DashDot, 1, Black);
    c.LineToPoint(k.x1, k.y1);
  }

  Canvas r;
  r.SetPen(PenStyle::Solid, 1, Black);
  r.rectangle(-1e300_real, -1e300_real, 1e300_real, 1e300_real);
  EXPECT_TRUE(paintedPixels(r).empty());
  r.rectangle(-inf, 10, 50, inf);
  std::set<Pixel> corner;  // top row 10 and right column 49; the rest lies off the surface
  for (int x = 0; x < 50; ++x) corner.insert({x, 10});
  for (int y = 10; y < 505; ++y) corner.insert({49, y});
  EXPECT_EQ(paintedPixels(r), corner);
}

}  // namespace
}  // namespace render
