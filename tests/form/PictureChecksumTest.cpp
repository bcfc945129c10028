// The pictures of the typical roads, as checksums: every build (native, WebAssembly under
// node, the page in the browser) must draw these very pixels. The browser tests hold the same
// numbers.
#include "form/FormFixture.h"

namespace {

// FNV-1a over the picture as a page reads it back: R, G, B, 255 for each pixel, row by row.
std::uint32_t checksum(const render::Canvas& picture) {
  std::uint32_t hash = 2166136261u;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const render::Rgb c = picture.pixel(x, y);
      for (const std::uint8_t byte : {c.r, c.g, c.b, std::uint8_t{255}}) {
        hash ^= byte;
        hash *= 16777619u;
      }
    }
  }
  return hash;
}

using PictureChecksum = FormFixture;

TEST_F(PictureChecksum, TypicalRoadsOfEachAnalysis) {
  const struct {
    const char* name;
    form::TMenuItem* TForm1::*analysis;
    form::TImage* TForm1::*surface;
    std::uint32_t equilibrium, reverse;
  } roads[] = {
      {"pn", &TForm1::D1, &TForm1::Image1, 3581416316u, 2018924998u},
      // metal/p bends down towards the metal; the metal/n press, the third of the run, erases
      // the metal/p geometry first and draws the black lines it took back.
      {"metal/p", &TForm1::P2, &TForm1::Image3, 2499450423u, 3630239025u},
      {"metal/n", &TForm1::N6, &TForm1::Image4, 1409866087u, 941653054u},
  };
  for (const auto& road : roads) {
    const bool pn = road.analysis == &TForm1::D1;
    (form.get()->*road.analysis)->trigger();
    (pn ? form->N21 : form->N12)->trigger();
    (pn ? form->Button1 : form->Button4)->click();
    const std::uint32_t equilibrium = checksum(form->picture(form.get()->*road.surface));
    if (form->biasDirection == 1) form->Button2->click();
    (pn ? form->Button3 : form->Button5)->click();
    const std::uint32_t reverse = checksum(form->picture(form.get()->*road.surface));
    EXPECT_EQ(equilibrium, road.equilibrium) << road.name << " equilibrium";
    EXPECT_EQ(reverse, road.reverse) << road.name << " reverse";
  }
}

// Pictures drawn smaller than their scale, after a press that fitted: the same pixels in
// every build. The page's test of the same presses holds the same numbers.
TEST_F(PictureChecksum, FittedRoads) {
  const struct {
    const char* name;
    form::TMenuItem* TForm1::*analysis;
    form::TImage* TForm1::*surface;
    bool reverseButton;
    const char* first;
    const char* second;
    std::uint32_t picture;
  } roads[] = {
      {"pn 0.1 V reverse, then 5 V", &TForm1::D1, &TForm1::Image1, true, "0.1", "5", 1990901127u},
      {"metal/p 2 V reverse, then 50 V", &TForm1::P2, &TForm1::Image3, true, "2", "50", 2264740023u},
      {"metal/n -50 V under the forward button, then -5 V", &TForm1::N6, &TForm1::Image4, false, "-50", "-5", 3654496756u},
  };
  for (const auto& road : roads) {
    const bool pn = road.analysis == &TForm1::D1;
    (form.get()->*road.analysis)->trigger();
    (pn ? form->N21 : form->N12)->trigger();
    (pn ? form->Button1 : form->Button4)->click();
    if ((form->biasDirection == 0) != road.reverseButton) form->Button2->click();
    for (const char* volts : {road.first, road.second}) {
      form->Edit6->setText(volts);
      (pn ? form->Button3 : form->Button5)->click();
    }
    EXPECT_EQ(checksum(form->picture(form.get()->*road.surface)), road.picture) << road.name;
  }
}

}  // namespace
