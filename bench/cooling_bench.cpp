// One cooling, one shield and one shunt calculation, from their inputs, as
// a sweep over many designs makes them.
#include <benchmark/benchmark.h>

#include <numbers>

#include "cooling/cooling.h"
#include "shielding/shield.h"
#include "shielding/shunts.h"

namespace {

// Times three separate calculations: the cooling of a winding, the losses in a shield and the
// losses in shunts. Each benchmark fills its input once before the loop and repeats a single call
// on it, so no result passes from one calculation to another.
constexpr double kPi = std::numbers::pi;

// 20 round turns of 0.8 m, 50 kW, water from 20 to 50 °C, the wall at 80 °C.
cooling::CoolingInput Winding() {
  cooling::CoolingInput in;
  in.waterInletTemp = 20;
  in.waterOutletTemp = 50;
  in.allowedInductorTemp = 80;
  in.coolingHeatLoad = 50000;
  in.profileNumber = 1;
  in.dw = 0.01;
  in.turnMeanDiameter = 0.8;
  in.turnMeanRadius = 0.4;
  in.turnCount = 20;
  in.parallelBranches = 1;
  // Tube length times half its circumference: pi * 0.8 * 20 = 50.3 m by pi * 0.01 / 2 = 0.0157 m
  // gives 0.79 m². The literals repeat turnCount, turnMeanDiameter and dw, so change them
  // together.
  in.cooledSurface = kPi * kPi * 20 * 0.8 * 0.01 / 2;
  return in;
}

void BM_ComputeCooling(benchmark::State& state) {
  cooling::CoolingInput in = Winding();
  // Const and left at its defaults, so each pass starts from the same earlier result, not from the
  // last pass's.
  const cooling::CoolingResult previous;
  for (auto _ : state) {
    benchmark::DoNotOptimize(in);
    benchmark::DoNotOptimize(cooling::ComputeCooling(in, previous));
  }
}
BENCHMARK(BM_ComputeCooling);

void BM_ComputeShieldLosses(benchmark::State& state) {
  shielding::ShieldInput in;
  in.supplyFrequency = 1000;
  in.mu0 = 1.256637061e-6;
  in.shieldConductivity = 56e6;
  in.shieldFurnacePower = 500;
  in.shieldInductorCurrent = 3000;
  in.turnCount = 20;
  in.l1 = 0.8;
  in.d1v = 0.8;
  in.d2 = 0.5;
  in.d1z = 0.86;
  in.gek = 0.005;
  in.dek = 1.2;
  for (auto _ : state) {
    benchmark::DoNotOptimize(in);
    benchmark::DoNotOptimize(shielding::ComputeShieldLosses(in));
  }
}
BENCHMARK(BM_ComputeShieldLosses);

void BM_ComputeShuntLosses(benchmark::State& state) {
  shielding::ShuntInput in;
  in.d1z = 0.86;
  in.l1 = 0.8;
  // The same 50 Hz as sheetLossFrequency below, where the shield case runs at 1000 Hz.
  in.supplyFrequency = 50;
  in.inductorVoltage = 500;
  in.turnCount = 20;
  in.shuntHeight = 0.96;
  in.shuntGap = 0.043;
  in.mp = 0.1;
  in.mb = 0.05;
  in.shuntCount = 8;
  in.sheetLossNumber = 0.84;
  in.sheetLossFrequency = 50;
  in.sheetLossInduction = 1.5;
  in.sheetMaxInduction = 1.5;
  in.shuntFillFactor = 0.95;
  in.dlb = 0.3;
  in.szb = 0.05;
  // Stays at its defaults, as in the cooling case, to keep the passes alike.
  const shielding::ShuntResult previous;
  for (auto _ : state) {
    benchmark::DoNotOptimize(in);
    benchmark::DoNotOptimize(shielding::ComputeShuntLosses(in, previous));
  }
}
BENCHMARK(BM_ComputeShuntLosses);

}  // namespace
