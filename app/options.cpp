/*
 * Turns the arguments into an Options value and readies the file system for the run. The calls
 * have an order: ParseOptions fills the options, EnterProjectDirectory fixes their paths and
 * changes directory, CheckSnapFolder tests the resulting snapshot folder, and ProjectName gives
 * the name to open from the directory then current. The first three return a message on failure
 * and nullopt on success.
 */
#include "app/options.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <variant>
#include <system_error>

#include "state/project_file.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// Looks only at the last part of the path: for "jobs/F1.par" the name is taken from "F1.par". The
// file itself is not opened.
std::optional<std::string> ProjectNameOfPath(const std::string& path) {
  return state::ProjectNameOfFile(fs::path(path).filename().string());
}

// Resolves against the current directory, so it is of use only before that changes. If it fails,
// the path stays as given.
void MakeAbsolute(std::string& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  if (!ec) path = absolute.string();
}

}  // namespace

// mostOperands keeps its default of 1, so a second file is refused by the parser. The words of
// --ui and --adapter are matched again by hand in ParseOptions; a word added only here would be
// accepted and then taken as headless or vga.
const CommandSpec kProgramCommand{
    .operands = "[PROJECT]",
    .fewestOperands = 0,
    .about = "Design calculator for coreless induction crucible furnaces.\n",
    .options = {{.name = "--ui",
                 .value = "window|terminal|headless",
                 .help = "front end (default: a window when a display\n"
                         "is available, else the terminal)",
                 .choice = true},
                {.name = "--adapter",
                 .value = "vga|hercules",
                 .help = "640 x 350 in 16 colours (default) or\n720 x 348 monochrome",
                 .choice = true},
                {.name = "--keys",
                 .value = "FILE",
                 .help = "play this key script first ('-' = standard\n"
                         "input); headless runs take no other input"},
                {.name = "--snap", .value = "PREFIX", .help = "'snap' steps write PREFIX-NNN.txt, .attr, .png"},
                {.name = "--printer",
                 .value = "DESTINATION",
                 .help = "where print jobs go: PATH appends them to the\n"
                         "file or printer port PATH, '|COMMAND' pipes\n"
                         "each to COMMAND, a command line for the shell,\n"
                         "pdf:PATH makes each the PDF file PATH, lp or\n"
                         "lp:QUEUE hands each as a PDF to the spooler's\n"
                         "lp, to its default queue or to QUEUE"},
                {.name = "--version", .help = "show the version"}},
    .more = "PROJECT is a project file NAME.par (NAME of 1 to 8 characters), with or\n"
            "without its path: the program works in its directory and loads it after\n"
            "the title screen.\n"
            "\n"
            "Without --printer, print jobs go to the spooler's default queue when it has\n"
            "one, else to a new PDF file NAME-N.pdf in the current directory, NAME being\n"
            "the furnace's; the program says which file.\n",
};

// Fills `options` as it goes, so after an error they may be partly set. Options not given keep the
// defaults they came with.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options) {
  auto parsed = ParseCommandLine(kProgramCommand, args);
  if (const auto* error = std::get_if<std::string>(&parsed)) return *error;
  const CommandLine& line = std::get<CommandLine>(parsed);
  options.help = line.help;
  options.version = line.Has("--version");
  // The last branch needs no test of its own: the parser has already refused anything but the
  // three listed words.
  if (const std::string* ui = line.Last("--ui"))
    options.ui = *ui == "window" ? Ui::Window : *ui == "terminal" ? Ui::Terminal : Ui::Headless;
  if (const std::string* adapter = line.Last("--adapter"))
    options.adapter = *adapter == "hercules" ? platform::Adapter::Hercules : platform::Adapter::Vga;
  if (const std::string* keys = line.Last("--keys")) options.keys = *keys;
  if (const std::string* snap = line.Last("--snap")) options.snapPrefix = *snap;
  if (const std::string* printer = line.Last("--printer")) {
    const auto destination = platform::ParsePrinterDestination(*printer);
    if (!destination) return "no printer " + Quoted(*printer);
    options.printer = *destination;
  }
  if (!line.operands.empty()) {
    options.project = line.operands[0];
    if (!ProjectNameOfPath(options.project)) return Quoted(options.project) + " is not a project file NAME.par";
  }
  return std::nullopt;
}

std::optional<std::string> EnterProjectDirectory(Options& options) {
  if (options.project.empty()) return std::nullopt;
  // "-" stands for standard input; made absolute, it would name a file called "-" instead.
  if (options.keys && *options.keys != "-") MakeAbsolute(*options.keys);
  if (!options.snapPrefix.empty()) MakeAbsolute(options.snapPrefix);
  // Only these two kinds have a path as their target.
  if (options.printer.kind == platform::PrinterKind::kFile || options.printer.kind == platform::PrinterKind::kPdf)
    MakeAbsolute(options.printer.target);
  // Started in /work with --snap=out/s and jobs/F1.par, the prefix becomes /work/out/s and the
  // directory /work/jobs. A bare F1.par has no parent path, and the program stays where it is.
  const fs::path directory = fs::path(options.project).parent_path();
  if (directory.empty()) return std::nullopt;
  std::error_code ec;
  // This changes the directory of the whole process. A relative options.project no longer leads to
  // the file afterwards; use ProjectName from here on.
  fs::current_path(directory, ec);
  if (ec) return "cannot work in the directory '" + directory.string() + "': " + ec.message();
  return std::nullopt;
}

std::optional<std::string> CheckSnapFolder(const Options& options) {
  if (options.snapPrefix.empty()) return std::nullopt;
  // The prefix ends in the start of a file name, so only its parent must exist: "out/run" needs
  // the folder "out", and "run" needs the current directory.
  const fs::path folder = fs::path(options.snapPrefix).parent_path();
  const std::string shown = folder.empty() ? "." : folder.string();
  std::error_code ec;
  // With `ec` a missing path gives false instead of an exception, so it gets the same message as a
  // path that is not a folder.
  if (!fs::is_directory(folder.empty() ? "." : folder, ec))
    return "no folder '" + shown + "' for the snapshots " + options.snapPrefix + "-NNN";
  // Creating a file in a folder takes search permission as well as write permission, hence both
  // flags.
  if (access(shown.c_str(), W_OK | X_OK) != 0)
    return "cannot write the snapshots " + options.snapPrefix + "-NNN into '" + shown + "': " + std::strerror(errno);
  return std::nullopt;
}

// ParseOptions has already refused a PROJECT that yields no name, so the fallback serves the case
// where none was given.
std::string ProjectName(const Options& options) { return ProjectNameOfPath(options.project).value_or(""); }

}  // namespace app
