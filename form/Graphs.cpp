#include "form/Graphs.h"

#include <string>
#include <string_view>

#include "text/Language.h"

TForm3* Form3 = nullptr;

namespace {

using form::Bounds;

// The window as it opens, which is also the least it can be made: the plots at 560 x 380
// above the line that says what a save or copy did and two rows of buttons.
constexpr int MinWidth = 600;
constexpr int MinHeight = 523;
constexpr int StatusHeight = 14;  // the line of Label2 and the room above it
constexpr int Margin = 8;
constexpr int RowHeight = 25;
constexpr int RowGap = 6;
constexpr int BottomMargin = 7;
constexpr int PlotTop = 60;
constexpr int PlotInset = 20;  // the plots stand this far from the window's sides
constexpr int SaveWidth = 90;
constexpr int BandWidth = 140;
constexpr int CloseWidth = 64;
constexpr int ScaleBoxWidth = 180;

const char* const PageCaptions[] = {"計算の過程", "C–V 特性", "1/C²–V", "電荷・電界・電位"};
const char* const PageNames[] = {"working", "c-v", "inverse-square", "depletion"};

std::string analysisName(plot::Analysis a) {
  switch (a) {
    case plot::Analysis::Pn: return "pn";
    case plot::Analysis::MetalP: return "metal-p";
    case plot::Analysis::MetalN: return "metal-n";
  }
  return "";
}

// What a saved file is named after: the analysis, then what it holds, then the voltage of the
// press it shows ("pn-c-v-V-0.5.csv"; V0 at equilibrium), so that a lab report's files of
// several presses neither overwrite nor mix up one another.
std::string fileName(const plot::Snapshot& s, std::string_view what, std::string_view extension) {
  std::string name = analysisName(s.analysis) + "-" + std::string(what) + "-V";
  name += s.signedVoltage ? form::FloatToStr(*s.signedVoltage) : "0";
  return name + "." + std::string(extension);
}

}  // namespace

TForm3::TForm3(form::Host& host)
    : form::TForm(host, form::WindowKind::Tool, "Form3", "計算の過程と特性グラフ", MinWidth, MinHeight) {
  keepMinimumSize();
  form::TButton** pages[] = {&PageButton1, &PageButton2, &PageButton3, &PageButton4};
  for (int i = 0; i < 4; ++i) {
    auto* button = add<form::TButton>("PageButton" + std::to_string(i + 1), Bounds{8 + i * 146, 8, 140, 25}, nullptr);
    button->setText(PageCaptions[i]);
    button->onClick = [this, i] { guarded([&] { showPage(static_cast<Page>(i)); }); };
    *pages[i] = button;
  }
  // Placed by layOut(), for the window's size.
  Label1 = add<form::TLabel>("Label1", Bounds{}, nullptr);
  Label2 = add<form::TLabel>("Label2", Bounds{}, nullptr);
  // The working as a table: symbol, "=" and formula or value, unit, note.
  Memo1 = add<form::TMemo>("Memo1", Bounds{}, nullptr,
                           form::MemoStyle{.border = true, .columns = {130, 290, 360}, .lineGap = 4});
  Svg1 = add<form::TSvg>("Svg1", Bounds{}, nullptr);
  Memo1->setSpokenName(PageCaptions[0]);

  auto save = [this](bool svg) {
    if (!snapshot_) return;
    const char* what = PageNames[static_cast<int>(page_)];
    if (svg) {
      saved(this->host().saveFile(fileName(*snapshot_, what, "svg"), pageDocument()));
    } else {
      saved(this->host().savePicture(fileName(*snapshot_, what, "png"), pageDocument(), pictureScale()));
    }
  };
  // Two rows at the bottom: what the page on show saves, with the size of its pictures, above
  // what the band diagram saves and the window's close button.
  SaveSvgButton = add<form::TButton>("SaveSvgButton", Bounds{}, nullptr);
  SaveSvgButton->setText("SVG で保存");
  SaveSvgButton->onClick = [this, save] { guarded([&] { save(true); }); };
  SavePngButton = add<form::TButton>("SavePngButton", Bounds{}, nullptr);
  SavePngButton->setText("PNG で保存");
  SavePngButton->onClick = [this, save] { guarded([&] { save(false); }); };
  SaveCsvButton = add<form::TButton>("SaveCsvButton", Bounds{}, nullptr);
  SaveCsvButton->setText("CSV で保存");
  // Every page has its numbers as a table: the working's values, the sweep behind the C–V and
  // 1/C² pages, the profile behind the charge, field and potential.
  SaveCsvButton->onClick = [this] {
    guarded([&] {
      if (!snapshot_) return;
      const char* what = PageNames[static_cast<int>(page_)];
      switch (page_) {
        case Page::Working: saved(this->host().saveFile(fileName(*snapshot_, what, "csv"), plot::workingCsv(*snapshot_))); break;
        case Page::Capacitance:
        case Page::InverseSquare:
          saved(this->host().saveFile(fileName(*snapshot_, "c-v", "csv"), plot::sweepCsv(*snapshot_)));
          break;
        case Page::Depletion: saved(this->host().saveFile(fileName(*snapshot_, what, "csv"), plot::profileCsv(*snapshot_))); break;
      }
    });
  };
  // On the working page it stands where the two picture exports stand on the others.
  CopyButton = add<form::TButton>("CopyButton", Bounds{}, nullptr);
  CopyButton->setText("テキストをコピー");
  CopyButton->onClick = [this] {
    guarded([&] {
      Label2->setCaption(this->host().copyText(Memo1->text())
                             ? "コピーしました。列はタブで区切られ、表計算ソフトにそのまま貼り付けられます"
                             : "コピーできませんでした。本文を選んで Ctrl+C でコピーしてください");
    });
  };
  // A picture for a projector or a printed report wants more pixels than the window shows.
  DoublePngCheckBox = add<form::TCheckBox>("DoublePngCheckBox", Bounds{}, nullptr, "PNG を 2 倍の大きさで保存");
  DiagramPngButton = add<form::TButton>("DiagramPngButton", Bounds{}, nullptr);
  DiagramPngButton->setText("バンド図を PNG で保存");
  DiagramPngButton->onClick = [this] {
    guarded([&] {
      if (snapshot_ && drawingArea_)
        saved(this->host().saveImage(fileName(*snapshot_, "band", "png"), render::compose(drawingArea_(), pictureScale())));
    });
  };
  DiagramSvgButton = add<form::TButton>("DiagramSvgButton", Bounds{}, nullptr);
  DiagramSvgButton->setText("バンド図を SVG で保存");
  DiagramSvgButton->onClick = [this] {
    guarded([&] {
      if (snapshot_ && drawingArea_)
        saved(this->host().saveFile(fileName(*snapshot_, "band", "svg"), render::composeSvg(drawingArea_())));
    });
  };
  CloseButton = add<form::TButton>("CloseButton", Bounds{}, nullptr);
  CloseButton->setText("閉じる");
  CloseButton->onClick = [this] { guarded([&] { Close(); }); };

  closesOnEscape_ = true;

  // Row by row, left to right, as the eye reads them.
  // The plot, where the working stands on its page, tells a screen reader what it shows.
  tabOrder = {PageButton1, PageButton2, PageButton3, PageButton4, Memo1, Svg1,
              SaveSvgButton, SavePngButton, CopyButton, SaveCsvButton, DoublePngCheckBox,
              DiagramPngButton, DiagramSvgButton, CloseButton};
  placeControls();
  refresh();
}

void TForm3::placeControls() {
  const int width = ClientWidth();
  const int bandRow = ClientHeight() - BottomMargin - RowHeight;
  const int pageRow = bandRow - RowGap - RowHeight;
  const int plotHeight = pageRow - RowGap - StatusHeight - PlotTop;
  Label1->setBounds({Margin, 42, width - 2 * Margin, 12});
  Label2->setBounds({Margin, PlotTop + plotHeight + 2, width - 2 * Margin, 12});
  Memo1->setBounds({Margin, PlotTop, width - 2 * Margin, plotHeight});
  Svg1->setBounds({PlotInset, PlotTop, width - 2 * PlotInset, plotHeight});
  SaveSvgButton->setBounds({Margin, pageRow, SaveWidth, RowHeight});
  SavePngButton->setBounds({Margin + SaveWidth + 4, pageRow, SaveWidth, RowHeight});
  SaveCsvButton->setBounds({Margin + 2 * (SaveWidth + 4), pageRow, SaveWidth, RowHeight});
  CopyButton->setBounds({Margin, pageRow, 2 * SaveWidth + 4, RowHeight});
  // The size of the PNGs stands apart at the right, above the close button: it holds for the
  // picture exports of both rows.
  DoublePngCheckBox->setBounds({width - Margin - ScaleBoxWidth, pageRow, ScaleBoxWidth, RowHeight});
  DiagramPngButton->setBounds({Margin, bandRow, BandWidth, RowHeight});
  DiagramSvgButton->setBounds({Margin + BandWidth + 4, bandRow, BandWidth, RowHeight});
  CloseButton->setBounds({width - Margin - CloseWidth, bandRow, CloseWidth, RowHeight});
}

void TForm3::layOut() {
  placeControls();
  // The plot is drawn anew for its size: lines and texts stay sharp, not stretched.
  if (page_ != Page::Working && snapshot_) Svg1->setDocument(pageDocument());
}

void TForm3::follow(const std::optional<plot::Snapshot>& snapshot, DrawingArea drawingArea) {
  snapshot_ = snapshot;
  drawingArea_ = std::move(drawingArea);
  pressRefused_ = false;
  // A hidden window is brought up to date when it is shown: a press need not pay for pages
  // nobody looks at.
  if (isVisible()) refresh();
}

void TForm3::pressTried() {
  if (pressRefused_) return;
  pressRefused_ = true;
  showCaption();
}

void TForm3::saved(const std::optional<std::string>& name) {
  if (name) Label2->setCaption(text::format("{0} を保存しました", {*name}));
}

void TForm3::languageChanged() {
  // The word on the last save was said in the language before; the page is composed anew.
  refresh();
}

void TForm3::showPage(Page page) {
  page_ = page;
  refresh();
}

void TForm3::showCaption() {
  if (!snapshot_) {
    Label1->setCaption("まだ計算されていません。メインウィンドウで「熱平衡状態」を押すと、ここにその結果が表示されます。");
    return;
  }
  static const char* const analyses[] = {"ｐｎ 接合", "金属-ｐ 形半導体接触", "金属-ｎ 形半導体接触"};
  std::string caption = text::format(snapshot_->signedVoltage ? "{0}　熱平衡状態と電圧印加状態" : "{0}　熱平衡状態",
                                     {text::tr(analyses[static_cast<int>(snapshot_->analysis)])});
  if (pressRefused_) caption = text::format("{0}　※ 直前の計算は受け付けられず、前回の結果です", {caption});
  Label1->setCaption(caption);
}

std::string TForm3::pageDescription() const {
  if (!snapshot_) return {};
  switch (page_) {
    case Page::Capacitance: return plot::describeCapacitancePlot(*snapshot_);
    case Page::InverseSquare: return plot::describeInverseSquarePlot(*snapshot_);
    case Page::Depletion: return plot::describeDepletionPlot(*snapshot_);
    case Page::Working: break;
  }
  return {};
}

std::string TForm3::pageDocument() const {
  if (!snapshot_) return {};
  switch (page_) {
    case Page::Capacitance: return plot::capacitancePlot(*snapshot_, Svg1->width(), Svg1->height());
    case Page::InverseSquare: return plot::inverseSquarePlot(*snapshot_, Svg1->width(), Svg1->height());
    case Page::Depletion: return plot::depletionPlot(*snapshot_, Svg1->width(), Svg1->height());
    case Page::Working: break;
  }
  return {};
}

void TForm3::refresh() {
  form::TButton* pages[] = {PageButton1, PageButton2, PageButton3, PageButton4};
  // The page on show is the button pressed in, not a greyed one, which would read as a page
  // that cannot be had.
  for (int i = 0; i < 4; ++i) pages[i]->setDown(static_cast<int>(page_) == i);
  const bool working = page_ == Page::Working;
  const bool computed = snapshot_.has_value();
  showCaption();
  // A word on the last save belongs to the page it was said on.
  Label2->setCaption("");
  Memo1->setVisible(working && computed);
  Svg1->setVisible(!working && computed);
  Svg1->setSpokenName(PageCaptions[static_cast<int>(page_)]);
  if (working) {
    if (computed) {
      std::string text;
      for (const std::string& line : plot::working(*snapshot_)) {
        if (!text.empty()) text += '\n';
        text += line;
      }
      Memo1->setText(text);
    }
    Svg1->setDocument({});
  } else {
    Svg1->setDocument(pageDocument());
  }
  Svg1->setDescription(pageDescription());
  SaveSvgButton->setVisible(!working);
  SavePngButton->setVisible(!working);
  SaveCsvButton->setVisible(true);
  CopyButton->setVisible(working);
  for (form::TButton* b : {SaveSvgButton, SavePngButton, SaveCsvButton, CopyButton, DiagramPngButton, DiagramSvgButton})
    b->setEnabled(computed);
}
