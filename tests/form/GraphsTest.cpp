// The window of the working and the plots: opened from the 表示 menu, it follows every
// successful press of the analysis on show, says plainly when there is nothing yet, and hands
// every export to the host.
#include "form/FormFixture.h"
#include "form/Graphs.h"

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
  EXPECT_EQ(host.saved[1], (std::pair<std::string, std::string>{"pn-band-V0.1.png", "Image1 as PNG"}));
  EXPECT_EQ(host.saved[2], (std::pair<std::string, std::string>{"pn-band-V0.1.svg", "Image1 as SVG"}));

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

}  // namespace
