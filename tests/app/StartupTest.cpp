// Start-up on the real clock: two seconds of splash inside the main window's constructor,
// waiting on events rather than polling flat out, with the splash on screen throughout and
// the main window built and made ready (hidden) behind it.
#include <QApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/Skin.h"
#include "form/Main.h"
#include "form/Splash.h"

namespace {

// The real skin, with every reading of its clock noted beside whether the splash was on
// screen then.
class WatchedSkin : public app::Skin {
 public:
  double nowDayCount() override {
    const double now = app::Skin::nowDayCount();
    QWidget* splash = SplashForm ? viewOf(SplashForm) : nullptr;
    readings.emplace_back(now, splash && splash->isVisible());
    return now;
  }
  std::vector<std::pair<double, bool>> readings;  // day count, splash visible then
};

TEST(Startup, SplashShowsTwoSecondsWhileTheMainWindowIsBuilt) {
  WatchedSkin skin;
  QElapsedTimer elapsed;
  elapsed.start();
  {
    TForm1 form(skin);
    EXPECT_GE(elapsed.elapsed(), 1990);
    const auto& readings = skin.readings;
    ASSERT_GE(readings.size(), 3u);
    const double deadline = readings.front().first + 0.000023148148148148147;
    // The first two readings, setting the deadline and entering the wait, come before the
    // splash is first put on screen; from the first wait on it stays there.
    for (std::size_t i = 1; i + 1 < readings.size(); ++i) {
      EXPECT_LT(readings[i].first, deadline) << i;
      if (i >= 2) {
        EXPECT_TRUE(readings[i].second) << i;
      }
    }
    // The loop ends at the first reading past it, or when the monotonic clock has counted
    // two seconds: the two clocks, each read to the millisecond, may differ by one.
    EXPECT_GE(readings.back().first, deadline - 0.001 / 86400.0);
    // It sleeps in the event loop between readings instead of polling the clock flat out.
    EXPECT_LT(readings.size(), 500u);

    EXPECT_EQ(SplashForm, nullptr);  // closed and released
    QWidget* main = skin.viewOf(&form);
    ASSERT_NE(main, nullptr);  // built while the splash was up
    EXPECT_FALSE(main->isVisible());  // shown only once the start-up has finished
    // ... but already given its native window, so that showing it is only a map.
    EXPECT_TRUE(main->testAttribute(Qt::WA_WState_Created));
    EXPECT_TRUE(main->testAttribute(Qt::WA_QuitOnClose));
  }
}

// Closing the main window ends the program even while the others are open.
TEST(Startup, OnlyTheMainWindowEndsTheProgram) {
  app::Skin skin;
  CreateApplicationWindows(skin, TForm1::Splash::Skip);
  skin.sync();
  for (const form::TForm* window : form::TForm::all()) {
    QWidget* view = skin.viewOf(window);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->testAttribute(Qt::WA_QuitOnClose), window == Form1) << window->Name();
  }
  DestroyApplicationWindows();
}

}  // namespace
