// The lab's CSV (plot/LabCsv.h).
#include "plot/LabCsv.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "device/Constants.h"
#include "device/Materials.h"
#include "plot/Lab.h"

namespace plot {

bool currentResolved(double current, double voltage, double spread) {
  return (current == 0 && voltage == 0) || std::abs(current) * ResolvedShare > spread;
}

std::string format(const char* pattern, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

namespace {

// Numbers in the CSV: enough digits to read a value back to its double's neighbourhood.
std::string number(double value) { return format("%.9g", value); }

// The "#" lines a writer owes for what it left out, each said once, after its rows.
class Notes {
 public:
  void add(const std::string& line) {
    if (text_.find("# " + line + '\n') == std::string::npos) text_ += "# " + line + '\n';
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

constexpr const char* BeyondDouble = "an empty cell is a value beyond what a double holds (not finite)";

// A cell: the number, or nothing (and the note) when it is not finite.
std::string cell(double value, Notes& notes) {
  if (std::isfinite(value)) return number(value);
  notes.add(BeyondDouble);
  return {};
}

// A cell whose emptiness has its own note: the number, or nothing.
std::string cellOrEmpty(double value) { return std::isfinite(value) ? number(value) : std::string(); }

// A number in a "#" line: "none" (and the note) when it is not finite.
std::string said(double value, Notes& notes) {
  if (std::isfinite(value)) return number(value);
  notes.add("none: a value beyond what a double holds (not finite)");
  return "none";
}

// A row per mesh node of a solution's columns (all of the nodes' length), comma-separated.
// `empty` further cells, left empty, end each row.
std::string rows(const std::vector<const std::vector<double>*>& columns, Notes& notes, std::size_t empty = 0) {
  std::string text;
  const std::size_t count = columns.front()->size();
  for (std::size_t i = 0; i < count; ++i) {
    for (const std::vector<double>* column : columns) {
      if (column != columns.front()) text += ',';
      text += cell((*column)[i], notes);
    }
    text.append(empty, ',');
    text += '\n';
  }
  return text;
}

// A quantity given at the nodes `from` taken to the nodes `to` (both ascending), linearly
// between two nodes and held at the end value past the last.
std::vector<double> onNodes(const std::vector<double>& from, const std::vector<double>& values,
                            const std::vector<double>& to) {
  std::vector<double> out;
  out.reserve(to.size());
  std::size_t k = 0;
  for (double x : to) {
    while (k + 2 < from.size() && from[k + 1] < x) ++k;
    if (from.size() < 2 || x <= from.front()) out.push_back(values.front());
    else if (x >= from.back()) out.push_back(values.back());
    else {
      const double t = (x - from[k]) / (from[k + 1] - from[k]);
      out.push_back(values[k] + t * (values[k + 1] - values[k]));
    }
  }
  return out;
}

// Whether a computed current density (A/m²) is the solution's and not rounding: the spread
// of jn + jp over the cells (A/m²) well below it (ResolvedShare), or the equilibrium's exact 0.

// The current as a cell: nothing, and the note, where it is not resolved.
std::string currentCell(double current, double voltage, double spread, Notes& notes) {
  if (currentResolved(current, voltage, spread)) return cell(current, notes);
  notes.add("J is empty where the solution does not resolve it: jn + jp differs between the mesh cells by more "
            "than a tenth of J, so its sign and size are rounding");
  return {};
}

// The Vbi a result was solved with (its dopants counted as its solver counted them); one made
// by hand carries none, and gets every dopant ionised.
double solvedBuiltIn(const device::Junction& j, double solved) {
  return solved > 0 ? solved : device::builtInPotential(j);
}

std::string headLines(const device::Junction& j, double vbi) {
  return "# Vbi = " + format("%.6g", vbi) + " V\n# ni = " +
         format("%.6g", device::intrinsicDensity(j.material, j.temperature) / device::PerCubicCentimetre) +
         " cm^-3\n";
}

}  // namespace

namespace {

std::string profileCsv(const device::Junction& j, const device::Solution& s, double area, bool biased,
                       const device::CurrentSolution* current) {
  std::string text = headLines(j, solvedBuiltIn(j, s.builtIn));
  text += "x [m],psi [V],Ec [eV],Ev [eV],Ei [eV],EFn [eV],EFp [eV],n [m^-3],p [m^-3],rho [C/m^3],E [V/m]";
  text += biased ? ",EFn_dd [eV],EFp_dd [eV]\n" : "\n";
  Notes notes;
  std::vector<const std::vector<double>*> columns{&s.x, &s.psi, &s.ec, &s.ev, &s.ei, &s.efn,
                                                  &s.efp, &s.n, &s.p, &s.rho, &s.field};
  std::vector<double> efn, efp;
  if (biased && current) {
    efn = onNodes(current->x, current->efn, s.x);
    efp = onNodes(current->x, current->efp, s.x);
    columns.push_back(&efn);
    columns.push_back(&efp);
  }
  text += rows(columns, notes, biased && !current ? 2 : 0);
  if (biased) {
    // Two pictures of the same levels, each with its use; the window draws the second.
    text += "# EFn, EFp: the levels this solution assumes, each flat up to the depletion layer and the voltage "
            "dropped across it (what its rho, E, W and C rest on); EFn_dd, EFp_dd: the drift-diffusion "
            "solution's at the same voltage, carried by the current, as the lab window draws them\n";
    if (!current)
      text += "# EFn_dd and EFp_dd are empty: the drift-diffusion solver found no solution at this voltage\n";
    else if (current->x.front() < s.x.front() || current->x.back() > s.x.back())
      // The current's solution reaches the contacts, the rows only as far as the field does.
      text += "# the contacts lie at x = " + number(current->x.front()) + " m and " + number(current->x.back()) +
              " m, beyond the rows, which end where the field has died out\n";
  }
  // The numbers a student compares, after the rows (comment lines, as the two at the top).
  const double vbi = solvedBuiltIn(j, s.builtIn);
  const auto plain = device::depletion(j, vbi, s.voltage);
  const auto corrected = device::depletion(j, vbi, s.voltage, device::tailCorrection(j));
  const auto approx = [&notes](const std::optional<device::Depletion>& d, double device::Depletion::*field,
                               double scale) {
    if (d) return said((*d).*field * scale, notes);
    notes.add("none: the approximation leaves no depletion layer at this voltage");
    return std::string("none");
  };
  text += "# W [m]: exact " + said(s.width, notes) + " (majority carriers below 50 % of the doping), depletion " +
          approx(plain, &device::Depletion::width, 1) + ", corrected " + approx(corrected, &device::Depletion::width, 1) +
          '\n';
  text += "# Emax [V/m]: exact " + said(s.peakField, notes) + ", depletion " +
          approx(plain, &device::Depletion::peakField, 1) + ", corrected " +
          approx(corrected, &device::Depletion::peakField, 1) + '\n';
  text += "# C [F]: exact " + said(s.capacitance * area, notes) + ", depletion " +
          approx(plain, &device::Depletion::capacitance, area) + ", corrected " +
          approx(corrected, &device::Depletion::capacitance, area) + '\n';
  return text + notes.text();
}

}  // namespace

std::string labProfileCsv(const device::Junction& j, const device::Solution& s, double area) {
  return profileCsv(j, s, area, false, nullptr);
}

std::string labBiasedProfileCsv(const device::Junction& j, const device::Solution& s, double area,
                                const device::CurrentSolution* current) {
  return profileCsv(j, s, area, true, current);
}

std::string labCapacitanceCsv(const device::Junction& j, const device::CvCurve& cv, double area) {
  std::string text = headLines(j, solvedBuiltIn(j, cv.depletionIntercept));
  text += "V [V],C [F],C_depletion [F],1/C^2 [F^-2],C_corrected [F]\n";
  Notes notes;
  const std::string tails = j.analysis == device::Analysis::Pn ? "2kT/q" : "kT/q";
  for (const device::CvPoint& p : cv.points) {
    const double capacitance = p.capacitance * area;
    // The approximations have no layer, and so no C, from Vbi (plain) or Vbi - δ (corrected) on.
    const std::string depletion = cellOrEmpty(p.depletion * area), corrected = cellOrEmpty(p.corrected * area);
    if (!std::isfinite(p.depletion)) notes.add("C_depletion is empty where V >= Vbi: the approximation has no depletion layer there");
    if (!std::isfinite(p.corrected))
      notes.add("C_corrected is empty where V >= Vbi - " + tails + " = " + number(cv.correctedIntercept) +
                " V: the corrected approximation has no depletion layer there");
    text += number(p.voltage) + ',' + cell(capacitance, notes) + ',' + depletion + ',' +
            cell(1 / (capacitance * capacitance), notes) + ',' + corrected + '\n';
  }
  std::string exact;
  switch (cv.fit) {
    case device::FitQuality::Fitted: exact = number(cv.intercept) + " (line fitted over V <= 0)"; break;
    case device::FitQuality::TooFewPoints: exact = "none (fewer than two voltages at V <= 0 to fit a line to)"; break;
    case device::FitQuality::Flat: exact = "none (1/C^2 does not change over V <= 0: the line meets no axis)"; break;
    case device::FitQuality::Intrinsic:
      exact = "none (ni is a tenth of the lighter side's doping or more: the junction is nearly intrinsic and the "
              "line over V <= 0 stands for no built-in voltage)";
      break;
    case device::FitQuality::Scattered:
      exact = "none (1/C^2 over V <= 0 is no straight line: its points stray from the fitted one by " +
              number(100 * cv.fitScatter) + " % of its rise)";
      break;
    case device::FitQuality::OutOfRange:
      exact = "none (the line fitted over V <= 0 meets the axis outside 0 to 2 Vbi, where no built-in voltage lies)";
      break;
  }
  text += "# 1/C^2 meets the V axis [V]: exact " + exact + ", depletion " + said(cv.depletionIntercept, notes) +
          " (Vbi), corrected " + said(cv.correctedIntercept, notes) + " (Vbi - " + tails + ")\n";
  // A C that falls as V rises would read as a fault of the solver; where the bands barely
  // bend it is the model's answer, and the reader is told so.
  int falls = 0;
  for (std::size_t k = 1; k < cv.points.size(); ++k)
    if (cv.points[k].capacitance < cv.points[k - 1].capacitance) ++falls;
  if (falls > 0 && device::capacitanceMayFall(cv.depletionIntercept, device::thermalVoltage(j.temperature)))
    text += "# C falls as V rises at " + std::to_string(falls) + " of the " + std::to_string(cv.points.size()) +
            " voltages: Vbi is below 2kT/q, so the bands bend by less than the carriers' thermal energy, no layer is "
            "emptied of them, and C is the free carriers' own response, not a depletion layer's\n";
  return text + notes.text();
}

// The current's parts after the I–V sweep's first four columns (device::CurrentParts).
constexpr const char* PartColumns =
    "Jn_cathode [A/m^2],Jp_cathode [A/m^2],Jn_anode [A/m^2],Jp_anode [A/m^2],J_rec_depletion [A/m^2],"
    "J_rec_n_neutral [A/m^2],J_rec_p_neutral [A/m^2],J_emission [A/m^2],J_injection [A/m^2]";

std::string labCurrentCsv(const device::Junction& j, const device::IvCurve& iv) {
  std::string text = headLines(j, solvedBuiltIn(j, iv.builtIn));
  text += "V [V],J [A/m^2],J_ideal [A/m^2],n_ideality," + std::string(PartColumns) + '\n';
  Notes notes;
  const bool contact = j.analysis != device::Analysis::Pn;
  const bool nRegion = j.analysis != device::Analysis::MetalP, pRegion = j.analysis != device::Analysis::MetalN;
  if (!contact) notes.add("J_emission and J_injection are empty for a pn junction: they are a metal contact's");
  if (!nRegion) notes.add("J_rec_n_neutral is empty: a metal on a p-type semiconductor has no n region");
  if (!pRegion) notes.add("J_rec_p_neutral is empty: a metal on an n-type semiconductor has no p region");
  const std::vector<device::IvPoint>& points = iv.points;
  const auto resolvedAt = [&points](std::size_t k) {
    return currentResolved(points[k].current, points[k].voltage, points[k].spread);
  };
  for (std::size_t k = 0; k < points.size(); ++k) {
    const device::IvPoint& p = points[k];
    const std::string ideal = cellOrEmpty(p.ideal);
    if (!std::isfinite(p.ideal))
      notes.add("J_ideal is empty where the ideal law's exp(qV/kT) is beyond what a double holds");
    // The slope of ln J means nothing where J or a neighbour it is taken from is rounding.
    const bool slope = resolvedAt(k) && (k == 0 || resolvedAt(k - 1)) && (k + 1 == points.size() || resolvedAt(k + 1));
    text += number(p.voltage) + ',' + currentCell(p.current, p.voltage, p.spread, notes) + ',' + ideal + ',' +
            (std::isfinite(p.ideality) && slope ? number(p.ideality) : std::string());
    // A part is what the solution resolves of J, or nothing: where J itself is rounding, and
    // where the part is (it is a difference of currents the spread blurs).
    const auto part = [&](double value, bool present) {
      if (!present) return std::string(",");
      if (resolvedAt(k) && currentResolved(value, p.voltage, p.spread)) return ',' + cell(value, notes);
      notes.add("a part of J is empty where the solution does not resolve it: below ten times the spread of "
                "jn + jp over the mesh cells");
      return std::string(",");
    };
    const device::CurrentParts& c = p.parts;
    text += part(c.electronsAtCathode, true) + part(c.holesAtCathode, true) + part(c.electronsAtAnode, true) +
            part(c.holesAtAnode, true) + part(c.layerRecombination, true) +
            part(c.nRegionRecombination, nRegion) + part(c.pRegionRecombination, pRegion) +
            part(c.emission, contact) + part(c.injection, contact) + '\n';
  }
  // The ideal law and its inputs after the rows, as the other sweeps' comparisons.
  const device::IdealDiode& d = iv.ideal;
  if (d.thermionic)
    text += "# ideal: thermionic emission, J0 = A* T^2 exp(-phiB/Vt) = " + number(d.saturation) +
            " A/m^2, A* = " + number(d.richardson) + " A/(m^2 K^2), phiB = " + number(d.barrier) + " eV\n";
  else
    text += "# ideal: Shockley long base, J0 = q ni^2 (Dp/(Lp ND) + Dn/(Ln NA)) = " + number(d.saturation) +
            " A/m^2, Dn = " + number(d.electronDiffusion) + " m^2/s, Ln = " + number(d.electronLength) +
            " m, Dp = " + number(d.holeDiffusion) + " m^2/s, Lp = " + number(d.holeLength) + " m\n";
  return text + notes.text();
}

std::string labCurrentProfileCsv(const device::Junction& j, const device::CurrentSolution& s) {
  std::string text = headLines(j, solvedBuiltIn(j, s.builtIn));
  text += "x [m],psi [V],Ec [eV],Ev [eV],Ei [eV],EFn [eV],EFp [eV],n [m^-3],p [m^-3],E [V/m],R [m^-3 s^-1]\n";
  Notes notes;
  text += rows({&s.x, &s.psi, &s.ec, &s.ev, &s.ei, &s.efn, &s.efp, &s.n, &s.p, &s.field, &s.recombination}, notes);
  std::string current = currentCell(s.current, s.voltage, device::currentSpread(s), notes);
  text += "# V [V]: " + number(s.voltage) + ", J [A/m^2]: " + (current.empty() ? "none" : current) + '\n';
  return text + notes.text();
}

std::optional<std::string> solutionCsv(const LabView& v) {
  if (!v.atVoltage) return std::nullopt;
  return labProfileCsv(v.junction, *v.atVoltage, v.area);
}

std::optional<std::string> drawnStateCsv(const LabView& v) {
  if (v.current && (v.current->voltage != 0 || !v.atVoltage)) return labCurrentProfileCsv(v.junction, *v.current);
  return solutionCsv(v);
}

std::optional<std::string> capacitanceSweepCsv(const LabView& v) {
  if (v.cv) return labCapacitanceCsv(v.junction, *v.cv, v.area);
  return solutionCsv(v);
}

std::optional<std::string> currentSweepCsv(const LabView& v) {
  if (!v.iv) return std::nullopt;
  return labCurrentCsv(v.junction, *v.iv);
}

}  // namespace plot
