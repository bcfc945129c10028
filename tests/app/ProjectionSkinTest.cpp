// The projection through the Qt skin: chosen in the 表示 menu, marked there, remembered in the
// settings (the run's own folder, see UiTestMain.cpp) and found again at the next start, where
// it becomes the factor Qt scales every window by.
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSettings>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Projection.h"
#include "support/SkinFixture.h"

namespace {

class ProjectionSetting : public SkinFixture {
 protected:
  void SetUp() override {
    app::userSettings()->clear();
    SkinFixture::SetUp();
  }
  void TearDown() override {
    SkinFixture::TearDown();
    app::userSettings()->clear();
  }
  // The marks the menu shows, 100 %, 150 %, 200 %.
  std::vector<bool> marks() const {
    std::vector<bool> shown;
    for (const char* name : {"Scale100", "Scale150", "Scale200"}) {
      auto* action = window()->findChild<QAction*>(QString::fromLatin1(name));
      EXPECT_NE(action, nullptr) << name;
      EXPECT_TRUE(action && action->isCheckable()) << name;
      shown.push_back(action && action->isChecked());
    }
    return shown;
  }
};

TEST_F(ProjectionSetting, IsKeptInTheRunsOwnFolderNeverTheUsers) {
  const QString file = QDir::cleanPath(app::userSettings()->fileName());
  EXPECT_TRUE(file.startsWith(QDir::cleanPath(QDir::tempPath()) + QLatin1Char('/'))) << file.toStdString();
}

TEST_F(ProjectionSetting, AChoiceIsMarkedRememberedAndInForceAtTheNextStart) {
  EXPECT_EQ(app::storedProjection(), 100);
  EXPECT_EQ(marks(), (std::vector<bool>{true, false, false}));
  // The separator and the three items follow the graphs and lab items.
  auto* view = window()->findChild<QMenu*>(QStringLiteral("V1"));
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->actions().size(), 8);  // and behind another separator, the language
  EXPECT_TRUE(view->actions()[2]->isSeparator());
  EXPECT_EQ(view->actions()[3]->text(), QStringLiteral("表示倍率 100 %(&1)"));

  choose(form->Scale150);
  EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, form::MessageKind::Information);
  EXPECT_EQ(messages[0].text, "表示倍率 150 % は、次にケルナモを起動したときから使われます。");
  EXPECT_EQ(app::storedProjection(), 150);

  // The next start: the program reads it before its windows exist, and the menu marks it.
  form.reset();
  EXPECT_EQ(app::scaleFactorFor(app::storedProjection(), {}), QByteArray("1.5"));
  form = std::make_unique<TForm1>(skin, TForm1::Splash::Skip);
  form->Show();
  skin.sync();
  EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));
  messages.clear();
  choose(form->Scale150);  // the one in force: nothing to say
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));
}

// What the settings hold is read with care: anything but a choice, edited by hand or left by
// another version, gives the size the windows were drawn for.
TEST_F(ProjectionSetting, ASettingThatIsNoChoiceReadsAs100) {
  const struct {
    const char* stored;
    int read;
  } cases[] = {{"200", 200}, {"175", 100}, {"abc", 100}, {"", 100}, {"0", 100}, {"-150", 100}};
  for (const auto& c : cases) {
    app::userSettings()->setValue(QStringLiteral("display/projection"), QString::fromLatin1(c.stored));
    EXPECT_EQ(app::storedProjection(), c.read) << c.stored;
  }
}

// The factor Qt starts with multiplies the one the desktop may already ask for; at 100 % the
// environment is left as it is.
TEST(ProjectionFactor, MultipliesTheDesktopsOwn) {
  const struct {
    int percent;
    const char* desktop;
    const char* factor;
  } cases[] = {{100, "", ""},      {100, "2", ""},      {150, "", "1.5"},   {200, "", "2"},
               {150, "2", "3"},    {150, " 1.25 ", "1.875"}, {200, "junk", "2"}, {150, "-1", "1.5"}};
  for (const auto& c : cases)
    EXPECT_EQ(app::scaleFactorFor(c.percent, c.desktop).toStdString(), c.factor) << c.percent << " on " << c.desktop;

  const QByteArray saved = qgetenv("QT_SCALE_FACTOR");
  const bool had = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
  qunsetenv("QT_SCALE_FACTOR");
  app::applyProjection(100);
  EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
  app::applyProjection(150);
  EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), QByteArray("1.5"));
  if (had) qputenv("QT_SCALE_FACTOR", saved);
  else qunsetenv("QT_SCALE_FACTOR");
}

}  // namespace
