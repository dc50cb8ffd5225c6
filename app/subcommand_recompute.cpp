// tavirona recompute.
#include <charconv>
#include <cstdio>
#include <ostream>

#include "app/subcommand_support.h"
#include "app/subcommands.h"
#include "batch/recompute.h"
#include "platform/files.h"

namespace app {

const CommandSpec kRecomputeCommand{
    .name = "recompute",
    .operands = "PROJECT.par",
    .about = "Replays the stored inputs and choices through today's calculations in the\n"
             "order of the main menu and lists each saved variable whose stored value\n"
             "differs from the recomputed one by more than the tolerance: name, stored,\n"
             "recomputed, relative difference, tab-separated. Exit code 0 when nothing\n"
             "differs, 1 when something does.\n",
    .options = {{.name = "-o", .value = "NAME.par", .help = "write the recomputed design to NAME.par"},
                {.name = "--tolerance", .value = "X", .help = "the relative difference allowed (default 1e-12)"}},
};

// The exit code carries the answer: 0 for no difference, 1 for at least one, and 2 when the
// command could not do its work.
int RunRecompute(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  auto taken = TakeCommandLine(kRecomputeCommand, args, out, err);
  if (const int* code = std::get_if<int>(&taken)) return *code;
  const CommandLine& line = std::get<CommandLine>(taken);
  double tolerance = 1e-12;
  if (const std::string* text = line.Last("--tolerance")) {
    // The number must fill the whole argument: 1e-6 is taken, while 1e-6x stops before the end and
    // is refused. Writing the test as !(tolerance >= 0) also refuses NaN, which a plain tolerance
    // < 0 would let through.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), tolerance);
    if (error != std::errc() || end != text->data() + text->size() || !(tolerance >= 0))
      return UsageError(kRecomputeCommand, "'" + *text + "' is no tolerance (a number not below 0)", err);
  }
  const std::string* output = line.Last("-o");
  // Checked before the project is read, so a bad output name prints no list of differences.
  if (output && !CheckProjectPath(kRecomputeCommand, *output, err)) return 2;
  const std::optional<Design> design = ReadDesign(kRecomputeCommand, line.operands[0], err);
  if (!design) return 2;

  // The result is a separate state. The stored one must stay as read, because the next line
  // compares the two.
  const state::ProjectState recomputed = batch::Recompute(design->state);
  const auto differences = batch::Differences(design->state, recomputed, tolerance);
  for (const batch::Difference& d : differences) {
    char relative[32];
    // Four significant digits are shown, so 0.00125 appears as 1.250e-03; the longest such text
    // fits the 32 characters easily.
    std::snprintf(relative, sizeof relative, "%.3e", d.relative);
    out << d.name << '\t' << d.stored << '\t' << d.recomputed << '\t' << relative << '\n';
  }
  // The recomputed design is written whether or not anything differed. The menu flags are not
  // recomputed and go over from the file as they were read.
  if (std::string reason;
      output && !platform::WriteTextFile(*output, state::ProjectFileLines(recomputed, design->flags), &reason)) {
    err << Prefix(kRecomputeCommand) << "cannot write '" << *output << "': " << reason << "; nothing written\n";
    // A failed write takes precedence over the answer 0 or 1, though the list is already on out.
    return 2;
  }
  return differences.empty() ? 0 : 1;
}

}  // namespace app
