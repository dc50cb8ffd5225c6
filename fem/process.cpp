/*
 * Finds a program on PATH, runs it as a child process, and reads the tail of a text file.
 * RunProcess opens the log first and gives up if it cannot. The child leads its own process group,
 * so one signal to the group also reaches what it started there. The parent then polls for exit,
 * time limit and cancel flag in one loop, and reaps the child on both ways out.
 */
#include "fem/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <thread>

extern char** environ;

namespace fem {

std::optional<std::string> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  // The bound is inclusive so that the last directory, which has no colon after it, is still
  // visited. For /a:/b, of length 5, start goes 0, 3, 6 and then stops.
  while (start <= dirs.size()) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string dir = dirs.substr(start, end - start);
    if (!dir.empty()) {
      const std::string candidate = dir + "/" + name;
      struct stat st {};
      if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
    start = end + 1;
  }
  return std::nullopt;
}

namespace {

// The environment with the solvers' thread counts held to one: the machine
// is shared, and the screen must stay responsive. The solver's MPI runs as a
// lone process that starts no daemon: starting one fails now and then on a
// loaded machine.
std::vector<std::string> SingleThreadedEnvironment() {
  static const char* const kThreads[] = {"OMP_NUM_THREADS=1", "OPENBLAS_NUM_THREADS=1", "MKL_NUM_THREADS=1",
                                         "OMPI_MCA_ess_singleton_isolated=1"};
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    bool replaced = false;
    // The compared length takes in the equals sign, so OMP_NUM_THREADS=8 is replaced while a
    // longer name that merely begins the same way is kept.
    for (const char* t : kThreads)
      if (std::strncmp(*e, t, std::strchr(t, '=') - t + 1) == 0) replaced = true;
    if (!replaced) env.emplace_back(*e);
  }
  for (const char* t : kThreads) env.emplace_back(t);
  return env;
}

// The pointers lead into the given strings, which must outlive the result and stay unchanged. The
// closing null marks the end for execve.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (std::string& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& folder, const std::string& logPath,
                         std::chrono::milliseconds timeLimit, const std::atomic<bool>& cancel) {
  ProcessResult result;
  const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (log < 0) return result;
  const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
  // Everything the child needs is made before the fork: after it, only
  // calls that are safe in a child of a threaded program.
  std::vector<std::string> args = argv, env = SingleThreadedEnvironment();
  std::vector<char*> argp = Pointers(args), envp = Pointers(env);
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    // A failed chdir or execve reaches the parent as an ordinary exit with code 127, not as
    // kNotStarted.
    if (chdir(folder.c_str()) != 0) _exit(127);
    if (nothing >= 0) dup2(nothing, STDIN_FILENO);
    // dup2 leaves the copies without the close-on-exec flag, so they survive execve while the
    // original descriptors close.
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    execve(argp[0], argp.data(), envp.data());
    _exit(127);
  }
  close(log);
  if (nothing >= 0) close(nothing);
  if (pid < 0) return result;
  setpgid(pid, pid);  // either side may get there first

  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (done == pid) break;
    const bool late = std::chrono::steady_clock::now() - started > timeLimit;
    if (late || cancel.load()) {
      // The negative number addresses the whole group. The blocking wait afterwards leaves no
      // zombie, and when both reasons hold the time limit is the one reported.
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      result.end = late ? ProcessResult::End::kTimedOut : ProcessResult::End::kCancelled;
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (WIFEXITED(status)) {
    result.end = ProcessResult::End::kExited;
    result.exitCode = WEXITSTATUS(status);
  } else {
    result.end = ProcessResult::End::kSignalled;
  }
  return result;
}

std::string LastLines(const std::string& path, int lines) {
  std::ifstream in(path);
  std::deque<std::string> last;
  for (std::string line; std::getline(in, line);) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    last.push_back(line);
    if (static_cast<int>(last.size()) > lines) last.pop_front();
  }
  std::string text;
  for (const std::string& line : last) text += line + "\n";
  return text;
}

}  // namespace fem
