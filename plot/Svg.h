#pragma once
// The writer of the pages' SVG documents: self-contained SVG 1.1 (no scripts, no external
// references, every attribute written out so that a plain renderer draws it as we mean it),
// with axes on round ticks.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/Real.h"

namespace plot {

inline constexpr std::string_view FontFamily = "ＭＳ Ｐゴシック, Mona, IPAPGothic, sans-serif";
inline constexpr int FontSize = 12;
inline constexpr std::string_view Black = "#000000";
inline constexpr std::string_view Red = "#ff0000";
inline constexpr std::string_view Grid = "#d8d8d8";
inline constexpr std::string_view SweepColour = "#0000c0";
inline constexpr std::string_view FitColour = "#008000";
inline constexpr std::string_view JunctionColour = "#808080";

// A number on a plot (tick labels, the depletion edges): at most four significant digits,
// fixed from 0.001 to 99999 and beyond that a power of ten as a student writes it, "8×10²³",
// "1.5×10⁻⁷". The texts beside the plots keep their full digits; these only have to be read
// off an axis. Rounded from the 15 digits the main window shows (model::formatSignificant),
// so a width beside its edge never contradicts the main window's. `power` writes a power of
// ten whatever the size.
std::string plotNumber(model::Real value, bool power = false);

// A coordinate with at most two decimals, written without the C library's float formatting.
std::string coordinate(double value);

// Roughly how wide a line of text is drawn at 12 px, erring on the wide side: half-width
// characters 7.5 px, and so the superscript figures and minus of the powers of ten, which
// every face draws narrow; the rest a full em.
double textWidth(std::string_view text);

// Ticks at multiples of 1, 2 or 5 x 10^k, about `target` intervals, enclosing [min, max].
struct Ticks {
  double lo = 0, hi = 1;
  std::vector<double> values;
  // The values are powers of ten's exponents (a logarithmic axis), labelled "1×10¹⁵".
  bool logarithmic = false;
};

Ticks niceTicks(double min, double max, int target);

// The axis of a plot with nothing to draw on it: no grid, no numbers that would mean nothing.
inline const Ticks NoTicks{0, 1, {}};

// The labels of an axis's ticks, in one notation: where one of them needs a power of ten,
// all but zero are written so, and "5×10⁴" stands below "1×10⁵" rather than "50000".
std::vector<std::string> tickTexts(const Ticks& t);

enum class Anchor { Start, Middle, End };

class Document {
 public:
  Document(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  void text(double x, double y, std::string_view content, Anchor anchor = Anchor::Start,
            std::string_view colour = Black, bool bold = false);
  void line(double x1, double y1, double x2, double y2, std::string_view colour, double width = 1,
            bool dashed = false);
  void polyline(const std::vector<std::pair<double, double>>& points, std::string_view colour, double width = 1.5,
                bool dashed = false);
  void path(const std::string& d, std::string_view colour, double width = 1.5);
  void dot(double x, double y, double r, std::string_view colour);
  void title(std::string_view content);

  std::string finish();

 private:
  static std::string stroke(std::string_view colour, double width, bool dashed);

  int width_, height_;
  std::string out_;
};

// How far a plot's left side has to lie from the page's edge for the widest of the tick
// labels `y` to fit beside it; never less than `usual`, the place the page's look has it.
double plotLeft(const Ticks& y, double usual);

// A straight piece between two points in data units.
struct Segment {
  double x1, y1, x2, y2;
};

// A plot area with its ticks: maps data to pixels and draws the frame, the grid, the tick
// labels and the axis titles.
struct Frame {
  double left, top, right, bottom;
  Ticks x, y;

  double px(double v) const { return left + (v - x.lo) / (x.hi - x.lo) * (right - left); }
  double py(double v) const { return bottom - (v - y.lo) / (y.hi - y.lo) * (bottom - top); }

  // Whether a point in data units lies in the frame (its edges included).
  bool contains(double vx, double vy) const;
  // The part of `s` within the frame, or nothing: a line drawn on past the ticks would run
  // across the axis titles and the page's title.
  std::optional<Segment> clip(const Segment& s) const;

  void draw(Document& doc, std::string_view yTitle, bool xLabels) const;
};

}  // namespace plot
