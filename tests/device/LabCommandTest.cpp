// kerunamo-lab as a teacher's script meets it: the two commands' output (the two head lines,
// the header with SI units, a row per mesh node or voltage), and the exit statuses with a
// message that names what is wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Lab.h"

namespace {

struct LabRun {
  int status;
  std::string out, err;
  std::vector<std::string> lines() const {
    std::vector<std::string> result;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
  }
};

LabRun run(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = cli::runLab(args, out, err);
  return {status, out.str(), err.str()};
}

// Rows: everything between the header (after the head lines) and the closing comment lines.
std::vector<std::string> rows(const LabRun& r) {
  std::vector<std::string> result;
  const auto all = r.lines();
  std::size_t i = 0;
  while (i < all.size() && all[i].rfind("#", 0) == 0) ++i;
  for (++i; i < all.size(); ++i)
    if (all[i].rfind("#", 0) != 0) result.push_back(all[i]);
  return result;
}

int fields(const std::string& row) {
  int count = 1;
  for (char c : row) count += c == ',';
  return count;
}

TEST(LabCommand, ProfileWritesTheHeadLinesTheHeaderAndARowPerNode) {
  const LabRun r = run({"profile", "--material", "Si", "--na", "1e17", "--nd", "1e15", "--voltage", "-1"});
  ASSERT_EQ(r.status, cli::Done) << r.err;
  EXPECT_EQ(r.err, "");
  const auto lines = r.lines();
  ASSERT_GT(lines.size(), 100u);
  // Vbi with the dopants' ionised fractions (0.713851 V were every one ionised).
  EXPECT_EQ(lines[0], "# Vbi = 0.711858 V");
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(# ni = 1\.009\d*e\+10 cm\^-3)"))) << lines[1];
  EXPECT_EQ(lines[2], "# ionisation = incomplete (each dopant by its ionised fraction)");
  EXPECT_EQ(lines[3], "x [m],psi [V],Ec [eV],Ev [eV],Ei [eV],EFn [eV],EFp [eV],n [m^-3],p [m^-3],rho [C/m^3],E [V/m]"
                      ",EFn_dd [eV],EFp_dd [eV]");
  const auto data = rows(r);
  for (const std::string& row : data) ASSERT_EQ(fields(row), 13) << row;
  // The n contact first (x < 0, n the ionised donors: 99.96 % of ND = 1e21 m^-3), the p contact
  // last; with every dopant ionised, n = ND.
  EXPECT_EQ(data.front().rfind("-", 0), 0u) << data.front();
  EXPECT_NE(data.front().find(",9.99593102e+20,"), std::string::npos) << data.front();
  const LabRun complete = run({"profile", "--material", "Si", "--na", "1e17", "--nd", "1e15", "--voltage", "-1",
                               "--ionisation", "complete"});
  ASSERT_EQ(complete.status, cli::Done) << complete.err;
  EXPECT_EQ(complete.lines()[0], "# Vbi = 0.713851 V");
  EXPECT_EQ(complete.lines()[2], "# ionisation = complete (every dopant ionised)");
  EXPECT_NE(rows(complete).front().find(",1e+21,"), std::string::npos) << rows(complete).front();
  EXPECT_NE(r.out.find("# C [F]: exact "), std::string::npos);
}

// Under a voltage the profile carries the drift–diffusion solution's quasi-Fermi levels, the
// ones the window draws, beside the electrostatic solution's, and says which is which and where
// the contacts lie: forward, the electrons injected into the p side keep EFn_dd near the
// cathode's level where the electrostatic solution's EFn has dropped to −qV; at 0 V the two
// are one and the columns are not written.
TEST(LabCommand, ProfileUnderAVoltageWritesTheCurrentsQuasiFermiLevels) {
  const struct {
    double voltage;
    int columns;
  } cases[] = {{0.3, 13}, {-1, 13}, {0, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.voltage);
    const LabRun r = run({"profile", "--material", "Si", "--na", "1e17", "--nd", "1e15", "--voltage",
                          std::to_string(c.voltage)});
    ASSERT_EQ(r.status, cli::Done) << r.err;
    const auto data = rows(r);
    for (const std::string& row : data) ASSERT_EQ(fields(row), c.columns) << row;
    const bool biased = c.columns == 13;
    EXPECT_EQ(r.out.find("# EFn, EFp: the levels this solution assumes") != std::string::npos, biased);
    EXPECT_EQ(r.out.find("# the contacts lie at x = ") != std::string::npos, biased);
    if (!biased) continue;
    // The last row, on the p side: EFn (column 6) and EFn_dd (column 12).
    std::vector<double> last;
    std::istringstream in(data.back());
    for (std::string cell; std::getline(in, cell, ',');) last.push_back(std::stod(cell));
    EXPECT_DOUBLE_EQ(last[5], -c.voltage);
    if (c.voltage > 0) EXPECT_LT(std::abs(last[11]), 0.01 * c.voltage);
    else EXPECT_GT(last[11], 0.5 * -c.voltage);  // reverse: the minority electrons drawn out
  }
}

TEST(LabCommand, CvWritesARowPerVoltage) {
  const LabRun r = run({"cv", "--analysis", "metal-n", "--material", "GaAs", "--nd", "1e16", "--metal", "Au",
                     "--area", "0.01"});
  ASSERT_EQ(r.status, cli::Done) << r.err;
  const auto lines = r.lines();
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(# Vbi = 0\.(79|8)\d* V)"))) << lines[0];
  EXPECT_EQ(lines[3], "# barrier = 0.9 eV (measured, Sze & Ng)");
  EXPECT_EQ(lines[4], "V [V],C [F],C_depletion [F],1/C^2 [F^-2],C_corrected [F]");
  const auto data = rows(r);
  ASSERT_EQ(data.size(), 81u);
  for (const std::string& row : data) ASSERT_EQ(fields(row), 5) << row;
  EXPECT_NE(r.out.find("(Vbi - kT/q)"), std::string::npos);

  const LabRun few = run({"cv", "--analysis=metal-p", "--na=1e16", "--barrier=0.7", "--from=-2", "--to=0", "--points=5"});
  ASSERT_EQ(few.status, cli::Done) << few.err;
  EXPECT_EQ(rows(few).size(), 5u);
  EXPECT_EQ(rows(few).front().rfind("-2,", 0), 0u);
}

// The I–V sweep: the ideal law's line, the four columns, the current zero at 0 V, forward
// positive and reverse negative, and the computed current near the ideal one in the diffusion
// regime of a long-lifetime diode.
TEST(LabCommand, IvWritesTheCurrentBesideTheIdealLaw) {
  const LabRun r = run({"iv", "--na", "1e17", "--nd", "1e15", "--from", "-1", "--to", "0.5", "--points", "16",
                        "--tau-n", "1e-5", "--tau-p", "1e-5"});
  ASSERT_EQ(r.status, cli::Done) << r.err;
  const auto lines = r.lines();
  ASSERT_GT(lines.size(), 4u);
  EXPECT_EQ(lines[3], "V [V],J [A/m^2],J_ideal [A/m^2],n_ideality,Jn_cathode [A/m^2],Jp_cathode [A/m^2],"
                      "Jn_anode [A/m^2],Jp_anode [A/m^2],J_rec_depletion [A/m^2],J_rec_n_neutral [A/m^2],"
                      "J_rec_p_neutral [A/m^2],J_emission [A/m^2],J_injection [A/m^2]");
  EXPECT_NE(r.out.find("\n# ideal: Shockley long base, J0 = "), std::string::npos) << r.out;
  const auto data = rows(r);
  ASSERT_EQ(data.size(), 16u);
  for (const std::string& row : data) ASSERT_EQ(fields(row), 13) << row;
  auto column = [&](std::size_t row, int k) {
    std::string cell = data[row];
    for (int i = 0; i < k; ++i) cell.erase(0, cell.find(',') + 1);
    return std::stod(cell.substr(0, cell.find(',')));
  };
  EXPECT_LT(column(0, 1), 0);              // -1 V: reverse
  EXPECT_EQ(column(10, 0), 0);             // 0 V
  EXPECT_NEAR(column(10, 1), 0, 1e-12);    // no current at equilibrium
  EXPECT_GT(column(15, 1), 0);             // 0.5 V: forward
  EXPECT_NEAR(column(15, 1) / column(15, 2), 1, 0.1);
  // The parts: electrons and holes at either contact add up to J; at 0.5 V the holes injected
  // into the long n side carry it; a pn junction has no emission or injection.
  const double j = column(15, 1);
  EXPECT_NEAR(column(15, 4) + column(15, 5), j, 1e-6 * j);
  EXPECT_NEAR(column(15, 6) + column(15, 7), j, 1e-6 * j);
  EXPECT_GT(column(15, 5) + column(15, 9), 0.5 * j);
  EXPECT_EQ(data[15].substr(data[15].size() - 2), ",,");
  EXPECT_NE(r.out.find("# J_emission and J_injection are empty for a pn junction"), std::string::npos);

  const LabRun contact = run({"iv", "--analysis", "metal-n", "--nd", "1e16", "--barrier", "0.7", "--points", "5"});
  ASSERT_EQ(contact.status, cli::Done) << contact.err;
  EXPECT_NE(contact.out.find("# ideal: thermionic emission"), std::string::npos);
  const auto contactRows = rows(contact);
  ASSERT_EQ(contactRows.size(), 5u);
  // The last row, forward: emission and injection add up to J, and no p region recombines.
  std::vector<std::string> cells;
  std::string row = contactRows.back() + ',';
  for (std::size_t at; (at = row.find(',')) != std::string::npos; row.erase(0, at + 1)) cells.push_back(row.substr(0, at));
  ASSERT_EQ(cells.size(), 13u);
  EXPECT_EQ(cells[10], "");
  const double jc = std::stod(cells[1]);
  EXPECT_NEAR(std::stod(cells[11]) + std::stod(cells[12]), jc, 1e-6 * jc);
  EXPECT_GT(std::stod(cells[11]), 0.9 * jc);
}

// A --metal's barrier is the measured one unless --barrier-rule says otherwise, and a head
// line after Vbi and ni says which and from where; a typed --barrier has none.
TEST(LabCommand, AMetalsBarrierSaysWhereItComesFrom) {
  const struct {
    std::vector<std::string> args;
    const char* line;  // the third line; empty: no barrier line
  } cases[] = {
      {{"--analysis", "metal-n", "--nd", "1e16", "--metal", "Au"}, "# barrier = 0.8 eV (measured, Sze & Ng)"},
      {{"--analysis", "metal-n", "--nd", "1e16", "--metal", "Au", "--barrier-rule", "measured"},
       "# barrier = 0.8 eV (measured, Sze & Ng)"},
      {{"--analysis", "metal-n", "--nd", "1e16", "--metal", "Au", "--barrier-rule", "schottky-mott"},
       "# barrier = 1.05 eV (Schottky-Mott: phi_m - chi)"},
      {{"--analysis", "metal-p", "--na", "1e16", "--metal", "Al", "--barrier-rule", "schottky-mott"},
       "# barrier = 0.8928 eV (Schottky-Mott: chi + Eg - phi_m)"},
      {{"--analysis", "metal-p", "--na", "1e16", "--metal", "Au"}, "# barrier = 0.34 eV (measured, Sze & Ng)"},
      {{"--analysis", "metal-p", "--na", "1e16", "--metal", "Pt"},
       "# barrier = 0.2228 eV (Eg - phi_Bn with phi_Bn measured, Sze & Ng; no phi_Bp measured for Pt on p-type Si)"},
      {{"--analysis", "metal-n", "--nd", "1e16", "--metal", "Ti", "--material", "4H-SiC"},
       "# barrier = 1.16 eV (Schottky-Mott: phi_m - chi; none measured for Ti on n-type 4H-SiC)"},
      {{"--analysis", "metal-n", "--nd", "1e16", "--barrier", "0.8"}, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"cv", "--points", "3"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const LabRun r = run(args);
    ASSERT_EQ(r.status, cli::Done) << c.line << r.err;
    const auto lines = r.lines();
    EXPECT_EQ(lines[3].rfind("#", 0) == 0 ? lines[3] : "", c.line);
  }
  // The barrier is the one solved: Au's measured 0.80 eV on n-Si sets Vbi 0.25 V below the rule's.
  const LabRun measured = run({"cv", "--analysis", "metal-n", "--nd", "1e16", "--metal", "Au"});
  const LabRun rule = run({"cv", "--analysis", "metal-n", "--nd", "1e16", "--metal", "Au", "--barrier-rule", "schottky-mott"});
  const LabRun typed = run({"cv", "--analysis", "metal-n", "--nd", "1e16", "--barrier", "0.8"});
  EXPECT_EQ(measured.lines()[0], typed.lines()[0]);
  EXPECT_NEAR(std::stod(rule.lines()[0].substr(8)) - std::stod(measured.lines()[0].substr(8)), 0.25, 1e-9);
}

// Where the result leaves the model's ground, "# note:" lines head the output (before Vbi and
// ni), so that a saved file says it; nothing goes to standard error. A device well inside
// the model has none.
TEST(LabCommand, NotesWhereTheModelStopsHolding) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> notes;  // each line's beginning, in order
  } cases[] = {
      {{"profile", "--na", "1e17", "--nd", "1e15"}, {}},
      {{"iv", "--na", "1e17", "--nd", "1e15", "--to", "0.3", "--points", "5"}, {}},
      {{"profile", "--na", "1e17", "--nd", "1e15", "--temperature", "1000"},
       {"# note: nearly intrinsic. ni = 1.047e+18 cm^-3 is over a tenth of the lighter side's doping, 1e+15 cm^-3"}},
      {{"cv", "--na", "1e19", "--nd", "1e19", "--points", "5"},
       {"# note: doping this heavy is degenerate. On the n and p sides the Boltzmann statistics of this lab "
        "count 13 % too many carriers"}},
      // The top of the default sweep: the light side flooded, a sixth of the voltage in the bulk.
      {{"iv", "--na", "1e17", "--nd", "1e15", "--points", "21"},
       {"# note: high injection. At V = 0.788 V the minority carriers injected at the edge of the depletion "
        "layer reach ",
        "# note: series resistance. Of V = 0.788 V, 0.12"}},
  };
  for (const auto& c : cases) {
    const LabRun r = run(c.args);
    SCOPED_TRACE(c.args.front() + (c.args.size() > 6 ? " " + c.args[5] + " " + c.args[6] : std::string()));
    ASSERT_EQ(r.status, cli::Done) << r.err;
    EXPECT_EQ(r.err, "");
    const auto lines = r.lines();
    ASSERT_GT(lines.size(), c.notes.size() + 2);
    for (std::size_t i = 0; i < c.notes.size(); ++i) EXPECT_EQ(lines[i].rfind(c.notes[i], 0), 0u) << lines[i];
    EXPECT_EQ(lines[c.notes.size()].rfind("# Vbi = ", 0), 0u) << lines[c.notes.size()];
    EXPECT_EQ(r.out.find("# note:", c.notes.empty() ? 0 : r.out.find("# Vbi")), std::string::npos) << r.out;
  }
  // The resistance in the line, per area and for the diode's 0.1 cm².
  const LabRun top = run({"iv", "--na", "1e17", "--nd", "1e15", "--points", "21"});
  EXPECT_TRUE(std::regex_search(top.out, std::regex("their resistance [0-9.]+ ohm cm\\^2, [0-9.]+ ohm for this area")))
      << top.out.substr(0, 600);
}

TEST(LabCommand, HelpListsTheOptions) {
  const LabRun r = run({"--help"});
  EXPECT_EQ(r.status, cli::Done);
  EXPECT_EQ(r.out, cli::helpText());
  for (const char* option : {"--analysis", "--material", "--na", "--nd", "--temperature", "--voltage", "--area",
                             "--metal", "--barrier", "--barrier-rule", "--tau-n", "--tau-p", "--refine", "--n-length",
                             "--p-length", "--ionisation", "iv "})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

// Each side's length typed in µm: the contact stands there when nearer than the field's reach
// (the profile's first and last x), a head line says it in metres, and a short n base carries
// more current than the long base of the same diode at the same voltage: the holes reach the
// contact unrecombined (10 µm against Lp ≈ 35 µm: some 3.5 times, by Lp/Wn').
TEST(LabCommand, SideLengthsPlaceTheContactsAndSayIt) {
  const std::vector<std::string> diode{"--na", "1e17", "--nd", "1e15"};
  const auto with = [&](std::vector<std::string> head, std::vector<std::string> tail) {
    head.insert(head.end(), diode.begin(), diode.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return run(head);
  };
  const LabRun profile = with({"profile"}, {"--n-length", "3", "--p-length", "0.25"});
  ASSERT_EQ(profile.status, cli::Done) << profile.err;
  const auto lines = profile.lines();
  ASSERT_GT(lines.size(), 5u);
  EXPECT_EQ(lines[3], "# n-length = 3e-06 m");
  EXPECT_EQ(lines[4], "# p-length = 2.5e-07 m");
  const auto data = rows(profile);
  ASSERT_FALSE(data.empty());
  EXPECT_EQ(std::stod(data.front()), -3e-6) << data.front();
  EXPECT_EQ(std::stod(data.back()), 0.25e-6) << data.back();

  const auto currentAt = [&](const LabRun& r) {
    EXPECT_EQ(r.status, cli::Done) << r.err;
    const auto points = rows(r);
    return points.empty() ? 0.0 : std::stod(points.back().substr(points.back().find(',') + 1));
  };
  const std::vector<std::string> sweep{"--from", "0.3", "--to", "0.4", "--points", "2"};
  std::vector<std::string> shortBase = sweep;
  shortBase.insert(shortBase.end(), {"--n-length", "10"});
  const LabRun longRun = with({"iv"}, sweep), shortRun = with({"iv"}, shortBase);
  EXPECT_EQ(longRun.out.find("# n-length"), std::string::npos);
  EXPECT_GT(currentAt(shortRun), 3 * currentAt(longRun));
}

// A bad or missing argument: status 2, nothing on standard output, and a message naming it.
TEST(LabCommand, BadArgumentsExitWithTwoAndSayWhich) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{}, "profile, cv or iv"},
      {{"plot", "--na", "1e17", "--nd", "1e15"}, "unknown command 'plot'"},
      {{"profile", "--nd", "1e15"}, "--na is missing"},
      {{"profile", "--na", "1e17", "--nd", "1e1x"}, "--nd: '1e1x' is not a number"},
      {{"profile", "--na", "1e17", "--nd"}, "--nd needs a value"},
      {{"profile", "--na", "1e17", "--nd", "1e15", "--colour", "red"}, "unknown option --colour"},
      {{"profile", "--na", "1e17", "--na", "1e16", "--nd", "1e15"}, "--na is given twice"},
      {{"profile", "--na", "1e17", "--nd", "1e15", "--material", "Sn"}, "'Sn' is not in the table (Si, Ge"},
      {{"profile", "--analysis", "np", "--na", "1e17", "--nd", "1e15"}, "'np' is none of pn, metal-p, metal-n"},
      {{"profile", "--na", "1e17", "--nd", "1e15", "--metal", "Au"}, "--metal does not apply to a pn junction"},
      {{"profile", "--analysis", "metal-n", "--nd", "1e15"}, "needs --metal NAME"},
      {{"profile", "--analysis", "metal-n", "--nd", "1e15", "--na", "1e15", "--barrier", "0.7"}, "--na does not apply"},
      {{"profile", "--analysis", "metal-n", "--nd", "1e15", "--metal", "Au", "--barrier", "0.7"}, "not both"},
      {{"profile", "--analysis", "metal-n", "--nd", "1e15", "--metal", "Pt", "--barrier-rule", "schottky-mott"},
       "Pt on n-type Si: the barrier 1.6 eV (Schottky-Mott: phi_m - chi) lies outside the band gap"},
      {{"profile", "--analysis", "metal-n", "--nd", "1e15", "--metal", "Pt", "--barrier-rule", "sm"},
       "--barrier-rule: 'sm' is none of measured, schottky-mott"},
      {{"profile", "--na", "1e17", "--nd", "1e15", "--ionisation", "partial"},
       "--ionisation: 'partial' is none of complete, incomplete"},
      {{"profile", "--analysis", "metal-n", "--nd", "1e15", "--barrier", "0.7", "--barrier-rule", "measured"},
       "--barrier-rule does not apply to a typed --barrier"},
      {{"profile", "--na", "1e17", "--nd", "1e15", "--barrier-rule", "measured"}, "--barrier-rule does not apply to a pn"},
      {{"profile", "--analysis", "metal-n", "--nd", "1e15", "--barrier", "0.2"}, "no depletion layer"},
      {{"profile", "--analysis", "metal-p", "--na", "1e15", "--barrier", "1.3"}, "inside the band gap"},
      // Vbi 0.04 V with every acceptor ionised, -0.06 V with the few the cold crystal ionises.
      {{"profile", "--analysis", "metal-p", "--material", "4H-SiC", "--na", "1e17", "--temperature", "50", "--barrier",
        "0.05"},
       "at 50 K the dopants freeze out and leave no depletion layer (Vbi = -0.0591 V"},
      {{"profile", "--na", "1e17", "--nd", "1e15", "--temperature", "4"}, "--temperature must lie between 50 and 1000 K"},
      {{"profile", "--na", "1e5", "--nd", "1e15"}, "between 1e8 and 1e22 cm^-3"},
      {{"profile", "--na", "1e17", "--nd", "1e15", "--voltage", "0.8"}, "below Vbi = 0.7119 V"},
      {{"profile", "--na", "1e17", "--nd", "1e15", "--area", "0"}, "--area must be positive"},
      {{"profile", "--na", "1e17", "--nd", "1e15", "--points", "5"}, "--points does not apply to profile"},
      {{"cv", "--na", "1e17", "--nd", "1e15", "--voltage", "-1"}, "--voltage does not apply to cv"},
      {{"cv", "--na", "1e17", "--nd", "1e15", "--from", "0", "--to", "-1"}, "--from must lie below --to"},
      {{"cv", "--na", "1e17", "--nd", "1e15", "--points", "2.5"}, "--points must be a whole number"},
      {{"cv", "--na", "1e17", "--nd", "1e15", "--tau-n", "1e-6"}, "--tau-n does not apply to cv"},
      {{"iv", "--na", "1e17", "--nd", "1e15", "--voltage", "0.5"}, "--voltage does not apply to iv"},
      {{"iv", "--na", "1e17", "--nd", "1e15", "--tau-p", "0"}, "--tau-p must be a lifetime from 1e-12 to 1 s"},
      {{"profile", "--na", "1e17", "--nd", "1e15", "--voltage", "1e-400"}, "too small for a double"},
      {{"profile", "--na", "1e17", "--nd", "1e400"}, "too large for a double"},
      {{"profile", "--na", "1e17", "--nd", " "}, "' ' is not a number"},
      {{"profile", "--na", "1e17", "--nd", "1e15 x"}, "not a number"},
      {{"profile", "--na", "1e17", "--nd", "1e15", "--n-length", "1"},
       "--n-length 1 um is shorter than the n side's depletion layer at 0 V and the few Debye lengths where its charge "
       "dies out: at least 1.75 um"},
      {{"cv", "--na", "1e17", "--nd", "1e15", "--p-length", "1e-3"}, "--p-length 0.001 um is shorter than the p side"},
      {{"iv", "--na", "1e17", "--nd", "1e15", "--p-length", "10001"},
       "--p-length 10001 um is longer than the longest side solved, 10000 um (10 mm)"},
      {{"iv", "--na", "1e17", "--nd", "1e15", "--n-length", "-5"}, "--n-length -5 um is shorter"},
      {{"profile", "--na", "1e17", "--nd", "1e15", "--n-length", "long"}, "--n-length: 'long' is not a number"},
      {{"profile", "--analysis", "metal-n", "--nd", "1e15", "--metal", "Au", "--p-length", "50"},
       "--p-length does not apply to a metal on n-type"},
      {{"profile", "--analysis", "metal-p", "--na", "1e15", "--metal", "Al", "--n-length", "50"},
       "--n-length does not apply to a metal on p-type"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    const LabRun r = run(c.args);
    EXPECT_EQ(r.status, cli::BadArguments) << line;
    EXPECT_EQ(r.out, "") << line;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << line << "-> " << r.err;
  }
}

// Newton held to one iteration cannot converge: status 1, the iterations and the residual
// said, and no half answer on standard output.
TEST(LabCommand, NoConvergenceExitsWithOneAndWritesNothing) {
  for (const char* command : {"profile", "cv", "iv"}) {
    const LabRun r = run({command, "--na", "1e17", "--nd", "1e15", "--newton-iterations", "1"});
    EXPECT_EQ(r.status, cli::NoConvergence) << command;
    EXPECT_EQ(r.out, "") << command;
    EXPECT_NE(r.err.find("did not converge"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("1 Newton iteration"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("1 Newton iterations"), std::string::npos) << r.err;
  }
}

// Arguments that once ran for minutes or until memory ran out (the mesh grows with the
// depletion width at the lowest voltage, the continuation with the reverse bias, the sweep
// with its points): refused at once, with the limit said.
TEST(LabCommand, CostlyArgumentsAreRefusedWithTheLimit) {
  const std::vector<std::string> junction = {"--na", "1e17", "--nd", "1e15"};
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"profile", "--voltage", "-1e10"}, "--voltage -1e+10 V is outside the voltages kerunamo-lab solves, -50 to 10 V"},
      {{"profile", "--voltage", "-1e300"}, "-50 to 10 V"},
      {{"profile", "--voltage", "-50.001"}, "-50 to 10 V"},
      {{"cv", "--from", "-1e12", "--to", "0"}, "--from -1e+12 V is outside"},
      {{"iv", "--from", "-1e6"}, "--from -1e+06 V is outside"},
      {{"iv", "--to", "1e6"}, "--to 1e+06 V is outside"},
      {{"iv", "--to", "2"}, "--to 2 V lies more than 1 V above where the ideal law reaches 1e3 A/cm^2 (0.788 V)"},
      {{"iv", "--points", "100001"}, "--points must be a whole number from 2 to 1001"},
      {{"cv", "--points", "1002"}, "from 2 to 1001"},
      {{"cv", "--newton-iterations", "100000"}, "--newton-iterations must be a whole number from 1 to 1000"},
      {{"cv", "--refine", "9"}, "--refine must be a whole number from 1 to 8"},
      {{"iv", "--refine", "0"}, "from 1 to 8"},
      {{"profile", "--refine", "1.5"}, "from 1 to 8"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin() + 1, junction.begin(), junction.end());
    std::string line;
    for (const auto& a : args) line += a + " ";
    const LabRun r = run(args);
    EXPECT_EQ(r.status, cli::BadArguments) << line;
    EXPECT_EQ(r.out, "") << line;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << line << "-> " << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << line << "-> said once: " << r.err;
  }
}

// Numbers are read as a person types them: spaces before or after alike, and a value as
// small as a double holds (strtod's underflow) as that value; the limits themselves accepted.
TEST(LabCommand, NumbersAreReadWhateverTheirSpacesAndSize) {
  const auto profileAt = [](const std::string& voltage) {
    return run({"profile", "--na", "1e17", "--nd", "1e15", "--voltage", voltage});
  };
  const LabRun zero = profileAt("0");
  ASSERT_EQ(zero.status, cli::Done) << zero.err;
  for (const char* same : {" 0", "0 ", " 0 ", "\t0\n", "0e-999"}) {
    const LabRun r = profileAt(same);
    ASSERT_EQ(r.status, cli::Done) << "'" << same << "': " << r.err;
    EXPECT_EQ(r.out, zero.out) << "'" << same << "'";
  }
  for (const char* tiny : {"1e-308", "-4.9e-324", " -1e-310 "}) EXPECT_EQ(profileAt(tiny).status, cli::Done) << tiny;
  EXPECT_EQ(run({"cv", "--na", "1e17", "--nd", "1e15", "--from", "-50", "--to", "0", "--points", "3"}).status, cli::Done);
  EXPECT_EQ(run({"iv", "--na", "1e17", "--nd", "1e15", "--from", "-1", "--to", "1.5", "--points", "3"}).status,
            cli::Done);
}

// A cell or a number of a "#" line that is nan or inf, as printf writes them.
bool holdsNonFinite(const std::string& csv) {
  return std::regex_search(csv, std::regex(R"((^|[,\s])[-+]?(nan|inf)\b)", std::regex::icase));
}

// What a sweep cannot give is left out and said, never written as nan, inf or rounding: the
// C–V fit without two reverse points and the corrected C beyond Vbi - 2kT/q, the ideal law
// beyond a double's range (4H-SiC at 50 K), reverse currents of 1e-22 A/m² at 77 K whose sign
// is rounding (and the ideality taken from them); the exact J = 0 of equilibrium stays.
TEST(LabCommand, CsvLeavesOutWhatItCannotGiveAndSaysWhy) {
  const struct {
    std::vector<std::string> args;
    std::vector<const char*> says;
  } cases[] = {
      {{"cv", "--na", "1e17", "--nd", "1e15", "--from", "0.1", "--to", "0.7", "--points", "5"},
       {"\n0.7,3.29", ",\n# 1/C^2", "exact none (fewer than two voltages at V <= 0",
        "# C_corrected is empty where V >= Vbi - 2kT/q = 0.660"}},
      {{"iv", "--na", "1e8", "--nd", "1e8", "--temperature", "50", "--material", "4H-SiC"},
       {"# J_ideal is empty where the ideal law's exp(qV/kT)", "# J is empty where the solution does not resolve it"}},
      {{"iv", "--na", "1e17", "--nd", "1e15", "--temperature", "77", "--points", "9"},
       {"\n-2,,-9.18", "\n-0.062116581,,-9.18", "# J is empty where the solution does not resolve it"}},
      {{"iv", "--na", "1e17", "--nd", "1e15", "--from", "-0.1", "--to", "0.1", "--points", "5"}, {"\n0,0,0,,0,0,0,0,0,0,0,,\n"}},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    const LabRun r = run(c.args);
    ASSERT_EQ(r.status, cli::Done) << line << r.err;
    EXPECT_FALSE(holdsNonFinite(r.out)) << line << "\n" << r.out;
    for (const char* s : c.says) EXPECT_NE(r.out.find(s), std::string::npos) << line << ": " << s << "\n" << r.out;
  }
  // The 77 K sweep's forward rows where J is resolved keep it, and its ideality only where the
  // neighbours' J is resolved too.
  const LabRun cold = run({"iv", "--na", "1e17", "--nd", "1e15", "--temperature", "77", "--points", "9"});
  for (const std::string& row : rows(cold))
    if (row.find(",,") != std::string::npos) {
      EXPECT_EQ(row.back(), ',') << row;
    }
}

}  // namespace
