// Time of the lab's exact solution, beside the main window's presses of PressBench.cpp in
// the same run: one solve at a new voltage from the previous solution (a slider step, the
// capacitance included), and the C–V sweep of 81 points, alone and with the solver made
// anew (its mesh) as a change of doping or material makes it. Goals: a step well inside a
// 60 Hz frame (16.7 ms, drawing included), the sweep under 100 ms.
// The current (drift–diffusion): a 10 mV slider step from the last solution, and the I–V
// sweep of 61 points from -2 V to the forward bias of 1e3 A/cm², with the solver kept and made
// anew. Goals: a step well under 16 ms (target 2 ms), the sweep under 200 ms.
// Everything goes through the lab's session as the window and the command use it: the slider
// steps and the C–V sweep on the window's plan (its range, its meshes), each with the one
// solver it measures; the I–V sweep on the command's default plan.
#include <benchmark/benchmark.h>

#include "device/Capacitance.h"
#include "device/Constants.h"
#include "device/DriftDiffusion.h"
#include "device/Junction.h"
#include "device/LabSession.h"
#include "device/Limits.h"
#include "device/Materials.h"
#include "form/Lab.h"
#include "support/TestHost.h"

namespace {

using namespace device;

Junction siliconPn() {
  return {Analysis::Pn, *findMaterial("Si"), 300, 1e17 * PerCubicCentimetre, 1e15 * PerCubicCentimetre, 0};
}

Junction galliumArsenideContact() {
  return {Analysis::MetalN, *findMaterial("GaAs"), 300, 0, 1e16 * PerCubicCentimetre, 0.8};
}

// The window's plan (its range and meshes) with nothing solved as it opens, serving at a
// voltage only the solver a benchmark measures.
LabPlan windowServing(const Junction& j, bool electrostatic, bool current) {
  LabPlan plan = windowPlan(j, defaultLifetimes(j), 0);
  plan.equilibrium = false;
  plan.cvSweep.reset();
  plan.ivSweep.reset();
  if (!electrostatic) plan.electrostaticReach.reset();
  plan.current = current;
  return plan;
}

// The slider moves by 20 mV each step, back and forth about -1 V.
void labSliderStep(benchmark::State& state, Junction (*make)()) {
  const Junction j = make();
  LabSession session(j, defaultLifetimes(j), windowServing(j, true, false));
  session.setVoltage(-1.0);
  bool up = false;
  for (auto _ : state) {
    up = !up;
    session.setVoltage(up ? -0.98 : -1.0);
    if (!session.biased()) {
      state.SkipWithError("no convergence");
      break;
    }
    benchmark::DoNotOptimize(session.biased()->capacitance);
  }
  if (session.biased()) state.counters["nodes"] = static_cast<double>(session.biased()->x.size());
}
BENCHMARK_CAPTURE(labSliderStep, siliconPn, siliconPn)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(labSliderStep, galliumArsenideContact, galliumArsenideContact)->Unit(benchmark::kMicrosecond);

void labCvSweep81(benchmark::State& state, Junction (*make)(), bool newSolver) {
  const Junction j = make();
  const Lifetimes tau = defaultLifetimes(j);
  const Sweep sweep = *windowPlan(j, tau, 0).cvSweep;
  LabPlan plan = windowServing(j, false, false);
  LabSession kept(j, tau, plan);
  plan.cvSweep = sweep;
  for (auto _ : state) {
    const CvCurve* curve = nullptr;
    if (newSolver) {
      const LabSession session(j, tau, plan);
      curve = session.cv();
      if (curve) benchmark::DoNotOptimize(curve->intercept);
    } else {
      kept.sweepCapacitance(sweep);
      curve = kept.cv();
      if (curve) benchmark::DoNotOptimize(curve->intercept);
    }
    if (!curve) {
      state.SkipWithError("no convergence");
      break;
    }
  }
}
BENCHMARK_CAPTURE(labCvSweep81, siliconPn, siliconPn, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(labCvSweep81, siliconPnNewMesh, siliconPn, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(labCvSweep81, galliumArsenideContact, galliumArsenideContact, false)->Unit(benchmark::kMillisecond);

// The slider moves by 10 mV each step, back and forth about 0.3 V forward.
void currentSliderStep(benchmark::State& state, Junction (*make)()) {
  const Junction j = make();
  LabSession session(j, defaultLifetimes(j), windowServing(j, false, true));
  session.setVoltage(0.3);
  bool up = false;
  int iterations = 0, steps = 0;
  for (auto _ : state) {
    up = !up;
    session.setVoltage(up ? 0.31 : 0.3);
    if (!session.current()) {
      state.SkipWithError("no convergence");
      break;
    }
    iterations += session.current()->convergence.iterations;
    ++steps;
    benchmark::DoNotOptimize(session.current()->current);
  }
  if (session.current()) state.counters["nodes"] = static_cast<double>(session.current()->x.size());
  state.counters["iterations"] = steps ? static_cast<double>(iterations) / steps : 0;
}
BENCHMARK_CAPTURE(currentSliderStep, siliconPn, siliconPn)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(currentSliderStep, galliumArsenideContact, galliumArsenideContact)->Unit(benchmark::kMicrosecond);

// The command's default I–V sweep: 61 points from -2 V, its solver made for the sweep's ends.
void currentSweep61(benchmark::State& state, Junction (*make)(), bool newSolver) {
  const Junction j = make();
  const Lifetimes tau = defaultLifetimes(j);
  const VoltageRange range = defaultCurrentSweep(j, tau);
  const Sweep sweep{range.from, range.to, 61};
  LabPlan plan;
  plan.lowest = range.from;
  plan.highest = range.to;
  LabSession kept(j, tau, plan);
  plan.ivSweep = sweep;
  for (auto _ : state) {
    const IvCurve* curve = nullptr;
    if (newSolver) {
      const LabSession session(j, tau, plan);
      if (session.ivFailure()) {
        state.SkipWithError("no convergence");
        break;
      }
      curve = session.iv();
      benchmark::DoNotOptimize(curve->points.data());
    } else {
      kept.sweepCurrent(sweep);
      if (kept.ivFailure()) {
        state.SkipWithError("no convergence");
        break;
      }
      curve = kept.iv();
      benchmark::DoNotOptimize(curve->points.data());
    }
  }
}
BENCHMARK_CAPTURE(currentSweep61, siliconPn, siliconPn, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(currentSweep61, siliconPnNewMesh, siliconPn, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(currentSweep61, galliumArsenideContact, galliumArsenideContact, false)->Unit(benchmark::kMillisecond);

// The lab window's whole slider step, 10 mV back and forth about 0.3 V on its defaults (Si pn):
// both solutions, the numbers beside the page (with the notes on the models' limits) and the
// band page drawn with its words, as a student's drag makes them.
void labWindowSliderStep(benchmark::State& state) {
  TestHost host;
  TForm4 window(host);
  window.open(std::nullopt, 0, nullptr);
  bool up = false;
  for (auto _ : state) {
    up = !up;
    window.VoltageBar->moveTo(up ? 31 : 30);
    benchmark::DoNotOptimize(window.Svg1->document().size());
  }
}
BENCHMARK(labWindowSliderStep)->Unit(benchmark::kMicrosecond);

// What a slider step spends on the notes' facts: the model's limits at the current's solution
// at 0.3 V (Si pn), once.
void labModelLimits(benchmark::State& state) {
  const Junction j = siliconPn();
  LabSession session(j, defaultLifetimes(j), windowServing(j, false, true));
  session.setVoltage(0.3);
  if (!session.current()) {
    state.SkipWithError("no convergence");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(modelLimits(j, session.current()).neutralResistance);
}
BENCHMARK(labModelLimits)->Unit(benchmark::kMicrosecond);

}  // namespace
