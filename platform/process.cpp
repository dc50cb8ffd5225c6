/*
 * Runs outside programs and waits for them in the calling thread, feeding their input and
 * collecting their output through pipes. Run forks, learns over an extra pipe whether exec worked,
 * then loops over poll until the child ends or a time limit, memory limit or cancel hook has its
 * process group killed. Running children and folders to be removed are also entered in two fixed
 * tables of atomics, shared with the signal handler that EndChildrenOnSignals installs. That
 * handler works through CleanUpForSignal, which ends the children before it deletes the folders.
 * WriteWithin is a separate timed write for descriptors the caller already has.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <tuple>

extern char** environ;

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// --- what a signal handler must find: running children, held folders ---

constexpr size_t kChildSlots = 64, kFolderSlots = 64;
// A slot holds a child's pid, or 0 when free. The table is fixed and atomic because a signal
// handler can neither take a lock nor allocate.
std::array<std::atomic<pid_t>, kChildSlots> children{};

// The state reaches 2 only after the path is copied, and the handler reads only slots in state 2,
// so it never sees half a path.
struct FolderSlot {
  std::atomic<int> state{0};  // 0 free, 1 being filled, 2 held
  char path[PATH_MAX]{};
};
std::array<FolderSlot, kFolderSlots> folders;

int HoldChild(pid_t pid) {
  for (size_t i = 0; i < kChildSlots; ++i) {
    // Set afresh for each slot: a failed exchange overwrites it with the pid it found.
    pid_t free = 0;
    if (children[i].compare_exchange_strong(free, pid)) return static_cast<int>(i);
  }
  return -1;  // still killed with us, by the death signal
}

void SleepMs(long ms) {
  timespec t{0, ms * 1000000};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

bool IsDot(const char* name) { return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)); }

// rm -r with system calls only, so that a signal handler may use it.
bool RemoveTreeAt(int parent, const char* name, int depth) {
  if (unlinkat(parent, name, 0) == 0) return true;
  // Unlinking a directory fails with EISDIR on Linux, EPERM by POSIX; other errors are final.
  // Started with depth 16, the recursion opens at most 16 nested directories and leaves deeper
  // ones in place.
  if ((errno != EISDIR && errno != EPERM) || depth == 0) return false;
  const int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  // Entries removed while reading may hide others: read again until a pass removes nothing.
  for (bool removed = true; removed;) {
    removed = false;
    lseek(fd, 0, SEEK_SET);
    // Each level of recursion has its own buffer, so its size times the depth is taken from the
    // signal handler's stack.
    alignas(8) char buffer[2048];
    for (long n; (n = syscall(SYS_getdents64, fd, buffer, sizeof buffer)) > 0;) {
      for (long at = 0; at < n;) {
        unsigned short length = 0;
        std::memcpy(&length, buffer + at + 16, sizeof length);  // d_reclen, after d_ino and d_off
        const char* entry = buffer + at + 19;                    // d_name, after d_type
        at += length;
        if (!IsDot(entry) && RemoveTreeAt(fd, entry, depth - 1)) removed = true;
      }
    }
  }
  close(fd);
  return unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

// Cleans up while the ending signals are blocked by the mask set in EndChildrenOnSignals, then
// restores the default action, so our parent sees a death by this signal and not a plain exit.
void OnEndingSignal(int signal) {
  CleanUpForSignal(signal);
  struct sigaction dflt {};
  dflt.sa_handler = SIG_DFL;
  sigaction(signal, &dflt, nullptr);
  // Blocked until the handler returns; then it ends us as it would have.
  raise(signal);
}

// --- starting a program ------------------------------------------------

class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { Close(); }
  int get() const { return fd_; }
  void Reset(int fd) {
    Close();
    fd_ = fd;
  }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

struct Pipe {
  Fd read, write;
  bool Open() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    read.Reset(fds[0]);
    write.Reset(fds[1]);
    return true;
  }
};

// A write with SIGPIPE blocked in this thread only: a reader that has gone
// is an error of this write, not the end of the program.
ssize_t WriteQuietly(int fd, const char* data, size_t size) {
  sigset_t pipeSet, kept;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSet, &kept);
  sigset_t pending;
  sigpending(&pending);
  const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
  const ssize_t n = write(fd, data, size);
  const int error = errno;
  // The failed write left a SIGPIPE pending, which would be delivered once the mask is restored;
  // it is taken off here without waiting. One that was pending before the write is not ours and
  // stays.
  if (n < 0 && error == EPIPE && !wasPending) {
    const timespec zero{};
    while (sigtimedwait(&pipeSet, nullptr, &zero) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &kept, nullptr);
  // Callers tell a full pipe from a broken one by errno, which the calls above may have changed.
  errno = error;
  return n;
}

// Names are compared with their '=', so LANG=C replaces LANG=cs_CZ but leaves LANGUAGE=cs alone.
// It allocates, so it has to run before the fork.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& over) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry = *e;
    bool replaced = false;
    for (const std::string& o : over)
      if (entry.substr(0, entry.find('=') + 1) == std::string_view(o).substr(0, o.find('=') + 1)) replaced = true;
    if (!replaced) env.emplace_back(entry);
  }
  env.insert(env.end(), over.begin(), over.end());
  return env;
}

// The pointers reach into the given strings, which must stay unchanged until execve; the closing
// null ends the list for it.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (std::string& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

// The second number in statm is resident pages: 2560 pages of 4096 bytes are 10 MiB. A process
// that cannot be read counts as 0, and its children are not included.
size_t ResidentBytes(pid_t pid) {
  std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
  size_t total = 0, resident = 0;
  if (!(statm >> total >> resident)) return 0;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Reads until the pipe is drained, so the descriptor must be non-blocking. End of file or a real
// error closes it, which takes it out of Run's poll; EAGAIN and EINTR leave it open for the next
// round.
void ReadInto(Fd& fd, std::string& text) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd.get(), buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<size_t>(n));
      continue;
    }
    if (n == 0 || (errno != EAGAIN && errno != EINTR)) fd.Close();
    return;
  }
}

}  // namespace

std::optional<std::string> FindProgram(std::string_view name) {
  const auto runnable = [](const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
  };
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string_view::npos) {
    if (runnable(std::string(name))) return std::string(name);
    return std::nullopt;
  }
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  for (;;) {
    const size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    // An empty entry means the current directory: with "/usr/bin::/bin", the name lp is tried as
    // /usr/bin/lp, ./lp and /bin/lp.
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + std::string(name);
    if (runnable(candidate)) return candidate;
    if (colon == std::string_view::npos) return std::nullopt;
    dirs.remove_prefix(colon + 1);
  }
}

RunResult Run(const std::vector<std::string>& argv, const RunOptions& options) {
  RunResult result;
  if (argv.empty()) return result;
  const std::optional<std::string> program = FindProgram(argv[0]);
  if (!program) return result;
  // The exec pipe tells whether the program started: a successful exec closes its write end, so
  // the parent reads end of file; a failed chdir or exec sends its errno. Returns before that
  // leave the result at kNotStarted.
  Pipe in, out, err, exec;
  if ((options.input && !in.Open()) || (options.captureOutput && !out.Open()) ||
      (options.logPath.empty() && !err.Open()) || !exec.Open())
    return result;
  Fd log, nothing(open("/dev/null", O_RDWR | O_CLOEXEC));
  if (!options.logPath.empty()) {
    log.Reset(open(options.logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (log.get() < 0) return result;
  }
  const int stdinFd = options.input ? in.read.get() : nothing.get();
  // Capture wins over the log for standard output: with both set, output goes into the result and
  // only errors into the log.
  const int stdoutFd = options.captureOutput ? out.write.get() : log.get() >= 0 ? log.get() : nothing.get();
  const int stderrFd = log.get() >= 0 ? log.get() : err.write.get();
  // Everything the child needs is made before the fork: after it, only
  // calls that are safe in a child of a threaded program.
  std::vector<std::string> args = argv, env = EnvironmentWith(options.environment);
  std::vector<char*> argp = Pointers(args), envp = Pointers(env);
  const char* path = program->c_str();
  const char* folder = options.folder.empty() ? nullptr : options.folder.c_str();
  const pid_t parent = getpid();
  sigset_t all, kept;
  sigfillset(&all);
  // No handler of ours may run in the child before exec.
  pthread_sigmask(SIG_SETMASK, &all, &kept);
  const auto started = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    // Dies with the thread that started it; a parent already gone is not waited for.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Tested after prctl, not before: a parent that died between the two would otherwise go
    // unnoticed, as the death signal covers only later deaths.
    if (getppid() != parent) _exit(127);
    signal(SIGPIPE, SIG_DFL);
    dup2(stdinFd, STDIN_FILENO);
    dup2(stdoutFd, STDOUT_FILENO);
    dup2(stderrFd, STDERR_FILENO);
    sigset_t none;
    sigemptyset(&none);
    // The signal mask survives exec; left full, the program would start with TERM and the others
    // blocked.
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (folder == nullptr || chdir(folder) == 0) execve(path, argp.data(), envp.data());
    const int error = errno;
    [[maybe_unused]] const ssize_t told = write(exec.write.get(), &error, sizeof error);
    // Not exit(), which would run the parent's exit handlers and flush its copied buffers a second
    // time.
    _exit(127);
  }
  pthread_sigmask(SIG_SETMASK, &kept, nullptr);
  if (pid < 0) return result;
  setpgid(pid, pid);  // either side may get there first
  const int slot = HoldChild(pid);
  // The parent's copies of the child's ends must go, or the reads below would never see end of
  // file.
  in.read.Close();
  out.write.Close();
  err.write.Close();
  exec.write.Close();
  log.Close();
  int status = 0;
  // The kill comes before the wait: until it is reaped, the child's pid cannot be given to another
  // process, so the group is surely its own. The slot is freed last.
  const auto reap = [&](bool killFirst) {
    if (killFirst) kill(-pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (slot >= 0) children[static_cast<size_t>(slot)] = 0;
  };
  int execError = 0;
  ssize_t told = 0;
  while ((told = read(exec.read.get(), &execError, sizeof execError)) < 0 && errno == EINTR) {
  }
  if (told > 0) {
    reap(false);
    return result;
  }

  for (Fd* fd : {&in.write, &out.read, &err.read})
    if (fd->get() >= 0) fcntl(fd->get(), F_SETFL, O_NONBLOCK);
  size_t sent = 0;
  const std::string_view input = options.input ? std::string_view(*options.input) : std::string_view();
  if (input.empty()) in.write.Close();
  result.inputTaken = input.empty();
  auto nextMemoryLook = started;
  // From here kExited means that nothing has called for a kill yet; the end of the loop tests for
  // any other value.
  result.end = RunResult::End::kExited;
  for (;;) {
    // Closed ends are -1, which poll skips; with all three closed it is simply a 20 ms sleep
    // between checks.
    pollfd fds[3] = {{in.write.get(), POLLOUT, 0}, {out.read.get(), POLLIN, 0}, {err.read.get(), POLLIN, 0}};
    if (poll(fds, 3, 20) > 0) {
      if (fds[0].revents != 0) {
        const ssize_t n = WriteQuietly(in.write.get(), input.data() + sent, input.size() - sent);
        if (n > 0) sent += static_cast<size_t>(n);
        result.inputTaken = sent == input.size();
        if ((n < 0 && errno != EAGAIN && errno != EINTR) || sent == input.size()) in.write.Close();
      }
      if (fds[1].revents != 0) ReadInto(out.read, result.output);
      if (fds[2].revents != 0) ReadInto(err.read, result.errors);
    }
    const auto now = Clock::now();
    result.seconds = std::chrono::duration<double>(now - started).count();
    if (waitpid(pid, &status, WNOHANG) == pid) {
      if (slot >= 0) children[static_cast<size_t>(slot)] = 0;
      // What it wrote before it ended; a program it left behind may hold the pipe open.
      if (out.read.get() >= 0) ReadInto(out.read, result.output);
      if (err.read.get() >= 0) ReadInto(err.read, result.errors);
      break;
    }
    if (options.timeLimit.count() > 0 && now - started > options.timeLimit) {
      result.end = RunResult::End::kTimedOut;
    } else if (options.memoryLimit > 0 && now >= nextMemoryLook) {
      // Memory is looked at every 100 ms at most, and only when a limit is set; without one
      // peakMemory stays 0.
      nextMemoryLook = now + std::chrono::milliseconds(100);
      result.peakMemory = std::max(result.peakMemory, ResidentBytes(pid));
      if (result.peakMemory > options.memoryLimit) result.end = RunResult::End::kOverMemory;
    } else if (options.cancelled && now - started >= options.cancelAfter && options.cancelled()) {
      result.end = RunResult::End::kCancelled;
    }
    if (result.end != RunResult::End::kExited) {
      reap(true);
      return result;
    }
  }
  if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  } else {
    result.end = RunResult::End::kSignalled;
  }
  return result;
}

// The limit runs from the last bytes taken, not from the start: with 2000 ms, a device that takes
// a piece every 1500 ms never times out. Non-blocking mode keeps a single write from outlasting
// the limit.
WriteEnd WriteWithin(int fd, std::string_view bytes, std::chrono::milliseconds limit,
                     const std::function<bool()>& cancelled) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0 && (flags & O_NONBLOCK) == 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  auto stalledFrom = Clock::now();
  while (!bytes.empty()) {
    pollfd p{fd, POLLOUT, 0};
    if (poll(&p, 1, 20) > 0) {
      const ssize_t n = WriteQuietly(fd, bytes.data(), bytes.size());
      if (n > 0) {
        bytes.remove_prefix(static_cast<size_t>(n));
        stalledFrom = Clock::now();
        continue;
      }
      if (n < 0 && errno != EAGAIN && errno != EINTR) return WriteEnd::kFailed;
    }
    if (Clock::now() - stalledFrom > limit) return WriteEnd::kTimedOut;
    if (cancelled && cancelled()) return WriteEnd::kCancelled;
  }
  return WriteEnd::kDone;
}

// Passes the signal to each child's whole group, polls for up to 50 x 10 ms = half a second, then
// kills what is left. Folders come last, when the children no longer write into them. As it runs
// inside a signal handler, it must not allocate or lock.
void CleanUpForSignal(int signal) {
  // A QUIT ends them as TERM does: a solver's core dump would be of no use.
  const int forwarded = signal == SIGQUIT ? SIGTERM : signal;
  bool any = false;
  for (const auto& child : children)
    if (const pid_t pid = child.load(); pid > 0) {
      kill(-pid, forwarded);
      any = true;
    }
  // A moment to end in their own way; then they are made to.
  for (int waited = 0; any && waited < 50; ++waited) {
    any = false;
    for (auto& child : children)
      if (const pid_t pid = child.load(); pid > 0) {
        const pid_t done = waitpid(pid, nullptr, WNOHANG);
        // ECHILD means that the wait in Run has already collected this child.
        if (done == pid || (done < 0 && errno == ECHILD)) child = 0;
        else any = true;
      }
    if (any) SleepMs(10);
  }
  for (auto& child : children)
    if (const pid_t pid = child.load(); pid > 0) {
      kill(-pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      child = 0;
    }
  for (FolderSlot& f : folders)
    if (f.state.load() == 2) RemoveTreeAt(AT_FDCWD, f.path, 16);
}

void EndChildrenOnSignals() {
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  constexpr int kEnding[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
  // Each ending signal blocks all four, so a second one waits until the clean-up is over.
  for (const int s : kEnding) sigaddset(&action.sa_mask, s);
  for (const int s : kEnding) {
    struct sigaction previous {};
    sigaction(s, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) sigaction(s, &action, nullptr);
  }
}

// An empty path, one too long for the slot, or a full table leaves slot_ at -1; the object then
// does nothing, and a signal leaves the folder in place.
RemovedOnSignal::RemovedOnSignal(const std::string& folder) {
  if (folder.empty() || folder.size() >= PATH_MAX) return;
  for (size_t i = 0; i < kFolderSlots; ++i) {
    int free = 0;
    if (!folders[i].state.compare_exchange_strong(free, 1)) continue;
    std::memcpy(folders[i].path, folder.c_str(), folder.size() + 1);
    folders[i].state = 2;
    slot_ = static_cast<int>(i);
    return;
  }
}

// Only frees the slot; deleting the folder in a normal run is up to the owner.
RemovedOnSignal::~RemovedOnSignal() {
  if (slot_ >= 0) folders[static_cast<size_t>(slot_)].state = 0;
}

}  // namespace platform
