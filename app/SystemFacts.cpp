/*
 * Asks the operating system for its memory figures, platform family and display name, with the
 * source of each chosen at compile time; the queries share no state and ask afresh on every call.
 */
#include "app/SystemFacts.h"

#include <QString>
#include <QSysInfo>

#ifdef _WIN32
#include <windows.h>
#elif defined(__linux__)
#include <fstream>
#include <sstream>

#include "info/Meminfo.h"
#endif

namespace app {

std::optional<info::MemoryFigures> queryMemoryStatus() {
#ifdef _WIN32
  MEMORYSTATUSEX record{};
  // Windows tells the record's layout by this size, and the call fails unless it is set
  // beforehand.
  record.dwLength = sizeof record;
  if (!GlobalMemoryStatusEx(&record)) return std::nullopt;
  info::MemoryFigures status;
  status.load = record.dwMemoryLoad;
  status.totalPhysical = record.ullTotalPhys;
  status.availablePhysical = record.ullAvailPhys;
  status.totalPageFile = record.ullTotalPageFile;
  status.availablePageFile = record.ullAvailPageFile;
  return status;
#elif defined(__linux__)
  std::ifstream file("/proc/meminfo");
  if (!file) return std::nullopt;
  std::ostringstream text;
  // Files under /proc report a size of zero, so the text is streamed to its end instead of being
  // measured first.
  text << file.rdbuf();
  return info::parseMeminfo(text.str());
#else
  return std::nullopt;
#endif
}

std::optional<int> queryPlatformFamily() {
#ifdef _WIN32
  OSVERSIONINFOA record{};
  // Must be set before the call, as with the memory record; this size selects the basic record,
  // not the extended one.
  record.dwOSVersionInfoSize = sizeof record;
  if (!GetVersionExA(&record)) return std::nullopt;
  return static_cast<int>(record.dwPlatformId);
#else
  // The three families are Windows ones; elsewhere the system is named instead.
  return std::nullopt;
#endif
}

std::string querySystemName() {
  std::string name = QSysInfo::prettyProductName().toStdString();
#if defined(__linux__)
  if (name.empty()) name = "Linux";
#endif
  return name;
}

}  // namespace app
