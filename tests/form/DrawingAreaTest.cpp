// The band diagram saved as a picture of its own: what the drawing area shows after a press,
// the surface with every visible text over it (title, state, legend, band labels, arrows,
// polarity signs, results), as pixels drawn with the window's glyphs and as an SVG document.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "form/FormFixture.h"
#include "render/Composition.h"

namespace {

using render::Image;

// The drawing area lies at (8, 1) of the window, 481 x 505.
constexpr int AreaLeft = 8, AreaTop = 1, AreaWidth = 481, AreaHeight = 505;

// The baseline below a label's top in the window's faces, as the desktop draws them.
int ascentOf(const form::FontSpec& f) { return f.pixelSize == 27 ? 24 : f.pixelSize == 15 ? 13 : 10; }

struct Case {
  const char* name;
  form::TMenuItem* TForm1::*analysis;
  const char* volts;  // none: equilibrium only
  bool reverse;
};

const Case cases[] = {
    {"pn at equilibrium", &TForm1::D1, nullptr, false},
    {"pn under a forward bias", &TForm1::D1, "0.3", false},
    {"pn under a reverse bias", &TForm1::D1, "2", true},
    {"pn under a reverse bias drawn smaller", &TForm1::D1, "40", true},
    {"metal/p under a forward bias", &TForm1::P2, "0.2", false},
    {"metal/n under a reverse bias", &TForm1::N6, "1", true},
};

class DrawingArea : public FormFixture {
 protected:
  bool pn() const { return form->Image1->Visible(); }
  void choose(form::TMenuItem* TForm1::*analysis) {
    (form.get()->*analysis)->trigger();
    (pn() ? form->N21 : form->N12)->trigger();
  }
  void bias(bool reverse, const char* volts) {
    if (reverse != (form->biasDirection == 0)) form->Button2->click();
    form->Edit6->setText(volts);
    (pn() ? form->Button3 : form->Button5)->click();
  }
  void press(const Case& c) {
    choose(c.analysis);
    (pn() ? form->Button1 : form->Button4)->click();
    if (c.volts) bias(c.reverse, c.volts);
    ASSERT_TRUE(host.messages.empty()) << host.messages.back().text;
  }

  // What the window shows over the drawing area: a label's caption from its corner on the
  // baseline of its face, a result from one pixel inside the edit's frame.
  std::set<std::tuple<int, int, std::string>> shownTexts() const {
    std::set<std::tuple<int, int, std::string>> texts;
    for (const auto& c : form->controls()) {
      if (c->Parent() || c->isHidden() || c->x() >= AreaLeft + AreaWidth) continue;
      const int left = c->x() - AreaLeft, top = c->y() - AreaTop;
      if (c->kind() == form::ControlKind::Label) {
        const std::string& caption = static_cast<const form::TLabel&>(*c).Caption();
        if (!caption.empty()) texts.insert({left, top + ascentOf(c->font()), caption});
      } else if (c->kind() == form::ControlKind::Edit) {
        const std::string& text = static_cast<const form::TEdit&>(*c).text();
        if (!text.empty()) texts.insert({left + 2, top + 14, text});
      }
    }
    return texts;
  }
};

std::string codes(const std::u32string& chars) {
  std::string out;
  for (char32_t c : chars) {
    char code[12];
    std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(c));
    out += code;
  }
  return out;
}

std::string unescape(std::string s) {
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  for (const auto& [entity, text] : entities)
    for (std::size_t at; (at = s.find(entity)) != std::string::npos;) s.replace(at, std::strlen(entity), text);
  return s;
}

std::set<std::tuple<int, int, std::string>> svgTexts(const std::string& svg) {
  static const std::regex text(R"re(<text x="(-?\d+)" y="(-?\d+)"[^>]*xml:space="preserve">([^<]*)</text>)re");
  std::set<std::tuple<int, int, std::string>> texts;
  for (auto m = std::sregex_iterator(svg.begin(), svg.end(), text); m != std::sregex_iterator(); ++m)
    texts.insert({std::stoi((*m)[1]), std::stoi((*m)[2]), unescape((*m)[3])});
  return texts;
}

// The surface's colour paths of the document painted back on white pixels.
Image paintPaths(const std::string& svg) {
  Image image{AreaWidth, AreaHeight, std::vector<std::uint32_t>(AreaWidth * AreaHeight, 0xFFFFFFFFu)};
  // The paths are found by plain search: a regular expression over a path's long d attribute
  // recurses once per character in the standard library and overflows the stack of a
  // sanitized build.
  static const std::string open = "<path fill=\"#", attributes = "\" shape-rendering=\"crispEdges\" d=\"";
  static const std::regex box(R"re(M(\d+) (\d+)h(\d+)v(\d+)h-\3z)re");
  for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
    const std::size_t colourAt = at + open.size();
    if (svg.compare(colourAt + 6, attributes.size(), attributes) != 0) continue;
    const std::uint32_t color = 0xFF000000u | std::stoul(svg.substr(colourAt, 6), nullptr, 16);
    const std::size_t dAt = colourAt + 6 + attributes.size();
    const std::string d = svg.substr(dAt, svg.find('"', dAt) - dAt);
    for (auto b = std::sregex_iterator(d.begin(), d.end(), box); b != std::sregex_iterator(); ++b) {
      const int x = std::stoi((*b)[1]), y = std::stoi((*b)[2]), w = std::stoi((*b)[3]), h = std::stoi((*b)[4]);
      for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) image.pixels[yy * AreaWidth + xx] = color;
    }
  }
  return image;
}

TEST_F(DrawingArea, TheSvgHoldsTheSurfaceAsVectorsAndEveryShownTextInItsPlace) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    press(c);
    const render::Composition area = form->drawingArea();
    const std::string svg = render::composeSvg(area);
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"481\" height=\"505\" viewBox=\"0 0 481 505\">"),
              std::string::npos);
    // Visible texts only, each where the window has it: hidden labels (the band labels of
    // another drawing, the Schottky caption in the pn analysis) leave no trace.
    const auto shown = shownTexts();
    const auto inSvg = svgTexts(svg);
    for (const auto& [x, y, text] : shown)
      if (!inSvg.contains({x, y, text})) ADD_FAILURE() << "not in the document at " << x << "," << y << ": " << text;
    for (const auto& [x, y, text] : inSvg)
      if (!shown.contains({x, y, text})) ADD_FAILURE() << "not shown at " << x << "," << y << ": " << text;
    EXPECT_GE(shown.size(), 20u);
    // The paths are the surface's very pixels, its lines merged into few rectangles.
    const Image painted = paintPaths(svg);
    EXPECT_TRUE(painted == area.surface);
    const Image& surface = area.surface;
    const render::Canvas& picture = form->picture(pn() ? form->Image1 : form->Image3->Visible() ? form->Image3 : form->Image4);
    EXPECT_TRUE(std::equal(surface.pixels.begin(), surface.pixels.end(), picture.data()));
    EXPECT_LT(svg.size(), 30'000u);
  }
}

TEST_F(DrawingArea, ThePngIsTheSurfaceWithEachTextDrawnInItsBoxAndColour) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    press(c);
    const render::Composition area = form->drawingArea();
    const Image png = render::compose(area);
    ASSERT_EQ(png.width, AreaWidth);
    ASSERT_EQ(png.height, AreaHeight);
    std::vector<bool> covered(png.pixels.size());
    for (const render::TextItem& item : area.items) {
      const render::Rect& b = item.box;
      for (int y = std::max(b.top, 0); y < std::min(b.top + b.height, AreaHeight); ++y)
        for (int x = std::max(b.left, 0); x < std::min(b.left + b.width, AreaWidth); ++x) covered[y * AreaWidth + x] = true;
    }
    int changedOutside = 0;
    for (std::size_t i = 0; i < png.pixels.size(); ++i) changedOutside += !covered[i] && png.pixels[i] != area.surface.pixels[i];
    EXPECT_EQ(changedOutside, 0);

    // Every visible label has a box at its place and its ink in it.
    int labels = 0;
    for (const auto& control : form->controls()) {
      if (control->kind() != form::ControlKind::Label || control->Parent() || control->isHidden() ||
          control->x() >= AreaLeft + AreaWidth || static_cast<const form::TLabel&>(*control).Caption().empty())
        continue;
      ++labels;
      const auto item = std::find_if(area.items.begin(), area.items.end(), [&](const render::TextItem& i) {
        return i.box.left == control->x() - AreaLeft && i.box.top == control->y() - AreaTop &&
               i.text == static_cast<const form::TLabel&>(*control).Caption();
      });
      ASSERT_NE(item, area.items.end()) << control->Name();
      const render::Rgb color = control->fontColor();
      const std::uint32_t ink = 0xFF000000u | (color.r << 16) | (color.g << 8) | color.b;
      int inked = 0;
      for (int y = item->box.top; y < item->box.top + item->box.height; ++y)
        for (int x = item->box.left; x < std::min(item->box.left + item->box.width, AreaWidth); ++x)
          inked += png.at(x, y) == ink;
      EXPECT_GT(inked, 3) << control->Name();
      EXPECT_EQ(item->backing, render::Backing::White) << control->Name();
    }
    EXPECT_EQ(static_cast<std::size_t>(labels) + 4, area.items.size());  // and the four result edits

    // Twice the size: each pixel doubled.
    const Image twice = render::compose(area, 2);
    ASSERT_EQ(twice.width, 2 * AreaWidth);
    ASSERT_EQ(twice.height, 2 * AreaHeight);
    int differ = 0;
    for (int y = 0; y < twice.height; ++y)
      for (int x = 0; x < twice.width; ++x) differ += twice.at(x, y) != png.at(x / 2, y / 2);
    EXPECT_EQ(differ, 0);
  }
}

// The glyph table holds every character the drawing area can show: the captions of every label
// over it (shown or not) through presses of the three analyses, their refusals and the note of
// a diagram drawn smaller, and the results in whichever face they are shown.
TEST_F(DrawingArea, TheGlyphsCoverEveryTextTheAreaCanShow) {
  std::map<std::string, std::string> missing;  // text -> what its face lacks
  const auto collect = [&] {
    for (const render::TextItem& item : form->drawingArea().items)
      if (const std::u32string m = render::missingGlyphs(item.face, item.text); !m.empty())
        missing[item.text] = codes(m);
    for (const auto& c : form->controls()) {
      if (c->kind() != form::ControlKind::Label || c->Parent() || c->x() >= AreaLeft + AreaWidth) continue;
      const form::FontSpec& f = c->font();
      const std::string& caption = static_cast<const form::TLabel&>(*c).Caption();
      if (const std::u32string m = render::missingGlyphs({render::Family::Window, f.pixelSize, f.bold}, caption); !m.empty())
        missing[caption] = codes(m);
    }
  };
  // Entries that give exponents both ways, a refusal, and voltages on both sides.
  const char* areas[] = {"0.1", "1e-250", "1e250"};
  const char* densities[] = {"1e15", "1e24", "1e300"};
  for (auto analysis : {&TForm1::D1, &TForm1::P2, &TForm1::N6}) {
    choose(analysis);
    collect();
    for (const char* a : areas) {
      for (const char* d : densities) {
        choose(analysis);
        form->Edit1->setText(a);
        (form->Edit4->isEnabled() ? form->Edit4 : form->Edit5)->setText(d);
        (pn() ? form->Button1 : form->Button4)->click();
        collect();
        for (const char* v : {"0.3", "0.6", "0.9", "5", "300"}) {
          for (bool reverse : {false, true}) {
            bias(reverse, v);
            collect();
          }
        }
      }
    }
  }
  for (const auto& [text, lacking] : missing) ADD_FAILURE() << "\"" << text << "\" lacks" << lacking;
  // Every text a number can take, in both faces a result is shown in.
  for (const render::Face face : {render::Face{}, render::Face{render::Family::Narrow, 8}})
    EXPECT_EQ(render::missingGlyphs(face, "-0123456789.E+ NAN INF"), U"");
  EXPECT_FALSE(host.messages.empty());  // refusals were among the presses
}

}  // namespace
