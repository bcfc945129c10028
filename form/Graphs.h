#pragma once
// Holds TForm3; the file keeps its module name, Graphs, which the README's tables use.
// The window of the working and the characteristic plots: four pages for the analysis on
// show and its last successful press, following each new press, with the export of every
// page and of the band diagram. It is shown modelessly from the 表示 menu; made larger, its
// plots are drawn anew for the size.
#include <functional>
#include <optional>

#include "form/Window.h"
#include "plot/Plots.h"
#include "render/Composition.h"

class TForm3 : public form::TForm {
 public:
  explicit TForm3(form::Host& host);

  enum class Page { Working, Capacitance, InverseSquare, Depletion };

  // The page tabs, what they show, and the export buttons.
  form::TButton *PageButton1 = nullptr, *PageButton2 = nullptr, *PageButton3 = nullptr,
                *PageButton4 = nullptr;
  form::TLabel* Label1 = nullptr;  // what the page shows, or that nothing is computed yet
  form::TLabel* Label2 = nullptr;  // what the last save or copy did
  form::TMemo* Memo1 = nullptr;    // the working
  form::TSvg* Svg1 = nullptr;      // the plots
  form::TButton *SaveSvgButton = nullptr, *SavePngButton = nullptr, *SaveCsvButton = nullptr,
                *CopyButton = nullptr, *DiagramPngButton = nullptr, *DiagramSvgButton = nullptr,
                *CloseButton = nullptr;
  form::TCheckBox* DoublePngCheckBox = nullptr;  // PNG at twice the size shown

  // How many times the size shown a PNG export is: 1, or 2 while the check box is on.
  int pictureScale() const { return DoublePngCheckBox->Checked() ? 2 : 1; }

  // What the main window's drawing area shows now: the band diagram's exports.
  using DrawingArea = std::function<render::Composition()>;
  // What the pages are about: the last successful press of the analysis on show (none after
  // an analysis was chosen), and the drawing area its band diagram is shown in.
  void follow(const std::optional<plot::Snapshot>& snapshot, DrawingArea drawingArea);
  // A press was made in the main window. Until it succeeds (and the pages follow it), the
  // caption says that what is shown is the press before it.
  void pressTried();
  const std::optional<plot::Snapshot>& snapshot() const { return snapshot_; }
  Page page() const { return page_; }
  void showPage(Page page);

 private:
  // The plots and the working fill the window; the buttons keep to its bottom.
  void layOut() override;
  // The caption, the working and the page on show, composed anew in the language now in force.
  void languageChanged() override;
  void placeControls();
  void refresh();
  void showCaption();
  // Saves through the host and says what was saved; a cancelled dialog leaves no word, a
  // failed write has shown its message.
  void saved(const std::optional<std::string>& name);
  std::string pageDocument() const;
  // The plot on show in words, for a screen reader; empty on the working page, which is text.
  std::string pageDescription() const;
  bool pressRefused_ = false;
  std::optional<plot::Snapshot> snapshot_;
  DrawingArea drawingArea_;
  Page page_ = Page::Working;
};

extern TForm3* Form3;
