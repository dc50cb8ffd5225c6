// The field check of a 1 t furnace: meshing and solving at each level, and
// the whole check (the chosen level, the two below it and the turns either
// side at once) with the memory its solvers hold together.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "fem/check.h"
#include "fem/field_solution.h"
#include "fem/model.h"
#include "tests/fem/furnace.h"

namespace {

void BM_FieldSolution(benchmark::State& state) {
  const auto level = static_cast<fem::MeshLevel>(state.range(0));
  const fem::Model model = std::get<fem::Model>(fem::ModelOf(testing_support::OneTonneFurnace()));
  std::string folder = (std::filesystem::temp_directory_path() / "tavirona-fem-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) return state.SkipWithError("no temporary folder");
  fem::FieldSolution s;
  for (auto _ : state) {
    const auto solved = fem::Solve(model, fem::SizeFactor(level), folder, "bench", {});
    if (const auto* failure = std::get_if<fem::SolveFailure>(&solved)) {
      state.SkipWithError(failure->message.c_str());
      break;
    }
    s = std::get<fem::FieldSolution>(solved);
  }
  std::filesystem::remove_all(folder);
  state.SetLabel(std::string(fem::kMeshLevelNames[state.range(0)]));
  state.counters["nodes"] = s.nodes;
  state.counters["r_uOhm"] = s.r * 1e6;
}
BENCHMARK(BM_FieldSolution)->DenseRange(0, 2)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

// The kilobytes this process's descendants hold, by a field of their
// memory maps: "Pss:" counts the pages they share once, "Rss:" in each.
long DescendantsHold(const char* field) {
  std::map<long, std::vector<long>> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const size_t end = text.rfind(')');
    if (end == std::string::npos) continue;
    std::istringstream rest(text.substr(end + 2));
    char status = 0;
    long parent = 0;
    if (rest >> status >> parent) children[parent].push_back(std::stol(name));
  }
  long total = 0;
  std::vector<long> open = children[getpid()];
  while (!open.empty()) {
    const long pid = open.back();
    open.pop_back();
    std::ifstream maps("/proc/" + std::to_string(pid) + "/smaps_rollup");
    for (std::string line; std::getline(maps, line);)
      if (line.rfind(field, 0) == 0) total += std::stol(line.substr(std::string(field).size()));
    open.insert(open.end(), children[pid].begin(), children[pid].end());
  }
  return total;
}

// The whole check as the command and the screen run it, the methods beside
// it, and the most its solvers held at once, sampled every 10 ms.
void BM_FieldCheck(benchmark::State& state) {
  fem::CheckOptions options;
  options.level = static_cast<fem::MeshLevel>(state.range(0));
  std::atomic<bool> done = false;
  long pss = 0, rss = 0;
  std::thread sampler([&] {
    while (!done) {
      pss = std::max(pss, DescendantsHold("Pss:"));
      rss = std::max(rss, DescendantsHold("Rss:"));
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  for (auto _ : state) {
    const auto checked = fem::RunCheck(testing_support::OneTonneFurnace(), options);
    if (const auto* failure = std::get_if<fem::CheckFailure>(&checked)) {
      state.SkipWithError(failure->message.c_str());
      break;
    }
    const fem::CheckReport& r = std::get<fem::CheckReport>(checked);
    state.counters["rError_percent"] = r.error.r * 100;
    double worst = 0;
    for (const fem::FigureRow& row : fem::kFigureRows) worst = std::max(worst, r.error.*row.value);
    state.counters["worstError_percent"] = worst * 100;
  }
  done = true;
  sampler.join();
  state.counters["solvers_MB"] = static_cast<double>(pss) / 1024;
  state.counters["solversResident_MB"] = static_cast<double>(rss) / 1024;
  state.SetLabel(std::string(fem::kMeshLevelNames[state.range(0)]));
}
BENCHMARK(BM_FieldCheck)->DenseRange(0, 1)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

}  // namespace
