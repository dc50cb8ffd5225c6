/*
 * Turns the command-line words into an Options value and readies the process to run with it.
 * ParseOptions comes first, then EnterProjectDirectory, which may rewrite paths and change the
 * working directory, then CheckSnapFolder, which tests the snapshot path as rewritten. These three
 * return an error text, and nullopt means success. ProjectName gives the bare name for loading
 * from the directory entered.
 */
#include "app/options.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "state/project_file.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// Only the last part of the path is judged: "work/PEC1.par" is looked at as "PEC1.par". Gives
// nullopt when that is no project file name.
std::optional<std::string> ProjectNameOfPath(const std::string& path) {
  return state::ProjectNameOfFile(fs::path(path).filename().string());
}

// Resolves against the current directory, so it must run before that changes. The path need not
// exist, and on an error it stays as given.
void MakeAbsolute(std::string& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  if (!ec) path = absolute.string();
}

}  // namespace

const char* const kUsage =
    "Usage: tavirona [OPTION]... [PROJECT]\n"
    "Design calculator for coreless induction crucible furnaces.\n"
    "\n"
    "  --ui=window|terminal|headless  front end (default: a window when a display\n"
    "                                 is available, else the terminal)\n"
    "  --adapter=vga|hercules         640 x 350 in 16 colours (default) or\n"
    "                                 720 x 348 monochrome\n"
    "  --keys=FILE                    play this key script first ('-' = standard\n"
    "                                 input); headless runs take no other input\n"
    "  --snap=PREFIX                  'snap' steps write PREFIX-NNN.txt, .attr, .png\n"
    "  --printer=PATH                 append print jobs to the file PATH\n"
    "  --printer='|COMMAND'           pipe each print job to COMMAND\n"
    "  --printer=pdf:PATH             make each print job the PDF file PATH\n"
    "  --printer=lp[:QUEUE]           hand each print job as a PDF to the spooler's\n"
    "                                 lp, to its default queue or to QUEUE\n"
    "  --help                         show this text\n"
    "  --version                      show the version\n"
    "\n"
    "PROJECT is a project file NAME.par (NAME of 1 to 8 characters), with or\n"
    "without its path: the program works in its directory and loads it after\n"
    "the title screen.\n"
    "\n"
    "Without --printer, print jobs go to the spooler's default queue when it has\n"
    "one, else to a new PDF file NAME-N.pdf in the current directory, NAME being\n"
    "the furnace's; the program says which file.\n";

// A repeated option replaces the earlier one, while a second project is an error. After an error
// the options keep what was set before the wrong word, so they are not to be used.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options) {
  for (const std::string& arg : args) {
    const std::string_view a = arg;
    // Splits at the first '=', so a value may hold more of them: "--printer=|cmd a=b" gives the
    // name "--printer" and the value "|cmd a=b". Without '=' the name is the whole word.
    const size_t eq = a.find('=');
    const std::string_view name = a.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : a.substr(eq + 1);
    // Tells "--ui" from "--ui=": the first ends as an unknown argument, the second as an unknown
    // front end ''. For --keys and --snap an empty value is an unknown argument too.
    const bool hasValue = eq != std::string_view::npos;
    if (a == "--help") {
      options.help = true;
    } else if (a == "--version") {
      options.version = true;
    } else if (name == "--ui" && hasValue) {
      if (value == "window") options.ui = Ui::Window;
      else if (value == "terminal") options.ui = Ui::Terminal;
      else if (value == "headless") options.ui = Ui::Headless;
      else return "unknown front end '" + std::string(value) + "'";
    } else if (name == "--adapter" && hasValue) {
      if (value == "vga") options.adapter = platform::Adapter::Vga;
      else if (value == "hercules") options.adapter = platform::Adapter::Hercules;
      else return "unknown adapter '" + std::string(value) + "'";
    } else if (name == "--keys" && hasValue && !value.empty()) {
      options.keys = std::string(value);
    } else if (name == "--snap" && hasValue && !value.empty()) {
      options.snapPrefix = std::string(value);
    } else if (name == "--printer" && hasValue) {
      const auto printer = platform::ParsePrinterDestination(value);
      if (!printer) return "no printer '" + std::string(value) + "'";
      options.printer = *printer;
    } else if (!a.empty() && a[0] != '-') {
      if (!options.project.empty()) return "more than one project file: '" + options.project + "', '" + arg + "'";
      options.project = arg;
      if (!ProjectNameOfPath(arg)) return "'" + arg + "' is not a project file NAME.par";
    } else {
      // Also reached by an empty word, by a lone "-" and by "--help=x", as --help and --version
      // must match whole.
      return "unknown argument '" + arg + "'";
    }
  }
  return std::nullopt;
}

std::optional<std::string> EnterProjectDirectory(Options& options) {
  if (options.project.empty()) return std::nullopt;
  // "-" stands for standard input and must not become a path.
  if (options.keys && *options.keys != "-") MakeAbsolute(*options.keys);
  if (!options.snapPrefix.empty()) MakeAbsolute(options.snapPrefix);
  // Only these two kinds have a path as target; a command or a queue name must stay as it was
  // typed.
  if (options.printer.kind == platform::PrinterKind::kFile || options.printer.kind == platform::PrinterKind::kPdf)
    MakeAbsolute(options.printer.target);
  const fs::path directory = fs::path(options.project).parent_path();
  // A bare NAME.par has no directory part, so the program is already where the file is looked for.
  if (directory.empty()) return std::nullopt;
  std::error_code ec;
  fs::current_path(directory, ec);
  if (ec) return "cannot work in the directory '" + directory.string() + "': " + ec.message();
  return std::nullopt;
}

std::optional<std::string> CheckSnapFolder(const Options& options) {
  if (options.snapPrefix.empty()) return std::nullopt;
  // The prefix "out/run" gives the folder "out"; a plain "run" gives an empty path, which stands
  // for the current directory.
  const fs::path folder = fs::path(options.snapPrefix).parent_path();
  const std::string shown = folder.empty() ? "." : folder.string();
  std::error_code ec;
  // With the error code a missing folder gives false instead of an exception, and so the message
  // below.
  if (!fs::is_directory(folder.empty() ? "." : folder, ec))
    return "no folder '" + shown + "' for the snapshots " + options.snapPrefix + "-NNN";
  // Creating files in a folder takes both write and search permission.
  if (access(shown.c_str(), W_OK | X_OK) != 0)
    return "cannot write the snapshots " + options.snapPrefix + "-NNN into '" + shown + "': " + std::strerror(errno);
  return std::nullopt;
}

std::string ProjectName(const Options& options) { return ProjectNameOfPath(options.project).value_or(""); }

}  // namespace app
