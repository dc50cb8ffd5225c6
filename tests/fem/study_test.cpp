// The field sweep on this machine: its rows are the check's figures of each
// point's project file, in memory and in a work folder alike; a folder keeps
// what is done, refuses what is not its own, and tells a failed or changed
// point.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fem/slurm.h"
#include "platform/files.h"
#include "state/project_file.h"
#include "tests/batch/command_run.h"
#include "tests/fem/furnace.h"
#include "tests/support/temp_directory.h"

namespace {

using testing_support::RunCommand;
using testing_support::TempDirectory;
namespace fs = std::filesystem;

// The grid runs from 400 to 500 in steps of 100 with both ends included, so it has two points:
// point 0 is 400 and point 1 is 500. The tests repeat this exact list when they mean "the same
// sweep" for a folder.
const std::vector<std::string> kSweep = {"sweep",  "FURNACE.par", "--vary", "supplyFrequency=400:500:100",
                                         "--show", "eta,chargePower", "--fem", "--mesh", "coarse"};

// The list is taken by value, so appending to it leaves kSweep as it was for the next call.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The tests name their files relative to the working folder, so dir_ must stand before SetUp
// writes the project file. It does, because a member is built with the fixture, and gtest builds a
// new fixture for each test.
class FieldSweepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs a sweep without its
    // project file.
    ASSERT_TRUE(platform::WriteTextFile("FURNACE.par", state::ProjectFileLines(testing_support::OneTonneFurnace(), {})));
  }
  TempDirectory dir_;
};

TEST_F(FieldSweepTest, InMemoryAndInAFolderTheRowsAreTheChecksOfThePointFiles) {
  // Without --work no folder is named. This output is the reference for the folder runs below,
  // which must match it byte for byte.
  const auto memory = RunCommand(With(kSweep, {"--plot", "sweep.svg"}));
  ASSERT_EQ(memory.code, 0) << memory.err;
  // The text is cut at the line feed, so the carriage return of the CRLF line end stays in the
  // expected header. Each shown figure takes five columns, which with the varied value makes 1 + 2
  // × 5 = 11.
  EXPECT_EQ(memory.out.substr(0, memory.out.find('\n')),
            "supplyFrequency,etaField,etaAir,etaIntroduced,etaMagnetic,etaMean,chargePowerField,chargePowerAir,"
            "chargePowerIntroduced,chargePowerMagnetic,chargePowerMean\r");
  EXPECT_NE(TempDirectory::Read("sweep.svg").find("</svg>"), std::string::npos);

  const auto folder = RunCommand(With(kSweep, {"--work", "W", "--threads", "1"}));
  ASSERT_EQ(folder.code, 0) << folder.err;
  EXPECT_EQ(folder.out, memory.out);
  // The tally goes to the error stream, so the standard output stays pure CSV and can be compared
  // whole.
  EXPECT_NE(folder.err.find("2 points: 2 done, 0 running, 0 pending, 0 failed"), std::string::npos) << folder.err;
  // A point's result is what tavirona fem writes for its project file (but
  // for the seconds each mesh took).
  const auto fem = RunCommand({"fem", "W/points/1.par", "--mesh", "coarse", "--format", "json"});
  ASSERT_EQ(fem.code, 0) << fem.err;
  // Keeps the text from the key "field" to the end. If the key is missing, find gives npos and
  // substr throws, so two results without figures cannot pass as equal.
  const auto figures = [](const std::string& json) { return json.substr(json.find("\"field\"")); };
  EXPECT_EQ(figures(TempDirectory::Read("W/points/1.json")), figures(fem.out));
  // The + 1 steps over the line feed, so the row starts at its "500,".
  const std::string row500 = memory.out.substr(memory.out.find("\n500,") + 1);
  const std::string eta = fem.out.substr(fem.out.find("\"field\": {"));
  // The first cell after "500," is cut out as text: in a row "500,0.81,..." the next comma is at
  // 8, so 8 - 4 = 4 characters give "0.81". The comma added behind it keeps 0.81 from matching
  // 0.812, so the table and the JSON must print the same digits.
  EXPECT_NE(eta.find("\"eta\": " + row500.substr(4, row500.find(',', 4) - 4) + ","), std::string::npos) << row500;

  // The same sweep again checks nothing: each result stays as it was.
  struct stat before {}, after {};
  ASSERT_EQ(stat("W/points/0.json", &before), 0);
  // This run leaves out --threads and still counts as the same sweep.
  const auto again = RunCommand(With(kSweep, {"--work", "W"}));
  ASSERT_EQ(again.code, 0) << again.err;
  ASSERT_EQ(stat("W/points/0.json", &after), 0);
  // A result file replaced by a newly made one would have another inode number.
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(again.out, memory.out);

  // A point's file changed by hand is told and left out.
  TempDirectory::Write("W/points/0.par", TempDirectory::Read("W/points/0.par") + " ");
  // One added space is enough to count as a change. Collecting then ends with 1, as some points
  // are missing, while a refused command ends with 2.
  const auto changed = RunCommand({"sweep", "--collect", "W"});
  EXPECT_EQ(changed.code, 1);
  EXPECT_NE(changed.err.find("point 0 (400): its project file changed since the sweep was written; not collected"),
            std::string::npos)
      << changed.err;
  // The row of the point left out stays in its place with ten empty cells, matching the header's
  // eleven columns, and the row of 500 follows it.
  EXPECT_NE(changed.out.find("\r\n400,,,,,,,,,,\r\n500,"), std::string::npos) << changed.out;

  // Another sweep, or a file that is no sweep's, is refused before anything is written.
  const auto other = RunCommand({"sweep", "FURNACE.par", "--vary", "supplyFrequency=400:600:100", "--show", "eta",
                                 "--fem", "--work", "W"});
  EXPECT_EQ(other.code, 2);
  EXPECT_NE(other.err.find("the folder 'W' holds another sweep"), std::string::npos) << other.err;
  TempDirectory::Write("W/notes.txt", "mine");
  // The sweep is the one W already holds, so the refusal comes from the stray file and not from a
  // different grid.
  const auto foreign = RunCommand(With(kSweep, {"--work", "W"}));
  EXPECT_EQ(foreign.code, 2);
  EXPECT_NE(foreign.err.find("holds 'notes.txt', which is not this sweep's"), std::string::npos) << foreign.err;
  fs::create_directory("X");
  TempDirectory::Write("X/data.csv", "1");
  // X has never held a sweep, so it gets a message of its own, and the next check shows that its
  // file was left alone.
  EXPECT_NE(RunCommand(With(kSweep, {"--work", "X"})).err.find("holds files that are not a field sweep's"),
            std::string::npos);
  EXPECT_EQ(TempDirectory::Read("X/data.csv"), "1");
}

TEST_F(FieldSweepTest, FailedPointsAreToldWithTheirLogAndRunAgainWithTheSweep) {
  // The value is copied into a string because setenv may invalidate the pointer that getenv
  // returned.
  const std::string kept = std::getenv("PATH");
  const std::string empty = (dir_.path() / "empty").string();
  fs::create_directory(empty);
  setenv("PATH", empty.c_str(), 1);  // no mesher
  const auto failed = RunCommand(With(kSweep, {"--work", "W"}));
  // PATH is put back before the first check, so the later run in this test finds the mesher again.
  setenv("PATH", kept.c_str(), 1);
  EXPECT_EQ(failed.code, 1);
  EXPECT_NE(failed.err.find("2 points: 0 done, 0 running, 0 pending, 2 failed"), std::string::npos) << failed.err;
  // Points are counted from 0, with the varied value in brackets, so point 1 is 500.
  EXPECT_NE(failed.err.find("point 1 (500) failed; the end of its log:\n"), std::string::npos) << failed.err;
  EXPECT_NE(failed.err.find("gmsh"), std::string::npos) << failed.err;
  EXPECT_TRUE(fs::exists("W/points/1.failed"));
  // A failed point is not taken as done: the same command tries it again and, on success, its
  // .failed marker goes.
  const auto again = RunCommand(With(kSweep, {"--work", "W"}));
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_FALSE(fs::exists("W/points/1.failed"));
  // Two commas side by side would be an empty cell, that is, a point without its figures.
  EXPECT_EQ(again.out.find(",,"), std::string::npos) << again.out;
}

TEST_F(FieldSweepTest, WrongFieldSweepsAreRefusedBeforeAnythingRuns) {
  const std::string empty = (dir_.path() / "empty").string();
  fs::create_directory(empty);
  const std::string kept = std::getenv("PATH");
  setenv("PATH", empty.c_str(), 1);  // no sbatch, and no solver: nothing may get as far as running one
  // Each case pairs a command with a part of the message it must give. The grid 1:100001:1 has
  // 100001 points, just one over the limit, and the line break in the partition's name must come
  // back escaped as \x0A.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"sweep", "FURNACE.par", "--vary", "supplyFrequency=400:500:100", "--show", "etaMean", "--fem"},
       "'etaMean' is no figure of the field check"},
      {{"sweep", "FURNACE.par", "--vary", "supplyFrequency=1:100001:1", "--show", "eta", "--fem"},
       "the grid asks for 100001 points; a field sweep takes at most 10^5"},
      {With(kSweep, {"--slurm"}), "--slurm needs --work DIR"},
      {With(kSweep, {"--work", "W", "--partition", "p"}), "--partition belongs to a sweep on Slurm (--slurm)"},
      {{"sweep", "FURNACE.par", "--vary", "supplyFrequency=400:500:100", "--show", "etaMean", "--mesh", "fine"},
       "--mesh belongs to a field sweep (--fem)"},
      {With(kSweep, {"--work", "W", "--slurm", "--at-once", "0"}), "--at-once takes a whole number from 1"},
      {With(kSweep, {"--fem=yes"}), "'--fem' takes no value"},
      {With(kSweep, {"--work", "W", "--slurm"}), "sbatch is not on the PATH"},
      {With(kSweep, {"--work", "W", "--slurm", "--partition", "a\nb"}), "--partition 'a\\x0Ab' holds a line break"},
      {{"sweep", "--collect", "W"}, "'W' holds no field sweep: there is no tavirona-sweep.txt in it"},
  };
  // The checks inside the loop are EXPECT, not ASSERT, so a failing case cannot leave the test
  // before PATH is restored. The last case also relies on none of the earlier ones having made W.
  for (const auto& c : cases) {
    const auto run = RunCommand(c.args);
    EXPECT_EQ(run.code, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  setenv("PATH", kept.c_str(), 1);
  EXPECT_FALSE(fs::exists("W")) << "nothing written";
}

TEST(SlurmSubmission, UserTextReachesSbatchOnlyAsWholeArguments) {
  // Runs of neighbours are joined: 0, 1, 2, 3 become 0-3, the lone 5 stays, and 8, 9 become 8-9.
  EXPECT_EQ(fem::ArrayList({0, 1, 2, 3, 5, 8, 9}), "0-3,5,8-9");
  EXPECT_EQ(fem::ArrayList({7}), "7");
  fem::SlurmOptions options;
  options.partition = "long; rm -rf ~";
  options.atOnce = 4;
  options.extra = {"--qos=high", "--comment=$(reboot)"};
  // Task numbers are counted from the first point: 2000, 2001, 2002 and 2004 less 2000 give 0-2,4,
  // and %4 limits how many run at once. The 2000 itself is handed to the job script as its last
  // argument.
  const auto args = fem::SbatchArguments("/shared/my study", {2000, 2001, 2002, 2004}, 2000, fem::MeshLevel::kFine,
                                         options, "/opt/tav irona/bin/tavirona");
  // The order matters: sbatch takes its own options before the script's path and passes what
  // follows to the script. Spaces, the semicolon and $(...) stay unquoted inside one element each.
  // The time and memory here are the defaults for options left unset.
  EXPECT_EQ(args, (std::vector<std::string>{"--parsable", "--chdir=/shared/my study", "--array=0-2,4%4", "--time=120",
                                            "--mem=8000M", "--partition=long; rm -rf ~", "--qos=high",
                                            "--comment=$(reboot)", "/shared/my study/job.sh",
                                            "/opt/tav irona/bin/tavirona", "fine", "2000"}));
  // Clears the partition, the limit and the extra arguments of the first half.
  options = {};
  options.time = "2:00:00";
  options.memory = "4G";
  const auto given = fem::SbatchArguments("/s", {3}, 0, fem::MeshLevel::kCoarse, options, "/t");
  EXPECT_EQ(given[3], "--time=2:00:00");
  EXPECT_EQ(given[4], "--mem=4G");
}

TEST(SlurmSubmission, TheFolderKeepsOnlyWholeNumbersOfJobsAndTasks) {
  TempDirectory dir;
  // A line is dropped whole if either of its numbers has a stray letter, and reading goes on: of
  // the four lines the first and the last remain.
  TempDirectory::Write("jobs", "123 0\n12a 1000\n456 2x\n789 2000\n");
  const std::vector<fem::Job> jobs = fem::FolderJobs(".");
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].id + " " + std::to_string(jobs[0].first), "123 0");
  EXPECT_EQ(jobs[1].id + " " + std::to_string(jobs[1].first), "789 2000");
  // A missing number, a trailing letter, a sign or a value as large as 1234567 all read as 0
  // rather than as the digits that could be made out.
  for (const auto& [text, atOnce] : std::vector<std::pair<std::string, unsigned>>{
           {"at-once 8\n", 8}, {"at-once\n", 0}, {"at-once 8x\n", 0}, {"at-once -8\n", 0}, {"at-once 1234567\n", 0}}) {
    TempDirectory::Write("slurm-options", text);
    EXPECT_EQ(fem::KeptSlurmOptions(".").atOnce, atOnce) << text;
  }
}

}  // namespace
