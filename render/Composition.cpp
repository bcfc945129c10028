#include "render/Composition.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

namespace render {

namespace {

// Malformed UTF-8 reads as U+FFFD, one per bad byte.
std::u32string decode(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    bool ok = n > 0 && i + n <= text.size();
    char32_t code = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; ok && k < n; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    out += ok ? code : U'\uFFFD';
    i += ok ? n : 1;
  }
  return out;
}

const GlyphFace* tableFace(const Face& face) {
  for (const GlyphFace& f : glyphFaces())
    if (f.family == face.family && f.pixelSize == face.pixelSize && f.bold == face.bold) return &f;
  return nullptr;
}

const Glyph* findGlyph(const GlyphFace* face, char32_t code) {
  if (!face) return nullptr;
  const Glyph* end = face->glyphs + face->count;
  const Glyph* g = std::lower_bound(face->glyphs, end, code, [](const Glyph& a, char32_t c) { return a.code < c; });
  return g != end && g->code == code ? g : nullptr;
}

std::uint32_t argb(Rgb c) { return 0xFF000000u | (c.r << 16) | (c.g << 8) | c.b; }

std::string hex(std::uint32_t argb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", argb & 0xFFFFFFu);
  return text;
}

// Pixels of `image` inside `clip` (and the image) set to `color`.
struct Clip {
  int left, top, right, bottom;
};

Clip intersect(const Rect& r, const Image& image) {
  return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.left + r.width, image.width),
          std::min(r.top + r.height, image.height)};
}

void fill(Image& image, const Clip& c, std::uint32_t color) {
  for (int y = c.top; y < c.bottom; ++y)
    for (int x = c.left; x < c.right; ++x) image.pixels[static_cast<std::size_t>(y) * image.width + x] = color;
}

void drawText(Image& image, const TextItem& item, const Clip& clip) {
  const GlyphFace* face = tableFace(item.face);
  const std::uint32_t color = argb(item.color);
  int pen = item.x;
  for (char32_t code : decode(item.text)) {
    const Glyph* g = findGlyph(face, code);
    if (!g) continue;
    const std::uint8_t* row = glyphBits(*g);
    const int rowBytes = static_cast<int>((g->width + 7) / 8);
    for (int gy = 0; gy < static_cast<int>(g->height); ++gy, row += rowBytes) {
      const int y = item.baseline - g->top + gy;
      if (y < clip.top || y >= clip.bottom) continue;
      for (int gx = 0; gx < static_cast<int>(g->width); ++gx) {
        const int x = pen + g->left + gx;
        if (x < clip.left || x >= clip.right || !(row[gx / 8] & (0x80 >> (gx % 8)))) continue;
        image.pixels[static_cast<std::size_t>(y) * image.width + x] = color;
      }
    }
    pen += g->advance;
  }
}

void escape(std::string& out, std::string_view text) {
  for (char32_t c : decode(text)) {
    switch (c) {
      case U'&': out += "&amp;"; continue;
      case U'<': out += "&lt;"; continue;
      case U'>': out += "&gt;"; continue;
      case U'"': out += "&quot;"; continue;
      default: break;
    }
    // XML has no place for the other control characters, nor for the two non-characters.
    if ((c < 0x20 && c != U'\t') || c == 0xFFFE || c == 0xFFFF || (c >= 0xD800 && c < 0xE000)) c = U'\uFFFD';
    char utf8[5] = {};
    if (c < 0x80) {
      utf8[0] = static_cast<char>(c);
    } else if (c < 0x800) {
      utf8[0] = static_cast<char>(0xC0 | (c >> 6));
      utf8[1] = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      utf8[0] = static_cast<char>(0xE0 | (c >> 12));
      utf8[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8[2] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8[0] = static_cast<char>(0xF0 | (c >> 18));
      utf8[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      utf8[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8[3] = static_cast<char>(0x80 | (c & 0x3F));
    }
    out += utf8;
  }
}

std::string number(int v) { return std::to_string(v); }

}  // namespace

int textWidth(const Face& face, std::string_view text) {
  const GlyphFace* f = tableFace(face);
  int width = 0;
  for (char32_t code : decode(text))
    if (const Glyph* g = findGlyph(f, code)) width += g->advance;
  return width;
}

int ascent(const Face& face) {
  const GlyphFace* f = tableFace(face);
  return f ? f->ascent : face.pixelSize * 5 / 6;
}

int lineHeight(const Face& face) {
  const GlyphFace* f = tableFace(face);
  return f ? f->ascent + f->descent : face.pixelSize;
}

std::u32string missingGlyphs(const Face& face, std::string_view text) {
  const GlyphFace* f = tableFace(face);
  std::u32string missing;
  for (char32_t code : decode(text))
    if (!findGlyph(f, code) && missing.find(code) == std::u32string::npos) missing += code;
  return missing;
}

Image compose(const Composition& c, int scale) {
  Image image = c.surface;
  for (const TextItem& item : c.items) {
    Clip clip = intersect(item.box, image);
    if (item.backing != Backing::None) fill(image, clip, argb(White));
    if (item.backing == Backing::EditBox) {
      const Rect& b = item.box;
      const std::uint32_t border = argb(EditBorder);
      fill(image, intersect({b.left, b.top, b.width, 1}, image), border);
      fill(image, intersect({b.left, b.top + b.height - 1, b.width, 1}, image), border);
      fill(image, intersect({b.left, b.top, 1, b.height}, image), border);
      fill(image, intersect({b.left + b.width - 1, b.top, 1, b.height}, image), border);
      clip = intersect({b.left + 1, b.top + 1, b.width - 2, b.height - 2}, image);
    }
    drawText(image, item, clip);
  }
  if (scale <= 1) return image;
  Image scaled{image.width * scale, image.height * scale, {}};
  scaled.pixels.resize(static_cast<std::size_t>(scaled.width) * scaled.height);
  for (int y = 0; y < scaled.height; ++y)
    for (int x = 0; x < scaled.width; ++x)
      scaled.pixels[static_cast<std::size_t>(y) * scaled.width + x] = image.at(x / scale, y / scale);
  return scaled;
}

std::string composeSvg(const Composition& c) {
  const Image& s = c.surface;
  const std::string w = number(s.width), h = number(s.height);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w +
         " " + h + "\">\n";
  svg += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";

  // Runs of one colour along each row; a run with the same ends and colour as one in the row
  // above lengthens that one's rectangle, so a vertical line is one rectangle.
  struct Box {
    int x, y, width, height;
  };
  std::map<std::uint32_t, std::vector<Box>> boxes;
  std::map<std::tuple<int, int, std::uint32_t>, std::size_t> open, next;  // (x, width, colour) -> box
  const std::uint32_t white = argb(White);
  for (int y = 0; y < s.height; ++y) {
    next.clear();
    for (int x = 0; x < s.width;) {
      const std::uint32_t color = s.at(x, y);
      int end = x + 1;
      while (end < s.width && s.at(end, y) == color) ++end;
      if (color != white) {
        const auto key = std::make_tuple(x, end - x, color);
        std::vector<Box>& list = boxes[color];
        if (const auto found = open.find(key); found != open.end()) {
          ++list[found->second].height;
          next[key] = found->second;
        } else {
          list.push_back({x, y, end - x, 1});
          next[key] = list.size() - 1;
        }
      }
      x = end;
    }
    std::swap(open, next);
  }
  for (const auto& [color, list] : boxes) {
    svg += "<path fill=\"" + hex(color) + "\" shape-rendering=\"crispEdges\" d=\"";
    for (const Box& b : list)
      svg += "M" + number(b.x) + " " + number(b.y) + "h" + number(b.width) + "v" + number(b.height) + "h-" +
             number(b.width) + "z";
    svg += "\"/>\n";
  }

  for (const TextItem& item : c.items) {
    const Rect& b = item.box;
    if (item.backing == Backing::White) {
      svg += "<rect x=\"" + number(b.left) + "\" y=\"" + number(b.top) + "\" width=\"" + number(b.width) +
             "\" height=\"" + number(b.height) + "\" fill=\"#ffffff\" shape-rendering=\"crispEdges\"/>\n";
    } else if (item.backing == Backing::EditBox) {
      // The border's one pixel lies on the box's edge pixels: its centre line half a pixel in.
      svg += "<rect x=\"" + number(b.left) + ".5\" y=\"" + number(b.top) + ".5\" width=\"" + number(b.width - 1) +
             "\" height=\"" + number(b.height - 1) + "\" fill=\"#ffffff\" stroke=\"" + hex(argb(EditBorder)) +
             "\" stroke-width=\"1\" shape-rendering=\"crispEdges\"/>\n";
    }
    if (item.text.empty()) continue;
    const Face& f = item.face;
    svg += "<text x=\"" + number(item.x) + "\" y=\"" + number(item.baseline) + "\" font-family=\"";
    svg += f.family == Family::Narrow ? "'DejaVu Sans', sans-serif"
                                      : "'MS PGothic', Mona, IPAPGothic, sans-serif";
    svg += "\" font-size=\"" + number(f.pixelSize) + "px\"";
    if (f.bold) svg += " font-weight=\"bold\"";
    if (f.italic) svg += " font-style=\"italic\"";
    svg += " fill=\"" + hex(argb(item.color)) + "\"";
    // The text takes the width it takes on screen, whatever face the viewer finds.
    if (const int width = textWidth(f, item.text); width > 0)
      svg += " textLength=\"" + number(width) + "\" lengthAdjust=\"spacingAndGlyphs\"";
    svg += " xml:space=\"preserve\">";
    escape(svg, item.text);
    svg += "</text>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace render
