/*
 * Checks the compensation arithmetic on plain inputs, then the same calculation over a project
 * state, and last the text rows of the capacitor catalogue. The numeric tests start from a
 * complete input, with the bank on the secondary or the primary side, and change single fields to
 * reach an edge. The state tests copy the secondary input into the global project, so they expect
 * the same numbers as the plain ones. What they add is the link to the stored values: scaling
 * starts from what was taken over from the method, repeated runs agree, and a saved file restores
 * the design.
 */
#include "compensation/compensation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/record.h"
#include "compensation/capacitors.h"
#include "state/project_file.h"
#include "tests/support/project_lines.h"
#include "tests/support/design_test.h"

namespace {

using compensation::CompensationInput;
using compensation::CompensationResult;
using compensation::CompensationStatus;
using compensation::Compensate;

// 1 kV capacitors of 450 kvar at 1 kHz behind a 6 kV transformer whose
// secondary gives twice the voltage the method's values hold at.
CompensationInput Secondary() {
  CompensationInput in;
  in.compensationSide = compensation::Side::kSecondary;
  in.loadCharacter = compensation::LoadCharacter::kCapacitive;
  in.transformerPrimaryVoltage = 6000;
  in.transformerSecondaryVoltage = 1000;
  in.transformerEfficiency = 97;
  in.capacitorRatedPower = 450;
  in.capacitorRatedVoltage = 1000;
  in.capacitorRatedFrequency = 1000;
  in.capacitorTanDelta = 0.004;
  in.cosPhiRequired = 0.9;
  // Has to equal the voltage of the chosen side, here the secondary; Primary() sets it to 6000 for
  // the same reason.
  in.capacitorVoltage = 1000;
  // The angle is an input of its own beside the power factor, so whoever changes cosPhiRequired
  // must set this as well.
  in.targetTanPhi = compensation::TargetAngleOf(0.9).tanPhi;
  in.inductorTerminalVoltage = 500;
  in.supplyFrequency = 1000;
  in.supplyEfficiency = 92;
  in.addLossShare = 2;
  in.totalHeatLosses = 80;
  in.methodActivePower = 400;
  in.methodReactivePower = 900;
  in.methodCurrent = 1500;
  in.methodCosPhi = 0.4;
  // Belongs to the method's own powers, 900 / 400, without the heat losses. On the secondary side
  // the required power is computed from this value.
  in.methodTanPhi = 2.25;
  return in;
}

// 6.6 kV capacitors of 300 kvar at 50 Hz on the 6 kV primary; k = 1.
CompensationInput Primary() {
  // Starts from the secondary input, so fields not set below, such as the 6000 V primary voltage
  // and the tan δ of 0.004, carry over.
  CompensationInput in = Secondary();
  in.compensationSide = compensation::Side::kPrimary;
  in.loadCharacter = compensation::LoadCharacter::kInductive;
  in.transformerSecondaryVoltage = 500;
  in.transformerEfficiency = 98;
  in.capacitorRatedPower = 300;
  in.capacitorRatedVoltage = 6600;
  in.capacitorRatedFrequency = 50;
  in.capacitorVoltage = 6000;
  in.cosPhiRequired = 0.95;
  in.targetTanPhi = compensation::TargetAngleOf(0.95).tanPhi;
  in.supplyFrequency = 50;
  in.supplyEfficiency = 95;
  in.addLossShare = 3;
  in.totalHeatLosses = 100;
  in.methodActivePower = 300;
  in.methodReactivePower = 1200;
  in.methodCurrent = 1000;
  in.methodCosPhi = 0.3162;
  // Here the 100 kW of heat losses are included: 1200 / (300 + 100).
  in.methodTanPhi = 3;
  return in;
}

TEST(CompensationTest, SecondarySideScalesToTheSecondaryVoltageAndOvercompensates) {
  const CompensationResult r = Compensate(Secondary());
  ASSERT_EQ(r.status, CompensationStatus::kComputed);
  EXPECT_DOUBLE_EQ(r.methodReactivePower, 3600);  // 900·2²
  EXPECT_DOUBLE_EQ(r.methodCurrent, 3000);
  EXPECT_DOUBLE_EQ(r.inductorPower, 1680);  // 400·2² + 80
  EXPECT_DOUBLE_EQ(r.capacitorUnitPower, 450);
  // A capacitive target is added to the load's tan φ: 1680 · (2.25 + 0.48432) = 4593.66 kvar.
  // Divided by 450 that is 10.208, so 10 capacitors.
  EXPECT_NEAR(r.requiredCompPower, 4593.661136127593, 1e-9);
  EXPECT_NEAR(r.capacitorCountExact, 10.208135858061317, 1e-12);
  EXPECT_EQ(r.capacitorCount, 10);
  EXPECT_DOUBLE_EQ(r.capacitorBankPower, 4500);
  // The bank gives 900 kvar more than the inductor takes.
  EXPECT_DOUBLE_EQ(r.residualReactivePower, 900);
  EXPECT_DOUBLE_EQ(r.furnaceReactivePower, 900);
  // The capacitors' own losses are added to the inductor's power: 1680 + 4500 · 0.004 = 1698 kW.
  EXPECT_DOUBLE_EQ(r.furnaceActivePower, 1698);
  EXPECT_NEAR(r.furnaceApparentPower, 1921.7710581648378, 1e-9);
  EXPECT_NEAR(r.transformerSecondaryCurrent, 1921.7710581648378, 1e-9);
  EXPECT_NEAR(r.cosPhiCompensated, 0.8835599811881213, 1e-12);
  EXPECT_EQ(r.secondaryCosPhi, r.cosPhiCompensated);
  // 1698 / 0.97. The reactive power passes through the transformer unchanged, and the
  // transformer's losses are the difference of the two active powers, 52.515 kW.
  EXPECT_NEAR(r.transformerPrimaryP, 1750.5154639175257, 1e-9);
  EXPECT_DOUBLE_EQ(r.transformerPrimaryQ, 900);
  EXPECT_NEAR(r.transformerPrimaryS, 1968.3252753075112, 1e-9);
  EXPECT_NEAR(r.supplyCurrent, 328.0542125512519, 1e-9);
  EXPECT_NEAR(r.transformerLosses, 52.51546391752572, 1e-9);
  // Empty and not 0, because the primary tan φ is worked out for a bank on the primary side.
  EXPECT_FALSE(r.primaryTanPhi.has_value());
  // Two steps lead to the network: 1750.515 / 0.98 for the additional losses is 1786.240 kW, and /
  // 0.92 for the supply's efficiency 1941.566 kW.
  EXPECT_NEAR(r.supplyActivePower, 1786.2402693035976, 1e-9);
  EXPECT_NEAR(r.networkActivePower, 1941.565510112606, 1e-9);
  EXPECT_DOUBLE_EQ(r.supplyReactivePower, 900);
  EXPECT_NEAR(r.supplyApparentPower, 2000.1635682318056, 1e-9);
  // The voltage the supply must give for its apparent power at the same current: 2000.164 kVA /
  // 328.054 A = 6.097 kV, a little above the 6 kV of the primary.
  EXPECT_NEAR(r.supplyKiloVolts, 6.097051925279941, 1e-12);
  EXPECT_NEAR(r.supplyCosPhi, 0.8930470975844633, 1e-12);
}

TEST(CompensationTest, PrimarySideCompensatesThePrimaryPowers) {
  const CompensationResult r = Compensate(Primary());
  ASSERT_EQ(r.status, CompensationStatus::kComputed);
  // The capacitors' losses are missing here on purpose: the bank lies before the transformer, so
  // the furnace side holds 300 + 100 kW alone and keeps its 1200 kvar.
  EXPECT_DOUBLE_EQ(r.furnaceActivePower, 400);
  EXPECT_DOUBLE_EQ(r.furnaceReactivePower, 1200);
  EXPECT_NEAR(r.furnaceApparentPower, 1264.9110640673518, 1e-9);
  EXPECT_DOUBLE_EQ(r.transformerSecondaryCurrent, 1000);
  // Taken from the method as it stands, since nothing on the secondary side is compensated.
  EXPECT_EQ(r.secondaryCosPhi, 0.3162);
  EXPECT_NEAR(r.transformerLosses, 8.163265306122469, 1e-9);
  // The transformer's losses raise the active power, so tan φ drops on the primary: 1200 / (400 /
  // 0.98) = 2.94.
  EXPECT_NEAR(*r.primaryTanPhi, 2.94, 1e-12);
  // Output falls with the square of the voltage: 300 · (6000 / 6600)² = 247.934 kvar at the rated
  // 50 Hz.
  EXPECT_NEAR(r.capacitorUnitPower, 247.93388429752065, 1e-9);
  // 408.163 kW · (2.94 - 0.32868) = 1065.843 kvar; divided by 247.934 that is 4.30, so 4
  // capacitors.
  EXPECT_NEAR(r.requiredCompPower, 1065.8432223759744, 1e-9);
  EXPECT_EQ(r.capacitorCount, 4);
  EXPECT_NEAR(r.residualReactivePower, 208.2644628099174, 1e-9);
  EXPECT_EQ(r.transformerPrimaryQ, r.residualReactivePower);
  // 408.163 + 991.736 · 0.004 = 412.130 kW.
  EXPECT_NEAR(r.transformerPrimaryP, 412.1302074548828, 1e-9);  // with the capacitors' losses
  EXPECT_NEAR(r.transformerPrimaryS, 461.7633532084462, 1e-9);
  EXPECT_NEAR(r.cosPhiCompensated, 0.8925138917830963, 1e-12);
  EXPECT_EQ(r.primaryCosPhi, r.cosPhiCompensated);
  EXPECT_NEAR(r.supplyCurrent, 76.96055886807436, 1e-9);
  EXPECT_NEAR(r.networkActivePower, 447.238423716639, 1e-9);
  EXPECT_NEAR(r.supplyKiloVolts, 6.148272954301845, 1e-12);
}

// Without a transformer: U1 = U2 = the terminal voltage, 100 %, the
// secondary side; Q1 = 100 kvar and P_f = 250 kW, so tan φ sets the count.
TEST(CompensationTest, CountIsRoundedHalfUpAndWithoutTransformerThePrimaryIsTheFurnace) {
  struct Case {
    double tanPhi;
    double exact, count;
  };
  // The three cases lie on the half, just under it and near zero: 250 / 100 = 2.5 gives 3, 249 /
  // 100 = 2.49 gives 2, and 0.2 / 100 gives no capacitor, which is still a computed result.
  for (const Case c : {Case{1.0, 2.5, 3}, Case{0.996, 2.49, 2}, Case{0.0008, 0.002, 0}}) {
    CompensationInput in = Secondary();
    // For unity the target angle does not enter: targetTanPhi still holds the 0.484 of
    // Secondary(), yet the count follows from the load's tan φ alone.
    in.loadCharacter = compensation::LoadCharacter::kUnityPowerFactor;
    in.transformerPrimaryVoltage = in.transformerSecondaryVoltage = in.inductorTerminalVoltage = 500;
    in.capacitorVoltage = 500;
    in.transformerEfficiency = 100;
    in.capacitorRatedPower = 100;
    in.capacitorRatedVoltage = 500;
    // With the 80 kW of heat losses this makes the 250 kW used below.
    in.methodActivePower = 170;
    in.methodTanPhi = c.tanPhi;
    in.methodReactivePower = 250 * c.tanPhi;
    const CompensationResult r = Compensate(in);
    EXPECT_NEAR(r.capacitorCountExact, c.exact, 1e-12) << c.tanPhi;
    EXPECT_EQ(r.capacitorCount, c.count) << c.tanPhi;
    // fabs covers both directions: at tan φ 1 three capacitors give 50 kvar too much, at 0.996 two
    // leave 49 kvar.
    EXPECT_DOUBLE_EQ(r.residualReactivePower, std::fabs(250 * c.tanPhi - 100 * c.count));
    // Compared exactly, since at 100 % efficiency and equal voltages the transformer must not
    // change a single bit.
    EXPECT_EQ(r.transformerPrimaryP, r.furnaceActivePower);
    EXPECT_EQ(r.transformerPrimaryS, r.furnaceApparentPower);
    EXPECT_EQ(r.supplyCurrent, r.transformerSecondaryCurrent);
    EXPECT_EQ(r.transformerLosses, 0);
  }
}

TEST(CompensationTest, InductiveTargetAboveTheFurnacesGivesANegativeBank) {
  CompensationInput in = Secondary();
  in.loadCharacter = compensation::LoadCharacter::kInductive;
  in.methodTanPhi = 0.02;  // cos φ 0.9998 already, 0.9 asked
  const CompensationResult r = Compensate(in);
  EXPECT_NEAR(r.requiredCompPower, 1680 * (0.02 - 0.48432210483785254), 1e-9);
  // The truncation goes towards zero: -1.23 becomes -1, where rounding down would give -2.
  EXPECT_EQ(r.capacitorCount, -1);  // Int(-1.73 + 0.5)
  EXPECT_DOUBLE_EQ(r.capacitorBankPower, -450);
}

TEST(CompensationTest, AnyOtherLoadCharacterKeepsTheRequiredPower) {
  CompensationInput in = Secondary();
  // Stands for a stored text that names no load character. The required power is then read from
  // the input, 1350 / 450 = 3, instead of being computed.
  in.loadCharacter = std::nullopt;
  in.requiredCompPower = 1350;
  const CompensationResult r = Compensate(in);
  EXPECT_EQ(r.requiredCompPower, 1350);
  EXPECT_EQ(r.capacitorCount, 3);
}

TEST(CompensationTest, MissingValuesOrSideComputeNothing) {
  const auto zeroes = {&CompensationInput::transformerPrimaryVoltage, &CompensationInput::transformerSecondaryVoltage,
                       &CompensationInput::transformerEfficiency,     &CompensationInput::capacitorRatedPower,
                       &CompensationInput::capacitorRatedFrequency,   &CompensationInput::capacitorTanDelta,
                       &CompensationInput::cosPhiRequired,            &CompensationInput::inductorTerminalVoltage,
                       &CompensationInput::capacitorRatedVoltage,     &CompensationInput::capacitorVoltage};
  // Each pass starts from the complete input and zeroes one member, so a check that is missing for
  // a single value cannot hide behind another.
  for (const auto member : zeroes) {
    CompensationInput in = Secondary();
    in.*member = 0;
    EXPECT_EQ(Compensate(in).status, CompensationStatus::kIncomplete);
  }
  CompensationInput in = Secondary();
  in.compensationSide = std::nullopt;
  EXPECT_EQ(Compensate(in).status, CompensationStatus::kIncomplete);
}

// Zero divisors the checks let through leave a 0, never a value out of range.
TEST(CompensationTest, ZeroDivisorsGiveZeroes) {
  CompensationInput in = Secondary();
  // Together these bring several divisors to 0: the capacitor's power through the frequency, the
  // supply efficiency, the 100 % loss share that leaves 1 - 1 = 0, and the apparent power once the
  // method's powers and the heat losses are gone.
  in.supplyFrequency = 0;  // no capacitor power
  in.supplyEfficiency = 0;
  in.addLossShare = 100;
  in.methodActivePower = 0;
  in.totalHeatLosses = 0;
  in.methodReactivePower = 0;
  const CompensationResult r = Compensate(in);
  // Still kComputed: these zeroes are allowed input, unlike the members that make it incomplete.
  ASSERT_EQ(r.status, CompensationStatus::kComputed);
  EXPECT_EQ(r.capacitorUnitPower, 0);
  EXPECT_EQ(r.capacitorCountExact, 0);
  EXPECT_EQ(r.capacitorCount, 0);
  EXPECT_EQ(r.cosPhiCompensated, 0);
  EXPECT_EQ(r.primaryCosPhi, 0);
  EXPECT_EQ(r.supplyActivePower, 0);
  EXPECT_EQ(r.networkActivePower, 0);
  EXPECT_EQ(r.supplyKiloVolts, 0);
  EXPECT_EQ(r.supplyCosPhi, 0);

  CompensationInput primary = Primary();
  primary.methodActivePower = primary.totalHeatLosses = 0;
  // An empty optional would not equal 0.0, so this also shows that the primary side sets the value
  // when its active power is 0.
  EXPECT_EQ(Compensate(primary).primaryTanPhi, 0.0);

  CompensationInput huge = Secondary();
  // A finite input whose results leave the range, reported by a status of its own and not replaced
  // by 0 as a zero divisor is.
  huge.methodReactivePower = 1e300;
  EXPECT_EQ(Compensate(huge).status, CompensationStatus::kOutOfRange);
}

TEST(CompensationTest, TargetAngle) {
  EXPECT_EQ(compensation::TargetAngleOf(1).phi, 0);
  EXPECT_EQ(compensation::TargetAngleOf(1).tanPhi, 0);
  EXPECT_NEAR(compensation::TargetAngleOf(0.8).phi, std::acos(0.8), 1e-15);
  // 0.6 / 0.8 = 0.75, from the triangle with sides 3, 4 and 5.
  EXPECT_NEAR(compensation::TargetAngleOf(0.8).tanPhi, 0.75, 1e-15);
  // Above 1 there is no such angle and std::acos would give NaN, so the result falls back to 0.
  EXPECT_EQ(compensation::TargetAngleOf(1.5).tanPhi, 0);
}

TEST(CompensationTest, SymmetrisationOfFiveHundredKilowattsOnFourHundredVolts) {
  const auto s = compensation::SymmetrisationOf(400, 500, 50);
  ASSERT_TRUE(s.has_value());
  // 400² V² / 500 kW = 0.32 Ω, times √3 = 0.5543 Ω. Coil and capacitor have equal reactance, so at
  // 50 Hz, with ω = 314.16, they come to 0.5543 / ω = 1.764 mH and 1 / (ω · 0.5543) = 5743 µF.
  EXPECT_NEAR(s->xl, 0.5543, 5e-5);
  EXPECT_EQ(s->xc, s->xl);
  EXPECT_NEAR(s->l * 1e3, 1.764, 5e-4);
  EXPECT_NEAR(s->c * 1e6, 5743, 0.5);
  // A zero in any of the three arguments gives no result at all, instead of an infinite or zero
  // element.
  EXPECT_FALSE(compensation::SymmetrisationOf(400, 0, 50).has_value());
  EXPECT_FALSE(compensation::SymmetrisationOf(0, 500, 50).has_value());
  EXPECT_FALSE(compensation::SymmetrisationOf(400, 500, 0).has_value());
}

// ---- Over the project state ----

class CompensationStateTest : public testing_support::DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    const CompensationInput in = Secondary();
    auto& p = app::project;
    // The state holds side and load character as texts, so the typed values go through the same
    // tables the calculation's texts come from.
    p.compensation.compensationSide = compensation::kSides.Text(*in.compensationSide);
    p.compensation.loadCharacter = compensation::kLoadCharacters.Text(*in.loadCharacter);
    p.compensation.transformerPrimaryVoltage = in.transformerPrimaryVoltage;
    p.compensation.transformerSecondaryVoltage = in.transformerSecondaryVoltage;
    p.compensation.transformerEfficiency = in.transformerEfficiency;
    p.compensation.capacitorRatedPower = in.capacitorRatedPower;
    p.compensation.capacitorRatedVoltage = in.capacitorRatedVoltage;
    p.compensation.capacitorRatedFrequency = in.capacitorRatedFrequency;
    p.compensation.capacitorTanDelta = in.capacitorTanDelta;
    p.compensation.cosPhiRequired = in.cosPhiRequired;
    p.compensation.capacitorVoltage = in.capacitorVoltage;
    p.compensation.targetTanPhi = in.targetTanPhi;
    p.compensation.inductorTerminalVoltage = in.inductorTerminalVoltage;
    p.input.supplyFrequency = in.supplyFrequency;
    p.input.supplyEfficiency = in.supplyEfficiency;
    p.electrical.addLossShare = in.addLossShare;
    p.losses.totalHeatLosses = in.totalHeatLosses;
    p.compensation.methodActivePower = in.methodActivePower;
    p.compensation.methodReactivePower = in.methodReactivePower;
    p.compensation.methodCurrent = in.methodCurrent;
    // As the transfer leaves them.
    p.compensation.takenReactivePower = in.methodReactivePower;
    p.compensation.takenCurrent = in.methodCurrent;
    p.compensation.methodCosPhi = in.methodCosPhi;
    p.compensation.methodTanPhi = in.methodTanPhi;
  }
};

// The transfer leaves the method's values at the terminal voltage; the
// calculation scales them once, however often it runs.
TEST_F(CompensationStateTest, RepeatingTheCalculationChangesNothing) {
  auto& p = app::project;
  ASSERT_EQ(compensation::CompensationCalculation(p), CompensationStatus::kComputed);
  EXPECT_EQ(p.compensation.methodReactivePower, 3600);
  EXPECT_EQ(p.compensation.methodCurrent, 3000);
  EXPECT_EQ(p.compensation.capacitorCount, 10);
  // Taken after the first run, when the scaled values already stand in the state. A second run
  // that scaled those would give 3600 · 4 = 14400 kvar.
  const state::ProjectState once = p;
  compensation::CompensationCalculation(p);
  compensation::CompensationCalculation(p);
  EXPECT_EQ(p.compensation.methodReactivePower, once.compensation.methodReactivePower);
  EXPECT_EQ(p.compensation.methodCurrent, once.compensation.methodCurrent);
  EXPECT_EQ(p.compensation.supplyCurrent, once.compensation.supplyCurrent);

  // A new secondary voltage scales from the values taken over, not from
  // the scaled ones.
  p.compensation.transformerSecondaryVoltage = p.compensation.capacitorVoltage = 500;
  // Both voltages changed together, because the bank is on the secondary side. Now k = 500 / 500 =
  // 1, so the values taken over come out unchanged.
  compensation::CompensationCalculation(p);
  EXPECT_EQ(p.compensation.methodReactivePower, 900);
  EXPECT_EQ(p.compensation.methodCurrent, 1500);

  // Incomplete inputs leave every result as it was.
  const state::ProjectState before = p;
  // One missing value is enough to stop the calculation before it writes anything.
  p.compensation.capacitorTanDelta = 0;
  EXPECT_EQ(compensation::CompensationCalculation(p), CompensationStatus::kIncomplete);
  EXPECT_EQ(p.compensation.methodReactivePower, before.compensation.methodReactivePower);
  EXPECT_EQ(p.compensation.capacitorCount, before.compensation.capacitorCount);
  EXPECT_EQ(p.compensation.networkActivePower, before.compensation.networkActivePower);
}

// A project file holds the scaled values alone: a load takes the values
// taken over from them by k, or as stored where k is 0, as in a file saved
// after the transfer but before the compensation could run.
TEST_F(CompensationStateTest, ALoadedDesignScalesFromItsOwnValues) {
  auto& p = app::project;
  const state::MenuFlags flags{};
  for (const bool compensated : {true, false}) {
    SCOPED_TRACE(compensated ? "saved after the compensation" : "saved before it could run");
    // A copy, so that the second pass starts from the state before the compensation and not from
    // the first pass's results.
    state::ProjectState design = p;
    if (compensated)
      ASSERT_EQ(compensation::CompensationCalculation(design), CompensationStatus::kComputed);
    else
      design.compensation.inductorTerminalVoltage = 0;
    const std::vector<std::string> lines = state::ProjectFileLines(design, flags);

    state::ProjectState loaded = testing_support::NewDesign();
    // Stale values that the load has to overwrite; the file has no line for them.
    loaded.compensation.takenReactivePower = 77;  // of the design before the load
    loaded.compensation.takenCurrent = 88;
    state::MenuFlags loadedFlags{};
    ASSERT_EQ(state::ReadProjectLines(lines, loaded, loadedFlags).stop, state::ReadOutcome::Stop::kNone);
    EXPECT_EQ(state::ProjectFileLines(loaded, loadedFlags), lines) << "saved back byte for byte";
    // k = 1000 V / 500 V: 3600 kvar and 3000 A saved come from 900 kvar and 1500 A.
    EXPECT_NEAR(loaded.compensation.takenReactivePower, 900, 1e-9);
    // Holds in both passes by different ways: 3000 / 2 after the compensation, and 1500 as stored
    // where the terminal voltage is 0 and gives no k.
    EXPECT_NEAR(loaded.compensation.takenCurrent, 1500, 1e-9);
    // The other design still lacks its terminal voltage, so there is nothing it could compute.
    if (!compensated) continue;
    // Computed again on the loaded design, the results are the saved ones.
    ASSERT_EQ(compensation::CompensationCalculation(loaded), CompensationStatus::kComputed);
    EXPECT_EQ(state::ProjectFileLines(loaded, loadedFlags), lines);
  }
}

// A stored text that names no side is no side: nothing is computed, and the
// text is kept and saved back as it was read.
TEST_F(CompensationStateTest, AnUnknownSideIsKeptAsRead) {
  auto& p = app::project;
  // The valid name without its accents; texts must match exactly to count as a side.
  p.compensation.compensationSide = "sekundarni";
  const state::ProjectState before = p;
  EXPECT_EQ(compensation::CompensationCalculation(p), CompensationStatus::kIncomplete);
  EXPECT_EQ(p.compensation.capacitorCount, before.compensation.capacitorCount);
  const std::vector<std::string> lines = state::ProjectFileLines(p, {});
  EXPECT_EQ(testing_support::LineNamed(lines, "compensationSide"), "sekundarni");
}

TEST(CapacitorCatalogueTest, RowsLieUnderTheHeader) {
  using compensation::CapacitorRowText;
  using compensation::kCapacitorCatalogue;
  // Catalogue indexes start at 0, so this is the fifth row. Values the catalogue does not give
  // stay blank and keep their width, so the tan δ still ends in its column.
  EXPECT_EQ(CapacitorRowText(kCapacitorCatalogue[4]),
            "ESWK-0.8-0.5  0.50   300   0.800       149.30                       0.004");
  EXPECT_EQ(CapacitorRowText(kCapacitorCatalogue[24]),
            "              0.83   120   0.600   200  64.00      0.25       2     0.004");
  EXPECT_EQ(CapacitorRowText(kCapacitorCatalogue[22]),
            "ESWK-0.5-10  10.00   650   0.500        41.40                       0.004");
  EXPECT_EQ(CapacitorRowText(kCapacitorCatalogue[62]),
            "              2.83    20   1.500    20   0.50      0.65      10     0.004");
  // The equal length keeps the columns in line for the whole catalogue. size() counts bytes, which
  // are also the cells as long as the rows hold plain ASCII.
  for (const auto& row : kCapacitorCatalogue) EXPECT_EQ(CapacitorRowText(row).size(), 73u) << row.type;
  const auto& row5 = kCapacitorCatalogue[4];
  // The entry keeps Hz and V; the row text above shows the same values as 0.50 kHz and 0.800 kV.
  EXPECT_EQ(row5.frequency, 500);
  EXPECT_EQ(row5.power, 300);
  EXPECT_EQ(row5.voltage, 800);
  EXPECT_EQ(row5.tanDelta, 0.004);
  // The tan δ belongs to the single row and is not one constant for the catalogue.
  EXPECT_EQ(kCapacitorCatalogue[1].tanDelta, 0.005);
}

}  // namespace
