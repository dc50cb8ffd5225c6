// A field study of 10^4 points in its folder: the project files, the
// manifest and the job script written, as a submission writes them, and a
// collection over 10^4 results.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "batch/pool.h"
#include "fem/study.h"
#include "fem/study_folder.h"
#include "tests/fem/furnace.h"

namespace {

namespace fs = std::filesystem;

// Times the two ends of a field study on disk: writing its folder, and turning a full set of
// results into CSV. Both benchmarks take the sweep, definition and folder from a Study, which
// clears the folder before and after. The collection needs the manifest from WriteStudy and a
// result planted for each point before its timing starts.
constexpr const char* kVary = "supplyFrequency=100:10098:1";  // 10^4 points

struct Study {
  fem::FieldSweep sweep;
  fem::StudyDefinition definition{"FURNACE", {kVary}, "eta,cosPhi", fem::MeshLevel::kCoarse};
  fs::path dir = fs::temp_directory_path() / "tavirona-study-bench";
  Study() {
    // std::get throws if SweepOf returned anything but a sweep. The assignment replaces the whole
    // sweep, so the base must be set after it.
    sweep = std::get<fem::FieldSweep>(fem::SweepOf(definition));
    sweep.plan.base = testing_support::OneTonneFurnace();
    // The folder has the same name in every run, so an interrupted run may have left files in it.
    fs::remove_all(dir);
  }
  ~Study() { fs::remove_all(dir); }
};

void BM_StudyFolderOf10kPoints(benchmark::State& state) {
  Study study;
  for (auto _ : state) {
    // Deleting the previous pass's folder is not timed, and each pass then writes to a folder that
    // does not exist yet.
    state.PauseTiming();
    fs::remove_all(study.dir);
    state.ResumeTiming();
    const auto written = fem::WriteStudy(study.dir.string(), study.sweep, study.definition, batch::AvailableCores());
    if (const auto* error = std::get_if<std::string>(&written)) return state.SkipWithError(error->c_str());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * study.sweep.plan.Points()));
}
BENCHMARK(BM_StudyFolderOf10kPoints)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Every point done: its result a check's JSON.
void BM_CollectOf10kResults(benchmark::State& state) {
  Study study;
  const auto written = fem::WriteStudy(study.dir.string(), study.sweep, study.definition, batch::AvailableCores());
  if (const auto* error = std::get_if<std::string>(&written)) return state.SkipWithError(error->c_str());
  // Refers into written, which must live as long as the manifest is used.
  const auto& manifest = std::get<fem::Manifest>(written);
  const std::string json =
      "{\n  \"field\": {\"r\": 9.2e-05, \"x\": 0.00092, \"eta\": 0.7347773976, \"cosPhi\": 0.09965521738},\n"
      "  \"methods\": {\"air\": {\"figures\": {\"eta\": 0.7583725901, \"cosPhi\": 0.1028291414}}, \"introduced\": null,"
      " \"magnetic\": null, \"mean\": {\"figures\": {\"eta\": 0.71, \"cosPhi\": 0.099}}}\n}\n";
  for (size_t i = 0; i < manifest.sums.size(); ++i) std::ofstream(fem::PointPath(study.dir.string(), i, ".json")) << json;
  size_t bytes = 0;
  for (auto _ : state) {
    const fem::StudyStatus status = fem::StatusOf(study.dir.string(), manifest, std::nullopt);
    // Points not counted as done would leave the pass with less to collect and a misleading time.
    if (status.Count(fem::PointState::kDone) != manifest.sums.size()) return state.SkipWithError("not every point done");
    bytes = fem::CollectedCsv(study.dir.string(), study.sweep, status, nullptr).size();
  }
  state.counters["csv_kB"] = static_cast<double>(bytes) / 1e3;
}
BENCHMARK(BM_CollectOf10kResults)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
