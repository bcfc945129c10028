#pragma once
// The two facts the surprise item reads from the operating system: the memory status and
// the platform family. Tests can replace either source.
#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct MemoryStatus {
  std::uint32_t load = 0;  // per cent of physical memory in use, 0..100
  std::uint64_t totalPhys = 0;      // bytes
  std::uint64_t availPhys = 0;      // bytes
  std::uint64_t totalPageFile = 0;  // bytes: physical memory plus swap, like a commit limit
  std::uint64_t availPageFile = 0;  // bytes
};

// Empty when the system cannot tell.
std::optional<MemoryStatus> queryMemoryStatus();

// 0 Win32s, 1 the 95/98/Me family, 2 the NT family; empty off Windows or on failure.
std::optional<int> queryPlatformFamily();

// The running system as it names itself for people (the PRETTY_NAME of /etc/os-release on
// Linux, "macOS Sonoma (14.0)"); "Linux" on a Linux that does not say; empty elsewhere.
std::string querySystemName();

// An empty function restores the real query.
void setSystemFactsForTests(std::function<std::optional<MemoryStatus>()> memory,
                            std::function<std::optional<int>()> platformFamily,
                            std::function<std::string()> systemName = nullptr);

// Reads MemTotal, MemAvailable, SwapTotal and SwapFree from the text of /proc/meminfo.
// Empty when one of them is missing or unreadable. Defined here so that it can be checked
// without the platform library.
inline std::optional<MemoryStatus> parseMeminfo(std::string_view text) {
  std::optional<std::uint64_t> memTotal, memAvailable, swapTotal, swapFree;
  constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);

    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, colon);
    std::optional<std::uint64_t>* slot = key == "MemTotal"       ? &memTotal
                                         : key == "MemAvailable" ? &memAvailable
                                         : key == "SwapTotal"    ? &swapTotal
                                         : key == "SwapFree"     ? &swapFree
                                                                 : nullptr;
    if (slot == nullptr) continue;

    std::string_view rest = line.substr(colon + 1);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    std::uint64_t value = 0;
    const auto parsed = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (parsed.ec != std::errc{} || parsed.ptr == rest.data()) return std::nullopt;
    rest.remove_prefix(static_cast<std::size_t>(parsed.ptr - rest.data()));
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (rest != "kB" || value > max / 1024) return std::nullopt;
    *slot = value * 1024;
  }
  if (!memTotal || !memAvailable || !swapTotal || !swapFree || *memTotal == 0) {
    return std::nullopt;
  }
  if (*swapTotal > max - *memTotal || *swapFree > max - *memAvailable) return std::nullopt;

  const std::uint64_t used = *memTotal > *memAvailable ? *memTotal - *memAvailable : 0;
  MemoryStatus status;
  status.load = static_cast<std::uint32_t>(used <= max / 100 ? used * 100 / *memTotal
                                                              : used / (*memTotal / 100));
  status.totalPhys = *memTotal;
  status.availPhys = *memAvailable;
  status.totalPageFile = *memTotal + *swapTotal;
  status.availPageFile = *memAvailable + *swapFree;
  return status;
}

}  // namespace platform
