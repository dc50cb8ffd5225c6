/*
 * Ties each subcommand's description to the function that runs it in one table, which serves both
 * to run the entry named by the first argument and to print the help lines. A new row shows up in
 * both, and the row order is the help order.
 */
#include "app/subcommands.h"

#include <array>
#include <ostream>

namespace app {

namespace {

constexpr std::array kSubcommands = {
    Subcommand{&kReportCommand, "the printed result pages of a project file", RunReport},
    Subcommand{&kExportCommand, "every saved variable of a project file as JSON or CSV", RunExport},
    Subcommand{&kImportCommand, "a project file from a JSON export", RunImport},
    Subcommand{&kRecomputeCommand, "a project file checked against today's calculations", RunRecompute},
    Subcommand{&kSweepCommand, "a design over a grid of one or two varied inputs, as CSV and a plot", RunSweep},
    Subcommand{&kFemCommand, "the field check of the inductor with gmsh and getdp", RunFem},
};

}  // namespace

std::span<const Subcommand> Subcommands() { return kSubcommands; }

std::optional<int> RunSubcommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return std::nullopt;
  for (const Subcommand& command : kSubcommands) {
    if (args[0] != command.spec->name) continue;
    // The name itself is dropped, so {"export", "a.par"} runs with {"a.par"}.
    const int code = command.run({args.begin() + 1, args.end()}, out, err);
    // Output that did not arrive whole (a full disk) is no success.
    if (!out.flush()) {
      err << Prefix(*command.spec) << "cannot write the standard output\n";
      // A run that had already failed keeps its own code, such as 2.
      return code == 0 ? 1 : code;
    }
    return code;
  }
  return std::nullopt;
}

std::string SubcommandList() {
  std::string list =
      "\n"
      "Subcommands, without the screens (tavirona SUBCOMMAND --help tells more):\n";
  for (const Subcommand& command : kSubcommands) {
    std::string line = "  tavirona " + std::string(command.spec->name);
    // Lines the summaries up: the prefix takes 11 characters, so a 6-letter name makes 17 and gets
    // 6 blanks. Longer names still get at least one.
    line.resize(std::max<size_t>(line.size() + 1, 23), ' ');
    list += line + std::string(command.summary) + "\n";
  }
  return list;
}

}  // namespace app
