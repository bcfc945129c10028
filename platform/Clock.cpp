/*
 * Answers each time query from a replaceable source when one is set and from the system clock
 * otherwise; passing an empty function brings the system clock back.
 */
#include "platform/Clock.h"

#include <QDate>
#include <QDateTime>
#include <ctime>

namespace platform {

namespace {
std::function<std::int64_t()>& secondsSource() {
  static std::function<std::int64_t()> source;
  return source;
}
std::function<double()>& dayCountSource() {
  static std::function<double()> source;
  return source;
}
}  // namespace

double NowDayCount() {
  if (dayCountSource()) return dayCountSource()();
  const QDateTime now = QDateTime::currentDateTime();
  // Date and time of day are both local: 18:00 on 1899-12-31 gives 1 + 64800000 / 86400000 = 1.75.
  return static_cast<double>(QDate(1899, 12, 30).daysTo(now.date())) +
         now.time().msecsSinceStartOfDay() / 86400000.0;
}

std::int64_t NowSeconds() {
  if (secondsSource()) return secondsSource()();
  return static_cast<std::int64_t>(std::time(nullptr));
}

void setDayCountSourceForTests(std::function<double()> source) {
  dayCountSource() = std::move(source);
}

void setSecondsSourceForTests(std::function<std::int64_t()> source) {
  secondsSource() = std::move(source);
}

}  // namespace platform
