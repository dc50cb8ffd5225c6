#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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
  void TearDown() override { state::project = {}; }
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
  ASSERT_NE(state::project.shield.shieldLosses, 0) << "the design went through to the shield";
  EXPECT_EQ(state::project.losses.totalLossShare, 0);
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
  std::vector<std::string> lines = *platform::ReadTextLines("PEC1.par");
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

}  // namespace
