// Outside programs: started by an argument vector found on the PATH (no shell
// between, unless a command line is the user's on purpose), in a process group
// of their own that dies with us, with a time limit, a memory limit and a hook
// that cancels the wait. Everything this program starts goes through Run.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The program's full path found on the PATH (a name with a '/' as it is);
// none when there is no executable file of that name.
std::optional<std::string> FindProgram(std::string_view name);

struct RunOptions {
  std::string folder;                // where it runs; empty: here
  std::optional<std::string> input;  // its standard input; none: /dev/null
  bool captureOutput = false;        // its standard output into the result
  // Its standard output (when not captured) and error are appended here;
  // empty: the output goes to /dev/null and the errors into the result.
  std::string logPath;
  std::vector<std::string> environment;  // NAME=VALUE, over ours
  std::chrono::milliseconds timeLimit{0};  // 0: none
  size_t memoryLimit = 0;                  // bytes of resident memory; 0: none
  // Asked while it runs, once it has kept us waiting `cancelAfter`; true ends it.
  std::function<bool()> cancelled;
  std::chrono::milliseconds cancelAfter{0};
};

struct RunResult {
  enum class End { kExited, kSignalled, kTimedOut, kOverMemory, kCancelled, kNotStarted };
  End end = End::kNotStarted;
  int exitCode = -1;  // when kExited
  double seconds = 0;
  size_t peakMemory = 0;    // the most resident memory seen, in bytes
  bool inputTaken = false;  // all of the input reached it
  std::string output, errors;
  bool ok() const { return end == End::kExited && exitCode == 0; }
};

// Runs argv[0] and waits for it in the calling thread, which must live until
// it returns: the program is killed when the thread that started it ends, and
// when it runs past a limit or is cancelled, with everything it started.
RunResult Run(const std::vector<std::string>& argv, const RunOptions& options = {});

// What a cancelled or timed-out write did.
enum class WriteEnd { kDone, kFailed, kTimedOut, kCancelled };

// Writes all the bytes to a descriptor that may be a pipe, a FIFO or a
// device, giving up when it takes nothing for `limit`. A reader that has
// gone fails the write; it never ends the program with SIGPIPE.
WriteEnd WriteWithin(int fd, std::string_view bytes, std::chrono::milliseconds limit,
                     const std::function<bool()>& cancelled = {});

// INT, TERM, HUP and QUIT end the programs started by Run (forwarded, then
// killed), remove the folders held by RemovedOnSignal, and then end us as
// the signal would have. For the program's entry point; a signal that was
// ignored stays ignored.
void EndChildrenOnSignals();
// The same clean-up, for another handler of those signals to call before it
// ends the program (async-signal-safe).
void CleanUpForSignal(int signal);

// While it lives, a signal that ends us (above) removes the folder first.
class RemovedOnSignal {
 public:
  explicit RemovedOnSignal(const std::string& folder);
  ~RemovedOnSignal();
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

 private:
  int slot_ = -1;
};

}  // namespace platform
