#pragma once
// The lab's notes on where its result leaves the ground of its models (device/Limits.h), worded
// for a student: in the window's numbers and its pages' descriptions, and as the command's
// "# note:" lines.
#include <string>
#include <string_view>
#include <vector>

#include "device/Limits.h"
#include "text/Language.h"

namespace plot {

// A note for each limit reached, in `language`, each a paragraph of lines ("\n") that fit the
// numbers' memo; `area` (m²) gives the neutral regions' resistance for the diode. The numbers
// are written by `number`, the window's plotNumber when none is given.
std::vector<std::string> labNotes(const device::ModelLimits& limits, double area, text::Language language,
                                  std::string (*number)(double) = nullptr);

// A note's lines joined into one, for a reader without the memo's width: by a space in English,
// whose lines break at one, directly in Japanese, which breaks anywhere.
std::string oneLine(std::string_view note, text::Language language);

}  // namespace plot
