#pragma once
// The memory status on Linux, from the text of /proc/meminfo: physical memory as total and
// available, the paging file as physical memory plus swap (like a commit limit).
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "info/Surprise.h"

namespace info {

// Reads MemTotal, MemAvailable, SwapTotal and SwapFree from the text of /proc/meminfo.
// Empty when one of them is missing or unreadable. Defined here so that it can be checked
// without reading the file.
inline std::optional<MemoryFigures> parseMeminfo(std::string_view text) {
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
  MemoryFigures status;
  status.load = static_cast<std::uint32_t>(used <= max / 100 ? used * 100 / *memTotal
                                                              : used / (*memTotal / 100));
  status.totalPhysical = *memTotal;
  status.availablePhysical = *memAvailable;
  status.totalPageFile = *memTotal + *swapTotal;
  status.availablePageFile = *memAvailable + *swapFree;
  return status;
}

}  // namespace info
