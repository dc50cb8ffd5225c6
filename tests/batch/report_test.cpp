#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/record.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "reports/pages.h"
#include "state/project_file.h"
#include "state/project_state.h"
#include "tests/batch/command_run.h"
#include "tests/batch/complete_design.h"
#include "tests/support/temp_directory.h"

namespace {

using testing_support::RunCommand;
using testing_support::TempDirectory;

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::MakeCompleteDesign(); }
  void TearDown() override { app::project = {}; }
  TempDirectory dir_;
};

TEST_F(ReportTest, PagesGoToStandardOutputInUtf8OrToThePrinter) {
  state::ProjectState p = app::project;
  p.projectFileName = "PEC1";
  const reports::Page cooling[] = {reports::Page::kCooling};
  // The report prints each page's warnings under it: this design's branches are long.
  const std::vector<std::string> lines = reports::PrintOutOf(p, cooling).warnedLines;
  ASSERT_GT(lines.size(), 10u);
  std::string utf8, printed;
  for (const std::string& line : lines) {
    utf8 += platform::KamenickyToUtf8(line) + "\n";
    printed += line + "\r\n";
  }
  const auto page = RunCommand({"report", "PEC1.par", "--page=4"});
  EXPECT_EQ(page.code, 0) << page.err;
  EXPECT_EQ(page.out, utf8);
  EXPECT_NE(page.out.find("[°C]"), std::string::npos) << "the degree sign as its letter";
  EXPECT_NE(page.out.find("\nUpozorneni: delka vetve chlazeni je mimo 5 az 10 m\n"), std::string::npos);

  const auto all = RunCommand({"report", "PEC1.par"});
  EXPECT_EQ(all.code, 0) << all.err;
  EXPECT_NE(all.out.find(utf8.substr(utf8.find("Parametry chladiciho"))), std::string::npos);

  // A design without results: its pages are left out and named.
  ASSERT_TRUE(platform::WriteTextFile("EMPTY.par", state::ProjectFileLines(state::ProjectState{}, {})));
  const auto empty = RunCommand({"report", "EMPTY.par", "--page=1"});
  EXPECT_EQ(empty.code, 1);
  EXPECT_EQ(empty.err, "tavirona report: page 1 left out: wrong value of the inductor voltage\n");
  EXPECT_EQ(empty.out, "Nazev pece:  EMPTY\n\n");

  EXPECT_EQ(RunCommand({"report", "PEC1.par", "--page", "4", "--printer=print.txt"}).code, 0);
  EXPECT_EQ(TempDirectory::Read("print.txt"), printed);

  for (const auto& [args, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"report", "PEC1.par", "--page=6"}, "'--page' takes 1, 2, 3, 4, 5 or all, not '6'"},
           {{"report", "PEC1.par", "--printer=lp:"}, "'lp:' names no printer"},
       }) {
    const auto run = RunCommand(args);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
  }
}

// A spooler whose lp never answers, and a printer port nobody takes the job
// from: each is named once the time limit is over, and the program goes on.
// A job lp took is printed, whatever lpstat does after.
TEST_F(ReportTest, ASpoolerOrAPortThatNeverAnswersIsNamedWithinTheLimit) {
  namespace fs = std::filesystem;
  fs::create_directories("bin");
  TempDirectory::Write("bin/lp", "#!/bin/sh\nexec sleep 60\n");
  fs::permissions("bin/lp", fs::perms::owner_all);
  const std::string path = std::getenv("PATH");
  setenv("PATH", (fs::absolute("bin").string() + ":" + path).c_str(), 1);
  ASSERT_EQ(mkfifo("port", 0600), 0);
  for (const auto& [printer, named] : {std::pair{"lp:q", "lp"}, std::pair{"port", "port"}}) {
    const auto started = std::chrono::steady_clock::now();
    const auto run = RunCommand({"report", "PEC1.par", "--page=4", std::string("--printer=") + printer});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << printer;
    EXPECT_EQ(run.code, 1) << printer;
    // In English, as every message on standard error.
    EXPECT_NE(run.err.find(std::string("no answer within 10 s: ") + named), std::string::npos) << run.err;
  }

  // An lpstat that never answers after lp took the job leaves it printed.
  TempDirectory::Write("bin/lp", "#!/bin/sh\ncat > /dev/null\n");
  TempDirectory::Write("bin/lpstat", "#!/bin/sh\nexec sleep 60\n");
  fs::permissions("bin/lpstat", fs::perms::owner_all);
  const auto taken = RunCommand({"report", "PEC1.par", "--page=4", "--printer=lp"});
  EXPECT_EQ(taken.code, 0) << taken.err;
  setenv("PATH", path.c_str(), 1);

  // A port that is read takes the job, appended as to a file.
  std::string read;
  std::thread reader([&] { read = TempDirectory::Read("port"); });
  EXPECT_EQ(RunCommand({"report", "PEC1.par", "--page=4", "--printer=port"}).code, 0);
  reader.join();
  EXPECT_NE(read.find("Parametry chladiciho"), std::string::npos);
  EXPECT_TRUE(fs::is_fifo("port")) << "a port stays what it is";
}

}  // namespace
