// A field sweep's folder as a Slurm job array: submitted with sbatch, asked
// after with squeue, ended with scancel. Every program runs by its argument
// vector, never through a shell, so no text of the command line can change
// what it does.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "fem/study_folder.h"

namespace fem {

struct SlurmOptions {
  std::string partition;           // empty: the cluster's default
  std::string time, memory;        // per task, as sbatch takes them; empty: from the mesh level
  unsigned atOnce = 0;             // tasks running at once; 0: as many as the cluster allows
  std::vector<std::string> extra;  // passed to sbatch as they are
};

// The options the folder's jobs were submitted with, kept for a
// resubmission (a line each: no value may hold a line break); the defaults
// where none were kept.
bool KeepSlurmOptions(const std::string& dir, const SlurmOptions& options);
SlurmOptions KeptSlurmOptions(const std::string& dir);

// "0-3,5,8-9" for those numbers, in order.
std::string ArrayList(const std::vector<size_t>& numbers);

// An array's task numbers stay below Slurm's default MaxArraySize (1001):
// the points go in arrays of up to 1000 consecutive numbers, each task's
// point the array's first point plus its task number.
inline constexpr size_t kArrayPoints = 1000;

// sbatch's arguments after its own path for the points of one array (all
// within kArrayPoints of `first`): the options, the folder's job script,
// then the script's own arguments (the program, the mesh level, first).
std::vector<std::string> SbatchArguments(const std::string& dir, const std::vector<size_t>& points, size_t first,
                                         MeshLevel level, const SlurmOptions& options, const std::string& program);

struct Job {
  std::string id;
  size_t first = 0;  // the point of its task 0
};

struct Submission {
  std::vector<Job> jobs;  // submitted, each noted in the folder's jobs file
  std::string refused;    // sbatch's message when it refused (or is not on the PATH); empty when none did
};

// Submits the points of the folder, an array per kArrayPoints, until sbatch
// refuses one.
Submission SubmitPoints(const std::string& dir, const std::vector<size_t>& points, MeshLevel level,
                        const SlurmOptions& options, const std::string& program);

// The jobs the folder was submitted as, oldest first.
std::vector<Job> FolderJobs(const std::string& dir);

// The states of the folder's tasks that squeue still holds, by point, the
// latest job's where a point was submitted again; none when squeue cannot tell.
std::optional<QueueStates> QueueOf(const std::vector<Job>& jobs);

// scancel of the jobs; its message when it failed.
std::optional<std::string> CancelJobs(const std::vector<Job>& jobs);

}  // namespace fem
