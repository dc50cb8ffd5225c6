// Outside programs through the one runner: found on the PATH, their exit,
// their input and output, and what ends them (a time limit, a memory limit,
// a cancel, the end of the thread that started them).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/process.h"
#include "tests/support/temp_directory.h"

namespace {

using platform::RunOptions;
using platform::RunResult;
using testing_support::TempDirectory;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The file needs its execute permission, since the runner is expected to find and start it by
// name.
void Script(const fs::path& path, const std::string& body) {
  TempDirectory::Write(path, "#!/bin/sh\n" + body);
  fs::permissions(path, fs::perms::owner_all);
}

// Whether a process of that id still runs (a zombie no longer does).
bool Alive(pid_t pid) {
  const std::string stat = TempDirectory::Read("/proc/" + std::to_string(pid) + "/stat");
  // The stat line reads "id (name) state ...". The name may itself hold blanks or parentheses, so
  // the last ')' is the one that counts, and the state letter stands two characters after it. An
  // empty text has no ')' and counts as not running.
  const size_t paren = stat.rfind(')');
  return paren != std::string::npos && stat.size() > paren + 2 && stat[paren + 2] != 'Z';
}

// Polls every 20 ms for up to about 10 seconds, because processes end some time after they are
// killed. The check runs before the clock is looked at, so it is tried at least once.
bool WaitFor(const std::function<bool()>& check) {
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (!check())
    if (std::chrono::steady_clock::now() > end) return false;
    else std::this_thread::sleep_for(20ms);
  return true;
}

// Returns 0 while the file is empty, which happens when the shell has created it for the
// redirection but echo has not written yet.
pid_t PidIn(const fs::path& file) {
  const std::string text = TempDirectory::Read(file);
  return text.empty() ? 0 : static_cast<pid_t>(std::stol(text));
}

TEST(Runner, FindsProgramsOnThePathAndTellsHowTheyEnded) {
  TempDirectory dir;
  fs::create_directories(dir.path() / "bin");
  Script(dir.path() / "bin" / "fake", "echo \"$1 in $(pwd) $FAKE_SETTING\"\nexit 3\n");
  TempDirectory::Write(dir.path() / "bin" / "plain", "not executable");
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::string kept = std::getenv("PATH");
  setenv("PATH", ("/nowhere:" + (dir.path() / "bin").string() + ":" + kept).c_str(), 1);

  EXPECT_EQ(platform::FindProgram("fake"), (dir.path() / "bin" / "fake").string());
  EXPECT_FALSE(platform::FindProgram("plain")) << "a file that cannot run is no program";
  EXPECT_FALSE(platform::FindProgram("no-such-program"));
  EXPECT_EQ(platform::FindProgram("/bin/sh"), "/bin/sh");

  RunOptions options;
  options.captureOutput = true;
  options.folder = (dir.path() / "bin").string();
  options.environment = {"FAKE_SETTING=set"};
  // "one arg" must arrive as a single $1, so the arguments are not split at blanks on the way. The
  // program's exit with 3 counts as kExited, yet ok() is false.
  const RunResult run = platform::Run({"fake", "one arg"}, options);
  EXPECT_EQ(run.end, RunResult::End::kExited);
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_FALSE(run.ok());
  EXPECT_EQ(run.output, "one arg in " + (dir.path() / "bin").string() + " set\n");

  EXPECT_EQ(platform::Run({"no-such-program"}).end, RunResult::End::kNotStarted);
  EXPECT_EQ(platform::Run({"plain"}).end, RunResult::End::kNotStarted);
  EXPECT_EQ(platform::Run({"/bin/sh", "-c", "kill -9 $$"}).end, RunResult::End::kSignalled);
  // The later tests look up sh and perl on the PATH.
  setenv("PATH", kept.c_str(), 1);
}

TEST(Runner, FeedsInputCollectsOutputAndErrorsAndSurvivesAReaderThatLeaves) {
  RunOptions options;
  options.input = "to upper\n";
  options.captureOutput = true;
  const RunResult run = platform::Run({"sh", "-c", "tr a-z A-Z; echo said >&2"}, options);
  EXPECT_TRUE(run.ok());
  EXPECT_TRUE(run.inputTaken);
  EXPECT_EQ(run.output, "TO UPPER\n");
  EXPECT_EQ(run.errors, "said\n");

  // Far more than a pipe holds, to a program that takes none of it.
  options.input = std::string(1 << 20, 'x');
  // The input is 1 MiB. That the program left it unread is told by inputTaken alone; its exit with
  // 0 still makes ok() true.
  const RunResult left = platform::Run({"sh", "-c", "exit 0"}, options);
  EXPECT_TRUE(left.ok());
  EXPECT_FALSE(left.inputTaken);
  struct sigaction pipe {};
  // With a null new action the call only reads the current one.
  sigaction(SIGPIPE, nullptr, &pipe);
  EXPECT_EQ(pipe.sa_handler, SIG_DFL) << "SIGPIPE is never ignored for the whole program";
}

TEST(Runner, ATimeLimitAMemoryLimitOrACancelEndsTheProgramAndWhatItStarted) {
  TempDirectory dir;
  // The shell starts a program of its own and waits: both must go.
  const std::string waits = "sleep 60 & echo $! > " + (dir.path() / "pid").string() + "; wait";
  struct Case {
    const char* what;
    RunOptions options;
    std::vector<std::string> argv;
    RunResult::End end;
  };
  RunOptions late, cancelled, hungry;
  late.timeLimit = 300ms;
  cancelled.cancelled = [] { return true; };
  cancelled.cancelAfter = 300ms;
  // The limit is 64 MiB; the perl program builds a string of 200 MiB and then sleeps, so it is
  // still there when its use is measured.
  hungry.memoryLimit = 64 << 20;
  const Case cases[] = {
      {"time limit", late, {"sh", "-c", waits}, RunResult::End::kTimedOut},
      {"cancelled", cancelled, {"sh", "-c", waits}, RunResult::End::kCancelled},
      {"memory", hungry, {"perl", "-e", "$x = 'x' x (200 * 1024 * 1024); sleep 60"}, RunResult::End::kOverMemory},
  };
  for (const Case& c : cases) {
    // The memory case writes no id and would otherwise pick up the one from the case before.
    fs::remove(dir.path() / "pid");
    const auto started = std::chrono::steady_clock::now();
    const RunResult run = platform::Run(c.argv, c.options);
    EXPECT_EQ(run.end, c.end) << c.what;
    // Left alone, the programs would run for 60 seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s) << c.what;
    if (const pid_t left = PidIn(dir.path() / "pid")) {
      EXPECT_TRUE(WaitFor([&] { return !Alive(left); })) << c.what;
    }
    if (c.end == RunResult::End::kOverMemory) {
      EXPECT_GT(run.peakMemory, c.options.memoryLimit);
    }
  }
}

TEST(Runner, AProgramDiesWithTheThreadThatStartedIt) {
  TempDirectory dir;
  const fs::path pid = dir.path() / "pid";
  // A worker of a pool that ends without waiting: here, a child process of
  // the test's that is killed while its program runs.
  const pid_t worker = fork();
  if (worker == 0) {
    // exec keeps the process id, so the id the shell wrote is that of the sleep.
    platform::Run({"sh", "-c", "echo $$ > " + pid.string() + "; exec sleep 60"});
    // _exit keeps the forked copy from running the test program's exit handlers and flushing its
    // buffers a second time.
    _exit(0);
  }
  ASSERT_TRUE(WaitFor([&] { return PidIn(pid) != 0; }));
  const pid_t program = PidIn(pid);
  EXPECT_TRUE(Alive(program));
  // SIGKILL cannot be caught, so the worker gets no chance to stop its program itself.
  kill(worker, SIGKILL);
  waitpid(worker, nullptr, 0);
  EXPECT_TRUE(WaitFor([&] { return !Alive(program); }));
}

}  // namespace
