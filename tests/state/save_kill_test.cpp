// Saving while the program is killed at random moments: the project file is
// always the whole old file or the whole new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "state/project_file.h"
#include "tests/support/project_values.h"
#include "tests/support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDirectory;

// The exact bytes a save should leave: every line ends in CR LF, the last one too.
std::string Bytes(const state::ProjectState& p, const state::MenuFlags& flags) {
  std::string bytes;
  for (const std::string& line : state::ProjectFileLines(p, flags)) bytes += line + "\r\n";
  return bytes;
}

// The directory is read in no particular order, so callers look only at the count or expect a
// single name.
std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename().string());
  return names;
}

TEST(SaveKillTest, AKilledSaveLeavesTheOldFileOrTheNewOneAndTheNextSaveClearsUp) {
  TempDirectory dir;
  state::ProjectState full, empty;
  testing_support::FillDistinct(full);
  state::MenuFlags all;
  all.fill(true);
  const state::ProjectState* states[] = {&full, &empty};
  const std::string files[] = {Bytes(full, all), Bytes(empty, {})};
  // Equal contents could not show which of the two saves is on disk.
  ASSERT_NE(files[0].size(), files[1].size());
  // A child killed before its first save must still leave a T.par to read.
  ASSERT_TRUE(state::SaveProjectFile("T", empty, {}));

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  int tempsLeft = 0;
  for (int kill = 0; kill < 60; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child stays in this loop until the signal, so it never returns into the test framework.
    if (child == 0)
      for (int k = 0;; ++k) state::SaveProjectFile("T", *states[k % 2], k % 2 == 0 ? all : state::MenuFlags{});
    // A delay of 0 to 19999 microseconds lets the kill land at different points of a save.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    ::kill(child, SIGKILL);
    // Waiting makes sure the child is gone before the file is read, and leaves no zombie behind.
    waitpid(child, nullptr, 0);

    const std::string found = TempDirectory::Read("T.par");
    ASSERT_TRUE(found == files[0] || found == files[1]) << "after kill " << kill << ": " << found.size() << " bytes";
    // Only counted, not required, since timing decides whether a kill leaves a temporary file.
    tempsLeft += Names().size() > 1 ? 1 : 0;
    ASSERT_TRUE(state::SaveProjectFile("T", *states[kill % 2], kill % 2 == 0 ? all : state::MenuFlags{}));
    // This save must have removed whatever the killed one left.
    ASSERT_EQ(Names(), std::vector<std::string>{"T.par"}) << "after kill " << kill;
  }
  RecordProperty("killsThatLeftATemporaryFile", tempsLeft);
}

}  // namespace
