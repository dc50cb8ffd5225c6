// What the subcommands read: checked before it is read, never waited on,
// never read past a limit, and refused when it is no project file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/batch/command_run.h"
#include "tests/support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunCommand;
using testing_support::TempDirectory;

// Every subcommand that reads a project file, with the file as FILE.
const std::vector<std::vector<std::string>> kReaders = {
    {"export", "FILE"},
    {"report", "FILE"},
    {"recompute", "FILE"},
    {"sweep", "FILE", "--vary", "d2=1:2:1", "--show", "etaMean"},
    {"fem", "FILE"},
    {"import", "in.json", "--onto", "FILE", "-o", "OUT.par"},
};

// The list comes in by value, so the entries of kReaders keep their FILE placeholder for the next
// call. Only an argument equal to FILE as a whole is replaced; in.json and OUT.par pass through
// unchanged.
std::vector<std::string> With(std::vector<std::string> args, const std::string& file) {
  for (std::string& arg : args)
    if (arg == "FILE") arg = file;
  return args;
}

TEST(InputFilesTest, AnythingButARegularFileIsRefusedAtOnce) {
  TempDirectory dir;
  // Nobody opens this FIFO for writing, so a plain open for reading would block. That the run
  // comes back at all is part of the check.
  ASSERT_EQ(mkfifo("FIFO.par", 0600), 0);
  // The link leads to the FIFO, so a check of the link alone, without its target, would not be
  // enough.
  fs::create_symlink("FIFO.par", "LINK.par");
  fs::create_directory("DIR.par");
  // Import needs a readable JSON here, so that its refusal is about the file after --onto.
  TempDirectory::Write("in.json", "{}");
  for (const auto& reader : kReaders)
    for (const char* file : {"FIFO.par", "LINK.par", "DIR.par"}) {
      const auto run = RunCommand(With(reader, file));
      EXPECT_EQ(run.code, 2) << reader[0] << " " << file;
      EXPECT_NE(run.err.find("cannot read '" + std::string(file) + "': not a regular file"), std::string::npos)
          << run.err;
    }
  // Nor is import's JSON waited on.
  ASSERT_EQ(mkfifo("fifo.json", 0600), 0);
  const auto run = RunCommand({"import", "fifo.json", "-o", "OUT.par"});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, "tavirona import: cannot read 'fifo.json': not a regular file\n");
}

TEST(InputFilesTest, FilesBeyondTheirLimitAreRefusedWithTheirSize) {
  TempDirectory dir;
  // Sparse: the sizes take no disk.
  TempDirectory::Write("BIG.par", "1\r\n");
  // One byte over the limit: 1048576 + 1 = 1048577, the size the message must name.
  fs::resize_file("BIG.par", (1 << 20) + 1);
  TempDirectory::Write("big.json", "{}");
  // The JSON has a larger limit of its own: 16 * 1048576 = 16777216, and one byte more is refused.
  fs::resize_file("big.json", (16 << 20) + 1);
  TempDirectory::Write("in.json", "{}");
  for (const auto& reader : kReaders) {
    const auto run = RunCommand(With(reader, "BIG.par"));
    EXPECT_EQ(run.code, 2) << reader[0];
    EXPECT_NE(run.err.find("cannot read 'BIG.par': it holds 1048577 bytes, more than 1048576"), std::string::npos)
        << run.err;
  }
  const auto run = RunCommand({"import", "big.json", "-o", "OUT.par"});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, "tavirona import: cannot read 'big.json': it holds 16777217 bytes, more than 16777216\n");

  // Within the limit, a text line of any length is cut at 255 characters.
  std::string file = "1\r\n";
  for (int line = 2; line <= 19; ++line) file += "0\r\n";
  // 57 bytes of flags and 500003 of text stay well below 1048576, so only the cut of the line is
  // at work.
  TempDirectory::Write("LONG.par", file + " " + std::string(500000, 'x') + "\r\n");
  const auto longLine = RunCommand({"export", "LONG.par"});
  EXPECT_EQ(longLine.code, 0) << longLine.err;
  // The leading blank counts too: 1 + 254 letters make the 255 characters kept.
  EXPECT_NE(longLine.out.find("\"calcMode\": {\"value\": \" " + std::string(254, 'x') + "\", "), std::string::npos);
}

TEST(InputFilesTest, AFileThatIsNoProjectFileIsRefusedOneCutShortIsRead) {
  TempDirectory dir;
  std::string flags;
  for (int line = 1; line <= 19; ++line) flags += line == 3 ? " 1\r\n" : "0\r\n";
  TempDirectory::Write("JSON.par", "{\"mainMenu[1]\": {\"value\": 1, \"unit\": \"\"}}\n");
  TempDirectory::Write("FLAG.par", flags.substr(0, 13) + "2\r\n");
  // The length 5 is needed: built from the literal alone, the string would end before the NUL.
  TempDirectory::Write("NUL.par", flags + std::string("Ocel\0", 5) + "\r\n");
  TempDirectory::Write("EMPTY.par", "");
  TempDirectory::Write("in.json", "{}");
  const struct {
    const char* file;
    const char* reason;
  } cases[] = {
      {"JSON.par", "line 1 is not a main-menu flag (0 or 1)"},
      {"FLAG.par", "line 5 is not a main-menu flag (0 or 1)"},
      {"NUL.par", "line 20 holds a NUL byte"},
      {"EMPTY.par", "it is empty"},
  };
  for (const auto& reader : kReaders)
    for (const auto& c : cases) {
      const auto run = RunCommand(With(reader, c.file));
      EXPECT_EQ(run.code, 2) << reader[0] << " " << c.file;
      EXPECT_NE(run.err.find("'" + std::string(c.file) + "' is not a project file: " + c.reason), std::string::npos)
          << run.err;
    }
  // Flags alone, and " 1" among them: a file cut short, read with its warning.
  TempDirectory::Write("SHORT.par", flags);
  const auto run = RunCommand({"export", "SHORT.par"});
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.err.find("warning: 'SHORT.par' ends after line 19 of 477"), std::string::npos) << run.err;
}

}  // namespace
