// The program as a shell starts it: options, key scripts, snapshots, exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test gets an empty folder of its own, where the program reads its scripts and leaves its
// output, so a run can be judged by the files found there.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test name and process id together keep test processes running at the same time out of each
    // other's folders.
    dir_ = fs::temp_directory_path() /
           ("tavirona-cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

  std::string Read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Runs the program in the test's directory without a display; returns its exit code.
  int Run(const std::string& args, const std::string& shellFirst = "true") {
    // shellFirst runs in the same shell, so a limit it sets with ulimit is inherited by the
    // program. The parts are joined by &&, so the program starts only if the steps before it
    // succeed. Each run overwrites out.txt and err.txt, so they must be read before the next one.
    const std::string command = "cd '" + dir_.string() + "' && " + shellFirst + " && env -u DISPLAY -u WAYLAND_DISPLAY '" +
                                TAVIRONA_BINARY + "' " + args + " >out.txt 2>err.txt </dev/null";
    const int status = std::system(command.c_str());
    // std::system gives a wait status, from which the exit code must be unpacked. The -1 matches
    // no code that a test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
};

TEST_F(CommandLineTest, HeadlessScriptWritesNumberedSnapshotsAndExitsZero) {
  Write("keys.txt", "snap Enter snap Esc snap \"a\"\n");
  EXPECT_EQ(Run("--keys=keys.txt --snap=shot"), 0);
  for (const char* n : {"001", "002", "003"})
    for (const char* ext : {".txt", ".attr", ".png"}) EXPECT_TRUE(fs::exists(dir_ / ("shot-" + std::string(n) + ext)));
  EXPECT_FALSE(fs::exists(dir_ / "shot-004.txt"));
  EXPECT_NE(Read("shot-002.txt").find("Výpočet kelímkových pecí"), std::string::npos);
  EXPECT_EQ(Read("shot-001.png").substr(1, 3), "PNG");
  EXPECT_EQ(Read("out.txt"), "");
  EXPECT_EQ(Read("err.txt"), "");
}

TEST_F(CommandLineTest, ScriptThatRunsOutEndsWithThreeAfterAFinalSnapshot) {
  Write("keys.txt", "Enter Left Left\n");
  EXPECT_EQ(Run("--ui=headless --keys=keys.txt --snap=end"), 3);
  // The script holds no snap, so number 001 is the snapshot taken when the keys ran out.
  EXPECT_NE(Read("end-001.txt").find("Zadání vstupních hodnot"), std::string::npos);
  EXPECT_EQ(Read("err.txt"), "beep\nbeep\n");
}

TEST_F(CommandLineTest, ScriptFromStandardInput) {
  Write("keys.txt", "Enter Esc \"a\"");
  // Run would tie standard input to /dev/null, so the command is built here with the script
  // redirected into it.
  const std::string command = "cd '" + dir_.string() + "' && '" + TAVIRONA_BINARY + "' --keys=- <keys.txt";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(CommandLineTest, BadScriptsRunNothingAndExitTwo) {
  Write("bad.txt", "Enter\nDown Jump Esc\n");
  EXPECT_EQ(Run("--keys=bad.txt --snap=x"), 2);
  const std::string err = Read("err.txt");
  EXPECT_NE(err.find("line 2"), std::string::npos) << err;
  EXPECT_NE(err.find("Jump"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(dir_ / "x-001.txt"));

  EXPECT_EQ(Run("--keys=missing.txt"), 2);
  EXPECT_NE(Read("err.txt").find("missing.txt"), std::string::npos);
}

TEST_F(CommandLineTest, ScriptSourcesThatAreNoScriptsExitTwoWithAReason) {
  fs::create_directory(dir_ / "folder");
  // One MiB is below the 64 MB limit, so this file is refused for its content, and the message
  // must cut the long key short.
  Write("huge.txt", std::string(1 << 20, 'x'));
  Write("binary.txt", "Enter \x1b]0;title\x07\x01\xff");
  struct Case {
    const char* args;
    const char* reason;
  };
  // /dev/zero has no end and reports no size, so the limit has to hold while reading.
  const Case cases[] = {
      {"--keys=folder", "folder is a directory"},
      {"--keys=/dev/zero", "larger than 64 MB"},
      {"--keys=huge.txt", "unknown key: xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..."},
      {"--keys=binary.txt", "unknown key: \\x1B]0;title\\x07\\x01\\xFF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), 2) << c.args;
    const std::string err = Read("err.txt");
    EXPECT_NE(err.find(c.reason), std::string::npos) << c.args << ": " << err;
    EXPECT_LT(err.size(), 200u) << c.args;
  }
}

TEST_F(CommandLineTest, ScriptWithAByteOrderMarkRuns) {
  // The literal is split because a hex escape takes in every hex digit that follows, and the E of
  // Enter is one.
  Write("keys.txt", "\xEF\xBB\xBF" "Enter Esc \"a\"\n");
  EXPECT_EQ(Run("--keys=keys.txt"), 0);
  EXPECT_EQ(Read("err.txt"), "");
}

TEST_F(CommandLineTest, SnapshotsIntoAFolderThatCannotTakeThemExitTwoAtOnce) {
  Write("keys.txt", "Enter Left snap Esc \"a\"\n");  // Left beeps in the main menu
  Write("file", "");
  for (const char* prefix : {"missing/p", "file/p"}) {
    EXPECT_EQ(Run("--keys=keys.txt --snap=" + std::string(prefix)), 2) << prefix;
    const std::string err = Read("err.txt");
    EXPECT_NE(err.find(prefix), std::string::npos) << err;
    EXPECT_EQ(err.find("beep"), std::string::npos) << "nothing ran: " << err;
  }
  fs::create_directory(dir_ / "shots");
  EXPECT_EQ(Run("--keys=keys.txt --snap=shots/p"), 0);
  EXPECT_TRUE(fs::exists(dir_ / "shots/p-001.txt"));
}

// A disk that fills during the run (here: the file-size limit, which fails
// a write as a full disk does): no snapshot is left cut short, and the run
// does not pass for one that wrote them.
TEST_F(CommandLineTest, SnapshotsThatCannotBeWrittenLeaveNoFileAndEndTheRunWithFour) {
  Write("keys.txt", "snap Enter snap Esc \"a\"\n");
  // The limit applies to err.txt too, which fits with two lines of 28 bytes. The second message
  // shows that the run goes on after a lost snapshot, and the 4 replaces the 0 that this script
  // would otherwise end with.
  EXPECT_EQ(Run("--keys=keys.txt --snap=p", "ulimit -f 1"), 4);
  EXPECT_EQ(Read("err.txt"), "cannot write snapshot p-001\ncannot write snapshot p-002\n");
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_FALSE(entry.path().filename().string().starts_with("p-")) << entry.path();
  // A script that runs out says so with 4 too when its last snapshot is lost.
  Write("keys.txt", "Enter\n");
  EXPECT_EQ(Run("--keys=keys.txt --snap=p", "ulimit -f 1"), 4);
}

TEST_F(CommandLineTest, ASaveBeyondTheFileSizeLimitFailsLikeOneToAFullDisk) {
  Write("A.par", "old\r\n");
  // Save as A, the message box, the exit question.
  Write("keys.txt", "Enter Up Up Enter \"A\" Enter Enter Esc \"a\"\n");
  // A project file holds hundreds of numbers at 25 bytes a line, more than four blocks of 512 or
  // 1024 bytes can take. The failed save is told in the message box, so the exit code stays 0.
  EXPECT_EQ(Run("--keys=keys.txt", "ulimit -f 4"), 0) << Read("err.txt");
  EXPECT_EQ(Read("A.par"), "old\r\n");
  size_t entries = 0;
  // The comparison adds 1 for a name that does not end in .txt, so the script and the captured
  // output are left out and A.par alone gives 1.
  for (const auto& entry : fs::directory_iterator(dir_)) entries += entry.path().extension() != ".txt";
  EXPECT_EQ(entries, 1u) << "no temporary file left";
}

TEST_F(CommandLineTest, WrongOptionsSayWhatIsWrongInOneLine) {
  for (const char* args : {"--frobnicate", "--ui=telepathy", "--adapter=cga", "--keys", "--printer=", "--printer=pdf:",
                           "--printer=lp:-dother", "--help=me"}) {
    EXPECT_EQ(Run(args), 2) << args;
    const std::string err = Read("err.txt");
    EXPECT_EQ(err.rfind("tavirona: ", 0), 0u) << err;
    EXPECT_TRUE(err.ends_with("\nTry 'tavirona --help'\n")) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  }
  // err.txt still holds the output of the last case, --help=me.
  EXPECT_EQ(Read("err.txt"), "tavirona: '--help' takes no value\nTry 'tavirona --help'\n");
  EXPECT_EQ(Run("--help"), 0);
  EXPECT_NE(Read("out.txt").find("--keys=FILE"), std::string::npos);
  EXPECT_NE(Read("out.txt").find("lp:QUEUE"), std::string::npos);
  EXPECT_EQ(Run("--version"), 0);
  EXPECT_EQ(Read("out.txt").rfind("tavirona ", 0), 0u);
}

TEST_F(CommandLineTest, WindowWithoutADisplayEndsWithOneAndSaysWhyOnStandardError) {
  // Run removes both display variables, so this ends the same way on a machine with a desktop.
  EXPECT_EQ(Run("--ui=window"), 1);
  EXPECT_EQ(Read("out.txt"), "");
  EXPECT_EQ(Read("err.txt"), "tavirona: no window: no display is named (DISPLAY, WAYLAND_DISPLAY)\n");
}

}  // namespace
