// The platform layer as a user meets it: a key to its frame in a headless
// run, the whole program starting and ending, a snapshot written, and the
// memory a run of many snapshots holds.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Runs the program to its end with output thrown away; its peak memory in KB.
long RunToEnd(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  const std::string binary = TAVIRONA_BINARY;
  argv.push_back(const_cast<char*>(binary.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  return usage.ru_maxrss;
}

// The same in a pseudo-terminal of 80 × 25, whose output is read and dropped.
void RunInTerminal(const std::vector<std::string>& args) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    std::vector<char*> argv;
    std::string binary = TAVIRONA_BINARY;
    argv.push_back(binary.data());
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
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
  for (auto _ : state) peak = RunToEnd(args);
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_MemoryOfSnaps)->Args({1, 0})->Args({1000, 0})->Args({1, 1})->Args({1000, 1})->Iterations(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
