// The pages' SVG: every number in a document is written by our own formatting, so every
// target writes the same bytes.
#include "plot/Svg.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/NumberText.h"

namespace plot {

namespace {

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

// 10^k, exact for |k| <= 22 and correctly rounded for negative k down to -22.
double powerOfTen(int k) {
  double p = 1;
  for (int i = 0; i < (k < 0 ? -k : k); ++i) p *= 10;
  return k < 0 ? 1 / p : p;
}

}  // namespace

std::string plotNumber(model::Real value, bool power) {
  // An empty range of fixed exponents leaves every value to the exponent form.
  const std::string text = power ? model::formatSignificant(value, 4, 0, 0) : model::formatSignificant(value, 4, -3, 5);
  const std::size_t e = text.find('E');
  if (e == std::string::npos) return text;
  static constexpr std::string_view superscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string out = text.substr(0, e) + "×10";
  for (std::size_t i = e + 1; i < text.size(); ++i)
    out += text[i] == '-' ? std::string_view("⁻") : superscripts[text[i] - '0'];
  return out;
}

std::string coordinate(double value) {
  if (!std::isfinite(value)) value = 0;
  value = std::clamp(value, -1e7, 1e7);
  const long long hundredths = std::llround(value * 100);
  const long long magnitude = hundredths < 0 ? -hundredths : hundredths;
  std::string text = (hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100);
  const long long fraction = magnitude % 100;
  if (fraction != 0) {
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  }
  return text;
}

double textWidth(std::string_view text) {
  // The superscripts: ¹ ² ³ from Latin-1 and U+2070 to U+207F (E2 81 B0 to E2 81 BF).
  auto superscript = [](std::string_view at) {
    return at.starts_with("¹") || at.starts_with("²") || at.starts_with("³") ||
           (at.size() >= 3 && at.starts_with("\xE2\x81") && static_cast<unsigned char>(at[2]) >= 0xB0);
  };
  double width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80 || superscript(text.substr(i))) width += 7.5;
    else if ((c & 0xC0) != 0x80) width += FontSize;  // the lead byte of a wider character
  }
  return width;
}

Ticks niceTicks(double min, double max, int target) {
  if (!std::isfinite(min) || !std::isfinite(max)) min = 0, max = 1;
  if (!(min < max)) {
    const double pad = min != 0 ? std::fabs(min) * 0.1 : 1;
    min -= pad;
    max += pad;
  }
  const double raw = (max - min) / target;
  int k = 0;
  while (k > -330 && powerOfTen(k) > raw) --k;
  while (k < 330 && powerOfTen(k + 1) <= raw) ++k;
  const double norm = raw / powerOfTen(k);
  const int m = norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10;
  // i m 10^k, formed with one rounding where the power is exact.
  auto value = [&](long long i) {
    return k >= 0 ? static_cast<double>(i * m) * powerOfTen(k) : static_cast<double>(i * m) / powerOfTen(-k);
  };
  const double step = value(1);
  const double firstIndex = std::floor(min / step + 1e-9);
  const double lastIndex = std::ceil(max / step - 1e-9);
  Ticks t;
  // A range far from zero for its width (or a step that underflowed) has no tick index a
  // 64-bit integer holds exactly: the axis then just spans the range.
  if (!(std::fabs(firstIndex) < 1e14 && std::fabs(lastIndex) < 1e14)) {
    t.values = {min, max};
    t.lo = min;
    t.hi = max;
    return t;
  }
  const auto first = static_cast<long long>(firstIndex);
  const auto last = static_cast<long long>(lastIndex);
  for (long long i = first; i <= last; ++i) t.values.push_back(value(i));
  t.lo = t.values.front();
  t.hi = t.values.back();
  return t;
}

std::vector<std::string> tickTexts(const Ticks& t) {
  std::vector<std::string> texts;
  if (t.logarithmic) {
    for (double v : t.values) texts.push_back(plotNumber(std::pow(10.0, v), true));
    return texts;
  }
  bool power = false;
  for (double v : t.values) {
    texts.push_back(plotNumber(v));
    power = power || texts.back().find("×10") != std::string::npos;
  }
  if (power)
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (t.values[i] != 0) texts[i] = plotNumber(t.values[i], true);
  return texts;
}

Document::Document(int width, int height) : width_(width), height_(height) {
  out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + std::to_string(width) +
          "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
          std::to_string(height) + "\">\n";
  out_ += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
          "\" fill=\"#ffffff\"/>\n";
}

void Document::text(double x, double y, std::string_view content, Anchor anchor, std::string_view colour,
                    bool bold) {
  static constexpr std::string_view anchors[] = {"start", "middle", "end"};
  out_ += "<text x=\"" + coordinate(x) + "\" y=\"" + coordinate(y) + "\" font-family=\"" + std::string(FontFamily) +
          "\" font-size=\"" + std::to_string(FontSize) + "\" fill=\"" + std::string(colour) + "\" text-anchor=\"" +
          std::string(anchors[static_cast<int>(anchor)]) + "\"" + (bold ? " font-weight=\"bold\"" : "") + ">" +
          escaped(content) + "</text>\n";
}

void Document::line(double x1, double y1, double x2, double y2, std::string_view colour, double width, bool dashed) {
  out_ += "<line x1=\"" + coordinate(x1) + "\" y1=\"" + coordinate(y1) + "\" x2=\"" + coordinate(x2) + "\" y2=\"" +
          coordinate(y2) + "\"" + stroke(colour, width, dashed) + "/>\n";
}

void Document::polyline(const std::vector<std::pair<double, double>>& points, std::string_view colour, double width,
                        bool dashed) {
  std::string list;
  for (const auto& [x, y] : points) {
    if (!list.empty()) list += ' ';
    list += coordinate(x) + "," + coordinate(y);
  }
  out_ += "<polyline points=\"" + list + "\" fill=\"none\"" + stroke(colour, width, dashed) + "/>\n";
}

void Document::path(const std::string& d, std::string_view colour, double width) {
  out_ += "<path d=\"" + d + "\" fill=\"none\"" + stroke(colour, width, false) + "/>\n";
}

void Document::dot(double x, double y, double r, std::string_view colour) {
  out_ += "<circle cx=\"" + coordinate(x) + "\" cy=\"" + coordinate(y) + "\" r=\"" + coordinate(r) + "\" fill=\"" +
          std::string(colour) + "\" stroke=\"none\"/>\n";
}

void Document::title(std::string_view content) { text(width_ / 2.0, 20, content, Anchor::Middle, Black, true); }

std::string Document::finish() { return out_ + "</svg>\n"; }

std::string Document::stroke(std::string_view colour, double width, bool dashed) {
  return " stroke=\"" + std::string(colour) + "\" stroke-width=\"" + coordinate(width) + "\"" +
         (dashed ? " stroke-dasharray=\"5,4\"" : "");
}

double plotLeft(const Ticks& y, double usual) {
  double widest = 0;
  for (const std::string& text : tickTexts(y)) widest = std::max(widest, textWidth(text));
  // The labels end 5 px left of the frame (Frame::draw) and keep 2 px from the page's edge.
  return std::max(usual, widest + 5 + 2);
}

bool Frame::contains(double vx, double vy) const {
  return vx >= x.lo && vx <= x.hi && vy >= y.lo && vy <= y.hi;
}

// Liang and Barsky's: the segment as s + t (d) for t in [0, 1], narrowed by each edge in turn.
std::optional<Segment> Frame::clip(const Segment& s) const {
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return {};
  // An end, and the edge that cut the segment there, if one did (axis 0 is x, 1 is y).
  struct End {
    double t;
    int axis;
    double edge;
  };
  End first{0, -1, 0}, last{1, -1, 0};
  // Keeps the part where p t <= q.
  auto keep = [&](double p, double q, int axis, double edge) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0 && t > first.t) first = {t, axis, edge};
    if (p > 0 && t < last.t) last = {t, axis, edge};
    return first.t <= last.t;
  };
  if (!keep(-dx, s.x1 - x.lo, 0, x.lo) || !keep(dx, x.hi - s.x1, 0, x.hi) || !keep(-dy, s.y1 - y.lo, 1, y.lo) ||
      !keep(dy, y.hi - s.y1, 1, y.hi))
    return {};
  // A cut end is put on its edge exactly, and the other coordinate kept within the frame, so
  // that rounding never carries an end past the frame, however steep the line.
  auto point = [&](const End& e, double& px, double& py) {
    px = std::clamp(s.x1 + e.t * dx, x.lo, x.hi);
    py = std::clamp(s.y1 + e.t * dy, y.lo, y.hi);
    (e.axis == 0 ? px : py) = e.edge;
  };
  Segment out = s;
  if (first.axis >= 0) point(first, out.x1, out.y1);
  if (last.axis >= 0) point(last, out.x2, out.y2);
  return out;
}

void Frame::draw(Document& doc, std::string_view yTitle, bool xLabels) const {
  const std::vector<std::string> xTexts = tickTexts(x), yTexts = tickTexts(y);
  for (std::size_t i = 0; i < x.values.size(); ++i) {
    doc.line(px(x.values[i]), top, px(x.values[i]), bottom, Grid);
    if (xLabels) doc.text(px(x.values[i]), bottom + 16, xTexts[i], Anchor::Middle);
  }
  for (std::size_t i = 0; i < y.values.size(); ++i) {
    doc.line(left, py(y.values[i]), right, py(y.values[i]), Grid);
    doc.text(left - 5, py(y.values[i]) + 4, yTexts[i], Anchor::End);
  }
  // The zero lines, where the range holds them, stand out from the grid.
  if (x.lo < 0 && x.hi > 0) doc.line(px(0), top, px(0), bottom, JunctionColour);
  if (!y.logarithmic && y.lo < 0 && y.hi > 0) doc.line(left, py(0), right, py(0), JunctionColour);
  doc.polyline({{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}}, Black, 1);
  doc.text(left, top - 7, yTitle, Anchor::Start);
}

}  // namespace plot
