// Files the subcommands write: what is no regular file is never replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/record.h"
#include "state/project_state.h"
#include "tests/batch/command_run.h"
#include "tests/batch/complete_design.h"
#include "tests/support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunCommand;
using testing_support::TempDirectory;

TEST(DestinationsTest, AFifoGivenToWriteIsRefusedByName) {
  TempDirectory dir;
  testing_support::MakeCompleteDesign();
  app::project = {};
  TempDirectory::Write("pec1.json", RunCommand({"export", "PEC1.par"}).out);
  ASSERT_EQ(mkfifo("FIFO.par", 0600), 0);
  ASSERT_EQ(mkfifo("FIFO.svg", 0600), 0);
  struct Case {
    std::vector<std::string> args;
    const char* named;
  };
  const Case cases[] = {
      {{"import", "pec1.json", "-o", "FIFO.par"}, "FIFO.par"},
      {{"recompute", "PEC1.par", "-o", "FIFO.par"}, "FIFO.par"},
      {{"sweep", "PEC1.par", "--vary", "supplyFrequency=500:1500:500", "--show", "currentMean", "--plot", "FIFO.svg"},
       "FIFO.svg"},
  };
  for (const Case& c : cases) {
    const auto run = RunCommand(c.args);
    EXPECT_EQ(run.code, 2) << c.args[0];
    EXPECT_NE(run.err.find("cannot write '" + std::string(c.named) + "': it is a FIFO, not a regular file"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "") << c.args[0] << ": a plot that cannot be written is told before the sweep";
    EXPECT_EQ(fs::status(c.named).type(), fs::file_type::fifo) << c.args[0];
  }
}

}  // namespace
