// The furnaces the electrical steps' tests start from: one for the methods
// themselves, and a small one whose methods' values are set as the
// calculation would leave them, for the results page and the steps that take
// a method's column over.
#pragma once

#include "platform/codepage.h"
#include "state/project_state.h"

namespace testing_support {

// The 1 kHz steel furnace of the method tests, in the supply-power mode: its
// conductivities, penetration depths and dimensions; the winding is the
// test's to give.
inline void SteelFurnace(state::ProjectState& p) {
  p.input.calcMode = " Zadaný výkon a kmitočet zdroje"_k;
  p.input.supplyFrequency = 1000;
  p.input.conductorConductivity = 5e7;
  p.input.metalConductivity = 7.14e5;
  p.input.delta1 = 0.002250790790783156;
  p.input.delta2 = 0.01883523425102313;
  p.dimensions.d1v = 0.6;
  p.dimensions.d2 = 0.45;
  p.dimensions.l1 = 0.75;
  p.dimensions.l2 = 0.6;
}

// That furnace wound with 6 turns of a 20 mm tube (2 mm wall) in one branch
// at 475 V, for 2 t of steel; 60 kW of heat losses, 25 kW added.
inline void WoundSteelFurnace(state::ProjectState& p) {
  SteelFurnace(p);
  p.input.drg = 0.002;
  p.conductor.lz = 0.02;
  p.electrical.Kcu = 0.85;
  p.conductor.turnCount = 6;
  p.conductor.parallelBranches = 1;
  p.electrical.inductorVoltage = 475;
  p.input.supplyEfficiency = 90;
  p.electrical.addLosses = 25;
  p.losses.totalHeatLosses = 60;
  p.input.meltHeat = 724;
  p.input.crucibleContent = 2;
  p.electrical.pMeanToMax = 0.8;
}

// Ten turns of one branch at 400 V; 20 kW of heat losses, 5 kW added.
inline void SmallFurnaceMethods(state::ProjectState& p) {
  p.conductor.turnCount = 10;
  p.conductor.parallelBranches = 1;
  p.electrical.inductorVoltage = 400;
  p.conductor.lz = 0.02;
  p.input.drg = 0.002;
  p.input.delta1 = 0.003;
  p.input.supplyEfficiency = 90;
  p.electrical.addLosses = 5;
  p.losses.totalHeatLosses = 20;
  p.input.meltHeat = 300;
  p.input.crucibleContent = 0.5;
  p.electrical.pMeanToMax = 0.8;
  p.air.r1 = 0.0002;
  p.air.rCharge = 0.0006;
  p.air.x = 0.0030;
  p.introduced.r1Winding = 0.00025;
  p.introduced.rCharge = 0.0005;
  p.introduced.x = 0.0028;
  p.magnetic.rCharge = 0.00055;
  p.magnetic.x = 0.0032;
}

}  // namespace testing_support
