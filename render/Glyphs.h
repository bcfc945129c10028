#pragma once
// The one-bit glyphs of the faces the drawing area's texts are shown in, as the desktop window
// draws them (no antialiasing, full hinting): a table generated once from the fonts by
// tools/make_glyphs.cpp (render/GlyphTable.cpp), so that the picture of the drawing area is
// composed without a font engine, natively and in the browser alike.
#include <cstdint>
#include <span>

namespace render {

// The window face (Mona) and the narrow face of a result too wide for its edit (DejaVu Sans).
enum class Family { Window, Narrow };

struct Glyph {
  char32_t code;
  int advance;       // pixels to the next glyph's origin
  int left, top;     // the bitmap's top-left corner from the origin on the baseline (up positive)
  unsigned width, height;
  unsigned offset;   // of its first row in the table's bits (see glyphBits)
};

struct GlyphFace {
  Family family;
  int pixelSize;
  bool bold;
  int ascent, descent;  // the line's pixels above and below the baseline
  const Glyph* glyphs;  // sorted by code
  int count;
};

std::span<const GlyphFace> glyphFaces();

// The glyph's rows, top to bottom, each (width + 7) / 8 bytes, the leftmost pixel in the high bit.
const std::uint8_t* glyphBits(const Glyph& glyph);

}  // namespace render
