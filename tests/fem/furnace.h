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
  p.calcMode = std::string(" Zadaný výkon a kmitočet zdroje"_k);
  p.mu0 = 4e-7 * std::numbers::pi;
  p.supplyFrequency = 500;
  p.conductorConductivity = 5e7;
  p.metalConductivity = 7.2e5;
  const auto depth = [&](double sigma) { return std::sqrt(2 / (2 * std::numbers::pi * 500 * p.mu0 * sigma)); };
  p.delta1 = depth(p.conductorConductivity);
  p.delta2 = depth(p.metalConductivity);
  p.crucibleContent = 1;
  p.d2 = 0.5;
  p.l2 = 0.71;
  p.d1v = 0.7;
  p.l1 = 0.8;
  p.profileNumber = 2;
  p.lz = 0.025;
  p.h = 0.025;
  p.drg = 0.003;
  p.Kcu = 0.8;
  p.supplyVoltage = 800;
  p.voltageDrop = 5;
  p.inductorVoltage = 760;
  p.turnCount = 14;
  p.parallelBranches = 1;
  p.supplyEfficiency = 90;
  p.designPower = 500;
  p.addLosses = 20;
  p.totalHeatLosses = 60;
  p.meltHeat = 380;
  p.pMeanToMax = 0.8;
  return p;
}

}  // namespace testing_support
