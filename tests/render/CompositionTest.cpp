// Composing a picture with texts over it: backings and texts in stacking order, each text kept
// to its box, and the same composition as an SVG document of rectangles and text.
#include "render/Composition.h"

#include <gtest/gtest.h>

namespace render {
namespace {

constexpr std::uint32_t W = 0xFFFFFFFFu, K = 0xFF000000u, R = 0xFFFF0000u;

// A 40 x 20 white surface with a black column at x = 5 and a red run of three on rows 3 and 4.
Image surface() {
  Image s{40, 20, std::vector<std::uint32_t>(40 * 20, W)};
  for (int y = 0; y < 20; ++y) s.pixels[y * 40 + 5] = K;
  for (int y = 3; y < 5; ++y)
    for (int x = 10; x < 13; ++x) s.pixels[y * 40 + x] = R;
  return s;
}

TEST(Composition, BackingsAndTextsStackInOrderEachKeptToItsBox) {
  Composition c{surface(), {}};
  // A label on white whose text runs past its box, and an edit over part of it.
  c.items.push_back({{2, 2, 20, 12}, 2, 12, "EEEEEE", Face{}, Black, Backing::White});
  c.items.push_back({{16, 6, 20, 12}, 19, 18, "1", Face{}, Red, Backing::EditBox});
  const Image out = compose(c);
  int labelInk = 0, editInk = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      const std::uint32_t p = out.at(x, y);
      const bool inLabel = x >= 2 && x < 22 && y >= 2 && y < 14;
      const bool inEdit = x >= 16 && x < 36 && y >= 6 && y < 18;
      const bool editBorder = inEdit && (x == 16 || x == 35 || y == 6 || y == 17);
      if (editBorder) {
        EXPECT_EQ(p, 0xFFABABABu) << x << "," << y;
      } else if (inEdit) {
        EXPECT_TRUE(p == W || p == R) << x << "," << y;  // the label's text does not show through
        editInk += p == R;
      } else if (inLabel) {
        EXPECT_TRUE(p == W || p == K) << x << "," << y;  // the red run is covered
        labelInk += p == K && x != 5;
      } else {
        EXPECT_EQ(p, c.surface.at(x, y)) << x << "," << y;
      }
    }
  }
  EXPECT_GT(labelInk, 10);
  EXPECT_GT(editInk, 3);
  EXPECT_EQ(textWidth(Face{}, "EEEEEE"), 6 * textWidth(Face{}, "E"));
  EXPECT_GT(textWidth(Face{}, "E"), 3);
}

TEST(Composition, TheSvgHasTheSurfaceAsRectanglesAndTheTextsAsText) {
  Composition c{surface(), {}};
  c.items.push_back({{2, 2, 30, 16}, 2, 15, "a<b>&\"c\xff", Face{Family::Window, 15, true}, Red, Backing::White});
  c.items.push_back({{1, 1, 30, 12}, 4, 12, "", Face{}, Black, Backing::EditBox});
  const std::string svg = composeSvg(c);
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\" viewBox=\"0 0 40 20\">\n"
                      "<rect width=\"40\" height=\"20\" fill=\"#ffffff\"/>\n",
                      0),
            0u);
  // One path per colour; the column is one rectangle, the two rows of the run another.
  EXPECT_NE(svg.find("<path fill=\"#000000\" shape-rendering=\"crispEdges\" d=\"M5 0h1v20h-1z\"/>\n"), std::string::npos);
  EXPECT_NE(svg.find("<path fill=\"#ff0000\" shape-rendering=\"crispEdges\" d=\"M10 3h3v2h-3z\"/>\n"), std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"2\" y=\"2\" width=\"30\" height=\"16\" fill=\"#ffffff\""), std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"1.5\" y=\"1.5\" width=\"29\" height=\"11\" fill=\"#ffffff\" stroke=\"#ababab\""),
            std::string::npos);
  const std::size_t text = svg.find("<text x=\"2\" y=\"15\" font-family=\"'MS PGothic', Mona, IPAPGothic, sans-serif\" "
                                    "font-size=\"15px\" font-weight=\"bold\" fill=\"#ff0000\"");
  ASSERT_NE(text, std::string::npos) << svg;
  // Escaped, and a byte that is no UTF-8 stands as the replacement character.
  EXPECT_NE(svg.find("xml:space=\"preserve\">a&lt;b&gt;&amp;&quot;c\xEF\xBF\xBD</text>", text), std::string::npos);
  EXPECT_EQ(svg.find("<text", text + 1), std::string::npos);  // an empty edit has no text
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

}  // namespace
}  // namespace render
