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

// "0-3,5,8-9" for those points, in order.
std::string ArrayList(const std::vector<size_t>& points);

// sbatch's arguments after its own path: the options, the folder's job
// script, then the script's own arguments (the program and the mesh level).
std::vector<std::string> SbatchArguments(const std::string& dir, const std::vector<size_t>& points, MeshLevel level,
                                         const SlurmOptions& options, const std::string& program);

// Submits the points of the folder; the job's id, noted in the folder's
// jobs file, or sbatch's message when it refused (or is not on the PATH).
std::variant<std::string, std::string> SubmitPoints(const std::string& dir, const std::vector<size_t>& points,
                                                    MeshLevel level, const SlurmOptions& options,
                                                    const std::string& program);

// The ids of the jobs the folder was submitted as, oldest first.
std::vector<std::string> FolderJobs(const std::string& dir);

// The states of the folder's tasks that squeue still holds, the latest
// job's where a point was submitted again; none when squeue cannot tell.
std::optional<QueueStates> QueueOf(const std::vector<std::string>& jobs);

// scancel of the jobs; its message when it failed.
std::optional<std::string> CancelJobs(const std::vector<std::string>& jobs);

}  // namespace fem
