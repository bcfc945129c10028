// kerunamo-lab under random argument lists: options drawn with values sane and hostile
// (beyond the limits, not numbers, spaces, a double's extremes), the same lists on every run.
// Whatever comes, the command ends with 0 and a CSV free of nan and inf, 1 and a message, or
// 2 and a message of one line, and writes nothing with a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Lab.h"

namespace {

struct Values {
  std::vector<const char*> sane, hostile;
};

// Values a student might type and values nobody should, by option. The voltages stay short of
// the costliest reverse biases (and --refine of the finest meshes) so that the test is quick;
// the limits' own table is in LabCommandTest.
const std::map<std::string, Values>& values() {
  static const std::map<std::string, Values> table = {
      {"analysis", {{"pn", "metal-p", "metal-n"}, {"np", ""}}},
      {"material", {{"Si", "Ge", "GaAs", "4H-SiC"}, {"Sn", " Si"}}},
      {"na", {{"1e15", "1e17", "1e8", "1e22", "1e19", " 1e16 "}, {"1e7", "1e23", "0", "-1e15", "1e-308", "1e16x"}}},
      {"nd", {{"1e15", "1e17", "1e8", "1e22", "1e19", "1e16 "}, {"1e7", "1e23", "0", "1e400", "1e-400", "nan"}}},
      {"temperature", {{"300", "50", "77", "450", "1000", "300 "}, {"49", "1001", "inf"}}},
      {"voltage", {{"0", "-1", "-5", "0.3", "0.6", "1e-308", "-4.9e-324"}, {"2", "-1e10", "-1e300", "-50.5", "10.5", ""}}},
      {"area", {{"0.1", "1e-308", "1e300"}, {"0", "-1"}}},
      {"metal", {{"Au", "Ni", "Al", "Pt", "Ti"}, {"Fe"}}},
      {"barrier", {{"0.7", "0.5", "1.0"}, {"0.2", "3", "0", "-1", "1e-308"}}},
      {"barrier-rule", {{"measured", "schottky-mott"}, {"Measured", "schottky", ""}}},
      {"permittivity", {{"11.7", "1", "1000"}, {"0.5", "1001"}}},
      {"from", {{"-2", "-1", "-0.5", "0", "-20"}, {"0.2", "-1e6", "-1e300", "-50.1", "nan"}}},
      {"to", {{"0", "0.3", "0.5", "1", "3", "10"}, {"10.1", "1e6", "-3"}}},
      {"points", {{"2", "3", "5", "11", " 4"}, {"1", "0", "2.5", "1002", "100001", "1e9", "-3"}}},
      {"newton-iterations", {{"1", "3", "100", "1000"}, {"1001", "0", "1e5", "2.5"}}},
      {"refine", {{"1", "2", "3"}, {"0", "9", "2.5", "-1", "1e300"}}},
      {"tau-n", {{"1e-6", "1e-12", "1"}, {"0", "2", "1e-13"}}},
      {"tau-p", {{"1e-6", "1e-12", "1"}, {"0", "2", "1e-13"}}},
      {"n-length", {{"10", "3", "500", "1e4", " 20"}, {"0.1", "-5", "10001", "1e300", "4.9e-324", "x"}}},
      {"p-length", {{"10", "2", "1e4"}, {"0", "1e-308", "2e4", "nan"}}},
  };
  return table;
}

// An option the table above does not know yet is still fuzzed, with values that fit many
// options and values that fit none.
const Values& valuesOf(const std::string& option) {
  static const Values any = {{"1"}, {"0", "-1", "nan", "1e300", "x", ""}};
  const auto it = values().find(option);
  return it == values().end() ? any : it->second;
}

// The options drawn are the command's own, so that a new one is fuzzed from the day it exists.
std::vector<std::string> optionNames() {
  const std::span<const char* const> names = cli::optionNames();
  return {names.begin(), names.end()};
}

// A draw of the command and its options: uniform choices from one seeded generator (its
// output reduced by %, which no standard library implements differently).
std::vector<std::string> draw(std::mt19937& rng) {
  const auto pick = [&rng](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  static const char* const commands[] = {"profile", "cv", "iv"};
  std::vector<std::string> args = {pick(16) == 0 ? "plot" : commands[pick(std::size(commands))]};
  if (pick(32) == 0) args.push_back("--colour=red");
  // Most lists carry the densities a pn junction needs, so that many runs solve.
  const bool densities = pick(4) != 0;
  if (densities) args.insert(args.end(), {"--na", "1e17", "--nd", "1e15"});
  const std::size_t count = pick(4);
  for (std::size_t k = 0; k < count; ++k) {
    static const std::vector<std::string> names = optionNames();
    const std::string& name = names[pick(names.size())];
    const Values& o = valuesOf(name);
    if (densities && (name == "na" || name == "nd") && pick(4) != 0) continue;  // given twice now and then only
    const bool hostile = o.sane.empty() || pick(5) == 0;
    const std::vector<const char*>& values = hostile ? o.hostile : o.sane;
    const std::string value = values[pick(values.size())];
    if (pick(2) == 0) {
      args.push_back("--" + name + "=" + value);
    } else {
      args.push_back("--" + name);
      if (pick(20) != 0) args.push_back(value);  // now and then the value is missing
    }
  }
  return args;
}

bool holdsNonFinite(const std::string& csv) {
  return std::regex_search(csv, std::regex(R"((^|[,\s])[-+]?(nan|inf)\b)", std::regex::icase));
}

// A value list under a name the command no longer takes would fuzz nothing: every name in it
// is one of the command's options.
TEST(LabFuzz, ValuesAreForOptionsTheCommandTakes) {
  const std::vector<std::string> names = optionNames();
  for (const auto& [name, v] : values())
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << "--" << name;
}

TEST(LabFuzz, EveryArgumentListEndsWithAnHonestStatus) {
  constexpr int Cases = 1000;
  // LAB_FUZZ_SEED draws other lists, to explore beyond the ones CI runs.
  std::mt19937 rng(std::getenv("LAB_FUZZ_SEED") ? std::stoul(std::getenv("LAB_FUZZ_SEED")) : 34);
  int statuses[3] = {};
  const auto start = std::chrono::steady_clock::now();
  for (int c = 0; c < Cases; ++c) {
    const std::vector<std::string> args = draw(rng);
    std::string line;
    for (const auto& a : args) line += "'" + a + "' ";
    std::ostringstream out, err;
    const int status = cli::runLab(args, out, err);
    const std::string o = out.str(), e = err.str();
    switch (status) {
      case cli::Done:
        EXPECT_NE(o.find("\n# ni = "), std::string::npos) << line;
        EXPECT_FALSE(holdsNonFinite(o)) << line << "\n" << o;
        break;
      case cli::NoConvergence:
        EXPECT_EQ(o, "") << line;
        EXPECT_NE(e.find("kerunamo-lab: the "), std::string::npos) << line << e;
        break;
      case cli::BadArguments:
        EXPECT_EQ(o, "") << line;
        EXPECT_EQ(e.rfind("kerunamo-lab: ", 0), 0u) << line << e;
        EXPECT_EQ(e.find('\n'), e.size() - 1) << line << "said once: " << e;
        break;
      default:
        ADD_FAILURE() << line << "ended with " << status;
        continue;
    }
    ++statuses[status];
  }
  // How long the lists took is said, not judged here (bench/lab-arguments.py measures each
  // run's time and memory against its bounds).
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The draw reaches each ending, so that each of the checks above is exercised.
  for (int s = 0; s < 3; ++s) EXPECT_GT(statuses[s], 0) << "status " << s;
  std::cout << "[ fuzz     ] " << Cases << " lists in " << seconds << " s: " << statuses[0] << " done, " << statuses[1]
            << " not converged, " << statuses[2] << " refused\n";
}

}  // namespace
