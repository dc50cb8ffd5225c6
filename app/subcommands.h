// Subcommands: a design run without the screens (tavirona export
// PROJECT.par, …). They link only the calculations, never the toolkit or a
// front end. A new one is a CommandSpec, a function of this signature and a
// row of the table in subcommands.cpp.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"

namespace app {

// The arguments after the subcommand's name; the exit code: 0 done, 1 a
// calculation or a file refused, 2 a wrong command line or an unreadable file.
using SubcommandRun = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

struct Subcommand {
  const CommandSpec* spec;   // its name, options and help
  std::string_view summary;  // one line of tavirona --help
  SubcommandRun run;
};

std::span<const Subcommand> Subcommands();

// Runs the subcommand args[0] names; none when it names none, and the
// interactive program runs.
std::optional<int> RunSubcommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The lines of tavirona --help that list the subcommands.
std::string SubcommandList();

extern const CommandSpec kReportCommand, kExportCommand, kImportCommand, kRecomputeCommand, kSweepCommand,
    kFemCommand;

int RunReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunRecompute(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunSweep(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunFem(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
