// Running an outside program: by its argument vector (no shell), in a
// folder, single-threaded, with its output captured to a log file, a time
// limit, and a flag that cancels it from another thread.
#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace fem {

// The program's full path found on PATH; none when there is none to run.
std::optional<std::string> FindProgram(const std::string& name);

struct ProcessResult {
  enum class End { kExited, kSignalled, kTimedOut, kCancelled, kNotStarted } end = End::kNotStarted;
  int exitCode = -1;  // when kExited
  double seconds = 0;
  bool ok() const { return end == End::kExited && exitCode == 0; }
};

// Runs argv[0] (a full path) in `folder` with standard output and error
// appended to `logPath`. Past the time limit or once `cancel` is set, the
// program and everything it started are killed.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& folder, const std::string& logPath,
                         std::chrono::milliseconds timeLimit, const std::atomic<bool>& cancel);

// The last lines of a text file (at most `lines`), for a message.
std::string LastLines(const std::string& path, int lines);

}  // namespace fem
