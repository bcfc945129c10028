#pragma once
// The main window: drawing area, parameter group, buttons, information panel and menu.
// It owns the state every handler shares; the physics, the drawings and the texts live in
// model/, render/ and info/, and the handlers here only read controls, call them and write
// controls back.
#include <QImage>
#include <QMainWindow>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "model/Checks.h"
#include "model/Diode.h"
#include "render/BandDiagrams.h"
#include "render/Canvas.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace platform {
class TButton;
class TEdit;
class TImage;
class TLabel;
class TListBox;
class TMemo;
class TShape;
class TTimer;
}  // namespace platform

class TForm1 : public QMainWindow {
 public:
  enum class Splash { Show, Skip };
  explicit TForm1(Splash splash = Splash::Show);
  ~TForm1() override;

  // --- Controls, by the names the whole team uses. -------------------------------------
  platform::TShape* Shape1 = nullptr;
  platform::TShape* Shape2 = nullptr;
  platform::TImage* Image1 = nullptr;
  platform::TImage* Image3 = nullptr;
  platform::TImage* Image4 = nullptr;
  platform::TLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
                   *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr,
                   *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr,
                   *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr, *Label16 = nullptr,
                   *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr, *Label20 = nullptr,
                   *Label21 = nullptr, *Label22 = nullptr, *Label23 = nullptr, *Label24 = nullptr,
                   *Label25 = nullptr, *Label26 = nullptr, *Label27 = nullptr, *Label28 = nullptr,
                   *Label29 = nullptr, *Label30 = nullptr, *Label31 = nullptr, *Label32 = nullptr,
                   *Label33 = nullptr, *Label34 = nullptr, *Label35 = nullptr, *Label36 = nullptr,
                   *Label37 = nullptr, *Label38 = nullptr, *Label39 = nullptr, *Label40 = nullptr,
                   *Label41 = nullptr, *Label42 = nullptr, *Label43 = nullptr, *Label44 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  platform::TEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr,
                  *Edit5 = nullptr, *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr,
                  *Edit10 = nullptr, *Edit11 = nullptr;
  platform::TButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                    *Button5 = nullptr;
  platform::TMemo *Memo1 = nullptr, *Memo2 = nullptr, *Memo3 = nullptr;
  platform::TListBox *ListBox1 = nullptr, *ListBox2 = nullptr;
  platform::TTimer *Timer1 = nullptr, *Timer2 = nullptr, *Timer3 = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QMenu *N1 = nullptr, *C1 = nullptr, *S1 = nullptr, *N11 = nullptr, *Help1 = nullptr;
  QAction *D1 = nullptr, *P2 = nullptr, *N6 = nullptr, *N21 = nullptr, *N12 = nullptr,
          *N4 = nullptr, *Exit1 = nullptr, *N3 = nullptr, *P1 = nullptr;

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
  QString widthChangeWord;
  QString capacitanceChangeWord;
  int lastMessageResult = 0;

  // --- Handlers. ---------------------------------------------------------------------------
  void Button1Click(QObject* Sender);
  void Button2Click(QObject* Sender);
  void Button3Click(QObject* Sender);
  void Button4Click(QObject* Sender);
  void Button5Click(QObject* Sender);
  void Edit1Change(QObject* Sender);
  void Edit2Change(QObject* Sender);
  void Edit3Change(QObject* Sender);
  void Edit4Change(QObject* Sender);
  void Edit5Change(QObject* Sender);
  void D1Click(QObject* Sender);
  void P2Click(QObject* Sender);
  void N6Click(QObject* Sender);
  void N21Click(QObject* Sender);
  void N12Click(QObject* Sender);
  void Exit1Click(QObject* Sender);
  void N3Click(QObject* Sender);
  void P1Click(QObject* Sender);
  void ListBox1Click(QObject* Sender);
  void ListBox2Click(QObject* Sender);
  void Timer1Timer(QObject* Sender);
  void Timer2Timer(QObject* Sender);
  void Timer3Timer(QObject* Sender);

  // --- Operations without a control. ------------------------------------------------------
  void SwitchToSchottky();
  void SetPen(platform::TImage* image, render::PenStyle style, int width, render::Rgb color);
  void ClearSurface(platform::TImage* image);
  void ShowBandLabels(bool visible, render::Rgb color);

  // The retained picture of a surface (tests read its pixels).
  const render::Canvas& picture(const platform::TImage* image) const;

 private:
  struct Surface {
    render::Canvas canvas;
    QImage view;  // wraps the canvas pixels, no copy
  };

  void buildControls();
  void buildMenu();
  void connectHandlers();
  void waitWithSplash();

  Surface& surfaceOf(const platform::TImage* image);
  const Surface& surfaceOf(const platform::TImage* image) const;
  void showPicture(platform::TImage* image);
  void applyLabels(const render::LabelLayout& layout);
  int warn(model::Message message);
  // A range refusal of an equilibrium press: the apply button is disabled once it is read.
  void refuseEquilibrium(model::Message message, QPushButton* applyButton);
  // Reads an edit through the number parser; throws the conversion error on bad text.
  long double readNumber(const QLineEdit* edit) const;
  void readCommonParameters();  // area, permittivity, diffusion potential
  double readSchottkyDensity(bool metalP);
  void showPnResults(const model::PnWidths& w, model::Real c);
  void showSchottkyResults(bool metalP, model::Real w, model::Real c);
  model::DeviceParameters parameters() const;
  void storeConstants();
  void addTopicLine(std::string_view line);
  void showReport(const std::vector<std::string>& lines);
  void disableApplyButtons();
  render::Contact contact() const;
  platform::TImage* contactSurface() const;

  Surface surface1_, surface3_, surface4_;
};

// The windows of the program, created at start-up in this order.
class TAboutBox;
class TSplashForm;
class TForm2;
extern TForm1* Form1;
extern TAboutBox* AboutBox;
extern TSplashForm* SplashForm;
extern TForm2* Form2;

// Creates the four windows in their start-up order and fills the globals.
void CreateApplicationWindows(TForm1::Splash splash);

// The surprise item's generator: seeded from the clock in whole seconds before each draw.
void SeedRandomFromClock();
int RandomBelow(int n);
QString& NumberToText(int value, QString& text);
