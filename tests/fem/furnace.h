// A 1 t steel furnace at 500 Hz, designed through the results step: the
// design the field check is tried on, in the tests and the benchmark.
#pragma once

#include <cmath>
#include <numbers>

#include "platform/codepage.h"
#include "state/project_state.h"

namespace testing_support {

inline state::ProjectState OneTonneFurnace() {
  state::ProjectState p;
  p.input.calcMode = std::string(" Zadaný výkon a kmitočet zdroje"_k);
  p.mu0 = 4e-7 * std::numbers::pi;
  p.input.supplyFrequency = 500;
  p.input.conductorConductivity = 5e7;
  p.input.metalConductivity = 7.2e5;
  p.input.metalDensity = 7.2;
  const auto depth = [&](double sigma) { return std::sqrt(2 / (2 * std::numbers::pi * 500 * p.mu0 * sigma)); };
  p.input.delta1 = depth(p.input.conductorConductivity);
  p.input.delta2 = depth(p.input.metalConductivity);
  p.input.crucibleContent = 1;
  p.dimensions.d2 = 0.5;
  p.dimensions.l2 = 0.71;
  p.dimensions.d1v = 0.7;
  p.dimensions.l1 = 0.8;
  p.conductor.profileNumber = 2;
  p.conductor.lz = 0.025;
  p.conductor.h = 0.025;
  p.input.drg = 0.003;
  p.conductor.turnSpacing = 0.03;
  p.electrical.Kcu = 0.8;
  p.input.supplyVoltage = 800;
  p.input.voltageDrop = 5;
  p.electrical.inductorVoltage = 760;
  p.conductor.turnCount = 14;
  p.conductor.parallelBranches = 1;
  p.input.supplyEfficiency = 90;
  p.electrical.designPower = 500;
  p.electrical.addLosses = 20;
  p.losses.totalHeatLosses = 60;
  p.input.meltHeat = 380;
  p.electrical.pMeanToMax = 0.8;
  return p;
}

}  // namespace testing_support
