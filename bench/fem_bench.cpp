// The field check of a 1 t furnace: meshing and solving at each level (the
// study runs the chosen one and the one below it), with the node count.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <variant>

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

// The whole check as the command and the screen run it: the two levels of
// the study, the methods beside them.
void BM_FieldCheck(benchmark::State& state) {
  fem::CheckOptions options;
  options.level = static_cast<fem::MeshLevel>(state.range(0));
  for (auto _ : state) {
    const auto checked = fem::RunCheck(testing_support::OneTonneFurnace(), options);
    if (const auto* failure = std::get_if<fem::CheckFailure>(&checked)) {
      state.SkipWithError(failure->message.c_str());
      break;
    }
    state.counters["rError_percent"] = std::get<fem::CheckReport>(checked).error.r * 100;
  }
  state.SetLabel(std::string(fem::kMeshLevelNames[state.range(0)]));
}
BENCHMARK(BM_FieldCheck)->DenseRange(0, 1)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

}  // namespace
