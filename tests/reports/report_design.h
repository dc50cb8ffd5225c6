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

// Fills a project state with a finished furnace design, so that the page writers have values to
// print without the calculations being run first. The numbers are set directly, not derived from
// one another here. The caller owns the state and may change single fields afterwards to reach
// other branches of the pages. The screen, PDF and spooler tests quote several of these values as
// printed text, so a change here has to be matched there.
inline void FinishedDesign(state::ProjectState& p) {
  p.projectFileName = "PEC1";
  p.input.metalName = "Měď"_k;
  // Choices are stored as the text of their table entry, not as the enum value. The closed type
  // also makes the power balance list the shunts, which moves the rows below down by one.
  p.input.constructionType = input::kConstructions.Text(input::Construction::kClosed);
  p.input.crucibleContent = 2;
  p.input.tk = 1200;
  // At 50 Hz the electrical page shows the symmetrising block; the screen test finds it gone at
  // 50.5.
  p.input.supplyFrequency = 50;
  p.input.voltageDrop = 5;
  p.input.residualMeltShare = 10;
  p.input.metalConductivity = 5e6;
  p.input.networkTransformerVoltage = 400;
  p.dimensions.d2 = 0.5;
  p.dimensions.l2 = 0.6;
  p.dimensions.crucibleDepth = 0.9;
  p.dimensions.d1v = 0.7;
  p.conductor.d1z = 0.82;
  p.dimensions.l1 = 0.65;
  p.conductor.turnSpacing = 0.005;
  p.conductor.turnCount = 20;
  p.conductor.parallelBranches = 1;
  p.conductor.profileNumber = 2;
  p.conductor.lz = 0.04;
  p.conductor.h = 0.02;
  p.input.drg = 0.004;
  p.conductor.dw = 0.01;
  p.losses.totalHeatLosses = 100;
  p.input.meltHeat = 800;
  p.electrical.pMeanToMax = 0.8;
  p.compensation.methodChargePower = 500;
  p.compensation.methodWindingLoss = 60;
  p.compensation.methodCurrent = 3000;
  p.compensation.methodCosPhi = 0.1;
  p.compensation.methodEfficiency = 0.85;
  // Must not be zero for a normal page: with zero the power balance shows an error message in
  // place of its rows.
  p.compensation.inductorTerminalVoltage = 500;
  p.compensation.transformerPrimaryVoltage = 950;
  p.compensation.transformerSecondaryVoltage = 500;
  // With the transformer the electrical page has its voltage row, and the symmetrising block
  // starts at row 7 instead of 5.
  p.compensation.matchingTransformer = compensation::kTransformers.Text(compensation::Transformer::kWith);
  p.compensation.compensationSide = compensation::kSides.Text(compensation::Side::kSecondary);
  p.compensation.loadCharacter = compensation::kLoadCharacters.Text(compensation::LoadCharacter::kInductive);
  p.compensation.capacitorVoltage = 500;
  p.compensation.capacitorRatedPower = 100;
  p.compensation.capacitorTanDelta = 0.002;
  p.compensation.capacitorCount = 40;
  p.compensation.capacitorBankPower = 4000;
  p.compensation.cosPhiRequired = 0.96;
  p.compensation.cosPhiCompensated = 0.96;
  p.compensation.networkActivePower = 600;
  p.compensation.supplyActivePower = 580;
  p.compensation.furnaceActivePower = 560;
  p.compensation.furnaceReactivePower = 184;
  p.compensation.furnaceApparentPower = 589.5;
  p.compensation.transformerPrimaryP = 570;
  p.compensation.transformerPrimaryQ = 190;
  p.compensation.transformerPrimaryS = 600.8;
  p.compensation.transformerLosses = 10;
  p.compensation.transformerSecondaryCurrent = 1179;
  p.compensation.supplyCurrent = 365;
  p.compensation.inductorPower = 560;
  p.cooling.waterInletTemp = 20;
  p.cooling.waterOutletTemp = 45;
  p.cooling.allowedInductorTemp = 60;
  p.cooling.waterFlow = 12.5;
  p.cooling.coolingSections = 2;
  p.cooling.coolingSectionsTotal = 4;
  // Outside the 5 to 10 m the cooling page expects, so that page first shows a notice, which takes
  // one more Enter.
  p.cooling.coolingBranchLength = 25.3;
  p.cooling.conductorFlow = 3.1;
  p.cooling.waterVelocity = 2.4;
  // Printed with an exponent, as 150.2e3 N/m², so the field counts thousands.
  p.cooling.pressureDropK = 150.2;
  p.cooling.reynoldsK = 35.6;
  p.cooling.maxHeatFlowK = 95.7;
  p.cooling.coolingTotalLosses = 90;
  p.shunts.shuntCount = 8;
  p.shunts.shuntGap = 0.02;
  p.shunts.shuntHeight = 0.6;
  p.shunts.dlb = 0.15;
  p.shunts.szb = 0.05;
  p.shunts.mp = 0.1;
  p.shunts.mbActual = 0.12;
  p.shunts.shuntLosses = 5;
  p.shield.shieldLosses = 7;
  p.shield.gek = 0.003;
  p.shield.lek = 0.8;
  p.shield.dek = 1.1;
}

}  // namespace testing_support
