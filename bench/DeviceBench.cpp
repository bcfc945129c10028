// Time of the lab's exact solution, beside the main window's presses of PressBench.cpp in
// the same run: one solve at a new voltage from the previous solution (a slider step, the
// capacitance included), and the C–V sweep of 81 points, alone and with the solver made
// anew (its mesh) as a change of doping or material makes it. Goals: a step well inside a
// 60 Hz frame (16.7 ms, drawing included), the sweep under 100 ms.
// The current (drift–diffusion): a 10 mV slider step from the last solution, and the I–V
// sweep of 61 points from -2 V to the forward bias of 1e3 A/cm², with the solver kept and made
// anew. Goals: a step well under 16 ms (target 2 ms), the sweep under 200 ms.
#include <benchmark/benchmark.h>

#include "device/Capacitance.h"
#include "device/Constants.h"
#include "device/DriftDiffusion.h"
#include "device/Junction.h"
#include "device/Materials.h"
#include "device/Poisson.h"

namespace {

using namespace device;

Junction siliconPn() {
  return {Analysis::Pn, *findMaterial("Si"), 300, 1e17 * PerCubicCentimetre, 1e15 * PerCubicCentimetre, 0};
}

Junction galliumArsenideContact() {
  return {Analysis::MetalN, *findMaterial("GaAs"), 300, 0, 1e16 * PerCubicCentimetre, 0.8};
}

// The slider moves by 20 mV each step, back and forth about -1 V.
void labSliderStep(benchmark::State& state, Junction (*make)()) {
  const Junction j = make();
  PoissonSolver solver(j, defaultSweep(builtInPotential(j)).from);
  solver.solve(-1.0);
  bool up = false;
  for (auto _ : state) {
    up = !up;
    const Outcome o = solver.solve(up ? -0.98 : -1.0);
    if (o.status != Status::Converged) state.SkipWithError("no convergence");
    benchmark::DoNotOptimize(o.solution->capacitance);
  }
  state.counters["nodes"] = static_cast<double>(solver.mesh().x.size());
}
BENCHMARK_CAPTURE(labSliderStep, siliconPn, siliconPn)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(labSliderStep, galliumArsenideContact, galliumArsenideContact)->Unit(benchmark::kMicrosecond);

void labCvSweep81(benchmark::State& state, Junction (*make)(), bool newSolver) {
  const Junction j = make();
  const VoltageRange range = defaultSweep(builtInPotential(j));
  PoissonSolver kept(j, range.from);
  for (auto _ : state) {
    if (newSolver) {
      PoissonSolver solver(j, range.from);
      benchmark::DoNotOptimize(sweepCapacitance(solver, range.from, range.to, 81).intercept);
    } else {
      benchmark::DoNotOptimize(sweepCapacitance(kept, range.from, range.to, 81).intercept);
    }
  }
}
BENCHMARK_CAPTURE(labCvSweep81, siliconPn, siliconPn, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(labCvSweep81, siliconPnNewMesh, siliconPn, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(labCvSweep81, galliumArsenideContact, galliumArsenideContact, false)->Unit(benchmark::kMillisecond);

// The slider moves by 10 mV each step, back and forth about 0.3 V forward.
void currentSliderStep(benchmark::State& state, Junction (*make)()) {
  const Junction j = make();
  const Lifetimes tau = defaultLifetimes(j);
  const VoltageRange range = defaultCurrentSweep(j, tau);
  CurrentSolver solver(j, tau, range.from, range.to);
  solver.solve(0.3);
  bool up = false;
  int iterations = 0, steps = 0;
  for (auto _ : state) {
    up = !up;
    const CurrentOutcome o = solver.solve(up ? 0.31 : 0.3);
    if (o.status != Status::Converged) state.SkipWithError("no convergence");
    iterations += o.convergence.iterations;
    ++steps;
    benchmark::DoNotOptimize(o.solution->current);
  }
  state.counters["nodes"] = static_cast<double>(solver.mesh().x.size());
  state.counters["iterations"] = steps ? static_cast<double>(iterations) / steps : 0;
}
BENCHMARK_CAPTURE(currentSliderStep, siliconPn, siliconPn)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(currentSliderStep, galliumArsenideContact, galliumArsenideContact)->Unit(benchmark::kMicrosecond);

void currentSweep61(benchmark::State& state, Junction (*make)(), bool newSolver) {
  const Junction j = make();
  const Lifetimes tau = defaultLifetimes(j);
  const VoltageRange range = defaultCurrentSweep(j, tau);
  CurrentSolver kept(j, tau, range.from, range.to);
  for (auto _ : state) {
    if (newSolver) {
      CurrentSolver solver(j, tau, range.from, range.to);
      const IvCurve curve = sweepCurrent(solver, range.from, range.to, 61);
      if (curve.status != Status::Converged) state.SkipWithError("no convergence");
      benchmark::DoNotOptimize(curve.points.data());
    } else {
      const IvCurve curve = sweepCurrent(kept, range.from, range.to, 61);
      if (curve.status != Status::Converged) state.SkipWithError("no convergence");
      benchmark::DoNotOptimize(curve.points.data());
    }
  }
}
BENCHMARK_CAPTURE(currentSweep61, siliconPn, siliconPn, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(currentSweep61, siliconPnNewMesh, siliconPn, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(currentSweep61, galliumArsenideContact, galliumArsenideContact, false)->Unit(benchmark::kMillisecond);

}  // namespace
