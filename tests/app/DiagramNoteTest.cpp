// The note on the picture that a red diagram is drawn smaller than its scale: shown on the
// desktop when a large reverse bias is applied, whole in its label even at its longest.
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "info/ChangeReport.h"
#include "support/SkinFixture.h"

namespace {

using DiagramNote = SkinFixture;

TEST_F(DiagramNote, ALargeReverseBiasShowsTheNoteWholeAndAFittingOneHidesIt) {
  choose(form->N21);
  QTest::mouseClick(widget<QPushButton>("Button1"), Qt::LeftButton);
  QTest::mouseClick(widget<QPushButton>("Button2"), Qt::LeftButton);  // reverse
  auto* voltage = widget<QLineEdit>("Edit6");
  auto* note = widget<QLabel>("Label45");

  voltage->selectAll();
  QTest::keyClicks(voltage, QStringLiteral("50"));
  QTest::mouseClick(widget<QPushButton>("Button3"), Qt::LeftButton);
  ASSERT_TRUE(messages.empty());
  EXPECT_TRUE(note->isVisible());
  EXPECT_TRUE(note->text().startsWith(QStringLiteral("※ 縮小表示 ：")));

  // The longest note there is, both fractions below one percent, within the label, in
  // either language.
  std::vector<std::string> notes{form->Label45->text(), info::fitNote(0.001, 0.001)};
  {
    const text::LanguageScope english(text::Language::English);
    notes.push_back(info::fitNote(0.001, 0.001));
  }
  for (const std::string& text : notes) {
    form->Label45->setCaption(text);
    skin.sync();
    EXPECT_LE(QFontMetricsF(note->font()).horizontalAdvance(note->text()), note->width()) << text;
  }

  voltage->selectAll();
  QTest::keyClicks(voltage, QStringLiteral("0.5"));
  QTest::mouseClick(widget<QPushButton>("Button3"), Qt::LeftButton);
  EXPECT_FALSE(note->isVisible());
}

}  // namespace
