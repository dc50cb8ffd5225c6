// One compensation of a furnace, as batch runs and sweeps repeat it.
#include <benchmark/benchmark.h>

#include "compensation/compensation.h"

namespace {

// Times the compensation of one fixed furnace, with the capacitors on the secondary and on the
// primary side. Both benchmarks build their input here once, outside the timed loop, and hand it
// unchanged to Compensate in each pass; the side decides only the capacitor's two voltages.
compensation::CompensationInput Furnace(compensation::Side side) {
  compensation::CompensationInput in;
  in.compensationSide = side;
  in.loadCharacter = compensation::LoadCharacter::kInductive;
  in.transformerPrimaryVoltage = 6000;
  in.transformerSecondaryVoltage = 1000;
  in.transformerEfficiency = 97;
  in.capacitorRatedPower = 450;
  in.capacitorRatedVoltage = side == compensation::Side::kPrimary ? 6600 : 1000;
  in.capacitorRatedFrequency = 1000;
  in.capacitorTanDelta = 0.004;
  in.cosPhiRequired = 0.95;
  in.capacitorVoltage = side == compensation::Side::kPrimary ? 6000 : 1000;
  // Taken from the same 0.95 as cosPhiRequired; change both together.
  in.targetTanPhi = compensation::TargetAngleOf(0.95).tanPhi;
  in.inductorTerminalVoltage = 500;
  in.supplyFrequency = 1000;
  in.supplyEfficiency = 92;
  in.addLossShare = 2;
  in.totalHeatLosses = 80;
  in.methodActivePower = 400;
  in.methodReactivePower = 900;
  in.methodCurrent = 1500;
  in.methodCosPhi = 0.4;
  // 900 / 400, the reactive over the active power above; a cosine of 0.406, rounded to 0.4.
  in.methodTanPhi = 2.25;
  return in;
}

void BM_CompensateSecondarySide(benchmark::State& state) {
  compensation::CompensationInput in = Furnace(compensation::Side::kSecondary);
  for (auto _ : state) {
    // Makes the compiler take the input as used and possibly changed, so the calculation cannot be
    // moved out of the loop.
    benchmark::DoNotOptimize(in);
    benchmark::DoNotOptimize(compensation::Compensate(in));
  }
}
BENCHMARK(BM_CompensateSecondarySide);

void BM_CompensatePrimarySide(benchmark::State& state) {
  compensation::CompensationInput in = Furnace(compensation::Side::kPrimary);
  for (auto _ : state) {
    benchmark::DoNotOptimize(in);
    benchmark::DoNotOptimize(compensation::Compensate(in));
  }
}
BENCHMARK(BM_CompensatePrimarySide);

}  // namespace
