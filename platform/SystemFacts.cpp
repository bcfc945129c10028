/*
 * Answers questions about the machine's memory, platform family and system name. Each query asks
 * its replaceable source first and reads the system only when that source is empty. Memory and
 * family come back as optionals, so a failed or unsupported reading stays distinct from a real
 * value.
 */
#include "platform/SystemFacts.h"

#include <QString>
#include <QSysInfo>

#include <utility>

#ifdef _WIN32
#include <windows.h>
#elif defined(__linux__)
#include <fstream>
#include <sstream>
#include <string>
#endif

namespace platform {

namespace {

// A function-local static is built on first use, so a source can be set or queried even during
// static initialisation.
std::function<std::optional<MemoryStatus>()>& memorySource() {
  static std::function<std::optional<MemoryStatus>()> source;
  return source;
}

std::function<std::optional<int>()>& familySource() {
  static std::function<std::optional<int>()> source;
  return source;
}

std::function<std::string()>& nameSource() {
  static std::function<std::string()> source;
  return source;
}

std::optional<MemoryStatus> readMemoryStatus() {
#ifdef _WIN32
  MEMORYSTATUSEX record{};
  // Windows requires the size to be filled in beforehand and fails the call without it.
  record.dwLength = sizeof record;
  if (!GlobalMemoryStatusEx(&record)) return std::nullopt;
  MemoryStatus status;
  status.load = record.dwMemoryLoad;
  status.totalPhys = record.ullTotalPhys;
  status.availPhys = record.ullAvailPhys;
  status.totalPageFile = record.ullTotalPageFile;
  status.availPageFile = record.ullAvailPageFile;
  return status;
#elif defined(__linux__)
  std::ifstream file("/proc/meminfo");
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  // The whole text is read first because the parser takes a string, not a stream.
  return parseMeminfo(text.str());
#else
  return std::nullopt;
#endif
}

std::optional<int> readPlatformFamily() {
#ifdef _WIN32
  OSVERSIONINFOA record{};
  record.dwOSVersionInfoSize = sizeof record;
  if (!GetVersionExA(&record)) return std::nullopt;
  return static_cast<int>(record.dwPlatformId);
#else
  // The three families are Windows ones; elsewhere there is nothing true to name.
  return std::nullopt;
#endif
}

}  // namespace

std::string querySystemName() {
  if (nameSource()) return nameSource()();
  std::string name = QSysInfo::prettyProductName().toStdString();
#if defined(__linux__)
  // Only Linux builds replace an empty product name; elsewhere it is returned as it is.
  if (name.empty()) name = "Linux";
#endif
  return name;
}

std::optional<MemoryStatus> queryMemoryStatus() {
  if (memorySource()) return memorySource()();
  return readMemoryStatus();
}

std::optional<int> queryPlatformFamily() {
  if (familySource()) return familySource()();
  return readPlatformFamily();
}

// Replaces all three sources together, so an empty argument returns that query to the real system,
// even if an earlier call had set it.
void setSystemFactsForTests(std::function<std::optional<MemoryStatus>()> memory,
                            std::function<std::optional<int>()> platformFamily,
                            std::function<std::string()> systemName) {
  memorySource() = std::move(memory);
  familySource() = std::move(platformFamily);
  nameSource() = std::move(systemName);
}

}  // namespace platform
