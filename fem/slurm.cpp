/*
 * Submits a folder's points to Slurm as job arrays and later finds those jobs again to report on
 * or cancel them. SubmitPoints cuts the points into arrays, runs sbatch with what SbatchArguments
 * builds, and appends each id with its array's first point to the jobs file; FolderJobs reads that
 * file back for QueueOf and CancelJobs. The first point turns a task number back into a point, so
 * the pair must stay together.
 */
#include "fem/slurm.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "platform/process.h"

namespace fem {

namespace fs = std::filesystem;

namespace {

struct Ran {
  bool ok = false;
  std::string output;  // standard output and error together
};

// Runs a Slurm command with its output caught; none when it is not on the PATH.
std::optional<Ran> RunSlurm(const std::string& name, const std::vector<std::string>& args) {
  const std::optional<std::string> program = platform::FindProgram(name);
  if (!program) return std::nullopt;
  std::vector<std::string> argv = {*program};
  argv.insert(argv.end(), args.begin(), args.end());
  platform::RunOptions options;
  options.captureOutput = true;
  options.timeLimit = std::chrono::seconds(60);
  const platform::RunResult result = platform::Run(argv, options);
  // Errors go first so that the id sbatch prints on standard output comes after its warnings, as
  // SubmitPoints keeps the last line that fits.
  std::string output = result.errors + result.output;
  if (result.end == platform::RunResult::End::kTimedOut) output += name + " did not answer within 60 s\n";
  return Ran{result.ok(), output};
}

// Whether s is a count or an id as Slurm and our files write them: digits only, at least one.
bool AllDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

}  // namespace

bool KeepSlurmOptions(const std::string& dir, const SlurmOptions& options) {
  std::string text = "partition " + options.partition + "\ntime " + options.time + "\nmemory " + options.memory +
                     "\nat-once " + std::to_string(options.atOnce) + "\n";
  for (const std::string& arg : options.extra) text += "sbatch " + arg + "\n";
  platform::FileReplacement file((fs::path(dir) / kSlurmOptionsName).string());
  return file.Write(text) && file.Commit();
}

SlurmOptions KeptSlurmOptions(const std::string& dir) {
  SlurmOptions options;
  std::ifstream in(fs::path(dir) / kSlurmOptionsName);
  for (std::string line; std::getline(in, line);) {
    const size_t space = line.find(' ');
    // Only the first space splits, so a value may hold more of them: "sbatch --comment=two words"
    // keeps "--comment=two words". A line without a space is all key.
    const std::string key = line.substr(0, space), value = space == std::string::npos ? "" : line.substr(space + 1);
    // Unknown keys are passed over. at-once takes at most six digits, so stoul cannot overflow;
    // anything else leaves it at 0.
    if (key == "partition") options.partition = value;
    else if (key == "time") options.time = value;
    else if (key == "memory") options.memory = value;
    else if (key == "at-once" && AllDigits(value) && value.size() < 7)
      options.atOnce = static_cast<unsigned>(std::stoul(value));
    else if (key == "sbatch") options.extra.push_back(value);
  }
  return options;
}

std::string ArrayList(const std::vector<size_t>& numbers) {
  std::string list;
  for (size_t k = 0; k < numbers.size();) {
    size_t last = k;
    while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1) ++last;
    list += (list.empty() ? "" : ",") + std::to_string(numbers[k]);
    if (last > k) list += "-" + std::to_string(numbers[last]);
    k = last + 1;
  }
  return list;
}

std::vector<std::string> SbatchArguments(const std::string& dir, const std::vector<size_t>& points, size_t first,
                                         MeshLevel level, const SlurmOptions& options, const std::string& program) {
  const LevelNeeds needs = NeedsOf(level);
  const std::string folder = fs::absolute(dir).lexically_normal().string();
  std::vector<std::string> args = {"--parsable", "--chdir=" + folder};
  // Task numbers count from first, and a point below it would wrap round as unsigned: points 2003
  // and 2004 with first 2000 become --array=3-4.
  std::vector<size_t> tasks;
  for (const size_t point : points) tasks.push_back(point - first);
  std::string array = "--array=" + ArrayList(tasks);
  if (options.atOnce) array += "%" + std::to_string(options.atOnce);
  args.push_back(array);
  args.push_back("--time=" + (options.time.empty() ? std::to_string(needs.minutes) : options.time));
  args.push_back("--mem=" + (options.memory.empty() ? std::to_string(needs.megabytes) + "M" : options.memory));
  if (!options.partition.empty()) args.push_back("--partition=" + options.partition);
  // sbatch hands whatever follows the script to the script, so the extra options must come before
  // it.
  args.insert(args.end(), options.extra.begin(), options.extra.end());
  args.push_back((fs::path(folder) / kJobScriptName).string());
  args.push_back(program);
  args.push_back(std::string(kMeshLevelNames[static_cast<int>(level)]));
  args.push_back(std::to_string(first));
  return args;
}

Submission SubmitPoints(const std::string& dir, const std::vector<size_t>& points, MeshLevel level,
                        const SlurmOptions& options, const std::string& program) {
  Submission submission;
  for (size_t k = 0; k < points.size();) {
    // Integer division rounds down to a multiple of kArrayPoints, which keeps task numbers within
    // 0 to 999: points 998, 999 and 1000 become one array with first 0 and one with first 1000.
    // Points must ascend, or a block is split over several jobs.
    const size_t first = points[k] / kArrayPoints * kArrayPoints;
    std::vector<size_t> array;
    for (; k < points.size() && points[k] < first + kArrayPoints; ++k) array.push_back(points[k]);
    const std::optional<Ran> ran = RunSlurm("sbatch", SbatchArguments(dir, array, first, level, options, program));
    // The comma sets the message and returns the same submission, with the arrays accepted so far.
    if (!ran) return submission.refused = "sbatch is not on the PATH: --slurm needs a Slurm cluster's login node",
                     submission;
    // --parsable: the id, then ";cluster" on a federation; warnings may come before it.
    std::string id;
    std::istringstream lines(ran->output);
    for (std::string line; std::getline(lines, line);)
      if (const std::string part = line.substr(0, line.find(';')); AllDigits(part))
        id = part;
    // A run that succeeds without printing an id counts as refused too, since its job could not be
    // found again.
    if (!ran->ok || id.empty()) return submission.refused = "sbatch refused the job: " + Trimmed(ran->output), submission;
    // Noted at once, so that when a later array is refused the earlier ones can still be asked
    // after and cancelled.
    std::ofstream(fs::path(dir) / kJobsName, std::ios::app) << id << " " << first << "\n";
    submission.jobs.push_back({id, first});
  }
  return submission;
}

std::vector<Job> FolderJobs(const std::string& dir) {
  std::vector<Job> jobs;
  std::ifstream in(fs::path(dir) / kJobsName);
  // The file's order is the order of submission, which QueueOf relies on.
  for (std::string id, first; in >> id >> first;)
    if (AllDigits(id) && AllDigits(first))
      jobs.push_back({id, std::stoul(first)});
  return jobs;
}

std::optional<QueueStates> QueueOf(const std::vector<Job>& jobs) {
  if (jobs.empty()) return std::nullopt;
  // Every job of the user, so that one the controller forgot is no error.
  const std::optional<Ran> ran =
      RunSlurm("squeue", {"--noheader", "--array", "--states=all", "--me", "--format=%F %K %t"});
  if (!ran || !ran->ok) return std::nullopt;
  std::map<std::string, std::map<size_t, char>> byJob;
  std::istringstream lines(ran->output);
  // %F is the array's own job id, the one sbatch returned, %K the task number and %t the short
  // state.
  for (std::string job, task, state; lines >> job >> task >> state;) {
    if (!AllDigits(task)) continue;  // a range not yet split
    // Completing and configuring tasks count as running. Any other code becomes 'F', which does
    // not tell a finished task from a failed or cancelled one.
    const char s = state == "PD" ? 'P' : (state == "R" || state == "CG" || state == "CF") ? 'R' : 'F';
    byJob[job][std::stoul(task)] = s;
  }
  // Jobs are gone through oldest first, so a newer one overwrites a point submitted again: task 7
  // of a job with first 2000 sets point 2007. A job squeue did not list adds nothing.
  QueueStates states;
  for (const Job& job : jobs)
    for (const auto& [task, s] : byJob[job.id]) states[job.first + task] = s;
  return states;
}

std::optional<std::string> CancelJobs(const std::vector<Job>& jobs) {
  // Having nothing to cancel is reported as a message, since none stands for success.
  if (jobs.empty()) return std::string("no job was submitted for this folder");
  std::vector<std::string> ids;
  for (const Job& job : jobs) ids.push_back(job.id);
  const std::optional<Ran> ran = RunSlurm("scancel", ids);
  if (!ran) return std::string("scancel is not on the PATH");
  if (!ran->ok) return "scancel failed: " + Trimmed(ran->output);
  return std::nullopt;
}

}  // namespace fem
