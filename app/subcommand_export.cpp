// tavirona export and tavirona import.
#include <ostream>
#include <variant>

#include "app/subcommand_support.h"
#include "app/subcommands.h"
#include "batch/json.h"
#include "batch/project_export.h"
#include "platform/files.h"

namespace app {

const CommandSpec kExportCommand{
    .name = "export",
    .operands = "PROJECT.par",
    .about = "Writes every saved variable of the project file to standard output, in\n"
             "UTF-8, under its name with its unit, in the order of the file: JSON as\n"
             "{\"NAME\": {\"value\": VALUE, \"unit\": \"UNIT\"}, ...}, CSV as rows of\n"
             "name,unit,value. The main menu's flags are mainMenu[1] to mainMenu[19];\n"
             "array elements are named sideLayers[1].thickness and so on.\n",
    .options = {{.name = "--format", .value = "json|csv", .help = "the text written (default json)", .choice = true}},
};

const CommandSpec kImportCommand{
    .name = "import",
    .operands = "FILE.json",
    .about = "Writes the project file NAME.par from a JSON export. Every variable must\n"
             "be given once (without --onto: every one), under its name, with a value\n"
             "of its kind and, where a unit is given, its own unit; anything else is\n"
             "refused with the name and the reason, and nothing is written (exit code 1).\n",
    .options = {{.name = "-o", .value = "NAME.par", .help = "the project file written", .required = true},
                {.name = "--onto",
                 .value = "BASE.par",
                 .help = "take every variable the export leaves out from\n"
                         "the project file BASE.par"}},
};

// A file cut short or with a bad number is still exported: ReadDesign warns on err, the values it
// could not read come out as 0 or empty, and the exit code stays 0. The project is read before
// anything goes to out, so a failure leaves standard output empty.
int RunExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  auto taken = TakeCommandLine(kExportCommand, args, out, err);
  // The int alternative means the command is already finished: help was printed (0) or the command
  // line was refused (2).
  if (const int* code = std::get_if<int>(&taken)) return *code;
  const CommandLine& line = std::get<CommandLine>(taken);
  // Null when the option is absent, so a missing --format and --format json both take the JSON
  // branch below.
  const std::string* format = line.Last("--format");
  const std::optional<Design> design = ReadDesign(kExportCommand, line.operands[0], err);
  if (!design) return 2;
  out << (format && *format == "csv" ? batch::ExportCsv(design->state, design->flags)
                                     : batch::ExportJson(design->state, design->flags));
  return 0;
}

// Everything that can refuse the import comes before the single write at the end: the output's
// name, reading the input, parsing it, reading the base, and matching the variables. Content that
// is refused gives 1; a wrong command line, an unreadable file or a failed write gives 2.
int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  auto taken = TakeCommandLine(kImportCommand, args, out, err);
  if (const int* code = std::get_if<int>(&taken)) return *code;
  const CommandLine& line = std::get<CommandLine>(taken);
  const std::string* output = line.Last("-o");
  // -o is marked required, so its pointer is followed without a test. The name is checked before
  // the input is read.
  if (!CheckProjectPath(kImportCommand, *output, err)) return 2;
  const std::string& input = line.operands[0];
  // An export is some 60 kB; anything past this is no export of ours.
  constexpr uint64_t kJsonLimit = 16 << 20;
  // The limit is 16 times 2^20, or 16777216 bytes.
  const std::optional<std::string> text = ReadInput(kImportCommand, input, kJsonLimit, err);
  if (!text) return 2;

  const auto parsed = batch::ParseJson(*text);
  // The position is printed as FILE:LINE:COLUMN, for example a.json:3:14, and the first syntax
  // error ends the import.
  if (const auto* error = std::get_if<batch::JsonError>(&parsed)) {
    err << Prefix(kImportCommand) << input << ":" << error->line << ":" << error->column << ": " << error->reason
        << "; nothing written\n";
    return 1;
  }
  const std::string* base = line.Last("--onto");
  // With --onto the base's values stand wherever the export is silent. Without it the start is an
  // empty design, and kRefused below turns each absent variable into a problem, so an empty value
  // never passes for an imported one.
  std::optional<Design> design = base ? ReadDesign(kImportCommand, *base, err) : std::optional(EmptyDesign());
  if (!design) return 2;
  // The design is filled in place, so after a problem it may hold only part of the import. It must
  // not be written unless the list is empty.
  const auto problems = batch::ImportJson(std::get<batch::JsonDocument>(parsed), design->state, design->flags,
                                          base ? batch::Missing::kKept : batch::Missing::kRefused);
  for (const batch::ImportProblem& problem : problems)
    err << Prefix(kImportCommand) << input << ": " << (problem.name.empty() ? "" : problem.name + ": ")
        << problem.reason << '\n';
  // The whole list is printed before giving up, so one run shows each problem found.
  if (!problems.empty()) {
    err << Prefix(kImportCommand) << "nothing written\n";
    return 1;
  }
  if (std::string reason; !platform::WriteTextFile(*output, state::ProjectFileLines(design->state, design->flags), &reason)) {
    err << Prefix(kImportCommand) << "cannot write '" << *output << "': " << reason << "; nothing written\n";
    return 2;
  }
  return 0;
}

}  // namespace app
