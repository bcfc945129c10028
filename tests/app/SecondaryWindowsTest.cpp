// The secondary windows: the splash picture, the About box and the update-history window.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "app/Splash.h"
#include "app/Version.h"
#include "app/kousin.h"

namespace {

constexpr char16_t kFullWidthSpace = u'\u3000';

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

}  // namespace

// The splash window shows the picture unscaled; the file itself is the 24-bit, uncompressed,
// bottom-up bitmap both windows rely on, with its rows in the right order and its channels
// in the right place.
TEST(SplashPicture, IsA300x340BottomUp24BitBitmapShownUnscaled) {
  TSplashForm splash;
  EXPECT_EQ(splash.size(), QSize(320, 360));
  EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
  ASSERT_FALSE(splash.Image1->pixmap().isNull());
  EXPECT_EQ(splash.Image1->pixmap().size(), QSize(300, 340));
  EXPECT_FALSE(splash.Image1->hasScaledContents());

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
  TAboutBox box;
  box.showModeless();
  ASSERT_TRUE(box.isVisible());
  QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
  QTest::keyClick(target, c.key, c.modifiers);
  EXPECT_EQ(box.isVisible(), c.staysOpen) << c.name;
  if (!c.staysOpen) {
    EXPECT_EQ(box.result(), QDialog::Accepted) << c.name;
  }

  // Sent to the box itself, as when no control has the focus.
  box.showModeless();
  QTest::keyClick(&box, c.key, c.modifiers);
  EXPECT_EQ(box.isVisible(), c.staysOpen) << c.name << " (to the box)";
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
  std::unique_ptr<Window> window = std::make_unique<Window>();

  static int visibleWindowsOfThisKind() {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<Window*>(w) && w->isVisible()) ++count;
    return count;
  }
};

using SecondaryWindowTypes = ::testing::Types<TAboutBox, TForm2>;
TYPED_TEST_SUITE(SecondaryWindow, SecondaryWindowTypes);

TYPED_TEST(SecondaryWindow, FirstShowingIsCentredAndShowingAgainKeepsOneWindowInPlace) {
  auto& w = *this->window;
  w.showModeless();
  ASSERT_TRUE(w.isVisible());
  const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
  EXPECT_LE((w.frameGeometry().center() - screenCentre).manhattanLength(), 2);

  w.move(40, 50);
  w.showModeless();
  EXPECT_EQ(w.pos(), QPoint(40, 50)) << "a second showing must not re-centre an open window";
  EXPECT_EQ(this->visibleWindowsOfThisKind(), 1);
}

TYPED_TEST(SecondaryWindow, ClosingHidesAndTheNextShowingReturnsToTheSamePlace) {
  auto& w = *this->window;
  w.showModeless();
  w.move(60, 30);
  w.close();  // as the title-bar close button does
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(w.isVisible());

  // Elsewhere in the meantime: the showing must put it back, not re-centre it.
  w.move(200, 200);
  w.showModeless();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.pos(), QPoint(60, 30));
  EXPECT_EQ(this->visibleWindowsOfThisKind(), 1);
}

// --- The update-history window -----------------------------------------------------------

TEST(HistoryWindow, MemoHoldsTheGreetingAndTheReleases) {
  TForm2 form;
  const QStringList lines = form.Memo1->toPlainText().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 21);

  const struct {
    int number;
    const char16_t* text;
  } fixedLines[] = {
      {1, u"\u3000"},
      {2, u"\u3000\u3000この度は私の”ケルナモ”プログラムをダウンロードしていただき誠に有難う"},
      {3, u"\u3000ございます。"},
      {4, u"\u3000今回のプログラムの課題は「グラフィカルな表現を取り入れること」という事でかなり試行錯誤しました。アルゴリズムより"},
      {5, u"\u3000も動作制御をプログラミングするのに苦労しました。"},
      {6, u""},
      {7, u"\u3000毎度のことですが、フリーウェアでの提供です。そのため万が一トラブルが生じても一切責任を負いません。"},
      {8, u""},
      {9, u""},
      {13, u""},
      {14, u""},
      {15, u"\u3000"},
      {16, u""},
      {17, u"\u3000・更新履歴\u3000"},
      {18, u"\u3000\u3000\u3000２００１．\u3000７．２３\u3000\u3000Ver.1.0     初公開。"},
      {19, u"\u3000\u3000\u3000２００１．\u3000７．２１\u3000\u3000Ver.0.7     描画する際のバグを修正。乱数ルーチンの改良。"},
      {20, u"\u3000\u3000\u3000２００１．\u3000７．\u3000３\u3000\u3000Ver.0.4     ショットキーダイオードの解析部分完成。"},
      {21, u"\u3000\u3000\u3000２００１．\u3000６．２７\u3000\u3000Ver.0.3     ｐｎ 接合の解析部分完成。"},
  };
  for (const auto& line : fixedLines)
    EXPECT_EQ(lines[line.number - 1], QString::fromUtf16(line.text)) << "line " << line.number;

  // The makers' lines: an exact indent of full-width spaces, then some text of our own.
  const struct {
    int number;
    int indent;
    bool textFollows;
  } makerLines[] = {{10, 39, true}, {11, 38, false}, {12, 41, true}};
  for (const auto& line : makerLines) {
    const QString& text = lines[line.number - 1];
    int indent = 0;
    while (indent < text.size() && text[indent] == QChar(kFullWidthSpace)) ++indent;
    EXPECT_EQ(indent, line.indent) << "line " << line.number;
    EXPECT_EQ(text.size() > indent, line.textFollows) << "line " << line.number;
    if (line.textFollows) {
      EXPECT_NE(text[indent], QLatin1Char(' ')) << "line " << line.number;
    }
  }
}

TEST(HistoryWindow, TypedTextSurvivesClosingAndReopening) {
  TForm2 form;
  form.showModeless();
  form.Memo1->moveCursor(QTextCursor::End);
  QTest::keyClicks(form.Memo1, QStringLiteral(" note"));
  const QString edited = form.Memo1->toPlainText();
  ASSERT_TRUE(edited.endsWith(QStringLiteral("ｐｎ 接合の解析部分完成。 note")));

  QTest::mouseClick(form.Button1, Qt::LeftButton);
  ASSERT_FALSE(form.isVisible());
  form.showModeless();
  EXPECT_EQ(form.Memo1->toPlainText(), edited);
}

TEST(HistoryWindow, ControlsKeepTheirPlaceWhenTheWindowIsResized) {
  TForm2 form;
  form.showModeless();
  const QRect button(528, 312, 75, 25);
  const QRect memo(8, 8, 617, 297);
  for (const QSize size : {QSize(1000, 700), QSize(300, 200), QSize(634, 335)}) {
    form.resize(size);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Button1->geometry(), button) << size.width() << "x" << size.height();
    EXPECT_EQ(form.Memo1->geometry(), memo) << size.width() << "x" << size.height();
  }
}
