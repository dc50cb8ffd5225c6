// The platform layer as a user meets it: a key to its frame in a headless
// run, the whole program starting and ending, a snapshot written, and the
// memory a run of many snapshots holds.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_program.h"
#include "platform/cells.h"
#include "platform/frontend.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/snapshot.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> samples, double p) {
  std::sort(samples.begin(), samples.end());
  return samples[static_cast<size_t>(p * static_cast<double>(samples.size() - 1))];
}

// Past the title screen, then Down through the main menu (it wraps), timing
// each key from its return to the program's next wait.
class KeyTimer : public platform::FrontEnd {
 public:
  explicit KeyTimer(int keys) : keys_(keys) { microseconds.reserve(static_cast<size_t>(keys)); }
  int ReadKey() override {
    const auto now = Clock::now();
    if (reads_ > 1) microseconds.push_back(std::chrono::duration<double, std::micro>(now - given_).count());
    if (reads_++ == keys_ + 1) throw platform::ProgramEnd{0};
    given_ = Clock::now();
    return reads_ == 1 ? platform::kEnter : platform::kDown;
  }
  void Beep() override {}
  std::vector<double> microseconds;

 private:
  int keys_;
  int reads_ = 0;
  Clock::time_point given_;
};

void BM_KeyToFrameHeadlessMainMenu(benchmark::State& state) {
  std::vector<double> all;
  for (auto _ : state) {
    KeyTimer timer(10000);
    platform::SetFrontEnd(&timer);
    app::RunProgram(platform::Adapter::Vga);
    platform::SetFrontEnd(nullptr);
    all.insert(all.end(), timer.microseconds.begin(), timer.microseconds.end());
  }
  state.counters["p50_us"] = Percentile(all, 0.50);
  state.counters["p99_us"] = Percentile(all, 0.99);
}
BENCHMARK(BM_KeyToFrameHeadlessMainMenu)->Iterations(5)->Unit(benchmark::kMillisecond);

// A folder of the run's own, removed at its end.
const fs::path& Scratch() {
  static const struct Folder {
    fs::path path = fs::temp_directory_path() / ("tavirona-bench-" + std::to_string(getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  } folder;
  return folder.path;
}

fs::path WriteScript(const std::string& name, const std::string& text) {
  const fs::path path = Scratch() / name;
  std::ofstream(path) << text;
  return path;
}

std::vector<char*> Argv(std::string& binary, const std::vector<std::string>& args) {
  std::vector<char*> argv = {binary.data()};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Runs the program to its end with output thrown away.
void RunToEnd(const std::vector<std::string>& args) {
  std::string binary = TAVIRONA_BINARY;
  const std::vector<char*> argv = Argv(binary, args);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed == 0) waitpid(pid, nullptr, 0);
}

// The same, and the program's own peak memory in KB. The maximum resident
// size that wait4 tells is the benchmark's own: exec keeps the high-water
// mark of the process image it replaces. So the program is stopped as it
// exits, and its high-water mark read while its memory is still there.
long PeakOfRun(const std::vector<std::string>& args) {
  std::string binary = TAVIRONA_BINARY;
  const std::vector<char*> argv = Argv(binary, args);
  const pid_t pid = fork();
  if (pid == 0) {
    const int nothing = open("/dev/null", O_RDWR);
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(nothing, fd);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (pid < 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);  // stopped at its exec
  if (!WIFSTOPPED(status)) return -1;
  ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL));
  ptrace(PTRACE_CONT, pid, nullptr, nullptr);
  long peak = -1;
  while (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
    int signal = WSTOPSIG(status);
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      std::ifstream in("/proc/" + std::to_string(pid) + "/status");
      for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) peak = std::stol(line.substr(6));
      signal = 0;
    }
    ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
  }
  return peak;
}

// The same in a pseudo-terminal of 80 × 25, whose output is read and dropped.
void RunInTerminal(const std::vector<std::string>& args) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    std::string binary = TAVIRONA_BINARY;
    const std::vector<char*> argv = Argv(binary, args);
    setenv("TERM", "xterm-256color", 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (pid < 0) return;
  char buffer[4096];
  while (read(master, buffer, sizeof buffer) > 0) {
  }
  waitpid(pid, nullptr, 0);
  close(master);
}

constexpr char kTitleAndExit[] = "Enter Esc \"a\"\n";

void BM_StartUpToTitleAndExitHeadless(benchmark::State& state) {
  const std::string keys = "--keys=" + WriteScript("exit.keys", kTitleAndExit).string();
  for (auto _ : state) RunToEnd({"--ui=headless", keys});
}
BENCHMARK(BM_StartUpToTitleAndExitHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartUpToTitleAndExitTerminal(benchmark::State& state) {
  const std::string keys = "--keys=" + WriteScript("exit.keys", kTitleAndExit).string();
  for (auto _ : state) RunInTerminal({"--ui=terminal", keys});
}
BENCHMARK(BM_StartUpToTitleAndExitTerminal)->Unit(benchmark::kMillisecond)->UseRealTime();

// One snapshot of the main menu, its three files written: new files as a run
// writes them (range 0), or over those of an earlier run (range 1).
void BM_SnapshotWithSnap(benchmark::State& state) {
  class Snapper : public platform::FrontEnd {
   public:
    explicit Snapper(benchmark::State& state) : state_(state) {}
    int ReadKey() override {
      if (reads_++ == 0) return platform::kEnter;
      const bool over = state_.range(0) != 0;
      const std::string prefix = (Scratch() / (over ? "again" : "shot")).string();
      platform::CellGrid grid;
      int number = 0;
      for (auto _ : state_) platform::WriteSnapshot(prefix, over ? 1 : ++number, platform::Gfx(), grid);
      throw platform::ProgramEnd{0};
    }
    void Beep() override {}

   private:
    benchmark::State& state_;
    int reads_ = 0;
  } snapper(state);
  platform::SetFrontEnd(&snapper);
  app::RunProgram(platform::Adapter::Vga);
  platform::SetFrontEnd(nullptr);
}
BENCHMARK(BM_SnapshotWithSnap)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The peak memory of a headless run of 1000 Down-and-snap steps, without
// and with --snap, beside a run of one.
void BM_MemoryOfSnaps(benchmark::State& state) {
  const int snaps = static_cast<int>(state.range(0));
  const bool toFiles = state.range(1) != 0;
  std::string script = "Enter";
  for (int i = 0; i < snaps; ++i) script += " Down snap";
  const std::string keys = "--keys=" + WriteScript("snaps.keys", script + " Esc \"a\"\n").string();
  std::vector<std::string> args = {"--ui=headless", keys};
  if (toFiles) args.push_back("--snap=" + (Scratch() / "many").string());
  long peak = 0;
  for (auto _ : state) peak = PeakOfRun(args);
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_MemoryOfSnaps)->Args({1, 0})->Args({1000, 0})->Args({1, 1})->Args({1000, 1})->Iterations(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
