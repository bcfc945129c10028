#pragma once
// Page 1 of the teaching pages, and its table.
#include <string>
#include <vector>

#include "model/Real.h"
#include "plot/Snapshot.h"

namespace plot {

// Each formula with its symbols, then with the values in SI units, the intermediate values
// and the result in the units the main window shows (the same digits, formatted as the main
// window formats them). Lines of text, Japanese headings.
std::vector<std::string> working(const Snapshot& s);

// A value the working shows, under the name a table gives it: ASCII, the unit the page shows
// it in, in brackets, and for the widths and capacitance the state in parentheses, e.g.
// "S [m^2]", "xn (equilibrium) [nm]", "C (applied V) [pF]", "decrease in W [nm]".
struct WorkingValue {
  std::string quantity;
  model::Real value;
};

// The values of the working in the order the page shows them: the entries in SI units, the
// intermediate values, each state's results, and the change from equilibrium.
std::vector<WorkingValue> workingValues(const Snapshot& s);

// Those values as CSV, "quantity,value" and then a line for each, the name quoted and the
// number with the digits the page shows (ASCII, as the other CSV files). The values are
// extended reals, so the largest entries give some beyond a double's range (S ε0 εr of an
// area and an εr of 1E300 is 8.85...E584): the table keeps the page's digits for them, the
// truth a spreadsheet can at least show as text. A value that is no number at all would be
// left out with a "#" line before the header, never written as INF or NAN.
std::string workingCsv(const Snapshot& s);

}  // namespace plot
