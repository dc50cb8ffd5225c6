/*
 * Plays scripted keys into the electrical calculation screen for one steel furnace and checks the
 * form, the stored results and the menu item that opens next. The calculation mode decides the
 * first fields: losses and their share when the supply power is given, or the ratio of mean to
 * maximum power when a melting rate is asked for. Either way they lead to the design power, from
 * which the table of turns for three methods is filled, and the user then enters voltage, turns
 * and branches. A refused value keeps the cursor on its field, so the scripts type a wrong entry
 * followed by a good one and check where the good one landed.
 */
#include "electrical/electrical_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "app/record.h"
#include "tests/support/method_values.h"
#include "tests/support/screen_test.h"
#include "ui/main_menu.h"

namespace {

using app::project;
using testing_support::K;

// The mode is stored as text, including the leading space, and a text the screen does not know is
// reported as a wrong type of calculation.
constexpr const char* kMeltingMode = " Požadovaný tavicí výkon pece";

// The 1 kHz steel furnace of the method tests, at 500 V with 5 % drop.
class ElectricalScreen : public testing_support::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The furnace is filled in first and the values below then adjust it; 500 V less 5 % leaves
    // 475 V at the inductor.
    testing_support::SteelFurnace(project);
    project.input.drg = 0.004;
    project.input.supplyVoltage = 500;
    project.input.voltageDrop = 5;
    project.input.supplyPower = 500;
  }
  bool Run(std::string_view keys) { return ScreenTest::Run(electrical::ElectricalCalculationScreen, keys); }
};

TEST_F(ElectricalScreen, SupplyModeLossesTurnsAndBranches) {
  // These are leftovers from earlier steps. Going through the screen must put Kcu back to 0.8 and
  // clear both losses, or they would be carried into a new design.
  project.electrical.Kcu = 0.93;
  project.shield.shieldLosses = 7;
  project.shunts.shuntLosses = 8;
  ASSERT_TRUE(Run(R"(snap "10" Enter snap "25" Enter snap
                     "0" Enter "1.01" Enter "1" Enter Enter "6" Enter "3" Enter "2" Enter snap Esc snap)"));
  // The form of the mode and the empty table.
  EXPECT_NE(run().Line(0, 0).find(" Elektrické výpočty "), std::string::npos);
  EXPECT_EQ(At(0, 2, 4, 36), "Přídavné ztráty  (TOR,kondenzátory):");
  EXPECT_EQ(At(0, 2, 6, 30), "Podíl z výkonu zd[%]=     0.00");
  EXPECT_EQ(At(0, 2, 8, 21), "Pstř/Pmax (<1)   [-]=");
  EXPECT_EQ(At(0, 2, 10, 30), "Napětí zdroje    [V]=   500.00");
  EXPECT_EQ(At(0, 2, 11, 30), "Volba počtu závitů           0");
  EXPECT_EQ(At(0, 2, 12, 21), "Poč. par. větví (1/2)");
  EXPECT_EQ(At(0, 15, 15, 46), "   Metoda         počet závitů   výš.závitu[m]");
  EXPECT_EQ(At(0, 15, 19, 44), "Magnetických odporů                         ");
  // 10 % of 500 kW: 50 kW lost, 450 kW designed for, and the turns at once.
  EXPECT_EQ(At(1, 23, 7, 9), "    50.00");
  EXPECT_EQ(At(1, 15, 17, 44), "Vzduchové trafo.          6.095        0.098");
  EXPECT_EQ(At(1, 37, 18, 22), "    6.767        0.089");
  EXPECT_EQ(At(1, 37, 19, 22), "    6.178        0.097");
  // 25 kW: 5 %, 475 kW.
  EXPECT_EQ(At(2, 23, 6, 9), "     5.00");
  // Share and losses are tied both ways: 10 % of 500 kW gave 50 kW, and typing 25 kW turns the
  // share back into 5 %. The later entry wins.
  EXPECT_EQ(project.electrical.addLossShare, 5);
  EXPECT_EQ(project.electrical.addLosses, 25);
  EXPECT_EQ(project.electrical.designPower, 475);
  // Pstř/Pmax 0 and 1.01 and three branches kept the cursor where it was.
  EXPECT_EQ(project.electrical.pMeanToMax, 1);
  // If 0 or 1.01 had been accepted, the following number would have gone into the voltage field,
  // so an unchanged 500 shows that the cursor stayed.
  EXPECT_EQ(project.input.supplyVoltage, 500);
  EXPECT_EQ(project.conductor.turnCount, 6);
  EXPECT_EQ(project.conductor.parallelBranches, 2);
  EXPECT_EQ(project.electrical.Kcu, 0.8);
  EXPECT_EQ(project.shield.shieldLosses, 0);
  EXPECT_EQ(project.shunts.shuntLosses, 0);
  EXPECT_EQ(project.electrical.inductorVoltage, 475);
  EXPECT_TRUE(Enabled(9));
  EXPECT_EQ(At(4, 1, 1, 40), std::string(40, ' ')) << "left empty";
  EXPECT_EQ(Screen(4).find("Elektrické"), std::string::npos);
}

TEST_F(ElectricalScreen, MeltingRateModeFromTheMeanToMaximumPower) {
  project.input.calcMode = K(kMeltingMode);
  project.input.crucibleContent = 2;
  project.input.meltingRate = 1.6;
  project.losses.totalHeatLosses = 100;
  project.input.meltHeat = 1000;
  ASSERT_TRUE(Run(R"(snap "1.01" Enter "0.8" Enter snap Enter Enter "3" Enter "1" Enter Esc)"));
  EXPECT_EQ(At(0, 2, 4, 30), "Pstř/Pmax (<1)   [-]=     0.00");
  EXPECT_EQ(Screen(0).find("Podíl"), std::string::npos);
  EXPECT_EQ(project.electrical.pMeanToMax, 0.8);
  // The charge of 2 at a rate of 1.6 takes 1.25 h, and at full power 0.8 of that, 1 h.
  EXPECT_DOUBLE_EQ(project.electrical.fullPowerMeltTime, 1);
  // The melt heat of 1000 delivered in 1 h plus 100 of heat losses makes 1100.
  EXPECT_DOUBLE_EQ(project.electrical.designPower, 1100);
  EXPECT_EQ(At(1, 37, 17, 9), "    3.443") << "sqrt(450/1100) of the turns for 450 kW";
  EXPECT_EQ(project.conductor.parallelBranches, 1) << "three refused, the cursor stayed";
  EXPECT_EQ(project.electrical.pMeanToMax, 0.8);
  EXPECT_EQ(project.conductor.turnCount, 0);
  // Zero turns can be passed with Enter, but the next step stays closed even though the branches
  // are valid.
  EXPECT_FALSE(Enabled(9)) << "no turns chosen";
}

// Esc does not keep a refused value, and the conductor step does not open.
TEST_F(ElectricalScreen, RefusedBranchesLeftWithEscKeepTheConductorClosed) {
  project.input.calcMode = K(kMeltingMode);
  project.electrical.pMeanToMax = 1;
  // The two Enters pass the power ratio and the voltage; 6 turns are taken and 3 branches are
  // refused just before Esc.
  ASSERT_TRUE(Run(R"(Enter Enter "6" Enter "3" Enter Esc)"));
  EXPECT_EQ(project.conductor.turnCount, 6);
  EXPECT_EQ(project.conductor.parallelBranches, 0);
  // The item needs valid branches as well as turns, so 6 turns alone do not open it.
  EXPECT_FALSE(Enabled(9));
}

TEST_F(ElectricalScreen, EqualHeightsAreTheShorterHeight) {
  // Equal heights are the case that two strict comparisons would both miss, leaving lMin unset.
  project.dimensions.l2 = project.dimensions.l1;
  // With a design power already present the turns are computed as the screen opens, so Esc alone
  // is enough to get results.
  project.electrical.designPower = 450;
  ASSERT_TRUE(Run("Esc"));
  EXPECT_EQ(project.electrical.lMin, 0.75);
  EXPECT_NE(project.magnetic.turns, 0);
}

TEST_F(ElectricalScreen, OffsetChargeShowsOnlyTheAirTransformer) {
  project.dimensions.ods = 0.05;
  project.electrical.designPower = 450;
  ASSERT_TRUE(Run("snap Esc"));
  EXPECT_NE(At(0, 37, 17, 9), "         ");
  // The rows of the other two methods, names included, are blanked for an offset charge, while
  // their results are still stored.
  for (int row : {18, 19}) EXPECT_EQ(At(0, 15, row, 46), std::string(46, ' ')) << row;
  EXPECT_NE(project.introduced.turns, 0) << "the other methods are still computed";
}

TEST_F(ElectricalScreen, ValuesWithoutANumberAreMarked) {
  project.electrical.designPower = 450;
  project.input.supplyVoltage = 0;  // no voltage: no turns, no height of a turn
  project.input.drg = 0;            // no wall: no introduced or magnetic circuit
  ASSERT_TRUE(Run("snap Esc"));
  // Zero turns is a number and is printed, but the height of one turn would divide by it and
  // becomes a dash. In the rows below, the missing wall leaves the turns themselves without a
  // value.
  EXPECT_EQ(At(0, 37, 17, 22), "    0.000            -");
  EXPECT_EQ(At(0, 37, 18, 22), "        -            -");
  EXPECT_EQ(At(0, 37, 19, 22), "        -            -");
  EXPECT_EQ(Screen(0).find("nan"), std::string::npos);
  EXPECT_EQ(Screen(0).find("inf"), std::string::npos);
}

TEST_F(ElectricalScreen, ChartsOutOfRangeAndAnUnknownMode) {
  project.electrical.designPower = 450;
  project.dimensions.d1v = 1.5;  // d1v/d2 = 3.3
  // The 9 is a marker: it must survive, which shows that nothing is computed once the ratio
  // exceeds the charts' limit of 3.
  project.air.turns = 9;
  ASSERT_TRUE(Run("snap Enter snap Esc"));
  EXPECT_NE(Screen(0).find("Argumenty pro korekční součinitele Fr a Fx jsou mimo rozsah!"), std::string::npos);
  EXPECT_EQ(At(1, 37, 17, 9), "         ") << "no table of turns";
  EXPECT_EQ(project.air.turns, 9);

  project.input.calcMode = K("jiný");
  // The script needs no Esc: Enter closes the message and the screen ends without having opened
  // its form.
  ASSERT_TRUE(Run("snap Enter snap"));
  EXPECT_NE(Screen(0).find("Špatný typ výpočtu!"), std::string::npos);
  EXPECT_EQ(Screen(1).find("Napětí zdroje"), std::string::npos);
}

// Negative voltages and turns would give negative turns and windings.
TEST_F(ElectricalScreen, NegativeVoltageAndTurnsAreRefused) {
  project.electrical.addLossShare = 10;
  project.electrical.addLosses = 50;
  project.electrical.pMeanToMax = 1;
  // The minus typed after the digits makes the number negative. The refused voltage brings up a
  // message that takes an extra Enter to close, while the refused turns can be retyped at once.
  ASSERT_TRUE(Run(R"(Enter Enter Enter "5-" Enter snap Enter "400" Enter "8-" Enter "8" Enter Esc)"));
  EXPECT_NE(Screen(0).find("Napájecí napětí musí být kladné!"), std::string::npos);
  EXPECT_EQ(project.input.supplyVoltage, 400);
  EXPECT_EQ(project.conductor.turnCount, 8);
  EXPECT_EQ(project.conductor.parallelBranches, 0) << "the cursor stayed on the turns";
}

}  // namespace
