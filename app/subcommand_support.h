// What the subcommands share: their command lines, reading a project file
// named by a path, and their messages.
#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/project_file.h"
#include "state/project_state.h"

namespace app {

struct CommandSpec {
  std::string_view name;                  // "export"
  std::string_view usage;                 // the whole text of --help
  std::vector<std::string_view> options;  // the options that take a value, "--format", "-o"
  size_t positionals = 1;                 // how many arguments besides them
};

// An option's value follows "=" or is the next argument; the last one given
// counts, except where a command takes them all.
struct CommandLine {
  bool help = false;
  std::vector<std::string> positionals;
  std::map<std::string, std::vector<std::string>, std::less<>> options;

  const std::string* Last(std::string_view option) const;
};

// The command line, or none after the usage went to err (exit code 2).
std::optional<CommandLine> ParseCommandLine(const CommandSpec& spec, const std::vector<std::string>& args,
                                            std::ostream& err);
// Says what is wrong and shows the usage; 2.
int UsageError(const CommandSpec& spec, std::string_view message, std::ostream& err);

// "tavirona NAME: " before a message.
std::string Prefix(const CommandSpec& spec);

// A file's whole content; none after saying on err why it cannot be read.
std::optional<std::string> ReadWholeFile(const CommandSpec& spec, const std::string& path, std::ostream& err);

struct Design {
  state::ProjectState state;
  state::MenuFlags flags{};
};

// A design with the constant tables filled, as a new project has it.
Design EmptyDesign();

// The project file at that path, read as the main menu's load reads it; a
// file cut short or with a line that is no number is read all the same, and
// said on err. None after saying why it cannot be read.
std::optional<Design> ReadDesign(const CommandSpec& spec, const std::string& path, std::ostream& err);

// Whether the path's file name is NAME.par with a NAME the program's load
// can take; else says so on err.
bool CheckProjectPath(const CommandSpec& spec, const std::string& path, std::ostream& err);

}  // namespace app
