// The whole design chain recomputed without the screens, as recompute and
// sweep run it: a stored design of each construction type, replayed from the
// input values to the shield or the shunts.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>
#include <variant>

#include "batch/constants.h"
#include "batch/recompute.h"
#include "batch/sweep.h"
#include "electrical/results.h"
#include "platform/codepage.h"
#include "state/project_state.h"

// POSIX leaves this declaration to the program; the spawned processes are given this environment
// unchanged.
extern char** environ;

namespace {

// Two tonnes of steel at 1 kHz: losses estimated at 80 %, 8 turns of a round
// tube, compensated by the mean, cooled, with a copper shield.
state::ProjectState ShieldedDesign() {
  state::ProjectState p;
  batch::FillConstants(p);
  p.input.calcMode = " Zadaný výkon a kmitočet zdroje"_k;
  p.input.metalName = "Ocel"_k;
  p.input.constructionType = " Stíněná"_k;
  p.input.crucibleContent = 2;
  p.input.tk = 1500;
  p.input.metalDensity = 7.2;
  p.input.metalConductivity = 7.2e5;
  p.input.meltEnthalpy = 362.07695;
  p.input.residualMeltShare = 5;
  p.input.tzb = 1500;
  p.input.supplyFrequency = 1000;
  p.input.supplyVoltage = 800;
  p.input.voltageDrop = 5;
  p.input.networkPower = 750;
  p.input.supplyEfficiency = 90;
  p.input.conductorConductivity = 5e7;
  p.input.drg = 0.003;
  // The dimensions are assigned directly, without the edits that keep them consistent, so they
  // must agree as written: d1v is d2 plus twice g, 0.88129 + 0.12 = 1.00129.
  p.dimensions.g = 0.06;
  p.dimensions.d2l2Ratio = 0.75;
  p.dimensions.l1l2Ratio = 1.2;
  p.dimensions.d2 = 0.881289094175862;
  p.dimensions.l2 = 0.642524687690058;
  p.dimensions.crucibleDepth = 0.8567;
  p.dimensions.d1v = 1.00129;
  p.dimensions.l1 = 0.755;
  p.losses.thermalEfficiency = 80;
  p.electrical.addLossShare = 10;
  p.conductor.turnCount = 8;
  p.conductor.parallelBranches = 1;
  p.conductor.profileNumber = 3;
  p.conductor.lz = 0.075;
  p.conductor.dw = 0.045;
  p.conductor.turnSpacing = 0.01;
  p.electrical.windingHeight = 0.755;
  p.compensation.methodName = electrical::kMethods.Text(electrical::Method::kMean);
  p.compensation.matchingTransformer = "ne"_k;
  p.compensation.loadCharacter = "1"_k;
  p.compensation.cosPhiRequired = 1;
  p.compensation.capacitorRatedPower = 550;
  p.compensation.capacitorRatedVoltage = 1000;
  p.compensation.capacitorRatedFrequency = 1000;
  p.compensation.capacitorTanDelta = 0.004;
  p.cooling.coolingLossMethod = electrical::kMethods.Text(electrical::Method::kMean);
  p.cooling.waterInletTemp = 20;
  p.cooling.waterOutletTemp = 50;
  p.cooling.allowedInductorTemp = 80;
  p.shield.shieldLossMethod = electrical::kMethods.Text(electrical::Method::kMagneticResistance);
  p.shield.shieldMetal = "Měď"_k;
  p.shield.shieldConductivity = 56e6;
  p.shield.gek = 0.005;
  p.shield.lek = 1;
  p.shield.dek = 1.6;
  // Already recomputed here, so callers get the results filled in and can test them.
  return batch::Recompute(p);
}

void BM_RecomputeWholeChain(benchmark::State& state) {
  const state::ProjectState design = ShieldedDesign();
  // A chain that gave up early would run faster and report a time for less work, so a zero in one
  // of these results ends the benchmark with an error.
  if (design.mean.current == 0 || design.compensation.capacitorCount == 0 || design.cooling.waterFlow == 0 ||
      design.shield.shieldLosses == 0) {
    state.SkipWithError(("the design does not reach every step: current " + std::to_string(design.mean.current) +
                         ", capacitors " + std::to_string(design.compensation.capacitorCount) + ", water " +
                         std::to_string(design.cooling.waterFlow) + ", shield " +
                         std::to_string(design.shield.shieldLosses))
                            .c_str());
    // SkipWithError only marks the run; leaving the function is up to the caller.
    return;
  }
  for (auto _ : state) {
    // Each pass starts from the same const design, so the time includes copying a ProjectState.
    state::ProjectState p = batch::Recompute(design);
    // Keeps the compiler from dropping a computation whose result is not otherwise used.
    benchmark::DoNotOptimize(p.shield.shieldLosses);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecomputeWholeChain);

// Counts what a sweep writes, as a pipe to another program would take it.
class CountingBuffer : public std::streambuf {
 public:
  size_t bytes = 0;

 protected:
  // No put area is set, so the stream's output arrives here in runs or in overflow one character
  // at a time, and both must count. Returning n says that everything was taken; a smaller number
  // would put the stream into a failed state.
  std::streamsize xsputn(const char*, std::streamsize n) override { return bytes += static_cast<size_t>(n), n; }
  int overflow(int c) override { return ++bytes, c; }
};

// 10^6 frequencies from 500 to 1500 Hz on every core, a column per method
// of the current and of the power factor, to CSV.
void BM_SweepMillionPoints(benchmark::State& state) {
  batch::SweepPlan plan;
  plan.base = ShieldedDesign();
  // 1000 / 0.001 is 1000000 steps, hence 1000001 points. Should ParseAxis return a message instead
  // of an axis, std::get throws.
  plan.axes.push_back(std::get<batch::Axis>(batch::ParseAxis("supplyFrequency=500:1500:0.001")));
  for (const char* name : {"current", "cosPhiResult", "shieldLosses"})
    for (const batch::Variable& v : batch::ShownVariables(name)) plan.shown.push_back(v);
  // hardware_concurrency may return 0 when the number is not known.
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  CountingBuffer buffer;
  std::ostream csv(&buffer);
  for (auto _ : state) batch::RunSweep(plan, csv, threads, [](size_t, size_t) {});
  // Counts points rather than runs, so the reported rate is points per second.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * plan.Points()));
  state.counters["threads"] = threads;
  // The buffer adds up over all iterations, so the sum is divided to give megabytes for one sweep.
  state.counters["MB"] = static_cast<double>(buffer.bytes) / 1e6 / static_cast<double>(state.iterations());
}
// The work is spread over pool threads, so wall time is measured; the calling thread's CPU time
// would not show it.
BENCHMARK(BM_SweepMillionPoints)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The program's sweep of 10^6 points written to a file (range 0) or piped
// into another program that reads it (range 1): the pipe's reader must not
// be starved by the workers.
void BM_SweepIntoFileOrPipe(benchmark::State& state) {
  const bool pipe = state.range(0) != 0;
  const std::string project = std::string(TAVIRONA_SOURCE_DIR) + "/docs/PEC1.par";
  const std::string out = (std::filesystem::temp_directory_path() / "tavirona-sweep-bench.csv").string();
  std::vector<std::string> args = {TAVIRONA_BINARY, "sweep",  project, "--vary", "supplyFrequency=500:1500:0.001",
                                   "--show",        "current,cosPhiResult"};
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must stay unchanged and alive until the
  // last spawn.
  for (std::string& a : args) argv.push_back(a.data());
  // posix_spawn finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  for (auto _ : state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int ends[2] = {-1, -1};
    pid_t reader = -1;
    if (pipe) {
      if (::pipe(ends) != 0) return state.SkipWithError("no pipe");
      posix_spawn_file_actions_t readerActions;
      posix_spawn_file_actions_init(&readerActions);
      posix_spawn_file_actions_adddup2(&readerActions, ends[0], STDIN_FILENO);
      posix_spawn_file_actions_addopen(&readerActions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
      // The reader inherits the write end too. If it kept it, wc would not see the end of its
      // input and would wait forever.
      posix_spawn_file_actions_addclose(&readerActions, ends[1]);
      char wc[] = "wc", lines[] = "-l";
      char* readerArgv[] = {wc, lines, nullptr};
      posix_spawnp(&reader, "wc", &readerActions, nullptr, readerArgv, environ);
      posix_spawn_file_actions_destroy(&readerActions);
      posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
      // Without its own copy of the read end, the sweep gets an error instead of blocking on a
      // full pipe if the reader goes away.
      posix_spawn_file_actions_addclose(&actions, ends[0]);
    } else {
      // Truncating makes each iteration write the file from empty.
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    pid_t sweep = -1;
    posix_spawn(&sweep, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Closed only after both children have their copies, and before the waits: a write end still
    // open here would keep wc reading and the wait for it would not return.
    if (pipe) close(ends[0]), close(ends[1]);
    int status = 0;
    waitpid(sweep, &status, 0);
    // Waiting for the reader counts the draining of the pipe in the measured time and leaves no
    // finished child behind.
    if (reader > 0) waitpid(reader, nullptr, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return state.SkipWithError("the sweep failed");
  }
  // Into a pipe no such file is written; remove then returns false and does not throw.
  std::filesystem::remove(out);
  state.SetLabel(pipe ? "into a pipe" : "into a file");
}
// Wall time again, since the work happens in child processes and this process mostly waits.
BENCHMARK(BM_SweepIntoFileOrPipe)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
