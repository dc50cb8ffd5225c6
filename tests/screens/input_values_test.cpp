#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "app/record.h"
#include "input/calculations.h"
#include "input/input_values_screen.h"
#include "state/project_file.h"
#include "state/project_state.h"
#include "tests/support/headless.h"
#include "tests/support/screen_test.h"
#include "tests/support/project_lines.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {

using input::Float6;
using app::project;
using testing_support::Cells;
using testing_support::HeadlessRun;

using testing_support::K;

class InputValuesScreenTest : public testing_support::ScreenTest {
 protected:
  // Runs the screen on the keys; true when it was left with Esc. A snap
  // after the Esc shows the screen as left.
  bool Run(std::string_view keys) { return ScreenTest::Run(input::InputValues, keys); }
  static size_t Length(std::string_view utf8) { return testing_support::Utf8Length(utf8); }
  // A window's frame: the title on its top line, and its four corners.
  void ExpectWindow(size_t snap, int x1, int y1, int x2, int y2, const char* title) {
    ExpectFrame(snap, x1, y1, x2, title);
    const std::string bottom = Cells(run().Line(snap, y2), static_cast<size_t>(x1), static_cast<size_t>(x2 - x1 + 1));
    EXPECT_EQ(Cells(bottom, 0, 1), "└") << bottom;
    EXPECT_EQ(Cells(bottom, static_cast<size_t>(x2 - x1), 1), "┘") << bottom;
  }
};

// The keys that fill a design of 2 t of steel from a new project, the mode
// being chosen first; the cursor ends on the optimal wall thickness.
constexpr const char* kSteelCharge = R"(
  Enter                  # content, left for later
  F1 Down Enter Enter    # Ocel
  Up Up "2" Enter Enter  # content, now that the density is known
  Enter Enter Enter Enter  # tk, density, conductivity, enthalpy
  "5" Enter "1500" Enter "0.05" Enter)";

// Frequency, voltage and drop, from field 14.
constexpr const char* kSupply = R"( "1000" Enter "800" Enter "5" Enter)";
// Construction type and conductor, from field 20; the cursor ends on the
// last field.
constexpr const char* kConductor = R"(
  F1 Enter Enter         # Otevřená
  Enter Enter            # conductor, optimal wall
  F1 Down*4 Enter)";  // 0.0030 m

// The project file the state and the main menu would be saved as.
std::vector<std::string> FileLines() {
  state::MenuFlags flags{};
  for (int item = 1; item <= 19; ++item)
    flags[static_cast<size_t>(item - 1)] = ui::mainMenu->items[static_cast<size_t>(item - 1)].enabled;
  return state::ProjectFileLines(project, flags);
}
// The line that holds a saved name.
std::string FileLine(std::string_view name) {
  const std::vector<std::string> lines = FileLines();
  return testing_support::LineNamed(lines, name);
}

// The names of the lines that differ.
std::vector<std::string> ChangedLines(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  std::vector<std::string> changed;
  for (size_t k = 0; k < std::min(before.size(), after.size()); ++k)
    if (before[k] != after[k]) changed.push_back(testing_support::NameOfLine(static_cast<int>(k) + 1));
  return changed;
}

TEST_F(InputValuesScreenTest, NewProjectOpenedAndLeft) {
  const std::vector<std::string> before = FileLines();
  ASSERT_TRUE(Run("snap Esc snap"));
  EXPECT_EQ(ChangedLines(before, FileLines()), std::vector<std::string>{"conductorConductivity"}) << "only the conductor's conductivity";
  // Title, the texts that are always written, none of the conditional ones.
  EXPECT_NE(run().Line(0, 0).find(" Zadání vstupních hodnot "), std::string::npos);
  const std::vector<std::tuple<int, int, const char*>> texts = {
      {1, 1, "Způsob výpočtu:"},
      {1, 3, "Vsázka:"},
      {3, 4, "Celkový obsah       [t]="},
      {3, 7, "Měrná hmotnost   [t/m³]="},
      {3, 12, "Stř.zrnitost vsázky [m]="},
      {40, 3, "Napájení:"},
      {42, 4, "Kmitočet           [Hz]="},
      {42, 6, "Úbytek napětí       [%]="},
      {40, 11, "Druh konstrukce"},
      {40, 13, "Parametry vodiče:"},
      {42, 14, "Kondukt. vodiče   [S/m]="},
      {42, 16, "Síla stěny vodiče   [m]="},
  };
  for (const auto& [column, row, text] : texts) EXPECT_EQ(At(0, column, row, Length(text)), text);
  for (int row : {7, 8, 9}) EXPECT_EQ(At(0, 42, row, 34), std::string(34, ' ')) << row;
  for (int row : {14, 15, 17, 18, 19, 20}) EXPECT_EQ(At(0, 1, row, 38), std::string(38, ' ')) << row;
  // The fields: zeros, the default conductor, the text fields empty.
  EXPECT_EQ(At(0, 28, 4, 9), "     0.00");
  EXPECT_EQ(At(0, 28, 12, 9), "    0.000");
  EXPECT_EQ(At(0, 68, 14, 8), "50000000");
  EXPECT_EQ(At(0, 67, 16, 9), "   0.0000");
  EXPECT_NE(run().Line(0, 23).find("F2-Parametry napájecích zdrojů"), std::string::npos);

  EXPECT_EQ(project.input.conductorConductivity, 5e7);
  EXPECT_EQ(project.input.supplyPower, 0);
  for (int item = 2; item <= 14; ++item) EXPECT_FALSE(Enabled(item)) << item;
  // Left: no title, nothing in the window, no key hints.
  EXPECT_EQ(At(1, 1, 1, 20), std::string(20, ' '));
  EXPECT_EQ(run().Line(1, 23).find("Parametry"), std::string::npos);
  EXPECT_TRUE(ui::IsNoAction(ui::fKeyHandler[2]));
}

TEST_F(InputValuesScreenTest, CompleteDesignInTheMeltingRateMode) {
  ASSERT_TRUE(
      Run(std::string("F1 Enter Enter") + kSteelCharge + R"( "1.5" Enter)" + kSupply + kConductor + " snap Esc"));
  EXPECT_EQ(project.input.calcMode, K(" Požadovaný tavicí výkon pece"));
  EXPECT_EQ(project.input.metalName, K("Ocel"));
  EXPECT_EQ(project.input.crucibleContent, 2);
  EXPECT_EQ(project.input.tk, 1500);
  EXPECT_EQ(project.input.metalDensity, 7.2);
  EXPECT_EQ(project.input.metalConductivity, 720000);
  EXPECT_DOUBLE_EQ(project.input.meltEnthalpy, 362.07695);
  EXPECT_DOUBLE_EQ(project.input.metalVolume, 2 / 7.2);
  EXPECT_DOUBLE_EQ(project.input.meltHeat, 2 * 362.07695);
  EXPECT_DOUBLE_EQ(project.input.residualMeltShare, 5);
  EXPECT_EQ(project.input.tzb, 1500);
  EXPECT_DOUBLE_EQ(project.input.chargeGrainSize, 0.05);
  EXPECT_DOUBLE_EQ(project.input.meltingRate, 1.5);
  EXPECT_EQ(project.input.supplyFrequency, 1000);
  EXPECT_EQ(project.input.supplyVoltage, 800);
  EXPECT_EQ(project.input.networkTransformerVoltage, 800);
  EXPECT_EQ(project.input.voltageDrop, 5);
  EXPECT_EQ(project.input.constructionType, K(" Otevřená"));
  EXPECT_NEAR(project.input.delta1, 0.0022507907907831559, 1e-15);
  EXPECT_NEAR(project.input.drgOpt, 0.003535533906545962, 1e-15);
  EXPECT_NEAR(project.input.delta2, 0.018756589923192964, 1e-15);
  EXPECT_EQ(project.input.drg, 0.003);
  EXPECT_EQ(project.input.supplyEfficiency, 100);
  EXPECT_EQ(project.input.supplyPower, 0);
  // The screen as the engineer leaves it.
  EXPECT_EQ(At(0, 28, 15, 9), "     1.50");
  EXPECT_EQ(At(0, 67, 15, 9), "   0.0035");
  EXPECT_EQ(At(0, 1, 14, 18), "Provozní parametry");

  EXPECT_TRUE(Enabled(2));
  EXPECT_FALSE(Enabled(3));
  EXPECT_EQ(FileLine("mainMenu[2]"), "1");
  EXPECT_EQ(FileLine("mainMenu[3]"), "0");
  EXPECT_EQ(FileLine("calcMode"), K(" Požadovaný tavicí výkon pece"));
  EXPECT_EQ(FileLine("metalName"), K("Ocel"));
  EXPECT_EQ(FileLine("constructionType"), K(" Otevřená"));
  EXPECT_EQ(FileLine("crucibleContent"), " 2.00000000000000E+0000");
  EXPECT_EQ(FileLine("meltEnthalpy"), " 3.62076950000000E+0002");
  EXPECT_EQ(FileLine("meltingRate"), " 1.50000000000000E+0000");
  EXPECT_EQ(FileLine("supplyFrequency"), " 1.00000000000000E+0003");
  EXPECT_EQ(FileLine("supplyEfficiency"), " 1.00000000000000E+0002");
  EXPECT_EQ(FileLine("delta1"), " 2.25079079078316E-0003");
  EXPECT_EQ(FileLine("conductorConductivity"), " 5.00000000000000E+0007");
  EXPECT_EQ(FileLine("drg"), " 3.00000000000000E-0003");
  EXPECT_EQ(FileLine("metalVolume"), " 2.77777777777778E-0001");
  EXPECT_EQ(FileLine("meltHeat"), " 7.24153900000000E+0002");
  EXPECT_EQ(FileLine("networkTransformerVoltage"), " 8.00000000000000E+0002");
}

TEST_F(InputValuesScreenTest, CompleteDesignInTheSupplyPowerMode) {
  ASSERT_TRUE(Run(std::string("F1 Down Enter Enter") + kSteelCharge + kSupply + R"( "750" Enter "90" Enter)" +
                  kConductor + " snap Esc"));
  EXPECT_EQ(project.input.calcMode, K(" Zadaný výkon a kmitočet zdroje"));
  EXPECT_EQ(project.input.meltingRate, 0);
  EXPECT_EQ(project.input.networkPower, 750);
  EXPECT_EQ(project.input.supplyEfficiency, 90);
  EXPECT_EQ(project.input.supplyPower, 675);
  // The mode's validator writes its own wording of the power rows.
  EXPECT_EQ(At(0, 42, 8, 24), "Výkon odeb.ze sítě [kW]=");
  EXPECT_EQ(At(0, 42, 9, 23), "Účinnost napájení  [%]=");
  EXPECT_EQ(At(0, 67, 9, 9), "    90.00");
  EXPECT_TRUE(Enabled(2));
  EXPECT_TRUE(Enabled(3));
  EXPECT_EQ(FileLine("mainMenu[3]"), "1");
  EXPECT_EQ(FileLine("calcMode"), K(" Zadaný výkon a kmitočet zdroje"));
  EXPECT_EQ(FileLine("networkPower"), " 7.50000000000000E+0002");
  EXPECT_EQ(FileLine("supplyEfficiency"), " 9.00000000000000E+0001");
  EXPECT_EQ(FileLine("supplyPower"), " 6.75000000000000E+0002");
}

// Every input given, in the supply-power mode, with derived values that do
// not follow from them, so that a recomputation shows.
void FillWithStaleResults() {
  project.input.calcMode = input::kCalcModes.Text(input::CalcMode::kSupplyPower);
  project.input.metalName = K("Ocel");
  project.input.constructionType = K(" Otevřená");
  project.input.crucibleContent = 2;
  project.input.tk = 1600;
  project.input.metalDensity = 1;
  project.input.metalConductivity = 5;
  project.input.meltEnthalpy = 7;
  project.input.residualMeltShare = 5;
  project.input.tzb = 1600;
  project.input.chargeGrainSize = 0.05;
  project.input.metalConductivity20 = 3;
  project.input.supplyFrequency = 1000;
  project.input.supplyVoltage = 800;
  project.input.voltageDrop = 5;
  project.input.networkTransformerVoltage = 3;
  project.input.networkPower = 100;
  project.input.supplyEfficiency = 50;
  project.input.conductorConductivity = 5e7;
  project.input.drgOpt = 1;
  project.input.drg = 0.003;
  project.input.delta1 = project.input.delta2 = 9;
  project.input.meltHeat = 1;
  project.input.metalVolume = 9;
}

TEST_F(InputValuesScreenTest, FieldsLeftUnchangedRecomputeNothing) {
  FillWithStaleResults();
  const std::vector<std::string> before = FileLines();
  // Down to the last of the 19 editable fields and back, every validator run.
  ASSERT_TRUE(Run("Enter*18 Up*18 End Home Esc"));
  EXPECT_EQ(run().beeps(), 0);
  // Only the supply power and the menu items 2 and 3 follow from leaving.
  EXPECT_EQ(ChangedLines(before, FileLines()), (std::vector<std::string>{"mainMenu[2]", "mainMenu[3]", "supplyPower"}));
  EXPECT_EQ(project.input.supplyPower, 50);
}

// A residual temperature below steel's melting point, refused and left with
// Esc: the value accepted before comes back, so it neither opens the next
// steps nor reaches the project file.
TEST_F(InputValuesScreenTest, EscPutsBackARefusedTemperature) {
  for (const Float6 accepted : {0.0, 1600.0}) {
    SCOPED_TRACE(accepted);
    FillWithStaleResults();
    project.input.supplyPower = 0;
    project.input.tzb = accepted;
    const std::vector<std::string> before = FileLines();
    ASSERT_TRUE(Run(R"(Enter*8 "1400" Enter snap Enter snap Esc snap Enter)"));
    for (const size_t snap : {0, 2})
      EXPECT_NE(run().Line(snap, 18).find("Příliš nízká teplota zbytkové taveniny (tzb>=1500°C)!"), std::string::npos);
    EXPECT_EQ(At(1, 28, 11, 9), "  1400.00") << "refused, the value stays to be corrected";
    EXPECT_EQ(project.input.tzb, accepted);
    EXPECT_EQ(Enabled(2), accepted != 0);
    const std::vector<std::string> changed = accepted != 0
                                                 ? std::vector<std::string>{"mainMenu[2]", "mainMenu[3]", "supplyPower"}
                                                 : std::vector<std::string>{"supplyPower"};
    EXPECT_EQ(ChangedLines(before, FileLines()), changed) << "the menu items and the supply power";
  }
}

// What the refused value of a field acts on stays as it was: a metal name
// that is none does not reset the temperature to the melting point when the
// name is put back, a temperature below it leaves the metal's constants,
// and a frequency of 0 keeps the network transformer's voltage of 50 Hz.
TEST_F(InputValuesScreenTest, EscAfterARefusalChangesNothingElse) {
  struct Case {
    const char* keys;
    Float6 frequency;
  };
  for (const Case& c : {Case{R"(Enter Enter "ocel" Enter Esc)", 1000},
                        Case{R"(Enter*3 "1400" Enter Enter Esc Enter)", 1000},
                        Case{R"(Enter*10 "0" Enter Esc)", 50}}) {
    SCOPED_TRACE(c.keys);
    FillWithStaleResults();
    project.input.supplyFrequency = c.frequency;
    project.input.networkTransformerVoltage = 400;
    ASSERT_TRUE(Run(c.keys));
    EXPECT_EQ(run().beeps(), 1);
    EXPECT_EQ(project.input.metalName, K("Ocel"));
    EXPECT_EQ(project.input.tk, 1600);
    EXPECT_EQ(project.input.metalDensity, 1);
    EXPECT_EQ(project.input.metalConductivity, 5);
    EXPECT_EQ(project.input.meltEnthalpy, 7);
    EXPECT_EQ(project.input.supplyFrequency, c.frequency);
    EXPECT_EQ(project.input.networkTransformerVoltage, 400);
  }
}

TEST_F(InputValuesScreenTest, ResidualShareLeftAtZeroKeepsTheNextStepsLocked) {
  FillWithStaleResults();
  project.input.residualMeltShare = 0;
  ASSERT_TRUE(Run("Esc"));
  EXPECT_FALSE(Enabled(2));
  EXPECT_FALSE(Enabled(3));
  ASSERT_TRUE(Run(R"(Enter*7 "0.01" Enter Esc)"));
  EXPECT_EQ(project.input.residualMeltShare, 0.01);
  EXPECT_TRUE(Enabled(2));
  EXPECT_TRUE(Enabled(3));
}

// Whether any snapshot shows the text anywhere.
bool Shows(const HeadlessRun& run, const std::string& text) {
  for (const auto& snap : run.snapshots())
    if (snap.text.find(text) != std::string::npos) return true;
  return false;
}

TEST_F(InputValuesScreenTest, PickListsOpenAtTheirWindowsAndStoreTheirTexts) {
  // Screen cells: the work window's client area starts one cell in.
  struct Case {
    const char* keys;
    int x1, y1, x2, y2;
    const char* title;
    std::vector<const char*> lines;  // from the first client row, after the item's blank
    std::string* variable;
    const char* stored;
  };
  const Case cases[] = {
      {"F1 snap Down Enter",
       42,
       2,
       77,
       5,
       " Způsob výpočtu ",
       {" Požadovaný tavicí výkon pece", " Zadaný výkon a kmitočet zdroje"},
       &project.input.calcMode,
       " Zadaný výkon a kmitočet zdroje"},
      {"Enter Enter F1 snap Down*6 Enter",
       60,
       2,
       77,
       10,
       " Kov ",
       {" Měď      (Cu)", " Ocel     (St)", " Litina       ", " Hliník   (AL)", " Olovo    (Pb)", " Cín      (Sn)",
        " Jiný kov     "},
       &project.input.metalName,
       "Jiný kov"},
      {"Enter*13 F1 snap Down Enter",
       32,
       2,
       77,
       6,
       " Druh konstrukce ",
       {" Otevřená", " Stíněná - s elektromagnetickým stíněním", " Uzavřená - s magnetickými bočníky"},
       &project.input.constructionType,
       " Stíněná"},
      {"Enter*13 F1 snap Down*2 Enter",
       32,
       2,
       77,
       6,
       " Druh konstrukce ",
       {},
       &project.input.constructionType,
       " Uzavřená"},
      // Esc leaves the mode as it was.
      {"F1 snap Down Esc", 42, 2, 77, 5, " Způsob výpočtu ", {}, &project.input.calcMode, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    project = state::ProjectState{};
    ASSERT_TRUE(Run(std::string(c.keys) + " Esc"));
    ExpectWindow(0, c.x1, c.y1, c.x2, c.y2, c.title);
    for (size_t k = 0; k < c.lines.size(); ++k)
      EXPECT_EQ(Cells(run().Line(0, c.y1 + 1 + static_cast<int>(k)), static_cast<size_t>(c.x1) + 2, Length(c.lines[k])),
                c.lines[k]);
    EXPECT_EQ(*c.variable, K(c.stored));
  }

  // The wall thicknesses under three header lines that cannot be chosen.
  ASSERT_TRUE(Run("Enter*16 F1 snap Enter Enter F1 Up Enter snap Esc"));
  ExpectWindow(0, 54, 2, 77, 18, " Síla stěny vodiče ");
  EXPECT_EQ(Cells(run().Line(0, 4), 56, 19), "Norma BN 80/0826-01");
  EXPECT_EQ(Cells(run().Line(0, 6), 56, 14), "      0.0010 m");
  EXPECT_EQ(Cells(run().Line(0, 17), 56, 14), "      0.0150 m");
  EXPECT_EQ(project.input.drg, 0.015) << "Up from the first thickness passes the headers to the last";
}

TEST_F(InputValuesScreenTest, TemperaturesBelowTheMeltingPointAreRefused) {
  struct Case {
    int item;
    const char *below, *meltingPoint, *tkMessage, *tzbMessage;
    Float6 conductivity, enthalpy, conductivity20;  // at the melting point
  };
  const Case cases[] = {
      {0, "1082.99", "1083", "Příliš nízká koncová teplota (tk>=1083°C)!",
       "Příliš nízká teplota zbytkové taveniny (tzb>=1083°C)!", 1 / 0.22e-6, 200, 5.6e7},
      {1, "1499.99", "1500", "Příliš nízká koncová teplota  (tk>=1500°C)!",
       "Příliš nízká teplota zbytkové taveniny (tzb>=1500°C)!", 720000, 368 - 0.16923 * 35, 0},
      {2, "1299.99", "1300", "Příliš nízká koncová teplota  (tk>=1300°C)!",
       "Příliš nízká teplota zbytkové taveniny (tzb>=1300°C)!", 720000, 368 - 0.16923 * 235, 0},
      {3, "657.99", "658", "Příliš nízká koncová teplota (tk>=658°C)!",
       "Příliš nízká teplota zbytkové taveniny (tzb>=658°C)!", 1 / 0.265e-6, 293, 3.8e7},
      {4, "327.39", "327.4", "Příliš nízká koncová teplota (tk>=327.4°C)!",
       "Příliš nízká teplota zbytkové taveniny (tzb>=327.4°C)!", 1 / 0.95e-6, 18, 2.0e7},
      {5, "231.89", "231.9", "Příliš nízká koncová teplota (tk>=231.9°C)!",
       "Příliš nízká teplota zbytkové taveniny (tzb>=231.9°C)!", 1 / 0.477e-6, 33.5, 2.5e7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meltingPoint);
    project = state::ProjectState{};
    project.mu0 = 1.2566370614e-6;
    const std::string keys = "Enter Enter F1 " + std::string(c.item ? "Down*" + std::to_string(c.item) : "") +
                             " Enter Enter" +                                             // the metal
                             " \"" + c.below + "\" Enter snap Enter" +                    // refused, box closed
                             " \"" + c.meltingPoint + "\" Enter \"7\" Enter" +            // tm, then density 7
                             " Enter Enter Enter \"" + c.below + "\" Enter snap Enter" +  // tzb refused
                             " \"" + c.meltingPoint + "\" Enter Esc";
    ASSERT_TRUE(Run(keys));
    const input::Metal& metal = *input::FindMetal(project.input.metalName);
    EXPECT_TRUE(Shows(run(), c.tkMessage));
    EXPECT_TRUE(Shows(run(), c.tzbMessage));
    EXPECT_EQ(run().beeps(), 2);
    EXPECT_DOUBLE_EQ(project.input.tk, metal.tm) << "equal to the melting point is accepted";
    EXPECT_DOUBLE_EQ(project.input.tzb, metal.tm);
    EXPECT_EQ(project.input.metalDensity, 7) << "the cursor moved on once tk was accepted";
    EXPECT_NEAR(project.input.metalConductivity, c.conductivity, c.conductivity * 1e-12);
    EXPECT_NEAR(project.input.meltEnthalpy, c.enthalpy, 1e-9);
    EXPECT_EQ(project.input.metalConductivity20, c.conductivity20);
  }
}

// A value typed into a field and left with Enter: accepted, or refused with
// a beep and the cursor kept on the field.
TEST_F(InputValuesScreenTest, LimitsOfTheFields) {
  struct Case {
    const char* reach;  // keys from the start to the field, mode and metal chosen
    Float6* variable;
    std::vector<const char*> refused;
    const char* accepted;
    Float6 value;
  };
  const char* supplyMode = "F1 Down Enter Enter ";
  const Case cases[] = {
      {"Enter*7", &project.input.residualMeltShare, {"0", "100"}, "0.01", 0.01},
      {"Enter*7", &project.input.residualMeltShare, {"100"}, "99.99", 99.99},
      {"Enter*12", &project.input.voltageDrop, {"0", "100"}, "99.99", 99.99},
      {"Enter*9", &project.input.chargeGrainSize, {"0"}, "0.001", 0.001},
      {"Enter*15", &project.input.drgOpt, {"0", "0.002-"}, "0.002", 0.002},
      {"Enter", &project.input.crucibleContent, {"0"}, "0.4", 0.4},
      // A decimal comma is the decimal point, checked as any other value.
      {"Enter", &project.input.crucibleContent, {"0"}, "2,5", 2.5},
      {"Enter*3", &project.input.tk, {"0"}, "1500", 1500},
      {"Enter*4", &project.input.metalDensity, {"0"}, "7.2", 7.2},
      {"Enter*10", &project.input.supplyFrequency, {"0"}, "1000", 1000},
      {"Enter*11", &project.input.supplyVoltage, {"0"}, "800", 800},
      {"Enter*14", &project.input.conductorConductivity, {"0"}, "20000000", 2e7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reach);
    project = state::ProjectState{};
    // A first value, so that typing 0 is a change.
    std::string keys = std::string(c.reach) + " \"5\" Enter Up";
    for (const char* value : c.refused) keys += std::string(" \"") + value + "\" Enter";
    keys += std::string(" \"") + c.accepted + "\" Enter Esc";
    ASSERT_TRUE(Run(keys));
    EXPECT_EQ(run().beeps(), static_cast<int>(c.refused.size()));
    EXPECT_DOUBLE_EQ(*c.variable, c.value);
  }
  // The efficiency: 100 is accepted, 0 and 100.01 are not; the supply power follows.
  project = state::ProjectState{};
  ASSERT_TRUE(
      Run(std::string(supplyMode) + R"(Enter*12 "500" Enter "50" Enter Up "0" Enter "100.01" Enter "100" Enter Esc)"));
  EXPECT_EQ(run().beeps(), 2);
  EXPECT_EQ(project.input.supplyEfficiency, 100);
  EXPECT_EQ(project.input.supplyPower, 500);
}

// The wall, the last field: a negative one is refused there and put back by
// Esc, so it never reaches the resistances; a positive one stays.
TEST_F(InputValuesScreenTest, ANegativeWallIsRefused) {
  struct Case {
    const char* typed;
    Float6 drg;
  };
  for (const Case& c : {Case{"0.002-", 0.004}, Case{"0.003", 0.003}}) {
    project = state::ProjectState{};
    project.input.drg = 0.004;
    ASSERT_TRUE(Run(std::string("Enter*16 \"") + c.typed + "\" Enter Esc")) << c.typed;
    EXPECT_DOUBLE_EQ(project.input.drg, c.drg) << c.typed;
  }
}

// A value that is no number is refused like 0 (nan always differs from the
// value accepted, so its field's validator always runs).
TEST_F(InputValuesScreenTest, ValuesThatAreNoNumbersAreRefusedLikeZero) {
  struct Case {
    const char* reach;
    Float6* variable;
  };
  const Case cases[] = {
      {"", &project.input.crucibleContent},        {"Enter*2", &project.input.tk},
      {"Enter*3", &project.input.metalDensity},    {"Enter*4", &project.input.metalConductivity},
      {"Enter*5", &project.input.meltEnthalpy},    {"Enter*7", &project.input.tzb},
      {"Enter*8", &project.input.chargeGrainSize}, {"Enter*9", &project.input.supplyFrequency},
      {"Enter*10", &project.input.supplyVoltage},  {"Enter*13", &project.input.conductorConductivity},
      {"Enter*14", &project.input.drgOpt},         {"Enter*15", &project.input.drg},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reach);
    project = state::ProjectState{};
    *c.variable = std::nan("");
    ASSERT_TRUE(Run("Enter " + std::string(c.reach) + " Enter Esc"));
    EXPECT_EQ(run().beeps(), 1);
  }
}

TEST_F(InputValuesScreenTest, TextsAreComparedExactly) {
  // Refused, the cursor stays: what is typed next replaces it.
  ASSERT_TRUE(Run(R"(Enter Enter "ocel" Enter "Ocel" Enter Esc)"));
  EXPECT_EQ(run().beeps(), 1);
  EXPECT_EQ(project.input.metalName, K("Ocel"));
  EXPECT_EQ(project.input.tk, 1500);

  // The code page's letters are typed like any other.
  ASSERT_TRUE(Run(R"(Enter Enter "Měď" Enter Esc)"));
  EXPECT_EQ(run().beeps(), 0);
  EXPECT_EQ(project.input.metalName, K("Měď"));
  EXPECT_EQ(project.input.tk, 1083);

  ASSERT_TRUE(Run(R"(Enter*13 "Otevrena" Enter "Q" snap Esc)"));
  EXPECT_EQ(run().beeps(), 1);
  EXPECT_EQ(At(0, 55, 11, 2), "Q ") << "still on the construction type";
  EXPECT_EQ(project.input.constructionType, "") << "Esc put back the value last accepted";
  ASSERT_TRUE(Run(R"("x" Enter Esc)"));
  EXPECT_EQ(run().beeps(), 1);
}

TEST_F(InputValuesScreenTest, AnotherMetalShowsItsOwnRows) {
  ASSERT_TRUE(Run(R"(Enter "2" Enter F1 Down*6 Enter Enter snap
      "1200" Enter Enter Enter "300" Enter "10" Enter "1" Enter Enter   # tzb has no lower limit
      "5" "-" Enter snap Enter "20000000" Enter "100" Enter snap
      Home Enter Enter F1 Down Enter Enter snap Esc)"));
  EXPECT_EQ(At(0, 1, 17, 14), "Parametry kovu");
  EXPECT_EQ(At(0, 3, 18, 36), "Vodivost při teplotě. 20 °C   [S/m]=");
  EXPECT_EQ(At(0, 3, 19, 46), "Entalpie při tepl.     0 °C [kWh/t]=      0.00");
  EXPECT_EQ(At(0, 3, 20, 36), "Entalpie při tepl.     0 °C [kWh/t]=");
  EXPECT_EQ(At(0, 41, 18, 8), "       0");
  EXPECT_EQ(At(0, 40, 20, 9), "     0.00");
  EXPECT_NE(run().snapshots()[1].text.find("Vodivost musí být kladná!"), std::string::npos);
  EXPECT_EQ(At(2, 21, 19, 6), "  1200");
  EXPECT_EQ(At(2, 21, 20, 6), "  1200");
  EXPECT_EQ(At(2, 40, 19, 9), "   300.00");
  EXPECT_EQ(At(2, 41, 18, 8), "20000000");
  // Back to a built-in metal: the rows go, its constants come.
  for (int row = 17; row <= 20; ++row) EXPECT_EQ(At(3, 1, row, 50), std::string(50, ' ')) << row;
  EXPECT_EQ(project.input.metalName, K("Ocel"));
  EXPECT_EQ(project.input.tk, 1500);
  EXPECT_EQ(project.input.tzb, 1);
  EXPECT_EQ(project.input.metalConductivity20, 0);
  EXPECT_EQ(project.input.residualMeltEnthalpy, 100);
  EXPECT_DOUBLE_EQ(project.input.meltHeat, 2 * 0.1 * (300 - 100) + 1.8 * 300) << "not recomputed by the metal";
}

TEST_F(InputValuesScreenTest, SwitchingTheMode) {
  ASSERT_TRUE(Run(R"(F1 Enter Enter Enter*9 "3" Enter snap
      Home F1 Down Enter Enter snap Enter*12 "500" Enter "80" Enter
      Home F1 Enter Enter snap Esc)"));
  EXPECT_EQ(At(0, 28, 15, 9), "     3.00");
  // The supply mode: the melting rate gone, the power rows come.
  EXPECT_EQ(At(1, 1, 14, 40), std::string(40, ' '));
  EXPECT_EQ(At(1, 1, 15, 40), std::string(40, ' '));
  EXPECT_EQ(At(1, 42, 8, 34), "Výkon odeb.ze sítě [kW]=      0.00");
  EXPECT_EQ(At(1, 42, 9, 34), "Účinnost napájení  [%]=     100.00") << "set by the first choice";
  // Back: the efficiency is 100 and the supply power 0.
  EXPECT_EQ(At(2, 1, 14, 18), "Provozní parametry");
  EXPECT_EQ(At(2, 3, 15, 34), "Tavicí výkon pece [t/h]=      0.00");
  EXPECT_EQ(At(2, 42, 8, 34), std::string(34, ' '));
  EXPECT_EQ(At(2, 42, 9, 34), std::string(34, ' '));
  EXPECT_EQ(project.input.meltingRate, 0);
  EXPECT_EQ(project.input.networkPower, 500);
  EXPECT_EQ(project.input.supplyEfficiency, 100);
  // The switch set the supply power to 0; leaving computes it again from the
  // network power, which the melting-rate mode keeps.
  EXPECT_EQ(project.input.supplyPower, 500);
}

TEST_F(InputValuesScreenTest, FrequencyHint) {
  struct Case {
    const char* metal;
    const char* reach;  // the frequency field
    Float6 conductivity20;
    const char* optimum;  // the hint's second row from its first client column, "" for none
    const char* key;      // the one that closes the hint
    Float6 frequency;     // after it
  };
  const Case cases[] = {
      {"Ocel", "Enter*10", 0, "Optimální kmitočet >=        1800  Hz", "Enter", 1800},
      {"Měď", "Enter*10", 5.6e7, "Optimální kmitočet >=          29  Hz", "Enter", 4e6 / (5.6e7 * 0.0025)},
      {"Ocel", "Enter*10", 0, "Optimální kmitočet >=        1800  Hz", "Esc", 0},
      {"Jiný kov", "Enter*12", 0, "", "Enter", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.metal) + " " + c.key);
    project = state::ProjectState{};
    project.mu0 = 1.2566370614e-6;
    project.input.metalName = K(c.metal);
    project.input.metalConductivity20 = c.conductivity20;
    project.input.metalVolume = 0.05;
    project.input.chargeGrainSize = 0.05;
    project.input.metalConductivity = 720000;
    ASSERT_TRUE(Run(std::string(c.reach) + " F1 snap " + c.key + " Enter Esc"));
    ExpectWindow(0, 37, 2, 77, 7, " Kmitočet ");
    EXPECT_EQ(Cells(run().Line(0, 4), 39, 30), "Rozsah kmitočtu: 500 - 2000 Hz");
    EXPECT_EQ(Cells(run().Line(0, 5), 39, 37), *c.optimum ? c.optimum : std::string(37, ' '));
    EXPECT_DOUBLE_EQ(project.input.supplyFrequency, c.frequency);
  }
  // Leaving the field ran its validator on the new frequency.
  EXPECT_EQ(project.input.delta1, 0);
  project = state::ProjectState{};
  project.mu0 = 1.2566370614e-6;
  project.input.metalName = K("Ocel");
  project.input.chargeGrainSize = 0.05;
  project.input.metalConductivity = 720000;
  project.input.conductorConductivity = 5e7;
  ASSERT_TRUE(Run("Enter*10 F1 Enter Enter Esc"));
  EXPECT_NEAR(project.input.delta1, input::PenetrationDepth(1800, 5e7, project.mu0), 1e-15);
  EXPECT_NEAR(project.input.delta2, input::PenetrationDepth(1800, 720000, project.mu0), 1e-15);
  EXPECT_NEAR(project.input.drgOpt, project.input.delta1 * std::numbers::pi / 2, 1e-15);
}

TEST_F(InputValuesScreenTest, VoltageHint) {
  for (auto [content, text] :
       {std::pair{0.4, "Doporučené napětí:  500-1000 V"}, std::pair{2.5, "Doporučené napětí:  1000-2000 V"},
        std::pair{2.6, "Doporučené napětí:  2000-3150 V"}}) {
    project = state::ProjectState{};
    project.input.crucibleContent = content;
    ASSERT_TRUE(Run("Enter*11 F1 snap Enter Esc"));
    ExpectWindow(0, 45, 2, 77, 6, " Napětí ");
    // The last character falls on the window's frame.
    EXPECT_EQ(Cells(run().Line(0, 4), 47, 30), Cells(text, 0, 30));
    EXPECT_EQ(project.input.supplyVoltage, 0);
  }
}

TEST_F(InputValuesScreenTest, NetworkFrequencyShowsTheTransformerVoltage) {
  project.input.networkTransformerVoltage = 123;
  ASSERT_TRUE(Run(R"(Enter*10 "50" Enter snap "800" Enter Up Up "1000" Enter snap Esc)"));
  EXPECT_EQ(At(0, 42, 7, 34), "Nap. síťového trafa [V]=      0.00");
  EXPECT_EQ(At(1, 42, 7, 34), std::string(34, ' '));
  EXPECT_EQ(project.input.networkTransformerVoltage, 800);

  // Reopened at 50 Hz, the field is there from the start.
  ASSERT_TRUE(Run(R"(Enter*10 "50" Enter Esc)"));
  ASSERT_TRUE(Run("snap Esc"));
  EXPECT_EQ(At(0, 42, 7, 34), "Nap. síťového trafa [V]=      0.00");
}

TEST_F(InputValuesScreenTest, SupplyCatalogue) {
  project.input.calcMode = input::kCalcModes.Text(input::CalcMode::kSupplyPower);
  project.input.supplyVoltage = 700;
  project.input.supplyEfficiency = 80;
  ASSERT_TRUE(Run(R"(Enter F2 snap End Up*3 Enter "3" Esc)"));
  ExpectWindow(0, 5, 2, 77, 10, " Výrobce     Typ           f [kHz]   P [kW]   U [V]   I [A]  Spr.[%] ");
  EXPECT_EQ(Cells(run().Line(0, 3), 7, 67), "LAMINA     TPCG2-500/0.5      0.5      500     650    1000       92");
  EXPECT_EQ(Cells(run().Line(0, 9), 7, 33), "LAMINA     TPCG1-250/3          3");
  EXPECT_EQ(project.input.supplyFrequency, 400000);
  EXPECT_EQ(project.input.networkPower, 15);
  EXPECT_EQ(project.input.supplyVoltage, 700);
  EXPECT_EQ(project.input.supplyEfficiency, 80);
  EXPECT_EQ(project.input.supplyPower, 12) << "recomputed on leaving";
  EXPECT_EQ(project.input.crucibleContent, 3) << "the cursor stayed on the content";

  project.input.calcMode = input::kCalcModes.Text(input::CalcMode::kMeltingRate);
  project.input.networkPower = 0;
  ASSERT_TRUE(Run("F2 Enter Esc"));
  EXPECT_EQ(project.input.supplyFrequency, 500);
  EXPECT_EQ(project.input.supplyVoltage, 650);
  EXPECT_EQ(project.input.networkPower, 0);
  EXPECT_EQ(project.input.supplyEfficiency, 80);
}

// A negative frequency, voltage or conductivity is refused with a message;
// no penetration depth is ever undefined.
TEST_F(InputValuesScreenTest, NegativeValuesAreRefused) {
  struct Case {
    const char* reach;
    const char* message;
    Float6* variable;
  };
  const Case cases[] = {
      {"Enter*10", "Kmitočet musí být kladný!", &project.input.supplyFrequency},
      {"Enter*11", "Napájecí napětí musí být kladné!", &project.input.supplyVoltage},
      {"Enter*14", "Vodivost musí být kladná!", &project.input.conductorConductivity},
      {"Enter*5", "Vodivost musí být kladná!", &project.input.metalConductivity},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    project = state::ProjectState{};
    project.mu0 = 1.2566370614e-6;
    project.input.supplyFrequency = 1000;
    project.input.metalConductivity = 720000;
    project.input.conductorConductivity = 5e7;
    ASSERT_TRUE(Run(std::string(c.reach) + R"( "5" "-" Enter snap Enter snap "7" Enter snap Esc)"));
    EXPECT_NE(run().snapshots()[0].text.find(c.message), std::string::npos);
    EXPECT_EQ(*c.variable, 7) << "the cursor stayed on the field";
    for (const auto& snap : run().snapshots()) {
      EXPECT_EQ(snap.text.find("nan"), std::string::npos);
      EXPECT_EQ(snap.text.find("inf"), std::string::npos);
    }
    EXPECT_TRUE(std::isfinite(project.input.delta1) && std::isfinite(project.input.delta2));
  }
}

}  // namespace
