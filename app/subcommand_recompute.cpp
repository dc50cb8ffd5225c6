// tavirona recompute.
#include <charconv>
#include <cstdio>
#include <ostream>

#include "app/subcommand_support.h"
#include "app/subcommands.h"
#include "batch/recompute.h"
#include "platform/files.h"

namespace app {

namespace {

const CommandSpec kRecompute{"recompute",
                             "Usage: tavirona recompute PROJECT.par [-o NAME.par] [--tolerance=X]\n"
                             "Replays the stored inputs and choices through today's calculations in the\n"
                             "order of the main menu and lists each saved variable whose stored value\n"
                             "differs from the recomputed one by more than X relative (default 1e-12):\n"
                             "name, stored, recomputed, relative difference, tab-separated. -o writes\n"
                             "the recomputed design to NAME.par. Exit code 0 when nothing differs, 1\n"
                             "when something does.\n",
                             {"-o", "--tolerance"}};

}  // namespace

int RunRecompute(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<CommandLine> line = ParseCommandLine(kRecompute, args, err);
  if (!line) return 2;
  if (line->help) return out << kRecompute.usage, 0;
  double tolerance = 1e-12;
  if (const std::string* text = line->Last("--tolerance")) {
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), tolerance);
    if (error != std::errc() || end != text->data() + text->size() || !(tolerance >= 0))
      return UsageError(kRecompute, "'" + *text + "' is no tolerance (a number not below 0)", err);
  }
  const std::string* output = line->Last("-o");
  if (output && !CheckProjectPath(kRecompute, *output, err)) return 2;
  const std::optional<Design> design = ReadDesign(kRecompute, line->positionals[0], err);
  if (!design) return 2;

  const state::ProjectState recomputed = batch::Recompute(design->state);
  const auto differences = batch::Differences(design->state, recomputed, tolerance);
  for (const batch::Difference& d : differences) {
    char relative[32];
    std::snprintf(relative, sizeof relative, "%.3e", d.relative);
    out << d.name << '\t' << d.stored << '\t' << d.recomputed << '\t' << relative << '\n';
  }
  if (std::string reason;
      output && !platform::WriteTextFile(*output, state::ProjectFileLines(recomputed, design->flags), &reason)) {
    err << Prefix(kRecompute) << "cannot write '" << *output << "': " << reason << "; nothing written\n";
    return 2;
  }
  return differences.empty() ? 0 : 1;
}

}  // namespace app
