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
#include "platform/files.h"

namespace app {

const CommandSpec kSweepCommand{
    .name = "sweep",
    .operands = "PROJECT.par",
    .about = "Recomputes the design for every point of the grid of one or two varied\n"
             "inputs and writes CSV to standard output: the varied values, then the\n"
             "shown ones. A point without a value (a check would refuse it, or the\n"
             "result is 0) is an empty cell. A grid takes at most 10^9 points.\n",
    .options = {{.name = "--vary",
                 .value = "NAME=FROM:TO:STEP",
                 .help = "an input varied (supplyFrequency, d2, ...);\n"
                         "twice for a grid of two",
                 .required = true,
                 .repeated = true},
                {.name = "--show",
                 .value = "NAME,...",
                 .help = "the values shown: saved variables, or members\n"
                         "of the methods' results (current, ...) for a\n"
                         "column per method",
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
                         "same"}},
};

namespace {

// A bar on the terminal's last line, once the sweep has run a second.
class Progress {
 public:
  explicit Progress(std::ostream& err) : err_(err), shown_(&err == &std::cerr && isatty(STDERR_FILENO)) {}
  ~Progress() {
    if (drawn_) err_ << '\r' << std::string(60, ' ') << '\r' << std::flush;
  }
  void operator()(size_t done, size_t total) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - start_ < std::chrono::seconds(1) || now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    drawn_ = true;
    constexpr size_t kWidth = 40;
    const size_t filled = done * kWidth / total;
    err_ << "\rsweep [" << std::string(filled, '#') << std::string(kWidth - filled, '.') << "] " << done * 100 / total
         << " %" << std::flush;
  }

 private:
  std::ostream& err_;
  bool shown_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now(), last_{};
};

std::optional<unsigned> ThreadCount(const std::string& text) {
  unsigned count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || count < 1 || count > 1024)
    return std::nullopt;
  return count;
}

}  // namespace

int RunSweep(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  auto taken = TakeCommandLine(kSweepCommand, args, out, err);
  if (const int* code = std::get_if<int>(&taken)) return *code;
  const CommandLine& line = std::get<CommandLine>(taken);
  const auto varies = line.options.find("--vary");
  if (varies->second.size() > 2) return UsageError(kSweepCommand, "at most two inputs can be varied", err);
  const std::string* show = line.Last("--show");
  const std::string* plotPath = line.Last("--plot");
  const std::optional<batch::PlotFormat> format = plotPath ? batch::PlotFormatOf(*plotPath) : std::nullopt;
  if (plotPath && !format) return UsageError(kSweepCommand, "'" + *plotPath + "' is not FILE.svg, FILE.png or FILE.pdf", err);

  batch::SweepPlan plan;
  std::vector<batch::PlotPanel> panels;
  for (const std::string& text : varies->second) {
    auto axis = batch::ParseAxis(text);
    if (const auto* error = std::get_if<std::string>(&axis)) return UsageError(kSweepCommand, *error, err);
    plan.axes.push_back(std::get<batch::Axis>(axis));
  }
  if (plan.axes.size() == 2 && plan.axes[0].variable.name == plan.axes[1].variable.name)
    return UsageError(kSweepCommand, plan.axes[0].variable.name + " is varied twice", err);
  if (plan.Points() > batch::kMostSweepPoints)
    return UsageError(kSweepCommand, "the grid asks for " + std::to_string(plan.Points()) + " points; a sweep takes at most 10^9",
                      err);
  unsigned threads = batch::AvailableCores();
  if (const std::string* text = line.Last("--threads")) {
    const std::optional<unsigned> count = ThreadCount(*text);
    if (!count) return UsageError(kSweepCommand, "--threads takes a whole number from 1 to 1024, not '" + *text + "'", err);
    threads = *count;
  }
  for (size_t start = 0; start <= show->size();) {
    const size_t comma = std::min(show->find(',', start), show->size());
    const std::string name = show->substr(start, comma - start);
    const std::vector<batch::Variable> shown = batch::ShownVariables(name);
    if (shown.empty())
      return UsageError(kSweepCommand, "'" + name + "' is neither a saved variable nor a member of the methods' results", err);
    panels.push_back({name, plan.shown.size(), shown.size()});
    plan.shown.insert(plan.shown.end(), shown.begin(), shown.end());
    start = comma + 1;
  }
  // A plot keeps every point in memory; more than this is no picture anyway.
  constexpr size_t kMostPlotted = 1000000;
  if (plotPath && plan.Points() > kMostPlotted)
    return UsageError(kSweepCommand, "a plot takes at most 10^6 points, not " + std::to_string(plan.Points()), err);
  std::optional<Design> design = ReadDesign(kSweepCommand, line.operands[0], err);
  if (!design) return 2;
  plan.base = std::move(design->state);
  for (const batch::Axis& axis : plan.axes)
    if (const auto problem = batch::CheckAxis(plan.base, axis)) return UsageError(kSweepCommand, *problem, err);
  // A plot that cannot be written is told before the sweep, not after it.
  std::optional<platform::FileReplacement> file;
  if (plotPath && file.emplace(*plotPath).problem() != platform::WriteProblem::kNone)
    return err << Prefix(kSweepCommand) << "cannot write '" << *plotPath << "': " << file->Reason() << "; nothing done\n", 2;

  std::vector<std::vector<std::optional<double>>> values;
  {
    Progress progress(err);
    batch::RunSweep(
        plan, out, threads,
        [&](size_t done, size_t total) { progress(done, total); }, plotPath ? &values : nullptr);
  }
  out.flush();
  if (!plotPath) return 0;
  const std::string path = line.operands[0];
  const std::string name = std::filesystem::path(path).stem().string();
  const std::optional<std::string> plot = batch::DrawPlot(*format, name, plan, panels, values);
  if (!plot) {
    err << Prefix(kSweepCommand) << "cannot draw the plot: cairo is missing or failed\n";
    return 1;
  }
  if (!file->Write(*plot) || !file->Commit()) {
    err << Prefix(kSweepCommand) << "cannot write '" << *plotPath << "': " << file->Reason() << "; nothing written\n";
    return 2;
  }
  return 0;
}

}  // namespace app
