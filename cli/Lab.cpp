#include "cli/Lab.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>

#include "device/Capacitance.h"
#include "device/Constants.h"
#include "device/DriftDiffusion.h"
#include "device/Junction.h"
#include "device/LabSession.h"
#include "device/Materials.h"
#include "device/Limits.h"
#include "plot/Lab.h"
#include "plot/LabNotes.h"
#include "text/Language.h"

namespace cli {
namespace {

using device::Analysis;

const char* const Options[] = {"analysis", "material", "na", "nd", "temperature", "voltage",
                               "area", "metal", "barrier", "permittivity", "from", "to",
                               "points", "newton-iterations", "tau-n", "tau-p", "barrier-rule",
                               "refine", "n-length", "p-length", "ionisation"};

// --refine divides every spacing of the mesh by N: the cost of a run grows as N (the banded
// solves are linear in the nodes), so N stops where the slowest run still ends within seconds.
constexpr int MostRefinement = 8;

// A bad or missing argument: the message, said once, ends the run with status 2.
struct Refusal {
  std::string message;
};

using plot::format;

// A limit as a person writes it: 1e8, not 1e+08.
std::string plain(double value) {
  std::string text = format("%g", value);
  if (const auto e = text.find("e+"); e != std::string::npos) {
    std::size_t digits = e + 2;
    while (digits + 1 < text.size() && text[digits] == '0') ++digits;
    text = text.substr(0, e + 1) + text.substr(digits);
  }
  return text;
}


std::string list(auto entries) {
  std::string names;
  for (const auto& e : entries) names += (names.empty() ? "" : ", ") + std::string(e.name);
  return names;
}

// Whether a number's text is zero itself (0, -0.0, 0e-999), not a small number rounded to it.
bool zeroText(const char* text) {
  for (; *text != '\0' && (std::tolower(static_cast<unsigned char>(*text)) != 'e'); ++text)
    if (*text >= '1' && *text <= '9') return false;
  return true;
}

class Arguments {
 public:
  explicit Arguments(const std::vector<std::string>& args) {
    for (std::size_t i = 1; i < args.size(); ++i) {
      std::string name = args[i], value;
      if (name.rfind("--", 0) != 0) throw Refusal{"unexpected argument '" + name + "'"};
      name.erase(0, 2);
      if (const auto eq = name.find('='); eq != std::string::npos) {
        value = name.substr(eq + 1);
        name.erase(eq);
      } else {
        if (i + 1 >= args.size()) throw Refusal{"--" + name + " needs a value"};
        value = args[++i];
      }
      bool known = false;
      for (const char* o : Options) known = known || name == o;
      if (!known) throw Refusal{"unknown option --" + name};
      if (!values_.emplace(name, value).second) throw Refusal{"--" + name + " is given twice"};
    }
  }

  bool has(const std::string& name) const { return values_.count(name) != 0; }

  std::optional<std::string> text(const std::string& name) const {
    const auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }

  // A number as strtod reads it, spaces on either side ignored alike; one too small for a
  // double's normal range is read as strtod rounds it (down to 4.9e-324), one that rounds to
  // nothing or beyond the largest double is refused.
  std::optional<double> real(const std::string& name) const {
    const auto t = text(name);
    if (!t) return std::nullopt;
    const char* begin = t->c_str();
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(begin, &end);
    const bool read = end != begin;
    while (*end != '\0' && std::isspace(static_cast<unsigned char>(*end))) ++end;
    if (!read || *end != '\0') throw Refusal{"--" + name + ": '" + *t + "' is not a number"};
    if (errno == ERANGE && std::isinf(value))
      throw Refusal{"--" + name + ": '" + *t + "' is too large for a double (the largest is 1.8e308)"};
    if (!std::isfinite(value)) throw Refusal{"--" + name + ": '" + *t + "' is not a number"};
    if (errno == ERANGE && value == 0 && !zeroText(begin))
      throw Refusal{"--" + name + ": '" + *t + "' is too small for a double (the smallest is 4.9e-324)"};
    return value;
  }

  double required(const std::string& name, const std::string& why) const {
    const auto value = real(name);
    if (!value) throw Refusal{"--" + name + " is missing (" + why + ")"};
    return *value;
  }

  void forbid(const std::string& name, const std::string& why) const {
    if (has(name)) throw Refusal{"--" + name + " does not apply " + why};
  }

 private:
  std::map<std::string, std::string> values_;
};

struct Case {
  device::Junction junction;
  double area = 0;  // m^2
  device::SolverOptions options;
  std::string barrierLine;  // '# barrier = ...' for a --metal, said after the CSV's head lines
  std::string lengthLines;  // '# n-length = ... m' for each side's length given, after it
  std::string ionisationLine;  // '# ionisation = ...', likewise, in every run
};

// The barrier of --metal on the junction's semiconductor, by --barrier-rule (the measured
// table by default, the Schottky–Mott rule where it has no value or when asked), into
// j.barrier; returns what it is and where it comes from, as in "0.8 eV (measured, Sze & Ng)".
std::string metalBarrier(const Arguments& a, const device::Metal& metal, device::Junction& j) {
  const std::string rule = a.text("barrier-rule").value_or("measured");
  if (rule != "measured" && rule != "schottky-mott")
    throw Refusal{"--barrier-rule: '" + rule + "' is none of measured, schottky-mott"};
  const bool onN = j.analysis == Analysis::MetalN;
  const device::Barrier b =
      device::barrier(metal, j.material, onN ? device::Doping::N : device::Doping::P,
                      rule == "measured" ? device::BarrierRule::Measured : device::BarrierRule::SchottkyMott,
                      j.temperature);
  j.barrier = b.height;
  const std::string pair = std::string(metal.name) + " on " + (onN ? "n" : "p") + "-type " + std::string(j.material.name);
  const std::string law = onN ? "Schottky-Mott: phi_m - chi" : "Schottky-Mott: chi + Eg - phi_m";
  std::string from;
  switch (b.origin) {
    case device::BarrierOrigin::Measured: from = "measured, " + std::string(b.source); break;
    case device::BarrierOrigin::MeasuredOnN:
      from = "Eg - phi_Bn with phi_Bn measured, " + std::string(b.source) + "; no phi_Bp measured for " + pair;
      break;
    case device::BarrierOrigin::SchottkyMott: from = law; break;
    case device::BarrierOrigin::NoneMeasured: from = law + "; none measured for " + pair; break;
  }
  return format("%.4g", b.height) + " eV (" + from + ")";
}

// The CSV with `line` after its head lines ('# Vbi', '# ni'), before its column names.
std::string withLine(const std::string& csv, const std::string& line) {
  if (line.empty()) return csv;
  std::size_t at = 0;
  while (at < csv.size() && csv[at] == '#') {
    const std::size_t end = csv.find('\n', at);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return csv.substr(0, at) + line + csv.substr(at);
}

Case readCase(const Arguments& a) {
  Case c;
  device::Junction& j = c.junction;
  const std::string analysis = a.text("analysis").value_or("pn");
  if (analysis == "pn") j.analysis = Analysis::Pn;
  else if (analysis == "metal-p") j.analysis = Analysis::MetalP;
  else if (analysis == "metal-n") j.analysis = Analysis::MetalN;
  else throw Refusal{"--analysis: '" + analysis + "' is none of pn, metal-p, metal-n"};

  const std::string material = a.text("material").value_or("Si");
  const device::Material* m = device::findMaterial(material);
  if (!m) throw Refusal{"--material: '" + material + "' is not in the table (" + list(device::materials()) + ")"};
  j.material = *m;
  if (const auto er = a.real("permittivity")) j.material.relativePermittivity = *er;
  j.temperature = a.real("temperature").value_or(300);
  if (!(j.temperature >= device::LowestTemperature && j.temperature <= device::HighestTemperature))
    throw Refusal{"--temperature must lie between " + plain(device::LowestTemperature) + " and " +
                  plain(device::HighestTemperature) + " K"};

  if (j.analysis == Analysis::MetalN) a.forbid("na", "to a metal on n-type: the semiconductor has donors only (--nd)");
  else j.acceptorDensity = a.required("na", "the acceptor density in cm^-3") * device::PerCubicCentimetre;
  if (j.analysis == Analysis::MetalP) a.forbid("nd", "to a metal on p-type: the semiconductor has acceptors only (--na)");
  else j.donorDensity = a.required("nd", "the donor density in cm^-3") * device::PerCubicCentimetre;

  if (j.analysis == Analysis::Pn) {
    a.forbid("metal", "to a pn junction");
    a.forbid("barrier", "to a pn junction");
    a.forbid("barrier-rule", "to a pn junction");
  } else {
    if (a.has("metal") && a.has("barrier")) throw Refusal{"give --metal or --barrier, not both"};
    if (const auto b = a.real("barrier")) {
      a.forbid("barrier-rule", "to a typed --barrier (it chooses how a --metal's barrier is found)");
      j.barrier = *b;
    } else if (const auto name = a.text("metal")) {
      const device::Metal* metal = device::findMetal(*name);
      if (!metal) throw Refusal{"--metal: '" + *name + "' is not in the table (" + list(device::metals()) + ")"};
      const std::string barrier = metalBarrier(a, *metal, j);
      c.barrierLine = "# barrier = " + barrier + "\n";
      if (!(j.barrier > 0 && j.barrier < device::bandGap(j.material, j.temperature)))
        throw Refusal{std::string(metal->name) + " on " + (j.analysis == Analysis::MetalN ? "n" : "p") +
                      "-type " + std::string(j.material.name) + ": the barrier " + barrier +
                      " lies outside the band gap (0 to " +
                      format("%.3g", device::bandGap(j.material, j.temperature)) +
                      " eV); type a measured barrier with --barrier"};
    } else {
      throw Refusal{"a Schottky contact needs --metal NAME (" + list(device::metals()) +
                    ") or --barrier in eV"};
    }
  }

  // Each side's length to its contact, typed in µm; the semiconductor's side alone at a metal.
  if (j.analysis == Analysis::MetalN) a.forbid("p-length", "to a metal on n-type: its one side is the n side (--n-length)");
  if (j.analysis == Analysis::MetalP) a.forbid("n-length", "to a metal on p-type: its one side is the p side (--p-length)");
  for (const auto& [name, field] : {std::pair{"n-length", &device::Junction::nSideLength},
                                    std::pair{"p-length", &device::Junction::pSideLength}})
    if (const auto um = a.real(name)) {
      j.*field = *um * 1e-6;
      c.lengthLines += "# " + std::string(name) + " = " + format("%.6g", *um * 1e-6) + " m\n";
    }

  const double area = a.real("area").value_or(0.1);
  if (!(area > 0)) throw Refusal{"--area must be positive (cm^2)"};
  c.area = area * 1e-4;

  if (const auto iterations = a.real("newton-iterations")) {
    if (!(*iterations >= 1 && *iterations <= MostNewtonIterations && std::floor(*iterations) == *iterations))
      throw Refusal{"--newton-iterations must be a whole number from 1 to " + std::to_string(MostNewtonIterations)};
    c.options.maxIterations = static_cast<int>(*iterations);
  }
  if (const auto refine = a.real("refine")) {
    if (!(*refine >= 1 && *refine <= MostRefinement && std::floor(*refine) == *refine))
      throw Refusal{"--refine must be a whole number from 1 to " + std::to_string(MostRefinement)};
    c.options.refinement = static_cast<int>(*refine);
  }
  // How the dopants count: by their ionised fractions (the default: a cold device freezes out
  // and Vbi with it), or all ionised, the textbooks' first model. Said in a head line, so that
  // a file tells which.
  const std::string ionisation = a.text("ionisation").value_or("incomplete");
  if (ionisation == "complete") {
    c.options.ionisation = device::Ionisation::Complete;
    c.ionisationLine = "# ionisation = complete (every dopant ionised)\n";
  } else if (ionisation == "incomplete") {
    c.options.ionisation = device::Ionisation::Incomplete;
    c.ionisationLine = "# ionisation = incomplete (each dopant by its ionised fraction)\n";
  } else {
    throw Refusal{"--ionisation: '" + ionisation + "' is none of complete, incomplete"};
  }

  switch (device::check(j, c.options.ionisation)) {
    case device::Fault::None: break;
    case device::Fault::Temperature: break;  // refused above, before the gap was needed
    case device::Fault::Density:
      throw Refusal{"--na and --nd must lie between " + plain(device::LowestDensity / device::PerCubicCentimetre) +
                    " and " + plain(device::HighestDensity / device::PerCubicCentimetre) + " cm^-3"};
    case device::Fault::Permittivity:
      throw Refusal{"--permittivity must lie between 1 and " + plain(device::HighestPermittivity)};
    case device::Fault::Barrier:
      throw Refusal{"--barrier must lie inside the band gap: between 0 and " +
                    format("%.4g", device::bandGap(j.material, j.temperature)) + " eV for " +
                    std::string(j.material.name) + " at " + format("%g", j.temperature) + " K"};
    case device::Fault::NoDepletionLayer: {
      const double vbi = device::builtInPotential(j, c.options.ionisation);
      if (device::builtInPotential(j, device::Ionisation::Complete) > 0)
        throw Refusal{"at " + format("%g", j.temperature) + " K the dopants freeze out and leave no depletion layer (Vbi = " +
                      format("%.3g", vbi) + " V <= 0 with their ionised fraction): warm the device, or type a larger barrier with --barrier"};
      throw Refusal{"the barrier leaves no depletion layer (Vbi = " + format("%.3g", vbi) +
                    " V <= 0): the contact is ohmic; type a larger barrier with --barrier"};
    }
  }
  return c;
}

// The sides' lengths given against those a run down to `lowest` (V) accepts: refused at once,
// with the side's limit in the µm typed.
void checkLengths(const Case& c, double lowest) {
  const std::optional<device::SideLengthFault> fault = device::checkSideLengths(c.junction, lowest);
  if (!fault) return;
  const std::string option = fault->nSide ? "--n-length" : "--p-length";
  const std::string given = option + " " + format("%g", fault->given * 1e6) + " um";
  if (fault->given > fault->accepted.most)
    throw Refusal{given + " is longer than the longest side solved, " + plain(fault->accepted.most * 1e6) + " um (" +
                  plain(fault->accepted.most * 1e3) + " mm)"};
  throw Refusal{given + " is shorter than the " + (fault->nSide ? "n" : "p") + " side's depletion layer at " +
                format("%g", std::min(lowest, 0.0)) + " V and the few Debye lengths where its charge dies out: at least " +
                format("%.3g", fault->accepted.least * 1e6) + " um"};
}

// Where the result leaves the ground of the lab's models: "# note:" lines above the CSV, one a
// note, so that a file says it. Said, not refused.
// The window's English words, its first ("Note:") left to the line's head, in the CSV's plain
// numbers and units.
void writeNotes(const device::ModelLimits& limits, double area, std::ostream& out) {
  static constexpr std::pair<std::string_view, std::string_view> Plain[] = {
      {"⁻³", "^-3"}, {"Ω·cm²", "ohm cm^2"}, {"Ω", "ohm"}, {"µm", "um"}};
  const auto number = [](double value) { return format("%.4g", value); };
  for (const std::string& note : plot::labNotes(limits, area, text::Language::English, number)) {
    std::string line = plot::oneLine(note.substr(note.find(' ') + 1), text::Language::English);
    for (const auto& [from, to] : Plain)
      for (std::size_t at; (at = line.find(from)) != std::string::npos;) line.replace(at, from.size(), to);
    out << "# note: " << line << "\n";
  }
}

// How the failed solve's iterations are counted: one attempt of the electrostatic solver
// (at most --newton-iterations), or every attempt of the current's continuation from the
// last voltage it solved, each of at most --newton-iterations (and 30) before the step is
// halved, down to 0.1 mV.
enum class Count { Attempt, Continuation };

// Why the session has nothing to write: said, and the run ends with status 1.
int failed(const device::LabFailure& f, Count count, std::ostream& err) {
  const device::Convergence& c = f.convergence;
  err << "kerunamo-lab: ";
  if (f.kind == device::LabFailure::Kind::NoConvergence)
    err << "the solver did not converge at V = " << format("%g", f.voltage) << " V: " << c.iterations
        << (c.iterations == 1 ? " Newton iteration" : " Newton iterations")
        << (count == Count::Continuation ? " in all, every attempt on the way from the last voltage solved" : "")
        << "; last step " << format("%.3g", c.update) << " kT/q, residual "
        << (std::isfinite(c.residual) ? format("%.3g", c.residual) : std::string("not finite (it overflowed)"))
        << " of the largest box charge; nothing is written";
  else
    err << "the voltage " << format("%g", f.voltage) << " V is outside the solver's range";
  err << "\n";
  return NoConvergence;
}

// --points of a sweep, `usual` when not given.
int sweepPoints(const Arguments& a, int usual) {
  const double points = a.real("points").value_or(usual);
  if (!(points >= 2 && points <= MostPoints && std::floor(points) == points))
    throw Refusal{"--points must be a whole number from 2 to " + std::to_string(MostPoints)};
  return static_cast<int>(points);
}

// A voltage typed (--voltage, --from, --to), V, within the voltages the command solves;
// `usual` when not given (the defaults lie within them).
double voltage(const Arguments& a, const std::string& name, double usual) {
  const auto v = a.real(name);
  if (!v) return usual;
  if (!(*v >= LowestVoltage && *v <= HighestVoltage))
    throw Refusal{"--" + name + " " + format("%g", *v) + " V is outside the voltages kerunamo-lab solves, " +
                  plain(LowestVoltage) + " to " + plain(HighestVoltage) + " V"};
  return *v;
}

int profile(const Arguments& a, std::ostream& out, std::ostream& err) {
  for (const char* o : {"from", "to", "points"})
    a.forbid(o, "to profile (it solves one --voltage; cv sweeps)");
  for (const char* o : {"tau-n", "tau-p"}) a.forbid(o, "to profile (the lifetimes set the current: iv)");
  const Case c = readCase(a);
  const device::Junction& j = c.junction;
  const double vbi = device::builtInPotential(j, c.options.ionisation);
  const double bias = voltage(a, "voltage", 0);
  if (!(bias < vbi))
    throw Refusal{"--voltage " + format("%g", bias) + " V: a forward voltage must stay below Vbi = " +
                  format("%.4g", vbi) + " V"};
  // The electrostatic solution on a mesh made for this voltage, up to Vbi; under a voltage the
  // drift–diffusion solution too, for the quasi-Fermi levels the current carries (the window
  // draws those): the CSV's columns stay the electrostatic solution's, whose rho, W and C the
  // command is for, and the other's levels follow as two more.
  device::LabPlan plan;
  plan.lowest = std::min(bias, 0.0);
  plan.highest = std::max(bias, 0.0);
  plan.electrostaticReach = vbi;
  plan.current = bias != 0;
  checkLengths(c, plan.lowest);
  device::LabSession session(j, device::defaultLifetimes(j), plan, c.options);
  session.setVoltage(bias);
  if (!session.biased()) return failed(*session.electrostaticFailure(), Count::Attempt, err);
  writeNotes(device::modelLimits(j, nullptr, c.options.ionisation), c.area, out);
  out << withLine(bias == 0 ? plot::labProfileCsv(j, *session.biased(), c.area)
                            : plot::labBiasedProfileCsv(j, *session.biased(), c.area, session.current()),
                  c.ionisationLine + c.barrierLine + c.lengthLines);
  return Done;
}

int cv(const Arguments& a, std::ostream& out, std::ostream& err) {
  a.forbid("voltage", "to cv (it sweeps from --from to --to; profile solves one voltage)");
  for (const char* o : {"tau-n", "tau-p"}) a.forbid(o, "to cv (the lifetimes set the current: iv)");
  const Case c = readCase(a);
  const device::Junction& j = c.junction;
  const double vbi = device::builtInPotential(j, c.options.ionisation);
  const device::VoltageRange range = device::defaultSweep(vbi);
  const double from = voltage(a, "from", range.from), to = voltage(a, "to", range.to);
  const int points = sweepPoints(a, 81);
  if (!(from < to)) throw Refusal{"--from must lie below --to"};
  if (!(to < vbi))
    throw Refusal{"--to " + format("%g", to) + " V: a forward voltage must stay below Vbi = " + format("%.4g", vbi) + " V"};
  // The sweep alone, on a mesh made for its lowest voltage.
  device::LabPlan plan;
  plan.lowest = std::min(from, 0.0);
  plan.highest = std::max(to, 0.0);
  plan.cvSweep = device::Sweep{from, to, points};
  checkLengths(c, plan.lowest);
  const device::LabSession session(j, device::defaultLifetimes(j), plan, c.options);
  if (!session.cv()) return failed(*session.cvFailure(), Count::Attempt, err);
  writeNotes(device::modelLimits(j, nullptr, c.options.ionisation), c.area, out);
  out << withLine(plot::labCapacitanceCsv(j, *session.cv(), c.area), c.ionisationLine + c.barrierLine + c.lengthLines);
  return Done;
}

int iv(const Arguments& a, std::ostream& out, std::ostream& err) {
  a.forbid("voltage", "to iv (it sweeps from --from to --to; profile solves one voltage)");
  const Case c = readCase(a);
  const device::Junction& j = c.junction;
  device::Lifetimes tau = device::defaultLifetimes(j);
  for (const auto& [name, field] : {std::pair{"tau-n", &device::Lifetimes::electrons}, {"tau-p", &device::Lifetimes::holes}})
    if (const auto t = a.real(name)) {
      if (!(*t >= device::ShortestLifetime && *t <= device::LongestLifetime))
        throw Refusal{"--" + std::string(name) + " must be a lifetime from " + plain(device::ShortestLifetime) + " to " +
                      plain(device::LongestLifetime) + " s"};
      tau.*field = *t;
    }
  const device::VoltageRange range = device::defaultCurrentSweep(j, tau);
  const double from = voltage(a, "from", range.from), to = voltage(a, "to", range.to);
  const int points = sweepPoints(a, 61);
  if (!(from < to)) throw Refusal{"--from must lie below --to"};
  if (!(to <= range.to + ForwardReach))
    throw Refusal{"--to " + format("%g", to) + " V lies more than " + plain(ForwardReach) +
                  " V above where the ideal law reaches 1e3 A/cm^2 (" + format("%.4g", range.to) +
                  " V): the current there says nothing of a real diode, and the solver creeps on for minutes"};
  // The sweep alone, its solver made for the sweep's ends and 0 V.
  device::LabPlan plan;
  plan.lowest = std::min(from, 0.0);
  plan.highest = std::max(to, 0.0);
  plan.ivSweep = device::Sweep{from, to, points};
  plan.current = true;
  checkLengths(c, plan.lowest);
  device::LabSession session(j, tau, plan, c.options);
  if (session.ivFailure()) return failed(*session.ivFailure(), Count::Continuation, err);
  // The notes of the sweep's top, where high injection and the series drop are largest: the
  // solver stands there already.
  session.setVoltage(to);
  writeNotes(device::modelLimits(j, session.current(), c.options.ionisation), c.area, out);
  out << withLine(plot::labCurrentCsv(j, *session.iv()), c.ionisationLine + c.barrierLine + c.lengthLines);
  return Done;
}

}  // namespace

const std::string& helpText() {
  static const std::string text =
      "Usage: kerunamo-lab profile|cv|iv [options]\n"
      "\n"
      "Solves Poisson's equation across a pn junction or a Schottky contact (Boltzmann\n"
      "carriers, dopants by their ionised fractions unless --ionisation complete, flat\n"
      "quasi-Fermi levels across the depletion layer)\n"
      "and writes CSV to standard output: first a '# note: ...' line wherever the result\n"
      "leaves the model's ground (a junction gone intrinsic, degenerate doping, and for iv\n"
      "at its last voltage high injection or a current limited by series resistance), then\n"
      "two lines '# Vbi = ... V' and '# ni = ... cm^-3',\n"
      "a header of column names with SI units, one row per mesh point (profile) or per\n"
      "voltage (cv), then comment lines comparing the exact numbers with the depletion\n"
      "approximation and with its correction for the carriers' tails (Vbi - V - 2kT/q\n"
      "for pn, Vbi - V - kT/q for a Schottky contact). iv solves the drift-diffusion\n"
      "equations (Scharfetter-Gummel, Shockley-Read-Hall recombination, doping-dependent\n"
      "mobilities, thermionic emission at a metal) and writes the current beside the ideal\n"
      "law (Shockley's long-base diode, or thermionic emission for a Schottky contact).\n"
      "\n"
      "  profile      x, psi, Ec, Ev, Ei, EFn, EFp, n, p, rho and E at one voltage; under a\n"
      "               voltage also EFn_dd, EFp_dd, the drift-diffusion solution's quasi-Fermi\n"
      "               levels (those the lab window draws), and where the contacts lie\n"
      "  cv           C exact, C of the depletion approximation, 1/C^2, C corrected\n"
      "  iv           J computed and ideal (A/m^2, forward positive) and the local ideality\n"
      "               factor n = (q/kT) dV/d ln J per voltage, then the current's parts\n"
      "               (A/m^2, with J's sign): Jn_cathode, Jp_cathode, Jn_anode, Jp_anode\n"
      "               (electrons and holes at each contact), J_rec_depletion, J_rec_n_neutral,\n"
      "               J_rec_p_neutral (q times the recombination in the depletion layer and in\n"
      "               each neutral region), J_emission, J_injection (at a metal: its\n"
      "               semiconductor's majority carriers over the barrier and the minority\n"
      "               carriers it injects)\n"
      "\n"
      "Options (densities in cm^-3, as the main window takes them):\n"
      "  --analysis pn|metal-p|metal-n   the junction (default pn)\n"
      "  --material NAME         " + list(device::materials()) + " (default " +
      std::string(device::materials().front().name) + ")\n" +
      "  --na N, --nd N          acceptor and donor densities, cm^-3 (pn needs both,\n"
      "                          metal-p --na, metal-n --nd)\n"
      "  --temperature T         K, 50 to 1000 (default 300)\n"
      "  --voltage V             profile: applied voltage, forward positive, below Vbi\n"
      "                          (default 0)\n"
      "  --area A                junction area, cm^2 (default 0.1)\n"
      "  --metal NAME            Schottky contact: the metal (" + list(device::metals()) + ")\n"
      "  --barrier-rule measured|schottky-mott\n"
      "                          --metal's barrier: the measured one (default; where none\n"
      "                          was measured, the rule, and on p-type Eg - phi_Bn where\n"
      "                          only phi_Bn was), or phi_m - chi (the Schottky-Mott rule);\n"
      "                          a line '# barrier = ... eV (...)' says which and its source\n"
      "  --barrier EV            Schottky contact: the barrier height typed instead, eV\n"
      "  --permittivity ER       relative permittivity instead of the material's\n"
      "  --from V, --to V        cv: the sweep (default -4 Vbi to Vbi/2); iv: the sweep\n"
      "                          (default -2 V to where the current reaches 1e3 A/cm^2,\n"
      "                          --to at most " + plain(ForwardReach) + " V beyond)\n"
      "  --points N              cv: voltages in the sweep (default 81); iv: default 61;\n"
      "                          2 to " + std::to_string(MostPoints) + "\n"
      "  --tau-n S, --tau-p S    iv: electron and hole lifetimes, s (default the material's)\n"
      "  --n-length UM, --p-length UM\n"
      "                          each side's length from the junction (a metal's surface)\n"
      "                          to its ohmic contact, um (default: iv several diffusion\n"
      "                          lengths, a long base; profile and cv as far as the field\n"
      "                          reaches): a short base, or a wafer up to " + plain(device::LongestSide * 1e3) + " mm; at least\n"
      "                          the side's depletion layer at the lowest voltage solved and\n"
      "                          a few Debye lengths; a line '# n-length = ... m' says it\n"
      "  --newton-iterations N   the most Newton iterations of one attempt at a voltage,\n"
      "                          1 to " + std::to_string(MostNewtonIterations) + " (default 100); iv's continuation halves its\n"
      "                          voltage step after at most 30, and its failure counts the\n"
      "                          iterations of every attempt\n"
      "  --refine N              every spacing of the mesh divided by N, 1 to " + std::to_string(MostRefinement) + " (default 1):\n"
      "                          the result's change from N = 1 shows how far the default\n"
      "                          mesh is from the converged one; a run takes about N times\n"
      "                          as long\n"
      "  --ionisation complete|incomplete\n"
      "                          how the dopants count in the charge: each by its ionised\n"
      "                          fraction at the local carrier density (default; a cold\n"
      "                          device freezes out, Vbi with it), or every one ionised;\n"
      "                          a line '# ionisation = ...' says which\n"
      "  -h, --help              this text\n"
      "\n"
      "Voltages (--voltage, --from, --to) lie between " + plain(LowestVoltage) + " and " + plain(HighestVoltage) +
      " V: far into reverse\n"
      "bias the mesh and the current's continuation grow until a run takes minutes.\n"
      "\n"
      "Exit status: 0 done, 1 the solver did not converge (nothing written), 2 a bad or\n"
      "missing argument.\n";
  return text;
}

int runLab(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") {
      out << helpText();
      return Done;
    }
  try {
    if (args.empty()) throw Refusal{"say profile, cv or iv"};
    const Arguments arguments(args);
    if (args[0] == "profile") return profile(arguments, out, err);
    if (args[0] == "cv") return cv(arguments, out, err);
    if (args[0] == "iv") return iv(arguments, out, err);
    throw Refusal{"unknown command '" + args[0] + "': profile, cv or iv"};
  } catch (const Refusal& r) {
    err << "kerunamo-lab: " << r.message << " (see kerunamo-lab --help)\n";
    return BadArguments;
  }
}

std::span<const char* const> optionNames() { return Options; }

}  // namespace cli
