// tavirona fem: the field check of a project's inductor.
#include <ostream>
#include <variant>

#include "app/subcommand_support.h"
#include "app/subcommands.h"
#include "fem/check.h"

namespace app {

namespace {

const CommandSpec kFem{"fem",
                       "Usage: tavirona fem PROJECT.par [--mesh=coarse|normal|fine] [--keep=DIR] [--format=table|json]\n"
                       "Solves the project's inductor and charge as an axisymmetric eddy-current\n"
                       "field with gmsh and getdp, at the chosen mesh (normal by default) and at one\n"
                       "twice as coarse, and sets its resistance and reactance per turn squared,\n"
                       "efficiency, power factor and charge power beside those of the three methods\n"
                       "and their mean, with the relative differences. --keep=DIR keeps the solver's\n"
                       "files in DIR (a new or empty folder, or one an earlier check kept its files\n"
                       "in). Exit code 1 when the design cannot be checked or a solver fails.\n",
                       {"--mesh", "--keep", "--format"}};

}  // namespace

// Checks the options before the project is read and the solvers start, so a mistyped word costs no
// long run. Returns 2 for a wrong command line or an unreadable project, 1 when the check fails,
// and 0 with the report on standard output.
int RunFem(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<CommandLine> line = ParseCommandLine(kFem, args, err);
  if (!line) return 2;
  if (line->help) return out << kFem.usage, 0;
  // Only the options given on the command line are set; the mesh level and the folder otherwise
  // keep the defaults of CheckOptions.
  fem::CheckOptions options;
  if (const std::string* mesh = line->Last("--mesh")) {
    const auto level = fem::MeshLevelNamed(*mesh);
    if (!level) return UsageError(kFem, "unknown mesh '" + *mesh + "'", err);
    options.level = *level;
  }
  const std::string* format = line->Last("--format");
  if (format && *format != "json" && *format != "table")
    return UsageError(kFem, "unknown format '" + *format + "'", err);
  if (const std::string* keep = line->Last("--keep")) {
    // "--keep=" with nothing after it is refused here rather than passed on as an empty folder
    // name.
    if (keep->empty()) return UsageError(kFem, "--keep needs a folder", err);
    options.keep = *keep;
  }
  const std::optional<Design> design = ReadDesign(kFem, line->positionals[0], err);
  if (!design) return 2;
  const auto checked = fem::RunCheck(design->state, options);
  // The result holds either a failure or a report, so once the failure has returned, the std::get
  // below cannot throw for a failed check.
  if (const auto* failure = std::get_if<fem::CheckFailure>(&checked)) {
    // A message that already ends its line gets no second line end, so no blank line follows it.
    err << Prefix(kFem) << failure->message << (failure->message.ends_with('\n') ? "" : "\n");
    return 1;
  }
  const auto& report = std::get<fem::CheckReport>(checked);
  out << (format && *format == "json" ? fem::CheckJson(report) : fem::CheckTable(report));
  return 0;
}

}  // namespace app
