// The compensation screen and the page after it, headless over a finished
// electrical design.
#include "app/record.h"
#include "compensation/compensation_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/main_program.h"
#include "compensation/compensation.h"
#include "electrical/results.h"
#include "state/project_file.h"
#include "tests/support/method_values.h"
#include "tests/support/screen_test.h"
#include "tests/support/temp_directory.h"
#include "tests/support/project_lines.h"

namespace {

using app::project;
using testing_support::K;

// The method fields, then the transformer's: "ano" or "ne".
constexpr const char* kAirMethod = "F1 Enter Enter ";
// Opens the field's list, steps to the second row, takes it and confirms the field: the first
// Enter belongs to the list, the second to the form. The trailing space matters because the key
// scripts are joined by plain concatenation.
constexpr const char* kWithout = "F1 Down Enter Enter ";
// The same keys as kAirMethod. Both pick the first row, and the field under the cursor decides
// which list that is, so this has to follow a confirmed method.
constexpr const char* kWith = "F1 Enter Enter ";
// 450 kvar, 1 kV, 1 kHz, tg δ 0.004.
constexpr const char* kCapacitor = R"("450" Enter "1000" Enter "1000" Enter "0.004" Enter )";

// Ten turns of a 500 V inductor on a 1 kHz supply: by the air-transformer
// method 1610.39 A, 778.008 kvar, 187.469 kW net of the 20 kW heat losses,
// tan φ 3.75.
void ElectricalDesign(state::ProjectState& p) {
  // The supporting values go in first, and the three assignments below are laid over them. They
  // must stand before ComputeResults, which reads the same state.
  testing_support::SmallFurnaceMethods(p);
  p.electrical.inductorVoltage = 500;
  p.input.supplyFrequency = 1000;
  p.electrical.addLossShare = 2;
  // Results are computed from the state as it is here; a voltage or frequency changed afterwards
  // would leave the stored columns at the old values. The figures agree with one another: 207.469
  // kW at tan φ 3.75 is 778.008 kvar, together 805.196 kVA, which is 500 V times 1610.39 A.
  electrical::StoreResults(electrical::ComputeResults(p), p);
}

// Runs the two screens on the global project, which SetUp fills with the finished electrical
// design. The tests script keys, mark moments with "snap", and then compare screen cells as well
// as stored values, so that drawing and calculation are both covered. Snapshots count from 0
// within the latest run, which is why the page is found at 0 even after several runs.
class CompensationScreens : public testing_support::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Comes after the base set-up, so the design lies over whatever state that leaves, and a test
    // can still change single fields before it opens a screen.
    ElectricalDesign(project);
  }
  bool Compensate(const std::string& keys) { return Run(compensation::CompensationScreen, keys); }
  // Takes the snapshot as soon as the page is drawn and leaves with Enter. The page reads the
  // global project, so it shows the results of an earlier Compensate call or values set by hand.
  bool After() {
    return Run([] { compensation::AfterCompensationScreen(app::project); }, "snap Enter");
  }
  // Searches the whole snapshot, for messages whose place is not under test; texts with a fixed
  // place are compared through At.
  bool Shows(size_t snap, const char* text) const { return Screen(snap).find(text) != std::string::npos; }

  // A row of the page after compensation: its text from column 12, and its
  // value with what follows it, the number ending at column 61.
  struct PageRow {
    // An empty value marks a row of text alone. Otherwise the number ends at the first space, and
    // the rest, as in "0.89795  (ind)", is drawn behind column 61.
    std::string text, value;
  };
  template <size_t N>
  void ExpectRows(const PageRow (&rows)[N]) const {
    // Entry 0 lies on row 2 and the entries follow without gaps, so a row missing from the page or
    // added to it shifts those below and fails them too.
    for (size_t k = 0; k < N; ++k) {
      const int row = 2 + static_cast<int>(k);
      // The width is counted in characters, not bytes: the accented Czech letters take more than
      // one byte in UTF-8 but a single cell on the screen.
      EXPECT_EQ(At(0, 12, row, testing_support::Utf8Length(rows[k].text)), rows[k].text) << row;
      if (rows[k].value.empty()) continue;
      // The position of the first space is also the length of the number. For "0.89795  (ind)" it
      // is 7 of 14 bytes, so 12 + 14 - 7 = 19 cells are read from column 50; without a space just
      // the 12 cells of the number are.
      const size_t number = rows[k].value.find(' ');
      const std::string shown = At(0, 50, row, 12 + (number == std::string::npos ? 0 : rows[k].value.size() - number));
      // Right-aligns the number in its 12 cells: "0.89795" gets 5 spaces in front. std::min turns
      // npos, for no space found, into the full length. A number in a table may have at most 12
      // characters, since the subtraction is unsigned.
      const std::string expected = std::string(12 - std::min(number, rows[k].value.size()), ' ') + rows[k].value;
      EXPECT_EQ(shown, expected) << row;
    }
  }
};

// Takes three snapshots: on opening, on the load character once the power factor is typed, and
// after the last field. With "ne" chosen the form fills in the transformer's values itself: both
// voltages and the capacitors' voltage become the 500 V of the terminals, the efficiency 100 % and
// the side secondary.
TEST_F(CompensationScreens, WithoutTransformerTheSecondarySideAtTheTerminalVoltage) {
  ASSERT_TRUE(Compensate(std::string("snap ") + kAirMethod + kWithout + kCapacitor +
                         R"("0.95" Enter snap "l" Enter snap Esc)"));
  EXPECT_EQ(At(0, 15, 1, 6), "Metoda");
  EXPECT_EQ(At(0, 15, 3, 47), "Napětí na svorkách induktoru      [V]=  500.000");
  EXPECT_EQ(At(0, 15, 16, 38), "Účinik po kompenzaci              [-]=");
  EXPECT_EQ(At(0, 15, 17, 33), std::string(33, ' ')) << "cos φ 1 after a new project";
  EXPECT_EQ(project.compensation.methodName, K("Vzduchového transformátoru"));
  EXPECT_EQ(project.compensation.matchingTransformer, "ne");
  EXPECT_EQ(project.compensation.compensationSide, K("sekundární"));
  EXPECT_EQ(project.compensation.transformerPrimaryVoltage, 500);
  EXPECT_EQ(project.compensation.transformerSecondaryVoltage, 500);
  EXPECT_EQ(project.compensation.capacitorVoltage, 500);
  EXPECT_EQ(project.compensation.transformerEfficiency, 100);
  // Rows 5 to 9 belong to the transformer. They must be blank across the full width although the
  // values behind them are set.
  for (int row = 5; row <= 9; ++row) EXPECT_EQ(At(1, 12, row, 52), std::string(52, ' ')) << row;
  // The 0.95 typed just before brings this row out, because a power factor below 1 can be
  // inductive or capacitive.
  EXPECT_EQ(At(1, 15, 17, 30), "Charakter zatížení            ");
  EXPECT_EQ(project.compensation.loadCharacter, "L");
  EXPECT_EQ(At(2, 46, 17, 1), "L");
  // 207.469 kW at tan φ 3.75 brought to 0.95 with 112.5 kvar capacitors.
  EXPECT_NEAR(project.compensation.requiredCompPower, 709.816576, 1e-6);
  // At 500 V a capacitor rated for 1000 V gives a quarter of its 450 kvar, hence 112.5. The need
  // of 709.817 / 112.5 = 6.31 rounds to 6, and their 675 kvar fall short of it, so the power
  // factor reached is 0.898 and not the 0.95 asked for.
  EXPECT_EQ(project.compensation.capacitorCount, 6);
  EXPECT_NEAR(project.compensation.cosPhiCompensated, 0.897947, 1e-6);
  EXPECT_EQ(project.compensation.transformerLosses, 0);
  // Item 12 leads to the page after compensation and is enabled once the calculation has
  // succeeded.
  EXPECT_TRUE(Enabled(12));
  EXPECT_EQ(run().beeps(), 1) << "Enter on the last field";
}

TEST_F(CompensationScreens, ChangingToNoTransformerBlanksItsTextsAndFields) {
  // Fills in a transformer first, then goes back from the secondary voltage to the choice with Up
  // Up and changes it. The second snapshot must show nothing left of the texts and numbers in the
  // first.
  ASSERT_TRUE(Compensate(std::string(kAirMethod) + kWith + R"("6000" Enter "1000" Up Up snap )" + kWithout +
                         "snap Esc"));
  EXPECT_EQ(At(0, 12, 5, 41), "Konstanty přizpůsobovacího transformátoru");
  EXPECT_EQ(At(0, 53, 7, 9), " 1000.000");
  for (int row = 5; row <= 9; ++row) EXPECT_EQ(At(1, 12, row, 52), std::string(52, ' ')) << row;
  // The 1000 V typed before give way to the terminal voltage; kept, they would scale the method's
  // values by a transformer that is no longer there.
  EXPECT_EQ(project.compensation.transformerSecondaryVoltage, 500);
}

TEST_F(CompensationScreens, PowerFactorOneHidesTheLoadCharacter) {
  // Set before the screen opens so that the first snapshot shows the row with its C; the new
  // project's power factor of 1 would leave nothing to hide.
  project.compensation.cosPhiRequired = 0.9;
  project.compensation.loadCharacter = "C";
  ASSERT_TRUE(Compensate(std::string("snap ") + kAirMethod + kWithout + kCapacitor + R"("1" Enter snap Esc)"));
  EXPECT_EQ(At(0, 15, 17, 30), "Charakter zatížení            ");
  EXPECT_EQ(At(0, 46, 17, 1), "C");
  EXPECT_EQ(At(1, 15, 17, 33), std::string(33, ' '));
  // The stored character changes along with the hidden row, so the C from before cannot pull the
  // target to the capacitive side.
  EXPECT_EQ(project.compensation.loadCharacter, "1");
  EXPECT_EQ(project.compensation.targetTanPhi, 0);
  EXPECT_EQ(project.compensation.targetPhi, 0);
  // The whole 778 kvar, to the nearest capacitor: 7 of 112.5.
  EXPECT_EQ(project.compensation.capacitorCount, 7);
}

TEST_F(CompensationScreens, CapacitorRatingsBelowTheSupplyAreRefused) {
  // Rated exactly at the 500 V the capacitors see: accepted. 500 Hz on the
  // 1 kHz supply: refused, and the cursor stays until 1000 is typed.
  ASSERT_TRUE(Compensate(std::string(kAirMethod) + kWithout +
                         R"("450" Enter "499" Enter snap Enter "500" Enter "500" Enter snap Enter "1000" Enter Esc)"));
  // The Enter after each snap closes the message. 499 is one volt under what the capacitors see,
  // and the 500 typed next lands in the same field.
  EXPECT_TRUE(Shows(0, "Příliš nízké jmenovité napětí kondenzátoru"));
  EXPECT_TRUE(Shows(1, "Příliš nízký jmenovitý kmitočet kondenzátoru"));
  // The second snapshot must carry the frequency message alone, with the first one cleared from
  // the screen.
  EXPECT_FALSE(Shows(1, "nízké jmenovité napětí"));
  EXPECT_EQ(project.compensation.capacitorRatedVoltage, 500);
  EXPECT_EQ(project.compensation.capacitorRatedFrequency, 1000);
  EXPECT_EQ(run().beeps(), 2);
}

TEST_F(CompensationScreens, TransformerEfficiencyOfOneHundredIsRefused) {
  // 100 and 0 are both refused for a transformer, although the program itself stores 100 when
  // there is none. The cursor stays on the field after each refusal, so 97 replaces them.
  ASSERT_TRUE(Compensate(std::string(kAirMethod) + kWith +
                         R"(snap "6000" Enter "1000" Enter "100" Enter "0" Enter "97" Enter snap Esc)"));
  EXPECT_EQ(At(0, 12, 5, 41), "Konstanty přizpůsobovacího transformátoru");
  EXPECT_EQ(At(0, 15, 8, 38), "Účinnost                          [%]=");
  EXPECT_EQ(At(0, 15, 9, 21), "Kompenzace na straně ");
  EXPECT_EQ(project.compensation.transformerEfficiency, 97);
  EXPECT_EQ(run().beeps(), 2);
  EXPECT_EQ(project.compensation.compensationSide, "") << "the cursor went on to the side";
}

// The voltage at the capacitors is the voltage of their side, whichever of
// the two was typed last.
TEST_F(CompensationScreens, CapacitorVoltageFollowsTheVoltageOfItsSide) {
  // Once the side is confirmed the cursor stands on the rated power; three Up steps pass the side
  // and the efficiency and reach the secondary voltage. The 800 is left with Esc instead of Enter
  // and must count all the same.
  ASSERT_TRUE(Compensate(std::string(kAirMethod) + kWith +
                         R"("6000" Enter "1000" Enter "97" Enter F1 Down Enter Enter Up Up Up "800" Esc)"));
  EXPECT_EQ(project.compensation.compensationSide, K("sekundární"));
  EXPECT_EQ(project.compensation.capacitorVoltage, 800);
  // Goes on from the state of the first run. 5500 is typed while the side is still secondary, then
  // the side becomes primary, and four Up steps lead back to the primary voltage, where 6300 must
  // reach the capacitors too.
  ASSERT_TRUE(Compensate(R"(Enter Enter "5500" Enter Enter Enter F1 Enter Enter Up Up Up Up "6300" Esc)"));
  EXPECT_EQ(project.compensation.compensationSide, K("primární"));
  EXPECT_EQ(project.compensation.capacitorVoltage, 6300);
}

TEST_F(CompensationScreens, CatalogueRowFiveAndItsFrequency) {
  // F2 opens the catalogue from the rated power, Down*4 goes from the first row to the fifth, and
  // Enter copies that row into the capacitor fields. The snapshots show the list on opening, the
  // fifth row, the message after the choice, and the form with the message closed.
  ASSERT_TRUE(Compensate(std::string(kAirMethod) + kWithout + "F2 snap Down*4 snap Enter snap Enter snap Esc"));
  ExpectFrame(0, 1, 15, 77, "   Typ      f[kHz] Q[kvar] U[kV]  I[A]  C[uF] dov.U[kV] pro f[kHz] tgδ [-]");
  EXPECT_NE(Screen(0).find("      0.05    10   0.230       602.00                       0.004"), std::string::npos);
  EXPECT_NE(Screen(1).find("ESWK-0.8-0.5  0.50   300   0.800       149.30                       0.004"),
            std::string::npos);
  // Each number ends under the end of its head.
  auto end = [&](int line, const std::string& text) {
    // Counts characters up to the end of the text, so that multi-byte characters before it do not
    // shift the column. 0 stands for a text not found.
    const std::string cells = run().Line(1, line);
    const size_t at = cells.find(text);
    return at == std::string::npos ? 0 : testing_support::Utf8Length(cells.substr(0, at + text.size()));
  };
  EXPECT_EQ(end(15, "f[kHz]"), end(20, "0.50"));
  EXPECT_EQ(end(15, "U[kV]"), end(20, "0.800"));
  EXPECT_EQ(end(15, "C[uF]"), end(20, "149.30"));
  // The list shows kHz and kV while the state keeps Hz and V: 0.50 becomes 500 and 0.800 becomes
  // 800.
  EXPECT_EQ(project.compensation.capacitorRatedFrequency, 500);
  EXPECT_EQ(project.compensation.capacitorRatedPower, 300);
  EXPECT_EQ(project.compensation.capacitorRatedVoltage, 800);
  EXPECT_EQ(project.compensation.capacitorTanDelta, 0.004);
  // The 1 kHz supply is too fast for it, and the fields show it.
  EXPECT_TRUE(Shows(2, "Příliš nízký jmenovitý kmitočet kondenzátoru"));
  EXPECT_FALSE(Shows(3, "Příliš nízký"));
  EXPECT_EQ(At(3, 53, 13, 9), "  800.000");
  EXPECT_EQ(At(3, 53, 15, 9), "    0.004");
}

TEST_F(CompensationScreens, PowerFactorStillZeroIsToldOnceOnOpening) {
  // Put in by hand, since a new project starts with a power factor of 1.
  project.compensation.cosPhiRequired = 0;
  ASSERT_TRUE(Compensate("snap Enter snap Esc"));
  EXPECT_TRUE(Shows(0, "Účiník po kompenzaci musí být >0 a <=1 !"));
  EXPECT_FALSE(Shows(1, "Účiník po kompenzaci musí být"));
  EXPECT_EQ(At(1, 53, 6, 9), std::string(9, ' ')) << "an empty transformer choice shows nothing";
  EXPECT_EQ(At(1, 46, 17, 1), " ");
  // Without a power factor the calculation cannot complete, so the page after compensation stays
  // disabled.
  EXPECT_FALSE(Enabled(12));
}

TEST_F(CompensationScreens, LoadCharacterOfSmallLettersAndAnyOther) {
  project.compensation.cosPhiRequired = 0.95;
  // The first Enter keeps 0.95 and moves on to the load character. The refused "x" sends the
  // cursor back one field, so 0.9 goes into the power factor and "c" is the second try at the
  // character.
  ASSERT_TRUE(Compensate(std::string(kAirMethod) + kWithout + kCapacitor +
                         R"(Enter "x" Enter "0.9" Enter "c" Enter snap Esc)"));
  EXPECT_EQ(project.compensation.cosPhiRequired, 0.9) << "x sent the cursor back to the power factor";
  EXPECT_EQ(project.compensation.loadCharacter, "C");
  EXPECT_EQ(At(0, 46, 17, 1), "C");
  EXPECT_EQ(run().beeps(), 2) << "x refused, then Enter on the last field";
  // A capacitive target has the opposite sign, so its tan φ is added and the bank has to give more
  // than the inductor takes; an inductive 0.95 needs 6 of the same capacitors.
  EXPECT_EQ(project.compensation.capacitorCount, 8);  // 207.469 kW · (3.75 + 0.4843) / 112.5 = 7.81
}

// The chosen method's column is what the compensation takes over; with an
// axial offset only the air-transformer method can be chosen.
TEST_F(CompensationScreens, MethodListTakesOverTheChosenColumn) {
  struct Case {
    int downs;
    double ods;
    const char* name;
    electrical::Method method;
  };
  // The last two cases press the same keys. Three steps reach the mean values while ods is 0, but
  // with 0.05 the cursor ends on the air-transformer method.
  const Case cases[] = {
      {1, 0, "Vnesených odporů", electrical::Method::kIntroducedResistance},
      {3, 0, "Střední hodnoty", electrical::Method::kMean},
      {3, 0.05, "Vzduchového transformátoru", electrical::Method::kAirTransformer},
  };
  for (const Case& c : cases) {
    project.dimensions.ods = c.ods;
    // Cleared so that a name left by the case before cannot pass for the choice made in this one.
    project.compensation.methodName.clear();
    ASSERT_TRUE(Compensate("F1 Down*" + std::to_string(c.downs) + " Enter Enter Esc"));
    const state::ResultColumn& column = electrical::StoredColumn(project, c.method);
    EXPECT_EQ(project.compensation.methodName, K(c.name));
    // Compared exactly, because the values are copies of the column: no transformer has been
    // chosen yet, so nothing has scaled them.
    EXPECT_EQ(project.compensation.methodCurrent, column.current) << c.name;
    EXPECT_EQ(project.compensation.methodReactivePower, column.reactivePower) << c.name;
    EXPECT_EQ(project.compensation.methodCosPhi, column.cosPhiResult) << c.name;
  }
  // Stands after the loop and so checks the last case, the air-transformer method, whose tan φ is
  // a quotient of two stored values and not an entry of the column.
  EXPECT_EQ(project.compensation.methodTanPhi, project.air.x / project.air.rResult);
}

TEST_F(CompensationScreens, UnknownMethodStaysOnItsField) {
  // The second name is a near miss, without the accent and without its second word; neither is
  // accepted as a method, and each Enter on them beeps.
  ASSERT_TRUE(Compensate(R"("Trafo" Enter "Vzduchoveho" Enter snap Esc)"));
  EXPECT_EQ(run().beeps(), 2);
  // A refused name takes over no column, so the current is still that of a project without a
  // method.
  EXPECT_EQ(project.compensation.methodCurrent, 0);
  EXPECT_EQ(At(0, 22, 1, 11), "Vzduchoveho");
}

// ---- Parameters after compensation ----

TEST_F(CompensationScreens, PageWithoutTransformerStartsOnRowTwo) {
  ASSERT_TRUE(Compensate(std::string(kAirMethod) + kWithout + kCapacitor + R"("0.95" Enter "l" Enter Esc)"));
  ASSERT_TRUE(After());
  // The powers build up from the furnace outwards: 207.469 kW and 675 · 0.004 = 2.7 kW of
  // capacitor losses make 210.169 kW; divided by 0.98 for the additional losses they are 214.458
  // kW, and by 0.9 for the supply 238.287 kW. The currents follow from 0.5 kV: 234.055 / 0.5 =
  // 468.110 A and 675 / 0.5 = 1350 A.
  const PageRow rows[] = {
      {"Účiník po kompenzaci             [-]=", "0.89795  (ind)"},
      {"Výkon P odebíraný ze sítě       [kW]=", "238.287"},
      {"Výkon P odebíraný ze zdroje     [kW]=", "214.458"},
      {"Výkon P dodávaný do pece        [kW]=", "210.169"},
      {"Výkon Q dodávaný do pece      [kvar]=", "103.008"},
      {"Výkon S dodávaný do pece       [kVA]=", "234.055"},
      {"Napětí na svorkách induktoru     [V]=", "500.000"},
      {"Proud odebíraný ze zdroje        [A]=", "468.110"},
      {"Proud kondenzátorové baterie     [A]=", "1350.000"},
      {"Proud induktoru                  [A]=", "1610.392"},
      {"Výkon Q kond. baterie         [kvar]=", "675.000"},
      {"Jm. výkon kond. baterie       [kvar]=", "2700.000"},
      {"Počet kondenzátorů v baterii     [-]=", "6.000"},
  };
  ExpectRows(rows);
  // The 13 rows fill rows 2 to 14, so the next one must be blank.
  EXPECT_EQ(At(0, 12, 15, 40), std::string(40, ' '));
  EXPECT_NE(run().Line(0, 0).find(" Parametry pece po kompenzaci "), std::string::npos);
}

TEST_F(CompensationScreens, PageWithTransformerNamesItAndItsSide) {
  // The same keys serve two lists: after the efficiency they pick the secondary side, after the
  // power factor the capacitive load character.
  ASSERT_TRUE(Compensate(std::string(kAirMethod) + kWith + R"("6000" Enter "1000" Enter "97" Enter F1 Down Enter Enter )" +
                         kCapacitor + R"("0.9" Enter F1 Down Enter Enter Esc)"));
  ASSERT_TRUE(After());
  // The secondary voltage is twice the terminal voltage, so the inductor takes 187.469 · 4 + 20 =
  // 769.876 kW and 3112.033 kvar. Seven capacitors at their full rating give 3150 kvar, 37.967 too
  // many, hence "(kap)". With 12.6 kW of capacitor losses and 97 % efficiency the primary takes
  // 782.476 / 0.97 = 806.676 kW.
  const PageRow rows[] = {
      {"Pec je napájena přez přizpůsobovací trnsformátor", ""},
      {"Kompenzace na sekundární straně", ""},
      {"Účiník po kompenzaci             [-]=", "0.99882  (kap)"},
      {"Výkon P odebíraný ze sítě       [kW]=", "914.598"},
      {"Výkon P odebíraný ze zdroje     [kW]=", "823.139"},
      {"Výkon P na prim. straně trafa   [kW]=", "806.676"},
      {"Výkon Q na prim. straně trafa [kvar]=", "37.967"},
      {"Výkon S na prim. straně trafa  [kVA]=", "807.569"},
      {"Primární napětí                  [V]=", "6000.000"},
      {"Napětí na svorkách induktoru     [V]=", "1000.000"},
      {"Proud odebíraný ze zdroje        [A]=", "134.595"},
      {"Proud na sekundární straně trafa [A]=", "783.396"},
      {"Proud kondenzátorové baterie     [A]=", "3150.000"},
      {"Proud induktoru                  [A]=", "3220.783"},
      {"Výkon Q kond. baterie         [kvar]=", "3150.000"},
      {"Jm. výkon kond. baterie       [kvar]=", "3150.000"},
      {"Počet kondenzátorů v baterii     [-]=", "7.000"},
  };
  ExpectRows(rows);
}

// Values the checks let through without a divisor show a mark; a negative
// bank is said in words.
TEST_F(CompensationScreens, PageMarksMissingValuesAndANegativeBank) {
  // The compensation screen does not run here. The page gets a state set by hand in which several
  // quotients have a zero divisor.
  project.compensation.matchingTransformer = "ne";
  project.compensation.compensationSide = K("sekundární");
  project.compensation.loadCharacter = "L";
  project.compensation.capacitorRatedPower = 450;
  project.input.supplyEfficiency = 0;
  project.compensation.requiredCompPower = -780;
  project.compensation.capacitorCount = -1;
  ASSERT_TRUE(After());
  const std::string screen = Screen(0);
  // Searches the whole page, so a bad quotient in a row not named below is caught as well.
  EXPECT_EQ(screen.find("nan"), std::string::npos);
  EXPECT_EQ(screen.find("inf"), std::string::npos);
  EXPECT_EQ(At(0, 50, 2, 12), "           -") << "no apparent power: no power factor";
  EXPECT_EQ(At(0, 50, 3, 12), "           -") << "no supply efficiency";
  EXPECT_EQ(At(0, 50, 10, 12), "           -") << "no capacitor voltage";
  EXPECT_EQ(At(0, 50, 14, 12), "           -") << "no capacitor power at the supply frequency";
  EXPECT_NE(screen.find("Potřebný výkon baterie je záporný: účiník pece je vyšší než požadovaný"), std::string::npos);
}

// A bank that falls short of the power factor asked for, and a method that
// asks more than the supply gives, are told under the page; a sound one is not.
TEST_F(CompensationScreens, PageTellsABankShortOfItsPowerFactorAndAMethodAboveTheSupply) {
  const char* shortBank = "Upozornění: celé kondenzátory nedosahují požadovaného účiníku";
  const char* aboveSupply = "Upozornění: činný výkon metody je větší než výkon zdroje";
  struct Case {
    double compensated, required, methodPower;
    bool shortOfIt, above;
  };
  // One sound case and two with a single flaw, so that each warning is tested apart from the
  // other. Equal power factors, 0.95 against 0.95, do not count as short.
  for (const Case& c : {Case{0.95, 0.95, 100, false, false}, Case{0.898, 0.95, 100, true, false},
                        Case{0.95, 0.95, 1e6, false, true}}) {
    SCOPED_TRACE(c.compensated);
    project.compensation.cosPhiCompensated = c.compensated;
    project.compensation.cosPhiRequired = c.required;
    project.compensation.methodActivePower = c.methodPower;
    project.input.supplyPower = 500;
    // Equal voltages have a ratio of 1, so the method's power needs no scaling before it is
    // compared with the supply's 500.
    project.compensation.transformerSecondaryVoltage = project.compensation.inductorTerminalVoltage = 800;
    ASSERT_TRUE(After());
    EXPECT_EQ(Shows(0, shortBank), c.shortOfIt) << Screen(0);
    EXPECT_EQ(Shows(0, aboveSupply), c.above);
  }
}

// ---- Saved ----

struct Saved {
  // Kept in two forms: the lines for looking up single values, the raw bytes for comparing whole
  // files.
  std::vector<std::string> lines;
  std::string bytes;
};

class CompensationSaved : public CompensationScreens {
 protected:
  Saved Save(const char* name) {
    state::MenuFlags flags{};
    // The file also stores which menu items are enabled, so the live menu is copied first; with
    // empty flags item 12 would be saved as disabled whatever the compensation did.
    for (size_t k = 0; k < flags.size(); ++k) flags[k] = ui::mainMenu->items[k].enabled;
    EXPECT_TRUE(state::SaveProjectFile(name, project, flags));
    return {state::ReadProjectFile(name).lines, testing_support::TempDirectory::Read(std::string(name) + ".par")};
  }
  // Formats an expected value with the program's own writer, so a saved line can be compared as
  // text, without a tolerance.
  static std::string Real(double value) { return state::FormatFileReal(value); }
  testing_support::TempDirectory dir_;
};

// Each way to compensate, saved; opened again and its method confirmed
// again, it saves the same file.
TEST_F(CompensationSaved, EveryValueOnItsLineAndTheSameFileTwice) {
  struct Case {
    const char* name;
    // Goes on from the confirmed method to the last field. The texts and the first seven numbers
    // below are inputs or values filled in from them, the last six are results.
    std::string keys;
    const char *transformer, *side, *load;
    double u1, u2, efficiency, uc, cosPhi, ratedPower, ratedVoltage;
    double count, required, residual, cosPhiCompensated, networkPower, supplyCurrent;
  };
  // In PRIM the bank sits on the 6000 V side, where 289.955 / 0.98 = 295.873 kW need 1023.083
  // kvar. A 300 kvar capacitor rated 6600 V gives 300 · (6000 / 6600)² = 247.934 kvar there, so
  // 4.13 rounds to 4, and 1120.332 - 991.736 leaves 128.596 kvar.
  const Case cases[] = {
      {"NONE", std::string(kWithout) + kCapacitor + R"("0.95" Enter "l" Enter)", "ne", "sekundární", "L", 500, 500,
       100, 500, 0.95, 450, 1000, 6, 709.816576, 103.008299, 0.897947, 238.286712, 468.109678},
      {"SEC",
       std::string(kWith) + R"("6000" Enter "1000" Enter "97" Enter F1 Down Enter Enter )" + kCapacitor +
           R"("0.9" Enter F1 Down Enter Enter)",
       "ano", "sekundární", "C", 6000, 1000, 97, 1000, 0.9, 450, 1000, 7, 3259.900927, 37.966805, 0.998825,
       914.598404, 134.594794},
      {"PRIM",
       std::string(kWith) + R"("6000" Enter "600" Enter "98" Enter F1 Enter Enter )" +
           R"("300" Enter "6600" Enter "1000" Enter "0.004" Enter "0.95" Enter "l" Enter)",
       "ano", "primární", "L", 6000, 600, 98, 6000, 0.95, 300, 6600, 4, 1023.083316, 128.596413, 0.919041,
       339.954174, 54.375447},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty record, then constants, new project and design in that order.
    // Without the reset a value from the case before could hide one that was not set.
    app::project = {};
    app::InitConstants();
    app::NewProject();
    ElectricalDesign(project);
    ASSERT_TRUE(Compensate(std::string(kAirMethod) + c.keys + " Esc"));
    const Saved first = Save(c.name);
    const std::vector<std::string>& line = first.lines;
    ASSERT_EQ(line.size(), 477u);
    auto at = [&](std::string_view name) { return testing_support::LineNamed(line, name); };
    auto near = [&](std::string_view name, double value, double tolerance) {
      EXPECT_NEAR(*state::ParseFileReal(at(name)), value, tolerance) << name;
    };
    EXPECT_EQ(at("mainMenu[12]"), "1") << "item 12 enabled";
    EXPECT_EQ(at("methodName"), K("Vzduchového transformátoru"));
    EXPECT_EQ(at("matchingTransformer"), c.transformer);
    EXPECT_EQ(at("compensationSide"), K(c.side));
    EXPECT_EQ(at("loadCharacter"), c.load);
    EXPECT_EQ(at("inductorTerminalVoltage"), Real(500));
    EXPECT_EQ(at("transformerPrimaryVoltage"), Real(c.u1));
    EXPECT_EQ(at("transformerSecondaryVoltage"), Real(c.u2));
    EXPECT_EQ(at("transformerEfficiency"), Real(c.efficiency));
    EXPECT_EQ(at("capacitorRatedPower"), Real(c.ratedPower));
    EXPECT_EQ(at("capacitorRatedVoltage"), Real(c.ratedVoltage));
    EXPECT_EQ(at("capacitorRatedFrequency"), Real(1000));
    EXPECT_EQ(at("capacitorTanDelta"), Real(0.004));
    EXPECT_EQ(at("cosPhiRequired"), Real(c.cosPhi));
    // Carries the method's values from 500 V to the secondary voltage: 1 for NONE, 2 for SEC, 1.2
    // for PRIM. The current grows with k, the reactive power with k².
    const double k = c.u2 / 500;
    // The active power is saved as the method gave it; its scaling shows in inductorPower.
    near("methodActivePower", 187.46887966804968, 1e-9);
    near("methodReactivePower", 778.0082987551864 * k * k, 1e-9);
    near("methodCurrent", 1610.3915660020768 * k, 1e-9);
    near("methodCosPhi", 0.25766265056033233, 1e-12);
    near("methodTanPhi", 3.75, 1e-12);
    EXPECT_EQ(at("capacitorVoltage"), Real(c.uc));
    // The 20 kW of heat losses are added after the scaling: for PRIM 187.469 · 1.44 + 20 = 289.955
    // kW.
    near("inductorPower", 187.46887966804968 * k * k + 20, 1e-9);
    near("requiredCompPower", c.required, 1e-6);
    near("targetTanPhi", compensation::TargetAngleOf(c.cosPhi).tanPhi, 1e-12);
    EXPECT_EQ(at("capacitorCount"), Real(c.count));
    near("residualReactivePower", c.residual, 1e-6);
    near("cosPhiCompensated", c.cosPhiCompensated, 1e-6);
    near("supplyCurrent", c.supplyCurrent, 1e-6);
    near("networkActivePower", c.networkPower, 1e-6);
    near("targetPhi", std::acos(c.cosPhi), 1e-12);

    // Enter confirms the method, which takes its column over again. If the calculation scaled its
    // own earlier output, the current would grow by k a second time and the bytes would differ.
    ASSERT_TRUE(Compensate("Enter Esc"));
    EXPECT_EQ(Save("AGAIN").bytes, first.bytes);

    // Loaded over another design, opened and left: the same values again,
    // to the 15 digits the file keeps of the values it was computed from.
    state::ProjectState other;
    ElectricalDesign(other);
    // Wrong on purpose: the load has to replace these with values derived from the file, and a 1
    // or 2 left standing would spoil the results computed next.
    other.compensation.takenReactivePower = 1;
    other.compensation.takenCurrent = 2;
    app::project = other;
    state::MenuFlags flags{};
    state::ReadProjectLines(first.lines, project, flags);
    ASSERT_TRUE(Compensate("Esc"));
    const std::vector<std::string> loaded = Save("LOADED").lines;
    // Every line but the flags; the texts and whole numbers exactly.
    for (int n = 20; n <= 477; ++n) {
      const std::string name = testing_support::NameOfLine(n);
      const std::string& was = at(name);
      const std::string& is = testing_support::LineNamed(loaded, name);
      const auto a = state::ParseFileReal(was), b = state::ParseFileReal(is);
      // Up to shuntCount the lines must agree as text, and so must later ones that do not parse as
      // numbers. The rest may differ by 1e-13 of their value; a saved 0 therefore has no tolerance
      // and must stay 0.
      if (n <= testing_support::FileLineOf("shuntCount") || !a || !b)
        EXPECT_EQ(is, was) << name;
      else
        EXPECT_NEAR(*b, *a, 1e-13 * std::fabs(*a)) << name;
    }
  }
}

// From the title screen through the real main menu: a saved electrical
// design opened, compensated, its page shown and saved again.
TEST(CompensationProgramTest, FromTheMainMenuToTheSavedFile) {
  testing_support::TempDirectory dir;
  state::ProjectState design;
  ElectricalDesign(design);
  // With 1 asked for there is no load character to enter, so the script can confirm the power
  // factor and leave.
  design.compensation.cosPhiRequired = 1;
  state::MenuFlags flags{};
  // Items count from 1, flags from 0. Items 12 to 14 stay off, so the script reaches the page in
  // item 12 through the compensation enabling it during the run.
  for (int item : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 17, 18, 19}) flags[static_cast<size_t>(item - 1)] = true;
  ASSERT_TRUE(state::SaveProjectFile("PEC", design, flags));

  // The first Enter passes the title screen, Down*10 goes from item 1 to the compensation in item
  // 11, and one more Down after Esc reaches its page. The remaining keys save the project as OUT
  // and end the program.
  testing_support::HeadlessRun run(std::string("Enter Down*10 Enter ") + kAirMethod + kWithout + kCapacitor +
                                   R"(Enter Esc Down Enter snap Enter Down*4 Enter "OUT" Enter Esc "a")");
  int code = -1;
  run.Run([&] { code = app::RunProgram(platform::Adapter::Vga, "PEC"); });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(run.snapshots().size(), 1u);
  EXPECT_NE(run.Line(0, 0).find(" Parametry pece po kompenzaci "), std::string::npos);
  EXPECT_EQ(testing_support::Cells(run.Line(0, 15), 13, 50), "Počet kondenzátorů v baterii     [-]=        7.000");

  const std::vector<std::string> lines = state::ReadProjectFile("OUT").lines;
  EXPECT_EQ(testing_support::LineNamed(lines, "mainMenu[12]"), "1") << "item 12 saved enabled";
  EXPECT_EQ(testing_support::LineNamed(lines, "matchingTransformer"), "ne");
  EXPECT_EQ(testing_support::LineNamed(lines, "capacitorCount"), state::FormatFileReal(7));
  EXPECT_EQ(testing_support::LineNamed(lines, "cosPhiRequired"), state::FormatFileReal(1));
  // This test has no fixture of its own, so it leaves an empty project to the tests that follow.
  app::project = {};
}

}  // namespace
