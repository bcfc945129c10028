// What a keyboard user and a pasted value meet in the Qt window: Enter on a focused button,
// Space and Enter on "( O K )", line breaks in pasted entries, full-width entries of a
// Japanese input method, Qt's own texts in Japanese, and the picture at a fractional scale.
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>
#include <QtTest/QTest>

#include <string>
#include <vector>

#include "support/SkinFixture.h"

namespace {

class Keyboard : public SkinFixture {
 protected:
  void SetUp() override {
    SkinFixture::SetUp();
    choose(form->N21);
  }
  // Replaces what an edit holds as an input method does when the student confirms a text.
  static void commit(QLineEdit* edit, const char* text) {
    edit->setFocus();
    edit->selectAll();
    QInputMethodEvent event;
    event.setCommitString(QString::fromUtf8(text));
    QApplication::sendEvent(edit, &event);
  }
};

TEST_F(Keyboard, EnterPressesTheFocusedButton) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    form->Edit7->clear();
    skin.sync();
    auto* button = widget<QPushButton>("Button1");
    button->setFocus();
    QTest::keyClick(button, key);
    EXPECT_FALSE(widget<QLineEdit>("Edit7")->text().isEmpty()) << key;
  }
}

// Enter in an entry reaches the window, which presses the press of the analysis on show; Tab
// goes from the entries to the presses in the same order in both analyses, past the results,
// which a click still focuses.
TEST_F(Keyboard, EnterInAnEntryPressesAndTabPassesTheResultsBy) {
  window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
  const auto enterIn = [&](const char* entry) {
    auto* edit = widget<QLineEdit>(entry);
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_Return);
    return form->Label7->text();
  };
  EXPECT_EQ(enterIn("Edit2"), "熱平衡状態");
  EXPECT_EQ(enterIn("Edit6"), "電圧印加中");
  choose(form->N6);
  choose(form->N12);
  EXPECT_EQ(enterIn("Edit4"), "熱平衡状態");
  EXPECT_FALSE(widget<QLineEdit>("Edit7")->text().isEmpty());

  std::vector<std::string> tabbed;
  widget<QLineEdit>("Edit6")->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    tabbed.push_back(QApplication::focusWidget()->objectName().toStdString());
  }
  EXPECT_EQ(std::vector<std::string>(tabbed.begin(), tabbed.begin() + 3),
            (std::vector<std::string>{"Button4", "Button2", "Button5"}));
  for (const char* result : {"Edit7", "Edit8", "Edit10", "Edit11"}) EXPECT_NE(tabbed[3], result);
  auto* result = widget<QLineEdit>("Edit7");
  QTest::mouseClick(result, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), result);
}

TEST_F(Keyboard, SpaceAndEnterOnOkCloseTheReport) {
  QTest::mouseClick(widget<QPushButton>("Button1"), Qt::LeftButton);
  for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
    QTest::mouseClick(widget<QPushButton>("Button3"), Qt::LeftButton);
    ASSERT_TRUE(widget<QWidget>("Memo3")->isVisible());
    auto* ok = widget<QListWidget>("ListBox2");
    ok->setFocus();
    QTest::keyClick(ok, key);
    EXPECT_FALSE(widget<QWidget>("Memo3")->isVisible()) << key;
    EXPECT_FALSE(ok->isVisible()) << key;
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
  auto* edit = widget<QLineEdit>("Edit6");
  for (const auto& c : cases) {
    edit->setText(QString::fromUtf8(c.before));
    edit->setCursorPosition(c.cursor);
    QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    edit->paste();
    EXPECT_EQ(edit->text(), QString::fromUtf8(c.after)) << c.pasted;
  }
  // A pasted value reaches the record and computes as typed.
  QTest::mouseClick(widget<QPushButton>("Button1"), Qt::LeftButton);
  edit->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("0.1\n"));
  edit->paste();
  EXPECT_EQ(form->Edit6->text(), "0.1");
  QTest::mouseClick(widget<QPushButton>("Button3"), Qt::LeftButton);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(widget<QLabel>("Label7")->text(), QStringLiteral("電圧印加中"));
}

// The pn defaults typed in full width, as a Japanese input method types them, stay as typed
// and compute what the ASCII defaults compute.
TEST_F(Keyboard, FullWidthEntriesComputeAsTheirAsciiTwins) {
  const char* const edits[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
  const char* const typed[] = {"０．１", "１１．８", "０．６", "１ｅ１５", "１ｅ１８"};
  for (int i = 0; i < 5; ++i) {
    auto* edit = widget<QLineEdit>(edits[i]);
    commit(edit, typed[i]);
    EXPECT_EQ(edit->text(), QString::fromUtf8(typed[i]));
  }
  const char* const results[] = {"Edit7", "Edit8", "Edit10", "Edit11"};
  QTest::mouseClick(widget<QPushButton>("Button1"), Qt::LeftButton);
  EXPECT_TRUE(messages.empty());
  QStringList fullWidth;
  for (const char* name : results) fullWidth << widget<QLineEdit>(name)->text();

  choose(form->N21);  // the same parameters in ASCII
  QTest::mouseClick(widget<QPushButton>("Button1"), Qt::LeftButton);
  QStringList ascii;
  for (const char* name : results) ascii << widget<QLineEdit>(name)->text();
  EXPECT_EQ(fullWidth, ascii);
  EXPECT_EQ(ascii.first(), QStringLiteral("884.205253396256"));
}

// A text that is still not a number is quoted as typed, in a face where a full-width
// character takes a whole em: in the window face 「１１，８」 would look like "11,8".
TEST_F(Keyboard, AnEntryStillNotANumberIsQuotedWhereFullWidthShows) {
  skin.messageHook = nullptr;
  commit(widget<QLineEdit>("Edit2"), "１１，８");
  QString text;
  QFont face;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    text = box->text();
    for (const QLabel* label : box->findChildren<QLabel*>())
      if (label->text() == text) face = label->font();
    box->accept();
  });
  QTest::mouseClick(widget<QPushButton>("Button1"), Qt::LeftButton);
  EXPECT_EQ(text, QString::fromUtf8("'１１，８' は浮動小数点数ではありません"));
  const QFontMetricsF shown(face);
  for (const char* twins : {"1１", ".．", "-－", "eｅ"}) {
    const QString pair = QString::fromUtf8(twins);
    EXPECT_EQ(shown.horizontalAdvance(pair.mid(1)), 2 * shown.horizontalAdvance(pair.left(1))) << twins;
  }
}

TEST_F(Keyboard, QtsOwnTextsAreJapanese) {
  std::unique_ptr<QMenu> menu(widget<QLineEdit>("Edit1")->createStandardContextMenu());
  ASSERT_FALSE(menu->actions().isEmpty());
  // "元に戻す(&U)" followed by a tab and the shortcut
  EXPECT_TRUE(menu->actions().first()->text().startsWith(QStringLiteral("元に戻す(&U)")));
}

// One-pixel vertical lines three pixels apart, shown at 1.5: copied pixel for pixel they come
// out one or two device pixels wide by turns; every line must carry the same ink.
TEST_F(Keyboard, PictureLinesKeepOneWidthAtAFractionalScale) {
  render::Canvas& picture = form->Image1->canvas();
  picture.SetPen(render::PenStyle::Solid, 1, render::White);
  picture.rectangle(-1, -1, 482, 506);  // all white
  const int lines[] = {10, 13, 16, 19, 22, 25};
  picture.SetPen(render::PenStyle::Solid, 1, render::Black);
  for (int x : lines) {
    picture.MoveToPoint(x, 0);
    picture.LineToPoint(x, 20);
  }
  skin.sync();
  QWidget* image = widget<QWidget>("Image1");

  QImage screen(60, 30, QImage::Format_RGB32);
  screen.setDevicePixelRatio(1.5);
  screen.fill(Qt::white);
  image->render(&screen, QPoint(), QRegion(0, 0, 40, 20));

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
