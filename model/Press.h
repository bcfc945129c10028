#pragma once
// What each press of a compute button decides, from the values its handler has read: the
// first refusal, or everything the window shows (numbers, change amounts, pixel geometry).
// The handlers keep the reading itself, edit by edit, so that a conversion error still
// stops them at the edit it happened in.
#include <optional>
#include <variant>

#include "model/Checks.h"
#include "model/Diode.h"

namespace model {

// The drawing geometry: Vd x 100 and the signed V x 100 truncated toward zero, and depletion
// widths in pixels (10 nm each, at least one).
struct PnGeometry {
  int potentialShift = 0;
  int voltageShift = 0;
  double nWidth = 0;
  double pWidth = 0;
};

struct SchottkyGeometry {
  int potentialShift = 0;
  int voltageShift = 0;  // -V x 100: the semiconductor's bands move against the voltage
  double width = 0;
};

// How the biased results differ from the equilibrium of the same parameters: amounts in nm
// and pF, shown as magnitudes with the direction beside them.
struct PnChange {
  double nWidth = 0, pWidth = 0, totalWidth = 0, capacitance = 0;
  bool widthsDecreased = false;
  bool capacitanceDecreased = false;
};

struct SchottkyChange {
  double width = 0, capacitance = 0;
  bool widthDecreased = false;
  bool capacitanceDecreased = false;
};

// The widths share one direction word, so they turn round only together; a mixed set keeps
// its signs rather than claiming a decrease for a side that grew. Exactly no change counts as
// an increase.
PnChange pnChange(const PnWidths& biased, Real c, const PnWidths& equilibrium, Real c0);
SchottkyChange schottkyChange(Real w, Real c, Real w0, Real c0);

struct PnEquilibriumResult {
  PnWidths widths;    // m
  Real capacitance;   // F
  PnGeometry geometry;
};

struct PnBiasedResult {
  double signedVoltage;  // V with the sign of the bias direction
  PnWidths widths;
  Real capacitance;
  PnChange change;
  PnGeometry geometry;
};

struct SchottkyEquilibriumResult {
  Real width;
  Real capacitance;
  SchottkyGeometry geometry;
};

struct SchottkyBiasedResult {
  double signedVoltage;
  Real width;
  Real capacitance;
  SchottkyChange change;
  SchottkyGeometry geometry;
};

template <class Result>
using Decision = std::variant<Message, Result>;

// `d` holds the stored members; the entered densities (cm^-3) are checked against their
// lower bound. Refusals in order: diffusion potential, ND, NA, area and permittivity, a
// result a double cannot hold.
Decision<PnEquilibriumResult> pnEquilibrium(const DeviceParameters& d, double enteredDonorDensity,
                                            double enteredAcceptorDensity);

// `enteredVoltage` as typed; biasDirection 1 keeps its sign, 0 negates it.
Decision<PnBiasedResult> pnBiased(const DeviceParameters& d, double enteredVoltage, int biasDirection);

// The contact with a p-type (acceptorSide) or an n-type semiconductor, of `density` m^-3
// entered as `enteredDensity` cm^-3.
Decision<SchottkyEquilibriumResult> schottkyEquilibrium(const DeviceParameters& d, bool acceptorSide,
                                                        double density, double enteredDensity);

Decision<SchottkyBiasedResult> schottkyBiased(const DeviceParameters& d, double density,
                                              double enteredVoltage, int biasDirection);

// An entered density in SI units: cm^-3 x 1e6, formed in extended precision.
double densityFromEntry(Real entered);

}  // namespace model
