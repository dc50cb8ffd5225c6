// A field sweep in a folder, so that it can run as tasks that share nothing
// but the folder: the manifest says which sweep it is; points/N.par is the
// project file of point N, and beside it its check's N.json (written whole
// or not at all), its log N.log and, when the check failed, N.failed. The
// same folder runs on this machine's pool or as a Slurm job array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fem/study.h"

namespace fem {

inline constexpr const char* kManifestName = "tavirona-sweep.txt";
inline constexpr const char* kJobScriptName = "job.sh";
inline constexpr const char* kJobsName = "jobs";  // the Slurm jobs, "ID FIRST" a line, in order
inline constexpr const char* kSlurmOptionsName = "slurm-options";  // what the jobs were submitted with

// The sweep as the command line gave it, which a collector reads back.
struct StudyDefinition {
  std::string project;  // the project's name, for the plot
  std::vector<std::string> vary;  // NAME=FROM:TO:STEP
  std::string show;               // the figures' names, comma-separated
  MeshLevel level = MeshLevel::kNormal;
};

struct Manifest {
  StudyDefinition definition;
  std::vector<std::optional<uint64_t>> sums;  // each point's file's checksum; none where a check refuses the point
};

// The sweep a manifest describes, without its base design: enough for the
// header, the varied values and the rows.
std::variant<FieldSweep, std::string> SweepOf(const StudyDefinition& definition);

// Writes the folder for a sweep, the points' files made and written on
// `threads` threads: into a new or empty folder, or one this very sweep (the
// same definition and base design) was written to before, whose results are
// kept where the point's file is unchanged. A folder with another manifest
// or with files that are not a sweep's is refused, with the reason. The
// manifest as written.
std::variant<Manifest, std::string> WriteStudy(const std::string& dir, const FieldSweep& sweep,
                                               const StudyDefinition& definition, unsigned threads);

// The folder's manifest; the reason where it has none that can be read.
std::variant<Manifest, std::string> ReadStudyFolder(const std::string& dir);

enum class PointState { kRefused, kDone, kChanged, kFailed, kRunning, kPending };

// What a scheduler says of a point: 'P' pending, 'R' running, 'F' ended
// without a result. A point it does not name is not queued.
using QueueStates = std::map<size_t, char>;

struct StudyStatus {
  std::vector<PointState> points;
  size_t Count(PointState s) const;
};

// From the queue where there is one to ask, else from the files: a point
// without a result that the queue does not hold has failed (or was never
// submitted), and is submitted again with the failed ones.
StudyStatus StatusOf(const std::string& dir, const Manifest& manifest, const std::optional<QueueStates>& queue);

// The CSV of the points done, empty cells for the others; values as RunFieldSweep keeps them.
std::string CollectedCsv(const std::string& dir, const FieldSweep& sweep, const StudyStatus& status,
                         std::vector<std::vector<std::optional<double>>>* values);

// The points that may run: not done, and with their project file unchanged.
std::vector<size_t> PointsToRun(const StudyStatus& status);

// Clears what an earlier run of the points left (a log, a failure mark).
void ClearPoints(const std::string& dir, const std::vector<size_t>& points);

// Checks the points on a pool of SolverSlots solvers, each result into its
// file; progress(done, total) after each.
void RunStudyFolder(const std::string& dir, const std::vector<size_t>& points, MeshLevel level, unsigned threads,
                    const std::function<void(size_t, size_t)>& progress);

// The path of a point's file: "points/N" + extension.
std::string PointPath(const std::string& dir, size_t point, std::string_view extension);

}  // namespace fem
