// tavirona fem: the field check of a project's inductor.
#include <ostream>
#include <variant>

#include "app/subcommand_support.h"
#include "app/subcommands.h"
#include "fem/check.h"
#include "platform/files.h"

namespace app {

const CommandSpec kFemCommand{
    .name = "fem",
    .operands = "PROJECT.par",
    .about = "Solves the project's inductor and charge as an axisymmetric eddy-current\n"
             "field with gmsh and getdp, at the chosen mesh and at the two coarser (twice\n"
             "and four times as coarse), and with one turn fewer and one more on the\n"
             "coarsest, all at once; sets its resistance and reactance per turn\n"
             "squared, efficiency, power factor and charge power, each with its error\n"
             "estimated from the three levels, beside those of the three methods and\n"
             "their mean, with the relative differences, and the turns the design power\n"
             "asks for. Exit code 1 when the design cannot be checked or a solver fails.\n",
    .options = {{.name = "--mesh", .value = "coarse|normal|fine", .help = "the finest of the three (default normal)", .choice = true},
                {.name = "--keep",
                 .value = "DIR",
                 .help = "keep the solver's files in DIR (a new or empty\n"
                         "folder, or one an earlier check kept its files in)"},
                {.name = "--format", .value = "table|json", .help = "the text written (default table)", .choice = true},
                {.name = "-o",
                 .value = "FILE",
                 .help = "write the text to FILE, whole or not at all,\n"
                         "instead of standard output"}},
};

// Exit code 2 stands for a command line or project that cannot be taken, 1 for a check that failed
// or a text that could not be written to FILE.
int RunFem(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  auto taken = TakeCommandLine(kFemCommand, args, out, err);
  if (const int* code = std::get_if<int>(&taken)) return *code;
  const CommandLine& line = std::get<CommandLine>(taken);
  fem::CheckOptions options;
  // Without --mesh the level that CheckOptions starts with stays. The result is followed without a
  // test, which counts on the parser having let through only the three names of the option's
  // choice list.
  if (const std::string* mesh = line.Last("--mesh")) options.level = *fem::MeshLevelNamed(*mesh);
  const std::string* format = line.Last("--format");
  if (const std::string* keep = line.Last("--keep")) options.keep = *keep;
  // Read before the solvers start, so a missing project costs no computing. A project cut short is
  // only warned about and is checked with the zeros it was given.
  const std::optional<Design> design = ReadDesign(kFemCommand, line.operands[0], err);
  if (!design) return 2;
  const auto checked = fem::RunCheck(design->state, options);
  // The message may be a solver's text that already ends its line; a newline is added only where
  // it is missing.
  if (const auto* failure = std::get_if<fem::CheckFailure>(&checked)) {
    err << Prefix(kFemCommand) << failure->message << (failure->message.ends_with('\n') ? "" : "\n");
    return 1;
  }
  const auto& report = std::get<fem::CheckReport>(checked);
  // The text is built whole before any of it is written, so both destinations below get the same
  // bytes.
  const std::string text = format && *format == "json" ? fem::CheckJson(report) : fem::CheckTable(report);
  if (const std::string* path = line.Last("-o")) {
    // The text goes through a replacement that takes effect with Commit, and Commit is not tried
    // once Write has failed. By then the check has run, so a failure here loses its figures unless
    // --keep kept the solver's files.
    platform::FileReplacement file(*path);
    if (!file.Write(text) || !file.Commit())
      return err << Prefix(kFemCommand) << "cannot write '" << *path << "': " << file.Reason() << "\n", 1;
    // With -o nothing is written to standard output, also on success.
    return 0;
  }
  out << text;
  return 0;
}

}  // namespace app
