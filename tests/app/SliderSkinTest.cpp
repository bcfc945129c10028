// A slider and a drop-down list through the Qt skin, in a window of the test's own: every
// step of a drag, every key and every choice reaches the record and its handler once, while the
// thumb is still held, and the window shows what the handler did at once; what the record
// reports back does not move the widget under the user's hand; the program's changes move the
// widget and run no handler.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Skin.h"
#include "support/SliderWindow.h"

namespace {

class SliderSkin : public ::testing::Test {
 protected:
  void SetUp() override {
    skin.messageHook = [](const form::ShownMessage&) { return form::IDOK; };
    lab.Show();
    skin.sync();
    QApplication::processEvents();
    slider = skin.find<QSlider>(&lab, "VoltageTrackBar");
    combo = skin.find<QComboBox>(&lab, "MaterialComboBox");
    label = skin.find<QLabel>(&lab, "VoltageLabel");
    ASSERT_TRUE(slider && combo && label);
  }
  // Where the thumb is drawn now.
  QRect handle() const {
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
  }

  app::Skin skin;  // before the window: the window tells it when it goes
  SliderWindow lab{skin};
  QSlider* slider = nullptr;
  QComboBox* combo = nullptr;
  QLabel* label = nullptr;
};

TEST_F(SliderSkin, ShowsTheRecords) {
  EXPECT_EQ(slider->orientation(), Qt::Horizontal);
  EXPECT_EQ(slider->geometry(), QRect(8, 8, 200, 28));
  EXPECT_EQ((std::vector<int>{slider->minimum(), slider->maximum(), slider->value(), slider->pageStep()}),
            (std::vector<int>{-500, 500, 0, 100}));
  EXPECT_TRUE(slider->hasTracking());
  EXPECT_EQ(slider->tickInterval(), 100);
  EXPECT_EQ(slider->tickPosition(), QSlider::TicksBelow);
  EXPECT_EQ(slider->accessibleName(), QStringLiteral("印加電圧 [mV]"));
  EXPECT_FALSE(combo->isEditable());
  EXPECT_EQ(combo->count(), 4);
  EXPECT_EQ(combo->itemText(3), QStringLiteral("4H-SiC"));
  EXPECT_EQ(combo->currentIndex(), 0);
  EXPECT_EQ(combo->accessibleName(), QStringLiteral("半導体"));
}

// The thumb dragged across in small steps: the record and the label follow each step while the
// button is still down, the handler runs once for each value the slider took, and the thumb
// stays where the pointer put it.
TEST_F(SliderSkin, ADragReachesTheRecordAtEveryStepWhileTheThumbIsHeld) {
  QSignalSpy values(slider, &QSlider::valueChanged);
  const QPoint start = handle().center();
  QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, start);
  ASSERT_TRUE(slider->isSliderDown());
  for (int dx = 3; dx <= 45; dx += 3) {
    QTest::mouseMove(slider, start + QPoint(dx, 0));
    SCOPED_TRACE("moved " + std::to_string(dx));
    EXPECT_TRUE(slider->isSliderDown());
    EXPECT_EQ(lab.Voltage->Position(), slider->value());
    EXPECT_EQ(slider->sliderPosition(), slider->value());
    EXPECT_EQ(label->text(), QString::number(slider->value()) + QStringLiteral(" mV"));
  }
  QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, start + QPoint(45, 0));
  EXPECT_GT(lab.Voltage->Position(), 100);  // a quarter of the groove's 1000 mV, nearly
  std::vector<int> taken;
  for (const QList<QVariant>& value : values) taken.push_back(value.at(0).toInt());
  EXPECT_EQ(lab.positions, taken);
  EXPECT_GE(taken.size(), 10u);
}

// The keys move it as a slider moves, by one, by a page (a tenth of the range, as in the
// browser) or to an end; each key runs the handler once, and a key that cannot move it none.
TEST_F(SliderSkin, EachKeyReachesTheRecordOnce) {
  const struct {
    int from;
    Qt::Key key;
    int to;
  } cases[] = {
      {0, Qt::Key_Right, 1},       {0, Qt::Key_Left, -1},        {0, Qt::Key_Up, 1},
      {0, Qt::Key_Down, -1},       {0, Qt::Key_PageUp, 100},     {0, Qt::Key_PageDown, -100},
      {0, Qt::Key_Home, -500},     {0, Qt::Key_End, 500},        {450, Qt::Key_PageUp, 500},
      {500, Qt::Key_End, 500},     {500, Qt::Key_Right, 500},    {-500, Qt::Key_Home, -500},
  };
  slider->setFocus();
  for (const auto& c : cases) {
    lab.Voltage->setPosition(c.from);
    skin.sync();
    lab.positions.clear();
    QTest::keyClick(slider, c.key);
    SCOPED_TRACE("from " + std::to_string(c.from) + ", key " + std::to_string(c.key));
    EXPECT_EQ(lab.Voltage->Position(), c.to);
    EXPECT_EQ(slider->value(), c.to);
    EXPECT_EQ(lab.positions, c.to == c.from ? std::vector<int>{} : std::vector<int>{c.to});
  }
}

// The program's changes move the widgets and run no handler: a new range takes the position
// with it, and a list with no choice shows none.
TEST_F(SliderSkin, TheProgramsChangesMoveTheWidgetsAndRunNothing) {
  lab.Voltage->setPosition(-250);
  lab.Material->setItemIndex(2);
  skin.sync();
  EXPECT_EQ(slider->value(), -250);
  EXPECT_EQ(combo->currentIndex(), 2);
  lab.Voltage->setRange(0, 40);
  lab.Voltage->setFrequency(0);
  lab.Material->setItemIndex(-1);
  lab.Voltage->setEnabled(false);
  skin.sync();
  EXPECT_EQ((std::vector<int>{slider->minimum(), slider->maximum(), slider->value(), slider->pageStep()}),
            (std::vector<int>{0, 40, 0, 4}));
  EXPECT_EQ(slider->tickPosition(), QSlider::NoTicks);
  EXPECT_FALSE(slider->isEnabled());
  EXPECT_EQ(combo->currentIndex(), -1);
  EXPECT_TRUE(lab.positions.empty());
  EXPECT_TRUE(lab.choices.empty());
}

// A choice from the opened list or by the arrow keys reaches the record; choosing the item
// already shown, or a key past the last item, runs nothing.
TEST_F(SliderSkin, AChoiceFromTheListOrByKeysReachesTheRecord) {
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(lab.Material->ItemIndex(), 1);
  combo->showPopup();
  QAbstractItemView* list = combo->view();
  ASSERT_TRUE(list->isVisible());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualRect(list->model()->index(3, 0)).center());
  EXPECT_EQ(lab.Material->ItemIndex(), 3);
  EXPECT_EQ(combo->currentIndex(), 3);
  combo->showPopup();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualRect(list->model()->index(3, 0)).center());
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(lab.Material->ItemIndex(), 3);
  EXPECT_EQ(lab.choices, (std::vector<int>{1, 3}));
}

}  // namespace
