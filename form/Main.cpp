/*
 * Builds the main window of a band-diagram simulator for pn junctions and metal-semiconductor
 * contacts, and runs it. A compute press reads the entries into members, asks the model for a
 * decision, and then either shows a refusal or fills the result edits, draws on the analysis's own
 * image, places the labels and passes a snapshot to Form3. An equilibrium press comes first: it
 * enables the applied-voltage press, which a change of a device parameter disables again. Pixel
 * members and drawn records carry one drawing to the next, so that old lines can be erased. Texts
 * on show are kept as closures and recomposed when the language changes.
 */
#include "form/Main.h"

#include <cmath>
#include <variant>

#include "form/Graphs.h"
#include "form/Lab.h"
#include "form/Splash.h"
#include "form/TextFit.h"
#include "form/Version.h"
#include "form/kousin.h"
#include "info/ChangeReport.h"
#include "info/HelpTopics.h"
#include "info/Surprise.h"

// These windows are owned through raw pointers: CreateApplicationWindows fills them and
// DestroyApplicationWindows deletes them. They are null outside that span, which is why the menu
// handlers test a window before they use it.
TForm1* Form1 = nullptr;
TAboutBox* AboutBox = nullptr;
TSplashForm* SplashForm = nullptr;
TForm2* Form2 = nullptr;

namespace {

using form::Bounds;
using form::FontSpec;
using form::TLabel;
using render::Rgb;

constexpr Rgb Maroon{128, 0, 0};
constexpr Rgb RedText{255, 0, 0};
constexpr Rgb BlueText{0, 0, 255};

// How a label of the layout looks.
enum LabelStyle : unsigned {
  // The styles are single bits, joined with | in the table and tested one by one in buildControls:
  // White | Red | Hidden is 1 + 2 + 32 = 35. A new style needs the next free power of two.
  White = 1,        // opaque white background
  Red = 2,
  Blue = 4,
  Polarity = 8,     // 27-pixel characters
  Band = 16,        // bold, 15-pixel characters
  Hidden = 32,
  InGroup = 64,     // child of the parameter group
};

// The pointer to member lets one loop in buildControls create a label and store it in the form's
// own field, so a new label needs a field and a row here but no further code.
struct LabelRow {
  TLabel* TForm1::*member;
  const char* name;
  Bounds bounds;
  const char* caption;
  unsigned style;
};

// Fills the first two fields of a row from one word: CONTROL(Label2) gives &TForm1::Label2,
// "Label2", so that field and control name cannot drift apart.
#define CONTROL(n) &TForm1::n, #n

// Non-windowed elements stack in this order, the first lowest.
const LabelRow labelRows[] = {
    {CONTROL(Label2), {32, 8, 274, 12}, "[  ｐｎ 接合ダイオードのエネルギーバンド図の変化  ]  ", White},
    {CONTROL(Label33), {336, 8, 70, 12}, "現在の状態 ：", White},
    {CONTROL(Label7), {416, 8, 48, 12}, "準備状態", White | Red},
    {CONTROL(Label28), {24, 40, 96, 12}, "黒線は電圧印加前", White},
    {CONTROL(Label29), {24, 56, 96, 12}, "赤線は電圧印加後", White | Red},
    {CONTROL(Label39), {24, 72, 94, 12}, "青線は ｐｎ 接合部", White | Blue},
    {CONTROL(Label30), {128, 56, 76, 12}, "を示しています", White},
    {CONTROL(Label20), {104, 424, 71, 12}, "ｎ 形半導体側", White},
    {CONTROL(Label21), {312, 424, 71, 12}, "ｐ 形半導体側", White},
    {CONTROL(Label37), {424, 448, 31, 12}, "[ nm ]", White},
    {CONTROL(Label36), {216, 448, 31, 12}, "[ nm ]", White},
    {CONTROL(Label23), {32, 444, 48, 12}, "空乏層幅", White},
    {CONTROL(Label24), {32, 475, 60, 12}, "全空乏層幅", White},
    {CONTROL(Label34), {216, 480, 31, 12}, "[ nm ]", White},
    {CONTROL(Label27), {272, 475, 48, 12}, "静電容量", White},
    {CONTROL(Label35), {448, 480, 29, 12}, "[ pF ]", White},
    {CONTROL(Label19), {454, 264, 30, 27}, "(+)", White | Polarity},
    {CONTROL(Label1), {14, 264, 30, 27}, "(-)", White | Polarity},
    {CONTROL(Label3), {528, 297, 201, 32}, "!  information ", White | Hidden},
    {CONTROL(Label4), {288, 32, 173, 12}, "仕事関数 ： 金属φm＞半導体φs", White | Hidden},
    // Says that the red diagram is drawn smaller than its scale, and by how much.
    {CONTROL(Label45), {216, 46, 270, 12}, "", White | Red | Hidden},
    {CONTROL(Label5), {64, 232, 27, 15}, "Ecn", White | Band | Hidden},
    {CONTROL(Label6), {64, 264, 27, 15}, "EFn", White | Band | Hidden},
    {CONTROL(Label25), {64, 360, 26, 15}, "Evn", White | Band | Hidden},
    {CONTROL(Label26), {408, 176, 26, 15}, "Ecp", White | Band | Hidden},
    {CONTROL(Label31), {408, 264, 26, 15}, "EFp", White | Band | Hidden},
    {CONTROL(Label32), {408, 304, 25, 15}, "Evp", White | Band | Hidden},
    {CONTROL(Label38), {436, 176, 16, 15}, "↓", White | Band | Hidden},
    {CONTROL(Label40), {436, 264, 16, 15}, "↓", White | Band | Hidden},
    {CONTROL(Label41), {436, 304, 16, 15}, "↓", White | Band | Hidden},
    {CONTROL(Label42), {48, 232, 16, 15}, "↓", White | Band | Hidden},
    {CONTROL(Label43), {48, 264, 16, 15}, "↓", White | Band | Hidden},
    {CONTROL(Label44), {48, 360, 16, 15}, "↓", White | Band | Hidden},
    // The parameter group, in group coordinates.
    {CONTROL(Label8), {8, 28, 59, 12}, "接合面積 S", InGroup},
    {CONTROL(Label9), {8, 60, 68, 12}, "比誘電率 εr", InGroup},
    {CONTROL(Label10), {8, 92, 66, 12}, "拡散電位 Vd", InGroup},
    {CONTROL(Label11), {8, 124, 75, 12}, "ドナー密度 ND", InGroup},
    {CONTROL(Label12), {8, 156, 96, 12}, "アクセプタ密度 NA", InGroup},
    {CONTROL(Label13), {8, 216, 60, 12}, "印加電圧 V", InGroup},
    // The area is converted with 0.0001, i.e. it is entered in square centimetres.
    {CONTROL(Label14), {208, 32, 45, 12}, "[ cm^2 ]", InGroup},
    {CONTROL(Label15), {208, 96, 24, 12}, "[ V ]", InGroup},
    {CONTROL(Label16), {208, 128, 48, 12}, "[ cm^-3 ]", InGroup},
    {CONTROL(Label17), {208, 160, 48, 12}, "[ cm^-3 ]", InGroup},
    {CONTROL(Label18), {208, 220, 24, 12}, "[ V ]", InGroup},
    {CONTROL(Label22), {96, 190, 120, 12}, "※ 印加する電圧の向き", InGroup},
};

// One row type serves both kinds of edit. What differs, the parent and the read-only flag, is
// given by the loop that creates them.
struct EditRow {
  form::TEdit* TForm1::*member;
  const char* name;
  Bounds bounds;
};

// The parameter edits, in group coordinates, and the read-only result edits.
const EditRow parameterRows[] = {
    {CONTROL(Edit1), {112, 24, 89, 20}},  {CONTROL(Edit2), {112, 56, 89, 20}},
    {CONTROL(Edit3), {112, 88, 89, 20}},  {CONTROL(Edit4), {112, 120, 89, 20}},
    {CONTROL(Edit5), {112, 152, 89, 20}}, {CONTROL(Edit6), {112, 212, 89, 20}},
};

const EditRow resultRows[] = {
    {CONTROL(Edit7), {96, 440, 113, 20}},  {CONTROL(Edit8), {304, 440, 113, 20}},
    {CONTROL(Edit10), {96, 472, 113, 20}}, {CONTROL(Edit11), {328, 472, 113, 20}},
};

// Enabled and visible are separate because the analyses swap buttons by visibility, while the
// order of the presses is kept by enabling.
struct ButtonRow {
  form::TButton* TForm1::*member;
  const char* name;
  Bounds bounds;
  const char* caption;
  bool enabled, visible;
};

// Button3 starts disabled: a voltage can be applied only after an equilibrium press has enabled
// it.
const ButtonRow buttonRows[] = {
    {CONTROL(Button1), {520, 256, 113, 25}, "熱平衡状態", true, true},
    {CONTROL(Button2), {512, 182, 75, 25}, "順バイアス", true, true},
    {CONTROL(Button3), {648, 256, 113, 25}, "電圧印加状態", false, true},
};

// These lie exactly where Button1 and Button3 lie and start hidden; D1Click and SwitchToSchottky
// show one pair and hide the other.
const ButtonRow schottkyButtonRows[] = {
    {CONTROL(Button4), {520, 256, 113, 25}, "熱平衡状態", true, false},
    {CONTROL(Button5), {648, 256, 113, 25}, "電圧印加状態", false, false},
};

constexpr std::string_view ReadyState = "準備状態";
constexpr std::string_view EquilibriumState = "熱平衡状態";
constexpr std::string_view BiasedState = "電圧印加中";
// Stands in the result edit of the metal's side. It goes through text::tr before it is shown, and
// languageChanged finds it again by comparing the edit's text with both translations.
constexpr std::string_view NotFormed = " 形成されません";
// What the blinking notice means, said once when a report arrives.
constexpr const char* NoticeWords = "お知らせ：変化の報告が情報パネルにあります";

// The direction a biased diagram shows: that of the voltage as it acts, and at 0 V, where
// nothing moves, the direction chosen on the button.
bool forwardBias(double signedVoltage, int biasDirection) {
  // At -0.1 V this is false whatever the button says; at 0 V it is true with direction 1 and false
  // with direction 0.
  return signedVoltage > 0 || (signedVoltage == 0 && biasDirection == 1);
}

// A memo's lines from a text whose lines "\n" separates, or from a list of them.
std::vector<std::string> memoLines(std::string_view text) {
  std::vector<std::string> out;
  // A piece is added before the end is tested, so the result has at least one line: "a\nb" gives
  // "a" and "b", "a\n" gives "a" and an empty line, and an empty text gives one empty line.
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    out.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

// Copies each view into a string of its own, so the memo code has one type of list to deal with.
std::vector<std::string> memoLines(const std::array<std::string_view, 6>& list) {
  return {list.begin(), list.end()};
}

// Replaces the whole content, so the same memo can be filled again with a new topic, a new report
// or the same one in another language.
void showLines(form::TMemo* memo, const std::vector<std::string>& shown) {
  memo->clearLines();
  for (const std::string& line : shown) memo->addLine(line);
}

// One generator for the whole program, made at its first use; SeedRandomFromClock and RandomBelow
// must reach the same object for the seed to have an effect.
info::RandomGenerator& randomGenerator() {
  static info::RandomGenerator generator;
  return generator;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

TForm1::TForm1(form::Host& host, Splash splash)
    : form::TForm(host, form::WindowKind::Main, "Form1", "ケルナモ", 778, 512) {
  // The order matters: connectHandlers dereferences the buttons, edits, lists and menu items that
  // the two calls before it create.
  buildControls();
  buildMenu();
  connectHandlers();

  if (splash == Splash::Show) waitWithSplash();

  // Direction 1 is forward bias and agrees with the first caption of Button2 and with the layout,
  // which has (-) on the left and (+) on the right.
  biasDirection = 1;
  applyCount = 0;
  // 0 means that no contact has been chosen yet, and Button4Click and Button5Click return at once
  // on it. P2Click sets 1 and N6Click sets 2.
  contactKind = 0;
  Label30->setVisible(text::language() == text::Language::Japanese);
}

TForm1::~TForm1() = default;

// Runs inside the constructor, after the controls, the menu and the handlers are in place. The
// splash made here lives for the length of the call only; CreateApplicationWindows later makes
// another under the same pointer.
void TForm1::waitWithSplash() {
  SplashForm = new TSplashForm(host());
  SplashForm->Show();
  // Two seconds, as a fraction of a day on the day-count clock; the host keeps the splash
  // painted and sleeps until an event arrives or the time is up. The calendar clock may be
  // set back while the splash is up, which would keep it up for as long again: two seconds
  // on the monotonic clock end the wait all the same, and no sleep reaches past them.
  constexpr std::int64_t SplashMs = 2000;
  // 2 / 86400 = 0.0000231481..., two seconds as a part of a day.
  const double deadline = host().nowDayCount() + 0.000023148148148148147;
  const std::int64_t start = host().monotonicMs();
  for (;;) {
    const double now = host().nowDayCount();
    // Milliseconds left on the monotonic clock. It falls whatever happens to the calendar clock,
    // so the loop ends even if the day count is set back.
    const std::int64_t left = SplashMs - (host().monotonicMs() - start);
    if (now >= deadline || left <= 0) break;
    // Turns the monotonic remainder into a day count, the unit processMessages waits in: 500 ms
    // left is 500 / 86400000, about 0.0000058 of a day after now. The earlier of the two ends is
    // then passed on.
    const double monotonicEnd = now + static_cast<double>(left) / 86400000.0;
    host().processMessages(monotonicEnd < deadline ? monotonicEnd : deadline);
  }
  SplashForm->Close();
  delete SplashForm;
  // Cleared after the delete, so that the pointer does not dangle until the next splash is made.
  SplashForm = nullptr;
}

// Creates the controls in stacking order, so moving a call can change what covers what. The tab
// order at the end lists most of them by pointer and therefore has to stay last.
void TForm1::buildControls() {
  // The shape and the three images share one rectangle. One image is shown at a time, each
  // analysis keeping its own surface, and drawingArea relies on their having equal bounds.
  Shape1 = add<form::TShape>("Shape1", Bounds{8, 1, 481, 505}, nullptr, false);
  Image1 = add<form::TImage>("Image1", Bounds{8, 1, 481, 505}, nullptr);
  Image3 = add<form::TImage>("Image3", Bounds{8, 1, 481, 505}, nullptr);
  Image4 = add<form::TImage>("Image4", Bounds{8, 1, 481, 505}, nullptr);
  Image3->hide();
  Image4->hide();
  Shape2 = add<form::TShape>("Shape2", Bounds{499, 296, 273, 209}, nullptr, true);
  // What a screen reader calls the controls no label beside them names.
  Shape1->setSpokenName("描画領域");
  Image1->setSpokenName("ｐｎ 接合ダイオードのエネルギーバンド図");
  Image3->setSpokenName("金属-ｐ 形半導体接触のエネルギーバンド図");
  Image4->setSpokenName("金属-ｎ 形半導体接触のエネルギーバンド図");
  Shape2->setSpokenName("情報パネル");

  // The group box must exist before its labels; it is windowed, so it lies above the
  // drawing area's labels all the same.
  GroupBox1 = add<form::TGroupBox>("GroupBox1", Bounds{504, 0, 265, 241}, nullptr, "パラメータ");

  for (const LabelRow& row : labelRows) {
    // The bounds of an InGroup row count from the group box's corner, those of the other rows from
    // the window's, so the flag and the coordinates have to be changed together.
    auto* label = add<TLabel>(row.name, row.bounds, row.style & InGroup ? GroupBox1 : nullptr, (row.style & White) != 0);
    if (row.style & Red) label->setFontColor(RedText);
    if (row.style & Blue) label->setFontColor(BlueText);
    if (row.style & Polarity) label->setFont(FontSpec{27});
    if (row.style & Band) label->setFont(FontSpec{15, true});
    label->setCaption(row.caption);
    label->setVisible(!(row.style & Hidden));
    // Stores the new label in the field the row names; from here on the rest of the form reaches
    // it as Label2, Label33 and so on.
    this->*row.member = label;
  }
  // The notice. A screen reader hears what it means, not its blinking letters (the report
  // hand-off announces it once).
  Label3->setFont(FontSpec{32, true, true});
  Label3->setFontColor(Maroon);
  Label3->setSpokenName(NoticeWords);

  for (const EditRow& row : parameterRows) this->*row.member = add<form::TEdit>(row.name, row.bounds, GroupBox1);

  // Shared by both button tables, which are gone through separately so that the result edits are
  // created between them.
  auto addButton = [&](const ButtonRow& row) {
    auto* button = add<form::TButton>(row.name, row.bounds, nullptr);
    button->setText(row.caption);
    button->setEnabled(row.enabled);
    button->setVisible(row.visible);
    this->*row.member = button;
  };
  for (const ButtonRow& row : buttonRows) addButton(row);
  for (const EditRow& row : resultRows) {
    this->*row.member = add<form::TEdit>(row.name, row.bounds, nullptr, true);
  }
  for (const ButtonRow& row : schottkyButtonRows) addButton(row);

  // The information panel: each memo or list lies above those created before it.
  Memo1 = add<form::TMemo>("Memo1", Bounds{512, 336, 249, 153}, nullptr);
  showLines(Memo1, memoLines(info::introductionLines()));

  const auto& help = info::helpItems();
  ListBox1 = add<form::TListBox>("ListBox1", Bounds{528, 412, 201, 65}, nullptr,
                                 std::vector<std::string>(help.begin(), help.end()), 12);
  ListBox1->setFontColor(Maroon);
  ListBox2 = add<form::TListBox>("ListBox2", Bounds{608, 480, 49, 17}, nullptr,
                                 std::vector<std::string>{"( O K )"}, 12);
  ListBox2->setFontColor(Maroon);
  ListBox2->setFont(FontSpec{12, true});
  // The ( O K ) row shows only while a topic or a report is open; ListBox1Click and showReport
  // show it, ListBox2Click hides it.
  ListBox2->hide();

  Memo2 = add<form::TMemo>("Memo2", Bounds{512, 320, 249, 153}, nullptr, form::MemoStyle{.paddedLines = true});
  Memo2->hide();
  Memo3 = add<form::TMemo>("Memo3", Bounds{512, 336, 249, 137}, nullptr);
  Memo3->hide();
  Memo1->setSpokenName("情報パネルの案内");
  ListBox1->setSpokenName("ヘルプの項目");
  ListBox2->setSpokenName("情報パネルを閉じる");
  Memo2->setSpokenName("選んだ項目の説明");
  Memo3->setSpokenName("変化の報告");

  // Timer1 and Timer2 switch the notice on and off in turn, 400 ms each, which makes a blink of
  // 800 ms. Timer3 ends the blinking after 12000 ms, about 15 blinks.
  Timer1 = addTimer("Timer1", 400, [this] { guarded([&] { Timer1Timer(Timer1); }); });
  Timer2 = addTimer("Timer2", 400, [this] { guarded([&] { Timer2Timer(Timer2); }); });
  Timer3 = addTimer("Timer3", 12000, [this] { guarded([&] { Timer3Timer(Timer3); }); });

  // Each analysis shows one of two pairs of presses in the same places, and Tab meets them in
  // the same order: equilibrium, direction, applied voltage. The pictures come next: once drawn,
  // each tells what it shows when it has the focus. The results come after them, so that a skin
  // that keeps read-only results out of Tab's way (they are read, not typed into) loses nothing,
  // and one that does not still reaches the presses first.
  tabOrder = {GroupBox1, Edit1,  Edit2,   Edit3,  Edit4,  Edit5, Edit6,    Button1,  Button4, Button2,
              Button3,   Button5, Image1, Image3, Image4, Edit7, Edit8,    Edit10,   Edit11,  Memo1,
              ListBox1,  ListBox2, Memo2,
              Memo3};
}

// Builds the menu tree and keeps a pointer to each item, for connectHandlers and for the handlers
// that enable or mark items later.
void TForm1::buildMenu() {
  MainMenu1 = &menu();
  N1 = MainMenu1->add("N1", "メニュー(&M)");
  C1 = N1->add("C1", "解析内容の変更(&C)");
  D1 = C1->add("D1", "ｐｎ接合ダイオードの解析(&D)");
  S1 = C1->add("S1", "ショットキー障壁ダイオードの解析(&S)");
  P2 = S1->add("P2", "金属-ｐ 形半導体接触(&P)");
  N6 = S1->add("N6", "金属-ｎ 形半導体接触(&N)");
  N11 = N1->add("N11", "デフォルトパラメータ(&E)");
  N21 = N11->add("N21", "ｐｎ接合ダイオードの解析用(&1)");
  N12 = N11->add("N12", "ショットキー障壁ダイオードの解析用(&2)");
  // The window opens on the pn analysis, so the defaults for the Schottky analysis start disabled.
  // D1Click and SwitchToSchottky turn this pair of items over.
  N12->setEnabled(false);
  N4 = N1->add("N4", "-");
  Exit1 = N1->add("Exit1", "終了(&X)");
  V1 = MainMenu1->add("V1", "表示(&V)");
  G1 = V1->add("G1", "計算の過程と特性グラフ(&G)...");
  L1 = V1->add("L1", "物理モデルで見る(&P)...");
  // The projection, where the skin offers one: three choices, each item reading whole, the one
  // in force marked, seen as soon as the menu opens. The page scales with the browser and
  // shows none of them.
  projectionAtStart_ = host().projection();
  if (projectionAtStart_ != 0) {
    N5 = V1->add("N5", "-");
    Scale100 = V1->add("Scale100", "表示倍率 100 %(&1)", form::MenuMark::Radio);
    Scale150 = V1->add("Scale150", "表示倍率 150 %(&5)", form::MenuMark::Radio);
    Scale200 = V1->add("Scale200", "表示倍率 200 %(&2)", form::MenuMark::Radio);
    // With 150 at the start, only Scale150 gives 150 and is marked. A start value other than 100,
    // 150 or 200 leaves all three unmarked.
    for (form::TMenuItem* item : {Scale100, Scale150, Scale200})
      if (projectionOf(item) == projectionAtStart_) item->setChecked(true);
  }
  // The language, named the same in both, so that a student who does not read the one in force
  // still finds the way to the other.
  N7 = V1->add("N7", "-");
  Language1 = V1->add("Language1", "English / 日本語");
  English1 = Language1->add("English1", "English", form::MenuMark::Radio);
  Japanese1 = Language1->add("Japanese1", "日本語", form::MenuMark::Radio);
  markLanguage();
  Help1 = MainMenu1->add("Help1", "ヘルプ(&H)");
  N3 = Help1->add("N3", "バージョン情報(&A)");
  P1 = Help1->add("P1", "更新履歴(&R)");
}

void TForm1::connectHandlers() {
  // Every event enters its handler through guarded(): a conversion error stops the handler
  // and is shown, and the program goes on.
  auto entry = [this](void (TForm1::*handler)(TObject*), TObject* sender) {
    // Handler and sender are copied into the closure, since the parameters of entry are gone by
    // the time the event fires. The inner lambda may capture by reference because guarded() is
    // given it within the call.
    return [this, handler, sender] { guarded([&] { (this->*handler)(sender); }); };
  };
  const std::pair<form::TButton*, void (TForm1::*)(TObject*)> buttons[] = {
      {Button1, &TForm1::Button1Click}, {Button2, &TForm1::Button2Click},
      {Button3, &TForm1::Button3Click}, {Button4, &TForm1::Button4Click},
      {Button5, &TForm1::Button5Click}};
  for (const auto& [button, handler] : buttons) button->onClick = entry(handler, button);

  // Edit6, the applied voltage, is left out: a new voltage does not change the equilibrium, so it
  // leaves the applied-voltage press enabled.
  const std::pair<form::TEdit*, void (TForm1::*)(TObject*)> edits[] = {
      {Edit1, &TForm1::Edit1Change}, {Edit2, &TForm1::Edit2Change}, {Edit3, &TForm1::Edit3Change},
      {Edit4, &TForm1::Edit4Change}, {Edit5, &TForm1::Edit5Change}};
  for (const auto& [edit, handler] : edits) edit->onChange = entry(handler, edit);

  const std::pair<form::TMenuItem*, void (TForm1::*)(TObject*)> items[] = {
      {D1, &TForm1::D1Click},   {P2, &TForm1::P2Click},       {N6, &TForm1::N6Click},
      {N21, &TForm1::N21Click}, {N12, &TForm1::N12Click},     {Exit1, &TForm1::Exit1Click},
      {N3, &TForm1::N3Click},   {P1, &TForm1::P1Click},       {G1, &TForm1::G1Click},
      {L1, &TForm1::L1Click}};
  for (const auto& [item, handler] : items) item->onClick = entry(handler, item);
  // The scale items exist only where the host offers a projection, hence the test for null.
  for (form::TMenuItem* item : {Scale100, Scale150, Scale200})
    if (item) item->onClick = entry(&TForm1::ScaleClick, item);
  for (form::TMenuItem* item : {English1, Japanese1}) item->onClick = entry(&TForm1::LanguageClick, item);

  ListBox1->onClick = entry(&TForm1::ListBox1Click, ListBox1);
  ListBox2->onClick = entry(&TForm1::ListBox2Click, ListBox2);
}

// ---------------------------------------------------------------------------------------------
// Drawing surfaces and labels

void TForm1::SetPen(form::TImage* image, render::PenStyle style, int width, Rgb color) {
  image->canvas().SetPen(style, width, color);
}

// Wipes one surface and all that is remembered about it. The drawn record has to go too, or
// restoreEquilibrium would put lines of an older device back on an empty picture.
void TForm1::ClearSurface(form::TImage* image) {
  // The rectangle covers the whole image, 481 by 505 pixels as in its bounds, and is drawn with
  // the pen set just before by the callers.
  image->canvas().rectangle(0, 0, 481, 505);
  drawnEquilibrium(image).reset();
  image->setDescription({});
  // Dropped only if the kept words belong to this image; otherwise describeDiagramAgain would
  // describe a picture that has been wiped.
  if (described_ && described_->image == image) described_.reset();
  Label45->hide();
}

// Each surface has its own record. An image other than Image1 and Image3 is taken for Image4, so a
// fourth surface would need a case here.
std::optional<TForm1::DrawnEquilibrium>& TForm1::drawnEquilibrium(form::TImage* image) {
  return image == Image1 ? drawnOnImage1_ : image == Image3 ? drawnOnImage3_ : drawnOnImage4_;
}

// Draws the equilibrium lines again after the biased ones have been erased, from the numbers kept
// at the equilibrium press. The members cannot serve for this, as a biased press overwrites
// potentialShiftPixels. With no record it only hides the scale note, which belonged to the erased
// diagram.
void TForm1::restoreEquilibrium(form::TImage* image) {
  Label45->hide();
  const std::optional<DrawnEquilibrium>& drawn = drawnEquilibrium(image);
  if (!drawn) return;
  if (image == Image1)
    render::drawPnEquilibriumLines(image->canvas(), drawn->potentialShift, drawn->nWidth, drawn->pWidth);
  else
    render::drawSchottkyEquilibriumLines(image->canvas(), image == Image3 ? render::Contact::MetalP
                                                                          : render::Contact::MetalN,
                                         drawn->potentialShift, drawn->nWidth);
}

// Label1 stands on the left and Label19 on the right. In forward bias the left side is negative:
// the n-type side of a junction or n contact, or the metal of a p contact.
void TForm1::showPolarity(bool forwardBias) {
  Label1->setCaption(forwardBias ? "(-)" : "(+)");
  Label19->setCaption(forwardBias ? "(+)" : "(-)");
}

// Puts the labels back to a known state before a drawing: the arrows are hidden whatever the
// argument says, and the two captions that applyLabels may have replaced return to EFn and EFp.
void TForm1::ShowBandLabels(bool visible, Rgb color) {
  TLabel* band[] = {Label5, Label6, Label25, Label26, Label31, Label32};
  for (TLabel* l : band) l->setVisible(visible);
  for (TLabel* l : band) l->setFontColor(color);
  for (TLabel* l : {Label38, Label40, Label41, Label42, Label43, Label44}) l->hide();
  Label6->setCaption("EFn");
  Label31->setCaption("EFp");
}

// Takes widths and capacitance from the result edits as text, so it must be called after
// showPnResults or showSchottkyResults. No voltage means equilibrium. The data are kept beside the
// image so that the words can be made again in another language.
void TForm1::describeDiagram(form::TImage* image, std::optional<double> signedVoltage, bool forward) {
  plot::BandDiagramShown shown;
  shown.analysis = image == Image1 ? plot::Analysis::Pn : image == Image3 ? plot::Analysis::MetalP : plot::Analysis::MetalN;
  shown.signedVoltage = signedVoltage;
  shown.forward = forward;
  shown.diffusionPotential = diffusionPotential;
  shown.nWidth = Edit7->text();
  shown.pWidth = Edit8->text();
  shown.totalWidth = Edit10->text();
  shown.capacitance = Edit11->text();
  image->setDescription(plot::describeBandDiagram(shown));
  // Moved only after the line above has read it; swapping the two would describe an emptied
  // structure.
  described_ = Described{image, std::move(shown)};
}

// The picture's words in the language now in force.
void TForm1::describeDiagramAgain() {
  // Nothing is described before the first successful drawing or after the described surface has
  // been cleared.
  if (described_) described_->image->setDescription(plot::describeBandDiagram(described_->shown));
}

void TForm1::applyLabels(const render::LabelLayout& layout) {
  // The layout is the whole state of the twelve labels after a drawing; only the band
  // labels take its colour.
  TLabel* labels[] = {Label5,  Label6,  Label25, Label26, Label31, Label32,
                      Label38, Label40, Label41, Label42, Label43, Label44};
  // The array above must keep the order of layout.labels, since they are matched by index alone.
  // The first six are the band labels, the last six the arrows.
  for (std::size_t i = 0; i < std::size(labels); ++i) {
    const render::LabelState& state = layout.labels[i];
    // A label without a top in the layout stays at its present height.
    if (state.top) labels[i]->setTop(*state.top);
    labels[i]->setCaption(state.caption);
    labels[i]->setVisible(state.visible);
    if (i < 6) labels[i]->setFontColor(layout.bandColor);
  }
  if (layout.fit.toScale()) {
    Label45->hide();
  } else {
    // Kept so that the note can be worded again after a change of language. It is not cleared when
    // the note is hidden, which is why languageChanged looks at the label's visibility first.
    fitShown_ = layout.fit;
    showFitNote();
    Label45->show();
  }
}

void TForm1::showFitNote() {
  if (fitShown_) Label45->setCaption(info::fitNote(fitShown_->voltage, fitShown_->width));
}

// Composes the drawing area as pixels plus a list of texts, from the controls as they stand at the
// call. Form3 gets it as a callback and so can ask for the picture of that moment.
render::Composition TForm1::drawingArea() const {
  // The three surfaces share the drawing area's place; the picture's coordinates are its.
  const Bounds area = Image1->bounds();
  render::Composition c;
  // Starts as a white area of 481 by 505 pixels, which stays if no visible image has a picture
  // yet.
  c.surface = {area.width, area.height,
               std::vector<std::uint32_t>(static_cast<std::size_t>(area.width) * area.height, 0xFFFFFFFFu)};
  for (const auto& control : controls()) {
    // The parameter group and what it holds lie beside the picture.
    if (control->isHidden() || control->Parent()) continue;
    const Bounds& b = control->bounds();
    // From window to picture coordinates: Label2 at (32, 8) lands at (24, 7), as the area begins
    // at (8, 1).
    const int left = b.left - area.left, top = b.top - area.top;
    if (control->kind() == form::ControlKind::Image) {
      const render::Canvas* picture = static_cast<const form::TImage&>(*control).picture();
      // Only an image that fills the area exactly is copied, because the pixels are taken over as
      // one block without regard to rows.
      if (b == area && picture) c.surface.pixels.assign(picture->data(), picture->data() + c.surface.pixels.size());
      continue;
    }
    render::TextItem item;
    item.face = {render::Family::Window, control->font().pixelSize, control->font().bold, control->font().italic};
    item.color = control->fontColor();
    if (control->kind() == form::ControlKind::Label) {
      const auto& label = static_cast<const TLabel&>(*control);
      item.text = label.Caption();
      // An empty caption has nothing to draw and would leave an empty box in the list.
      if (item.text.empty()) continue;
      // A label is as wide as its caption and one line high, and draws it from its corner.
      item.box = {left, top, render::textWidth(item.face, item.text), render::lineHeight(item.face)};
      item.x = left;
      item.baseline = top + render::ascent(item.face);
      item.backing = label.opaqueWhite ? render::Backing::White : render::Backing::None;
    } else if (control->kind() == form::ControlKind::Edit) {
      item.text = static_cast<const form::TEdit&>(*control).text();
      // Inside a frame of one pixel, the text starts one pixel in and is centred on the rows
      // within the frame; a result too wide for the window face (its room: the edit less 2
      // pixels a side and the cursor's 2) is shown in the narrow face.
      if (render::textWidth(item.face, item.text) > b.width - 6)
        item.face = {render::Family::Narrow, form::NarrowResultPixels};
      item.box = {left, top, b.width, b.height};
      item.x = left + 2;
      // The + 1 gives an odd spare row to the upper side: in an edit 20 high a line of 13 leaves
      // 18 - 13 = 5 rows, and (5 + 1) / 2 = 3 of them go above the text.
      item.baseline = top + 1 + (b.height - 2 - render::lineHeight(item.face) + 1) / 2 + render::ascent(item.face);
      item.backing = render::Backing::EditBox;
    } else {
      continue;
    }
    const render::Rect& box = item.box;
    // Keeps what overlaps the area at least in part. Label3 of the panel starts at 528 - 8 = 520,
    // beyond the width of 481, and drops out.
    if (box.left < area.width && box.top < area.height && box.left + box.width > 0 && box.top + box.height > 0)
      c.items.push_back(std::move(item));
  }
  return c;
}

// ---------------------------------------------------------------------------------------------
// Shared steps of the compute handlers

void TForm1::refuseEquilibrium(model::Message message, form::TButton* applyButton) {
  // The equilibrium handlers enable the applied-voltage button before the model has decided; a
  // refusal takes that back here, so that no voltage is applied to a refused device.
  lastMessageResult = warn(message);
  if (lastMessageResult == form::IDOK) applyButton->setEnabled(false);
}

// Returns the host's answer, which refuseEquilibrium compares with IDOK. Caption and text are
// translated at the moment of showing.
int TForm1::warn(model::Message message) {
  const model::MessageText m = model::messageText(message);
  return host().showMessage(
      {form::MessageKind::Warning, std::string(text::tr(m.caption)), std::string(text::tr(m.text))});
}

// Text that is no number raises the conversion error that guarded() catches, so the rest of the
// calling handler is skipped while the steps before it stand.
model::Real TForm1::readNumber(const form::TEdit* edit) const { return form::StrToFloat(edit->text()); }

// An entered area of 0.1 becomes 0.1 * 0.0001 = 0.00001 square metres. The product is formed in
// model::Real and narrowed to double once, when it is stored.
void TForm1::readCommonParameters() {
  area = static_cast<double>(readNumber(Edit1) * 0.0001);
  relativePermittivity = static_cast<double>(readNumber(Edit2));
  diffusionPotential = static_cast<double>(readNumber(Edit3));
}

double TForm1::readSchottkyDensity(bool metalP) {
  // Each contact reads only the density of its own semiconductor: the entry is stored
  // first, and the SI value formed from the stored entry.
  double& input = metalP ? acceptorDensityInput : donorDensityInput;
  double& density = metalP ? acceptorDensity : donorDensity;
  input = static_cast<double>(readNumber(metalP ? Edit5 : Edit4));
  density = model::densityFromEntry(input);
  return density;
}

void TForm1::showPnResults(const model::PnWidths& w, model::Real c) {
  Edit7->setText(form::FloatToStr(model::toNanometres(w.n)));
  Edit8->setText(form::FloatToStr(model::toNanometres(w.p)));
  Edit10->setText(form::FloatToStr(model::toNanometres(w.total())));
  Edit11->setText(form::FloatToStr(model::toPicofarads(c)));
}

// The layer lies in the semiconductor alone, so its width is also the total shown in Edit10.
void TForm1::showSchottkyResults(bool metalP, model::Real w, model::Real c) {
  // The semiconductor's column shows the width, the metal's column that none forms there.
  const std::string width = form::FloatToStr(model::toNanometres(w));
  (metalP ? Edit8 : Edit7)->setText(width);
  (metalP ? Edit7 : Edit8)->setText(text::tr(NotFormed));
  Edit10->setText(width);
  Edit11->setText(form::FloatToStr(model::toPicofarads(c)));
}

// Collects the members, not the edits, so the read functions must have run before it in the same
// press.
model::DeviceParameters TForm1::parameters() const {
  model::DeviceParameters d;
  d.area = area;
  d.relativePermittivity = relativePermittivity;
  d.diffusionPotential = diffusionPotential;
  d.donorDensity = donorDensity;
  d.acceptorDensity = acceptorDensity;
  return d;
}

void TForm1::storeConstants() {
  elementaryCharge = model::ElementaryCharge;
  vacuumPermittivity = model::VacuumPermittivity;
}

// Opens the report in place of a help topic and starts the blinking notice. The function is kept,
// not the lines, because showInformationAnew runs it again in the new language; what it captures
// must therefore be held by value.
void TForm1::showReport(std::function<std::vector<std::string>()> compose) {
  ListBox2->show();
  Memo2->hide();
  Memo3->show();
  reportShown_ = std::move(compose);
  showLines(Memo3, reportShown_());
  Timer1->setEnabled(true);
  Timer3->setEnabled(true);
  announce(std::string(text::tr(NoticeWords)));
}

// Called at the end of a successful press, when members and picture agree. The snapshot is kept
// even while Form3 does not exist, so that G1Click and L1Click can hand it over later.
void TForm1::followPress(std::optional<double> signedVoltage) {
  plot::Snapshot snapshot;
  snapshot.analysis = analysisOnShow();
  snapshot.device = parameters();
  snapshot.signedVoltage = signedVoltage;
  lastPress_ = snapshot;
  if (Form3) Form3->follow(lastPress_, [this] { return drawingArea(); });
}

// Called near the start of a press, before the entries are checked, so Form3 hears of refused
// presses too.
void TForm1::pressTried() {
  if (Form3) Form3->pressTried();
}

// For a change of analysis: the last press belonged to another device, so Form3 is given an empty
// snapshot and no picture.
void TForm1::forgetPress() {
  lastPress_.reset();
  if (Form3) Form3->follow(lastPress_, {});
}

// Both are disabled whichever analysis is on show, so the caller need not know which one it is.
void TForm1::disableApplyButtons() {
  Button3->setEnabled(false);
  Button5->setEnabled(false);
}

render::Contact TForm1::contact() const {
  // Any kind other than 1 counts as the n contact, 0 included; the compute handlers turn 0 away
  // before they ask.
  return contactKind == 1 ? render::Contact::MetalP : render::Contact::MetalN;
}

form::TImage* TForm1::contactSurface() const { return contactKind == 1 ? Image3 : Image4; }

// ---------------------------------------------------------------------------------------------
// pn junction

void TForm1::Button1Click(TObject*) {
  // Set before the checks, so even a press that fails below decides what Enter does next in
  // enterInEntry.
  lastPressApplied_ = false;
  pressTried();
  // Edit6 is not asked for: equilibrium needs no voltage.
  for (const form::TEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5}) {
    if (e->text().empty()) {
      warn(model::Message::Incomplete);
      return;
    }
  }
  // Enabled ahead of the calculation; refuseEquilibrium disables it again if the model turns the
  // device down.
  Button3->setEnabled(true);
  SetPen(Image1, render::PenStyle::Solid, 1, render::Black);
  // Clears before the calculation, so a refused device leaves an empty picture instead of the
  // former one.
  ClearSurface(Image1);
  ShowBandLabels(false, render::Black);

  readCommonParameters();
  // The entry is stored as a double first and the density formed from that stored value, unlike in
  // Button3Click.
  donorDensityInput = static_cast<double>(readNumber(Edit4));
  donorDensity = model::densityFromEntry(donorDensityInput);
  acceptorDensityInput = static_cast<double>(readNumber(Edit5));
  acceptorDensity = model::densityFromEntry(acceptorDensityInput);
  storeConstants();

  const auto decision = model::pnEquilibrium(parameters(), donorDensityInput, acceptorDensityInput);
  // The decision holds either a message or a result. Leaving here keeps the pixel members and the
  // result edits as they were.
  if (const auto* refusal = std::get_if<model::Message>(&decision)) {
    refuseEquilibrium(*refusal, Button3);
    return;
  }
  const auto& result = std::get<model::PnEquilibriumResult>(decision);
  showPnResults(result.widths, result.capacitance);
  Label7->setCaption(EquilibriumState);

  nWidthPixels = result.geometry.nWidth;
  pWidthPixels = result.geometry.pWidth;
  potentialShiftPixels = result.geometry.potentialShift;
  applyLabels(render::drawPnEquilibrium(Image1->canvas(), potentialShiftPixels, nWidthPixels, pWidthPixels));
  // Recorded after the drawing, since ClearSurface emptied it above; restoreEquilibrium redraws
  // from these numbers after each erased bias.
  drawnOnImage1_ = DrawnEquilibrium{potentialShiftPixels, nWidthPixels, pWidthPixels};
  describeDiagram(Image1, std::nullopt, true);
  followPress(std::nullopt);
}

// Replaces the biased lines of the last press by new ones over the same equilibrium picture. The
// old lines go first, while the pixel members still hold the numbers to erase them by; the new
// geometry is stored only after the model has accepted the voltage.
void TForm1::Button3Click(TObject*) {
  lastPressApplied_ = true;
  pressTried();
  ++applyCount;
  // The first applied press has no biased lines to remove. The count is shared with Button5Click
  // and goes on over changes of analysis.
  if (applyCount > 1) {
    render::erasePnBiased(Image1->canvas(), {potentialShiftPixels, voltageShiftPixels,
                                             biasedNWidthPixels, biasedPWidthPixels});
    restoreEquilibrium(Image1);
  }

  // Only the SI densities are stored here, each formed from the extended entry.
  readCommonParameters();
  donorDensity = model::densityFromEntry(readNumber(Edit4));
  acceptorDensity = model::densityFromEntry(readNumber(Edit5));
  appliedVoltage = static_cast<double>(readNumber(Edit6));

  const auto decision = model::pnBiased(parameters(), appliedVoltage, biasDirection);
  if (const auto* refusal = std::get_if<model::Message>(&decision)) {
    warn(*refusal);
    return;
  }
  const auto& result = std::get<model::PnBiasedResult>(decision);
  // The entry is replaced by the voltage with its sign, as the model returns it for the chosen
  // direction; the drawing, the description and the snapshot all use this one.
  appliedVoltage = result.signedVoltage;
  storeConstants();
  showPnResults(result.widths, result.capacitance);

  nWidthChange = result.change.nWidth;
  pWidthChange = result.change.pWidth;
  totalWidthChange = result.change.totalWidth;
  capacitanceChange = result.change.capacitance;
  widthChangeWord = info::changeWord(result.change.widthsDecreased);
  capacitanceChangeWord = info::changeWord(result.change.capacitanceDecreased);
  // The change is copied into the closure because the report may be composed again long after this
  // handler and its result are gone.
  showReport([change = result.change] { return info::pnReportLines(change); });
  Label7->setCaption(BiasedState);

  biasedNWidthPixels = result.geometry.nWidth;
  biasedPWidthPixels = result.geometry.pWidth;
  potentialShiftPixels = result.geometry.potentialShift;
  voltageShiftPixels = result.geometry.voltageShift;
  // Follows the sign of the acting voltage, not the button alone: a negative one shows as reverse
  // bias whatever direction is chosen.
  const bool forward = forwardBias(appliedVoltage, biasDirection);
  showPolarity(forward);
  applyLabels(render::drawPnBiased(
      Image1->canvas(),
      {potentialShiftPixels, voltageShiftPixels, biasedNWidthPixels, biasedPWidthPixels}, forward));
  describeDiagram(Image1, appliedVoltage, forward);
  followPress(appliedVoltage);
}

// ---------------------------------------------------------------------------------------------
// Schottky contacts

void TForm1::Button4Click(TObject*) {
  // Without a chosen contact there is neither a surface nor a density entry to work on.
  if (contactKind != 1 && contactKind != 2) return;
  lastPressApplied_ = false;
  pressTried();
  const bool metalP = contactKind == 1;
  // Only the density of the contact's own semiconductor is required; the other edit is disabled by
  // P2Click or N6Click and may be empty.
  for (const form::TEdit* e : {Edit1, Edit2, Edit3, metalP ? Edit5 : Edit4}) {
    if (e->text().empty()) {
      warn(model::Message::Incomplete);
      return;
    }
  }
  Button5->setEnabled(true);
  form::TImage* image = contactSurface();
  SetPen(image, render::PenStyle::Solid, 1, render::Black);
  ClearSurface(image);
  ShowBandLabels(false, render::Black);

  readCommonParameters();
  const double density = readSchottkyDensity(metalP);
  const double densityInput = metalP ? acceptorDensityInput : donorDensityInput;
  storeConstants();

  const auto decision = model::schottkyEquilibrium(parameters(), metalP, density, densityInput);
  if (const auto* refusal = std::get_if<model::Message>(&decision)) {
    refuseEquilibrium(*refusal, Button5);
    return;
  }
  const auto& result = std::get<model::SchottkyEquilibriumResult>(decision);
  showSchottkyResults(metalP, result.width, result.capacitance);
  Label7->setCaption(EquilibriumState);

  // Each contact keeps its own width in pixels, while potentialShiftPixels is shared by all the
  // analyses.
  double& widthPixels = metalP ? metalPWidthPixels : metalNWidthPixels;
  widthPixels = result.geometry.width;
  potentialShiftPixels = result.geometry.potentialShift;
  applyLabels(render::drawSchottkyEquilibrium(image->canvas(), contact(), potentialShiftPixels, widthPixels));
  // The third number, the width on the p side, is 0 because a contact has a single layer;
  // restoreEquilibrium does not use it here.
  drawnEquilibrium(image) = DrawnEquilibrium{potentialShiftPixels, widthPixels, 0};
  describeDiagram(image, std::nullopt, true);
  followPress(std::nullopt);
}

void TForm1::Button5Click(TObject*) {
  if (contactKind != 1 && contactKind != 2) return;
  lastPressApplied_ = true;
  pressTried();
  const bool metalP = contactKind == 1;
  form::TImage* image = contactSurface();
  // A reference, because the member is read first to erase the old lines and written at the end
  // with the new width.
  double& biasedWidthPixels = metalP ? biasedMetalPWidthPixels : biasedMetalNWidthPixels;

  ++applyCount;
  if (applyCount > 1) {
    // Must run before the pixel members are overwritten below, since they tell which lines to
    // erase.
    render::eraseSchottkyBiased(image->canvas(), contact(),
                                {potentialShiftPixels, voltageShiftPixels, biasedWidthPixels});
    restoreEquilibrium(image);
  }

  readCommonParameters();
  const double density = readSchottkyDensity(metalP);
  appliedVoltage = static_cast<double>(readNumber(Edit6));

  const auto decision = model::schottkyBiased(parameters(), density, appliedVoltage, biasDirection);
  if (const auto* refusal = std::get_if<model::Message>(&decision)) {
    warn(*refusal);
    return;
  }
  const auto& result = std::get<model::SchottkyBiasedResult>(decision);
  appliedVoltage = result.signedVoltage;
  storeConstants();
  showSchottkyResults(metalP, result.width, result.capacitance);

  (metalP ? metalPWidthChange : metalNWidthChange) = result.change.width;
  (metalP ? metalPCapacitanceChange : metalNCapacitanceChange) = result.change.capacitance;
  widthChangeWord = info::changeWord(result.change.widthDecreased);
  capacitanceChangeWord = info::changeWord(result.change.capacitanceDecreased);
  // Side and change are both held by value, so a report shown again keeps its semiconductor even
  // if another contact has been chosen meanwhile.
  showReport([side = metalP ? info::Semiconductor::P : info::Semiconductor::N, change = result.change] {
    return info::schottkyReportLines(side, change);
  });
  Label7->setCaption(BiasedState);

  biasedWidthPixels = result.geometry.width;
  potentialShiftPixels = result.geometry.potentialShift;
  voltageShiftPixels = result.geometry.voltageShift;
  const bool forward = forwardBias(appliedVoltage, biasDirection);
  showPolarity(forward);
  applyLabels(render::drawSchottkyBiased(
      image->canvas(), contact(), {potentialShiftPixels, voltageShiftPixels, biasedWidthPixels},
      forward));
  describeDiagram(image, appliedVoltage, forward);
  followPress(appliedVoltage);
}

// ---------------------------------------------------------------------------------------------
// Parameter entry and bias direction

void TForm1::Edit1Change(TObject*) { disableApplyButtons(); }
void TForm1::Edit2Change(TObject*) { disableApplyButtons(); }
void TForm1::Edit3Change(TObject*) { disableApplyButtons(); }
void TForm1::Edit4Change(TObject*) { disableApplyButtons(); }
void TForm1::Edit5Change(TObject*) { disableApplyButtons(); }

void TForm1::Button2Click(TObject*) {
  // The member rests at 1 or 0. From 1 it steps to 2, the captions turn to reverse bias and it is
  // set back to 0; the next press brings it from 0 to 1 and to forward again.
  ++biasDirection;
  if (biasDirection == 1) {
    Button2->setText("順バイアス");
    Label1->setCaption("(-)");
    Label19->setCaption("(+)");
  } else if (biasDirection == 2) {
    Button2->setText("逆バイアス");
    Label1->setCaption("(+)");
    Label19->setCaption("(-)");
    biasDirection = 0;
  }
}

// ---------------------------------------------------------------------------------------------
// Menu

namespace {
// What every choice of an analysis does to the shared controls: no results, no entries,
// no band labels or arrows, the state back to ready.
void resetAnalysis(TForm1& f) {
  // The four results and the six entries are emptied apart, but both go: a new analysis starts
  // without the numbers of the last one.
  for (form::TEdit* e : {f.Edit7, f.Edit8, f.Edit10, f.Edit11}) e->clear();
  for (form::TEdit* e : {f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit5, f.Edit6}) e->clear();
  for (TLabel* l : {f.Label5, f.Label6, f.Label25, f.Label42, f.Label43, f.Label44, f.Label26,
                    f.Label31, f.Label32, f.Label38, f.Label40, f.Label41, f.Label45})
    l->hide();
  f.Label7->setCaption(ReadyState);
}

void enable(std::initializer_list<form::TControl*> controls, bool enabled) {
  for (form::TControl* c : controls) c->setEnabled(enabled);
}
}  // namespace

// Returns to the pn analysis and undoes what SwitchToSchottky and the two contact handlers
// changed. contactKind keeps its last value, so other code tells the pn analysis by Image1 or
// Button1 being visible.
void TForm1::D1Click(TObject*) {
  Image1->show();
  Image3->hide();
  Image4->hide();
  Label2->setCaption("[ ｐｎ 接合ダイオードのエネルギーバンド図の変化 ]");
  Label20->setCaption("ｎ 形半導体側");
  Label21->setCaption("ｐ 形半導体側");
  Button1->show();
  Button3->show();
  Button4->hide();
  Button5->hide();
  N12->setEnabled(false);
  N21->setEnabled(true);
  Label39->setCaption("青線は ｐｎ 接合部");
  // Each contact disables one density with its label and unit; a junction needs both.
  enable({Label11, Label12, Label16, Label17, Edit4, Edit5}, true);
  Label4->hide();
  resetAnalysis(*this);
  SetPen(Image1, render::PenStyle::Solid, 1, render::Black);
  ClearSurface(Image1);
  forgetPress();
  lastPressApplied_ = false;
}

// The part common to both contacts. It leaves the choice open: the caller still has to show its
// own image, name the sides, enable one density and set contactKind.
void TForm1::SwitchToSchottky() {
  Image1->hide();
  Label2->setCaption("[ ショットキーダイオードのエネルギーバンド図の変化 ]");
  Label21->setCaption("金属側");
  Button1->hide();
  Button3->hide();
  Button4->show();
  Button5->show();
  N21->setEnabled(false);
  N12->setEnabled(true);
  Label39->setCaption("青線は接触部分");
  Label4->show();
  resetAnalysis(*this);
  forgetPress();
  lastPressApplied_ = false;
}

// SwitchToSchottky has to come first, as it writes the metal's caption on the right, which is
// replaced here: a p contact has its metal on the left.
void TForm1::P2Click(TObject*) {
  SwitchToSchottky();
  Image3->show();
  Image4->hide();
  Label21->setCaption("ｐ 形半導体側");
  Label20->setCaption("金属側");
  enable({Label11, Edit4, Label16}, false);
  enable({Label12, Edit5, Label17}, true);
  // A rectifying contact with a p-type semiconductor needs the smaller work function in the
  // metal: then the bands bend down towards it and form the holes' barrier.
  Label4->setCaption("仕事関数 ： 金属φm＜半導体φs");
  SetPen(Image3, render::PenStyle::Solid, 1, render::Black);
  ClearSurface(Image3);
  contactKind = 1;
}

// Only the left caption is set, since SwitchToSchottky has already named the metal on the right.
void TForm1::N6Click(TObject*) {
  SwitchToSchottky();
  Image4->show();
  Image3->hide();
  Label20->setCaption("ｎ 形半導体側");
  enable({Label12, Edit5, Label17}, false);
  enable({Label11, Edit4, Label16}, true);
  Label4->setCaption("仕事関数 ： 金属φm＞半導体φs");
  SetPen(Image4, render::PenStyle::Solid, 1, render::Black);
  ClearSurface(Image4);
  contactKind = 2;
}

// Fills the entries only; nothing is calculated until a press. The densities are unequal, 1e15
// against 1e18.
void TForm1::N21Click(TObject*) {
  Edit1->setText("0.1");
  Edit2->setText("11.8");
  Edit3->setText("0.6");
  Edit4->setText("1e15");
  Edit5->setText("1e18");
  Edit6->setText("0.1");
}

void TForm1::N12Click(TObject*) {
  Edit1->setText("0.1");
  Edit2->setText("11.8");
  Edit3->setText("0.6");
  Edit6->setText("0.1");
  // The disabled density edit tells which contact is chosen: with Edit4 disabled it is the p
  // contact and Edit5 gets the value, otherwise the reverse.
  if (!Edit4->isEnabled()) Edit5->setText("1e16");
  if (!Edit5->isEnabled()) Edit4->setText("1e16");
}

void TForm1::Exit1Click(TObject*) { Close(); }

void TForm1::N3Click(TObject*) {
  if (AboutBox) AboutBox->Show();
}

void TForm1::P1Click(TObject*) {
  if (Form2) Form2->Show();
}

int TForm1::projectionOf(const TObject* item) const {
  // Whatever is neither Scale150 nor Scale200 counts as 100.
  return item == Scale150 ? 150 : item == Scale200 ? 200 : 100;
}

void TForm1::ScaleClick(TObject* Sender) {
  const int percent = projectionOf(Sender);
  auto* item = static_cast<form::TMenuItem*>(Sender);
  // Read before the mark is set: choosing the item already in force keeps its mark and does
  // nothing more.
  const bool wasChecked = item->isChecked();
  item->setChecked(true);
  if (wasChecked) return;
  // The windows keep the size they started with when the skin can only scale them from the
  // start; the student is told once, and a return to the size on screen needs no word.
  if (host().setProjection(percent) || percent == projectionAtStart_) return;
  host().showMessage({form::MessageKind::Information, std::string(text::tr("ケルナモ")),
                      text::format("表示倍率 {0} % は、次にケルナモを起動したときから使われます。",
                                   {std::to_string(percent)})});
}

void TForm1::LanguageClick(TObject* Sender) {
  const text::Language language = Sender == English1 ? text::Language::English : text::Language::Japanese;
  // Handed to the host as the student's choice; CreateApplicationWindows prefers the host's chosen
  // language to the one of its language tag.
  host().rememberLanguage(language);
  form::TForm::changeLanguage(language);
}

void TForm1::markLanguage() {
  (text::language() == text::Language::English ? English1 : Japanese1)->setChecked(true);
}

// Brings up to date the texts that were composed at run time: the scale note, the mark for a layer
// that does not form, the panel's memos and the picture's description.
void TForm1::languageChanged() {
  markLanguage();
  // The English legend says what each colour shows in its own line.
  Label30->setVisible(text::language() == text::Language::Japanese);
  if (Label45->Visible()) showFitNote();
  // A result that says no layer forms on the metal's side says it in the new language.
  std::string notFormed[2];
  for (const text::Language language : {text::Language::Japanese, text::Language::English}) {
    text::LanguageScope scope(language);
    // The comparison serves as index: false is 0 for Japanese, true is 1 for English. Both are
    // needed because the edit does not record the language of its text, and a number matches
    // neither.
    notFormed[language == text::Language::English] = text::tr(NotFormed);
  }
  for (form::TEdit* result : {Edit7, Edit8})
    if (result->text() == notFormed[0] || result->text() == notFormed[1]) result->setText(text::tr(NotFormed));
  showInformationAnew();
  describeDiagramAgain();
}

// Turns Enter in an entry into a button press and tells by its result whether it did. In Edit6 it
// means the applied voltage; in a device parameter it repeats the kind of the last press where
// that is possible.
bool TForm1::enterInEntry(const form::TEdit& entry) {
  const bool pn = Button1->Visible();
  form::TButton* equilibrium = pn ? Button1 : Button4;
  form::TButton* applied = pn ? Button3 : Button5;
  const auto pressable = [](const form::TButton* b) { return b->isEnabled() && b->Visible(); };
  form::TButton* press = nullptr;
  if (&entry == Edit6) {
    press = applied;
  } else if (&entry == Edit1 || &entry == Edit2 || &entry == Edit3 || &entry == Edit4 || &entry == Edit5) {
    // A changed parameter disables the applied-voltage press: then Enter starts again from
    // equilibrium, which enables it.
    press = lastPressApplied_ && pressable(applied) ? applied : equilibrium;
  }
  // Without an equilibrium the applied button is disabled, so Enter in Edit6 does nothing and
  // returns false.
  if (!press || !pressable(press)) return false;
  press->click();
  return true;
}

plot::Analysis TForm1::analysisOnShow() const {
  // Image1 is asked first because contactKind still holds the last contact after a return to the
  // pn analysis.
  return Image1->Visible() ? plot::Analysis::Pn : contactKind == 1 ? plot::Analysis::MetalP : plot::Analysis::MetalN;
}

// The lab opens on the last press, or on the analysis on show; it asks again which one that is
// before it writes Vbi into Vd.
void TForm1::L1Click(TObject*) {
  if (Form4)
    Form4->open(lastPress_, static_cast<int>(analysisOnShow()), Edit3, [this] { return static_cast<int>(analysisOnShow()); });
}

void TForm1::G1Click(TObject*) {
  if (!Form3) return;
  // Form3 is shown first and then given the last press, which may be empty, with the callback for
  // the current picture.
  Form3->Show();
  Form3->follow(lastPress_, [this] { return drawingArea(); });
}

// ---------------------------------------------------------------------------------------------
// Information panel

void TForm1::ListBox1Click(TObject*) {
  const int index = ListBox1->ItemIndex();
  // Guards against no selection and against items beyond the known five: 0 to 3 are help topics, 4
  // is the surprise.
  if (index < 0 || index > 4) return;
  Memo2->show();
  ListBox2->show();
  if (index < 4) {
    topicShown_ = [index] { return memoLines(info::helpTopicText(index)); };
  } else {
    SeedRandomFromClock(host());
    // Draw and facts are fixed here and captured by value, so a change of language words the same
    // surprise anew instead of drawing another.
    const int draw = RandomBelow(7);
    info::SurpriseFacts facts;
    if (draw == 1) {
      facts.memory = host().memoryStatus();
    } else if (draw == 2) {
      facts.platformFamily = host().platformFamily();
      // The name is asked for only when the host knows no platform family.
      if (!facts.platformFamily) facts.systemName = host().systemName();
    }
    topicShown_ = [draw, facts] { return info::surpriseLines(draw, facts); };
  }
  showLines(Memo2, topicShown_());
}

// The introduction is refilled each time; topic and report only if one has been opened, and then
// even while their memos are hidden.
void TForm1::showInformationAnew() {
  showLines(Memo1, memoLines(info::introductionLines()));
  if (topicShown_) showLines(Memo2, topicShown_());
  if (reportShown_) showLines(Memo3, reportShown_());
}

// Closes topic and report and stops all three timers; one left running would bring the notice back
// after it has been hidden.
void TForm1::ListBox2Click(TObject*) {
  Memo2->hide();
  ListBox2->hide();
  Memo3->hide();
  Timer1->setEnabled(false);
  Timer2->setEnabled(false);
  Timer3->setEnabled(false);
  Label3->hide();
}

// One half of the blink: shows the notice, then hands over to Timer2, which hides it and hands
// back.
void TForm1::Timer1Timer(TObject*) {
  Label3->show();
  Timer1->setEnabled(false);
  Timer2->setEnabled(true);
}

void TForm1::Timer2Timer(TObject*) {
  Label3->hide();
  Timer1->setEnabled(true);
  Timer2->setEnabled(false);
}

// Ends the blinking with the notice standing, so that it stays readable until the panel is closed.
void TForm1::Timer3Timer(TObject*) {
  Timer1->setEnabled(false);
  Timer2->setEnabled(false);
  Label3->show();
}

// ---------------------------------------------------------------------------------------------
// Start-up and the surprise item's helpers

void CreateApplicationWindows(form::Host& host, TForm1::Splash splash) {
  // Comes before the windows, because their constructors read the language in force. A language
  // once chosen goes before the one the host's tag stands for.
  text::setLanguage(host.chosenLanguage().value_or(text::languageOfTag(host.languageTag())));
  // Made first, so that its optional splash appears before the other windows are built.
  Form1 = new TForm1(host, splash);
  AboutBox = new TAboutBox(host);
  SplashForm = new TSplashForm(host);
  Form2 = new TForm2(host);
  Form3 = new TForm3(host);
  Form4 = new TForm4(host);
}

void DestroyApplicationWindows() {
  // Form4 and Form3 go before Form1, since they have been handed callbacks into it, and Form4 its
  // edit as well. Their pointers are cleared at once, so that Form1 finds null if it asks.
  delete Form4;
  Form4 = nullptr;
  delete Form3;
  Form3 = nullptr;
  delete Form2;
  delete SplashForm;
  delete AboutBox;
  delete Form1;
  Form2 = nullptr;
  SplashForm = nullptr;
  AboutBox = nullptr;
  Form1 = nullptr;
}

// Seeds with whole-program effect: later RandomBelow calls draw from the same generator.
void SeedRandomFromClock(form::Host& host) { randomGenerator().seed(host.nowSeconds()); }

int RandomBelow(int n) { return info::RandomBelow(randomGenerator(), n); }

std::string& NumberToText(int value, std::string& text) {
  // Overwrites the caller's string and returns that same string, so the reference is valid only as
  // long as the caller keeps it.
  text = info::NumberToText(value);
  return text;
}
