// What a keyboard user and a pasted value meet: Enter on a focused button, Space and Enter on
// "( O K )", Tab out of the history memo, line breaks in pasted entries, the About box's
// frame, and the picture at a fractional scale.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QtTest/QTest>

#include "app/Version.h"
#include "app/kousin.h"
#include "support/FormFixture.h"

namespace {

class Keyboard : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    form->show();
    QApplication::processEvents();
    form->N21->trigger();
  }
};

TEST_F(Keyboard, EnterPressesTheFocusedButton) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    form->Edit7->clear();
    form->Button1->setFocus();
    QTest::keyClick(form->Button1, key);
    EXPECT_FALSE(form->Edit7->text().isEmpty()) << key;
  }
}

TEST_F(Keyboard, SpaceAndEnterOnOkCloseTheReport) {
  form->Button1->click();
  for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
    form->Button3->click();
    ASSERT_TRUE(shown(form->Memo3));
    form->ListBox2->setFocus();
    QTest::keyClick(form->ListBox2, key);
    EXPECT_FALSE(shown(form->Memo3)) << key;
    EXPECT_FALSE(shown(form->ListBox2)) << key;
  }
}

TEST_F(Keyboard, PastedLineBreakKeepsOnlyTheFirstLine) {
  const struct {
    const char* before;
    int cursor;
    const char* pasted;
    const char* after;
  } cases[] = {
      {"", 0, "0.2\n", "0.2"},
      {"", 0, "0.2\r\n", "0.2"},
      {"1e", 2, "15\nrest", "1e15"},
      {"0.", 2, "5\n", "0.5"},
      {"12", 1, "x\ny", "1x2"},  // the text after the cursor stays
  };
  for (const auto& c : cases) {
    form->Edit6->setText(QString::fromUtf8(c.before));
    form->Edit6->setCursorPosition(c.cursor);
    QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    form->Edit6->paste();
    EXPECT_EQ(form->Edit6->text(), QString::fromUtf8(c.after)) << c.pasted;
  }
  // A pasted value computes as typed.
  form->Button1->click();
  form->Edit6->clear();
  QApplication::clipboard()->setText(QStringLiteral("0.1\n"));
  form->Edit6->paste();
  form->Button3->click();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(form->Label7->text(), QStringLiteral("電圧印加中"));
}

TEST_F(Keyboard, QtsOwnTextsAreJapanese) {
  std::unique_ptr<QMenu> menu(form->Edit1->createStandardContextMenu());
  ASSERT_FALSE(menu->actions().isEmpty());
  // "元に戻す(&U)" followed by a tab and the shortcut
  EXPECT_TRUE(menu->actions().first()->text().startsWith(QStringLiteral("元に戻す(&U)")));
}

TEST(HistoryKeys, TabLeavesTheMemo) {
  TForm2 history(nullptr);
  history.show();
  QApplication::processEvents();
  const QString text = history.Memo1->toPlainText();
  history.Memo1->setFocus();
  QTest::keyClick(history.Memo1, Qt::Key_Tab);
  EXPECT_EQ(history.Memo1->toPlainText(), text);
  EXPECT_FALSE(history.Memo1->hasFocus());
}

TEST(AboutBoxFrame, OffersNoMinimiseOrMaximise) {
  TAboutBox about(nullptr);
  const Qt::WindowFlags flags = about.windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}

// One-pixel vertical lines three pixels apart, shown at 1.5: copied pixel for pixel they come
// out one or two device pixels wide by turns; every line must carry the same ink.
TEST(PictureScaling, LinesKeepOneWidthAtAFractionalScale) {
  QImage picture(60, 20, QImage::Format_RGB32);
  picture.fill(Qt::white);
  const int lines[] = {10, 13, 16, 19, 22, 25};
  for (int x : lines)
    for (int y = 0; y < 20; ++y) picture.setPixel(x, y, qRgb(0, 0, 0));
  platform::TImage image(nullptr);
  image.resize(60, 20);
  image.setPicture(&picture);

  QImage screen(90, 30, QImage::Format_RGB32);
  screen.setDevicePixelRatio(1.5);
  screen.fill(Qt::white);
  image.render(&screen);

  std::vector<int> ink;
  for (int x : lines) {
    int sum = 0;
    for (int dx = qFloor(x * 1.5) - 1; dx <= qFloor(x * 1.5) + 2; ++dx) sum += 255 - qGray(screen.pixel(dx, 15));
    ink.push_back(sum);
  }
  for (int i = 1; i < static_cast<int>(ink.size()); ++i)
    EXPECT_NEAR(ink[i], ink[0], ink[0] / 10) << "line at " << lines[i];
}

}  // namespace
