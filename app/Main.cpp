/*
 * Builds the main window of a program that calculates and draws the energy bands of pn junction
 * and Schottky diodes, and answers its buttons, entries, menu and information panel. Constant
 * tables describe the controls; loops create them and store them through member pointers, after
 * which the handlers can be connected. A calculation runs from the entry texts into the fields,
 * through the model and its range checks, to the result edits, the labels and a canvas. The
 * equilibrium button enables the matching apply button, and editing a device parameter disables it
 * again. The bias direction, the contact kind and the pixel values of the last drawing carry state
 * from one click to the next.
 */
#include "app/Main.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Splash.h"
#include "app/Version.h"
#include "app/kousin.h"
#include "info/ChangeReport.h"
#include "info/HelpTopics.h"
#include "info/Surprise.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Convert.h"
#include "platform/Dialogs.h"
#include "platform/SystemFacts.h"
#include "platform/Timer.h"
#include "platform/Windows.h"

// These pointers are null until CreateApplicationWindows fills them, and the menu handlers test
// for that. SplashForm is also set for a while by waitWithSplash, inside the constructor of
// TForm1.
TForm1* Form1 = nullptr;
TAboutBox* AboutBox = nullptr;
TSplashForm* SplashForm = nullptr;
TForm2* Form2 = nullptr;

namespace {

using platform::TLabel;
using render::Rgb;

// Text colour of the notice and of both list boxes in the information panel.
const QColor Maroon(128, 0, 0);

QString u8(const char* text) { return QString::fromUtf8(text); }
QString u8(const std::string& text) { return QString::fromStdString(text); }
// The length is passed along because a string_view need not end in a zero byte.
QString u8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// How a label of the layout looks.
enum LabelStyle : unsigned {
  White = 1,        // opaque white background
  RedText = 2,
  BlueText = 4,
  Polarity = 8,     // 27-pixel characters
  Band = 16,        // bold, 15-pixel characters
  Hidden = 32,
  InGroup = 64,     // child of the parameter group
};

// One label of the window. The member pointer names the field that receives the created label, so
// a single loop in buildControls can both build the labels and store them.
struct LabelRow {
  TLabel* TForm1::*member;
  const char* name;
  int left, top, width, height;
  const char* caption;
  // A sum of LabelStyle bits: White | RedText is 1 + 2 = 3. Each bit is tested on its own, so the
  // styles combine freely.
  unsigned style;
};

// Gives the member pointer and the same name as a string, so that the object name always agrees
// with the field.
#define LABEL(n) &TForm1::n, #n

// Non-windowed elements stack in this order, the first lowest.
const LabelRow labelRows[] = {
    {LABEL(Label2), 32, 8, 274, 12, "[  ｐｎ 接合ダイオードのエネルギーバンド図の変化  ]  ", White},
    {LABEL(Label33), 336, 8, 70, 12, "現在の状態 ：", White},
    {LABEL(Label7), 416, 8, 48, 12, "準備状態", White | RedText},
    {LABEL(Label28), 24, 40, 96, 12, "黒線は電圧印加前", White},
    {LABEL(Label29), 24, 56, 96, 12, "赤線は電圧印加後", White | RedText},
    {LABEL(Label39), 24, 72, 94, 12, "青線は ｐｎ 接合部", White | BlueText},
    {LABEL(Label30), 128, 56, 76, 12, "を示しています", White},
    {LABEL(Label20), 104, 424, 71, 12, "ｎ 形半導体側", White},
    {LABEL(Label21), 312, 424, 71, 12, "ｐ 形半導体側", White},
    {LABEL(Label37), 424, 448, 31, 12, "[ nm ]", White},
    {LABEL(Label36), 216, 448, 31, 12, "[ nm ]", White},
    {LABEL(Label23), 32, 444, 48, 12, "空乏層幅", White},
    {LABEL(Label24), 32, 475, 60, 12, "全空乏層幅", White},
    {LABEL(Label34), 216, 480, 31, 12, "[ nm ]", White},
    {LABEL(Label27), 272, 475, 48, 12, "静電容量", White},
    {LABEL(Label35), 448, 480, 29, 12, "[ pF ]", White},
    {LABEL(Label19), 454, 264, 30, 27, "(+)", White | Polarity},
    {LABEL(Label1), 14, 264, 30, 27, "(-)", White | Polarity},
    {LABEL(Label3), 528, 297, 201, 32, "!  information ", White | Hidden},
    {LABEL(Label4), 288, 32, 173, 12, "仕事関数 ： 金属φm＞半導体φs", White | Hidden},
    {LABEL(Label5), 64, 232, 27, 15, "Ecn", White | Band | Hidden},
    {LABEL(Label6), 64, 264, 27, 15, "EFn", White | Band | Hidden},
    {LABEL(Label25), 64, 360, 26, 15, "Evn", White | Band | Hidden},
    {LABEL(Label26), 408, 176, 26, 15, "Ecp", White | Band | Hidden},
    {LABEL(Label31), 408, 264, 26, 15, "EFp", White | Band | Hidden},
    {LABEL(Label32), 408, 304, 25, 15, "Evp", White | Band | Hidden},
    {LABEL(Label38), 436, 176, 16, 15, "↓", White | Band | Hidden},
    {LABEL(Label40), 436, 264, 16, 15, "↓", White | Band | Hidden},
    {LABEL(Label41), 436, 304, 16, 15, "↓", White | Band | Hidden},
    {LABEL(Label42), 48, 232, 16, 15, "↓", White | Band | Hidden},
    {LABEL(Label43), 48, 264, 16, 15, "↓", White | Band | Hidden},
    {LABEL(Label44), 48, 360, 16, 15, "↓", White | Band | Hidden},
    // The parameter group, in group coordinates.
    {LABEL(Label8), 8, 28, 59, 12, "接合面積 S", InGroup},
    {LABEL(Label9), 8, 60, 68, 12, "比誘電率 εr", InGroup},
    {LABEL(Label10), 8, 92, 66, 12, "拡散電位 Vd", InGroup},
    {LABEL(Label11), 8, 124, 75, 12, "ドナー密度 ND", InGroup},
    {LABEL(Label12), 8, 156, 96, 12, "アクセプタ密度 NA", InGroup},
    {LABEL(Label13), 8, 216, 60, 12, "印加電圧 V", InGroup},
    // The area is converted with 0.0001, i.e. it is entered in square centimetres.
    {LABEL(Label14), 208, 32, 45, 12, "[ cm^2 ]", InGroup},
    {LABEL(Label15), 208, 96, 24, 12, "[ V ]", InGroup},
    {LABEL(Label16), 208, 128, 48, 12, "[ cm^-3 ]", InGroup},
    {LABEL(Label17), 208, 160, 48, 12, "[ cm^-3 ]", InGroup},
    {LABEL(Label18), 208, 220, 24, 12, "[ V ]", InGroup},
    {LABEL(Label22), 96, 190, 120, 12, "※ 印加する電圧の向き", InGroup},
};

// One edit field. Its coordinates are relative to its parent: the group box for editRows, the
// client area for resultRows.
struct EditRow {
  platform::TEdit* TForm1::*member;
  const char* name;
  int left, top, width, height;
  bool inGroup;  // parameter edits; the others are read-only result edits
};

#define CONTROL(n) &TForm1::n, #n

// Created in this order inside the group box, which is also the order in which Tab visits them,
// since buildControls sets no other order for them.
const EditRow editRows[] = {
    {CONTROL(Edit1), 112, 24, 89, 20, true},   {CONTROL(Edit2), 112, 56, 89, 20, true},
    {CONTROL(Edit3), 112, 88, 89, 20, true},   {CONTROL(Edit4), 112, 120, 89, 20, true},
    {CONTROL(Edit5), 112, 152, 89, 20, true},  {CONTROL(Edit6), 112, 212, 89, 20, true},
};

// Made read-only by buildControls; showPnResults and showSchottkyResults fill them.
const EditRow resultRows[] = {
    {CONTROL(Edit7), 96, 440, 113, 20, false},   {CONTROL(Edit8), 304, 440, 113, 20, false},
    {CONTROL(Edit10), 96, 472, 113, 20, false},  {CONTROL(Edit11), 328, 472, 113, 20, false},
};

struct ButtonRow {
  platform::TButton* TForm1::*member;
  const char* name;
  int left, top, width, height;
  const char* caption;
  bool enabled, visible;
};

// Button3 starts disabled because a voltage can be applied only after Button1Click has worked out
// the equilibrium.
const ButtonRow buttonRows[] = {
    {CONTROL(Button1), 520, 256, 113, 25, "熱平衡状態", true, true},
    {CONTROL(Button2), 512, 182, 75, 25, "順バイアス", true, true},
    {CONTROL(Button3), 648, 256, 113, 25, "電圧印加状態", false, true},
};

// These two lie on exactly the same rectangles as Button1 and Button3. D1Click and
// SwitchToSchottky show one pair and hide the other, so the pairs never compete for a click.
const ButtonRow schottkyButtonRows[] = {
    {CONTROL(Button4), 520, 256, 113, 25, "熱平衡状態", true, false},
    {CONTROL(Button5), 648, 256, 113, 25, "電圧印加状態", false, false},
};

// Captions of Label7, which tells the user what the picture currently shows.
const QString ReadyState = QStringLiteral("準備状態");
const QString EquilibriumState = QStringLiteral("熱平衡状態");
const QString BiasedState = QStringLiteral("電圧印加中");
const QString NotFormed = QStringLiteral(" 形成されません");

// The generator is made on first use and then shared, so that a seed set by SeedRandomFromClock
// governs the next RandomBelow.
info::RandomGenerator& randomGenerator() {
  static info::RandomGenerator generator;
  return generator;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

TForm1::TForm1(Splash splash) : QMainWindow(nullptr) {
  setWindowTitle(QStringLiteral("ケルナモ"));
  setFont(platform::ProgramFont());
  setObjectName(QStringLiteral("Form1"));

  // The order matters: connectHandlers reads the button, edit, list and action pointers that the
  // two build steps store.
  buildControls();
  buildMenu();
  connectHandlers();

  if (splash == Splash::Show) waitWithSplash();

  // 1 is forward bias and agrees with the first captions of Button2, Label1 and Label19. A
  // contactKind of 0 means that no Schottky contact is chosen; P2Click sets 1 and N6Click sets 2.
  biasDirection = 1;
  applyCount = 0;
  contactKind = 0;
}

TForm1::~TForm1() = default;

// Holds up the constructor while the splash window is shown. Events are still processed meanwhile,
// but the constructor does not go on until the deadline has passed.
void TForm1::waitWithSplash() {
  SplashForm = new TSplashForm(this);
  SplashForm->show();
  // Two seconds, as a fraction of a day on the day-count clock.
  const double deadline = platform::NowDayCount() + 0.000023148148148148147;
  // The clock is read again on each pass, because processEvents returns after any event and not
  // just at the deadline. An early wake-up therefore only leads to another, shorter wait.
  for (double now = platform::NowDayCount(); now < deadline; now = platform::NowDayCount()) {
    // Sleep in the event loop until a message arrives or the deadline passes, so the splash
    // keeps painting without spinning a core.
    const int remaining = std::max(1, static_cast<int>(std::ceil((deadline - now) * 86400000.0)));
    // The empty callback does nothing itself. Its timer guarantees an event at the deadline,
    // without which WaitForMoreEvents could block for as long as nothing else happened. The wait
    // is rounded up and is at least 1 ms, so the loop does not spin on a zero timeout.
    QTimer::singleShot(remaining, SplashForm, [] {});
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  SplashForm->close();
  // deleteLater leaves the deletion to the event loop, so that events still under way for the
  // splash do not meet a deleted object. The global is cleared at once so that nobody uses it in
  // between.
  SplashForm->deleteLater();
  SplashForm = nullptr;
}

// Creates the controls from the bottom of the stack to the top: among siblings Qt places a later
// widget above an earlier one. Moving a block therefore changes what covers what, above all in the
// information panel.
void TForm1::buildControls() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  // The coordinates in the tables refer to this fixed area. Together with the size constraint at
  // the end it determines the size of the whole window.
  client->setFixedSize(778, 512);
  setCentralWidget(client);

  Shape1 = new platform::TShape(client, false);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setGeometry(8, 1, 481, 505);

  const struct { platform::TImage* TForm1::*member; const char* name; bool visible; } images[] = {
      {CONTROL(Image1), true}, {CONTROL(Image3), false}, {CONTROL(Image4), false}};
  // The three pictures share one rectangle: Image1 for the pn junction, Image3 for the metal-p
  // contact and Image4 for the metal-n contact. The menu handlers keep one of them visible.
  for (const auto& row : images) {
    auto* image = new platform::TImage(client);
    image->setObjectName(u8(row.name));
    image->setGeometry(8, 1, 481, 505);
    image->setVisible(row.visible);
    this->*row.member = image;
  }
  // Each view wraps the memory of its canvas without copying it, so what is drawn on the canvas is
  // in the view at once. The canvas must therefore keep its buffer at the same address and size
  // while the view is in use, with 32 bits to a pixel and no padding between rows. The widget
  // still has to be told to repaint, hence the update() calls after drawing.
  for (Surface* s : {&surface1_, &surface3_, &surface4_})
    s->view = QImage(reinterpret_cast<const uchar*>(s->canvas.data()), s->canvas.width(),
                     s->canvas.height(), QImage::Format_RGB32);

  Shape2 = new platform::TShape(client, true);
  Shape2->setObjectName(QStringLiteral("Shape2"));
  Shape2->setGeometry(499, 296, 273, 209);

  // The group box must exist before its labels; it is windowed, so it is raised above the
  // drawing area's labels afterwards.
  GroupBox1 = new QGroupBox(QStringLiteral("パラメータ"), client);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(504, 0, 265, 241);

  for (const LabelRow& row : labelRows) {
    // Labels with InGroup become children of the group box, so their coordinates count from its
    // corner; the rest count from the client area.
    auto* label = new TLabel(row.style & InGroup ? static_cast<QWidget*>(GroupBox1) : client);
    label->setObjectName(u8(row.name));
    label->move(row.left, row.top);
    if (row.style & White) label->setOpaqueWhite();
    if (row.style & RedText) label->setFontColor(Qt::red);
    if (row.style & BlueText) label->setFontColor(Qt::blue);
    if (row.style & Polarity) label->setFont(platform::ProgramFont(27));
    if (row.style & Band) label->setFont(platform::ProgramFont(15, true));
    label->setCaption(u8(row.caption));
    label->setVisible(!(row.style & Hidden));
    this->*row.member = label;
  }
  // The notice.
  QFont notice = platform::ProgramFont(32, true);
  // Label3 is the notice that the timers make blink after a calculation.
  notice.setItalic(true);
  Label3->setFont(notice);
  Label3->setFontColor(Maroon);
  // The loop above set the caption in the label's earlier, smaller font, so the size is fitted
  // again to the 32-pixel bold italic one.
  Label3->adjustSize();

  GroupBox1->raise();
  for (const EditRow& row : editRows) {
    auto* edit = new platform::TEdit(GroupBox1);
    edit->setObjectName(u8(row.name));
    edit->setGeometry(row.left, row.top, row.width, row.height);
    // QLineEdit would otherwise cut an entry off at its default of 32767 characters.
    edit->setMaxLength(std::numeric_limits<int>::max());  // entries have no length limit
    this->*row.member = edit;
  }

  // Shared by both button tables. They are built in two goes, with the result edits between them,
  // to keep the creation order.
  auto makeButton = [&](const ButtonRow& row) {
    auto* button = new platform::TButton(u8(row.caption), client);
    button->setObjectName(u8(row.name));
    button->setGeometry(row.left, row.top, row.width, row.height);
    button->setEnabled(row.enabled);
    button->setVisible(row.visible);
    this->*row.member = button;
  };
  for (const ButtonRow& row : buttonRows) makeButton(row);
  for (const EditRow& row : resultRows) {
    auto* edit = new platform::TEdit(client);
    edit->setObjectName(u8(row.name));
    edit->setGeometry(row.left, row.top, row.width, row.height);
    edit->setReadOnly(true);
    this->*row.member = edit;
  }
  for (const ButtonRow& row : schottkyButtonRows) makeButton(row);

  // The information panel: each memo or list lies above those created before it.
  Memo1 = new platform::TMemo(client);
  // Memo1 holds the introduction and stays visible at the bottom of the panel. Memo2 and Memo3 are
  // laid over it when there is something to show, and hiding them brings it back.
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(512, 336, 249, 153);
  Memo1->clearLines();
  for (std::string_view line : info::introductionLines()) Memo1->addLine(u8(line));

  ListBox1 = new platform::TListBox(client);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setGeometry(528, 412, 201, 65);
  // The position of an item is its meaning: ListBox1Click takes rows 0 to 3 as help topics and row
  // 4 as the surprise, so the order of helpItems must keep to that.
  for (std::string_view item : info::helpItems()) ListBox1->addItem(u8(item));

  ListBox2 = new platform::TListBox(client);
  ListBox2->setObjectName(QStringLiteral("ListBox2"));
  // Memo2 and Memo3 both end at y = 473 (320 + 153 and 336 + 137). This list starts at 480, so it
  // stays free to be clicked while either of them is open.
  ListBox2->setGeometry(608, 480, 49, 17);
  ListBox2->addItem(QStringLiteral("( O K )"));
  ListBox2->setFont(platform::ProgramFont(12, true));
  ListBox2->hide();

  for (platform::TListBox* list : {ListBox1, ListBox2}) {
    QPalette p = list->palette();
    p.setColor(QPalette::Text, Maroon);
    list->setPalette(p);
    // Rows of 12 pixels let five items fit into the 65-pixel height of ListBox1 (5 x 12 = 60). The
    // hint belongs to the item, so the items must have been added before this loop; one added
    // later would get Qt's own height.
    for (int i = 0; i < list->count(); ++i) list->item(i)->setSizeHint(QSize(list->width(), 12));
  }

  Memo2 = new platform::TMemo(client);
  Memo2->setObjectName(QStringLiteral("Memo2"));
  Memo2->setGeometry(512, 320, 249, 153);
  Memo2->addLine(QString());
  Memo2->hide();

  Memo3 = new platform::TMemo(client);
  Memo3->setObjectName(QStringLiteral("Memo3"));
  Memo3->setGeometry(512, 336, 249, 137);
  Memo3->addLine(QString());
  Memo3->hide();

  // Timer1 and Timer2 take turns to make the notice blink, and Timer3 ends the blinking after 12
  // seconds. showReport sets them going.
  Timer1 = new platform::TTimer(this, 400, [this] { Timer1Timer(Timer1); });
  Timer2 = new platform::TTimer(this, 400, [this] { Timer2Timer(Timer2); });
  Timer3 = new platform::TTimer(this, 12000, [this] { Timer3Timer(Timer3); });
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer2->setObjectName(QStringLiteral("Timer2"));
  Timer3->setObjectName(QStringLiteral("Timer3"));

  QWidget::setTabOrder(GroupBox1, Button1);
  QWidget* order[] = {Button1, Button2, Button3, Edit7, Edit8, Edit10, Edit11, Button4, Button5,
                      Memo1, ListBox1, ListBox2, Memo2, Memo3};
  // Links each widget to the one before it, from front to back. Qt inserts the second widget right
  // after the first, so the pairs must be set in this order for the chain to hold.
  for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  // The frame cannot be dragged to another size.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
}

// Builds the menu bar. The two local helpers differ in what they return: menu() gives a submenu
// that can take further entries, item() an action that can be triggered.
void TForm1::buildMenu() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  auto menu = [](QMenu* parent, const char* name, const char* caption) {
    QMenu* m = parent->addMenu(u8(caption));
    m->setObjectName(u8(name));
    return m;
  };
  auto item = [](QMenu* parent, const char* name, const char* caption) {
    QAction* a = parent->addAction(u8(caption));
    a->setObjectName(u8(name));
    return a;
  };
  N1 = MainMenu1->addMenu(QStringLiteral("メニュー(&M)"));
  N1->setObjectName(QStringLiteral("N1"));
  C1 = menu(N1, "C1", "解析内容の変更(&C)");
  D1 = item(C1, "D1", "ｐｎ接合ダイオードの解析(&D)");
  S1 = menu(C1, "S1", "ショットキー障壁ダイオードの解析(&S)");
  P2 = item(S1, "P2", "金属-ｐ 形半導体接触(&P)");
  N6 = item(S1, "N6", "金属-ｎ 形半導体接触(&N)");
  N11 = menu(N1, "N11", "デフォルトパラメータ(&E)");
  N21 = item(N11, "N21", "ｐｎ接合ダイオードの解析用(&1)");
  N12 = item(N11, "N12", "ショットキー障壁ダイオードの解析用(&2)");
  // The program starts with the pn analysis, so just the pn defaults can be chosen. D1Click and
  // SwitchToSchottky swap the two items.
  N12->setEnabled(false);
  N4 = N1->addSeparator();
  N4->setObjectName(QStringLiteral("N4"));
  Exit1 = item(N1, "Exit1", "終了(&X)");
  Help1 = MainMenu1->addMenu(QStringLiteral("ヘルプ(&H)"));
  Help1->setObjectName(QStringLiteral("Help1"));
  N3 = item(Help1, "N3", "バージョン情報(&A)");
  P1 = item(Help1, "P1", "更新履歴(&R)");
}

void TForm1::connectHandlers() {
  // Every event enters a handler through runGuarded: a conversion error stops the handler
  // and is shown, and the program goes on.
  auto guard = [this](void (TForm1::*handler)(QObject*), QObject* sender) {
    // The returned closure copies the handler and the sender, because it is called long after
    // guard has returned.
    return [this, handler, sender] { platform::runGuarded(this, [&] { (this->*handler)(sender); }); };
  };
  const std::pair<QPushButton*, void (TForm1::*)(QObject*)> buttons[] = {
      {Button1, &TForm1::Button1Click}, {Button2, &TForm1::Button2Click},
      {Button3, &TForm1::Button3Click}, {Button4, &TForm1::Button4Click},
      {Button5, &TForm1::Button5Click}};
  for (const auto& [button, handler] : buttons)
    connect(button, &QPushButton::clicked, this, guard(handler, button));

  // Edit6 is left out on purpose: the equilibrium does not depend on the voltage, so a new voltage
  // can be applied without calculating the equilibrium again. textChanged is also emitted when the
  // program itself changes a text, so filling in the defaults or clearing the entries disables the
  // apply buttons as well.
  const std::pair<QLineEdit*, void (TForm1::*)(QObject*)> edits[] = {
      {Edit1, &TForm1::Edit1Change}, {Edit2, &TForm1::Edit2Change}, {Edit3, &TForm1::Edit3Change},
      {Edit4, &TForm1::Edit4Change}, {Edit5, &TForm1::Edit5Change}};
  for (const auto& [edit, handler] : edits)
    connect(edit, &QLineEdit::textChanged, this, guard(handler, edit));

  const std::pair<QAction*, void (TForm1::*)(QObject*)> actions[] = {
      {D1, &TForm1::D1Click},   {P2, &TForm1::P2Click},       {N6, &TForm1::N6Click},
      {N21, &TForm1::N21Click}, {N12, &TForm1::N12Click},     {Exit1, &TForm1::Exit1Click},
      {N3, &TForm1::N3Click},   {P1, &TForm1::P1Click}};
  for (const auto& [action, handler] : actions)
    connect(action, &QAction::triggered, this, guard(handler, action));

  // The list boxes take a callback instead of a connection, but it passes through the same guard.
  ListBox1->onClick = guard(&TForm1::ListBox1Click, ListBox1);
  ListBox2->onClick = guard(&TForm1::ListBox2Click, ListBox2);
}

// ---------------------------------------------------------------------------------------------
// Drawing surfaces and labels

TForm1::Surface& TForm1::surfaceOf(const platform::TImage* image) {
  // Casting const away is allowed since this object is not const here. std::as_const picks the
  // const overload; without it the function would call itself without end.
  return const_cast<Surface&>(std::as_const(*this).surfaceOf(image));
}

// Finds the canvas and view behind an image. Anything other than Image3 or Image4 falls through to
// the pn surface.
const TForm1::Surface& TForm1::surfaceOf(const platform::TImage* image) const {
  if (image == Image3) return surface3_;
  if (image == Image4) return surface4_;
  return surface1_;
}

const render::Canvas& TForm1::picture(const platform::TImage* image) const {
  return surfaceOf(image).canvas;
}

// Passes the address of the view, which is a member of the form, so the pointer stays good as long
// as the form does.
void TForm1::showPicture(platform::TImage* image) {
  image->setPicture(&surfaceOf(image).view);
}

void TForm1::SetPen(platform::TImage* image, render::PenStyle style, int width, Rgb color) {
  surfaceOf(image).canvas.SetPen(style, width, color);
}

// Draws one rectangle over the full 481 x 505 picture with the pen in force. Callers therefore set
// a solid black pen of width 1 first, or a pen left from an earlier drawing would be used.
void TForm1::ClearSurface(platform::TImage* image) {
  surfaceOf(image).canvas.rectangle(0, 0, 481, 505);
  showPicture(image);
}

// Brings the labels back to their state before a drawing. The arrows are hidden whatever the
// argument says, and EFn and EFp get their captions back because applyLabels may have replaced
// them.
void TForm1::ShowBandLabels(bool visible, Rgb color) {
  TLabel* band[] = {Label5, Label6, Label25, Label26, Label31, Label32};
  for (TLabel* l : band) l->setVisible(visible);
  for (TLabel* l : band) l->setFontColor(toQColor(color));
  for (TLabel* l : {Label38, Label40, Label41, Label42, Label43, Label44}) l->hide();
  Label6->setCaption(QStringLiteral("EFn"));
  Label31->setCaption(QStringLiteral("EFp"));
}

void TForm1::applyLabels(const render::LabelLayout& layout) {
  // The layout is the whole state of the twelve labels after a drawing; only the band
  // labels take its colour.
  TLabel* labels[] = {Label5,  Label6,  Label25, Label26, Label31, Label32,
                      Label38, Label40, Label41, Label42, Label43, Label44};
  // Position i here must mean the same label as position i in the layout. The six band labels come
  // first because the colour goes to indices 0 to 5; Label38, at index 6, is the first arrow and
  // keeps its own.
  for (std::size_t i = 0; i < std::size(labels); ++i) {
    const render::LabelState& state = layout.labels[i];
    // A layout without a top leaves the label at the height it has.
    if (state.top) labels[i]->setTop(*state.top);
    labels[i]->setCaption(u8(state.caption));
    labels[i]->setVisible(state.visible);
    if (i < 6) labels[i]->setFontColor(toQColor(layout.bandColor));
  }
}

// ---------------------------------------------------------------------------------------------
// Shared steps of the compute handlers

namespace {
// Like allFinite below, true for an empty list. The compute handlers use the pair to reject
// results before any of them is shown.
bool allPositive(std::initializer_list<model::Real> values) {
  return std::all_of(values.begin(), values.end(), model::positiveResult);
}
bool allFinite(std::initializer_list<model::Real> values) {
  return std::all_of(values.begin(), values.end(), model::finiteResult);
}
}  // namespace

// Undoes the enabling of the apply button that the equilibrium handlers do early on. This depends
// on the box returning IDOK; any other answer leaves the button as it is.
void TForm1::refuseEquilibrium(model::Message message, QPushButton* applyButton) {
  lastMessageResult = warn(message);
  if (lastMessageResult == platform::IDOK) applyButton->setEnabled(false);
}

// Shows the model's text for the message in a box that belongs to this window, and returns the
// box's answer.
int TForm1::warn(model::Message message) {
  const model::MessageText m = model::messageText(message);
  return platform::MessageBoxWarning(this, u8(m.text), u8(m.caption));
}

// Returns the long double unrounded, so that callers can convert the unit first and round to
// double once.
long double TForm1::readNumber(const QLineEdit* edit) const {
  return platform::StrToFloat(edit->text());
}

void TForm1::readCommonParameters() {
  // Square centimetres become square metres: an entry of 0.1 is stored as 0.00001.
  area = static_cast<double>(readNumber(Edit1) * 0.0001);
  relativePermittivity = static_cast<double>(readNumber(Edit2));
  diffusionPotential = static_cast<double>(readNumber(Edit3));
}

// Stores both the number as typed, per cubic centimetre, and the density per cubic metre: 1e16
// becomes 1e22. The typed number is kept because densityTooSmall is asked about that one. The
// density of the other semiconductor keeps its old value, which is why the caller passes the
// returned density to schottkyWidth itself.
double TForm1::readSchottkyDensity(bool metalP) {
  // Each contact reads only the density of its own semiconductor.
  double& input = metalP ? acceptorDensityInput : donorDensityInput;
  double& density = metalP ? acceptorDensity : donorDensity;
  input = static_cast<double>(readNumber(metalP ? Edit5 : Edit4));
  density = static_cast<double>(static_cast<long double>(input) * 1e6);
  return density;
}

// Edit10 gets the sum of both sides, converted from the unrounded widths and not added up from the
// two displayed numbers.
void TForm1::showPnResults(const model::PnWidths& w, model::Real c) {
  Edit7->showResult(platform::FloatToStr(model::toNanometres(w.n)));
  Edit8->showResult(platform::FloatToStr(model::toNanometres(w.p)));
  Edit10->showResult(platform::FloatToStr(model::toNanometres(w.total())));
  Edit11->showResult(platform::FloatToStr(model::toPicofarads(c)));
}

void TForm1::showSchottkyResults(bool metalP, model::Real w, model::Real c) {
  // The semiconductor's column shows the width, the metal's column that none forms there.
  const QString width = platform::FloatToStr(model::toNanometres(w));
  (metalP ? Edit8 : Edit7)->showResult(width);
  (metalP ? Edit7 : Edit8)->showResult(NotFormed);
  // The depletion layer lies on one side only, so the total width is the same text as that side's.
  Edit10->showResult(width);
  Edit11->showResult(platform::FloatToStr(model::toPicofarads(c)));
}

// Copies the fields as they stand at this moment. The entries must have been read and
// storeConstants called before it, or the model would calculate with values from an earlier click.
model::DeviceParameters TForm1::parameters() const {
  model::DeviceParameters d;
  d.area = area;
  d.relativePermittivity = relativePermittivity;
  d.diffusionPotential = diffusionPotential;
  d.donorDensity = donorDensity;
  d.acceptorDensity = acceptorDensity;
  d.vacuumPermittivity = vacuumPermittivity;
  d.elementaryCharge = elementaryCharge;
  return d;
}

void TForm1::storeConstants() {
  elementaryCharge = model::ElementaryCharge;
  vacuumPermittivity = model::VacuumPermittivity;
}

// Opens the report over the introduction, together with the ( O K ) list that closes it again.
// Memo2 is hidden because it overlaps the same place.
void TForm1::showReport(const std::vector<std::string>& lines) {
  ListBox2->show();
  Memo2->hide();
  Memo3->show();
  Memo3->clearLines();
  for (const std::string& line : lines) Memo3->addLine(u8(line));
  // Timer1 starts the blinking of the notice and Timer3 limits how long it lasts.
  Timer1->setEnabled(true);
  Timer3->setEnabled(true);
}

// Called when a device parameter changes: the equilibrium on display no longer belongs to the
// entries, so it has to be calculated again before a voltage is applied. Both buttons are
// disabled, so it does not matter which analysis is showing.
void TForm1::disableApplyButtons() {
  Button3->setEnabled(false);
  Button5->setEnabled(false);
}

// Whatever is not 1 counts as the metal-n contact, even 0. Button4Click and Button5Click therefore
// return early unless contactKind is 1 or 2. contactSurface follows the same rule.
render::Contact TForm1::contact() const {
  return contactKind == 1 ? render::Contact::MetalP : render::Contact::MetalN;
}

platform::TImage* TForm1::contactSurface() const { return contactKind == 1 ? Image3 : Image4; }

// ---------------------------------------------------------------------------------------------
// pn junction

void TForm1::Button1Click(QObject*) {
  bool incomplete = false;
  // The voltage in Edit6 may stay empty, since the equilibrium does not use it.
  for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5}) incomplete |= e->text().isEmpty();
  if (incomplete) {
    warn(model::Message::Incomplete);
    return;
  }
  // Enabled before the checks; refuseEquilibrium takes it back if one of them fails.
  Button3->setEnabled(true);
  SetPen(Image1, render::PenStyle::Solid, 1, render::Black);
  ClearSurface(Image1);
  // Labels of an earlier drawing go now, together with the picture, so that a refused calculation
  // does not leave them standing on an empty surface.
  ShowBandLabels(false, render::Black);

  readCommonParameters();
  donorDensityInput = static_cast<double>(readNumber(Edit4));
  donorDensity = static_cast<double>(static_cast<long double>(donorDensityInput) * 1e6);
  acceptorDensityInput = static_cast<double>(readNumber(Edit5));
  acceptorDensity = static_cast<double>(static_cast<long double>(acceptorDensityInput) * 1e6);
  storeConstants();

  // The checks run in a fixed order and the first failure is kept, so the user gets one message
  // even if several entries are wrong.
  std::optional<model::Message> refusal = model::checkDiffusionPotential(diffusionPotential);
  if (!refusal && model::densityTooSmall(donorDensityInput)) refusal = model::Message::NdTooSmall;
  if (!refusal && model::densityTooSmall(acceptorDensityInput)) refusal = model::Message::NaTooSmall;
  if (!refusal) refusal = model::checkAreaAndPermittivity(area, relativePermittivity);

  // The results are calculated even when a check has already failed. They are then neither tested
  // nor shown, because the refusal below returns first.
  const model::DeviceParameters d = parameters();
  const model::PnWidths w = model::pnWidths(d, diffusionPotential);
  const model::Real c = model::capacitance(d, w.total());
  if (!refusal && !allPositive({model::toNanometres(w.n), model::toNanometres(w.p),
                                model::toNanometres(w.total()), model::toPicofarads(c)}))
    refusal = model::Message::ResultOutOfRange;
  if (refusal) {
    refuseEquilibrium(*refusal, Button3);
    return;
  }

  showPnResults(w, c);
  Label7->setCaption(EquilibriumState);

  // The pixel values are kept in fields. Of these, potentialShiftPixels is also read by the next
  // press of the apply button, when it erases.
  nWidthPixels = model::widthPixels(w.n);
  pWidthPixels = model::widthPixels(w.p);
  potentialShiftPixels = model::potentialShift(diffusionPotential);
  // The drawing function paints on the canvas and returns where the labels belong, so picture and
  // labels always come from the same numbers.
  applyLabels(render::drawPnEquilibrium(surface1_.canvas, potentialShiftPixels, nWidthPixels,
                                        pWidthPixels));
  Image1->update();
}

void TForm1::Button3Click(QObject*) {
  // The first press has no biased curve to remove. From the second on, the curve is erased with
  // the pixel values still held in the fields, so this has to happen before they are replaced
  // further down.
  ++applyCount;
  if (applyCount > 1) {
    render::erasePnBiased(surface1_.canvas, {potentialShiftPixels, voltageShiftPixels,
                                             biasedNWidthPixels, biasedPWidthPixels});
    Image1->update();
  }

  readCommonParameters();
  donorDensity = static_cast<double>(readNumber(Edit4) * 1e6);
  acceptorDensity = static_cast<double>(readNumber(Edit5) * 1e6);
  appliedVoltage = static_cast<double>(readNumber(Edit6));

  // In reverse bias biasDirection is 0 and the sign is turned: an entry of 0.1 becomes -0.1.
  // checkVoltage gets both the typed and the signed value, and the field takes the signed one only
  // once the check has passed.
  const double signedVoltage = biasDirection == 1 ? appliedVoltage : appliedVoltage * -1;
  if (const auto refusal = model::checkVoltage(appliedVoltage, signedVoltage, diffusionPotential)) {
    warn(*refusal);
    return;
  }
  appliedVoltage = signedVoltage;
  storeConstants();

  const model::DeviceParameters d = parameters();
  // The voltage across the junction is the diffusion potential less the applied voltage. With 0.6
  // V, a forward bias of 0.1 V leaves 0.5 V and a narrower layer; the same bias in reverse gives
  // 0.7 V and a wider one.
  const model::PnWidths w =
      model::pnWidths(d, static_cast<model::Real>(diffusionPotential) - appliedVoltage);
  const model::Real c = model::capacitance(d, w.total());
  // The reference is the equilibrium of these very parameters, evaluated the same way as
  // the biased values so that 0 V gives exactly no change.
  const model::PnWidths w0 = model::pnWidths(d, diffusionPotential);
  const info::PnChange change =
      info::pnChange(w.n, w.p, c, w0.n, w0.p, model::capacitance(d, w0.total()));
  // Widths and capacitance must be positive, whereas a change may well be zero or negative and
  // only has to be finite. The test comes before the first output, so a refusal leaves the result
  // edits as they were.
  if (!allPositive({model::toNanometres(w.n), model::toNanometres(w.p),
                    model::toNanometres(w.total()), model::toPicofarads(c)}) ||
      !allFinite({change.nWidth, change.pWidth, change.totalWidth, change.capacitance})) {
    warn(model::Message::ResultOutOfRange);
    return;
  }

  showPnResults(w, c);

  nWidthChange = change.nWidth;
  pWidthChange = change.pWidth;
  totalWidthChange = change.totalWidth;
  capacitanceChange = change.capacitance;
  widthChangeWord = u8(change.widthWord);
  capacitanceChangeWord = u8(change.capacitanceWord);
  showReport(info::pnReportLines(change));
  Label7->setCaption(BiasedState);

  // Kept for the next press, which erases this curve with them.
  biasedNWidthPixels = model::widthPixels(w.n);
  biasedPWidthPixels = model::widthPixels(w.p);
  potentialShiftPixels = model::potentialShift(diffusionPotential);
  // One volt is 100 pixels, so 0.25 V forward shifts by 25 and 0.25 V in reverse by -25.
  voltageShiftPixels = model::truncateToPixels(static_cast<model::Real>(appliedVoltage) * 100);
  // The caption of Label1 serves as the bias state here: "(-)" stands for forward. Button2Click
  // changes it together with biasDirection, and the text must stay the same in both places.
  applyLabels(render::drawPnBiased(
      surface1_.canvas,
      {potentialShiftPixels, voltageShiftPixels, biasedNWidthPixels, biasedPWidthPixels},
      Label1->Caption() == QStringLiteral("(-)")));
  Image1->update();
}

// ---------------------------------------------------------------------------------------------
// Schottky contacts

void TForm1::Button4Click(QObject*) {
  if (contactKind != 1 && contactKind != 2) return;
  const bool metalP = contactKind == 1;
  // The edit of the other density is disabled for this contact and normally empty, so it must not
  // count as a missing entry.
  platform::TEdit* densityEdit = metalP ? Edit5 : Edit4;
  bool incomplete = false;
  for (QLineEdit* e : {Edit1, Edit2, Edit3, densityEdit}) incomplete |= e->text().isEmpty();
  if (incomplete) {
    warn(model::Message::Incomplete);
    return;
  }
  Button5->setEnabled(true);
  platform::TImage* image = contactSurface();
  SetPen(image, render::PenStyle::Solid, 1, render::Black);
  ClearSurface(image);
  ShowBandLabels(false, render::Black);

  readCommonParameters();
  const double density = readSchottkyDensity(metalP);
  // The check below needs the number as typed, not the density per cubic metre.
  const double densityInput = metalP ? acceptorDensityInput : donorDensityInput;
  storeConstants();

  std::optional<model::Message> refusal = model::checkDiffusionPotential(diffusionPotential);
  if (!refusal && model::densityTooSmall(densityInput))
    refusal = metalP ? model::Message::NaTooSmall : model::Message::NdTooSmall;
  if (!refusal) refusal = model::checkAreaAndPermittivity(area, relativePermittivity);

  const model::DeviceParameters d = parameters();
  const model::Real w = model::schottkyWidth(d, density, diffusionPotential);
  const model::Real c = model::capacitance(d, w);
  if (!refusal && !allPositive({model::toNanometres(w), model::toPicofarads(c)}))
    refusal = model::Message::ResultOutOfRange;
  if (refusal) {
    refuseEquilibrium(*refusal, Button5);
    return;
  }

  showSchottkyResults(metalP, w, c);
  Label7->setCaption(EquilibriumState);

  // A reference to the field of the chosen contact, so that the two contacts keep separate widths
  // while sharing this code.
  double& widthPixels = metalP ? metalPWidthPixels : metalNWidthPixels;
  widthPixels = model::widthPixels(w);
  potentialShiftPixels = model::potentialShift(diffusionPotential);
  applyLabels(render::drawSchottkyEquilibrium(surfaceOf(image).canvas, contact(),
                                              potentialShiftPixels, widthPixels));
  image->update();
}

void TForm1::Button5Click(QObject*) {
  if (contactKind != 1 && contactKind != 2) return;
  const bool metalP = contactKind == 1;
  platform::TImage* image = contactSurface();
  render::Canvas& canvas = surfaceOf(image).canvas;
  // Used twice through the same reference: the erasing reads the old width from it, and the new
  // width is written to it at the end. The two steps must not change places.
  double& biasedWidthPixels = metalP ? biasedMetalPWidthPixels : biasedMetalNWidthPixels;

  // The counter is shared with the pn analysis and is not reset when the analysis changes.
  ++applyCount;
  if (applyCount > 1) {
    render::eraseSchottkyBiased(canvas, contact(),
                                {potentialShiftPixels, voltageShiftPixels, biasedWidthPixels});
    image->update();
  }

  readCommonParameters();
  const double density = readSchottkyDensity(metalP);
  appliedVoltage = static_cast<double>(readNumber(Edit6));

  const double signedVoltage = biasDirection == 1 ? appliedVoltage : appliedVoltage * -1;
  if (const auto refusal = model::checkVoltage(appliedVoltage, signedVoltage, diffusionPotential)) {
    warn(*refusal);
    return;
  }
  appliedVoltage = signedVoltage;
  storeConstants();

  const model::DeviceParameters d = parameters();
  const model::Real w =
      model::schottkyWidth(d, density, static_cast<model::Real>(diffusionPotential) - appliedVoltage);
  const model::Real c = model::capacitance(d, w);
  // The equilibrium width is calculated anew from the entries just read, by the same function as
  // the biased width, so both sides of the comparison rest on the same parameters.
  const model::Real w0 = model::schottkyWidth(d, density, diffusionPotential);
  const info::SchottkyChange change = info::schottkyChange(w, c, w0, model::capacitance(d, w0));
  if (!allPositive({model::toNanometres(w), model::toPicofarads(c)}) ||
      !allFinite({change.width, change.capacitance})) {
    warn(model::Message::ResultOutOfRange);
    return;
  }

  showSchottkyResults(metalP, w, c);

  (metalP ? metalPWidthChange : metalNWidthChange) = change.width;
  (metalP ? metalPCapacitanceChange : metalNCapacitanceChange) = change.capacitance;
  widthChangeWord = u8(change.widthWord);
  capacitanceChangeWord = u8(change.capacitanceWord);
  showReport(info::schottkyReportLines(metalP ? info::Semiconductor::P : info::Semiconductor::N,
                                       change));
  Label7->setCaption(BiasedState);

  biasedWidthPixels = model::widthPixels(w);
  potentialShiftPixels = model::potentialShift(diffusionPotential);
  // The sign is the opposite of the one in Button3Click: 0.25 V forward gives -25 here and 25
  // there. The two drawing functions are fed differently, so the expressions cannot be merged as
  // they stand.
  voltageShiftPixels = model::truncateToPixels((-1 * static_cast<model::Real>(appliedVoltage)) * 100);
  applyLabels(render::drawSchottkyBiased(
      canvas, contact(), {potentialShiftPixels, voltageShiftPixels, biasedWidthPixels},
      Label1->Caption() == QStringLiteral("(-)")));
  image->update();
}

// ---------------------------------------------------------------------------------------------
// Parameter entry and bias direction

void TForm1::Edit1Change(QObject*) { disableApplyButtons(); }
void TForm1::Edit2Change(QObject*) { disableApplyButtons(); }
void TForm1::Edit3Change(QObject*) { disableApplyButtons(); }
void TForm1::Edit4Change(QObject*) { disableApplyButtons(); }
void TForm1::Edit5Change(QObject*) { disableApplyButtons(); }

// Switches between forward and reverse. From 1 the counter goes to 2, which selects reverse and is
// put back to 0; the next click makes it 1 again, which is forward. Between clicks it is therefore
// 0 or 1. The picture does not change until a voltage is applied again.
void TForm1::Button2Click(QObject*) {
  ++biasDirection;
  if (biasDirection == 1) {
    Button2->setText(QStringLiteral("順バイアス"));
    Label1->setCaption(QStringLiteral("(-)"));
    Label19->setCaption(QStringLiteral("(+)"));
  } else if (biasDirection == 2) {
    Button2->setText(QStringLiteral("逆バイアス"));
    Label1->setCaption(QStringLiteral("(+)"));
    Label19->setCaption(QStringLiteral("(-)"));
    biasDirection = 0;
  }
}

// ---------------------------------------------------------------------------------------------
// Menu

void TForm1::D1Click(QObject*) {
  Image1->show();
  Image3->hide();
  Image4->hide();
  for (QLineEdit* e : {Edit7, Edit8, Edit10, Edit11}) e->clear();
  Label2->setCaption(QStringLiteral("[ ｐｎ 接合ダイオードのエネルギーバンド図の変化 ]"));
  Label20->setCaption(QStringLiteral("ｎ 形半導体側"));
  Label21->setCaption(QStringLiteral("ｐ 形半導体側"));
  Button1->show();
  Button3->show();
  // Emptying a filled parameter entry also triggers its change handler, which disables the apply
  // buttons. The entries must then be filled in and the equilibrium calculated anew.
  for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) e->clear();
  Button4->hide();
  Button5->hide();
  N12->setEnabled(false);
  N21->setEnabled(true);
  Label39->setCaption(QStringLiteral("青線は ｐｎ 接合部"));
  // A Schottky contact disables the controls of one density; the pn junction needs both.
  for (QWidget* w : std::initializer_list<QWidget*>{Label11, Label12, Label16, Label17, Edit4, Edit5})
    w->setEnabled(true);
  for (TLabel* l : {Label4, Label5, Label6, Label25, Label42, Label43, Label44, Label26, Label31,
                    Label32, Label38, Label40, Label41})
    l->hide();
  SetPen(Image1, render::PenStyle::Solid, 1, render::Black);
  ClearSurface(Image1);
  Label7->setCaption(ReadyState);
  // repaint() draws at once instead of waiting for the event loop as update() does.
  repaint();
}

// The part that both Schottky contacts have in common. P2Click and N6Click call it first and then
// set what differs: the image, the side captions, the usable density and contactKind.
void TForm1::SwitchToSchottky() {
  Image1->hide();
  for (QLineEdit* e : {Edit7, Edit8, Edit10, Edit11}) e->clear();
  Label2->setCaption(QStringLiteral("[ ショットキーダイオードのエネルギーバンド図の変化 ]"));
  // Right for the metal-n contact, where the metal is on the right. P2Click overwrites it, because
  // there the metal is on the left.
  Label21->setCaption(QStringLiteral("金属側"));
  Button1->hide();
  Button3->hide();
  for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) e->clear();
  Button4->show();
  Button5->show();
  N21->setEnabled(false);
  N12->setEnabled(true);
  Label39->setCaption(QStringLiteral("青線は接触部分"));
  Label4->show();
  for (TLabel* l : {Label5, Label6, Label25, Label42, Label43, Label44, Label26, Label31, Label32,
                    Label38, Label40, Label41})
    l->hide();
  Label7->setCaption(ReadyState);
}

void TForm1::P2Click(QObject*) {
  SwitchToSchottky();
  Image3->show();
  Image4->hide();
  Label21->setCaption(QStringLiteral("ｐ 形半導体側"));
  Label20->setCaption(QStringLiteral("金属側"));
  // Which density edit is disabled matters beyond its looks: N12Click tells the contact from it.
  for (QWidget* w : std::initializer_list<QWidget*>{Label11, Edit4, Label16}) w->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{Label12, Edit5, Label17}) w->setEnabled(true);
  SetPen(Image3, render::PenStyle::Solid, 1, render::Black);
  ClearSurface(Image3);
  // From here on Button4Click and Button5Click take the acceptor density, the surface of Image3
  // and the metal-p fields.
  contactKind = 1;
  repaint();
}

void TForm1::N6Click(QObject*) {
  SwitchToSchottky();
  Image4->show();
  Image3->hide();
  Label20->setCaption(QStringLiteral("ｎ 形半導体側"));
  for (QWidget* w : std::initializer_list<QWidget*>{Label12, Edit5, Label17}) w->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{Label11, Edit4, Label16}) w->setEnabled(true);
  SetPen(Image4, render::PenStyle::Solid, 1, render::Black);
  ClearSurface(Image4);
  // The counterpart of the 1 in P2Click: donor density, Image4 and the metal-n fields.
  contactKind = 2;
  repaint();
}

void TForm1::N21Click(QObject*) {
  // Filling in the defaults calculates nothing. A text that differs from the old one disables the
  // apply buttons through the change handlers, so the equilibrium button comes next.
  Edit1->setText(QStringLiteral("0.1"));
  Edit2->setText(QStringLiteral("11.8"));
  Edit3->setText(QStringLiteral("0.6"));
  Edit4->setText(QStringLiteral("1e15"));
  Edit5->setText(QStringLiteral("1e18"));
  Edit6->setText(QStringLiteral("0.1"));
}

void TForm1::N12Click(QObject*) {
  Edit1->setText(QStringLiteral("0.1"));
  Edit2->setText(QStringLiteral("11.8"));
  Edit3->setText(QStringLiteral("0.6"));
  Edit6->setText(QStringLiteral("0.1"));
  // Exactly one density edit is disabled while this menu item can be chosen, so just one of the
  // two lines takes effect, and it fills the edit that is in use.
  if (!Edit4->isEnabled()) Edit5->setText(QStringLiteral("1e16"));
  if (!Edit5->isEnabled()) Edit4->setText(QStringLiteral("1e16"));
}

void TForm1::Exit1Click(QObject*) { close(); }

void TForm1::N3Click(QObject*) {
  if (AboutBox) AboutBox->showModeless();
}

void TForm1::P1Click(QObject*) {
  if (Form2) Form2->showModeless();
}

// ---------------------------------------------------------------------------------------------
// Information panel

void TForm1::ListBox1Click(QObject*) {
  // The index is negative when no row is selected; such a click is ignored.
  const int index = ListBox1->ItemIndex();
  if (index < 0 || index > 4) return;
  Memo2->show();
  Memo2->clearLines();
  ListBox2->show();
  if (index < 4) {
    addTopicLine(info::helpTopicText(index));
    return;
  }
  // Seeded afresh before each draw, so the surprise depends on the moment of the click.
  SeedRandomFromClock();
  const int draw = RandomBelow(7);
  // Facts are gathered just for the draws that use them. For the others, and when a query yields
  // nothing, the fields stay empty and surpriseLines has to cope with that.
  info::SurpriseFacts facts;
  if (draw == 1) {
    if (const auto m = platform::queryMemoryStatus())
      facts.memory = info::MemoryFigures{m->load, m->totalPhys, m->availPhys, m->totalPageFile,
                                         m->availPageFile};
  } else if (draw == 2) {
    facts.platformFamily = platform::queryPlatformFamily();
    // The name of the system is a fallback, asked for when the family could not be determined.
    if (!facts.platformFamily) facts.systemName = platform::querySystemName();
  }
  const std::vector<std::string> lines = info::surpriseLines(draw, facts);
  // Draws 1 and 2 show their lines in full. The other draws show the first line, or nothing if
  // there is none.
  if (draw == 1 || draw == 2) {
    for (const std::string& line : lines) addTopicLine(line);
  } else if (!lines.empty()) {
    addTopicLine(lines.front());
  }
}

void TForm1::addTopicLine(std::string_view line) {
  // The topic texts are padded for this memo's width: each padded piece starts a line.
  QStringList pieces;
  for (std::string_view piece : info::paddedLines(line)) pieces.append(u8(piece));
  Memo2->addLine(u8(line), pieces);
}

void TForm1::ListBox2Click(QObject*) {
  // Closes whichever memo is open and so uncovers the introduction and the help list. The timers
  // have to stop as well: one still running would bring the notice back after it was hidden.
  Memo2->hide();
  ListBox2->hide();
  Memo3->hide();
  Timer1->setEnabled(false);
  Timer2->setEnabled(false);
  Timer3->setEnabled(false);
  Label3->hide();
}

void TForm1::Timer1Timer(QObject*) {
  // One half of the blinking: show the notice, then hand over to Timer2, which hides it 400 ms
  // later and hands back. With one of the two enabled at a time, a full blink takes 800 ms.
  Label3->show();
  Timer1->setEnabled(false);
  Timer2->setEnabled(true);
}

void TForm1::Timer2Timer(QObject*) {
  Label3->hide();
  Timer1->setEnabled(true);
  Timer2->setEnabled(false);
}

void TForm1::Timer3Timer(QObject*) {
  // Both blink timers are stopped before the notice is shown, so it ends up lit whatever phase it
  // was in, and stays so until ( O K ) is clicked.
  Timer1->setEnabled(false);
  Timer2->setEnabled(false);
  Label3->show();
}

// ---------------------------------------------------------------------------------------------
// Start-up and the surprise item's helpers

void CreateApplicationWindows(TForm1::Splash splash) {
  // Form1 must come first: its constructor uses SplashForm for its own splash window and sets it
  // to null at the end, which would lose a window stored there earlier.
  Form1 = new TForm1(splash);
  // This window and the two below have no parent, so Qt does not delete them along with Form1.
  AboutBox = new TAboutBox(nullptr);
  SplashForm = new TSplashForm(nullptr);
  Form2 = new TForm2(nullptr);
  // Closing the main window ends the program even while these two are open.
  AboutBox->setAttribute(Qt::WA_QuitOnClose, false);
  Form2->setAttribute(Qt::WA_QuitOnClose, false);
}

void SeedRandomFromClock() { randomGenerator().seed(platform::NowSeconds()); }

int RandomBelow(int n) { return info::RandomBelow(randomGenerator(), n); }

// Writes into the caller's string and returns a reference to that same string, so the call can
// stand inside a larger expression. The reference is good for as long as the caller's string
// exists.
QString& NumberToText(int value, QString& text) {
  text = u8(info::NumberToText(value));
  return text;
}
