// Opening a project named on the command line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/options.h"
#include "tests/support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDirectory;

TEST(ProjectCommandLineTest, ProjectIsANameOfAParFile) {
  struct Case {
    std::vector<std::string> args;
    const char* project;  // none when the command line is wrong
    const char* name;
  };
  // The extension counts in any mix of upper and lower case and is cut from the name together with
  // the folder. An extension with no name before it, or a folder alone, is no project.
  const Case cases[] = {
      {{"PEC1.par"}, "PEC1.par", "PEC1"},
      {{"--ui=headless", "dir/sub/PEC1.PAR"}, "dir/sub/PEC1.PAR", "PEC1"},
      {{"/abs/a b.Par", "--adapter=vga"}, "/abs/a b.Par", "a b"},
      // A value may also be the next argument, "-" and all.
      {{"--ui", "headless", "--keys", "-", "PEC1.par"}, "PEC1.par", "PEC1"},
      {{"PEC1"}, nullptr, ""},
      {{"notes.txt"}, nullptr, ""},
      {{"toolongname.par"}, nullptr, ""},
      {{".par"}, nullptr, ""},
      {{"dir/"}, nullptr, ""},
      {{"A.par", "B.par"}, nullptr, ""},
  };
  for (const Case& c : cases) {
    app::Options options;
    const auto error = app::ParseOptions(c.args, options);
    EXPECT_EQ(error.has_value(), c.project == nullptr) << c.args.back();
    if (!c.project) continue;
    EXPECT_EQ(options.project, c.project);
    EXPECT_EQ(app::ProjectName(options), c.name);
  }
  app::Options none;
  // Without a project there is no directory to enter, which is no error.
  EXPECT_EQ(app::EnterProjectDirectory(none), std::nullopt);
  EXPECT_EQ(app::ProjectName(none), "");
}

TEST(ProjectCommandLineTest, WorkIsDoneInTheProjectsDirectory) {
  TempDirectory dir;
  fs::create_directory("sub");
  app::Options options;
  ASSERT_EQ(app::ParseOptions({"--snap=shot", "--printer=out.prn", "--keys=keys.txt", "sub/A.par"}, options),
            std::nullopt);
  // Entering changes the working directory of the whole process. The relative paths for snapshots,
  // printer and keys were meant from the old one, so they are made absolute: shot becomes a path
  // in dir, not in sub.
  EXPECT_EQ(app::EnterProjectDirectory(options), std::nullopt);
  EXPECT_EQ(fs::current_path(), dir.path() / "sub");
  EXPECT_EQ(options.snapPrefix, (dir.path() / "shot").string()) << "still where the user meant";
  EXPECT_EQ(options.printer.target, (dir.path() / "out.prn").string());
  EXPECT_EQ(options.keys, (dir.path() / "keys.txt").string());

  app::Options missing;
  // By now the process stands in sub, so nowhere is looked for there.
  ASSERT_EQ(app::ParseOptions({"--printer=|lpr", "nowhere/A.par"}, missing), std::nullopt);
  const auto error = app::EnterProjectDirectory(missing);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("nowhere"), std::string::npos) << *error;
  // The bar in |lpr marks a command, so what is kept is lpr and not a path.
  EXPECT_EQ(missing.printer.target, "lpr");
}

TEST(ProjectCommandLineTest, ProgramLoadsTheProjectAndSavesBesideIt) {
  TempDirectory dir;
  fs::create_directory("sub");
  std::string file = "1\r\n1\r\n";
  for (int line = 3; line <= 19; ++line) file += "0\r\n";
  file += " Zadaný výkon\r\n";  // read as bytes, whatever they are
  // Written as .PAR but named as .par in the command, so the program has to find the file whatever
  // the case of its extension.
  TempDirectory::Write("sub/PEC1.PAR", file);
  // Save as B, then leave.
  TempDirectory::Write("keys.txt", "Enter snap Left Up Up Enter \"B\" Enter Esc \"a\"\n");
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + std::string(TAVIRONA_BINARY) +
                              "' --keys=keys.txt --snap=shot sub/PEC1.par >out.txt 2>err.txt </dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << TempDirectory::Read("err.txt");
  // The file was short: its message, then the menu.
  EXPECT_NE(TempDirectory::Read("shot-001.txt").find("Chybí řádky od 21"), std::string::npos)
      << TempDirectory::Read("shot-001.txt");
  const std::string saved = TempDirectory::Read("sub/B.par");
  // Six bytes are two lines of a digit, CR and LF: the flags of items 1 and 2.
  EXPECT_EQ(saved.substr(0, 6), "1\r\n1\r\n") << "item 2 enabled by the file";
  EXPECT_NE(saved.find("\r\n Zadaný výkon\r\n"), std::string::npos);
  EXPECT_FALSE(fs::exists("B.par"));
}

TEST(ProjectCommandLineTest, WrongProjectOrDirectoryEndsWithTwo) {
  TempDirectory dir;
  // In turn: a wrong extension, a folder that does not exist and a second project.
  for (const char* args : {"notes.txt", "nowhere/A.par", "A.par B.par"}) {
    const std::string command = "'" + std::string(TAVIRONA_BINARY) + "' --ui=headless " + args + " 2>err.txt";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2) << args;
    EXPECT_NE(TempDirectory::Read("err.txt").find("tavirona: "), std::string::npos) << args;
  }
}

}  // namespace
