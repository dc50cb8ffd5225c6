#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_program.h"
#include "platform/files.h"
#include "state/project_file.h"
#include "state/project_state.h"
#include "tests/batch/command_run.h"
#include "tests/support/headless.h"
#include "tests/support/temp_directory.h"

namespace {

using testing_support::RunCommand;
using testing_support::TempDirectory;

// A 2 t steel charge at 1 kHz and 800 V from the title screen through the
// main menu: the input values, the dimensions, the losses estimated at 80 % and their total,
// the electrical steps with 8 turns of the round tube of 75 mm, the results
// page, saved as PEC1.
constexpr const char* kCompleteDesign = R"(
  Enter Enter F1 Down Enter Enter
  Enter F1 Down Enter Enter Up Up "2" Enter Enter
  Enter Enter Enter Enter "5" Enter "1500" Enter "0.05" Enter
  "1000" Enter "800" Enter "5" Enter "750" Enter "90" Enter
  F1 Enter Enter Enter Enter F1 Down*4 Enter Esc
  Down Enter F1 Down Enter Enter Esc
  Down Enter "80" Enter Esc
  Down*4 Enter Enter
  Down Enter "10" Enter Enter "0.8" Enter
  Enter "8" Enter "1" Enter Esc
  Down Enter "3" Enter F2 Down*4 Enter Enter Enter "0.01" Enter Esc
  Down Enter Enter
  End Up Enter "PEC1" Enter Esc "A")";

class RecomputeTest : public ::testing::Test {
 protected:
  void TearDown() override { state::project = {}; }
  TempDirectory dir_;
};

TEST_F(RecomputeTest, AnInteractiveDesignRecomputesToItselfAndAHandEditIsFound) {
  {
    testing_support::HeadlessRun run(kCompleteDesign);
    int code = -1;
    run.Run([&] { code = app::RunProgram(platform::Adapter::Vga); });
    ASSERT_EQ(code, 0);
  }
  ASSERT_NE(state::project.mean.current, 0) << "the results page was computed";
  const auto clean = RunCommand({"recompute", "PEC1.par"});
  EXPECT_EQ(clean.code, 0) << clean.out << clean.err;
  EXPECT_EQ(clean.out, "");
  EXPECT_EQ(clean.err, "");

  // currentAir, line 303, edited by hand.
  std::vector<std::string> lines = *platform::ReadTextLines("PEC1.par");
  const double current = *state::ParseFileReal(lines[302]);
  lines[302] = state::FormatFileReal(current * 1.001);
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
