/*
 * Drives the results page with scripted keys and compares the cells of its snapshots with what the
 * calculation gives for the same project. The fixture fills the global project, runs the screen on
 * it and offers Expected() as the independent path through RunMethods, StoreMethods and
 * ComputeResults. Other cases check which columns an offset charge leaves, the messages that end
 * the step, and the dash shown for a missing value. The last test goes through the whole program
 * from a saved project file instead.
 */
#include "electrical/results_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "app/main_program.h"
#include "app/record.h"
#include "electrical/methods.h"
#include "electrical/results.h"
#include "platform/numbers.h"
#include "state/project_file.h"
#include "tests/support/method_values.h"
#include "tests/support/screen_test.h"
#include "tests/support/temp_directory.h"

namespace {

using app::project;
using testing_support::K;

// Each test starts from a wound steel furnace in the global project, changes what it needs and
// only then calls Run, because the screen reads and stores that same project.
class ResultsScreen : public testing_support::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    testing_support::WoundSteelFurnace(project);
  }
  bool Run(std::string_view keys) {
    return ScreenTest::Run([] { electrical::ResultsScreen(project, [] {}); }, keys);
  }
  // The page the functions give for the same state.
  static electrical::ResultsPage Expected() {
    // Works on a copy, so the project the screen will run on is untouched. StoreMethods has to
    // come before ComputeResults, which reads the circuits from the state.
    state::ProjectState p = project;
    electrical::StoreMethods(electrical::RunMethods(electrical::MethodInputsOf(p)), p);
    return electrical::ComputeResults(p);
  }
  // Ten cells with four decimals, the width of one table column: 475 becomes two spaces and
  // 475.0000.
  static std::string Shown(double v) { return platform::FormatReal(v, 10, 4); }
};

TEST_F(ResultsScreen, FourColumnsOfTheMethodsAndTheirMean) {
  project.shield.shieldLosses = 3;
  const electrical::ResultsPage page = Expected();
  // Snapshot 0 holds the page, snapshot 1 the screen after Enter has closed it.
  ASSERT_TRUE(Run("snap Enter snap"));
  EXPECT_NE(run().Line(0, 0).find(" Výsledky výpočtů parametrů pece "), std::string::npos);
  // The arguments of At are snapshot, column, row and number of cells.
  EXPECT_EQ(At(0, 28, 2, 28), " M    E    T    O    D    A ");
  EXPECT_EQ(At(0, 22, 3, 50), "    Trafo        odpor vn.    odpor mg.   Stř.hod.");
  EXPECT_EQ(At(0, 2, 5, 20), "Počet závitů  [-]=  ");
  EXPECT_EQ(At(0, 22, 5, 10), "    6.0000");
  EXPECT_EQ(At(0, 2, 10, 18), "Pr. hust. [A/mm²]=");
  EXPECT_EQ(At(0, 2, 16, 18), "Výkon pece  [t/h]=");
  const int columns[] = {22, 35, 48, 61};
  for (size_t m = 0; m < 4; ++m) {
    const electrical::Column& c = page.columns[m];
    const int x = columns[m];
    // The circuits are kept for one turn. The page shows them for the whole winding, times the
    // square of its 6 turns, 36.
    EXPECT_EQ(At(0, x, 6, 10), Shown(c.r * 36)) << m;
    EXPECT_EQ(At(0, x, 7, 10), Shown(c.x * 36)) << m;
    EXPECT_EQ(At(0, x, 8, 10), Shown(c.z * 36)) << m;
    EXPECT_EQ(At(0, x, 9, 10), Shown(*c.current)) << m;
    // The section is 0.02 · 0.002 = 4e-5 m², or 40 mm², and 1e-6 turns A/m² into A/mm², so 4000 A
    // would show as 100.
    EXPECT_EQ(At(0, x, 10, 10), Shown(*c.current / (0.02 * 0.002) * 1e-6)) << m;
    EXPECT_EQ(At(0, x, 11, 10), "  475.0000") << m;
    EXPECT_EQ(At(0, x, 12, 10), Shown(*c.cosPhi)) << m;
    EXPECT_EQ(At(0, x, 13, 10), Shown(*c.usefulPower)) << m;
    // The row adds what the charge and the winding take, while the row above it holds the useful
    // power.
    EXPECT_EQ(At(0, x, 14, 10), Shown(*c.chargePower + *c.windingLoss)) << m;
    EXPECT_EQ(At(0, x, 15, 10), Shown(*c.reactivePower)) << m;
    // Melting rate is content over melt time, times 0.8: a content of 2 melted in 1 h would give
    // 1.6 t/h.
    EXPECT_EQ(At(0, x, 16, 10), Shown(2 / *c.meltTime * 0.8)) << m;
  }
  // Stored for the later steps; the air method cleared the shield's losses.
  EXPECT_EQ(project.mean.current, *page.columns[3].current);
  EXPECT_EQ(project.magnetic.windingLoss, *page.columns[2].windingLoss);
  EXPECT_EQ(project.shield.shieldLosses, 0);
  EXPECT_EQ(At(1, 2, 6, 30), std::string(30, ' '));
}

TEST_F(ResultsScreen, OffsetChargeShowsTheAirTransformerOnly) {
  project.dimensions.ods = 0.04;
  ASSERT_TRUE(Run("snap Enter"));
  // Nine cells of heading and 41 blanks fill the 50 cells, so a leftover heading of another method
  // would fail here.
  EXPECT_EQ(At(0, 22, 3, 50), "    Trafo" + std::string(41, ' '));
  EXPECT_EQ(At(0, 35, 9, 40), std::string(40, ' '));
  EXPECT_NE(project.magnetic.current, 0) << "all four are computed";
}

TEST_F(ResultsScreen, MissingParametersEndTheStep) {
  struct Case {
    // A plain function pointer is enough, as the lambdas capture nothing and reach the global
    // project.
    void (*set)();
    const char* message;
  };
  const Case cases[] = {
      {[] { project.input.supplyEfficiency = 0; }, "Špatná hodnota parametru: ezr   "},
      {[] { project.conductor.turnCount = 0; }, "Špatná hodnota parametru: vzv   "},
  };
  for (const Case& c : cases) {
    // Both parameters are made good again before each case, leaving just one of them at zero.
    project.input.supplyEfficiency = 90;
    project.conductor.turnCount = 6;
    c.set();
    ASSERT_TRUE(Run("snap Enter snap")) << c.message;
    EXPECT_NE(Screen(0).find(c.message), std::string::npos);
    EXPECT_EQ(Screen(1).find("Trafo"), std::string::npos);
    EXPECT_EQ(project.air.current, 0);
  }
}

TEST_F(ResultsScreen, ValuesWithoutANumberAreMarked) {
  project.conductor.lz = 0;      // no section: no current density
  project.input.meltHeat = 0;    // no melt time: no melting rate
  project.dimensions.d1v = 1.5;  // out of the charts: Fr = Fx = 0
  // The message about the charts comes first and waits for Enter, so the table is in snapshot 1.
  ASSERT_TRUE(Run("snap Enter snap Enter"));
  EXPECT_NE(Screen(0).find("Argumenty pro korekční součinitele Fr a Fx jsou mimo rozsah!"), std::string::npos);
  // The section and the melt time are common causes, so the mean's column is marked along with the
  // three methods'.
  for (int x : {22, 35, 48, 61}) {
    EXPECT_EQ(At(1, x, 10, 10), "         -") << x;
    EXPECT_EQ(At(1, x, 16, 10), "         -") << x;
  }
  EXPECT_EQ(Screen(1).find("nan"), std::string::npos);
  EXPECT_EQ(Screen(1).find("inf"), std::string::npos);
}

// No wall: the introduced and magnetic circuits have no value, nor has their mean.
TEST_F(ResultsScreen, MethodsWithoutACircuitAreMarked) {
  project.input.drg = 0;
  ASSERT_TRUE(Run("snap Enter"));
  // The air method does not need the wall to have a circuit, so its column keeps its numbers.
  EXPECT_NE(At(0, 22, 6, 10), "         -");
  // Row 11 is left out because it shows the voltage, which does not come from the circuit.
  for (int x : {35, 48, 61})
    for (int row : {6, 7, 8, 9, 12, 13, 14, 15, 16}) EXPECT_EQ(At(0, x, row, 10), "         -") << x << " " << row;
  EXPECT_EQ(project.mean.current, 0);
  EXPECT_EQ(Screen(0).find("nan"), std::string::npos);
}

// Opened from the main menu over a saved design, the page tells heat losses
// above what a shown column's charge takes in the free row under its table.
TEST(ResultsProgramTest, LossesAboveTheChargePowerAreToldUnderTheTable) {
  testing_support::TempDirectory dir;
  constexpr int kWarningLine = 19;  // the work window's row 18
  const std::string warning = "Upozornění: tepelné ztráty jsou větší než výkon dodaný do vsázky";
  // The methods' charge powers are 362 to 436 kW: 370 kW of losses are more
  // than the air transformer's alone.
  for (const auto& [losses, told] : {std::pair{60.0, false}, std::pair{370.0, true}, std::pair{1500.0, true}}) {
    SCOPED_TRACE(std::to_string(losses) + " kW");
    state::ProjectState design = testing_support::NewDesign();
    testing_support::WoundSteelFurnace(design);
    design.losses.totalHeatLosses = losses;
    state::MenuFlags flags{};
    // Item n has flag n - 1. The first ten are set, and nine steps down from the first item reach
    // the tenth, the results page.
    for (int item = 1; item <= 10; ++item) flags[static_cast<size_t>(item - 1)] = true;
    ASSERT_TRUE(state::SaveProjectFile("PEC", design, flags));
    testing_support::HeadlessRun run(R"(Enter Down*9 Enter snap Enter Esc "a")");
    int code = -1;
    run.Run([&] { code = app::RunProgram(platform::Adapter::Vga, "PEC"); });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(run.snapshots().size(), 1u);
    EXPECT_NE(run.Line(0, 0).find(" Výsledky výpočtů parametrů pece "), std::string::npos);
    const std::string row = run.Line(0, kWarningLine);
    // The comparison is itself compared with told, so the warning must be absent at 60 kW as
    // strictly as it is present at 370. Its length is counted in characters, since accented
    // letters take more than one byte.
    EXPECT_EQ(testing_support::Cells(row, 3, testing_support::Utf8Length(warning)) == warning, told) << row;
  }
  // This test has no fixture and the program ran on the global project, so it is emptied here for
  // the tests that follow.
  app::project = {};
}

}  // namespace
