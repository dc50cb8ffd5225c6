// tavirona sweep.
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <variant>

#include "app/subcommand_support.h"
#include "app/subcommands.h"
#include "batch/plot.h"
#include "batch/pool.h"
#include "batch/sweep.h"
#include "fem/field_solution.h"
#include "fem/slurm.h"
#include "fem/study.h"
#include "fem/study_folder.h"
#include "platform/files.h"
#include "platform/process.h"

namespace app {

namespace {

// The options of a sweep on Slurm, for a submission and a resubmission alike.
const std::vector<OptionSpec> kSlurmOptions = {
    {.name = "--partition", .value = "NAME", .help = "the Slurm partition (default: the cluster's)"},
    {.name = "--time",
     .value = "TIME",
     .help = "a task's time limit as sbatch takes it (default\n"
             "10, 30 or 120 minutes for coarse, normal, fine)"},
    {.name = "--mem",
     .value = "SIZE",
     .help = "a task's memory as sbatch takes it (default\n"
             "500M, 1000M or 2500M for coarse, normal, fine)"},
    {.name = "--at-once", .value = "N", .help = "at most N tasks running at once"},
    {.name = "--sbatch",
     .value = "ARG",
     .help = "an argument passed to sbatch as it is; again\n"
             "for each",
     .repeated = true},
};

// Takes the first list by value and appends to that copy, so the shared Slurm options stay
// unchanged and come last in both commands.
std::vector<OptionSpec> Joined(std::vector<OptionSpec> a, const std::vector<OptionSpec>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Bears the name sweep like kSweepCommand but takes no operand, since the folder's manifest holds
// the sweep's definition. Its options copy kSlurmOptions while the program starts, so that list
// must stay defined above it in the same file.
const CommandSpec kCollectCommand{
    .name = "sweep",
    .operands = "",
    .fewestOperands = 0,
    .mostOperands = 0,
    .about = "Writes the CSV (and --plot) of the points of a field sweep's folder that\n"
             "are done so far, and on standard error how many are done, running,\n"
             "pending and failed, the failed ones with the end of their log; a point\n"
             "whose project file changed since the sweep wrote it is named and left\n"
             "out. Exit code 1 when a point failed or changed.\n",
    .options = Joined({{.name = "--collect", .value = "DIR", .help = "the sweep's folder", .required = true},
                       {.name = "--plot", .value = "FILE.svg|FILE.png|FILE.pdf", .help = "draw the points done"},
                       {.name = "--resubmit",
                        .help = "submit the failed points again, with the Slurm\n"
                                "options given below, else those of the last\n"
                                "submission"},
                       {.name = "--cancel", .help = "end the folder's Slurm jobs (scancel)"}},
                      kSlurmOptions),
};

}  // namespace

// Like the collecting command it copies kSlurmOptions during start-up and must stay below that
// list. A new Slurm option added there appears in both commands, but takes effect only once
// SlurmOptionsOf reads it.
const CommandSpec kSweepCommand{
    .name = "sweep",
    .operands = "PROJECT.par",
    .about = "Recomputes the design for every point of the grid of one or two varied\n"
             "inputs and writes CSV to standard output: the varied values, then the\n"
             "shown ones. A point without a value (a check would refuse it, or the\n"
             "result is 0) is an empty cell. A grid takes at most 10^9 points.\n"
             "With --fem, every point is a field check as tavirona fem makes it, and\n"
             "--show takes the check's figures r, x, eta, cosPhi and chargePower,\n"
             "each a column for the field (etaField) and one per method (etaAir, ...);\n"
             "a field sweep takes at most 10^5 points.\n",
    .options = Joined({{.name = "--vary",
                        .value = "NAME=FROM:TO:STEP",
                        .help = "an input varied (supplyFrequency, d2, ...);\n"
                                "twice for a grid of two",
                        .required = true,
                        .repeated = true},
                       {.name = "--show",
                        .value = "NAME,...",
                        .help = "the values shown: saved variables, or members\n"
                                "of the methods' results (current, ...) for a\n"
                                "column per method; with --fem, the figures",
                        .required = true},
                       {.name = "--plot",
                        .value = "FILE.svg|FILE.png|FILE.pdf",
                        .help = "draw the shown values against the first varied\n"
                                "input, a curve per method and per value of the\n"
                                "second"},
                       {.name = "--threads",
                        .value = "N",
                        .help = "compute on N threads (default: the cores\n"
                                "available); the rows come in grid order all the\n"
                                "same; a field sweep's checks also as many as the\n"
                                "free memory holds"},
                       {.name = "--fem", .help = "the field check at every point"},
                       {.name = "--mesh",
                        .value = "coarse|normal|fine",
                        .help = "the field check's finer mesh (default normal)",
                        .choice = true},
                       {.name = "--work",
                        .value = "DIR",
                        .help = "a project file a point into DIR with a manifest,\n"
                                "each check's JSON beside its file; run again,\n"
                                "only the points without a result are checked"},
                       {.name = "--slurm",
                        .help = "submit DIR (on a file system the nodes share) as\n"
                                "a Slurm job array and print the job's id"}},
                      kSlurmOptions),
    .more = "tavirona sweep --collect DIR [--plot FILE] [--resubmit | --cancel] collects a\n"
            "field sweep's folder (tavirona sweep --collect DIR --help tells more).\n",
};

namespace {

// A bar on the terminal's last line, once the sweep has run a second.
class Progress {
 public:
  // The bar is drawn only when err is std::cerr itself and that is a terminal. For another stream,
  // such as a string stream, or a redirected one, calls do nothing.
  explicit Progress(std::ostream& err) : err_(err), shown_(&err == &std::cerr && isatty(STDERR_FILENO)) {}
  // Blanks the line and returns to its start, so the next message begins on a clean line. The
  // longest bar is "sweep " with 6 characters and Bar's 48 at 100 %, together 54, which the 60
  // blanks cover.
  ~Progress() {
    if (drawn_) err_ << '\r' << std::string(60, ' ') << '\r' << std::flush;
  }
  // Changes the members without a lock, so calls must not overlap.
  void operator()(size_t done, size_t total) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    // A sweep done within a second draws nothing. After that, calls less than 100 ms after the
    // last drawing are dropped, so the final count may not be shown.
    if (now - start_ < std::chrono::seconds(1) || now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    drawn_ = true;
    err_ << "\rsweep " << Bar(done, total) << std::flush;
  }
  // Done must not exceed total, or kWidth - filled would wrap round. For 3 of 8 the bar has 3 * 40
  // / 8 = 15 marks and 25 dots and says 37 %, both rounded down.
  static std::string Bar(size_t done, size_t total) {
    constexpr size_t kWidth = 40;
    // A total of 0 counts as finished and gives a full bar, which also avoids dividing by zero.
    const size_t filled = total ? done * kWidth / total : kWidth;
    return "[" + std::string(filled, '#') + std::string(kWidth - filled, '.') + "] " +
           std::to_string(total ? done * 100 / total : 100) + " %";
  }

 private:
  std::ostream& err_;
  bool shown_;
  bool drawn_ = false;
  // The start is taken on construction, so the second of waiting runs from there and not from the
  // first call.
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now(), last_{};
};

// A whole number from 1 to most, with nothing around it. "16" is taken; "", "0", "-1", "4x" and a
// number too big for unsigned all give nullopt.
std::optional<unsigned> WholeCount(const std::string& text, unsigned most) {
  unsigned count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || count < 1 || count > most)
    return std::nullopt;
  return count;
}

// The Slurm options of a command line; none after saying what is wrong.
std::optional<fem::SlurmOptions> SlurmOptionsOf(const CommandSpec& spec, const CommandLine& line, std::ostream& err) {
  fem::SlurmOptions options;
  if (const std::string* p = line.Last("--partition")) options.partition = *p;
  if (const std::string* t = line.Last("--time")) options.time = *t;
  if (const std::string* m = line.Last("--mem")) options.memory = *m;
  if (const std::string* n = line.Last("--at-once")) {
    const std::optional<unsigned> count = WholeCount(*n, 100000);
    // The comma drops UsageError's exit code and returns the empty optional; callers answer that
    // with 2 themselves.
    if (!count) return UsageError(spec, "--at-once takes a whole number from 1, not '" + *n + "'", err), std::nullopt;
    options.atOnce = *count;
  }
  // --sbatch may be repeated, so all its values are passed on in their order, where the options
  // above take the last one given.
  if (const auto extra = line.options.find("--sbatch"); extra != line.options.end()) options.extra = extra->second;
  // --at-once is missing from this list because WholeCount has already let only digits through.
  for (const std::string_view name : {"--partition", "--time", "--mem", "--sbatch"})
    if (const auto values = line.options.find(name); values != line.options.end())
      for (const std::string& v : values->second)
        if (v.find_first_of("\r\n") != std::string::npos)
          return UsageError(spec, std::string(name) + " " + Quoted(v) + " holds a line break", err), std::nullopt;
  return options;
}

// This program's own path, which the cluster's tasks run.
std::string ProgramPath() {
  // With the error code given, a link that cannot be read does not throw. The bare name is then
  // used, which has to be found through the PATH of wherever it runs.
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("tavirona") : self.string();
}

// A plot whose file cannot be written is told before the sweep, not after it.
bool OpenPlot(const CommandSpec& spec, const std::string* plotPath, std::optional<platform::FileReplacement>& file,
              std::ostream& err) {
  // Without a plot the optional stays empty and the answer is still true. Callers may therefore
  // follow it only when a plot path was given.
  if (!plotPath || file.emplace(*plotPath).problem() == platform::WriteProblem::kNone) return true;
  err << Prefix(spec) << "cannot write '" << *plotPath << "': " << file->Reason() << "; nothing done\n";
  return false;
}

// Returns 0 when the plot is in place, 1 when it could not be drawn and 2 when it could not be
// written. Callers return any code but 0 as their own.
int WritePlot(const CommandSpec& spec, platform::FileReplacement& file, const std::string& plotPath,
              const std::string& name, const batch::SweepPlan& plan, const std::vector<batch::PlotPanel>& panels,
              const std::vector<std::vector<std::optional<double>>>& values, std::ostream& err) {
  // The format is followed without a test: RunSweep has refused a path of another ending before it
  // reached either kind of sweep or the collecting.
  const std::optional<std::string> plot = batch::DrawPlot(*batch::PlotFormatOf(plotPath), name, plan, panels, values);
  if (!plot) {
    err << Prefix(spec) << "cannot draw the plot: cairo is missing or failed\n";
    return 1;
  }
  // Commit comes last and only after a complete Write, so a failure is reported as nothing
  // written.
  if (!file.Write(*plot) || !file.Commit()) {
    err << Prefix(spec) << "cannot write '" << plotPath << "': " << file.Reason() << "; nothing written\n";
    return 2;
  }
  return 0;
}

// A panel per figure: the field's curve and the methods'.
std::vector<batch::PlotPanel> FigurePanels(const fem::FieldSweep& sweep) {
  std::vector<batch::PlotPanel> panels;
  size_t first = 0;
  for (const fem::FieldFigure* figure : sweep.figures) {
    panels.push_back({std::string(figure->name), first, fem::ColumnsOf(*figure)});
    // Keeps the column at which the next figure starts. If the first figure has 4 columns, its
    // panel is {name, 0, 4} and the next one starts at 4. The order must be that of sweep.figures,
    // whose values lie side by side in each row.
    first += fem::ColumnsOf(*figure);
  }
  return panels;
}

// Prints the jobs' ids; false after saying what sbatch refused, and which
// jobs it had taken before (the points it did not take count as failed).
bool Submitted(const CommandSpec& spec, const fem::Submission& submission, std::ostream& out, std::ostream& err) {
  // The ids are printed even when a later job was refused, because those jobs are already in the
  // queue.
  for (const fem::Job& job : submission.jobs) out << job.id << "\n";
  if (submission.refused.empty()) return true;
  err << Prefix(spec) << submission.refused << "\n";
  if (!submission.jobs.empty())
    err << Prefix(spec) << "the jobs above were submitted before; --collect DIR --resubmit submits the rest\n";
  return false;
}

// There is no default case; a value that is none of the enumerators leaves the switch and gets the
// empty name.
const char* StateName(fem::PointState s) {
  switch (s) {
    case fem::PointState::kRefused: return "refused";
    case fem::PointState::kDone: return "done";
    case fem::PointState::kChanged: return "changed";
    case fem::PointState::kFailed: return "failed";
    case fem::PointState::kRunning: return "running";
    case fem::PointState::kPending: return "pending";
  }
  return "";
}

// The CSV, the plot into `file` and the state of a sweep's folder; or its
// failed points submitted again, or its jobs cancelled.
int Collect(const CommandLine& line, std::optional<platform::FileReplacement>& file, std::ostream& out,
            std::ostream& err) {
  const std::string dir = *line.Last("--collect");
  const std::string* plotPath = line.Last("--plot");
  // Refused before the folder is read, so neither action has begun.
  if (line.Has("--resubmit") && line.Has("--cancel")) return UsageError(kCollectCommand, "--resubmit or --cancel, not both", err);
  // Checked on each collection, so a malformed Slurm option is refused even when nothing is
  // submitted. The result is used only by --resubmit.
  const std::optional<fem::SlurmOptions> slurm = SlurmOptionsOf(kCollectCommand, line, err);
  if (!slurm) return 2;
  const auto read = fem::ReadStudyFolder(dir);
  if (const auto* error = std::get_if<std::string>(&read)) return err << Prefix(kCollectCommand) << *error << "\n", 2;
  const fem::Manifest& manifest = std::get<fem::Manifest>(read);
  // The sweep is built anew from the definition kept in the manifest, which is why collecting
  // needs neither --vary nor --show.
  auto swept = fem::SweepOf(manifest.definition);
  if (const auto* error = std::get_if<std::string>(&swept))
    return err << Prefix(kCollectCommand) << "the manifest of '" << dir << "' cannot be read: " << *error << "\n", 2;
  const fem::FieldSweep& sweep = std::get<fem::FieldSweep>(swept);
  const std::vector<fem::Job> jobs = fem::FolderJobs(dir);

  // Cancelling returns before the points' states are worked out, so it prints no CSV.
  if (line.Has("--cancel")) {
    if (const auto error = fem::CancelJobs(jobs)) return err << Prefix(kCollectCommand) << *error << "\n", 2;
    for (const fem::Job& job : jobs) out << "cancelled job " << job.id << "\n";
    return 0;
  }
  // The state of a point comes from the folder, its manifest and the queue together; the queue is
  // asked only for this folder's jobs.
  const fem::StudyStatus status = fem::StatusOf(dir, manifest, fem::QueueOf(jobs));
  if (line.Has("--resubmit")) {
    std::vector<size_t> failed;
    // Only failed points go out again; a changed one stays as it is. The numbers collected are the
    // points' places in the grid, which ClearPoints, SubmitPoints and the message share.
    for (size_t i = 0; i < status.points.size(); ++i)
      if (status.points[i] == fem::PointState::kFailed) failed.push_back(i);
    if (failed.empty()) return err << Prefix(kCollectCommand) << "no point has failed\n", 0;
    // Clearing has to come before submitting, since a task may start as soon as sbatch has taken
    // it.
    fem::ClearPoints(dir, failed);
    bool given = false;
    // One Slurm option is enough to replace the kept set as a whole. With --time alone, a
    // partition kept from the last submission is not carried over, and the new set is what the
    // next --resubmit finds.
    for (const OptionSpec& o : kSlurmOptions) given = given || line.Has(o.name);
    const fem::SlurmOptions options = given ? *slurm : fem::KeptSlurmOptions(dir);
    if (given) fem::KeepSlurmOptions(dir, options);
    // Submitted has already told which part was refused, so only the exit code is left to give.
    if (!Submitted(kCollectCommand, fem::SubmitPoints(dir, failed, manifest.definition.level, options, ProgramPath()),
                   out, err))
      return 2;
    err << Prefix(kCollectCommand) << failed.size() << " failed points submitted again: " << fem::ArrayList(failed) << "\n";
    return 0;
  }

  std::vector<std::vector<std::optional<double>>> values;
  // The values are gathered only for a plot; a null pointer leaves just the CSV.
  out << fem::CollectedCsv(dir, sweep, status, plotPath ? &values : nullptr);
  // Refused points are not counted, as no check is awaited for them: of 20 points with 2 refused,
  // the total is 18. The other five states add up to this total.
  const size_t total = status.points.size() - status.Count(fem::PointState::kRefused);
  const size_t done = status.Count(fem::PointState::kDone);
  err << Prefix(kCollectCommand) << total << " points: " << done << " done, " << status.Count(fem::PointState::kRunning)
      << " running, " << status.Count(fem::PointState::kPending) << " pending, "
      << status.Count(fem::PointState::kFailed) << " failed";
  if (const size_t changed = status.Count(fem::PointState::kChanged)) err << ", " << changed << " changed";
  err << "\n";
  // A lasting line under the counts, so it is printed without the carriage returns of the running
  // bar, and only where that bar would be shown.
  if (&err == &std::cerr && isatty(STDERR_FILENO)) err << Progress::Bar(done, total) << "\n";
  for (size_t i = 0; i < status.points.size(); ++i) {
    const fem::PointState s = status.points[i];
    if (s == fem::PointState::kChanged)
      err << "point " << i << " (" << batch::VariedCells(sweep.plan, i)
          << "): its project file changed since the sweep was written; not collected\n";
    // Only failed and changed points get a line of their own; the rest are covered by the counts.
    if (s != fem::PointState::kFailed) continue;
    err << "point " << i << " (" << batch::VariedCells(sweep.plan, i) << ") " << StateName(s);
    // At most the last five lines of the log are asked for. An empty text is reported as a point
    // without a log.
    const std::string log = fem::LastLines(fem::PointPath(dir, i, ".log"), 5);
    err << (log.empty() ? ", without a log\n" : "; the end of its log:\n" + log);
  }
  // The plot is drawn from the points done so far, even if others failed, and its own error code
  // goes before the 1 for failed points.
  if (plotPath)
    if (const int code = WritePlot(kCollectCommand, *file, *plotPath, manifest.definition.project, sweep.plan,
                                   FigurePanels(sweep), values, err))
      return code;
  // Points still running or pending, and refused ones, do not make the exit code 1, so collecting
  // midway through a healthy sweep gives 0.
  return status.Count(fem::PointState::kFailed) || status.Count(fem::PointState::kChanged) ? 1 : 0;
}

// The field sweep of a design: in memory, in a folder on the local pool, or
// submitted to Slurm.
int FieldSweep(const CommandLine& line, fem::FieldSweep sweep, unsigned threads,
               std::optional<platform::FileReplacement>& file, std::ostream& out, std::ostream& err) {
  // Without --work the sweep keeps nothing but its output. With it the folder is written first,
  // then either handed to Slurm or worked through here and collected.
  const std::string* work = line.Last("--work");
  const std::string* plotPath = line.Last("--plot");
  // The project's name without folder or ending, so data/ABC.par becomes ABC; it heads the plot
  // and goes into the study's definition.
  const std::string project = std::filesystem::path(line.operands[0]).stem().string();
  std::vector<std::vector<std::optional<double>>> values;
  if (!work) {
    if (line.Has("--slurm")) return UsageError(kSweepCommand, "--slurm needs --work DIR, a folder the nodes share", err);
    fem::FieldSweepOutcome outcome;
    {
      // The inner block ends the bar's life before anything else is printed; otherwise the
      // destructor would wipe the line only after the messages.
      Progress progress(err);
      outcome = fem::RunFieldSweep(
          sweep, out, threads, [&](size_t done, size_t total) { progress(done, total); }, plotPath ? &values : nullptr);
    }
    // Flushed so that the rows are out before the messages on err follow.
    out.flush();
    if (plotPath)
      if (const int code = WritePlot(kSweepCommand, *file, *plotPath, project, sweep.plan, FigurePanels(sweep), values, err))
        return code;
    // Failed points leave the CSV and the plot standing; only the exit code and the first failure
    // tell of them.
    if (outcome.failed == 0) return 0;
    err << Prefix(kSweepCommand) << outcome.failed << " of " << sweep.plan.Points()
        << " points could not be checked; the first: " << outcome.firstFailure
        << (outcome.firstFailure.ends_with('\n') ? "" : "\n");
    return 1;
  }

  // RunSweep has refused Slurm options without --slurm, so for a local sweep this yields the
  // defaults.
  const std::optional<fem::SlurmOptions> slurm = SlurmOptionsOf(kSweepCommand, line, err);
  if (!slurm) return 2;
  // Looked up before WriteStudy, so a machine without sbatch gets no study folder written.
  if (line.Has("--slurm") && !platform::FindProgram("sbatch"))
    return err << Prefix(kSweepCommand) << "sbatch is not on the PATH: --slurm needs a Slurm cluster's login node\n", 2;
  // The --vary and --show texts are kept as they were typed, for SweepOf to read back when the
  // folder is collected.
  fem::StudyDefinition definition{project, line.options.at("--vary"), *line.Last("--show"), sweep.level};
  const auto written = fem::WriteStudy(*work, sweep, definition, threads);
  if (const auto* error = std::get_if<std::string>(&written)) return err << Prefix(kSweepCommand) << *error << "\n", 2;
  // No queue is passed here, so the states rest on the folder alone. Points that already have a
  // result are not run again, which lets an interrupted sweep be continued with the same command.
  const std::vector<size_t> points =
      fem::PointsToRun(fem::StatusOf(*work, std::get<fem::Manifest>(written), std::nullopt));

  if (line.Has("--slurm")) {
    if (points.empty()) return err << Prefix(kSweepCommand) << "every point has its result; nothing to submit\n", 0;
    // Kept before the submission, so that a later --resubmit without options finds them even if
    // sbatch refuses part of the jobs.
    fem::KeepSlurmOptions(*work, *slurm);
    if (!Submitted(kSweepCommand, fem::SubmitPoints(*work, points, sweep.level, *slurm, ProgramPath()), out, err))
      return 2;
    err << Prefix(kSweepCommand) << points.size() << " points submitted; tavirona sweep --collect " << *work
        << " tells how far they are\n";
    return 0;
  }
  {
    // Its block closes before Collect prints, for the bar must be gone by then.
    Progress progress(err);
    fem::RunStudyFolder(*work, points, sweep.level, threads, [&](size_t done, size_t total) { progress(done, total); });
  }
  // A command line made up as if --collect DIR had been given, with --plot where there was one.
  // The local sweep thus ends with the same CSV, counts and exit code as a later collection, and
  // the plot file opened earlier is passed along.
  CommandLine collect;
  collect.options["--collect"] = {*work};
  if (plotPath) collect.options["--plot"] = {*plotPath};
  return Collect(collect, file, out, err);
}

}  // namespace

// Checks run from cheap to costly: first the command line alone, then the project, then the axes
// against it, then the plot's file. No computing starts and no CSV is written until all have
// passed.
int RunSweep(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The arguments are searched before parsing because --collect decides which of the two specs
  // they are parsed by. Both --collect DIR and --collect=DIR are recognised, at any place.
  for (const std::string& arg : args)
    if (arg == "--collect" || arg.starts_with("--collect=")) {
      auto taken = TakeCommandLine(kCollectCommand, args, out, err);
      if (const int* code = std::get_if<int>(&taken)) return *code;
      const CommandLine& line = std::get<CommandLine>(taken);
      const std::string* plotPath = line.Last("--plot");
      // WritePlot relies on this test and follows the format without one of its own.
      if (plotPath && !batch::PlotFormatOf(*plotPath))
        return UsageError(kCollectCommand, "'" + *plotPath + "' is not FILE.svg, FILE.png or FILE.pdf", err);
      std::optional<platform::FileReplacement> file;
      if (!OpenPlot(kCollectCommand, plotPath, file, err)) return 2;
      return Collect(line, file, out, err);
    }
  auto taken = TakeCommandLine(kSweepCommand, args, out, err);
  if (const int* code = std::get_if<int>(&taken)) return *code;
  const CommandLine& line = std::get<CommandLine>(taken);
  const bool field = line.Has("--fem");
  const auto varies = line.options.find("--vary");
  // --vary is marked required, so the iterator is followed without comparing it to the end.
  if (varies->second.size() > 2) return UsageError(kSweepCommand, "at most two inputs can be varied", err);
  const std::string* show = line.Last("--show");
  const std::string* plotPath = line.Last("--plot");
  const std::optional<batch::PlotFormat> format = plotPath ? batch::PlotFormatOf(*plotPath) : std::nullopt;
  if (plotPath && !format)
    return UsageError(kSweepCommand, "'" + *plotPath + "' is not FILE.svg, FILE.png or FILE.pdf", err);
  std::vector<std::string_view> fieldOnly = {"--mesh", "--work", "--slurm"};
  // Taken from the shared list, so an option added there is refused for a plain sweep without a
  // change here.
  for (const OptionSpec& o : kSlurmOptions) fieldOnly.push_back(o.name);
  for (const std::string_view only : fieldOnly) {
    if (!field && line.Has(only))
      return UsageError(kSweepCommand, std::string(only) + " belongs to a field sweep (--fem)", err);
    // With --fem but no --slurm, only the Slurm options remain to be refused; the three named here
    // belong to field sweeps as such.
    if (field && !line.Has("--slurm") && only != "--mesh" && only != "--work" && only != "--slurm" && line.Has(only))
      return UsageError(kSweepCommand, std::string(only) + " belongs to a sweep on Slurm (--slurm)", err);
  }

  fem::FieldSweep sweep;
  // A reference into the field sweep, so both kinds of sweep fill the same plan. It must not be
  // used once the sweep has been moved into FieldSweep.
  batch::SweepPlan& plan = sweep.plan;
  std::vector<batch::PlotPanel> panels;
  for (const std::string& text : varies->second) {
    auto axis = batch::ParseAxis(text);
    if (const auto* error = std::get_if<std::string>(&axis)) return UsageError(kSweepCommand, *error, err);
    plan.axes.push_back(std::get<batch::Axis>(axis));
  }
  // Compares the variables found, not the typed texts, so different ranges of one input are
  // refused too.
  if (plan.axes.size() == 2 && plan.axes[0].variable.name == plan.axes[1].variable.name)
    return UsageError(kSweepCommand, plan.axes[0].variable.name + " is varied twice", err);
  // The limit depends on the kind of sweep: two axes of 400 points make 160000, which a plain
  // sweep takes and a field sweep refuses.
  const size_t most = field ? batch::kMostFieldSweepPoints : batch::kMostSweepPoints;
  if (plan.Points() > most)
    return UsageError(kSweepCommand,
                      "the grid asks for " + std::to_string(plan.Points()) + " points; a " +
                          (field ? "field sweep takes at most 10^5" : "sweep takes at most 10^9"),
                      err);
  unsigned threads = batch::AvailableCores();
  if (const std::string* text = line.Last("--threads")) {
    // The upper limit of 1024 applies to the given number only; the default is the number of cores
    // as it is.
    const std::optional<unsigned> count = WholeCount(*text, 1024);
    if (!count) return UsageError(kSweepCommand, "--threads takes a whole number from 1 to 1024, not '" + *text + "'", err);
    threads = *count;
  }
  if (const std::string* mesh = line.Last("--mesh")) sweep.level = *fem::MeshLevelNamed(*mesh);
  std::vector<const fem::FieldFigure*> figures;
  // Splits at the commas. For "r,x" the first turn takes "r" and moves start to 2, the second
  // takes "x" up to the end and moves it to 4, past the size of 3. With <= a comma at the end
  // yields one more, empty name, which is looked up like any other.
  for (size_t start = 0; start <= show->size();) {
    const size_t comma = std::min(show->find(',', start), show->size());
    const std::string name = show->substr(start, comma - start);
    start = comma + 1;
    if (field) {
      const fem::FieldFigure* figure = fem::FieldFigureNamed(name);
      if (!figure) return UsageError(kSweepCommand, "'" + name + "' is no figure of the field check (r, x, eta, cosPhi, chargePower)", err);
      figures.push_back(figure);
      // A field sweep gathers figures and leaves panels and plan.shown alone; its panels come from
      // FigurePanels later.
      continue;
    }
    const std::vector<batch::Variable> shown = batch::ShownVariables(name);
    if (shown.empty())
      return UsageError(kSweepCommand, "'" + name + "' is neither a saved variable nor a member of the methods' results", err);
    // The panel's first column is the count of variables shown so far, so it must be taken before
    // the insertion below. If the first name stands for 3 variables and the second for 1, the
    // panels start at 0 and 3.
    panels.push_back({name, plan.shown.size(), shown.size()});
    plan.shown.insert(plan.shown.end(), shown.begin(), shown.end());
  }
  // A plot keeps every point in memory; more than this is no picture anyway.
  constexpr size_t kMostPlotted = 1000000;
  if (plotPath && plan.Points() > kMostPlotted)
    return UsageError(kSweepCommand, "a plot takes at most 10^6 points, not " + std::to_string(plan.Points()), err);
  std::optional<Design> design = ReadDesign(kSweepCommand, line.operands[0], err);
  if (!design) return 2;
  // Only the state is moved out; the flags stay in the design and are still read for a field
  // sweep.
  plan.base = std::move(design->state);
  // Needs the base design, so an axis can be checked only after the project was read.
  for (const batch::Axis& axis : plan.axes)
    if (const auto problem = batch::CheckAxis(plan.base, axis)) return UsageError(kSweepCommand, *problem, err);
  std::optional<platform::FileReplacement> file;
  // The last step that can refuse, so an unwritable plot is reported before the first point is
  // computed.
  if (!OpenPlot(kSweepCommand, plotPath, file, err)) return 2;
  if (field) {
    sweep.flags = design->flags;
    fem::ShowFigures(sweep, figures);
    return FieldSweep(line, std::move(sweep), threads, file, out, err);
  }

  std::vector<std::vector<std::optional<double>>> values;
  {
    // Ends with its block, so the bar is wiped before the plot's messages.
    Progress progress(err);
    batch::RunSweep(
        plan, out, threads, [&](size_t done, size_t total) { progress(done, total); }, plotPath ? &values : nullptr);
  }
  out.flush();
  // A plain sweep does not count points without a value as failures; they are empty cells and the
  // exit code is 0.
  if (!plotPath) return 0;
  return WritePlot(kSweepCommand, *file, *plotPath, std::filesystem::path(line.operands[0]).stem().string(), plan,
                   panels, values, err);
}

}  // namespace app
