/*
 * Runs the clean-up and locking calls of platform/locks on real files and folders. A claim belongs
 * to an open descriptor: the first test claims a folder and a file, runs RemoveLeftovers while
 * both descriptors are open, then closes them and runs it again, so the order of claim, removal
 * and close is what it checks. The last test takes a PathLock on a folder and holds it through an
 * optional.
 */
#include "platform/locks.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/ordinary_user.h"
#include "tests/support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDirectory;

bool IsLeftover(std::string_view name) { return name.starts_with("run-"); }

TEST(LocksTest, OnlyLeftoversWhoseClaimIsFreeAreRemoved) {
  TempDirectory dir;
  // A folder in use, one a killed run left with what it held, a file of
  // either kind, and what is no leftover at all.
  fs::create_directory("run-live");
  const int live = open("run-live", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_TRUE(platform::ClaimCreated(live, "run-live"));
  fs::create_directories("run-dead/mesh");
  std::ofstream("run-dead/mesh/part.msh") << "x";
  std::ofstream("run-file-dead") << "x";
  std::ofstream("run-file-live") << "x";
  const int liveFile = open("run-file-live", O_RDONLY | O_CLOEXEC);
  ASSERT_TRUE(platform::ClaimCreated(liveFile, "run-file-live"));
  std::ofstream("kept.txt") << "precious";
  fs::create_symlink("kept.txt", "run-link");
  const bool root = geteuid() == 0;
  if (root) {
    fs::create_directory("run-other-user");
    ASSERT_EQ(chown("run-other-user", testing_support::AsOrdinaryUser::kNobody, 0), 0);
  }

  platform::RemoveLeftovers(".", IsLeftover);
  EXPECT_TRUE(fs::exists("run-live"));
  EXPECT_TRUE(fs::exists("run-file-live"));
  EXPECT_FALSE(fs::exists("run-dead"));
  EXPECT_FALSE(fs::exists("run-file-dead"));
  // is_symlink looks at the link itself, whereas exists would follow it and also be false for a
  // link left dangling.
  EXPECT_FALSE(fs::is_symlink("run-link"));
  EXPECT_EQ(TempDirectory::Read("kept.txt"), "precious") << "a link is removed, never followed";
  // Without root the folder was never made, so the same line then expects false.
  EXPECT_EQ(fs::exists("run-other-user"), root) << "another user's leftover is theirs";

  close(live);
  close(liveFile);
  platform::RemoveLeftovers(".", IsLeftover);
  EXPECT_FALSE(fs::exists("run-live")) << "a claim ends with its holder";
  EXPECT_FALSE(fs::exists("run-file-live"));
}

TEST(LocksTest, AClaimOnWhatACleanUpTookAwayFails) {
  TempDirectory dir;
  std::ofstream("run-1") << "";
  const int fd = open("run-1", O_RDONLY | O_CLOEXEC);
  // The open descriptor keeps the removed file's inode in use, so the new file of that name cannot
  // get the same inode number.
  fs::remove("run-1");
  std::ofstream("run-1") << "";  // another file of that name
  EXPECT_FALSE(platform::ClaimCreated(fd, "run-1"));
  close(fd);
}

TEST(LocksTest, APathLockHasOneHolderAtATime) {
  TempDirectory dir;
  std::optional<platform::PathLock> first = platform::PathLock::Take(".", std::chrono::milliseconds(0));
  ASSERT_TRUE(first);
  EXPECT_FALSE(platform::PathLock::Take(".", std::chrono::milliseconds(20)));
  // Destroying the lock frees the path, so the next Take succeeds without any wait.
  first.reset();
  EXPECT_TRUE(platform::PathLock::Take(".", std::chrono::milliseconds(0)));
  EXPECT_FALSE(platform::PathLock::Take("missing", std::chrono::milliseconds(0)));
}

}  // namespace
