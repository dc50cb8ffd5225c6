#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/record.h"
#include "platform/files.h"
#include "state/project_file.h"
#include "state/project_state.h"
#include "tests/batch/command_run.h"
#include "tests/batch/complete_design.h"
#include "tests/support/temp_directory.h"
#include "tests/support/project_lines.h"

namespace {

using testing_support::RunCommand;
using testing_support::TempDirectory;

class RecomputeTest : public ::testing::Test {
 protected:
  void TearDown() override { app::project = {}; }
  TempDirectory dir_;
};

TEST_F(RecomputeTest, AClosedFurnaceRecomputesToItself) {
  testing_support::MakeCompleteDesign(testing_support::Construction::kClosed);
  const auto run = RunCommand({"recompute", "PEC1.par"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "");
}

// The total's page is only a display, and the file does not say it was
// visited: its share of the supply power stays 0 when it was not.
TEST_F(RecomputeTest, ADesignThatSkippedTheTotalRecomputesToItself) {
  std::string keys = testing_support::CompleteDesignKeys(testing_support::Construction::kShielded);
  const std::string total = "Down*4 Enter Enter\n  Down Enter";
  ASSERT_NE(keys.find(total), std::string::npos);
  keys.replace(keys.find(total), total.size(), "Down*5 Enter");
  testing_support::HeadlessRun run(keys);
  run.Run([] { app::RunProgram(platform::Adapter::Vga); });
  ASSERT_NE(app::project.shield.shieldLosses, 0) << "the design went through to the shield";
  EXPECT_EQ(app::project.losses.totalLossShare, 0);
  const auto recomputed = RunCommand({"recompute", "PEC1.par"});
  EXPECT_EQ(recomputed.code, 0);
  EXPECT_EQ(recomputed.out, "");
}

TEST_F(RecomputeTest, AShieldedFurnaceRecomputesToItselfAndAHandEditIsFound) {
  testing_support::MakeCompleteDesign();
  const auto clean = RunCommand({"recompute", "PEC1.par"});
  EXPECT_EQ(clean.code, 0) << clean.out << clean.err;
  EXPECT_EQ(clean.out, "");
  EXPECT_EQ(clean.err, "");

  // currentAir, line 303, edited by hand.
  std::vector<std::string> lines = state::ReadProjectText("PEC1.par").lines;
  const double current = *state::ParseFileReal(testing_support::LineNamed(lines, "currentAir"));
  testing_support::LineNamed(lines, "currentAir") = state::FormatFileReal(current * 1.001);
  ASSERT_TRUE(platform::WriteTextFile("EDITED.par", lines));
  const auto edited = RunCommand({"recompute", "EDITED.par", "-o", "FIXED.par"});
  EXPECT_EQ(edited.code, 1);
  EXPECT_EQ(edited.out.substr(0, edited.out.find('\t')), "currentAir") << edited.out;
  EXPECT_EQ(std::count(edited.out.begin(), edited.out.end(), '\n'), 1) << edited.out;
  EXPECT_NE(edited.out.find("\t9.990e-04\n"), std::string::npos) << edited.out;
  // -o writes the recomputed design, which recomputes to itself.
  EXPECT_EQ(RunCommand({"recompute", "FIXED.par"}).out, "");
}

// The lined surfaces through their screens, in place of the estimate: each
// design recomputes to itself whether the total was visited or not.
struct LinedDesign {
  const char* name;
  const char* keys;  // from the dimensions to the lid, the menu on item 2
  bool lidEntered;
};

// The dimensions of the complete design with a crucible 1.5 m deep, which
// the side walls need.
constexpr const char* kDeepCrucible = R"(Down Enter F1 Down Enter Enter End "1.5" Enter Esc)";

const LinedDesign kLinedDesigns[] = {
    // Two layers on the side walls (corundum, kieselguhr) and on the bottom
    // (corundum, sibral), the lid entered as 3 % of the supply power.
    {"two layers, lid entered", R"(
  Down Down Enter F1 Enter Enter "2" Enter "50" Enter F1 Enter Enter "0.1" Enter F1 Down Enter Enter "0.05" Enter Esc
  Down Enter F1 Enter Enter "2" Enter "20" Enter F1 Enter Enter "0.15" Enter "0.9" Enter
    F1 Down*3 Enter Enter "0.05" Enter "1.2" Enter Esc
  Down Enter F1 Down Enter Enter "3" Enter Esc)",
     true},
    // One layer on the side walls, the bottom's share entered and then its
    // losses in kW, the lid computed with the melt surface's radiation.
    {"one layer, bottom entered, lid computed", R"(
  Down Down Enter F1 Enter Enter "1" Enter "50" Enter F1 Enter Enter "0.12" Enter Esc
  Down Enter F1 Down Enter Enter "2" Enter "4" Enter Esc
  Down Enter F1 Enter Enter "1" Enter "20" Enter "0.5" Enter "10" Enter F1 Enter Enter "0.2" Enter Esc)",
     false},
};

TEST_F(RecomputeTest, LinedSurfacesRecomputeToThemselvesWithTheTotalVisitedOrNot) {
  const std::string estimate = "Down Enter F1 Down Enter Enter Esc\n  Down Enter \"80\" Enter Esc\n  Down*4 Enter Enter";
  for (const LinedDesign& d : kLinedDesigns) {
    for (const bool visited : {true, false}) {
      SCOPED_TRACE(std::string(d.name) + (visited ? ", total visited" : ", total skipped"));
      std::string keys = testing_support::CompleteDesignKeys(testing_support::Construction::kShielded);
      ASSERT_NE(keys.find(estimate), std::string::npos);
      // The electrical calculation follows the total or, skipped, the lid.
      keys.replace(keys.find(estimate), estimate.size(),
                   std::string(kDeepCrucible) + d.keys + (visited ? "\n  Down Enter Enter" : "\n  Down"));
      testing_support::HeadlessRun run(keys);
      run.Run([] { app::RunProgram(platform::Adapter::Vga); });
      const state::ProjectState& p = app::project;
      ASSERT_NE(p.shield.shieldLosses, 0) << "the design went through to the shield";
      EXPECT_GT(p.losses.sideWallLosses, 0);
      EXPECT_GT(p.losses.bottomLosses, 0);
      EXPECT_GT(p.losses.lidSurfaceLosses, 0);
      if (d.lidEntered) {
        EXPECT_NEAR(p.losses.lidSurfaceLosses, 0.03 * p.input.supplyPower, 1e-9);
      }
      EXPECT_EQ(p.losses.totalHeatLosses, p.losses.sideWallLosses + p.losses.bottomLosses + p.losses.lidSurfaceLosses);
      EXPECT_EQ(p.losses.totalLossShare != 0, visited);
      const auto recomputed = RunCommand({"recompute", "PEC1.par"});
      EXPECT_EQ(recomputed.code, 0) << recomputed.out;
      EXPECT_EQ(recomputed.out, "");
    }
  }
}

}  // namespace
