/*
 * Exercises print jobs, text files, directory listings and record files against a real file system
 * and real shell commands. The fixture gives each of its tests an empty working directory, so
 * relative names in the tests land there. A print test sets the global destination first, then
 * opens a job, writes lines and closes it, and the result of Close tells whether the job
 * succeeded.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/files.h"
#include "platform/printer.h"

namespace {

namespace fs = std::filesystem;

// Moves the whole process into a scratch directory, so these tests must not run in parallel
// threads. The directory's name holds the test's name and the process id, which keeps test
// processes that run side by side apart.
class InTempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    dir_ = fs::temp_directory_path() /
           ("tavirona-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(getpid()));
    // A killed run with the same process id may have left its directory behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override {
    // The working directory is restored before the scratch directory is removed, so the process
    // does not stay in a deleted one.
    fs::current_path(old_);
    fs::remove_all(dir_);
    // The destination is global and would otherwise carry over into the next test, which may
    // expect no printer.
    platform::SetPrinterDestination({});
  }
  // Reads in binary so that carriage returns can be compared. A missing file gives "", the same as
  // an empty one.
  static std::string Read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path old_, dir_;
};

using PrinterTest = InTempDir;
using FilesTest = InTempDir;

TEST_F(PrinterTest, JobsAppendToAFileOrGoThroughACommand) {
  platform::PrintJob job;
  EXPECT_FALSE(job.Open()) << "no printer without a setting";

  platform::SetPrinterDestination(*platform::ParsePrinterDestination("prn.txt"));
  for (const char* text : {"first", "second"}) {
    // The same job object is opened again after Close, and the second job appends to the file
    // instead of replacing it.
    ASSERT_TRUE(job.Open());
    job.WriteLine(text);
    EXPECT_TRUE(job.Close());
  }
  EXPECT_EQ(Read("prn.txt"), "first\r\nsecond\r\n");

  platform::SetPrinterDestination(*platform::ParsePrinterDestination("|tr a-z A-Z > piped.txt"));
  ASSERT_TRUE(job.Open());
  job.WriteLine("page");
  // Close has to wait for the command to end, as the next line reads the file the command writes.
  EXPECT_TRUE(job.Close());
  EXPECT_EQ(Read("piped.txt"), "PAGE\r\n");

  platform::SetPrinterDestination(*platform::ParsePrinterDestination("|exit 3"));
  // The shell starts whatever the command is, so Open succeeds and the exit status 3 shows up at
  // Close.
  ASSERT_TRUE(job.Open());
  EXPECT_FALSE(job.Close()) << "a failing command is a failed job";

  platform::SetPrinterDestination(*platform::ParsePrinterDestination("no/such/dir/prn.txt"));
  EXPECT_FALSE(job.Open());
}

TEST(PrinterDestinationTest, EveryKindOfTheCommandLineAndWhatNamesNothing) {
  using platform::PrinterKind;
  struct Case {
    const char* value;
    std::optional<platform::PrinterDestination> destination;
  };
  // A bare "lp" is accepted with an empty queue name, while "lp:" promises a name and gives none,
  // so it is refused.
  const Case cases[] = {
      {"prn.txt", platform::PrinterDestination{PrinterKind::kFile, "prn.txt"}},
      {"|lpr -P x", platform::PrinterDestination{PrinterKind::kPipe, "lpr -P x"}},
      {"pdf:out/a b.pdf", platform::PrinterDestination{PrinterKind::kPdf, "out/a b.pdf"}},
      {"lp", platform::PrinterDestination{PrinterKind::kSpooler, ""}},
      {"lp:Office_2", platform::PrinterDestination{PrinterKind::kSpooler, "Office_2"}},
      {"", std::nullopt},
      {"|", std::nullopt},
      {"pdf:", std::nullopt},
      {"lp:", std::nullopt},
      // A queue name never reaches lp as an option or as more than one argument.
      {"lp:-dother", std::nullopt},
      {"lp:a b", std::nullopt},
      {"lp:a/b", std::nullopt},
      {"lp:a\tb", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ParsePrinterDestination(c.value), c.destination) << c.value;
}

TEST_F(PrinterTest, ACommandThatTakesNothingFailsTheJobNotTheProgram) {
  platform::SetPrinterDestination(*platform::ParsePrinterDestination("|exit 0"));
  platform::PrintJob job;
  ASSERT_TRUE(job.Open());
  // Far more than a pipe holds, so that writing meets the closed end.
  for (int line = 0; line < 20000; ++line) job.WriteLine(std::string(100, 'x'));
  // The command itself exits with 0, so the failure must come from the lost writes. Writing to a
  // closed pipe raises SIGPIPE, which by default ends the process, so reaching this line is part
  // of the test.
  EXPECT_FALSE(job.Close());
}

TEST_F(FilesTest, TextFilesReadEitherLineEndAndWriteCrLfSafely) {
  std::ofstream("mixed.txt", std::ios::binary) << "one\r\ntwo\nthree";
  EXPECT_EQ(platform::ReadTextLines("mixed.txt"), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_FALSE(platform::ReadTextLines("none.txt"));

  ASSERT_TRUE(platform::WriteTextFile("out.txt", {"a", "", "b"}));
  EXPECT_EQ(Read("out.txt"), "a\r\n\r\nb\r\n");
  EXPECT_FALSE(platform::WriteTextFile("no/such/dir/out.txt", {"x"}));
  fs::create_directory("taken");
  EXPECT_FALSE(platform::WriteTextFile("taken", {"x"})) << "cannot replace a directory";
  // The three entries are mixed.txt, out.txt and the directory taken; a fourth would be a
  // temporary file left by a failed save.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 3) << "no temporary file left";
}

TEST_F(FilesTest, SavingFollowsNoPlantedLinkAndClearsWhatAKilledSaveLeft) {
  fs::create_directory("work");
  std::ofstream("victim.txt") << "precious";
  // The name a save's temporary file once had, and one a killed save could leave.
  fs::create_symlink("../victim.txt", "work/.T.par.tmp");
  fs::create_symlink("../victim.txt", "work/.T.par.a1B2c3.tmp");
  std::ofstream("work/.T.par.zzzzzz.tmp") << "half";
  std::ofstream("work/.U.par.zzzzzz.tmp") << "another file's";

  // Saving clears both leftovers with a six-character part in their names. The plain .T.par.tmp
  // and the file belonging to U.par do not match and stay.
  ASSERT_TRUE(platform::WriteTextFile("work/T.par", {"new"}));
  EXPECT_EQ(Read("victim.txt"), "precious");
  EXPECT_FALSE(fs::is_symlink("work/T.par"));
  EXPECT_EQ(Read("work/T.par"), "new\r\n");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator("work")) left.push_back(entry.path().filename().string());
  // The order of directory_iterator is unspecified, so the names are sorted before they are
  // compared.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".T.par.tmp", ".U.par.zzzzzz.tmp", "T.par"}));
}

TEST_F(FilesTest, ListingMatchesTheExtensionInAnyCase) {
  for (const char* name : {"b.PAR", "a.par", "c.Par", "d.dat", "par", "x.part"}) std::ofstream(name) << "";
  fs::create_directory("dir.par");
  // A directory with the right extension is left out, as are "par", which has no dot, and the
  // longer ".part".
  EXPECT_EQ(platform::ListFiles(".PAR"), (std::vector<std::string>{"a.par", "b.PAR", "c.Par"}));
}

TEST_F(FilesTest, RecordFilesSeekReadWriteAndTruncate) {
  platform::RecordFile file(4);
  EXPECT_FALSE(file.Open("cat.dat"));
  ASSERT_TRUE(file.Create("cat.dat"));
  platform::RecordFile again(4);
  EXPECT_FALSE(again.Create("cat.dat")) << "an existing file is never created anew";
  EXPECT_TRUE(file.Write(0, "abcd"));
  EXPECT_TRUE(file.Write(1, "ef"));
  // Records are 4 bytes long. Six bytes are cut to one record, so the size is 3 and not 4, and the
  // two bytes written before are padded with zeros.
  EXPECT_TRUE(file.Write(2, "ghijkl"));
  EXPECT_EQ(file.Size(), 3);
  std::string record;
  ASSERT_TRUE(file.Read(1, record));
  // The explicit length is needed because a plain literal would end at the first zero byte.
  EXPECT_EQ(record, std::string("ef\0\0", 4));
  EXPECT_FALSE(file.Read(3, record));
  EXPECT_TRUE(file.Truncate(1));
  file.Close();
  // Opening the file again shows that the truncation reached the disk and not just the open
  // object.
  ASSERT_TRUE(file.Open("cat.dat"));
  EXPECT_EQ(file.Size(), 1);
  ASSERT_TRUE(file.Read(0, record));
  EXPECT_EQ(record, "abcd");
}

}  // namespace
