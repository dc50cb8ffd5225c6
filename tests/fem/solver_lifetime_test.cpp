// `tavirona fem` ended while its solver runs: by Ctrl-C, TERM, HUP, QUIT or KILL,
// it leaves no solver running and no folder of the solver's files; what a
// KILL left is removed by the next check. A check that ends well leaves
// nothing in TMPDIR either, not even the solver's MPI session folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "state/project_file.h"
#include "tests/fem/furnace.h"
#include "tests/screens/process.h"
#include "tests/support/temp_directory.h"

namespace {

using testing_support::Child;
using testing_support::OneTonneFurnace;
using testing_support::TempDirectory;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool WaitFor(const std::function<bool()>& check, std::chrono::seconds limit = 20s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!check()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

bool Alive(pid_t pid) {
  const std::string stat = TempDirectory::Read("/proc/" + std::to_string(pid) + "/stat");
  const size_t paren = stat.rfind(')');
  return paren != std::string::npos && stat.size() > paren + 2 && stat[paren + 2] != 'Z';
}

std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  return names;
}

// The test's folder: the design's file, TMPDIR, and a gmsh that writes its
// process id and waits as a large mesh would.
class FemRun : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_.path() / "tmp");
    fs::create_directories(dir_.path() / "bin");
    for (const char* program : {"gmsh", "getdp"}) {
      TempDirectory::Write(dir_.path() / "bin" / program,
                           "#!/bin/sh\necho $$ > " + (dir_.path() / "solver.pid").string() + "\nexec sleep 60\n");
      fs::permissions(dir_.path() / "bin" / program, fs::perms::owner_all);
    }
    ASSERT_TRUE(platform::WriteTextFile("FURNACE.par", state::ProjectFileLines(OneTonneFurnace(), {})));
  }

  // `tavirona fem FURNACE.par` with that PATH.
  std::unique_ptr<Child> Start(const std::string& path) {
    return std::make_unique<Child>(std::vector<std::string>{TAVIRONA_BINARY, "fem", "FURNACE.par"},
                                   std::vector<std::string>{"PATH=" + path, "TMPDIR=" + tmp()});
  }
  std::string tmp() const { return (dir_.path() / "tmp").string(); }
  // The solvers found first in `bin`.
  std::string fakes() const { return (dir_.path() / "bin").string() + ":" + std::getenv("PATH"); }
  pid_t Solver() const {
    const std::string text = TempDirectory::Read(dir_.path() / "solver.pid");
    return text.empty() || text.back() != '\n' ? 0 : static_cast<pid_t>(std::stol(text));
  }

  TempDirectory dir_;
};

TEST_F(FemRun, EndedBySignalItLeavesNoSolverAndNoFolder) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGKILL}) {
    const std::string name = strsignal(signal);
    fs::remove(dir_.path() / "solver.pid");
    const auto fem = Start(fakes());
    ASSERT_TRUE(fem->started());
    ASSERT_TRUE(WaitFor([&] { return Solver() != 0; })) << name << ": the solver never started";
    const pid_t solver = Solver();
    EXPECT_EQ(Entries(tmp()).size(), 1u) << name;
    kill(fem->pid(), signal);
    const int status = fem->Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << name << ": it ends as the signal ends it";
    EXPECT_TRUE(WaitFor([&] { return !Alive(solver); }, 5s)) << name << ": the solver outlived the program";
    if (signal == SIGKILL) {
      // Nothing of ours could run: the next check clears what was left,
      // here one that fails at once for want of a solver.
      EXPECT_EQ(Entries(tmp()).size(), 1u);
      fs::create_directories(dir_.path() / "none");
      const int next = Start((dir_.path() / "none").string())->Wait();
      EXPECT_TRUE(WIFEXITED(next) && WEXITSTATUS(next) == 1);
    }
    EXPECT_TRUE(Entries(tmp()).empty()) << name << ": " << (Entries(tmp()).empty() ? "" : Entries(tmp())[0]);
  }
}

TEST_F(FemRun, ACheckThatEndsWellLeavesNothingInTmpdir) {
  if (std::system("command -v gmsh >/dev/null && command -v getdp >/dev/null") != 0)
    GTEST_SKIP() << "gmsh or getdp is missing: tools/install-deps.sh installs them";
  const int status = Start(std::getenv("PATH"))->Wait();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(Entries(tmp()).empty()) << Entries(tmp())[0];
}

}  // namespace
