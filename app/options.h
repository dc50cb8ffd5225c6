// The command line. With no arguments the program runs on its defaults;
// the options only choose how the platform is provided, and a PROJECT is
// opened as the main menu's load would open it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/graphics.h"
#include "platform/printer.h"

namespace app {

enum class Ui { Automatic, Window, Terminal, Headless };

struct Options {
  Ui ui = Ui::Automatic;
  platform::Adapter adapter = platform::Adapter::Vga;
  std::optional<std::string> keys;  // "-" is standard input
  std::string snapPrefix;
  // Without --printer: the spooler's default queue, else a PDF file here.
  platform::PrinterDestination printer{platform::PrinterKind::kAutomatic, {}};
  bool help = false;
  bool version = false;
  std::string project;  // PROJECT as given: NAME.par with or without its path; empty for none
};

// Fills the options; on a wrong command line returns what is wrong.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options);

// Works in PROJECT's directory. The paths of the other options are made
// absolute first, so that they still name what was meant. Says what is
// wrong when the directory cannot be entered; nothing without a PROJECT.
std::optional<std::string> EnterProjectDirectory(Options& options);

// Says what is wrong when snapshots could not be written where --snap
// points (a missing folder, a file, a folder that cannot be written), so
// that a run does not go on to lose them; nothing without --snap.
std::optional<std::string> CheckSnapFolder(const Options& options);

// PROJECT's name without its path and ".par"; empty for none.
std::string ProjectName(const Options& options);

// The program's own options, for its --help and its wrong command lines.
extern const CommandSpec kProgramCommand;

}  // namespace app
