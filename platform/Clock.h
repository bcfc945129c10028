#pragma once
// The clock as the program reads it: the date and time as a day count, and the calendar
// time in whole seconds. Tests can replace either source.
#include <cstdint>
#include <functional>

namespace platform {

// Days since 1899-12-30, the fraction being the time of day.
double NowDayCount();

// Seconds since the epoch.
std::int64_t NowSeconds();

void setSecondsSourceForTests(std::function<std::int64_t()> source);
void setDayCountSourceForTests(std::function<double()> source);

}  // namespace platform
