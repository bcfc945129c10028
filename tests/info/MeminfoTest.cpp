/*
 * Checks how text in the layout of Linux's /proc/meminfo becomes a memory status in bytes with a
 * load in percent, and that text which cannot give a full status yields no value.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "info/Meminfo.h"

namespace {

constexpr std::uint64_t KiB = 1024;

// The page file figures are physical memory plus swap: 16000000 + 2000000 kB in total and 6240001
// + 1500000 kB available. MemFree differs from MemAvailable so that using the wrong one would
// show.
TEST(Meminfo, ReadsBytesAndCountsSwapAsPageFile) {
  constexpr std::string_view text =
      "MemTotal:       16000000 kB\n"
      "MemFree:         1000000 kB\n"
      "MemAvailable:    6240001 kB\n"
      "SwapTotal:       2000000 kB\n"
      "SwapFree:        1500000 kB\n"
      "HugePages_Total:       0\n";
  const auto status = info::parseMeminfo(text);
  ASSERT_TRUE(status.has_value());
  // 9759999 of 16000000 kB in use is just under 61 %: the load is cut, not rounded.
  EXPECT_EQ(status->load, 60U);
  EXPECT_EQ(status->totalPhysical, 16000000 * KiB);
  EXPECT_EQ(status->availablePhysical, 6240001 * KiB);
  EXPECT_EQ(status->totalPageFile, 18000000 * KiB);
  EXPECT_EQ(status->availablePageFile, 7740001 * KiB);
}

TEST(Meminfo, IncompleteOrOddTextGivesNothing) {
  // The last row's number still fits in 64 bits, but not once it is multiplied by 1024.
  const struct {
    const char* name;
    std::string_view text;
  } cases[] = {
      {"empty", ""},
      {"no MemAvailable", "MemTotal: 1000 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n"},
      {"not a number", "MemTotal: lots kB\nMemAvailable: 10 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n"},
      {"no memory", "MemTotal: 0 kB\nMemAvailable: 0 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n"},
      {"overflowing", "MemTotal: 18446744073709551615 kB\nMemAvailable: 10 kB\n"
                      "SwapTotal: 0 kB\nSwapFree: 0 kB\n"},
  };
  for (const auto& c : cases) EXPECT_FALSE(info::parseMeminfo(c.text).has_value()) << c.name;
}

}  // namespace
