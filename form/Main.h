#pragma once
// Holds TForm1; what each numbered control does is in README.md, "The main window's controls".
// The main window: drawing area, parameter group, buttons, information panel and menu.
// It owns the state every handler shares. The physics and the press decisions live in
// model/, the drawings in render/, the texts in info/; the handlers read their controls,
// ask those, and write the controls back. A skin shows the controls and forwards events.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/Controls.h"
#include "form/Window.h"
#include "model/Checks.h"
#include "model/Diode.h"
#include "model/Press.h"
#include "plot/Description.h"
#include "plot/Plots.h"
#include "render/BandDiagrams.h"
#include "render/Canvas.h"
#include "render/Composition.h"

using form::TObject;

class TForm1 : public form::TForm {
 public:
  enum class Splash { Show, Skip };
  explicit TForm1(form::Host& host, Splash splash = Splash::Show);
  ~TForm1() override;

  // --- Controls, by the names the whole team uses. -------------------------------------
  form::TShape* Shape1 = nullptr;
  form::TShape* Shape2 = nullptr;
  form::TImage* Image1 = nullptr;
  form::TImage* Image3 = nullptr;
  form::TImage* Image4 = nullptr;
  form::TLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
               *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr,
               *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr,
               *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr, *Label16 = nullptr,
               *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr, *Label20 = nullptr,
               *Label21 = nullptr, *Label22 = nullptr, *Label23 = nullptr, *Label24 = nullptr,
               *Label25 = nullptr, *Label26 = nullptr, *Label27 = nullptr, *Label28 = nullptr,
               *Label29 = nullptr, *Label30 = nullptr, *Label31 = nullptr, *Label32 = nullptr,
               *Label33 = nullptr, *Label34 = nullptr, *Label35 = nullptr, *Label36 = nullptr,
               *Label37 = nullptr, *Label38 = nullptr, *Label39 = nullptr, *Label40 = nullptr,
               *Label41 = nullptr, *Label42 = nullptr, *Label43 = nullptr, *Label44 = nullptr,
               *Label45 = nullptr;
  form::TGroupBox* GroupBox1 = nullptr;
  form::TEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr,
              *Edit5 = nullptr, *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr,
              *Edit10 = nullptr, *Edit11 = nullptr;
  form::TButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                *Button5 = nullptr;
  form::TMemo *Memo1 = nullptr, *Memo2 = nullptr, *Memo3 = nullptr;
  form::TListBox *ListBox1 = nullptr, *ListBox2 = nullptr;
  form::TTimer *Timer1 = nullptr, *Timer2 = nullptr, *Timer3 = nullptr;
  form::TMenuItem* MainMenu1 = nullptr;
  form::TMenuItem *N1 = nullptr, *C1 = nullptr, *S1 = nullptr, *N11 = nullptr, *V1 = nullptr,
                  *Help1 = nullptr;
  form::TMenuItem *D1 = nullptr, *P2 = nullptr, *N6 = nullptr, *N21 = nullptr, *N12 = nullptr,
                  *N4 = nullptr, *Exit1 = nullptr, *G1 = nullptr, *L1 = nullptr, *N3 = nullptr, *P1 = nullptr;
  // The projection's choices in the 表示 menu, behind the separator N5; null where the host
  // offers no projection.
  form::TMenuItem *N5 = nullptr, *Scale100 = nullptr, *Scale150 = nullptr, *Scale200 = nullptr;
  // The language of the windows, last in the 表示 menu behind the separator N7: the submenu
  // Language1 with the radio items English1 and Japanese1, each language named in itself.
  form::TMenuItem *N7 = nullptr, *Language1 = nullptr, *English1 = nullptr, *Japanese1 = nullptr;

  // --- Shared state. ---------------------------------------------------------------------
  int biasDirection = 0;             // 1 forward, 0 reverse
  double area = 0;                   // m^2
  double relativePermittivity = 0;
  double diffusionPotential = 0;     // V
  double donorDensity = 0;           // m^-3
  double acceptorDensity = 0;        // m^-3
  double appliedVoltage = 0;         // V, signed by the bias direction
  double donorDensityInput = 0;      // cm^-3 as entered
  double acceptorDensityInput = 0;   // cm^-3 as entered
  double vacuumPermittivity = 0;     // F/m
  double elementaryCharge = 0;       // C
  int voltageShiftPixels = 0;
  int potentialShiftPixels = 0;
  double nWidthPixels = 0, pWidthPixels = 0;
  double biasedNWidthPixels = 0, biasedPWidthPixels = 0;
  double metalPWidthPixels = 0, metalNWidthPixels = 0;
  double biasedMetalPWidthPixels = 0, biasedMetalNWidthPixels = 0;
  int applyCount = 0;
  int contactKind = 0;               // 0 none chosen yet, 1 metal/p, 2 metal/n
  double nWidthChange = 0, pWidthChange = 0, totalWidthChange = 0, capacitanceChange = 0;  // nm, pF
  double metalPWidthChange = 0, metalPCapacitanceChange = 0;
  double metalNWidthChange = 0, metalNCapacitanceChange = 0;
  std::string widthChangeWord;
  std::string capacitanceChangeWord;
  int lastMessageResult = 0;

  // --- Handlers. ---------------------------------------------------------------------------
  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  void Button4Click(TObject* Sender);
  void Button5Click(TObject* Sender);
  void Edit1Change(TObject* Sender);
  void Edit2Change(TObject* Sender);
  void Edit3Change(TObject* Sender);
  void Edit4Change(TObject* Sender);
  void Edit5Change(TObject* Sender);
  void D1Click(TObject* Sender);
  void P2Click(TObject* Sender);
  void N6Click(TObject* Sender);
  void N21Click(TObject* Sender);
  void N12Click(TObject* Sender);
  void Exit1Click(TObject* Sender);
  void N3Click(TObject* Sender);
  void P1Click(TObject* Sender);
  void G1Click(TObject* Sender);
  void L1Click(TObject* Sender);
  // One of the projection's choices: remembered, marked, and in force at once or at the
  // next start, which the student is told.
  void ScaleClick(TObject* Sender);
  // One of the languages: every window shows it at once, and the host remembers it.
  void LanguageClick(TObject* Sender);
  void ListBox1Click(TObject* Sender);
  void ListBox2Click(TObject* Sender);
  void Timer1Timer(TObject* Sender);
  void Timer2Timer(TObject* Sender);
  void Timer3Timer(TObject* Sender);
  // The information panel in the language now in force: its introduction, and the topic or
  // surprise and the report on show, written again from what they were composed of.
  void showInformationAnew();

  // --- Operations without a control. ------------------------------------------------------
  void SwitchToSchottky();
  void SetPen(form::TImage* image, render::PenStyle style, int width, render::Rgb color);
  void ClearSurface(form::TImage* image);
  void ShowBandLabels(bool visible, render::Rgb color);

  // The retained picture of a surface (created when first asked for).
  const render::Canvas& picture(form::TImage* image) { return image->canvas(); }
  // What the drawing area shows, as the window lays it out: the surface on show and every
  // visible text over it, in stacking order, in the picture's coordinates.
  render::Composition drawingArea() const;
  // The kind of junction on show, whose Vd the Vd entry holds.
  plot::Analysis analysisOnShow() const;

 protected:
  // Enter in a parameter entry presses the press of the analysis on show: in the voltage entry
  // the applied-voltage one; in the others the equilibrium one, or the applied-voltage one
  // again when that was the last press and it can still be pressed.
  bool enterInEntry(const form::TEdit& entry) override;
  // Writes again what the window composed itself: the results that say a layer forms nowhere,
  // the note on the drawing's scale, and the legend's tail, which only the Japanese has.
  void languageChanged() override;

 private:
  void buildControls();
  void buildMenu();
  void connectHandlers();
  void waitWithSplash();

  void applyLabels(const render::LabelLayout& layout);
  // The polarity signs beside the picture for the voltage as it acts: a negative entry under
  // the forward button is a reverse bias, and the signs say so.
  void showPolarity(bool forwardBias);
  // After an erase pass: the equilibrium diagram the surface holds, whole again, so that the
  // white lines take nothing the student compares the new red one with, and no note of a
  // red diagram that is gone.
  void restoreEquilibrium(form::TImage* image);
  int warn(model::Message message);
  // A range refusal of an equilibrium press: the apply button is disabled once it is read.
  void refuseEquilibrium(model::Message message, form::TButton* applyButton);
  // Reads an edit through the number parser; throws the conversion error on bad text.
  model::Real readNumber(const form::TEdit* edit) const;
  void readCommonParameters();  // area, permittivity, diffusion potential
  double readSchottkyDensity(bool metalP);
  void showPnResults(const model::PnWidths& w, model::Real c);
  void showSchottkyResults(bool metalP, model::Real w, model::Real c);
  model::DeviceParameters parameters() const;
  void storeConstants();
  void addTopicLine(std::string_view line);
  // Shows a report in the panel; `compose` writes its lines in the language in force.
  void showReport(std::function<std::vector<std::string>()> compose);
  // What the panel's topic memo and report memo were last given, composed anew on a change of
  // language (the surprise keeps its draw and its facts).
  std::function<std::vector<std::string>()> topicShown_, reportShown_;
  void disableApplyButtons();
  render::Contact contact() const;
  form::TImage* contactSurface() const;
  // The teaching window follows the last successful press of the analysis on show.
  void followPress(std::optional<double> signedVoltage);
  // A press begins: the teaching window says so until the press succeeds and it follows.
  void pressTried();
  void forgetPress();
  std::optional<plot::Snapshot> lastPress_;
  // Whether the last press of the analysis on show was the applied-voltage one (for Enter).
  bool lastPressApplied_ = false;
  // The red diagram's shrink factors while the note on them is up, so that the note can be
  // written again in another language.
  std::optional<render::Fit> fitShown_;
  void showFitNote();
  // Marks the language in force among the radio items.
  void markLanguage();
  // The picture just drawn on `image` in words, from the entries under it as they now read;
  // kept to be told again when the language changes.
  void describeDiagram(form::TImage* image, std::optional<double> signedVoltage, bool forward);
  struct Described {
    form::TImage* image;
    plot::BandDiagramShown shown;
  };
  std::optional<Described> described_;
  void describeDiagramAgain();
  // The projection the windows were shown at when the program started; 0 for none.
  int projectionAtStart_ = 0;
  int projectionOf(const TObject* item) const;

  // The black diagram on each surface since its last clearing, if any.
  struct DrawnEquilibrium {
    int potentialShift = 0;
    double nWidth = 0;  // the Schottky width
    double pWidth = 0;
  };
  std::optional<DrawnEquilibrium>& drawnEquilibrium(form::TImage* image);
  std::optional<DrawnEquilibrium> drawnOnImage1_, drawnOnImage3_, drawnOnImage4_;
};

// The windows of the program, created at start-up in this order.
class TAboutBox;
class TSplashForm;
class TForm2;
class TForm3;
extern TForm1* Form1;
extern TAboutBox* AboutBox;
extern TSplashForm* SplashForm;
extern TForm2* Form2;
extern TForm3* Form3;

// Creates the five windows in their start-up order and fills the globals.
void CreateApplicationWindows(form::Host& host, TForm1::Splash splash);
// Destroys them in the reverse order.
void DestroyApplicationWindows();

// The surprise item's helpers: seeding from the clock in whole seconds, a draw below n,
// and the decimal text of a 32-bit integer.
void SeedRandomFromClock(form::Host& host);
int RandomBelow(int n);
std::string& NumberToText(int value, std::string& text);
