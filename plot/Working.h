#pragma once
// Page 1 of the teaching pages.
#include <string>
#include <vector>

#include "plot/Snapshot.h"

namespace plot {

// Each formula with its symbols, then with the values in SI units, the intermediate values
// and the result in the units the main window shows (the same digits, formatted as the main
// window formats them). Lines of text, Japanese headings.
std::vector<std::string> working(const Snapshot& s);

}  // namespace plot
