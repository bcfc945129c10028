#pragma once
// How many random samples each differential test draws: KERUNAMO_DIFF_COUNT, one million by
// default. The decimal tests, a hundred times slower per sample, draw a tenth of it.
#include <cstdlib>

namespace differential {

inline long count() {
  const char* text = std::getenv("KERUNAMO_DIFF_COUNT");
  if (text == nullptr || *text == '\0') return 1'000'000;
  const long n = std::strtol(text, nullptr, 10);
  return n > 0 ? n : 1'000'000;
}

inline long textCount() { return count() / 10 > 0 ? count() / 10 : 1; }

}  // namespace differential
