#pragma once
// The picture of the drawing area as the window shows it: the surface with the texts that lie
// over it (title, state, legend, band labels and arrows, polarity signs, results), so that a
// saved band diagram is what the student sees, names and numbers included. The window gathers
// what lies where (TForm1::drawingArea); this composes it, as pixels drawn with the window's
// own glyphs or as an SVG document of vectors and text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/Canvas.h"
#include "render/Glyphs.h"

namespace render {

// A picture of pixels, 0xFFRRGGBB, rows top to bottom.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  friend bool operator==(const Image&, const Image&) = default;
};

// The face a text is shown in.
struct Face {
  Family family = Family::Window;
  int pixelSize = 12;
  bool bold = false;
  bool italic = false;  // named in the SVG document; the glyphs have no italic
};

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
};

// What a text lies on: the picture itself, a white box (an opaque label), or an edit's white
// box with its border.
enum class Backing { None, White, EditBox };

struct TextItem {
  Rect box;                  // what it covers, and what its text is clipped to (an edit's
                             // inside its border)
  int x = 0, baseline = 0;   // where the text starts
  std::string text;          // UTF-8
  Face face;
  Rgb color;
  Backing backing = Backing::None;
};

// Coordinates are the picture's (0, 0 its top-left pixel).
struct Composition {
  Image surface;
  std::vector<TextItem> items;  // in stacking order, the lowest first
};

// A text's advance, and the line's ascent and height, in a face as the window measures them.
int textWidth(const Face& face, std::string_view text);
int ascent(const Face& face);
int lineHeight(const Face& face);
// The characters of `text` the face has no glyph for.
std::u32string missingGlyphs(const Face& face, std::string_view text);

// The composition's pixels; at `scale` 2 every pixel is doubled both ways.
Image compose(const Composition& c, int scale = 1);
// The composition as an SVG document of its size: the surface's pixels as rectangles (one path
// per colour, drawn crisp, so that it scales as the very lines of the screen), every text as
// text in the window's faces.
std::string composeSvg(const Composition& c);

// The colour of an edit's border, as the desktop's style outlines it.
inline constexpr Rgb EditBorder{171, 171, 171};

}  // namespace render
