// The electrical design of one furnace, as batch runs and sweeps repeat it:
// the three methods with the numbers of turns, and the results page.
#include <benchmark/benchmark.h>

#include "electrical/methods.h"
#include "electrical/results.h"
#include "input/calculations.h"
#include "state/project_state.h"
#include "tests/support/method_values.h"

namespace {

// The tests' wound 1 kHz steel furnace of 2 t, with 8 turns of a 4 mm wall
// for 450 kW at 500 V.
state::ProjectState Furnace() {
  state::ProjectState p;
  testing_support::WoundSteelFurnace(p);
  p.mu0 = input::kMu0;
  p.input.drg = 0.004;
  p.conductor.turnCount = 8;
  p.input.supplyVoltage = 500;
  p.input.voltageDrop = 5;
  p.electrical.designPower = 450;
  return p;
}

void BM_ComputeTurns(benchmark::State& state) {
  const state::ProjectState p = Furnace();
  for (auto _ : state) benchmark::DoNotOptimize(electrical::ComputeTurns(p));
}
BENCHMARK(BM_ComputeTurns);

// The results step: the three methods on the real winding, then the four columns.
void BM_ResultsPage(benchmark::State& state) {
  state::ProjectState p = Furnace();
  const electrical::MethodInputs in = electrical::MethodInputsOf(p);
  electrical::StoreMethods(electrical::RunMethods(in), p);
  for (auto _ : state) {
    benchmark::DoNotOptimize(electrical::RunMethods(in));
    benchmark::DoNotOptimize(electrical::ComputeResults(p));
  }
}
BENCHMARK(BM_ResultsPage);

}  // namespace
