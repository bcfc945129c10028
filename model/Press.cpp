/*
 * Turns one button press into either the first refusal message or a full set of numbers and
 * drawing geometry. Each press function runs its input checks first, computes widths and
 * capacitance in Real, tests the scaled results, and only then fills in the geometry. The biased
 * presses also compute the equilibrium state and hand both to the change helpers, which narrow the
 * differences to double. No state is kept between presses, so a result depends on the arguments
 * alone.
 */
#include "model/Press.h"

#include <algorithm>
#include <initializer_list>

namespace model {

namespace {

bool allPositive(std::initializer_list<Real> values) {
  return std::all_of(values.begin(), values.end(), [](Real v) { return positiveResult(v); });
}

// Used for change amounts, which may rightly be zero (no bias) or negative (a mixed set), so they
// cannot be held to the positive test.
bool allFinite(std::initializer_list<Real> values) {
  return std::all_of(values.begin(), values.end(), [](Real v) { return finiteResult(v); });
}

// Any direction other than 1 negates: an entry of 0.5 with direction 0 becomes -0.5, and a
// negative entry becomes positive.
double signedVoltage(double enteredVoltage, int biasDirection) {
  return biasDirection == 1 ? enteredVoltage : enteredVoltage * -1;
}

// Turns an amount into its magnitude when `decreased`.
void magnitude(double& amount, bool decreased) {
  if (decreased) amount = -amount;
}

}  // namespace

double densityFromEntry(Real entered) { return static_cast<double>(entered * 1e6); }

PnChange pnChange(const PnWidths& biased, Real c, const PnWidths& equilibrium, Real c0) {
  PnChange change;
  // Subtract in Real and narrow last: biased and equilibrium values can be close, and rounding
  // each to double first would lose digits of the difference.
  change.nWidth = static_cast<double>((biased.n - equilibrium.n) * 1e9);
  change.pWidth = static_cast<double>((biased.p - equilibrium.p) * 1e9);
  change.totalWidth = static_cast<double>((biased.total() - equilibrium.total()) * 1e9);
  change.capacitance = static_cast<double>((c - c0) * 1e12);
  // Must be settled before the loop below changes the signs. Changes of -20, -30 and -50 nm set
  // the flag and are stored as 20, 30 and 50; -5, +2 and -3 leave it false and stay as they are.
  change.widthsDecreased = change.nWidth < 0 && change.pWidth < 0 && change.totalWidth < 0;
  change.capacitanceDecreased = change.capacitance < 0;
  for (double* amount : {&change.nWidth, &change.pWidth, &change.totalWidth})
    magnitude(*amount, change.widthsDecreased);
  magnitude(change.capacitance, change.capacitanceDecreased);
  return change;
}

SchottkyChange schottkyChange(Real w, Real c, Real w0, Real c0) {
  SchottkyChange change;
  change.width = static_cast<double>((w - w0) * 1e9);
  change.capacitance = static_cast<double>((c - c0) * 1e12);
  // Width and capacitance have separate flags, so one can be turned positive as a decrease while
  // the other keeps its own sign.
  change.widthDecreased = change.width < 0;
  change.capacitanceDecreased = change.capacitance < 0;
  magnitude(change.width, change.widthDecreased);
  magnitude(change.capacitance, change.capacitanceDecreased);
  return change;
}

Decision<PnEquilibriumResult> pnEquilibrium(const DeviceParameters& d, double enteredDonorDensity,
                                            double enteredAcceptorDensity) {
  // Once a refusal is set the later checks are skipped, so if both densities are too small the
  // answer is NdTooSmall.
  std::optional<Message> refusal = checkDiffusionPotential(d.diffusionPotential);
  if (!refusal && densityTooSmall(enteredDonorDensity)) refusal = Message::NdTooSmall;
  if (!refusal && densityTooSmall(enteredAcceptorDensity)) refusal = Message::NaTooSmall;
  if (!refusal) refusal = checkAreaAndPermittivity(d.area, d.relativePermittivity);
  if (refusal) return *refusal;

  const PnWidths w = pnWidths(d, d.diffusionPotential);
  const Real c = capacitance(d, w.total());
  if (!allPositive({toNanometres(w.n), toNanometres(w.p), toNanometres(w.total()), toPicofarads(c)}))
    return Message::ResultOutOfRange;
  // voltageShift keeps its default of 0, since no bias is applied.
  PnGeometry geometry;
  geometry.potentialShift = potentialShift(d.diffusionPotential);
  geometry.nWidth = widthPixels(w.n);
  geometry.pWidth = widthPixels(w.p);
  return PnEquilibriumResult{w, c, geometry};
}

Decision<PnBiasedResult> pnBiased(const DeviceParameters& d, double enteredVoltage, int biasDirection) {
  // The sign is applied before the check, so the limit is tested on the voltage actually used in
  // the barrier.
  const double voltage = signedVoltage(enteredVoltage, biasDirection);
  if (const auto refusal = checkVoltage(voltage, d.diffusionPotential)) return *refusal;

  const PnWidths w = pnWidths(d, barrier(d, voltage));
  const Real c = capacitance(d, w.total());
  // The reference is the equilibrium of these very parameters, evaluated the same way as
  // the biased values so that 0 V gives exactly no change.
  const PnWidths w0 = pnWidths(d, d.diffusionPotential);
  const PnChange change = pnChange(w, c, w0, capacitance(d, w0.total()));
  // Changes are already doubles here, so a difference too large for one has become an infinity and
  // is refused.
  if (!allPositive({toNanometres(w.n), toNanometres(w.p), toNanometres(w.total()), toPicofarads(c)}) ||
      !allFinite({change.nWidth, change.pWidth, change.totalWidth, change.capacitance}))
    return Message::ResultOutOfRange;
  PnGeometry geometry;
  geometry.potentialShift = potentialShift(d.diffusionPotential);
  // Multiplying in Real matters because truncation follows: the double nearest 0.6 lies slightly
  // below it, so the product stays under 60 and gives 59, where a double product would round to
  // 60.
  geometry.voltageShift = truncateToPixels(static_cast<Real>(voltage) * 100);
  geometry.nWidth = widthPixels(w.n);
  geometry.pWidth = widthPixels(w.p);
  return PnBiasedResult{voltage, w, c, change, geometry};
}

// The two densities must describe the same entry, such as 1e22 with 1e16: enteredDensity serves
// only the lower-bound check, density only the width. acceptorSide merely selects the message.
Decision<SchottkyEquilibriumResult> schottkyEquilibrium(const DeviceParameters& d, bool acceptorSide,
                                                        double density, double enteredDensity) {
  std::optional<Message> refusal = checkDiffusionPotential(d.diffusionPotential);
  if (!refusal && densityTooSmall(enteredDensity))
    refusal = acceptorSide ? Message::NaTooSmall : Message::NdTooSmall;
  if (!refusal) refusal = checkAreaAndPermittivity(d.area, d.relativePermittivity);
  if (refusal) return *refusal;

  const Real w = schottkyWidth(d, density, d.diffusionPotential);
  const Real c = capacitance(d, w);
  if (!allPositive({toNanometres(w), toPicofarads(c)})) return Message::ResultOutOfRange;
  SchottkyGeometry geometry;
  geometry.potentialShift = potentialShift(d.diffusionPotential);
  geometry.width = widthPixels(w);
  // Members are filled by position, and width and capacitance are both Real, so swapping them
  // would still compile.
  return SchottkyEquilibriumResult{w, c, geometry};
}

Decision<SchottkyBiasedResult> schottkyBiased(const DeviceParameters& d, double density,
                                              double enteredVoltage, int biasDirection) {
  const double voltage = signedVoltage(enteredVoltage, biasDirection);
  if (const auto refusal = checkVoltage(voltage, d.diffusionPotential)) return *refusal;

  const Real w = schottkyWidth(d, density, barrier(d, voltage));
  const Real c = capacitance(d, w);
  const Real w0 = schottkyWidth(d, density, d.diffusionPotential);
  const SchottkyChange change = schottkyChange(w, c, w0, capacitance(d, w0));
  if (!allPositive({toNanometres(w), toPicofarads(c)}) || !allFinite({change.width, change.capacitance}))
    return Message::ResultOutOfRange;
  SchottkyGeometry geometry;
  geometry.potentialShift = potentialShift(d.diffusionPotential);
  // An entry of 0.5 with direction 0 gives a voltage of -0.5 and a shift of +50, while the
  // returned signedVoltage stays -0.5.
  geometry.voltageShift = truncateToPixels((-1 * static_cast<Real>(voltage)) * 100);
  geometry.width = widthPixels(w);
  return SchottkyBiasedResult{voltage, w, c, change, geometry};
}

}  // namespace model
