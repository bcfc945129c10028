#pragma once
// Extended-precision literals for tests: 0.1_real is the decimal 0.1 rounded once to the
// 64-bit significand, as the parser reads an entry.
#include <stdexcept>

#include "model/NumberText.h"

inline model::Real operator""_real(const char* text) {
  const auto value = model::parseNumber(text);
  if (!value) throw std::invalid_argument(text);
  return *value;
}
