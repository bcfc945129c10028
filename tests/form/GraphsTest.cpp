// The window of the working and the plots: opened from the 表示 menu, it follows every
// successful press of the analysis on show, says plainly when there is nothing yet, and hands
// every export to the host.
#include "form/FormFixture.h"
#include "form/Graphs.h"
#include "plot/Pages.h"
#include "support/ShownText.h"

#include <algorithm>

namespace {

class Graphs : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    graphs = std::make_unique<TForm3>(host);
    Form3 = graphs.get();
  }
  void TearDown() override {
    Form3 = nullptr;
    graphs.reset();
    FormFixture::TearDown();
  }
  std::unique_ptr<TForm3> graphs;
};

TEST_F(Graphs, OpensFromTheMenuAndSaysWhenThereIsNothingYet) {
  form->G1->trigger();
  EXPECT_TRUE(graphs->isVisible());
  EXPECT_FALSE(graphs->snapshot().has_value());
  EXPECT_TRUE(graphs->Label1->Caption().starts_with("まだ計算されていません。"));
  EXPECT_FALSE(graphs->Memo1->Visible());
  EXPECT_FALSE(graphs->SaveCsvButton->isEnabled());
  const std::uint64_t raises = graphs->raiseCount();
  form->G1->trigger();  // shown once, brought to the front
  EXPECT_EQ(graphs->raiseCount(), raises + 1);
}

TEST_F(Graphs, FollowsEachPressOfTheAnalysisOnShow) {
  form->G1->trigger();
  form->N21->trigger();
  form->Button1->click();
  ASSERT_TRUE(graphs->snapshot().has_value());
  EXPECT_EQ(graphs->snapshot()->analysis, plot::Analysis::Pn);
  EXPECT_FALSE(graphs->snapshot()->signedVoltage.has_value());
  EXPECT_EQ(graphs->snapshot()->device.donorDensity, form->donorDensity);
  EXPECT_TRUE(graphs->Memo1->Visible());
  EXPECT_FALSE(graphs->Memo1->lines().empty());

  form->Button2->click();  // reverse
  form->Button3->click();
  ASSERT_TRUE(graphs->snapshot()->signedVoltage.has_value());
  EXPECT_EQ(*graphs->snapshot()->signedVoltage, -0.1);

  form->Edit3->setText("1.5");  // a refused press leaves the pages as they were, and says so
  const std::string before = graphs->Label1->Caption();
  form->Button1->click();
  EXPECT_EQ(graphs->snapshot()->device.diffusionPotential, 0.6);
  EXPECT_EQ(graphs->Label1->Caption(), before + "　※ 直前の計算は受け付けられず、前回の結果です");
  form->Edit3->setText("abc");  // so does one that stops at an entry that is no number
  form->Button1->click();
  EXPECT_EQ(graphs->Label1->Caption(), before + "　※ 直前の計算は受け付けられず、前回の結果です");
  form->Edit3->setText("0.6");
  form->Button1->click();
  EXPECT_EQ(graphs->Label1->Caption(), "ｐｎ 接合　熱平衡状態");

  form->P2->trigger();  // another analysis: nothing computed for it yet
  EXPECT_FALSE(graphs->snapshot().has_value());
  form->N12->trigger();
  form->Button4->click();
  EXPECT_EQ(graphs->snapshot()->analysis, plot::Analysis::MetalP);
}

TEST_F(Graphs, PagesShowTheirPlotsAndExportGoesToTheHost) {
  form->N21->trigger();
  form->Button1->click();
  form->Button3->click();
  form->G1->trigger();  // opened after the presses: it shows the last one
  graphs->CopyButton->click();
  EXPECT_EQ(host.copied, graphs->Memo1->text());

  const struct {
    form::TButton* TForm3::*page;
    const char* name;
    const char* title;
  } pages[] = {
      {&TForm3::PageButton2, "pn-c-v-V0.1", "C–V 特性"},
      {&TForm3::PageButton3, "pn-inverse-square-V0.1", "1/C²–V 特性"},
      {&TForm3::PageButton4, "pn-depletion-V0.1", "空乏層内の電荷・電界・電位"},
  };
  for (const auto& p : pages) {
    (graphs.get()->*p.page)->click();
    // The page on show is the one button pressed in, and it still answers a click.
    for (form::TButton* b : {graphs->PageButton1, graphs->PageButton2, graphs->PageButton3, graphs->PageButton4}) {
      EXPECT_EQ(b->isDown(), b == graphs.get()->*p.page) << p.name << " " << b->Name();
      EXPECT_TRUE(b->isEnabled()) << p.name << " " << b->Name();
    }
    EXPECT_TRUE(graphs->Svg1->Visible());
    EXPECT_NE(graphs->Svg1->document().find(p.title), std::string::npos) << p.name;
    host.saved.clear();
    graphs->SaveSvgButton->click();
    graphs->SavePngButton->click();
    ASSERT_EQ(host.saved.size(), 2u);
    EXPECT_EQ(host.saved[0].first, std::string(p.name) + ".svg");
    EXPECT_EQ(host.saved[0].second, graphs->Svg1->document());
    EXPECT_EQ(host.saved[1].first, std::string(p.name) + ".png");
  }
  graphs->PageButton2->click();
  host.saved.clear();
  graphs->SaveCsvButton->click();
  graphs->DiagramPngButton->click();
  graphs->DiagramSvgButton->click();
  ASSERT_EQ(host.saved.size(), 3u);
  EXPECT_EQ(host.saved[0].first, "pn-c-v-V0.1.csv");  // named after the voltage of the press shown
  // The band diagram as the drawing area shows it: pixels with the labels, and a vector document.
  EXPECT_EQ(host.saved[1], (std::pair<std::string, std::string>{"pn-band-V0.1.png", "481x505 pixels"}));
  ASSERT_EQ(host.images.size(), 1u);
  EXPECT_TRUE(host.images[0] == render::compose(form->drawingArea()));
  EXPECT_EQ(host.saved[2].first, "pn-band-V0.1.svg");
  EXPECT_EQ(host.saved[2].second, render::composeSvg(form->drawingArea()));

  // Every page saves its numbers as CSV: the working's values, the sweep, the profile.
  const struct {
    form::TButton* TForm3::*page;
    const char* name;
    const char* header;
  } tables[] = {
      {&TForm3::PageButton1, "pn-working-V0.1.csv", "quantity,value\n"},
      {&TForm3::PageButton3, "pn-c-v-V0.1.csv", "V [V],C [F],1/C^2 [F^-2],W [m]\n"},
      {&TForm3::PageButton4, "pn-depletion-V0.1.csv", "V [V],x [m],rho [C/m^3],E [V/m],phi [V]\n"},
  };
  for (const auto& t : tables) {
    (graphs.get()->*t.page)->click();
    EXPECT_TRUE(graphs->SaveCsvButton->Visible()) << t.name;
    host.saved.clear();
    graphs->SaveCsvButton->click();
    ASSERT_EQ(host.saved.size(), 1u) << t.name;
    EXPECT_EQ(host.saved[0].first, t.name);
    EXPECT_TRUE(host.saved[0].second.starts_with(t.header)) << host.saved[0].second.substr(0, 80);
  }
}

// The window says what a save or copy did: the file's name once written, nothing after a
// cancelled dialog, and a copy that did not reach the clipboard with what to do instead. A new
// page or press takes the word away.
TEST_F(Graphs, SaysWhatWasSavedOrCopied) {
  form->N21->trigger();
  form->Button1->click();
  form->G1->trigger();
  EXPECT_EQ(graphs->Label2->Caption(), "");
  graphs->CopyButton->click();
  EXPECT_TRUE(graphs->Label2->Caption().starts_with("コピーしました")) << graphs->Label2->Caption();
  host.clipboardWorks = false;
  graphs->CopyButton->click();
  EXPECT_TRUE(graphs->Label2->Caption().starts_with("コピーできませんでした")) << graphs->Label2->Caption();

  graphs->SaveCsvButton->click();
  EXPECT_EQ(graphs->Label2->Caption(), "pn-working-V0.csv を保存しました");
  graphs->PageButton2->click();
  EXPECT_EQ(graphs->Label2->Caption(), "");
  host.cancelSaving = true;
  graphs->SaveSvgButton->click();
  EXPECT_EQ(graphs->Label2->Caption(), "");
  host.cancelSaving = false;
  graphs->SavePngButton->click();
  EXPECT_EQ(graphs->Label2->Caption(), "pn-c-v-V0.png を保存しました");
  form->Button1->click();
  EXPECT_EQ(graphs->Label2->Caption(), "");
}

// Whether two controls' rectangles share a pixel.
bool overlap(const form::Bounds& a, const form::Bounds& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;
}

// The width an attribute of the SVG root gives, e.g. 560 for width="560".
int svgAttribute(const std::string& svg, const std::string& name) {
  const std::size_t at = svg.find(" " + name + "=\"");
  return at == std::string::npos ? -1 : std::stoi(svg.substr(at + name.size() + 3));
}

// Given any size, smaller than the least or as large as a maximised window, the window lays
// itself out: the plot or the working fills what the two button rows below leave, the rows
// keep to the bottom, the close button to the right, and no control on show covers another
// or leaves the window. The plot is drawn anew at its new size.
TEST_F(Graphs, LaysItselfOutForItsSizeWithThePlotFollowing) {
  form->N21->trigger();
  form->Button1->click();
  form->G1->trigger();
  const struct {
    int width, height;      // as the skin reports it
    int shownW, shownH;     // as the window takes it
  } sizes[] = {{600, 523, 600, 523}, {300, 200, 600, 523}, {1920, 1160, 1920, 1160}, {601, 900, 601, 900},
               {1400, 523, 1400, 523}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    graphs->resized(size.width, size.height);
    ASSERT_EQ(graphs->ClientWidth(), size.shownW);
    ASSERT_EQ(graphs->ClientHeight(), size.shownH);
    for (form::TButton* page : {graphs->PageButton1, graphs->PageButton2}) {
      page->click();
      const form::Bounds& shown = page == graphs->PageButton1 ? graphs->Memo1->bounds() : graphs->Svg1->bounds();
      EXPECT_EQ(shown.top, 60);
      // The line of what was saved, then two rows of 25 and their gaps below.
      EXPECT_EQ(shown.top + shown.height, size.shownH - 83);
      EXPECT_EQ(shown.width, size.shownW - (page == graphs->PageButton1 ? 16 : 40));
      EXPECT_GE(graphs->Svg1->height(), 380);
      EXPECT_GE(graphs->Svg1->width(), 560);
      EXPECT_EQ(graphs->CloseButton->y() + graphs->CloseButton->height(), size.shownH - 7);
      EXPECT_EQ(graphs->CloseButton->x() + graphs->CloseButton->width(), size.shownW - 8);
      EXPECT_EQ(graphs->DiagramPngButton->y(), graphs->CloseButton->y());
      EXPECT_EQ(graphs->SaveCsvButton->y() + graphs->SaveCsvButton->height() + 6, graphs->CloseButton->y());
      EXPECT_EQ(graphs->DoublePngCheckBox->y(), graphs->SaveCsvButton->y());
      std::vector<const form::TControl*> onShow;
      for (const auto& c : graphs->controls())
        if (c->Visible()) onShow.push_back(c.get());
      for (std::size_t i = 0; i < onShow.size(); ++i) {
        const form::Bounds& b = onShow[i]->bounds();
        EXPECT_TRUE(b.left >= 0 && b.top >= 0 && b.left + b.width <= size.shownW && b.top + b.height <= size.shownH)
            << onShow[i]->Name();
        for (std::size_t j = i + 1; j < onShow.size(); ++j)
          EXPECT_FALSE(overlap(b, onShow[j]->bounds())) << onShow[i]->Name() << " and " << onShow[j]->Name();
      }
    }
    // The plot's document is of the plot's size, and so is what an export draws from.
    graphs->PageButton4->click();
    EXPECT_EQ(svgAttribute(graphs->Svg1->document(), "width"), graphs->Svg1->width());
    EXPECT_EQ(svgAttribute(graphs->Svg1->document(), "height"), graphs->Svg1->height());
  }
  // A plot page resized while on show is drawn anew at once.
  graphs->PageButton2->click();
  graphs->resized(700, 600);
  EXPECT_EQ(svgAttribute(graphs->Svg1->document(), "width"), 660);
  EXPECT_EQ(svgAttribute(graphs->Svg1->document(), "height"), 457);
}

// The page's PNG is saved at the size shown, or at twice it while the check box is on.
TEST_F(Graphs, ThePagesPngIsTwiceTheSizeWhileTheBoxIsChecked) {
  // A setting, not a result: it can be chosen before anything is computed.
  EXPECT_TRUE(graphs->DoublePngCheckBox->isEnabled());
  EXPECT_FALSE(graphs->DoublePngCheckBox->Checked());
  form->N21->trigger();
  form->Button1->click();
  form->G1->trigger();
  graphs->PageButton2->click();
  graphs->SavePngButton->click();
  graphs->DoublePngCheckBox->click();
  graphs->SavePngButton->click();
  graphs->PageButton3->click();  // the choice holds from page to page
  graphs->SavePngButton->click();
  graphs->DoublePngCheckBox->click();
  graphs->SavePngButton->click();
  EXPECT_EQ(host.pictureScales, (std::vector<int>{1, 2, 2, 1}));
  // The band diagram's PNG follows the same choice.
  graphs->DiagramPngButton->click();
  graphs->DoublePngCheckBox->click();
  graphs->DiagramPngButton->click();
  ASSERT_EQ(host.images.size(), 2u);
  EXPECT_EQ(std::make_pair(host.images[0].width, host.images[0].height), std::make_pair(481, 505));
  EXPECT_EQ(std::make_pair(host.images[1].width, host.images[1].height), std::make_pair(962, 1010));
}

// Tab reads the window as the eye does: row by row, left to right, every control on show
// that takes the focus once.
TEST_F(Graphs, TabGoesRowByRowLeftToRight) {
  form->N21->trigger();
  form->Button1->click();
  form->G1->trigger();
  for (const int height : {523, 900}) {
    graphs->resized(800, height);
    for (form::TButton* page : {graphs->PageButton1, graphs->PageButton3}) {
      page->click();
      std::vector<const form::TControl*> onShow;
      for (const form::TControl* c : graphs->tabOrder)
        if (c->Visible()) onShow.push_back(c);
      for (std::size_t i = 1; i < onShow.size(); ++i) {
        const form::TControl* before = onShow[i - 1];
        const form::TControl* next = onShow[i];
        const bool sameRow = before->y() == next->y();
        EXPECT_TRUE(sameRow ? before->x() < next->x() : before->y() < next->y())
            << page->Name() << ": " << before->Name() << " before " << next->Name();
      }
    }
    std::vector<std::string> windowed;
    for (const auto& c : graphs->controls())
      if (c->kind() != form::ControlKind::Label) windowed.push_back(c->Name());
    std::vector<std::string> tabbed;
    for (const form::TControl* c : graphs->tabOrder) tabbed.push_back(c->Name());
    std::sort(windowed.begin(), windowed.end());
    std::sort(tabbed.begin(), tabbed.end());
    EXPECT_EQ(tabbed, windowed);
  }
}

// In English every page and every word of the window reads without a Japanese character, for
// a pn junction and both contacts, at equilibrium and under a voltage, and no text it asks for
// is missing from the catalogue.
TEST_F(Graphs, SpeaksEnglishOnEveryPage) {
  std::vector<plot::Snapshot> presses;
  auto pressed = [&] {
    ASSERT_TRUE(graphs->snapshot().has_value());
    presses.push_back(*graphs->snapshot());
  };
  form->N21->trigger();
  form->Button1->click();
  pressed();
  form->Button2->click();  // reverse
  form->Button3->click();
  pressed();
  form->P2->trigger();
  form->N12->trigger();
  form->Button4->click();
  pressed();
  form->N6->trigger();
  form->N12->trigger();
  form->Button4->click();
  form->Edit6->setText("0.2");
  form->Button5->click();
  pressed();
  ASSERT_TRUE(presses[1].signedVoltage && presses[3].signedVoltage);

  text::LanguageScope english(text::Language::English);
  text::forgetUntranslated();
  TForm3 window(host);
  window.Show();
  window.follow(std::nullopt, nullptr);
  EXPECT_TRUE(window.Label1->Caption().starts_with("Nothing computed yet.")) << window.Label1->Caption();
  for (const plot::Snapshot& press : presses) {
    window.follow(press, nullptr);
    for (form::TButton* page : {window.PageButton1, window.PageButton2, window.PageButton3, window.PageButton4}) {
      page->click();
      (page == window.PageButton1 ? window.CopyButton : window.SaveSvgButton)->click();
      const std::string shown = shownText(window);
      EXPECT_FALSE(text::hasJapanese(shown)) << page->Name() << ":\n" << shown;
    }
  }
  EXPECT_EQ(window.Label1->Caption(), "metal / n-type contact: equilibrium and applied voltage");
  window.pressTried();
  EXPECT_FALSE(text::hasJapanese(window.Label1->Caption())) << window.Label1->Caption();
  EXPECT_TRUE(text::untranslated().empty()) << untranslatedTexts();
}

// A change of language while the window is open shows its caption, the working and the page
// on show anew in the new language; back in Japanese they are exactly what they were.
TEST_F(Graphs, ShowsItsPageAnewWhenTheLanguageChanges) {
  text::LanguageScope restore(text::Language::Japanese);
  form->N21->trigger();
  form->Button1->click();
  form->Button3->click();
  form->G1->trigger();
  graphs->PageButton4->click();
  const std::string page = graphs->Svg1->document(), caption = graphs->Label1->Caption();
  graphs->PageButton1->click();
  const std::string working = graphs->Memo1->text();
  graphs->PageButton4->click();

  form::TForm::changeLanguage(text::Language::English);
  EXPECT_EQ(graphs->Svg1->document(),
            plot::depletionPlot(*graphs->snapshot(), graphs->Svg1->width(), graphs->Svg1->height()));
  EXPECT_NE(graphs->Svg1->document().find("Charge, field and potential in the depletion layer"), std::string::npos);
  EXPECT_EQ(graphs->Label1->Caption(), "pn junction: equilibrium and applied voltage");
  EXPECT_EQ(graphs->PageButton4->text(), "Charge, field, potential");
  EXPECT_FALSE(text::hasJapanese(shownText(*graphs))) << shownText(*graphs);
  graphs->PageButton1->click();
  EXPECT_FALSE(text::hasJapanese(graphs->Memo1->text())) << graphs->Memo1->text();

  form::TForm::changeLanguage(text::Language::Japanese);
  EXPECT_EQ(graphs->Memo1->text(), working);
  graphs->PageButton4->click();
  EXPECT_EQ(graphs->Svg1->document(), page);
  EXPECT_EQ(graphs->Label1->Caption(), caption);
}

}  // namespace
