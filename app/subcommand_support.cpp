/*
 * Turns a subcommand's arguments and file paths into values it can work on, or into a message on
 * err and an exit code. A Run function first calls TakeCommandLine, then ReadDesign or ReadInput
 * with the operand it got. The spec is handed through each call because the messages take their
 * prefix and usage text from it. Empty results mean that the reason has already been printed, so
 * callers return their code without adding one.
 */
#include "app/subcommand_support.h"

#include <filesystem>
#include <ostream>

#include "batch/project_text.h"
#include "platform/input_file.h"
#include "state/saved_variables.h"

namespace app {

// Returns the exit code so that a caller can print and leave in one statement.
int UsageError(const CommandSpec& spec, std::string_view message, std::ostream& err) {
  err << UsageErrorText(spec, message);
  return 2;
}

std::variant<CommandLine, int> TakeCommandLine(const CommandSpec& spec, const std::vector<std::string>& args,
                                               std::ostream& out, std::ostream& err) {
  auto parsed = ParseCommandLine(spec, args);
  // A parser's message comes before the help test, so a line that does not parse never prints the
  // help to out.
  if (const auto* message = std::get_if<std::string>(&parsed)) return UsageError(spec, *message, err);
  auto& line = std::get<CommandLine>(parsed);
  if (line.help) {
    out << Usage(spec);
    return 0;
  }
  // The line is a reference into the local variant, so the move hands its contents over instead of
  // copying them.
  return std::move(line);
}

namespace {

// Whether the file was read; else says why not.
bool WasRead(const CommandSpec& spec, const std::string& path, const platform::InputFile& file, std::ostream& err) {
  if (file.problem == platform::InputFile::Problem::kNone) return true;
  err << Prefix(spec) << "cannot read '" << path << "': " << file.Reason() << '\n';
  return false;
}

}  // namespace

std::optional<std::string> ReadInput(const CommandSpec& spec, const std::string& path, uint64_t limit,
                                     std::ostream& err) {
  platform::InputFile file = platform::ReadInputFile(path, limit);
  // The bytes are used only after the problem was ruled out; an empty file is a success with an
  // empty string, not nullopt.
  if (!WasRead(spec, path, file, err)) return std::nullopt;
  return std::move(file.bytes);
}

// The braces set the menu flags to their zero values.
Design EmptyDesign() { return {batch::NewProjectState(), {}}; }

std::optional<Design> ReadDesign(const CommandSpec& spec, const std::string& path, std::ostream& err) {
  const state::ProjectText text = state::ReadProjectText(path);
  if (!WasRead(spec, path, text.file, err)) return std::nullopt;
  if (text.notAProjectFile) {
    err << Prefix(spec) << "'" << path << "' is not a project file: " << *text.notAProjectFile << '\n';
    return std::nullopt;
  }
  // Reading starts from an empty design, so the constant tables are in place before the file's
  // lines are laid over it.
  Design design = EmptyDesign();
  const state::ReadOutcome outcome = state::ReadProjectLines(text.lines, design.state, design.flags);
  if (outcome.stop == state::ReadOutcome::Stop::kBadNumber)
    err << Prefix(spec) << "warning: '" << path << "' line " << outcome.line
        << " is not a number; it and every value after it read as 0 or empty\n";
  else if (outcome.stop == state::ReadOutcome::Stop::kEndOfFile)
    err << Prefix(spec) << "warning: '" << path << "' ends after line " << outcome.line - 1 << " of "
        << state::kProjectFileLines << "; the values after it read as 0 or empty\n";
  return design;
}

bool CheckProjectPath(const CommandSpec& spec, const std::string& path, std::ostream& err) {
  // Only the last part of the path is judged; the folder before it may have any name and is not
  // looked at here.
  if (state::ProjectNameOfFile(std::filesystem::path(path).filename().string())) return true;
  UsageError(spec, "'" + path + "' is not a project file NAME.par (NAME of 1 to 8 characters)", err);
  return false;
}

}  // namespace app
