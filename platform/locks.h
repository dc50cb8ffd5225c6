// Locks that end with their process. A file or folder that a run creates for
// its own use is claimed by a lock on it, so a later run tells what a killed
// run left (its lock free) from what a running one uses, whatever process
// ids were reused and whoever else shares the folder.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Claims the file or folder this process has just created at `path` and
// holds open as `fd` (opened with O_CLOEXEC, so no child keeps the claim
// alive). True once the lock is held and `path` still names that file or
// folder; false when a clean-up took the fresh one away before the lock:
// create another then. The claim lasts while `fd` stays open.
bool ClaimCreated(int fd, const std::string& path);

// Removes the entries of `folder` whose names `isLeftover` picks, that belong
// to this user and whose claim is free: files, folders with all they hold,
// and links (never followed).
void RemoveLeftovers(const std::string& folder, const std::function<bool(std::string_view)>& isLeftover);

// An exclusive lock on an existing file or folder, for writers that must
// not overlap; released when the object goes.
class PathLock {
 public:
  // Waits at most `wait` for another holder to let go; none when the lock
  // could not be had in that time or the path cannot be opened.
  static std::optional<PathLock> Take(const std::string& path, std::chrono::milliseconds wait);
  PathLock(PathLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  PathLock& operator=(PathLock&&) = delete;
  PathLock(const PathLock&) = delete;
  ~PathLock();

 private:
  explicit PathLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace platform
