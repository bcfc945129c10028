#pragma once
// The lab window 「物理モデルで見る」: the junction of the main window's last press with a
// material and a temperature, its Vbi from them, and the exact solution of Poisson's equation
// with the carriers beside the depletion approximation, and the current of the drift–diffusion
// equations beside the ideal laws, recomputed as the voltage slider moves.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/Capacitance.h"
#include "device/DriftDiffusion.h"
#include "device/Junction.h"
#include "device/Poisson.h"
#include "form/Window.h"
#include "plot/Lab.h"
#include "plot/LabPages.h"
#include "plot/Snapshot.h"

class TForm4 : public form::TForm {
 public:
  explicit TForm4(form::Host& host);
  ~TForm4() override;

  // The pages are the rows of plot::labPages(), one button each.
  using Page = plot::LabPageId;

  form::TComboBox *AnalysisBox = nullptr, *MaterialBox = nullptr, *MetalBox = nullptr;
  // How a metal's barrier is found: 0 the measured one (where none was, the rule), 1 the
  // Schottky–Mott rule from φm and χ.
  form::TComboBox* BarrierRuleBox = nullptr;
  form::TComboBox* IonisationBox = nullptr;
  form::TEdit *TemperatureEdit = nullptr, *AcceptorEdit = nullptr, *DonorEdit = nullptr,
              *PermittivityEdit = nullptr, *AreaEdit = nullptr, *BarrierEdit = nullptr,
              *TauNEdit = nullptr, *TauPEdit = nullptr,  // the lifetimes τn, τp in s
              // Each side's length to its ohmic contact in µm; empty: the solvers' own (the
              // current's a long base). A contact's entry of the side it lacks is disabled.
              *NLengthEdit = nullptr, *PLengthEdit = nullptr,
              *VoltageEdit = nullptr;
  form::TTrackBar* VoltageBar = nullptr;   // the applied voltage in steps of 10 mV
  form::TMemo* Memo1 = nullptr;            // ni, Vbi and the numbers beside the approximation
  form::TButton* VbiButton = nullptr;      // writes Vbi into the main window's Vd entry
  // The pages' buttons "PageButton1", ... in the table's order, two rows of four above the
  // plot; the first seven by name here too.
  form::TButton *PageButton1 = nullptr, *PageButton2 = nullptr, *PageButton3 = nullptr,
                *PageButton4 = nullptr, *PageButton5 = nullptr, *PageButton6 = nullptr,
                *PageButton7 = nullptr;
  std::vector<form::TButton*> PageButtons;
  form::TSvg* Svg1 = nullptr;
  form::TButton *SaveSvgButton = nullptr, *SavePngButton = nullptr, *SaveCsvButton = nullptr,
                *CloseButton = nullptr;
  form::TLabel* Label1 = nullptr;  // what the last save did, or that the page's sweep is being solved
  // A junction's first picture is drawn before its C–V and I–V sweeps, which take most of a
  // change's time; this timer (no delay: as soon as the picture is shown) solves them after.
  form::TTimer* SweepTimer = nullptr;

  // Opens the window on the main window's last press (its analysis, area, densities and
  // voltage, and its εr where it is not the main window's round 11.8 or the material's own:
  // then it is the student's, in force until the material changes); without one, on the
  // defaults of the analysis on show and the material's εr. `vdEntry` is the main
  // window's Vd entry, shown beside Vbi and written by VbiButton; `mainAnalysis` says which
  // kind of junction the main window shows now (a plot::Analysis), and VbiButton writes only
  // into the Vd of the kind chosen here. Without it, `analysis` is taken for the main window's.
  void open(const std::optional<plot::Snapshot>& press, int analysis, form::TEdit* vdEntry,
            std::function<int()> mainAnalysis = {});
  Page page() const { return page_; }
  void showPage(Page page);
  // Vbi of the junction as entered, V; nothing while an entry is not a number or the junction
  // has no depletion layer.
  std::optional<double> builtIn() const { return builtIn_; }
  // The voltage the pages show, V.
  double voltage() const { return voltage_; }

 private:
  void layOut() override;
  // Makes `width` × `height` the least client size and leaves the window at its own.
  void setLeastSize(int width, int height);
  // A junction entry changed: a new session (its slider range, solvers and sweeps), and the pages.
  void junctionChanged();
  // The voltage entry as a number; nothing while it is not one.
  std::optional<double> enteredVoltage() const;
  // The session solves at the voltage entered, or the window says why it does not: no number,
  // or a voltage it cannot solve. `planned`: the session was just made for the entry.
  void solveEntered(bool planned);
  // The voltage changed: the session solves from its last solution, and the pages. `first`:
  // the session's first voltage, solved before its sweeps.
  void voltageChanged(double voltage, bool first = false);
  void refreshPage();
  // The sweeps that wait are solved, and the pages drawn with them.
  void completeSweeps();
  // Whether a sweep is still to be solved for the junction on show.
  bool sweepsPending() const;
  void showNumbers();
  // The numbers and the page say again what they said, in the language now in force.
  void languageChanged() override;
  // A word kept to be said when shown: composed anew in the language in force each time.
  using Said = std::function<std::string()>;
  std::optional<device::Junction> readJunction(Said& why) const;
  // The barrier of the metal chosen on that material at that temperature, by the rule chosen;
  // nothing while the barrier is the one typed or the junction has none.
  std::optional<device::Barrier> metalBarrier(const device::Material& m, double kelvin) const;
  device::Ionisation ionisation() const;  // as chosen
  // The barrier in force and where it comes from, one line of the numbers.
  std::string barrierLine(const device::Junction& j) const;
  std::optional<device::Lifetimes> readLifetimes(Said& why) const;
  // Why the I–V sweep has no points; empty when it has them or none was made.
  std::string sweepFailure() const;
  // Whether the main window shows the kind of junction chosen here: only then is its Vd this Vbi.
  bool mainHoldsTheJunction() const;
  // A contact chosen with no barrier or metal of the student's that forms a depletion layer gets
  // a metal: the one of the kind's textbook diode (Au on n, Al on p), or, where that one forms
  // no layer with the material, the one of the highest barrier that does.
  void chooseMetal();
  // The material chosen (the first while none is).
  const device::Material& material() const;
  // The material's εr into its entry, and its lifetimes into the τ entries.
  void fillPermittivity();
  void fillLifetimes();
  // What the page on show is drawn from; nothing while its solution is missing.
  std::optional<plot::LabView> pageView() const;
  std::string pageDocument() const;
  // The page on show in words, for a screen reader.
  std::string pageDescription() const;

  struct Lab;
  std::unique_ptr<Lab> lab_;
  std::optional<double> builtIn_;
  double voltage_ = 0;
  double area_ = 0;  // m²
  form::TEdit* vdEntry_ = nullptr;
  int openedOn_ = 0;                   // the analysis the window was opened on
  bool metalOfTheStudents_ = false;    // the metal on show was chosen from the list, not for them
  std::function<int()> mainAnalysis_;  // the main window's now
  Page page_ = Page::Band;
  bool filling_ = false;  // entries being filled in code: one recomputation at the end
};

extern TForm4* Form4;
