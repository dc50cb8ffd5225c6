#include "app/subcommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/record.h"
#include "platform/files.h"
#include "state/project_file.h"
#include "tests/batch/command_run.h"
#include "tests/batch/complete_design.h"
#include "tests/fem/furnace.h"
#include "tests/support/temp_directory.h"

namespace {

std::string ProgramOutput(const std::string& args) {
  FILE* pipe = popen((std::string("'") + TAVIRONA_BINARY + "' " + args + " 2>&1").c_str(), "r");
  std::string out;
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) out += buffer;
  if (pipe) pclose(pipe);
  return out;
}

TEST(SubcommandsTest, TheProgramsHelpListsEachAndEachHasItsOwnHelpAndUsage) {
  const std::string help = ProgramOutput("--help");
  EXPECT_EQ(help.rfind("Usage: tavirona [PROJECT] [OPTION]...\n", 0), 0u) << help;
  ASSERT_GE(app::Subcommands().size(), 5u);
  for (const app::Subcommand& command : app::Subcommands()) {
    const std::string name(command.spec->name);
    EXPECT_NE(help.find("  tavirona " + name + " "), std::string::npos) << name;
    const auto own = testing_support::RunCommand({name, "--help"});
    EXPECT_EQ(own.code, 0) << name;
    EXPECT_EQ(own.out.rfind("Usage: tavirona " + name + " ", 0), 0u) << own.out;
    for (const app::OptionSpec& option : command.spec->options)
      EXPECT_NE(own.out.find("\n  " + std::string(option.name)), std::string::npos) << name << " " << option.name;
    // A wrong command line is said in one line, and where the help is.
    const auto bare = testing_support::RunCommand({name});
    EXPECT_EQ(bare.code, 2) << name;
    EXPECT_EQ(bare.err.find("Usage:"), std::string::npos) << bare.err;
    EXPECT_EQ(std::count(bare.err.begin(), bare.err.end(), '\n'), 2) << bare.err;
    EXPECT_TRUE(bare.err.ends_with("\nTry 'tavirona " + name + " --help'\n")) << bare.err;
  }
  // Through the program itself, as a shell runs it.
  EXPECT_NE(ProgramOutput("export NONE.par").find("tavirona export: cannot read 'NONE.par'"), std::string::npos);
  // Output lost on a full disk is not reported as done.
  for (const char* args : {"export --help", "--help", "--version"})
    EXPECT_EQ(ProgramOutput(std::string(args) + " 2>&1 >/dev/full; echo \"exit $?\""),
              std::string("tavirona") + (args[0] == 'e' ? " export" : "") + ": cannot write the standard output\nexit 1\n")
        << args;
}

}  // namespace

// The README's examples run on docs/PEC1.par and docs/PEC1T.par: they must
// stay the files the tests' own designs save, or the README's figures and
// plot drift from what the commands give.
TEST(SubcommandsTest, TheReadmesExampleFilesAreTheTestsDesigns) {
  const std::filesystem::path docs = std::filesystem::path(TAVIRONA_SOURCE_DIR) / "docs";
  testing_support::TempDirectory dir;
  testing_support::MakeCompleteDesign();
  app::project = {};
  EXPECT_EQ(testing_support::TempDirectory::Read(docs / "PEC1.par"), testing_support::TempDirectory::Read("PEC1.par"))
      << "the 2 t furnace of tests/batch/complete_design.h";
  ASSERT_TRUE(platform::WriteTextFile("PEC1T.par", state::ProjectFileLines(testing_support::OneTonneFurnace(), {})));
  EXPECT_EQ(testing_support::TempDirectory::Read(docs / "PEC1T.par"), testing_support::TempDirectory::Read("PEC1T.par"))
      << "the 1 t furnace of tests/fem/furnace.h";
}
