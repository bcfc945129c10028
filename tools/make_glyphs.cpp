// Writes render/GlyphTable.cpp: the one-bit glyphs the band diagram's picture draws its texts
// with, in the faces the desktop window shows them in, so that the pure code (compiled to
// WebAssembly too) draws them without a font engine.
//
//   cmake --build <dir> --target make_glyphs && <dir>/tools/make_glyphs > render/GlyphTable.cpp
//
// The faces are Mona (fonts-mona), the window face, and DejaVu Sans (fonts-dejavu-core), the
// narrow face of a long result, rendered as Qt renders them with full hinting and no
// antialiasing: monochrome, hinted, Mona's own bitmap strike at 12 pixels, and bold made by
// emboldening the regular outline (Mona has no bold, and Qt synthesises it so).
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char* const MonaPath = "/usr/share/fonts/truetype/mona/mona.ttf";
const char* const DejaVuPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Every text the drawing area shows in the window face: the captions of the labels over the
// picture in every analysis, the note of a fitted diagram, the result edits' word for a side
// with no depletion layer; with all of printable ASCII for the numbers and units. A caption
// that gains a character needs it here (the glyph coverage test names it).
const char* const WindowTexts[] = {
    "[  ｐｎ 接合ダイオードのエネルギーバンド図の変化  ]  ",
    "[ ショットキーダイオードのエネルギーバンド図の変化 ]",
    "現在の状態 ：準備状態熱平衡状態電圧印加中",
    "黒線は電圧印加前赤線は電圧印加後青線は ｐｎ 接合部青線は接触部分を示しています",
    "ｎ 形半導体側ｐ 形半導体側金属側空乏層幅全空乏層幅静電容量",
    "仕事関数 ： 金属φm＞半導体φs仕事関数 ： 金属φm＜半導体φs",
    "※ 縮小表示 ： 電圧による移動 50%、空乏層幅 1.5%1%未満",
    " 形成されません",
};

struct FaceSize {
  const char* name;     // the table's name for it
  const char* path;
  bool narrow;          // the narrow result face
  int pixelSize;
  bool bold;
  std::u32string chars;
};

std::u32string decode(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t code = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out += code;
    i += n;
  }
  return out;
}

std::u32string sorted(const std::u32string& chars) {
  const std::set<char32_t> set(chars.begin(), chars.end());
  return {set.begin(), set.end()};
}

FT_Face open(FT_Library library, const char* path) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, path, 0, &face) != 0) {
    std::fprintf(stderr, "make_glyphs: cannot open %s\n", path);
    std::exit(1);
  }
  return face;
}

}  // namespace

int main(int argc, char** argv) {
  const char* mona = argc > 1 ? argv[1] : MonaPath;
  const char* dejavu = argc > 2 ? argv[2] : DejaVuPath;

  std::u32string window;
  for (char32_t c = 0x20; c < 0x7F; ++c) window += c;
  for (const char* text : WindowTexts) window += decode(text);
  const FaceSize sizes[] = {
      {"window 12", mona, false, 12, false, sorted(window)},
      // The band labels and their arrows.
      {"window 15 bold", mona, false, 15, true, sorted(decode("EcvFpnm↓↑"))},
      // The polarity signs.
      {"window 27", mona, false, 27, false, sorted(decode("(+-)"))},
      {"narrow 8", dejavu, true, 8, false, sorted(decode("0123456789.+-EINAF "))},
  };

  FT_Library library;
  FT_Init_FreeType(&library);
  std::vector<unsigned char> bits;
  std::string glyphs, faces;
  int glyphCount = 0;
  for (const FaceSize& wanted : sizes) {
    FT_Face face = open(library, wanted.path);
    FT_Set_Pixel_Sizes(face, 0, wanted.pixelSize);
    // The line's ascent and descent as Qt takes them: for a face with bitmap strikes, the
    // outline's size metrics, and at a strike's own size the font's line metrics scaled and
    // rounded, as the strike was drawn for; for a face without, the Windows metrics scaled and
    // rounded.
    const bool strike = [&] {
      for (int i = 0; i < face->num_fixed_sizes; ++i)
        if (face->available_sizes[i].y_ppem >> 6 == wanted.pixelSize) return true;
      return false;
    }();
    int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    int descent = static_cast<int>(-face->size->metrics.descender >> 6);
    const auto scaled = [&](int units) {
      return static_cast<int>(std::lround(static_cast<double>(units) * wanted.pixelSize / face->units_per_EM));
    };
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (strike) {
      ascent = scaled(face->ascender);
      descent = scaled(-face->descender);
    } else if (face->num_fixed_sizes == 0 && os2 && (os2->usWinAscent || os2->usWinDescent)) {
      ascent = scaled(os2->usWinAscent);
      descent = scaled(os2->usWinDescent);
    }
    const int first = glyphCount;
    for (char32_t code : wanted.chars) {
      const FT_UInt index = FT_Get_Char_Index(face, code);
      if (index == 0) {
        std::fprintf(stderr, "make_glyphs: %s has no U+%04X\n", wanted.path, static_cast<unsigned>(code));
        return 1;
      }
      if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0) return 1;
      FT_GlyphSlot slot = face->glyph;
      if (wanted.bold) FT_GlyphSlot_Embolden(slot);
      if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return 1;
      const FT_Bitmap& b = slot->bitmap;
      const int rowBytes = (static_cast<int>(b.width) + 7) / 8;
      const std::size_t offset = bits.size();
      for (unsigned y = 0; y < b.rows; ++y) {
        const unsigned char* row = b.buffer + static_cast<std::ptrdiff_t>(y) * b.pitch;
        bits.insert(bits.end(), row, row + rowBytes);
      }
      char line[160];
      std::snprintf(line, sizeof line, "    {0x%04X, %ld, %d, %d, %u, %u, %zu},\n", static_cast<unsigned>(code),
                    (slot->advance.x + 32) >> 6, slot->bitmap_left, slot->bitmap_top, b.width, b.rows, offset);
      glyphs += line;
      ++glyphCount;
    }
    char line[200];
    std::snprintf(line, sizeof line, "    {%s, %d, %s, %d, %d, glyphs + %d, %d},  // %s\n",
                  wanted.narrow ? "Family::Narrow" : "Family::Window", wanted.pixelSize, wanted.bold ? "true" : "false",
                  ascent, descent, first, glyphCount - first, wanted.name);
    faces += line;
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);

  std::printf(
      "// Generated by tools/make_glyphs.cpp from Mona (fonts-mona) and DejaVu Sans (fonts-dejavu-core);\n"
      "// do not edit. Regenerate:\n"
      "//   cmake --build <dir> --target make_glyphs && <dir>/tools/make_glyphs > render/GlyphTable.cpp\n"
      "#include \"render/Glyphs.h\"\n\n"
      "namespace render {\n\nnamespace {\n\n"
      "// Rows top to bottom, each padded to whole bytes, the leftmost pixel in the high bit.\n"
      "const std::uint8_t bits[] = {");
  for (std::size_t i = 0; i < bits.size(); ++i)
    std::printf("%s0x%02X,", i % 16 == 0 ? "\n    " : " ", bits[i]);
  std::printf("\n};\n\n// code, advance, left, top (above the baseline), width, height, first byte\n");
  std::printf("const Glyph glyphs[] = {\n%s};\n\n", glyphs.c_str());
  std::printf("// family, pixel size, bold, ascent, descent, glyphs (by code), count\n");
  std::printf("const GlyphFace faces[] = {\n%s};\n\n}  // namespace\n\n", faces.c_str());
  std::printf(
      "std::span<const GlyphFace> glyphFaces() { return faces; }\n\n"
      "const std::uint8_t* glyphBits(const Glyph& glyph) { return bits + glyph.offset; }\n\n"
      "}  // namespace render\n");
}
