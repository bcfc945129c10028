// The Qt skin: one widget per control under its name, clicks and keys forwarded to the
// records, what changed mirrored back, messages shown modally, the secondary windows' keys
// and placement, the splash picture.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QScrollBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "form/Graphs.h"
#include "form/Lab.h"
#include "form/Splash.h"
#include "form/Version.h"
#include "form/kousin.h"
#include "render/Composition.h"
#include "support/SkinFixture.h"

namespace {

quint32 le32(const QByteArray& bytes, int at) {
  return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 |
         quint32(quint8(bytes[at + 2])) << 16 | quint32(quint8(bytes[at + 3])) << 24;
}

quint16 le16(const QByteArray& bytes, int at) {
  return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}

// Mean colour of a rectangle of the picture.
struct Mean {
  double r = 0, g = 0, b = 0;
};

Mean meanColour(const QImage& image, const QRect& area) {
  Mean m;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb c = image.pixel(x, y);
      m.r += qRed(c);
      m.g += qGreen(c);
      m.b += qBlue(c);
    }
  const double n = double(area.width()) * area.height();
  return {m.r / n, m.g / n, m.b / n};
}

// A secondary window record with the skin that shows it.
template <typename Window>
struct Shown {
  app::Skin skin;
  Window window{skin};
  QWidget* view() { return skin.viewOf(&window); }
  void show() {
    window.Show();
    skin.sync();
  }
};

}  // namespace

// The splash window shows the picture unscaled; the file itself is the 24-bit, uncompressed,
// bottom-up bitmap both windows rely on, with its rows in the right order and its channels
// in the right place.
TEST(SplashPicture, IsA300x340BottomUp24BitBitmapShownUnscaled) {
  Shown<TSplashForm> splash;
  splash.show();
  QWidget* view = splash.view();
  EXPECT_EQ(view->size(), QSize(320, 360));
  EXPECT_TRUE(view->windowFlags() & Qt::FramelessWindowHint);
  // The picture at the image's corner, pixel for pixel.
  const QImage shown = view->grab().toImage();
  const QImage picture = app::SplashPicture().toImage();
  ASSERT_EQ(picture.size(), QSize(300, 340));
  for (const QPoint p : {QPoint(0, 0), QPoint(150, 170), QPoint(299, 339)})
    EXPECT_EQ(shown.pixel(p + QPoint(8, 8)), picture.pixel(p)) << p.x() << "," << p.y();

  QFile file(QStringLiteral(":/splash.bmp"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_EQ(bytes.size(), 306054);
  EXPECT_EQ(bytes.left(2), QByteArray("BM"));
  EXPECT_EQ(le32(bytes, 2), 306054u);   // file size
  EXPECT_EQ(le32(bytes, 10), 54u);      // pixels right after the headers: no colour table
  EXPECT_EQ(le32(bytes, 14), 40u);      // BITMAPINFOHEADER
  EXPECT_EQ(le32(bytes, 18), 300u);     // width
  EXPECT_EQ(qint32(le32(bytes, 22)), 340);  // positive height: bottom-up rows
  EXPECT_EQ(le16(bytes, 26), 1);        // planes
  EXPECT_EQ(le16(bytes, 28), 24);       // bits per pixel
  EXPECT_EQ(le32(bytes, 30), 0u);       // BI_RGB
  EXPECT_EQ(le32(bytes, 46), 0u);       // colours used

  // Deep blue at the top, brown at the lower left: a flipped or channel-swapped file
  // would show the opposite.
  const QImage image(QStringLiteral(":/splash.bmp"));
  const Mean top = meanColour(image, QRect(100, 0, 200, 30));
  EXPECT_GT(top.b, top.r + 40);
  const Mean lowerLeft = meanColour(image, QRect(0, 300, 60, 40));
  EXPECT_GT(lowerLeft.r, lowerLeft.b + 30);
}

// --- The About box's keys ----------------------------------------------------------------

struct KeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  bool staysOpen;
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class AboutBoxKeys : public ::testing::TestWithParam<KeyCase> {};

// Enter presses the default OK button wherever the focus is; Escape is no way out.
TEST_P(AboutBoxKeys, OnlyEnterCloses) {
  const KeyCase& c = GetParam();
  Shown<TAboutBox> box;
  box.show();
  ASSERT_TRUE(box.view()->isVisible());
  QWidget* target = box.view()->focusWidget() ? box.view()->focusWidget() : box.view();
  QTest::keyClick(target, c.key, c.modifiers);
  EXPECT_EQ(box.view()->isVisible(), c.staysOpen) << c.name;
  EXPECT_EQ(box.window.isVisible(), c.staysOpen) << c.name;

  // Sent to the box itself, as when no control has the focus.
  box.show();
  QTest::keyClick(box.view(), c.key, c.modifiers);
  EXPECT_EQ(box.view()->isVisible(), c.staysOpen) << c.name << " (to the box)";
}

TEST(AboutBoxFrame, OffersNoMinimiseOrMaximise) {
  Shown<TAboutBox> box;
  box.show();
  const Qt::WindowFlags flags = box.view()->windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AboutBoxKeys,
    ::testing::Values(KeyCase{"Return", Qt::Key_Return, Qt::NoModifier, false},
                      KeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, false},
                      KeyCase{"Escape", Qt::Key_Escape, Qt::NoModifier, true}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// --- Showing and closing, the same for both windows --------------------------------------

template <typename Window>
class SecondaryWindow : public ::testing::Test {
 protected:
  Shown<Window> shown;

  int visibleWindowsOfThisKind() {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == shown.view()->objectName() && w->isVisible()) ++count;
    return count;
  }
};

using SecondaryWindowTypes = ::testing::Types<TAboutBox, TForm2>;
TYPED_TEST_SUITE(SecondaryWindow, SecondaryWindowTypes);

TYPED_TEST(SecondaryWindow, FirstShowingIsCentredAndShowingAgainKeepsOneWindowInPlace) {
  this->shown.show();
  QWidget& w = *this->shown.view();
  ASSERT_TRUE(w.isVisible());
  const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
  EXPECT_LE((w.frameGeometry().center() - screenCentre).manhattanLength(), 2);

  w.move(40, 50);
  this->shown.show();
  EXPECT_EQ(w.pos(), QPoint(40, 50)) << "a second showing must not re-centre an open window";
  EXPECT_EQ(this->visibleWindowsOfThisKind(), 1);
}

TYPED_TEST(SecondaryWindow, ClosingHidesAndTheNextShowingReturnsToTheSamePlace) {
  this->shown.show();
  QWidget& w = *this->shown.view();
  w.move(60, 30);
  w.close();  // as the title-bar close button does
  ASSERT_FALSE(w.isVisible());
  EXPECT_FALSE(this->shown.window.isVisible());

  // Elsewhere in the meantime: the showing must put it back, not re-centre it.
  w.move(200, 200);
  this->shown.show();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.pos(), QPoint(60, 30));
  EXPECT_EQ(this->visibleWindowsOfThisKind(), 1);
}

// --- The update-history window -----------------------------------------------------------

TEST(HistoryWindow, TypedTextReachesTheRecordAndSurvivesClosingAndReopening) {
  Shown<TForm2> history;
  history.show();
  auto* memo = history.view()->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->toPlainText().toStdString(), history.window.Memo1->text());
  memo->moveCursor(QTextCursor::End);
  QTest::keyClicks(memo, QStringLiteral(" note"));
  const QString edited = memo->toPlainText();
  ASSERT_TRUE(edited.endsWith(QStringLiteral("ｐｎ 接合の解析部分完成。 note")));
  EXPECT_EQ(history.window.Memo1->text(), edited.toStdString());

  QTest::mouseClick(history.view()->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
  ASSERT_FALSE(history.view()->isVisible());
  history.show();
  EXPECT_EQ(memo->toPlainText(), edited);
}

TEST(HistoryWindow, ControlsKeepTheirPlaceWhenTheWindowIsResized) {
  Shown<TForm2> history;
  history.show();
  QWidget* view = history.view();
  const QRect button(528, 312, 75, 25);
  const QRect memo(8, 8, 617, 297);
  for (const QSize size : {QSize(1000, 700), QSize(300, 200), QSize(634, 342)}) {
    view->resize(size);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->findChild<QPushButton*>(QStringLiteral("Button1"))->geometry(), button) << size.width() << "x" << size.height();
    EXPECT_EQ(view->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->geometry(), memo) << size.width() << "x" << size.height();
  }
}

TEST(HistoryKeys, TabLeavesTheMemo) {
  Shown<TForm2> history;
  history.show();
  auto* memo = history.view()->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
  const QString text = memo->toPlainText();
  memo->setFocus();
  QTest::keyClick(memo, Qt::Key_Tab);
  EXPECT_EQ(memo->toPlainText(), text);
  EXPECT_FALSE(memo->hasFocus());
}

// --- The main window ----------------------------------------------------------------------

using MainWindowSkin = SkinFixture;

TEST_F(MainWindowSkin, EveryControlIsAWidgetOfItsNameAtItsPlace) {
  EXPECT_EQ(window()->objectName(), QStringLiteral("Form1"));
  EXPECT_EQ(window()->windowTitle(), QStringLiteral("ケルナモ"));
  QWidget* client = window()->findChild<QWidget*>(QStringLiteral("ClientArea"));
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->size(), QSize(778, 512));
  EXPECT_EQ(window()->minimumSize(), window()->maximumSize());  // not resizable
  for (const auto& control : form->controls()) {
    QWidget* w = skin.find<QWidget>(form.get(), control->Name().c_str());
    ASSERT_NE(w, nullptr) << control->Name();
    EXPECT_EQ(w->pos(), QPoint(control->x(), control->y())) << control->Name();
    EXPECT_EQ(w->isHidden(), control->isHidden()) << control->Name();
    if (control->kind() != form::ControlKind::Label) {
      EXPECT_EQ(w->size(), QSize(control->width(), control->height())) << control->Name();
    }
  }
  for (const char* item : {"N1", "C1", "D1", "S1", "P2", "N6", "N11", "N21", "N12", "Exit1", "V1", "G1", "Help1", "N3", "P1"})
    EXPECT_NE(window()->findChild<QAction*>(QString::fromLatin1(item)), nullptr) << item;
}

// A click reaches the handler; what the handler changed reaches the widgets, and only that.
TEST_F(MainWindowSkin, ClicksAndTypingGoToTheRecordsAndTheirChangesComeBack) {
  choose(form->N21);
  EXPECT_EQ(widget<QLineEdit>("Edit4")->text(), QStringLiteral("1e15"));
  QTest::mouseClick(widget<QPushButton>("Button1"), Qt::LeftButton);
  EXPECT_EQ(widget<QLineEdit>("Edit7")->text().toStdString(), form->Edit7->text());
  EXPECT_EQ(widget<QLabel>("Label7")->text(), QStringLiteral("熱平衡状態"));
  EXPECT_TRUE(widget<QPushButton>("Button3")->isEnabled());
  EXPECT_FALSE(widget<QLabel>("Label5")->isHidden());

  QTest::keyClicks(widget<QLineEdit>("Edit3"), QStringLiteral("1"));  // one typed character
  EXPECT_EQ(form->Edit3->text(), "0.61");
  EXPECT_FALSE(widget<QPushButton>("Button3")->isEnabled());

  QTest::mouseClick(widget<QPushButton>("Button1"), Qt::LeftButton);
  QTest::mouseClick(widget<QPushButton>("Button2"), Qt::LeftButton);
  EXPECT_EQ(widget<QPushButton>("Button2")->text(), QStringLiteral("逆バイアス"));
  EXPECT_EQ(widget<QLabel>("Label1")->text(), QStringLiteral("(+)"));
  QTest::mouseClick(widget<QPushButton>("Button3"), Qt::LeftButton);
  // Moved labels and the picture follow the records.
  for (const char* name : {"Label26", "Label31", "Label32", "Label38"}) {
    const auto* label = widget<QLabel>(name);
    EXPECT_EQ(label->y(), skin.find<QLabel>(form.get(), name)->y());
  }
  EXPECT_EQ(widget<QLabel>("Label26")->y(), form->Label26->y());
  const QImage shown = widget<QWidget>("Image1")->grab().toImage();
  const render::Canvas& picture = form->picture(form->Image1);
  for (const QPoint p : {QPoint(100, 250), QPoint(300, 200), QPoint(250, 300)}) {
    const render::Rgb c = picture.pixel(p.x(), p.y());
    EXPECT_EQ(shown.pixel(p), qRgb(c.r, c.g, c.b)) << p.x() << "," << p.y();
  }
  // The picture tells a screen reader what it shows, and Tab now stops on it.
  EXPECT_FALSE(form->Image1->description().empty());
  EXPECT_EQ(widget<QWidget>("Image1")->accessibleDescription().toStdString(), form->Image1->description());
  EXPECT_EQ(widget<QWidget>("Image1")->focusPolicy(), Qt::TabFocus);
  // The panel's timers run as the records say.
  auto* timer1 = window()->findChild<QTimer*>(QStringLiteral("Timer1"));
  ASSERT_NE(timer1, nullptr);
  EXPECT_TRUE(timer1->isActive());
  EXPECT_TRUE(widget<QWidget>("Memo3")->isVisible());
  QTest::mouseClick(widget<QListWidget>("ListBox2")->viewport(), Qt::LeftButton, {},
                    widget<QListWidget>("ListBox2")->visualItemRect(widget<QListWidget>("ListBox2")->item(0)).center());
  EXPECT_FALSE(timer1->isActive());
  EXPECT_FALSE(widget<QWidget>("Memo3")->isVisible());
}

// What the screen holds after every press is what painting the whole window afresh shows:
// the changed part of the picture, the labels moved over it and the results standing on it
// are brought up to date, and nothing is left stale, whether the picture changed or not.
TEST_F(MainWindowSkin, TheScreenShowsWhatAFreshPaintShowsAfterEveryPress) {
  // The report's blinking notice would change the window between the two pictures: the
  // panel's timers are kept from firing.
  for (QTimer* timer : window()->findChildren<QTimer*>()) timer->setInterval(std::numeric_limits<int>::max());
  const auto click = [this](const char* button) { QTest::mouseClick(widget<QPushButton>(button), Qt::LeftButton); };
  const auto type = [this](const char* edit, const char* text) {
    widget<QLineEdit>(edit)->selectAll();
    QTest::keyClicks(widget<QLineEdit>(edit), QString::fromLatin1(text));
  };
  const auto drawAcrossTheResults = [this](render::Rgb colour) {
    render::Canvas& picture = form->Image1->canvas();
    picture.SetPen(render::PenStyle::Solid, 1, colour);
    // Along the top and bottom rows of Edit7 and Edit8, where the corners of their frames
    // let the picture through.
    for (const int y : {439, 458}) {
      picture.MoveToPoint(40, y);
      picture.LineToPoint(460, y);
    }
    skin.sync();
  };
  struct Step {
    const char* name;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"pn equilibrium", [&] { choose(form->N21); click("Button1"); }},
      {"the same press again", [&] { click("Button1"); }},
      {"another donor density", [&] { type("Edit4", "3e16"); click("Button1"); }},
      {"pn applied", [&] { click("Button3"); }},
      {"pn applied again", [&] { click("Button3"); }},
      {"reverse bias", [&] { click("Button2"); click("Button3"); }},
      {"another voltage", [&] { type("Edit6", "0.45"); click("Button3"); }},
      {"back to equilibrium", [&] { click("Button1"); }},
      {"metal/p equilibrium", [&] { choose(form->P2); choose(form->N12); click("Button4"); }},
      {"metal/p applied", [&] { click("Button5"); }},
      {"metal/p applied again", [&] { click("Button5"); }},
      {"metal/n equilibrium", [&] { choose(form->N6); choose(form->N12); click("Button4"); }},
      {"metal/n applied", [&] { click("Button5"); }},
      {"pn once more", [&] { choose(form->D1); choose(form->N21); click("Button1"); }},
      // Drawn straight on the picture, beneath the results and the labels beside them,
      // and taken away again.
      {"a line beneath the results", [&] { drawAcrossTheResults(render::Red); }},
      {"the line taken away", [&] { drawAcrossTheResults(render::White); }},
  };
  for (const Step& step : steps) {
    step.act();
    QApplication::processEvents();
    const QImage screen =
        window()->screen()->grabWindow(window()->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage fresh = window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(screen.size(), fresh.size()) << step.name;
    int stale = 0;
    QPoint first;
    for (int y = 0; y < screen.height(); ++y)
      for (int x = 0; x < screen.width(); ++x)
        if (screen.pixel(x, y) != fresh.pixel(x, y) && stale++ == 0) first = QPoint(x, y);
    EXPECT_EQ(stale, 0) << step.name << ": first at " << first.x() << "," << first.y();
    // The surface on show copies its picture pixel for pixel.
    for (form::TImage* surface : {form->Image1, form->Image3, form->Image4}) {
      if (!surface->Visible()) continue;
      const QImage shown = widget<QWidget>(surface->Name().c_str())->grab().toImage();
      const render::Canvas& picture = form->picture(surface);
      int wrong = 0;
      for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
          const render::Rgb c = picture.pixel(x, y);
          wrong += shown.pixel(x, y) != qRgb(c.r, c.g, c.b);
        }
      EXPECT_EQ(wrong, 0) << step.name << ": " << surface->Name();
    }
  }
}

TEST_F(MainWindowSkin, ListClicksBelowTheItemsAndOtherButtonsDoNothing) {
  auto* list = widget<QListWidget>("ListBox1");
  const QRect last = list->visualItemRect(list->item(4));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, last.bottom() + 2));
  EXPECT_EQ(form->ListBox1->ItemIndex(), -1);
  QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(form->ListBox1->ItemIndex(), -1);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(form->ListBox1->ItemIndex(), 1);
  EXPECT_TRUE(widget<QWidget>("Memo2")->isVisible());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualItemRect(list->item(1)).center());
  EXPECT_TRUE(list->item(1)->isSelected());  // nothing the user does takes the selection away
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(form->ListBox1->ItemIndex(), 2);
  EXPECT_EQ(list->currentRow(), 2);
}

// A list's text is shown in the colour made to read (form::readableTextColour), as the page
// shows it; the labels over the drawing area keep the program's own, since the band diagram
// saved from it is composed in those, pixel for pixel as the window shows it.
TEST_F(MainWindowSkin, TextsInTheColourToReadThemInButTheDrawingAreasAsSaved) {
  form->ListBox1->setFontColor(render::Red);
  skin.sync();
  auto* list = widget<QListWidget>("ListBox1");
  EXPECT_EQ(list->palette().color(QPalette::Text), QColor(0xe5, 0, 0));
  const QImage shown = list->grab().toImage().convertToFormat(QImage::Format_RGB32);
  int red = 0, other = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const QRgb p = shown.pixel(x, y);
      if (qRed(p) == 0 || qGreen(p) != 0 || qBlue(p) != 0) continue;
      ++(p == qRgb(0xe5, 0, 0) ? red : other);
    }
  }
  EXPECT_GT(red, 50);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(widget<QLabel>("Label7")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

// A refusal shows a modal warning owned by the main window, with its caption and text as
// typed, while the window behind already shows what the handler did before it.
TEST_F(MainWindowSkin, MessagesAreModalWithTheirCaptionAndText) {
  skin.messageHook = nullptr;
  choose(form->N21);
  auto* edit4 = widget<QLineEdit>("Edit4");
  edit4->selectAll();
  QTest::keyClick(edit4, Qt::Key_Backspace);
  QString caption, text;
  bool modal = false, warning = false;
  int width = 0;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    caption = box->windowTitle();
    text = box->text();
    modal = box->isModal() && box->parentWidget() == window();
    warning = box->icon() == QMessageBox::Warning && box->standardButtons() == QMessageBox::Ok;
    width = box->width();
    box->accept();
  });
  QTest::mouseClick(widget<QPushButton>("Button1"), Qt::LeftButton);
  EXPECT_EQ(caption, QStringLiteral(" エラー <パラメータの欠落>"));
  EXPECT_EQ(text, QStringLiteral("パラメータの入力が未完成です。"));
  EXPECT_TRUE(modal);
  EXPECT_TRUE(warning);
  // Wider than its one-line text: a title bar holds the whole caption.
  EXPECT_GE(width, app::captionRoom(caption));

  // A conversion error: the default display, the text quoted as typed (never as markup).
  QTest::keyClicks(edit4, QStringLiteral("<b>x</b>1"));
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    caption = box->windowTitle();
    text = box->text();
    modal = box->textFormat() == Qt::PlainText;
    box->accept();
  });
  QTest::mouseClick(widget<QPushButton>("Button1"), Qt::LeftButton);
  EXPECT_EQ(caption, QStringLiteral("ケルナモ"));
  EXPECT_EQ(text, QStringLiteral("'<b>x</b>1' は浮動小数点数ではありません"));
  EXPECT_TRUE(modal);
}

// --- The window of the working and the plots ------------------------------------------------

// The five windows through the skin, messages recorded, the pn defaults computed at
// equilibrium and the teaching window opened from the menu.
QWidget* openGraphsAfterAPnPress(app::Skin& skin, std::vector<form::ShownMessage>& messages) {
  skin.messageHook = [&](const form::ShownMessage& m) {
    messages.push_back(m);
    return form::IDOK;
  };
  CreateApplicationWindows(skin, TForm1::Splash::Skip);
  Form1->Show();
  skin.sync();
  QWidget* main = skin.viewOf(Form1);
  main->findChild<QAction*>(QStringLiteral("N21"))->trigger();
  QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
  main->findChild<QAction*>(QStringLiteral("G1"))->trigger();
  return skin.viewOf(Form3);
}

TEST(GraphsWindow, OpensFollowsAPressAndExportsWhereTheUserSays) {
  app::Skin skin;
  QString written;
  std::vector<form::ShownMessage> messages;
  QWidget* graphs = openGraphsAfterAPnPress(skin, messages);
  ASSERT_NE(graphs, nullptr);
  EXPECT_TRUE(graphs->isVisible());
  EXPECT_EQ(graphs->windowTitle(), QStringLiteral("計算の過程と特性グラフ"));
  // The working opens at its heading, though it is longer than its memo.
  auto* working = graphs->findChild<QTextEdit*>(QStringLiteral("Memo1"));
  ASSERT_NE(working, nullptr);
  QApplication::processEvents();
  EXPECT_GT(working->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(working->verticalScrollBar()->value(), 0);
  QTest::mouseClick(graphs->findChild<QPushButton*>(QStringLiteral("PageButton2")), Qt::LeftButton);
  QWidget* plot = graphs->findChild<QWidget*>(QStringLiteral("Svg1"));
  ASSERT_NE(plot, nullptr);
  EXPECT_TRUE(plot->isVisible());
  // The plot is drawn: not a blank white area.
  const QImage shown = plot->grab().toImage();
  int ink = 0;
  for (int y = 0; y < shown.height(); y += 2)
    for (int x = 0; x < shown.width(); x += 2) ink += qGray(shown.pixel(x, y)) < 128;
  EXPECT_GT(ink, 50);

  // A folder of this run's own: two runs at once (two checkouts' tests) must not share one.
  const QTemporaryDir own(QDir::temp().filePath(QStringLiteral("kerunamo-export-test-XXXXXX")));
  const QString folder = own.path();
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  skin.fileChooser = [&](const QString& suggested) { return written = folder + QLatin1Char('/') + suggested; };
  QTest::mouseClick(graphs->findChild<QPushButton*>(QStringLiteral("SaveCsvButton")), Qt::LeftButton);
  QFile csv(written);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << written.toStdString();
  EXPECT_TRUE(csv.readLine().startsWith("V"));
  QTest::mouseClick(graphs->findChild<QPushButton*>(QStringLiteral("SavePngButton")), Qt::LeftButton);
  EXPECT_FALSE(QImage(written).isNull()) << written.toStdString();
  // The band diagram: the picture composed of the drawing area, as PNG and as SVG.
  QTest::mouseClick(graphs->findChild<QPushButton*>(QStringLiteral("DiagramPngButton")), Qt::LeftButton);
  EXPECT_TRUE(written.endsWith(QStringLiteral("pn-band-V0.png")));
  const render::Image composed = render::compose(Form1->drawingArea());
  const QImage png = QImage(written).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(png.size(), QSize(481, 505));
  int differ = 0;
  for (int y = 0; y < png.height(); ++y)
    for (int x = 0; x < png.width(); ++x) differ += png.pixel(x, y) != composed.at(x, y);
  EXPECT_EQ(differ, 0);
  QTest::mouseClick(graphs->findChild<QPushButton*>(QStringLiteral("DiagramSvgButton")), Qt::LeftButton);
  QFile svg(written);
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  EXPECT_EQ(svg.readAll().toStdString(), render::composeSvg(Form1->drawingArea()));

  // A write that fails says so, and what was there stays.
  skin.fileChooser = [&](const QString& suggested) { return folder + QStringLiteral("/missing/") + suggested; };
  QTest::mouseClick(graphs->findChild<QPushButton*>(QStringLiteral("SaveSvgButton")), Qt::LeftButton);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, " エラー <保存できません>");
  QDir(folder).removeRecursively();

  // Escape puts the window away, whichever of its controls has the focus.
  graphs->findChild<QPushButton*>(QStringLiteral("PageButton1"))->click();
  for (const char* focused : {"Memo1", "CloseButton"}) {
    graphs->show();
    graphs->findChild<QWidget*>(QString::fromLatin1(focused))->setFocus();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : graphs, Qt::Key_Escape);
    EXPECT_FALSE(graphs->isVisible()) << focused;
    Form3->Show();
    skin.sync();
  }
  DestroyApplicationWindows();
}

// Made larger, the window's plot and working fill it and the plot is drawn anew at its size,
// the buttons keep to the bottom and the close button to the corner; it cannot be made
// smaller than it opens. The page's PNG is of the plot's size, or of twice it while the check
// box is on: drawn anew, not enlarged, so its lines are as sharp.
TEST(GraphsWindow, FollowsItsSizeAndSavesThePngAtTheSizeShownOrTwiceIt) {
  app::Skin skin;
  std::vector<form::ShownMessage> messages;
  QWidget* graphs = openGraphsAfterAPnPress(skin, messages);
  ASSERT_NE(graphs, nullptr);
  QTest::mouseClick(graphs->findChild<QPushButton*>(QStringLiteral("PageButton2")), Qt::LeftButton);
  EXPECT_EQ(graphs->minimumSize(), QSize(600, 523));
  EXPECT_EQ(graphs->size(), QSize(600, 523));
  QWidget* plot = graphs->findChild<QWidget*>(QStringLiteral("Svg1"));
  auto* close = graphs->findChild<QPushButton*>(QStringLiteral("CloseButton"));
  auto* twice = graphs->findChild<QCheckBox*>(QStringLiteral("DoublePngCheckBox"));
  ASSERT_TRUE(plot && close && twice);
  EXPECT_EQ(plot->geometry(), QRect(20, 60, 560, 380));

  for (const QSize size : {QSize(1000, 700), QSize(300, 200)}) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    graphs->resize(size);
    QCoreApplication::processEvents();
    const QSize shown = size.expandedTo(QSize(600, 523));
    EXPECT_EQ(graphs->size(), shown);
    EXPECT_EQ(Form3->ClientWidth(), shown.width());
    EXPECT_EQ(plot->geometry(), QRect(20, 60, shown.width() - 40, shown.height() - 143));
    EXPECT_EQ(close->geometry().bottomRight(), QPoint(shown.width() - 9, shown.height() - 8));
    // Drawn at the new size: ink reaches into the plot's far corner (its frame and ticks).
    const QImage drawn = plot->grab().toImage();
    int ink = 0;
    for (int y = drawn.height() * 3 / 4; y < drawn.height(); ++y)
      for (int x = drawn.width() * 3 / 4; x < drawn.width(); ++x) ink += qGray(drawn.pixel(x, y)) < 128;
    EXPECT_GT(ink, 20);
  }

  graphs->resize(800, 600);
  QCoreApplication::processEvents();
  const QSize plotSize = plot->size();
  EXPECT_EQ(plotSize, QSize(760, 457));
  // A folder of this run's own: two runs at once (two checkouts' tests) must not share one.
  const QTemporaryDir own(QDir::temp().filePath(QStringLiteral("kerunamo-export-scale-test-XXXXXX")));
  const QString folder = own.path();
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  QString written;
  skin.fileChooser = [&](const QString& suggested) { return written = folder + QLatin1Char('/') + suggested; };
  auto* png = graphs->findChild<QPushButton*>(QStringLiteral("SavePngButton"));
  QTest::mouseClick(png, Qt::LeftButton);
  const QImage once(written);
  EXPECT_EQ(once.size(), plotSize);
  QTest::mouseClick(twice, Qt::LeftButton);
  EXPECT_TRUE(twice->isChecked());
  EXPECT_TRUE(Form3->DoublePngCheckBox->Checked());
  QTest::mouseClick(png, Qt::LeftButton);
  const QImage doubled(written);
  EXPECT_EQ(doubled.size(), plotSize * 2);
  // The same picture: scaled back down it matches the small one nearly everywhere.
  const QImage reduced = doubled.scaled(plotSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(once.format());
  int far = 0;
  for (int y = 0; y < once.height(); ++y)
    for (int x = 0; x < once.width(); ++x) far += std::abs(qGray(once.pixel(x, y)) - qGray(reduced.pixel(x, y))) > 96;
  EXPECT_LT(far, once.width() * once.height() / 100);
  EXPECT_TRUE(messages.empty());
  QDir(folder).removeRecursively();
  DestroyApplicationWindows();
}

// Shown at another size than its record's (Qt tells a hidden window's size as it shows it),
// the window is laid out for that size by the same mirroring that shows it, not by a second
// one started inside the first.
TEST(GraphsWindow, ShownAtAnotherSizeItIsLaidOutForItAsItAppears) {
  app::Skin skin;
  CreateApplicationWindows(skin, TForm1::Splash::Skip);
  Form1->Show();
  skin.sync();
  QWidget* graphs = skin.viewOf(Form3);
  ASSERT_NE(graphs, nullptr);
  ASSERT_FALSE(graphs->isVisible());
  // A size that fits on the test's screen with the frame: a larger one is made to fit.
  graphs->resize(780, 560);
  Form3->Show();
  skin.sync();
  EXPECT_TRUE(graphs->isVisible());
  EXPECT_EQ(QSize(Form3->ClientWidth(), Form3->ClientHeight()), QSize(780, 560));
  auto* close = graphs->findChild<QPushButton*>(QStringLiteral("CloseButton"));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->geometry().bottomRight(), QPoint(771, 552));
  EXPECT_EQ(graphs->findChild<QWidget*>(QStringLiteral("Label1"))->pos(), QPoint(8, 42));
  DestroyApplicationWindows();
}

// While it lives, no file of this process grows past `bytes`: a write past it fails (EFBIG)
// as one on a full disk does (ENOSPC), part written and the rest refused, with no mount and
// no privilege. The signal such a write raises is the program's to let pass (it is set as the
// application is prepared, in the program as in these tests): left at its default it would
// end the test runner, so the limit is not set then and the test fails instead.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    struct sigaction now {};
    sigaction(SIGXFSZ, nullptr, &now);
    if (now.sa_handler == SIG_DFL) {
      ADD_FAILURE() << "a write past the file-size limit would end the program (SIGXFSZ at its default)";
      return;
    }
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    set_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    EXPECT_TRUE(set_);
  }
  ~FileSizeLimit() {
    if (set_) setrlimit(RLIMIT_FSIZE, &saved_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  bool set_ = false;
};

// Every export of the graphs window and of the lab window, on a disk with no room or room for
// part of it, or past the file-size limit, which is the same to the program. Most are small
// enough to sit in the file's buffer until the commit, where a failed flush must neither put
// a short or empty file in place of the old one nor pass for success; the PNGs are larger
// and fail in the write itself.
TEST(Exports, AnExportThatCannotBeWrittenWholeSaysSoAndLeavesTheOldFile) {
  app::Skin skin;
  std::vector<form::ShownMessage> messages;
  QWidget* graphs = openGraphsAfterAPnPress(skin, messages);
  ASSERT_NE(graphs, nullptr);
  QTest::mouseClick(graphs->findChild<QPushButton*>(QStringLiteral("PageButton2")), Qt::LeftButton);
  skin.viewOf(Form1)->findChild<QAction*>(QStringLiteral("L1"))->trigger();
  QWidget* lab = skin.viewOf(Form4);
  ASSERT_TRUE(lab && lab->isVisible());

  // A folder of this run's own: two runs at once (two checkouts' tests) must not share one.
  const QTemporaryDir own(QDir::temp().filePath(QStringLiteral("kerunamo-export-full-test-XXXXXX")));
  const QString folder = own.path();
  const QByteArray old(8192, 'o');
  QString path;
  skin.fileChooser = [&](const QString& suggested) { return path = folder + QLatin1Char('/') + suggested; };

  struct Case {
    QWidget* window;
    const char* button;
    rlim_t room;  // bytes the disk still takes
  };
  const Case cases[] = {
      {graphs, "SaveSvgButton", 0},    {graphs, "SaveSvgButton", 100},    {graphs, "SavePngButton", 0},
      {graphs, "SavePngButton", 100},  {graphs, "SaveCsvButton", 0},      {graphs, "SaveCsvButton", 100},
      {graphs, "DiagramPngButton", 0}, {graphs, "DiagramPngButton", 100}, {graphs, "DiagramSvgButton", 0},
      {graphs, "DiagramSvgButton", 100}, {lab, "SaveSvgButton", 0},       {lab, "SaveSvgButton", 100},
      {lab, "SavePngButton", 0},       {lab, "SavePngButton", 100},       {lab, "SaveCsvButton", 0},
      {lab, "SaveCsvButton", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window->objectName().toStdString() + " " + c.button + " with room for " + std::to_string(c.room) +
                 " bytes");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    auto* button = c.window->findChild<QPushButton*>(QString::fromLatin1(c.button));
    ASSERT_NE(button, nullptr);
    // The export as written with room to spare is larger than the room the disk will have.
    messages.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(messages.empty());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const qint64 size = written.size();
    written.close();
    ASSERT_GT(size, qint64(c.room));

    QFile::remove(path);
    QFile previous(path);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    ASSERT_EQ(previous.write(old), old.size());
    previous.close();
    {
      FileSizeLimit full(c.room);
      QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_EQ(messages.size(), 1u);
    if (!messages.empty()) {
      EXPECT_EQ(messages[0].kind, form::MessageKind::Warning);
      EXPECT_EQ(messages[0].caption, " エラー <保存できません>");
      EXPECT_EQ(messages[0].text.rfind("ファイルに書き込めませんでした。\n\n" + path.toStdString() + "\n", 0), 0u)
          << messages[0].text;
      // With a reason, also where part of the file went out before the rest was refused.
      const std::string unknown = QCoreApplication::translate("QIODevice", "Unknown error").toStdString();
      EXPECT_EQ(messages[0].text.find(unknown), std::string::npos) << messages[0].text;
    }
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray left = kept.readAll();
    EXPECT_EQ(left.size(), old.size());
    EXPECT_TRUE(left == old);
    // Nor is the temporary file left beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(' ')).toStdString(),
              QFileInfo(path).fileName().toStdString());
  }
  QDir(folder).removeRecursively();
  DestroyApplicationWindows();
}
