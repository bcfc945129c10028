// Start-up: the splash inside the main window's constructor and the windows' order.
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/Main.h"
#include "app/Splash.h"
#include "app/Version.h"
#include "app/kousin.h"
#include "platform/Clock.h"

namespace {

double realDayCount() {
  const QDateTime now = QDateTime::currentDateTime();
  return static_cast<double>(QDate(1899, 12, 30).daysTo(now.date())) +
         now.time().msecsSinceStartOfDay() / 86400000.0;
}

TEST(Startup, SplashShowsTwoSecondsWhileTheMainWindowIsBuilt) {
  std::vector<std::pair<double, bool>> readings;  // day count, splash visible then
  platform::setDayCountSourceForTests([&] {
    const double now = realDayCount();
    readings.emplace_back(now, SplashForm && SplashForm->isVisible());
    return now;
  });
  QElapsedTimer elapsed;
  elapsed.start();
  TForm1 form;
  platform::setDayCountSourceForTests(nullptr);

  EXPECT_GE(elapsed.elapsed(), 1990);
  ASSERT_GE(readings.size(), 2u);
  const double deadline = readings.front().first + 0.000023148148148148147;
  for (std::size_t i = 0; i + 1 < readings.size(); ++i) EXPECT_LT(readings[i].first, deadline) << i;
  EXPECT_GE(readings.back().first, deadline);  // the loop ends at the first reading past it
  for (const auto& r : readings) EXPECT_TRUE(r.second);
  // It sleeps in the event loop between readings instead of polling the clock flat out.
  EXPECT_LT(readings.size(), 500u);

  EXPECT_EQ(SplashForm, nullptr);  // closed and released
  EXPECT_FALSE(form.isVisible());  // shown only once the start-up has finished
  EXPECT_EQ(form.biasDirection, 1);
  EXPECT_EQ(form.applyCount, 0);
  EXPECT_EQ(form.contactKind, 0);
  EXPECT_TRUE(form.widthChangeWord.isEmpty());
}

TEST(Startup, CreatesTheFourWindowsHidden) {
  CreateApplicationWindows(TForm1::Splash::Skip);
  ASSERT_NE(Form1, nullptr);
  ASSERT_NE(AboutBox, nullptr);
  ASSERT_NE(SplashForm, nullptr);
  ASSERT_NE(Form2, nullptr);
  EXPECT_EQ(Form1->objectName(), QStringLiteral("Form1"));
  for (QWidget* w : std::initializer_list<QWidget*>{Form1, AboutBox, SplashForm, Form2})
    EXPECT_FALSE(w->isVisible());
  // Closing the main window ends the program even while the other two are open.
  EXPECT_FALSE(AboutBox->testAttribute(Qt::WA_QuitOnClose));
  EXPECT_FALSE(Form2->testAttribute(Qt::WA_QuitOnClose));
  delete Form2;
  delete SplashForm;
  delete AboutBox;
  delete Form1;
  Form1 = nullptr;
  AboutBox = nullptr;
  SplashForm = nullptr;
  Form2 = nullptr;
}

}  // namespace
