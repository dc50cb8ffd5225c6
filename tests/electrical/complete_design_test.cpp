// Whole designs through the electrical steps, saved to a project file.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/main_program.h"
#include "app/record.h"
#include "state/project_file.h"
#include "state/project_state.h"
#include "state/saved_variables.h"
#include "tests/support/design_test.h"
#include "tests/support/headless.h"
#include "tests/support/temp_directory.h"
#include "tests/support/project_lines.h"

namespace {

using app::project;
using testing_support::HeadlessRun;
using testing_support::TempDirectory;

// Each method's values as a run of reals (the structs hold nothing else).
template <class T>
auto Values(const T& method) {
  // The array length below is a division of sizes, which has to come out whole for the array to
  // cover the struct exactly.
  static_assert(sizeof(T) % sizeof(state::Float6) == 0);
  // The result is a copy in declaration order, so element k has the value of the k-th real of the
  // struct but not its address.
  return std::bit_cast<std::array<state::Float6, sizeof(T) / sizeof(state::Float6)>>(method);
}

// Every value of the four methods is computed, and on its line of the file.
void ExpectEveryMethodValueOnItsLine(const std::vector<std::string>& lines) {
  ASSERT_EQ(lines.size(), 477u);
  // Keyed by the address of each field inside the global project, which works because the visitor
  // receives references to the fields themselves.
  std::map<const void*, int> lineOf;
  // The menu flags fill the first lines, and the counter is raised before use, so the first saved
  // value gets the line right after the flags.
  int line = state::kMenuFlagLines;
  state::ForEachSaved(project, [&](const auto& value, const state::SavedVariable&) { lineOf[&value] = ++line; });
  const auto check = [&](const auto& method, const char* name) {
    // Addresses have to come from the live struct, since the array from Values is a copy that the
    // map knows nothing about. Both are walked with the same k.
    const auto* first = reinterpret_cast<const state::Float6*>(&method);
    const auto values = Values(method);
    for (size_t k = 0; k < values.size(); ++k) {
      // Zero counts as not computed, because a field that no step wrote would keep the 0 of a new
      // project.
      EXPECT_TRUE(std::isfinite(values[k]) && values[k] != 0) << name << " value " << k;
      const auto it = lineOf.find(first + k);
      ASSERT_NE(it, lineOf.end()) << name << " value " << k << " is saved nowhere";
      // Line numbers count from 1 and the vector from 0, hence the subtraction.
      EXPECT_EQ(lines[static_cast<size_t>(it->second - 1)], state::FormatFileReal(values[k])) << "line " << it->second;
    }
  };
  check(project.air, "air");
  check(project.introduced, "introduced");
  check(project.magnetic, "magnetic");
  check(project.mean, "mean");
  // Landmarks of the file's layout.
  const std::pair<int, state::Float6> landmarks[] = {
      {209, project.air.ampereTurns},
      {225, project.air.turns},
      {227, project.magnetic.turns},
      {265, project.air.r},
      {275, project.introduced.Fr},
      {296, project.magnetic.x},
      {297, project.air.r1Result},
      {303, project.air.current},
      {321, project.introduced.r1Result},
      {326, project.magnetic.current},
      {339, project.mean.rSum},
      {341, project.mean.cosPhiResult},
      {347, project.mean.networkPower},
      {299, project.electrical.conductorSection},
      {233, project.electrical.windingHeight},
  };
  // The map above follows the saving order itself, so a field inserted or moved would shift both
  // sides together. These fixed numbers fail in that case.
  for (const auto& [n, value] : landmarks)
    EXPECT_EQ(lines[static_cast<size_t>(n - 1)], state::FormatFileReal(value)) << "line " << n;
}

// A 2 t steel charge at 1 kHz and 800 V, from the title screen through the
// main menu, in each calculation mode; the electrical steps take 8 turns of
// the round tube of 75 mm, 10 mm apart.
constexpr const char* kSteelCharge = R"(
  Enter F1 Down Enter Enter Up Up "2" Enter Enter   # content once the density is known
  Enter Enter Enter Enter "5" Enter "1500" Enter "0.05" Enter)";
// Kept apart from the charge because the modes differ around it: the melting rate is typed before
// these keys, the power and efficiency after them. The leading space separates the joined key
// names.
constexpr const char* kSupply = R"( "1000" Enter "800" Enter "5" Enter)";
constexpr const char* kConductor = R"( F1 Enter Enter Enter Enter F1 Down*4 Enter Esc)";  // open, 3 mm wall
// Ends without Esc, since one mode leaves the screen here while the other still goes to the last
// field for the crucible depth.
constexpr const char* kProportions = R"( F1 Down Enter Enter)";
// Begins inside the electrical step, with the mode's own fields already filled in. The three snaps
// become snapshots 0, 1 and 2: electrical step, conductor choice, results.
constexpr const char* kFromTheElectricalStep = R"(
    Enter "8" Enter "1" Enter snap Esc                                 # voltage, turns, branches
    Down Enter "3" Enter F2 Down*4 Enter Enter Enter "0.01" Enter snap Esc  # round tube 75/45
    Down Enter snap Enter                                                   # results
    End Up Enter "PEC1" Enter Esc "A")";

class CompleteDesign : public ::testing::Test {
 protected:
  // The project is global and outlives the test, so it is emptied for the next one. Until then the
  // tests compare the saved file with it.
  void TearDown() override { project = {}; }
  // Runs the program on the keys; its exit code.
  int RunProgram(const std::string& keys) {
    // Held by the fixture so that the snapshots can still be read after this method returns.
    run_ = std::make_unique<HeadlessRun>(keys);
    // Starts at a value other than 0, so a run that ends before the program returns is not taken
    // for success.
    int code = -1;
    run_->Run([&] { code = app::RunProgram(platform::Adapter::Vga); });
    // The screens are printed just for a failed run, to show where the keys went astray.
    if (HasFailure() || code != 0)
      for (const auto& snap : run_->snapshots()) std::cerr << snap.text << "\n";
    return code;
  }
  // Valid only after RunProgram, which creates the object this dereferences.
  HeadlessRun& run() { return *run_; }
  // The saved file, after checking the saved progress: items 1 to 10, 11,
  // 13, 14 and 15 on, 12 (after the compensation) off.
  std::vector<std::string> SavedFile() {
    std::vector<std::string> lines = state::ReadProjectFile("PEC1").lines;
    EXPECT_EQ(lines.size(), 477u);
    // EXPECT_EQ does not stop the method, so a short file is handed back before the indexing below
    // could run past its end. The caller's own size check then ends the test.
    if (lines.size() != 477u) return lines;
    // The flag of item n stands on line n, so the item number serves directly as the line number.
    for (int item : {1, 2, 4, 7, 8, 9, 10, 11, 13, 14, 15})
      EXPECT_EQ(lines[static_cast<size_t>(item - 1)], "1") << item;
    EXPECT_EQ(testing_support::LineNamed(lines, "mainMenu[12]"), "0");
    return lines;
  }

  // Declared before the run, so it is destroyed after it and the directory outlasts the program's
  // run.
  TempDirectory dir_;
  std::unique_ptr<HeadlessRun> run_;
};

TEST_F(CompleteDesign, SupplyPowerMode) {
  ASSERT_EQ(RunProgram(std::string("Enter Enter F1 Down Enter Enter") + kSteelCharge + kSupply +
                       R"( "750" Enter "90" Enter)" + kConductor + " Down Enter" + kProportions + R"( Esc
    Down Enter "80" Enter Esc                       # losses estimated at 80 % efficiency
    Down*5 Enter "10" Enter Enter "0.8" Enter)" +
                       kFromTheElectricalStep),
            0);
  // The steps' screens as reached through the menu.
  ASSERT_EQ(run().snapshots().size(), 3u);
  EXPECT_NE(run().Line(0, 0).find(" Elektrické výpočty "), std::string::npos);
  // The 675 kW are the 750 kW supply at 90 % efficiency, and 10 % of that is 67.5.
  EXPECT_EQ(testing_support::Cells(run().Line(0, 8), 3, 30), "Přídavné ztráty [kW]=    67.50") << "10 % of 675 kW";
  EXPECT_NE(run().Line(1, 0).find(" Výběr vodiče "), std::string::npos);
  EXPECT_NE(run().Line(2, 0).find(" Výsledky výpočtů parametrů pece "), std::string::npos);
  EXPECT_EQ(project.input.calcMode, testing_support::K(" Zadaný výkon a kmitočet zdroje"));
  // The additional losses come off the power that reaches the furnace: 675 - 67.5 = 607.5 kW.
  EXPECT_DOUBLE_EQ(project.electrical.designPower, 675 - 67.5);
  EXPECT_DOUBLE_EQ(project.dimensions.l1, 0.755) << "the winding: 9 · 0.075 + 8 · 0.01";
  ExpectEveryMethodValueOnItsLine(SavedFile());
}

TEST_F(CompleteDesign, MeltingRateMode) {
  ASSERT_EQ(RunProgram(std::string("Enter Enter F1 Enter Enter") + kSteelCharge + R"( "1.5" Enter)" + kSupply +
                       kConductor + " Down Enter" + kProportions + R"( End "1.5" Enter Esc   # crucible 1.5 m deep
    Down Enter Enter "1" Enter "50" Enter F1 Enter Enter "0.1" Enter Esc  # one layer of 0.1 m
    Down*4 Enter "0.8" Enter)" +
                       kFromTheElectricalStep),
            0);
  ASSERT_EQ(run().snapshots().size(), 3u);
  EXPECT_EQ(testing_support::Cells(run().Line(0, 5), 3, 30), "Pstř/Pmax (<1)   [-]=     0.80");
  EXPECT_EQ(project.input.calcMode, testing_support::K(" Požadovaný tavicí výkon pece"));
  EXPECT_NE(project.losses.sideWallLosses, 0);
  // The rate of 1.5 t/h is an average, and the ratio 0.8 raises it to 1.875 t/h at full power, so
  // 2 t take about 1.067 h.
  EXPECT_DOUBLE_EQ(project.electrical.fullPowerMeltTime, 2 / (1.5 / 0.8));
  // In this mode the power is a result: the heat for the melt spread over the full-power time,
  // plus the losses. The expected value uses the run's own figures, so it checks the relation
  // between them rather than fixed numbers.
  EXPECT_DOUBLE_EQ(project.electrical.designPower,
                   project.losses.totalHeatLosses + project.input.meltHeat / project.electrical.fullPowerMeltTime);
  ExpectEveryMethodValueOnItsLine(SavedFile());
}

}  // namespace
