#include "form/Lab.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "device/Constants.h"
#include "device/LabSession.h"
#include "device/Materials.h"
#include "plot/Lab.h"
#include "plot/LabCsv.h"
#include "plot/LabNotes.h"
#include "plot/Svg.h"
#include "text/Language.h"

TForm4* Form4 = nullptr;

namespace {

using form::Bounds;

constexpr int Left = 8, FieldLeft = 112, FieldWidth = 128, RowStep = 28;
// The pages' buttons in rows of four above the plot: two rows, eight pages at the most.
constexpr int PagesPerRow = 4;
constexpr int PlotLeft = 248, PlotTop = 68, PlotWidth = 560, PlotHeight = 540;
constexpr int BottomRow = 616;
// The size the window is drawn for and opens at. It may be made smaller down to the height
// where the numbers keep three lines (a small screen at 150 % has about 533 pixels to give),
// but no narrower than the pages' two rows of buttons.
constexpr int DesignWidth = 816, DesignHeight = 649;
constexpr int MemoLeast = 40;
// Below the picture and the numbers: the row of buttons and its margins.
constexpr int BelowBottomRow = DesignHeight - BottomRow;
constexpr int ButtonHeight = 25, Gap = 8;

// The main window's εr for silicon, typed by its presets: its own round figure, taken in the
// lab for the material's value rather than as a value of the student's.
constexpr double MainWindowPermittivity = 11.8;

// Shorter than the main window's menu names, to be read whole in the list's width.
const char* const AnalysisNames[] = {"ｐｎ 接合", "金属-ｐ 形半導体", "金属-ｎ 形半導体"};
// The metal list ends with the choice of typing the barrier: measured barriers rarely follow
// the work functions (the Fermi level is pinned at the surface), and a teacher knows which.
constexpr std::string_view TypedBarrier = "障壁の高さを入力";
// How the barrier of a metal from the list is found: measured where the table has it, or the
// work-function rule (which for Au on n-Si gives 1.05 eV against 0.80 eV measured).
constexpr const char* MeasuredRule = "実測値";
constexpr const char* SchottkyMottRule = "Schottky–Mott 則";
// How the dopants count in the charge: each by its ionised fraction, which freezes out when
// cold (the physics), or every one ionised (the textbook's usual assumption, to compare with).
constexpr const char* ByFraction = "電離率で数える";
constexpr const char* AllIonised = "すべて電離";

std::string fixed(double value) { return plot::plotNumber(value); }

// An empty function stands for no reason at all, and calling one would throw; it gives an empty
// line instead.
std::string said(const std::function<std::string()>& word) { return word ? word() : std::string(); }

// The session's failures in the window's words, in the language in force.
using Failure = device::LabFailure;

std::string outsideTheRange(double lowest, double highest) {
  return text::format("印加電圧は {0} V から {1} V の間にしてください", {fixed(lowest), fixed(highest)});
}

std::string outsideTheSlider(const Failure& f) { return outsideTheRange(f.lowest, f.highest); }

std::string electrostaticWords(const Failure& f) {
  switch (f.kind) {
    case Failure::Kind::OutsideRange: return outsideTheSlider(f);
    // Near Vbi and beyond there is no depletion layer to speak of: the electrostatic pages wait.
    case Failure::Kind::BeyondElectrostatic:
      return text::format("空乏層と C は {0} V（0.9·Vbi）までの電圧で解きます", {fixed(f.reach)});
    case Failure::Kind::OutOfRange:
    case Failure::Kind::NoConvergence: break;
  }
  return text::format("V = {0} V で解が収束しませんでした（Newton 法 {1} 回、残差 {2}）。図は描きません",
                      {fixed(f.voltage), std::to_string(f.convergence.iterations),
                       std::isfinite(f.convergence.residual) ? fixed(f.convergence.residual)
                                                             : std::string(text::tr("有限でない"))});
}

std::string currentWords(const Failure& f) {
  if (f.kind == Failure::Kind::OutsideRange) return outsideTheSlider(f);
  const auto status = f.kind == Failure::Kind::OutOfRange ? device::Status::OutOfRange : device::Status::NoConvergence;
  return plot::currentFailure(status, f.voltage, f.convergence, f.lowest, f.highest);
}

}  // namespace

// The junction as entered in its session (the solvers kept between slider steps, the
// equilibrium, the sweeps and the solutions at the voltage shown), and what the window could
// not read or take: a junction entry (then there is no session) or the voltage entry, no
// number or a voltage it cannot solve (then the session's solutions at a voltage are not shown). The pages read the session through the
// accessors: nothing where it has nothing to show.
struct TForm4::Lab {
  std::optional<device::LabSession> session;
  Said unread;  // said in the language in force each time the numbers are shown

  const device::Junction& junction() const { return session->junction(); }
  const device::Solution* equilibrium() const { return session ? session->equilibrium() : nullptr; }
  const device::Solution* biased() const { return session && !unread ? session->biased() : nullptr; }
  const device::CvCurve* cv() const { return session ? session->cv() : nullptr; }
  const device::CurrentSolution* current() const { return session && !unread ? session->current() : nullptr; }
  const device::IvCurve* iv() const { return session ? session->iv() : nullptr; }
  // Where the results shown leave the models' ground: the session's, found once a voltage; with
  // the voltage entry not taken, the junction's alone.
  device::ModelLimits limits() const {
    return unread ? device::modelLimits(junction(), nullptr, session->options().ionisation) : session->limits();
  }

  // Why the voltage shown has no electrostatic solution, and why it has no current.
  std::string electrostaticFailure() const {
    if (unread || !session) return said(unread);
    const auto& f = session->electrostaticFailure();
    return f ? electrostaticWords(*f) : std::string();
  }
  std::string currentFailure() const {
    if (unread || !session) return said(unread);
    const auto& f = session->currentFailure();
    return f ? currentWords(*f) : std::string();
  }
};

TForm4::TForm4(form::Host& host)
    : form::TForm(host, form::WindowKind::Tool, "Form4", "物理モデルで見る", DesignWidth, DesignHeight), lab_(std::make_unique<Lab>()) {
  int row = 0;
  auto caption = [&](const char* name, const char* text) {
    auto* label = add<form::TLabel>(name, Bounds{Left, 12 + row * RowStep, 100, 12}, nullptr);
    label->setCaption(text);
  };
  auto edit = [&](const char* labelName, const char* text, const char* name) {
    caption(labelName, text);
    auto* e = add<form::TEdit>(name, Bounds{FieldLeft, 8 + row * RowStep, FieldWidth, 20}, nullptr);
    e->onChange = [this] { guarded([&] { junctionChanged(); }); };
    ++row;
    return e;
  };
  auto combo = [&](const char* labelName, const char* text, const char* name, std::vector<std::string> items) {
    caption(labelName, text);
    auto* c = add<form::TComboBox>(name, Bounds{FieldLeft, 6 + row * RowStep, FieldWidth, 22}, nullptr, std::move(items), text);
    c->onChange = [this] { guarded([&] { junctionChanged(); }); };
    ++row;
    return c;
  };
  AnalysisBox = combo("LabelAnalysis", "解析", "AnalysisBox", {AnalysisNames[0], AnalysisNames[1], AnalysisNames[2]});
  AnalysisBox->onChange = [this] {
    guarded([&] {
      chooseMetal();
      junctionChanged();
    });
  };
  std::vector<std::string> materials;
  for (const device::Material& m : device::materials()) materials.emplace_back(m.name);
  MaterialBox = combo("LabelMaterial", "材料", "MaterialBox", materials);
  // Each material has its own εr and lifetimes: a new material brings its own into the entries,
  // in place of any the student typed.
  MaterialBox->onChange = [this] {
    guarded([&] {
      fillLifetimes();
      fillPermittivity();
      junctionChanged();
    });
  };
  TemperatureEdit = edit("LabelTemperature", "温度 T [K]", "TemperatureEdit");
  AcceptorEdit = edit("LabelAcceptor", "NA [cm⁻³]", "AcceptorEdit");
  DonorEdit = edit("LabelDonor", "ND [cm⁻³]", "DonorEdit");
  PermittivityEdit = edit("LabelPermittivity", "比誘電率 εr", "PermittivityEdit");
  AreaEdit = edit("LabelArea", "面積 S [cm²]", "AreaEdit");
  IonisationBox = combo("LabelIonisation", "ドーパント電離", "IonisationBox", {ByFraction, AllIonised});
  IonisationBox->setItemIndex(0);
  std::vector<std::string> metals;
  for (const device::Metal& m : device::metals()) metals.emplace_back(m.name);
  metals.emplace_back(TypedBarrier);
  MetalBox = combo("LabelMetal", "金属", "MetalBox", metals);
  MetalBox->onChange = [this] {
    guarded([&] {
      metalOfTheStudents_ = true;
      junctionChanged();
    });
  };
  BarrierRuleBox = combo("LabelBarrierRule", "障壁の求め方", "BarrierRuleBox", {MeasuredRule, SchottkyMottRule});
  BarrierRuleBox->setItemIndex(0);
  BarrierEdit = edit("LabelBarrier", "障壁 φB [eV]", "BarrierEdit");
  caption("LabelLifetimes", "寿命 τn, τp [s]");
  const int half = (FieldWidth - 4) / 2;
  TauNEdit = add<form::TEdit>("TauNEdit", Bounds{FieldLeft, 8 + row * RowStep, half, 20}, nullptr);
  TauPEdit = add<form::TEdit>("TauPEdit", Bounds{FieldLeft + half + 4, 8 + row * RowStep, half, 20}, nullptr);
  // One label names both; each is told apart by its carriers.
  TauNEdit->setSpokenName("電子の寿命 τn");
  TauPEdit->setSpokenName("正孔の寿命 τp");
  for (form::TEdit* e : {TauNEdit, TauPEdit}) e->onChange = [this] { guarded([&] { junctionChanged(); }); };
  ++row;
  // Both sides' lengths on one row, as the lifetimes: the numbers below keep their room.
  caption("LabelLengths", "長さ n, p [µm]");
  NLengthEdit = add<form::TEdit>("NLengthEdit", Bounds{FieldLeft, 8 + row * RowStep, half, 20}, nullptr);
  PLengthEdit = add<form::TEdit>("PLengthEdit", Bounds{FieldLeft + half + 4, 8 + row * RowStep, half, 20}, nullptr);
  NLengthEdit->setSpokenName("n 側の長さ");
  PLengthEdit->setSpokenName("p 側の長さ");
  for (form::TEdit* e : {NLengthEdit, PLengthEdit}) e->onChange = [this] { guarded([&] { junctionChanged(); }); };
  ++row;

  caption("LabelVoltage", "印加電圧 V [V]");
  VoltageEdit = add<form::TEdit>("VoltageEdit", Bounds{FieldLeft, 8 + row * RowStep, FieldWidth, 20}, nullptr);
  VoltageEdit->onChange = [this] {
    guarded([&] {
      if (filling_ || !lab_->session) return;  // without a session the next one reads the entry
      solveEntered(false);
    });
  };
  ++row;
  VoltageBar = add<form::TTrackBar>("VoltageBar", Bounds{Left, 4 + row * RowStep, 232, 26}, nullptr, "印加電圧");
  VoltageBar->onChange = [this] {
    guarded([&] {
      const double v = VoltageBar->Position() / 100.0;
      filling_ = true;
      VoltageEdit->setText(form::FloatToStr(v));
      filling_ = false;
      voltageChanged(v);
    });
  };
  // Placed by layOut(), for the window's size, as are the picture and the buttons below it.
  Memo1 = add<form::TMemo>("Memo1", Bounds{Left, 36 + row * RowStep, 232, 0}, nullptr, form::MemoStyle{.border = true});
  Memo1->setSpokenName("計算した値");
  VbiButton = add<form::TButton>("VbiButton", Bounds{}, nullptr);
  VbiButton->setText("Vbi を主画面の Vd に入れる");
  VbiButton->onClick = [this] {
    guarded([&] {
      // As if the student had typed it: the main window's change handler runs. The main window
      // may have turned to another junction since the button was last shown: then it says so.
      if (builtIn_ && vdEntry_ && mainHoldsTheJunction()) {
        vdEntry_->setText(fixed(*builtIn_));
        return;
      }
      showNumbers();
      refreshPage();
    });
  };

  form::TButton** named[] = {&PageButton1, &PageButton2, &PageButton3, &PageButton4,
                             &PageButton5, &PageButton6, &PageButton7};
  for (const plot::LabPage& page : plot::labPages()) {
    const int i = static_cast<int>(PageButtons.size()), column = i % PagesPerRow, line = i / PagesPerRow;
    auto* b = add<form::TButton>("PageButton" + std::to_string(i + 1),
                                 Bounds{PlotLeft + column * 142, 8 + line * 28, 136, 25}, nullptr);
    b->setText(page.caption);
    b->onClick = [this, id = page.id] { guarded([&] { showPage(id); }); };
    if (i < static_cast<int>(std::size(named))) *named[i] = b;
    PageButtons.push_back(b);
  }
  Svg1 = add<form::TSvg>("Svg1", Bounds{}, nullptr);

  // A save that did not happen clears the word of the one before: after a failed write of the
  // same name, "saved" would say the opposite of the message just shown.
  auto saved = [this](const std::optional<std::string>& name) {
    Label1->setCaption(name ? text::format("{0} を保存しました", {*name}) : std::string());
  };
  auto fileName = [this](std::string_view extension) {
    return std::string(plot::labPage(page_).stem) + "-V" + fixed(voltage_) + "." + std::string(extension);
  };
  SaveSvgButton = add<form::TButton>("SaveSvgButton", Bounds{}, nullptr);
  SaveSvgButton->setText("SVG で保存");
  SaveSvgButton->onClick = [=, this] { guarded([&] { saved(this->host().saveFile(fileName("svg"), pageDocument())); }); };
  SavePngButton = add<form::TButton>("SavePngButton", Bounds{}, nullptr);
  SavePngButton->setText("PNG で保存");
  SavePngButton->onClick = [=, this] {
    guarded([&] { saved(this->host().savePicture(fileName("png"), pageDocument(), 1)); });
  };
  SaveCsvButton = add<form::TButton>("SaveCsvButton", Bounds{}, nullptr);
  SaveCsvButton->setText("CSV で保存");
  // What the page draws, as its row says: a sweep, or a solution at the voltage shown.
  SaveCsvButton->onClick = [=, this] {
    guarded([&] {
      const std::optional<plot::LabView> view = pageView();
      if (!view) return;
      if (const std::optional<std::string> csv = plot::labPage(page_).csv(*view))
        saved(this->host().saveFile(fileName("csv"), *csv));
    });
  };
  Label1 = add<form::TLabel>("Label1", Bounds{}, nullptr);
  CloseButton = add<form::TButton>("CloseButton", Bounds{}, nullptr);
  CloseButton->setText("閉じる");
  CloseButton->onClick = [this] { guarded([&] { Close(); }); };
  closesOnEscape_ = true;
  SweepTimer = addTimer("SweepTimer", 0, [this] { guarded([&] { completeSweeps(); }); });

  tabOrder = {AnalysisBox, MaterialBox, TemperatureEdit, AcceptorEdit, DonorEdit, PermittivityEdit, AreaEdit, IonisationBox,
              MetalBox,    BarrierRuleBox, BarrierEdit, TauNEdit,  TauPEdit,    NLengthEdit,      PLengthEdit,
              VoltageEdit, VoltageBar,     Memo1,       VbiButton};
  tabOrder.insert(tabOrder.end(), PageButtons.begin(), PageButtons.end());
  tabOrder.insert(tabOrder.end(), {Svg1, SaveSvgButton, SavePngButton, SaveCsvButton, CloseButton});

  setLeastSize(DesignWidth, Memo1->bounds().top + MemoLeast + Gap + BelowBottomRow);
  layOut();
}

void TForm4::setLeastSize(int width, int height) {
  // The window is built at the size it is drawn for; its least size is kept from a size it is
  // given for a moment, and it is given its own again.
  resized(width, height);
  keepMinimumSize();
  resized(DesignWidth, DesignHeight);
}

void TForm4::layOut() {
  // The entries keep their size and place; the picture and the numbers take the room there
  // is, and the buttons below them keep to the window's bottom and right.
  const int width = ClientWidth(), height = ClientHeight();
  const int bottomRow = height - BelowBottomRow;
  const form::Bounds memo = Memo1->bounds();
  Memo1->setBounds({memo.left, memo.top, memo.width, std::max(0, bottomRow - Gap - memo.top)});
  VbiButton->setBounds({Left, bottomRow, memo.width, ButtonHeight});
  // The picture is drawn for its own proportions: scaled to the room, never stretched.
  const int roomWidth = width - Gap - PlotLeft, roomHeight = bottomRow - Gap - PlotTop;
  const double scale = std::min(static_cast<double>(roomWidth) / PlotWidth, static_cast<double>(roomHeight) / PlotHeight);
  Svg1->setBounds({PlotLeft, PlotTop, static_cast<int>(std::lround(PlotWidth * scale)),
                   static_cast<int>(std::lround(PlotHeight * scale))});
  SaveSvgButton->setBounds({PlotLeft, bottomRow, 90, ButtonHeight});
  SavePngButton->setBounds({PlotLeft + 94, bottomRow, 90, ButtonHeight});
  SaveCsvButton->setBounds({PlotLeft + 188, bottomRow, 90, ButtonHeight});
  const int closeLeft = width - Gap - 64;
  CloseButton->setBounds({closeLeft, bottomRow, 64, ButtonHeight});
  // What the last save did, between the save buttons and the close button.
  const int saidLeft = PlotLeft + 286;
  Label1->setBounds({saidLeft, bottomRow + 6, std::max(0, closeLeft - 10 - saidLeft), 12});
}

// Defined here, where Lab is a complete type: the unique_ptr to it could not be destroyed from a
// place that sees only its declaration.
TForm4::~TForm4() = default;

void TForm4::open(const std::optional<plot::Snapshot>& press, int analysis, form::TEdit* vdEntry,
                  std::function<int()> mainAnalysis) {
  vdEntry_ = vdEntry;
  openedOn_ = analysis;
  mainAnalysis_ = std::move(mainAnalysis);
  filling_ = true;
  const plot::Analysis kind = press ? press->analysis : static_cast<plot::Analysis>(std::clamp(analysis, 0, 2));
  AnalysisBox->setItemIndex(static_cast<int>(kind));
  if (MaterialBox->ItemIndex() < 0) MaterialBox->setItemIndex(0);
  if (TemperatureEdit->text().empty()) TemperatureEdit->setText("300");
  if (TauNEdit->text().empty()) fillLifetimes();
  // The main window's entries (its defaults when nothing was pressed), in the units typed there.
  const double na = press ? press->device.acceptorDensity * 1e-6 : (kind == plot::Analysis::Pn ? 1e18 : 1e16);
  const double nd = press ? press->device.donorDensity * 1e-6 : (kind == plot::Analysis::Pn ? 1e15 : 1e16);
  AcceptorEdit->setText(form::FloatToStr(na));
  DonorEdit->setText(form::FloatToStr(nd));
  // The material's εr, unless the main window's press holds one of the student's own.
  const double typedPermittivity = press ? press->device.relativePermittivity : MainWindowPermittivity;
  if (std::abs(typedPermittivity - MainWindowPermittivity) < 1e-9 ||
      std::abs(typedPermittivity - material().relativePermittivity) < 1e-9)
    fillPermittivity();
  else
    PermittivityEdit->setText(form::FloatToStr(typedPermittivity));
  AreaEdit->setText(form::FloatToStr(press ? press->device.area * 1e4 : 0.1));
  const double vd = press ? press->device.diffusionPotential : 0.6;
  // A barrier that gives the Vd typed in the main window, so that both windows start alike:
  // φB = Vd + Vt·ln(Nc/N) (metal/n), the mirror with Nv for metal/p.
  if (kind != plot::Analysis::Pn) {
    const device::Material& m = material();
    const double t = 300, vt = device::thermalVoltage(t);
    const double n = (kind == plot::Analysis::MetalN ? nd : na) * device::PerCubicCentimetre;
    const double states = kind == plot::Analysis::MetalN ? device::conductionDensity(m, t) : device::valenceDensity(m, t);
    MetalBox->setItemIndex(MetalBox->count() - 1);
    BarrierEdit->setText(fixed(vd + vt * std::log(states / n)));
  } else if (MetalBox->ItemIndex() < 0) {
    MetalBox->setItemIndex(MetalBox->count() - 1);
  }
  const double v = press && press->signedVoltage ? *press->signedVoltage : 0;
  VoltageEdit->setText(form::FloatToStr(v));
  filling_ = false;
  Show();
  junctionChanged();
}

std::optional<device::Junction> TForm4::readJunction(Said& why) const {
  auto read = [&](const form::TEdit* e, const char* name) -> std::optional<double> {
    try {
      return static_cast<double>(form::StrToFloat(e->text()));
    } catch (const form::EConvertError&) {
      why = [name] { return text::format("{0} が数値ではありません", {text::tr(name)}); };
      return std::nullopt;
    }
  };
  device::Junction j;
  j.analysis = static_cast<device::Analysis>(std::max(0, AnalysisBox->ItemIndex()));
  j.material = material();
  const auto t = read(TemperatureEdit, "温度 T"), na = read(AcceptorEdit, "NA"), nd = read(DonorEdit, "ND"),
             er = read(PermittivityEdit, "比誘電率 εr"), area = read(AreaEdit, "面積 S");
  if (!t || !na || !nd || !er || !area) return std::nullopt;
  j.temperature = *t;
  j.acceptorDensity = j.analysis == device::Analysis::MetalN ? 0 : *na * device::PerCubicCentimetre;
  j.donorDensity = j.analysis == device::Analysis::MetalP ? 0 : *nd * device::PerCubicCentimetre;
  j.material.relativePermittivity = *er;
  // A side's length: empty leaves it to the solvers; the side a contact lacks is not read.
  for (const auto& [e, field, name, lacking] :
       {std::tuple{NLengthEdit, &device::Junction::nSideLength, "n 側の長さ", device::Analysis::MetalP},
        std::tuple{PLengthEdit, &device::Junction::pSideLength, "p 側の長さ", device::Analysis::MetalN}}) {
    if (j.analysis == lacking || e->text().find_first_not_of(" \t") == std::string::npos) continue;
    const auto um = read(e, name);
    if (!um) return std::nullopt;
    j.*field = *um * 1e-6;
  }
  if (j.analysis != device::Analysis::Pn) {
    const bool typed = MetalBox->ItemIndex() < 0 || MetalBox->ItemIndex() >= static_cast<int>(device::metals().size());
    if (typed) {
      const auto b = read(BarrierEdit, "障壁 φB");
      if (!b) return std::nullopt;
      j.barrier = *b;
    } else {
      j.barrier = metalBarrier(j.material, j.temperature)->height;
    }
  }
  auto say = [&](const char* japanese) { why = [japanese] { return std::string(text::tr(japanese)); }; };
  if (!(*area > 0)) {
    say("面積 S は正の値にしてください");
    return std::nullopt;
  }
  switch (device::check(j)) {
    case device::Fault::None: return j;
    case device::Fault::Temperature: say("温度は 50 K から 1000 K の間にしてください"); break;
    case device::Fault::Density: say("密度は 1E8 から 1E22 cm⁻³ の間にしてください"); break;
    case device::Fault::Permittivity: say("比誘電率は 1 から 1000 の間にしてください"); break;
    case device::Fault::Barrier: say("障壁の高さはバンドギャップの中にしてください"); break;
    case device::Fault::NoDepletionLayer:
      // A contact whose Vbi is positive with every dopant ionised but not with those the cold
      // crystal leaves ionised: the freeze-out is the reason, and the student should read it.
      if (device::builtInPotential(j, device::Ionisation::Complete) > 0)
        say("この温度ではドーパントが凍結して Vbi ≤ 0 となり、空乏層ができません");
      else
        say("この組み合わせでは空乏層ができません（Vbi ≤ 0）");
      break;
  }
  return std::nullopt;
}

std::optional<device::Barrier> TForm4::metalBarrier(const device::Material& m, double kelvin) const {
  const int kind = AnalysisBox->ItemIndex(), chosen = MetalBox->ItemIndex();
  if ((kind != 1 && kind != 2) || chosen < 0 || chosen >= static_cast<int>(device::metals().size())) return std::nullopt;
  return device::barrier(device::metals()[static_cast<std::size_t>(chosen)], m,
                         kind == 2 ? device::Doping::N : device::Doping::P,
                         BarrierRuleBox->ItemIndex() == 1 ? device::BarrierRule::SchottkyMott : device::BarrierRule::Measured,
                         kelvin);
}

device::Ionisation TForm4::ionisation() const {
  return IonisationBox->ItemIndex() == 1 ? device::Ionisation::Complete : device::Ionisation::Incomplete;
}

std::string TForm4::barrierLine(const device::Junction& j) const {
  const std::string height = fixed(j.barrier);
  const std::optional<device::Barrier> b = metalBarrier(j.material, j.temperature);
  if (!b) return text::format("φB = {0} eV（入力した値）", {height});
  const std::string rule = j.analysis == device::Analysis::MetalN ? "φm − χ" : "χ + Eg − φm";
  switch (b->origin) {
    case device::BarrierOrigin::Measured:
      return text::format("φB = {0} eV（実測値、{1}）", {height, std::string(b->source)});
    case device::BarrierOrigin::MeasuredOnN:
      return text::format("φB = {0} eV（Eg − 実測の φBn、{1}）", {height, std::string(b->source)});
    case device::BarrierOrigin::SchottkyMott: return text::format("φB = {0} eV（Schottky–Mott: {1}）", {height, rule});
    case device::BarrierOrigin::NoneMeasured:
      return text::format("φB = {0} eV（実測値なし: {1}）", {height, rule});
  }
  return "φB = " + height + " eV";
}

bool TForm4::mainHoldsTheJunction() const {
  return (mainAnalysis_ ? mainAnalysis_() : openedOn_) == AnalysisBox->ItemIndex();
}

void TForm4::chooseMetal() {
  const int kind = AnalysisBox->ItemIndex();
  if (kind != 1 && kind != 2) return;
  const int typed = MetalBox->count() - 1, chosen = MetalBox->ItemIndex();
  Said why;
  if (chosen == typed || chosen < 0) {
    try {
      form::StrToFloat(BarrierEdit->text());
      return;  // the student's barrier stays
    } catch (const form::EConvertError&) {
    }
  } else if (metalOfTheStudents_ && readJunction(why)) {
    return;  // so does a metal of the student's that forms a layer here too
  }
  metalOfTheStudents_ = false;
  const auto metals = device::metals();
  const std::string_view textbook = kind == 2 ? "Au" : "Al";
  const int first = static_cast<int>(std::find_if(metals.begin(), metals.end(),
                                                  [&](const device::Metal& m) { return m.name == textbook; }) -
                                     metals.begin());
  MetalBox->setItemIndex(first);
  if (readJunction(why)) return;
  // The highest barrier of those that form a layer: the most rectifying contact the table has.
  std::optional<std::pair<double, int>> best;
  for (int i = 0; i < static_cast<int>(metals.size()); ++i) {
    MetalBox->setItemIndex(i);
    if (const std::optional<device::Junction> j = readJunction(why); j && (!best || j->barrier > best->first))
      best = std::pair{j->barrier, i};
  }
  MetalBox->setItemIndex(best ? best->second : first);  // none forms a layer: what is wrong is said
}

const device::Material& TForm4::material() const {
  return device::materials()[static_cast<std::size_t>(std::max(0, MaterialBox->ItemIndex()))];
}

void TForm4::fillPermittivity() {
  const bool was = filling_;
  filling_ = true;
  PermittivityEdit->setText(form::FloatToStr(material().relativePermittivity));
  filling_ = was;
}

void TForm4::fillLifetimes() {
  device::Junction j;
  j.material = material();
  const device::Lifetimes tau = device::defaultLifetimes(j);
  const bool was = filling_;
  filling_ = true;
  TauNEdit->setText(form::FloatToStr(tau.electrons));
  TauPEdit->setText(form::FloatToStr(tau.holes));
  filling_ = was;
}

// Reads τn, then τp, and stops at the first that is wrong, so why names that one.
std::optional<device::Lifetimes> TForm4::readLifetimes(Said& why) const {
  device::Lifetimes tau;
  for (const auto& [e, field, name] : {std::tuple{TauNEdit, &device::Lifetimes::electrons, "τn"},
                                       std::tuple{TauPEdit, &device::Lifetimes::holes, "τp"}}) {
    double value = 0;
    const char* symbol = name;
    try {
      value = static_cast<double>(form::StrToFloat(e->text()));
    } catch (const form::EConvertError&) {
      why = [symbol] { return text::format("寿命 {0} が数値ではありません", {symbol}); };
      return std::nullopt;
    }
    // The limits themselves are allowed; the negated test also turns away a NaN, for which both
    // comparisons are false.
    if (!(value >= device::ShortestLifetime && value <= device::LongestLifetime)) {
      why = [symbol] {
        return text::format("寿命 {0} は {1} から {2} s の間にしてください",
                            {symbol, form::FloatToStr(device::ShortestLifetime), form::FloatToStr(device::LongestLifetime)});
      };
      return std::nullopt;
    }
    tau.*field = value;
  }
  return tau;
}

void TForm4::junctionChanged() {
  if (filling_) return;
  BarrierEdit->setEnabled(AnalysisBox->ItemIndex() != 0 && MetalBox->ItemIndex() == MetalBox->count() - 1);
  MetalBox->setEnabled(AnalysisBox->ItemIndex() != 0);
  BarrierRuleBox->setEnabled(AnalysisBox->ItemIndex() != 0 && MetalBox->ItemIndex() >= 0 &&
                             MetalBox->ItemIndex() < MetalBox->count() - 1);
  AcceptorEdit->setEnabled(AnalysisBox->ItemIndex() != 2);
  DonorEdit->setEnabled(AnalysisBox->ItemIndex() != 1);
  NLengthEdit->setEnabled(AnalysisBox->ItemIndex() != 1);
  PLengthEdit->setEnabled(AnalysisBox->ItemIndex() != 2);
  Said why;
  const std::optional<device::Junction> j = readJunction(why);
  lab_->session.reset();
  builtIn_.reset();
  std::optional<device::Lifetimes> tau;
  if (j) tau = readLifetimes(why);
  lab_->unread = why;
  if (!j || !tau) {
    showNumbers();
    refreshPage();
    return;
  }
  area_ = static_cast<double>(form::StrToFloat(AreaEdit->text())) * 1e-4;
  // The session's rule decides the slider's range from the voltage entered, and the solvers
  // are made for its lowest voltage.
  const device::LabPlan plan = device::windowPlan(*j, *tau, enteredVoltage().value_or(0), ionisation());
  // A side's length must hold its depletion layer at the slider's lowest voltage: refused with
  // the lengths it takes, as the other entries are.
  if (const std::optional<device::SideLengthFault> fault = device::checkSideLengths(*j, plan.lowest)) {
    builtIn_.reset();
    lab_->unread = [f = *fault] {
      return text::format(f.nSide ? "n 側の長さは {0} µm から {1} µm の間にしてください"
                                  : "p 側の長さは {0} µm から {1} µm の間にしてください",
                          {fixed(f.accepted.least * 1e6), fixed(f.accepted.most * 1e6)});
    };
    showNumbers();
    refreshPage();
    return;
  }
  const int lowest = static_cast<int>(std::lround(plan.lowest * 100)),
            highest = static_cast<int>(std::lround(plan.highest * 100));
  VoltageBar->setRange(lowest, highest);
  VoltageBar->setFrequency(std::max(1, (highest - lowest) / 10));
  lab_->session.emplace(*j, *tau, plan, device::SolverOptions{.ionisation = ionisation()}, device::SweepsWhen::Later);
  builtIn_ = lab_->session->builtIn();  // the solvers' own, their dopants counted as they count them
  solveEntered(true);
  if (lab_ && lab_->session && lab_->session->sweepsPending()) SweepTimer->setEnabled(true);
}

bool TForm4::sweepsPending() const { return lab_->session && lab_->session->sweepsPending(); }

void TForm4::completeSweeps() {
  SweepTimer->setEnabled(false);
  if (!sweepsPending()) return;
  lab_->session->completeSweeps();
  showNumbers();
  refreshPage();
}

std::optional<double> TForm4::enteredVoltage() const {
  try {
    return static_cast<double>(form::StrToFloat(VoltageEdit->text()));
  } catch (const form::EConvertError&) {
    return std::nullopt;
  }
}

void TForm4::solveEntered(bool planned) {
  const std::optional<double> v = enteredVoltage();
  auto refuse = [this](Said why) {
    lab_->unread = std::move(why);
    showNumbers();
    refreshPage();
  };
  // Typed key by key, the entry is often no number yet ("-", "0."): the window says so in its
  // numbers and draws nothing, rather than a message at every key.
  if (!v) return refuse([] { return std::string(text::tr("印加電圧 V が数値ではありません")); });
  const device::LabPlan& plan = lab_->session->plan();
  const device::VoltageRange range =
      device::windowRange(lab_->junction(), lab_->session->lifetimes(), lab_->session->options().ionisation);
  const bool onTheSlider = *v >= plan.lowest && *v <= plan.highest, solvable = *v >= range.from && *v <= range.to;
  // Below the slider but within what the window solves: a session planned for it (once; a
  // voltage its rounding still leaves out by a hair is within the session's half step).
  if (!onTheSlider && solvable && !planned) return junctionChanged();
  // Never another voltage than the entry's: one the window cannot solve is refused with the
  // range it can, and nothing is drawn.
  if (!solvable) return refuse([range] { return outsideTheRange(range.from, range.to); });
  VoltageBar->setPosition(static_cast<int>(std::lround(*v * 100)));
  voltageChanged(*v, planned);
}

void TForm4::voltageChanged(double voltage, bool first) {
  voltage_ = voltage;
  if (!lab_->session) return;
  lab_->unread = nullptr;
  // A step before the sweeps are done waits for them: from then on each step continues from
  // the sweeps' ends, as it does once they are done.
  if (!first && lab_->session->sweepsPending()) {
    SweepTimer->setEnabled(false);
    lab_->session->completeSweeps();
  }
  lab_->session->setVoltage(voltage);
  showNumbers();
  refreshPage();
}

void TForm4::showNumbers() {
  std::vector<std::string> lines;
  if (!builtIn_) {
    lines.push_back(said(lab_->unread));
    Memo1->setText(lines.front());
    return;
  }
  const device::Junction& j = lab_->junction();
  const double ni = device::intrinsicDensity(j.material, j.temperature) / device::PerCubicCentimetre;
  lines.push_back(text::format("ni = {0} cm⁻³（{1}、{2} K）", {fixed(ni), j.material.name, fixed(j.temperature)}));
  // Which εr is in force: the material's, or the student's until the material changes.
  const double own = material().relativePermittivity, er = j.material.relativePermittivity;
  if (std::abs(er - own) <= 1e-12 * own)
    lines.push_back(text::format("εr = {0}（{1} の値）", {fixed(er), j.material.name}));
  else
    lines.push_back(text::format("εr = {0}（入力した値、{1} は {2}）", {fixed(er), j.material.name, fixed(own)}));
  if (vdEntry_ && !mainHoldsTheJunction()) {
    // Vd there is another junction's: this Vbi is not for it.
    const int main = std::clamp(mainAnalysis_ ? mainAnalysis_() : openedOn_, 0, 2);
    lines.push_back(text::format("Vbi = {0} V（主画面は {1}）", {fixed(*builtIn_), text::tr(AnalysisNames[main])}));
  } else if (vdEntry_ && !vdEntry_->text().empty()) {
    lines.push_back(text::format("Vbi = {0} V（主画面の Vd = {1} V）", {fixed(*builtIn_), vdEntry_->text()}));
  } else {
    lines.push_back("Vbi = " + fixed(*builtIn_) + " V");
  }
  if (j.analysis != device::Analysis::Pn) lines.push_back(barrierLine(j));
  // Where the result leaves the models' ground, said before any number that it makes doubtful.
  for (const std::string& note : plot::labNotes(lab_->limits(), area_, text::language())) {
    lines.emplace_back();
    lines.push_back(note);
  }
  lines.emplace_back();
  if (lab_->unread) {
    // The voltage entry was not taken: said once, for both solutions.
    lines.push_back(said(lab_->unread));
  } else if (const device::CurrentSolution* current = lab_->current()) {
    const device::CurrentSolution& c = *current;
    lines.push_back(text::format("V = {0} V の電流", {fixed(c.voltage)}));
    // A current the solution does not resolve (far reverse bias when cold: its sign at random) is
    // said as the bound it lies below, never as a value.
    const double spread = device::currentSpread(c);
    const bool resolved = plot::currentResolved(c.current, c.voltage, spread);
    const double bound = spread / plot::ResolvedShare;
    lines.push_back(resolved ? "J = " + fixed(c.current * 1e-4) + " A/cm²" : "|J| < " + fixed(bound * 1e-4) + " A/cm²");
    if (!resolved) lines.emplace_back(text::tr("　（計算の分解能より小さい）"));
    if (const device::IvCurve* iv = lab_->iv())
      lines.push_back(text::format("　理想の式 {0} A/cm²", {fixed(iv->ideal.current(c.voltage) * 1e-4)}));
    lines.push_back(resolved ? "I = J·S = " + fixed(c.current * area_) + " A" : "|I| < " + fixed(bound * area_) + " A");
  } else {
    lines.push_back(lab_->currentFailure());
  }
  if (const std::string why = sweepFailure(); !why.empty()) lines.push_back(why);
  if (!lab_->unread) {
    lines.emplace_back();
    if (!lab_->biased()) {
      lines.push_back(lab_->electrostaticFailure());
    } else {
      const device::Solution& s = *lab_->biased();
      const auto plain = device::depletion(j, *builtIn_, s.voltage);
      const auto corrected = device::depletion(j, *builtIn_, s.voltage, device::tailCorrection(j));
      auto three = [&](const char* name, double exact, double device::Depletion::*field, double scale, const char* unit) {
        lines.push_back(std::string(name) + " = " + fixed(exact * scale) + " " + unit);
        lines.push_back(text::format("　近似 {0}、補正 {1}",
                                     {plain ? fixed((*plain).*field * scale) : std::string("―"),
                                      corrected ? fixed((*corrected).*field * scale) : std::string("―")}));
      };
      lines.push_back(text::format("V = {0} V の厳密解", {fixed(s.voltage)}));
      three("W", s.width, &device::Depletion::width, 1e9, "nm");
      lines.push_back(std::string(text::tr("　（多数キャリアが 50 % を下回る所まで）")));
      three("Emax", s.peakField, &device::Depletion::peakField, 1, "V/m");
      three("C", s.capacitance, &device::Depletion::capacitance, area_ * 1e12, "pF");
    }
  }
  if (const device::CvCurve* cv = lab_->cv()) {
    lines.emplace_back();
    lines.push_back(std::string(text::tr("1/C² の直線が V 軸と交わる点")));
    lines.push_back(text::format("　厳密解 {0}", {plot::exactIntercept(*cv)}));
    lines.push_back(text::format("　近似 {0} V、補正 {1} V", {fixed(cv->depletionIntercept), fixed(cv->correctedIntercept)}));
  }
  if (sweepsPending()) {
    // In place of what the sweeps give (the ideal law's current, the intercepts), for a moment.
    lines.emplace_back();
    lines.push_back(std::string(text::tr("計算中…")));
  }
  std::string text;
  for (const std::string& l : lines) text += (text.empty() ? "" : "\n") + l;
  Memo1->setText(text);
}

std::string TForm4::sweepFailure() const {
  if (!lab_->session || !lab_->session->ivFailure()) return {};
  return currentWords(*lab_->session->ivFailure());
}

// Nothing is solved again: the stored reasons are functions and give their words in the new
// language when called.
void TForm4::languageChanged() {
  showNumbers();
  refreshPage();
}

void TForm4::showPage(Page page) {
  page_ = page;
  refreshPage();
}

std::optional<plot::LabView> TForm4::pageView() const {
  if (!lab_->session) return std::nullopt;  // an entry the window could not read: nothing solved
  plot::LabView view{lab_->junction(),
                     builtIn_.value_or(0),
                     area_,
                     lab_->equilibrium(),
                     lab_->biased() && lab_->biased()->voltage != 0 ? lab_->biased() : nullptr,
                     lab_->cv(),
                     lab_->current(),
                     lab_->iv(),
                     sweepFailure(),
                     lab_->biased()};
  // Never a half-converged picture: without what the page needs, nothing is drawn.
  if (!plot::labPage(page_).canDraw(view)) return std::nullopt;
  return view;
}

std::string TForm4::pageDocument() const {
  const std::optional<plot::LabView> view = pageView();
  return view ? plot::labPage(page_).draw(*view, PlotWidth, PlotHeight) : std::string();
}

std::string TForm4::pageDescription() const {
  const std::optional<plot::LabView> view = pageView();
  if (!view) return {};
  // The page's words, then the notes on where its result leaves the models' ground.
  std::string words = plot::labPage(page_).describe(*view);
  for (const std::string& note : plot::labNotes(lab_->limits(), area_, text::language()))
    words += (words.empty() ? "" : " ") + plot::oneLine(note, text::language());
  return words;
}

void TForm4::refreshPage() {
  const std::span<const plot::LabPage> pages = plot::labPages();
  for (std::size_t i = 0; i < pages.size(); ++i) PageButtons[i]->setDown(pages[i].id == page_);
  // A page drawn from a sweep says that it is being completed, below its picture.
  const plot::LabPage& shown = plot::labPage(page_);
  const bool fromASweep = shown.needs == plot::LabNeeds::IvSweep || shown.id == Page::Capacitance;
  Label1->setCaption(fromASweep && sweepsPending() ? std::string(text::tr("計算中…")) : std::string());
  const std::string document = pageDocument();
  Svg1->setDocument(document);
  Svg1->setSpokenName(plot::labPage(page_).caption);
  Svg1->setDescription(document.empty() ? std::string() : pageDescription());
  for (form::TButton* b : {SaveSvgButton, SavePngButton, SaveCsvButton}) b->setEnabled(!document.empty());
  VbiButton->setEnabled(builtIn_.has_value() && mainHoldsTheJunction());
}
