// A small furnace whose three methods' values, per turn squared, are set as
// the electrical calculation would leave them: for the results page and the
// steps that take a method's column over.
#pragma once

#include "state/project_state.h"

namespace testing_support {

// Ten turns of one branch at 400 V; 20 kW of heat losses, 5 kW added.
inline void SmallFurnaceMethods(state::ProjectState& p) {
  p.turnCount = 10;
  p.parallelBranches = 1;
  p.inductorVoltage = 400;
  p.lz = 0.02;
  p.drg = 0.002;
  p.delta1 = 0.003;
  p.supplyEfficiency = 90;
  p.addLosses = 5;
  p.totalHeatLosses = 20;
  p.meltHeat = 300;
  p.crucibleContent = 0.5;
  p.pMeanToMax = 0.8;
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
