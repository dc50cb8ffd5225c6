// tavirona export and tavirona import.
#include <ostream>
#include <variant>

#include "app/subcommand_support.h"
#include "app/subcommands.h"
#include "batch/json.h"
#include "batch/project_export.h"
#include "platform/files.h"

namespace app {

namespace {

const CommandSpec kExport{"export",
                          "Usage: tavirona export PROJECT.par [--format=json|csv]\n"
                          "Writes every saved variable of the project file to standard output, in\n"
                          "UTF-8, under its name with its unit, in the order of the file: JSON (the\n"
                          "default) as {\"NAME\": {\"value\": VALUE, \"unit\": \"UNIT\"}, ...}, CSV as\n"
                          "rows of name,unit,value. The main menu's flags are mainMenu[1] to\n"
                          "mainMenu[19]; array elements are named sideLayers[1].thickness and so on.\n",
                          {"--format"}};

const CommandSpec kImport{"import",
                          "Usage: tavirona import FILE.json -o NAME.par\n"
                          "Writes the project file NAME.par from a JSON export. Every variable must\n"
                          "be given once, under its name, with a value of its kind and, where a unit\n"
                          "is given, its own unit; anything else is refused with the name and the\n"
                          "reason, and nothing is written (exit code 1).\n",
                          {"-o"}};

}  // namespace

int RunExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<CommandLine> line = ParseCommandLine(kExport, args, err);
  if (!line) return 2;
  if (line->help) return out << kExport.usage, 0;
  const std::string* format = line->Last("--format");
  if (format && *format != "json" && *format != "csv")
    return UsageError(kExport, "unknown format '" + *format + "'", err);
  const std::optional<Design> design = ReadDesign(kExport, line->positionals[0], err);
  if (!design) return 2;
  out << (format && *format == "csv" ? batch::ExportCsv(design->state, design->flags)
                                     : batch::ExportJson(design->state, design->flags));
  return 0;
}

int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<CommandLine> line = ParseCommandLine(kImport, args, err);
  if (!line) return 2;
  if (line->help) return out << kImport.usage, 0;
  const std::string* output = line->Last("-o");
  if (!output) return UsageError(kImport, "no project file to write (-o NAME.par)", err);
  if (!CheckProjectPath(kImport, *output, err)) return 2;
  const std::string& input = line->positionals[0];
  const std::optional<std::string> text = ReadWholeFile(kImport, input, err);
  if (!text) return 2;

  const auto parsed = batch::ParseJson(*text);
  if (const auto* error = std::get_if<batch::JsonError>(&parsed)) {
    err << Prefix(kImport) << input << ":" << error->line << ":" << error->column << ": " << error->reason
        << "; nothing written\n";
    return 1;
  }
  Design design = EmptyDesign();
  const auto problems = batch::ImportJson(std::get<batch::JsonValue>(parsed), design.state, design.flags);
  for (const batch::ImportProblem& problem : problems)
    err << Prefix(kImport) << input << ": " << (problem.name.empty() ? "" : problem.name + ": ") << problem.reason
        << '\n';
  if (!problems.empty()) {
    err << Prefix(kImport) << "nothing written\n";
    return 1;
  }
  if (std::string reason; !platform::WriteTextFile(*output, state::ProjectFileLines(design.state, design.flags), &reason)) {
    err << Prefix(kImport) << "cannot write '" << *output << "': " << reason << "; nothing written\n";
    return 2;
  }
  return 0;
}

}  // namespace app
