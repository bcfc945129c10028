#pragma once
// kerunamo-lab: one junction solved by the lab's device layer, written as CSV.
//
//   kerunamo-lab profile|cv|iv [--analysis pn|metal-p|metal-n] [--material NAME] [--na CM-3]
//                [--nd CM-3] [--temperature K] [--voltage V] [--area CM2]
//                [--metal NAME | --barrier EV] [--tau-n S] [--tau-p S] ...
//
// The text of `--help` (helpText()) lists every option with its unit and default.
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace cli {

// Exit statuses: 0 done, 1 the solver did not converge (nothing written to `out`), 2 a bad
// or missing argument (the message says which).
inline constexpr int Done = 0, NoConvergence = 1, BadArguments = 2;

// What the command solves, so that every run ends within seconds and a few megabytes: the
// voltages (V; --voltage, --from, --to), the voltages of a sweep, and Newton's iterations of
// one attempt. The cost is in the reverse bias: the mesh grows with the depletion width
// (sqrt(-V)) and the current's continuation from 0 V takes ever more steps (at 50 K a Schottky
// contact on 4H-SiC takes 3 s to -50 V, 8 s to -100 V); the current's sweep then costs up to
// a few ms a point (5 s for 1001 points from -50 V, the slowest case found).
inline constexpr double LowestVoltage = -50, HighestVoltage = 10;
// iv's forward end, V above where the ideal law reaches 1e3 A/cm² (the default sweep's top):
// further on the continuation creeps by tenths of a millivolt where the solution stops
// converging (a 3.2 eV barrier on 4H-SiC at 77 K: 48 s to 10 V, 1.2 s to this limit).
inline constexpr double ForwardReach = 1;
inline constexpr int MostPoints = 1001, MostNewtonIterations = 1000;

// Runs the command for `args` (without the program's name): CSV to `out`, messages to `err`.
int runLab(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

const std::string& helpText();

// The names of every option the command takes, without their leading "--".
std::span<const char* const> optionNames();

}  // namespace cli
