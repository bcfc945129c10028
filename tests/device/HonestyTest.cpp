// The lab's solutions checked against what physics demands of any device, over a seeded random
// sample of the junctions the window accepts (every material and analysis, 50–1000 K, 1e14 to
// 1e20 cm^-3 a side, metals by either barrier rule or a barrier typed, lifetimes, voltages
// anywhere in the window's range), each solved as the window solves it (its plan, its session):
//
//   neutrality     the device's total charge is nothing beside the depletion layer's
//   potential      the contacts' potentials differ by Vbi - V
//   continuity     jn + jp is the same in every cell
//   J(0) = 0       exactly, and J has the sign of V
//   monotonic J    over the I–V sweep: a diode's current rises with its voltage
//   monotonic C    over the C–V sweep wherever the bands bend by more than 2kT/q: forward
//                  bias thins the depletion layer, so C rises
//
// A junction that does not solve is no violation (the lab says so); the sample counts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "device/Capacitance.h"
#include "device/Constants.h"
#include "device/LabSession.h"
#include "device/Limits.h"
#include "device/Materials.h"

namespace {

using namespace device;

// Slower builds (sanitizers, WebAssembly) solve a smaller sample in the same time.
#if defined(__SANITIZE_ADDRESS__) || defined(__EMSCRIPTEN__)
constexpr int Slowdown = 10;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int Slowdown = 10;
#else
constexpr int Slowdown = 1;
#endif
#else
constexpr int Slowdown = 1;
#endif

constexpr double cm3 = PerCubicCentimetre;

struct Device {
  Junction junction;
  Lifetimes tau;
  double voltage = 0;  // V, entered
  std::string name;
};

// log-uniform between lo and hi, from one seeded generator (its raw output scaled by hand:
// the standard distributions differ between libraries, the sample must not).
double logUniform(std::mt19937& rng, double lo, double hi) {
  const double u = rng() / 4294967296.0;
  return lo * std::pow(hi / lo, u);
}
double uniform(std::mt19937& rng, double lo, double hi) { return lo + (hi - lo) * (rng() / 4294967296.0); }

std::string describe(const Device& d) {
  const Junction& j = d.junction;
  static const char* const analyses[] = {"pn", "metal/p", "metal/n"};
  char text[256];
  std::snprintf(text, sizeof text, "%s %.*s %.0f K NA %.3g ND %.3g cm^-3 barrier %.3f eV tau %.2g/%.2g s V %.2f",
                analyses[static_cast<int>(j.analysis)], static_cast<int>(j.material.name.size()),
                j.material.name.data(), j.temperature, j.acceptorDensity / cm3, j.donorDensity / cm3, j.barrier,
                d.tau.electrons, d.tau.holes, d.voltage);
  return text;
}

// A junction the lab accepts, drawn until check() passes.
Device draw(std::mt19937& rng) {
  const auto pick = [&rng](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  for (;;) {
    Device d;
    Junction& j = d.junction;
    j.analysis = static_cast<Analysis>(pick(3));
    j.material = materials()[pick(materials().size())];
    j.temperature = std::round(uniform(rng, LowestTemperature, HighestTemperature));
    if (j.analysis != Analysis::MetalN) j.acceptorDensity = logUniform(rng, 1e14, 1e20) * cm3;
    if (j.analysis != Analysis::MetalP) j.donorDensity = logUniform(rng, 1e14, 1e20) * cm3;
    if (j.analysis != Analysis::Pn) {
      const Doping doping = j.analysis == Analysis::MetalN ? Doping::N : Doping::P;
      if (pick(5) == 0) {  // typed
        j.barrier = uniform(rng, 0.1, bandGap(j.material, j.temperature));
      } else {
        const Metal& metal = metals()[pick(metals().size())];
        const BarrierRule rule = pick(2) == 0 ? BarrierRule::Measured : BarrierRule::SchottkyMott;
        j.barrier = barrier(metal, j.material, doping, rule, j.temperature).height;
      }
    }
    if (check(j) != Fault::None) continue;
    d.tau = defaultLifetimes(j);
    if (pick(2) == 0) d.tau = {logUniform(rng, 1e-9, 1e-3), logUniform(rng, 1e-9, 1e-3)};
    const VoltageRange range = windowRange(j, d.tau);
    // Mostly the slider's own range, now and then a reverse bias typed down to -20 V.
    const double lowest = pick(4) == 0 ? range.from : std::max(range.from, -4 * builtInPotential(j));
    d.voltage = std::round(uniform(rng, lowest, range.to) * 100) / 100;
    d.name = describe(d);
    return d;
  }
}

struct Solved {
  Device device;
  std::unique_ptr<LabSession> session;
  ModelLimits limits;
};

// The device solved as the window solves it: its plan, the equilibrium and both sweeps as the
// session opens, then the voltage entered.
Solved solve(const Device& d) {
  Solved s{d, nullptr, {}};
  const Junction& j = d.junction;
  s.session = std::make_unique<LabSession>(j, d.tau, windowPlan(j, d.tau, d.voltage));
  s.session->setVoltage(d.voltage);
  s.limits = modelLimits(j, s.session->current());
  return s;
}

// What the checks count over the sample, for the closing line.
struct Tally {
  int devices = 0, failed = 0;
  int points = 0, unresolved = 0;
  double worstSpread = 0;  // the largest spread / |J| where the spread is above the floor
  int intrinsic = 0, barelyBent = 0, falling = 0;
  double worstFall = 0;  // the deepest relative fall of C where Vbi < 2kT/q
};

// The total charge, ∫ρ dx plus the metal's, against the depletion layer's charge ε·Emax (Gauss).
// Within 1e-7 of it: the neutral ends hold the field at e^-30 of its peak, and Newton stops with
// each box's charge balanced to 1e-10 of the largest box charge (itself below ε·Emax), so a
// thousand boxes' errors add up to 1e-7 at most. Near the intrinsic limit Emax is small and
// the sample comes closest (5e-9 of it, Ge at 927 K, 1.5e15/1.5e14 cm^-3); elsewhere 1e-11.
void checkNeutrality(const Solved& s) {
  for (const Solution* sol : {s.session->equilibrium(), s.session->biased()}) {
    if (!sol) continue;
    const double scale = permittivity(s.device.junction) * sol->peakField;
    EXPECT_LE(std::abs(sol->totalCharge), 1e-7 * scale) << "neutrality at " << sol->voltage << " V";
  }
}

// ψ at the cathode (x.front(): the n contact, or metal/p's metal) less ψ at the anode is Vbi - V,
// in the electrostatic and the drift–diffusion solutions alike: the contacts fix both ends, so
// only rounding may differ, 1e-12·(1 + |V|) V being some thousand ulps of the potentials summed.
void checkPotentialDrop(const Solved& s) {
  const double vbi = s.session->builtIn();
  const auto check = [&](const std::vector<double>& psi, double v, const char* what) {
    EXPECT_NEAR(psi.front() - psi.back(), vbi - v, 1e-12 * (1 + std::abs(v))) << what << " at " << v << " V";
  };
  if (const Solution* e = s.session->equilibrium()) check(e->psi, e->voltage, "equilibrium");
  if (const Solution* b = s.session->biased()) check(b->psi, b->voltage, "electrostatic");
  if (const CurrentSolution* c = s.session->current()) check(c->psi, c->voltage, "drift-diffusion");
}

// Where a current is resolved at all, jn + jp is the same in every cell to 1e-6 of J: Newton
// stops with each node's continuity balanced to 1e-9 of J, and a thousand nodes' errors add up
// to 1e-6 at most (the sample's worst is some 2e-8, on heavily doped sides). A current the
// cells do not agree on that closely is below the solver's resolution: tiny, its spread at the
// rounding floor of drift and diffusion parts far larger than it (the lab prints no such
// number), and it must be no current a page could show: the spread below 1e-12 A/cm²
// (1e-8 A/m²).
constexpr double Resolved = 1e-6;
bool resolved(const IvPoint& p) { return p.spread <= Resolved * std::abs(p.current); }
void checkContinuity(const Solved& s, Tally& t) {
  if (const CurrentSolution* c = s.session->current()) {
    const double spread = currentSpread(*c);
    if (spread > Resolved * std::abs(c->current)) {
      EXPECT_LT(spread, 1e-8) << "continuity: J " << c->current << " spread " << spread;
    }
  }
  if (const IvCurve* iv = s.session->iv()) {
    for (const IvPoint& p : iv->points) {
      ++t.points;
      if (p.spread >= 1e-8) t.worstSpread = std::max(t.worstSpread, p.spread / std::abs(p.current));
      if (resolved(p)) continue;
      ++t.unresolved;
      EXPECT_LT(p.spread, 1e-8) << "continuity: J " << p.current << " spread " << p.spread << " at " << p.voltage << " V";
    }
  }
}

// J has the sign of V at every resolved point of the I–V sweep, is 0 at 0 V, and rises with V at
// every point, to within the two points' spreads: a diode passes current the way it is pushed,
// more the harder.
void checkCurrentFollowsVoltage(const Solved& s) {
  const IvCurve* iv = s.session->iv();
  if (!iv) return;
  for (std::size_t k = 0; k < iv->points.size(); ++k) {
    const IvPoint& p = iv->points[k];
    if (p.voltage == 0) {
      EXPECT_EQ(p.current, 0) << "the I-V sweep at 0 V";
    } else if (resolved(p)) {
      EXPECT_EQ(p.current > 0, p.voltage > 0) << "sign: J " << p.current << " at " << p.voltage << " V";
    }
    if (k == 0) continue;
    const IvPoint& q = iv->points[k - 1];
    EXPECT_GE(p.current - q.current, -(p.spread + q.spread))
        << "J falls: " << q.current << " at " << q.voltage << " V, " << p.current << " at " << p.voltage << " V";
  }
}

// Forward bias narrows the depletion layer, so C rises with V over the C–V sweep, to rounding
// (1e-9 relative, the capacitance being the exact derivative of the discrete solution), nearly
// intrinsic junctions included: a side with ni above its doping is meshed on its carriers' own
// Debye length. Not where the bands barely bend (Vbi < 2kT/q, device::capacitanceMayFall):
// there no layer is emptied, C is the free carriers' own response, and it falls towards
// forward bias on any mesh.
void checkCapacitanceRises(const Solved& s, Tally& t) {
  const CvCurve* cv = s.session->cv();
  if (!cv) return;
  const auto rises = [](const CvPoint& a, const CvPoint& b) { return a.capacitance <= b.capacitance; };
  if (s.limits.intrinsic) ++t.intrinsic;
  if (capacitanceMayFall(s.session->builtIn(), thermalVoltage(s.device.junction.temperature))) {
    ++t.barelyBent;
    if (!std::is_sorted(cv->points.begin(), cv->points.end(), rises)) ++t.falling;
    for (std::size_t k = 1; k < cv->points.size(); ++k)
      t.worstFall = std::min(t.worstFall, cv->points[k].capacitance / cv->points[k - 1].capacitance - 1);
    return;
  }
  for (std::size_t k = 1; k < cv->points.size(); ++k) {
    const CvPoint &p = cv->points[k], &q = cv->points[k - 1];
    EXPECT_GE(p.capacitance, q.capacitance * (1 - 1e-9))
        << "C falls: " << q.capacitance << " at " << q.voltage << " V, " << p.capacitance << " at " << p.voltage << " V";
  }
}

// No current flows without a voltage, exactly: at 0 V every carrier's quasi-Fermi level is the
// contacts' one. (Moves the session's voltage: the last check. A session whose current does not
// solve at 0 V says so, as the sample's count of failures does.)
void checkNoCurrentWithoutVoltage(Solved& s) {
  s.session->setVoltage(0);
  if (const CurrentSolution* c = s.session->current()) {
    EXPECT_EQ(c->current, 0) << "J(0)";
  }
}

// Each device solved once, all the checks on it, then the next. A junction that does not solve
// whole is no violation (the lab says so), but the checks mean little on a sample that mostly
// failed: at most a tenth may.
TEST(Honesty, EverySolutionKeepsThePhysicsLaws) {
  // HONESTY_SEED and HONESTY_DEVICES draw other and larger samples, to explore beyond CI's.
  const int count = std::getenv("HONESTY_DEVICES") ? std::stoi(std::getenv("HONESTY_DEVICES")) : std::max(4, 200 / Slowdown);
  std::mt19937 rng(std::getenv("HONESTY_SEED") ? std::stoul(std::getenv("HONESTY_SEED")) : 34);
  Tally t;
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < count; ++k) {
    Solved s = solve(draw(rng));
    SCOPED_TRACE(s.device.name);
    ++t.devices;
    const LabSession& l = *s.session;
    if (!(l.equilibrium() && l.cv() && l.iv() && l.iv()->status == Status::Converged && l.current())) {
      ++t.failed;
      std::cout << "[ honesty  ] not solved whole: " << s.device.name << (l.equilibrium() ? "" : " equilibrium")
                << (l.cv() ? "" : " C-V") << (l.iv() && l.iv()->status == Status::Converged ? "" : " I-V")
                << (l.current() ? "" : " current") << "\n";
    }
    checkNeutrality(s);
    checkPotentialDrop(s);
    checkContinuity(s, t);
    checkCurrentFollowsVoltage(s);
    checkCapacitanceRises(s, t);
    checkNoCurrentWithoutVoltage(s);
  }
  EXPECT_LE(t.failed, t.devices / 10);
  // The sample is sized for some 8 s natively on one core (the slower builds solve a tenth of
  // it in about as long); the time is said, not judged: a loaded machine is no fault.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "[ honesty  ] " << t.devices << " devices in " << seconds << " s, " << t.failed << " not solved whole; "
            << t.unresolved << " of " << t.points << " I-V points below resolution, spreads above 1e-8 A/m² within "
            << t.worstSpread << " of J; " << t.intrinsic << " nearly intrinsic junctions, " << t.barelyBent
            << " with Vbi < 2kT/q whose C-V is left out, " << t.falling << " of them falling somewhere, by "
            << -t.worstFall << " at most\n";
}

}  // namespace
