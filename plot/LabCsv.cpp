// The lab's CSV (plot/LabCsv.h).
#include "plot/LabCsv.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "device/Constants.h"
#include "device/Materials.h"
#include "plot/Lab.h"

namespace plot {

namespace {

std::string format(const char* pattern, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

// Numbers in the CSV: enough digits to read a value back to its double's neighbourhood.
std::string number(double value) { return format("%.9g", value); }

// A row per mesh node of a solution's columns (all of the nodes' length), comma-separated.
std::string rows(std::initializer_list<const std::vector<double>*> columns) {
  std::string text;
  const std::size_t count = (*columns.begin())->size();
  for (std::size_t i = 0; i < count; ++i) {
    for (const std::vector<double>* column : columns) {
      if (column != *columns.begin()) text += ',';
      text += number((*column)[i]);
    }
    text += '\n';
  }
  return text;
}

std::string headLines(const device::Junction& j) {
  return "# Vbi = " + format("%.6g", device::builtInPotential(j)) + " V\n# ni = " +
         format("%.6g", device::intrinsicDensity(j.material, j.temperature) / device::PerCubicCentimetre) +
         " cm^-3\n";
}

}  // namespace

std::string labProfileCsv(const device::Junction& j, const device::Solution& s, double area) {
  std::string text = headLines(j);
  text += "x [m],psi [V],Ec [eV],Ev [eV],Ei [eV],EFn [eV],EFp [eV],n [m^-3],p [m^-3],rho [C/m^3],E [V/m]\n";
  text += rows({&s.x, &s.psi, &s.ec, &s.ev, &s.ei, &s.efn, &s.efp, &s.n, &s.p, &s.rho, &s.field});
  // The numbers a student compares, after the rows (comment lines, as the two at the top).
  const double vbi = device::builtInPotential(j);
  const auto plain = device::depletion(j, vbi, s.voltage);
  const auto corrected = device::depletion(j, vbi, s.voltage, device::tailCorrection(j));
  const auto approx = [](const std::optional<device::Depletion>& d, double device::Depletion::*field, double scale) {
    return d ? number((*d).*field * scale) : std::string("none");
  };
  text += "# W [m]: exact " + number(s.width) + " (majority carriers below 50 % of the doping), depletion " +
          approx(plain, &device::Depletion::width, 1) + ", corrected " + approx(corrected, &device::Depletion::width, 1) +
          '\n';
  text += "# Emax [V/m]: exact " + number(s.peakField) + ", depletion " + approx(plain, &device::Depletion::peakField, 1) +
          ", corrected " + approx(corrected, &device::Depletion::peakField, 1) + '\n';
  text += "# C [F]: exact " + number(s.capacitance * area) + ", depletion " +
          approx(plain, &device::Depletion::capacitance, area) + ", corrected " +
          approx(corrected, &device::Depletion::capacitance, area) + '\n';
  return text;
}

std::string labCapacitanceCsv(const device::Junction& j, const device::CvCurve& cv, double area) {
  std::string text = headLines(j);
  text += "V [V],C [F],C_depletion [F],1/C^2 [F^-2],C_corrected [F]\n";
  for (const device::CvPoint& p : cv.points) {
    const double capacitance = p.capacitance * area;
    text += number(p.voltage) + ',' + number(capacitance) + ',' + number(p.depletion * area) + ',' +
            number(1 / (capacitance * capacitance)) + ',' + number(p.corrected * area) + '\n';
  }
  text += "# 1/C^2 meets the V axis [V]: exact " + number(cv.intercept) + " (line fitted over V <= 0), depletion " +
          number(cv.depletionIntercept) + " (Vbi), corrected " + number(cv.correctedIntercept) +
          (j.analysis == device::Analysis::Pn ? " (Vbi - 2kT/q)\n" : " (Vbi - kT/q)\n");
  return text;
}

std::string labCurrentCsv(const device::Junction& j, const device::IvCurve& iv) {
  std::string text = headLines(j);
  text += "V [V],J [A/m^2],J_ideal [A/m^2],n_ideality\n";
  for (const device::IvPoint& p : iv.points)
    text += number(p.voltage) + ',' + number(p.current) + ',' + number(p.ideal) + ',' +
            (std::isfinite(p.ideality) ? number(p.ideality) : std::string()) + '\n';
  // The ideal law and its inputs after the rows, as the other sweeps' comparisons.
  const device::IdealDiode& d = iv.ideal;
  if (d.thermionic)
    text += "# ideal: thermionic emission, J0 = A* T^2 exp(-phiB/Vt) = " + number(d.saturation) +
            " A/m^2, A* = " + number(d.richardson) + " A/(m^2 K^2), phiB = " + number(d.barrier) + " eV\n";
  else
    text += "# ideal: Shockley long base, J0 = q ni^2 (Dp/(Lp ND) + Dn/(Ln NA)) = " + number(d.saturation) +
            " A/m^2, Dn = " + number(d.electronDiffusion) + " m^2/s, Ln = " + number(d.electronLength) +
            " m, Dp = " + number(d.holeDiffusion) + " m^2/s, Lp = " + number(d.holeLength) + " m\n";
  return text;
}

std::string labCurrentProfileCsv(const device::Junction& j, const device::CurrentSolution& s) {
  std::string text = headLines(j);
  text += "x [m],psi [V],Ec [eV],Ev [eV],Ei [eV],EFn [eV],EFp [eV],n [m^-3],p [m^-3],E [V/m],R [m^-3 s^-1]\n";
  text += rows({&s.x, &s.psi, &s.ec, &s.ev, &s.ei, &s.efn, &s.efp, &s.n, &s.p, &s.field, &s.recombination});
  text += "# V [V]: " + number(s.voltage) + ", J [A/m^2]: " + number(s.current) + '\n';
  return text;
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
