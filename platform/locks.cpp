#include "platform/locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <thread>

namespace platform {

namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `path` names what `fd` has open.
bool StillNamed(int fd, const std::string& path) {
  struct stat opened {}, named {};
  return fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 && SameFile(opened, named);
}

// Removes one leftover unless its owner still holds its claim. The lock is
// taken on what the name opened, and the name checked again under it, so a
// claim made meanwhile is never taken away.
void RemoveIfUnclaimed(const std::filesystem::path& entry) {
  const std::string path = entry.string();
  struct stat named {};
  if (lstat(path.c_str(), &named) != 0 || named.st_uid != geteuid()) return;
  std::error_code ec;
  if (S_ISLNK(named.st_mode)) {
    std::filesystem::remove(entry, ec);
    return;
  }
  if (!S_ISREG(named.st_mode) && !S_ISDIR(named.st_mode)) return;
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(fd, path)) {
    if (S_ISDIR(named.st_mode))
      std::filesystem::remove_all(entry, ec);
    else
      unlink(path.c_str());
  }
  close(fd);
}

}  // namespace

bool ClaimCreated(int fd, const std::string& path) {
  while (flock(fd, LOCK_EX | LOCK_NB) != 0)
    if (errno != EINTR) return false;
  return StillNamed(fd, path);
}

void RemoveLeftovers(const std::string& folder, const std::function<bool(std::string_view)>& isLeftover) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (isLeftover(entry.path().filename().string())) RemoveIfUnclaimed(entry.path());
}

std::optional<PathLock> PathLock::Take(const std::string& path, std::chrono::milliseconds wait) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  const auto until = std::chrono::steady_clock::now() + wait;
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= until) {
      close(fd);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return PathLock(fd);
}

PathLock::~PathLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace platform
