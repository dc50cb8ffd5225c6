// What the subcommands share: their command lines, reading a project file
// named by a path, and their messages.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "state/project_file.h"
#include "state/project_state.h"

namespace app {

// The command line; or the exit code after the help went to out (0) or
// what is wrong to err (2).
std::variant<CommandLine, int> TakeCommandLine(const CommandSpec& spec, const std::vector<std::string>& args,
                                               std::ostream& out, std::ostream& err);
// Says what is wrong and where the help is; 2.
int UsageError(const CommandSpec& spec, std::string_view message, std::ostream& err);

// A file's whole content, a regular file of at most `limit` bytes; none
// after saying on err why it cannot be read.
std::optional<std::string> ReadInput(const CommandSpec& spec, const std::string& path, uint64_t limit,
                                     std::ostream& err);

struct Design {
  state::ProjectState state;
  state::MenuFlags flags{};
};

// A design with the constant tables filled, as a new project has it.
Design EmptyDesign();

// The project file at that path, read as the main menu's load reads it; a
// file cut short or with a line that is no number is read all the same, and
// said on err. None after saying why it cannot be read or is no project
// file.
std::optional<Design> ReadDesign(const CommandSpec& spec, const std::string& path, std::ostream& err);

// Whether the path's file name is NAME.par with a NAME the program's load
// can take; else says so on err.
bool CheckProjectPath(const CommandSpec& spec, const std::string& path, std::ostream& err);

}  // namespace app
