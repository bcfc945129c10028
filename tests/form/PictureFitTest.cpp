// The band diagrams as a teacher checks them: they bend the way the potential of the teaching
// page says, stay inside their frame and off every caption and result whatever the voltage,
// and keep the black equilibrium lines whole through any run of presses.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "form/FormFixture.h"
#include "plot/Plots.h"

namespace {

using render::Black;
using render::Red;
using render::Rgb;
using render::White;

struct Analysis {
  const char* name;
  form::TMenuItem* TForm1::*menu;
  form::TImage* TForm1::*image;
  plot::Analysis page;
};

const Analysis analyses[] = {
    {"pn", &TForm1::D1, &TForm1::Image1, plot::Analysis::Pn},
    {"metal/p", &TForm1::P2, &TForm1::Image3, plot::Analysis::MetalP},
    {"metal/n", &TForm1::N6, &TForm1::Image4, plot::Analysis::MetalN},
};

bool isPn(const Analysis& a) { return a.page == plot::Analysis::Pn; }

class PictureFit : public FormFixture {
 protected:
  // The analysis with its default parameters, at equilibrium.
  void start(const Analysis& a) {
    (form.get()->*a.menu)->trigger();
    (isPn(a) ? form->N21 : form->N12)->trigger();
    equilibrium(a);
  }
  void equilibrium(const Analysis& a) { (isPn(a) ? form->Button1 : form->Button4)->click(); }
  // A voltage typed with the bias button in the given state.
  void apply(const Analysis& a, bool reverseButton, const std::string& volts) {
    if (reverseButton != (form->biasDirection == 0)) form->Button2->click();
    form->Edit6->setText(volts);
    (isPn(a) ? form->Button3 : form->Button5)->click();
  }
  const render::Canvas& pic(const Analysis& a) const { return form->picture(form.get()->*a.image); }

  // Where the window lays a fixed caption, legend, result or sign over the picture, in the
  // picture's pixels (it sits at 8, 1 of the window).
  std::vector<form::Bounds> fixedOverPicture() const {
    const std::vector<const form::TControl*> moving = {
        form->Label5,  form->Label6,  form->Label25, form->Label26, form->Label31, form->Label32,
        form->Label38, form->Label40, form->Label41, form->Label42, form->Label43, form->Label44};
    std::vector<form::Bounds> out;
    for (const auto& c : form->controls()) {
      if (c->Parent() || !c->Visible()) continue;
      if (c->kind() == form::ControlKind::Image || c->kind() == form::ControlKind::Shape) continue;
      if (std::find(moving.begin(), moving.end(), c.get()) != moving.end()) continue;
      const form::Bounds& b = c->bounds();
      if (b.left >= 489 || b.top >= 506) continue;
      out.push_back({b.left - 8, b.top - 1, b.width, b.height});
    }
    return out;
  }

  // The frame is whole, no red line runs under a fixed caption or result, and every shown
  // band label or arrow lies on the picture and clear of them.
  void expectWhole(const Analysis& a) const {
    const render::Canvas& c = pic(a);
    for (int x = 0; x < c.width(); ++x) {
      ASSERT_EQ(c.pixel(x, 0), Black) << "top frame at " << x;
      ASSERT_EQ(c.pixel(x, c.height() - 1), Black) << "bottom frame at " << x;
    }
    for (int y = 0; y < c.height(); ++y) {
      ASSERT_EQ(c.pixel(0, y), Black) << "left frame at " << y;
      ASSERT_EQ(c.pixel(c.width() - 1, y), Black) << "right frame at " << y;
    }
    const std::vector<form::Bounds> fixed = fixedOverPicture();
    for (const form::Bounds& b : fixed)
      for (int y = b.top; y < b.top + b.height; ++y)
        for (int x = b.left; x < b.left + b.width; ++x)
          ASSERT_NE(c.pixel(x, y), Red) << "red under a caption at " << x << ", " << y;
    for (const form::TLabel* l : {form->Label5, form->Label6, form->Label25, form->Label26,
                                  form->Label31, form->Label32, form->Label38, form->Label40,
                                  form->Label41, form->Label42, form->Label43, form->Label44}) {
      if (!l->Visible()) continue;
      const form::Bounds s{l->x() - 8, l->y() - 1, l->width(), l->height()};
      EXPECT_GE(s.top, 0) << l->Name();
      EXPECT_LE(s.top + s.height, c.height()) << l->Name();
      for (const form::Bounds& b : fixed) {
        const bool apart = s.left + s.width <= b.left || b.left + b.width <= s.left ||
                           s.top + s.height <= b.top || b.top + b.height <= s.top;
        EXPECT_TRUE(apart) << l->Name() << " over a caption at " << b.left + 8 << ", " << b.top + 1;
      }
    }
  }
};

// Every pixel the same, but where the dotted reference of a Schottky contact (never erased)
// may keep the end of an earlier, longer one.
void expectSamePicture(const Analysis& a, const render::Canvas& got, const render::Canvas& want) {
  const int reference = a.page == plot::Analysis::MetalP ? 199 : a.page == plot::Analysis::MetalN ? 100 : -1;
  int differing = 0;
  for (int y = 0; y < got.height(); ++y)
    for (int x = 0; x < got.width(); ++x)
      if (y != reference && !(got.pixel(x, y) == want.pixel(x, y))) ++differing;
  EXPECT_EQ(differing, 0);
}

// The topmost pixel of `colour` in column x: the conduction-band edge where it lies highest.
int topmost(const render::Canvas& c, int x, Rgb colour) {
  for (int y = 1; y < c.height() - 1; ++y)
    if (c.pixel(x, y) == colour) return y;
  return -1;
}

TEST_F(PictureFit, BandsBendAsThePotentialOfTheTeachingPage) {
  // Two columns of each diagram, the first nearer the metal or the n side, and where they
  // lie on the teaching page's axis. Electrons sit lower where the potential is higher, so
  // the drawn band edge must lie lower (larger Y) on the side of higher potential.
  const struct {
    const Analysis& analysis;
    int column1, column2;
    double x1, x2;  // m
  } cases[] = {
      {analyses[0], 100, 380, -1e-5, 1e-5},   // n and p neutral regions
      {analyses[1], 199, 380, 1e-12, 1e-5},   // the bend's first block at the contact, p deep inside
      {analyses[2], 279, 100, -1e-12, -1e-5}, // n side at the contact and deep inside
  };
  for (const auto& c : cases) {
    for (const std::optional<double> voltage : {std::optional<double>{}, std::optional<double>{-2.0}}) {
      SCOPED_TRACE(std::string(c.analysis.name) + (voltage ? " at -2 V" : " at equilibrium"));
      FormFixture::SetUp();
      host.messages.clear();
      start(c.analysis);
      if (voltage) apply(c.analysis, true, "2");
      ASSERT_TRUE(messages().empty());
      const Rgb colour = voltage ? Red : Black;
      const int y1 = topmost(pic(c.analysis), c.column1, colour);
      const int y2 = topmost(pic(c.analysis), c.column2, colour);
      ASSERT_GT(y1, 0);
      ASSERT_GT(y2, 0);

      plot::Snapshot s;
      s.analysis = c.analysis.page;
      s.device.area = form->area;
      s.device.relativePermittivity = form->relativePermittivity;
      s.device.diffusionPotential = form->diffusionPotential;
      s.device.donorDensity = form->donorDensity;
      s.device.acceptorDensity = form->acceptorDensity;
      s.signedVoltage = voltage;
      const double rise = plot::depletionAt(s, voltage, c.x1).potential -
                          plot::depletionAt(s, voltage, c.x2).potential;
      ASSERT_NE(rise, 0);
      EXPECT_EQ(y1 > y2, rise > 0) << "Y " << y1 << " and " << y2 << ", potential rise " << rise;
      // At equilibrium the drawn bending is Vd x 100 px (within the wide pen's corner where
      // the steep bend meets the contact).
      if (!voltage) {
        EXPECT_NEAR(std::abs(y1 - y2), form->potentialShiftPixels, 2);
      }
    }
  }
}

TEST_F(PictureFit, AnyReverseBiasStaysInsideTheFrameAndOffTheCaptions) {
  const struct {
    const char* volts;
    bool reverseButton;
    bool compressed;
  } presses[] = {
      {"0.5", true, false}, {"5", true, true},   {"0.1", false, false}, {"-50", false, true},
      {"50", true, true},   {"-0.5", false, false}, {"-5", false, true},  {"0.59", false, false},
  };
  for (const Analysis& a : analyses) {
    SCOPED_TRACE(a.name);
    FormFixture::SetUp();
    host.messages.clear();
    start(a);
    expectWhole(a);
    for (const auto& p : presses) {
      SCOPED_TRACE(std::string(p.volts) + (p.reverseButton ? " with 逆バイアス" : " with 順バイアス"));
      apply(a, p.reverseButton, p.volts);
      ASSERT_TRUE(messages().empty());
      EXPECT_EQ(form->Label7->text(), "電圧印加中");
      EXPECT_EQ(form->Memo3->lines().size(), 10u);
      expectWhole(a);
      EXPECT_EQ(shown(form->Label45), p.compressed);
      if (p.compressed) {
        EXPECT_TRUE(form->Label45->text().starts_with("※ 縮小表示 ：")) << form->Label45->text();
      }

      // The same press on a fresh window draws the same picture: nothing of the earlier,
      // fitted diagrams is left, and the black lines under them are whole.
      TestHost freshHost;
      TForm1 fresh(freshHost, TForm1::Splash::Skip);
      (fresh.*a.menu)->trigger();
      (isPn(a) ? fresh.N21 : fresh.N12)->trigger();
      (isPn(a) ? fresh.Button1 : fresh.Button4)->click();
      if (p.reverseButton) fresh.Button2->click();
      fresh.Edit6->setText(p.volts);
      (isPn(a) ? fresh.Button3 : fresh.Button5)->click();
      expectSamePicture(a, pic(a), fresh.picture(fresh.*a.image));
    }
  }
}

TEST_F(PictureFit, NewParametersBetweenPressesLoseNoEquilibriumLine) {
  // Equilibrium, a voltage, new parameters, equilibrium, a voltage: the second press erases
  // the first one's geometry over the new black diagram, which must come back whole.
  for (const Analysis& a : analyses) {
    for (const char* newVd : {"0.3", "0.9"}) {
      SCOPED_TRACE(std::string(a.name) + " Vd " + newVd);
      FormFixture::SetUp();
      host.messages.clear();
      start(a);
      apply(a, true, "0.5");
      form->Edit3->setText(newVd);
      (isPn(a) ? form->Edit4 : form->Edit5)->setText("3e16");
      equilibrium(a);
      apply(a, true, "0.2");
      expectWhole(a);

      TestHost freshHost;
      TForm1 fresh(freshHost, TForm1::Splash::Skip);
      (fresh.*a.menu)->trigger();
      (isPn(a) ? fresh.N21 : fresh.N12)->trigger();
      fresh.Edit3->setText(newVd);
      (isPn(a) ? fresh.Edit4 : fresh.Edit5)->setText("3e16");
      (isPn(a) ? fresh.Button1 : fresh.Button4)->click();
      fresh.Button2->click();
      fresh.Edit6->setText("0.2");
      (isPn(a) ? fresh.Button3 : fresh.Button5)->click();
      expectSamePicture(a, pic(a), fresh.picture(fresh.*a.image));
    }
  }
}

}  // namespace
