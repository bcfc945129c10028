#pragma once
// kerunamo-lab: one junction solved by the lab's device layer, written as CSV.
//
//   kerunamo-lab profile|cv|iv [--analysis pn|metal-p|metal-n] [--material NAME] [--na CM-3]
//                [--nd CM-3] [--temperature K] [--voltage V] [--area CM2]
//                [--metal NAME | --barrier EV] [--tau-n S] [--tau-p S] ...
//
// The text of `--help` (helpText()) lists every option with its unit and default.
#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// Exit statuses: 0 done, 1 the solver did not converge (nothing written to `out`), 2 a bad
// or missing argument (the message says which).
inline constexpr int Done = 0, NoConvergence = 1, BadArguments = 2;

// Runs the command for `args` (without the program's name): CSV to `out`, messages to `err`.
int runLab(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

const std::string& helpText();

}  // namespace cli
