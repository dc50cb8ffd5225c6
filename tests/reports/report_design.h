// A finished design whose every page value is set, for the result pages and
// the print-outs: a closed copper furnace at 50 Hz behind a matching
// transformer, compensated on the secondary side, with k = 1.
#pragma once

#include "compensation/compensation.h"
#include "input/supply.h"
#include "platform/codepage.h"
#include "state/project_state.h"
#include "tests/support/design_test.h"

namespace testing_support {

// Fills the given project in place with fixed inputs and results, so that pages can be written
// without working through the input screens. It assigns the fields named here and leaves the
// others as the caller had them, which is why some tests pass a state from NewDesign. Tests then
// change single fields to reach other branches. The page tests expect these numbers as text, so a
// change here needs a change there.
inline void FinishedDesign(state::ProjectState& p) {
  p.projectFileName = "PEC1";
  p.metalName = "Měď"_k;
  // The closed type, shown on the electrical page as "Uzavřená".
  p.constructionType = std::string(input::kConstructionTypes[2]);
  p.crucibleContent = 2;
  p.tk = 1200;
  p.supplyFrequency = 50;
  p.voltageDrop = 5;
  p.residualMeltShare = 10;
  p.metalConductivity = 5e6;
  p.networkTransformerVoltage = 400;
  p.d2 = 0.5;
  p.l2 = 0.6;
  p.crucibleDepth = 0.9;
  p.d1v = 0.7;
  p.d1z = 0.82;
  p.l1 = 0.65;
  p.turnSpacing = 0.005;
  p.turnCount = 20;
  p.parallelBranches = 1;
  p.profileNumber = 2;
  p.lz = 0.04;
  p.h = 0.02;
  p.drg = 0.004;
  p.dw = 0.01;
  p.totalHeatLosses = 100;
  p.meltHeat = 800;
  p.pMeanToMax = 0.8;
  p.methodChargePower = 500;
  p.methodWindingLoss = 60;
  p.methodCurrent = 3000;
  p.methodCosPhi = 0.1;
  p.methodEfficiency = 0.85;
  p.inductorTerminalVoltage = 500;
  p.transformerPrimaryVoltage = 950;
  p.transformerSecondaryVoltage = 500;
  p.matchingTransformer = std::string(compensation::kWithTransformer);
  p.compensationSide = std::string(compensation::kSecondarySide);
  p.loadCharacter = std::string(compensation::kInductive);
  p.capacitorVoltage = 500;
  p.capacitorRatedPower = 100;
  p.capacitorTanDelta = 0.002;
  p.capacitorCount = 40;
  // Agrees with the bank above: 40 capacitors of 100 each.
  p.capacitorBankPower = 4000;
  p.cosPhiCompensated = 0.96;
  p.networkActivePower = 600;
  p.supplyActivePower = 580;
  p.furnaceActivePower = 560;
  p.furnaceReactivePower = 184;
  // Agrees with the two powers before it: sqrt(560² + 184²) = 589.5.
  p.furnaceApparentPower = 589.5;
  p.transformerPrimaryP = 570;
  p.transformerPrimaryQ = 190;
  p.transformerPrimaryS = 600.8;
  p.transformerLosses = 10;
  // 589.5 kVA at the secondary's 500 V gives 1179 A.
  p.transformerSecondaryCurrent = 1179;
  p.supplyCurrent = 365;
  p.inductorPower = 560;
  p.waterInletTemp = 20;
  p.waterOutletTemp = 45;
  p.allowedInductorTemp = 60;
  p.waterFlow = 12.5;
  p.coolingSections = 2;
  p.coolingSectionsTotal = 4;
  p.coolingBranchLength = 25.3;
  p.conductorFlow = 3.1;
  p.waterVelocity = 2.4;
  // Held in thousands: the cooling page shows it as 150.2e3 N/m².
  p.pressureDropK = 150.2;
  p.reynoldsK = 35.6;
  p.maxHeatFlowK = 95.7;
  p.coolingTotalLosses = 90;
  p.shuntCount = 8;
  p.shuntGap = 0.02;
  p.shuntHeight = 0.6;
  p.dlb = 0.15;
  p.szb = 0.05;
  p.mp = 0.1;
  p.mbActual = 0.12;
  p.shuntLosses = 5;
  p.shieldLosses = 7;
  p.gek = 0.003;
  p.lek = 0.8;
  p.dek = 1.1;
}

}  // namespace testing_support
