// The project file: 477 lines of CRLF-ended text, one value a line, in the
// order of ForEachSaved after the 19 main-menu flags. Reals are 23 characters
// (" 1.70000000000000E+0003"), integers plain decimals, texts their bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_file.h"
#include "state/project_state.h"

namespace state {

// The enabled flags of main-menu items 1 to 19.
using MenuFlags = std::array<bool, 19>;

inline constexpr size_t kMaxTextLength = 255;

// A real as the file holds it: blank or "-", the value rounded to 15
// significant digits, "E", exponent sign and four digits. A value that is not
// finite or lies beyond platform::kFloat6Max is written as zero, so that one bad result
// cannot end the reading of every value after it.
std::string FormatFileReal(Float6 value);

// A number line: leading blanks skipped, then everything up to the next blank
// or the end; none unless that is a whole decimal number (an integer within
// 16 bits, or a real plain or with exponent within platform::kFloat6Max; a
// real nearer zero than platform::kFloat6Min is read as 0).
std::optional<Float6> ParseFileReal(std::string_view line);
std::optional<int16_t> ParseFileInteger(std::string_view line);

// The lines of the file for the state and the flags.
std::vector<std::string> ProjectFileLines(const ProjectState& p, const MenuFlags& flags);

// How reading ended: every line taken, or from `line` on every value read as
// 0 or empty because that line was not a number or lay past the file's end.
struct ReadOutcome {
  enum class Stop { kNone, kBadNumber, kEndOfFile };
  Stop stop = Stop::kNone;
  int line = 0;
};

// Reads the lines into the saved variables and the flags. Texts keep at
// most their first 255 characters; lines past the last one are ignored.
ReadOutcome ReadProjectLines(const std::vector<std::string>& lines, ProjectState& p, MenuFlags& flags);

// Whether a typed name may name a project file: 1 to 8 characters of 32 to
// 126, no "/" or "\", not beginning with ".", so that it names a file of the
// current directory and nothing else.
bool IsProjectName(std::string_view name);

// The project name of a file name NAME.par (".par" in any case); none when
// it names no project file that could be typed.
std::optional<std::string> ProjectNameOfFile(std::string_view fileName);

// The existing regular file of the current directory for a project name:
// name + ".par", else name with ".par" in any case, else one whose name
// differs from that only in letter case, as the list of project files shows
// them.
std::optional<std::string> ExistingProjectFile(std::string_view name);

// The names (without ".par" in any case) of the current directory's project
// files whose names could be typed, sorted.
std::vector<std::string> ProjectNames();

// Writes the file through a temporary file; false when that failed, and the
// old file is then as it was.
bool SaveProjectFile(std::string_view name, const ProjectState& p, const MenuFlags& flags);

// What is read of a project file: never more than its 477 lines, never a
// file beyond this many bytes (the lines at their longest are 122 589 bytes;
// a longer text line is still read, cut at 255 characters).
inline constexpr uint64_t kProjectFileLimit = 1 << 20;

struct ProjectText {
  platform::InputFile file;  // how reading went; its bytes are not kept
  std::vector<std::string> lines;  // the file's first 477 lines, without their CRLF or LF ends
  // Why these are no project file's lines (a main-menu flag that is not 0
  // or 1 among the first 19, a NUL byte); the menu's load reads them all
  // the same.
  std::optional<std::string> notAProjectFile;
};

// The project file at that path, checked before it is read.
ProjectText ReadProjectText(const std::string& path);
// The same of a project file's bytes in memory.
ProjectText ProjectTextOf(std::string_view bytes);

// The project file of that name (ExistingProjectFile); one that is not
// there cannot be opened.
ProjectText ReadProjectFile(std::string_view name);

}  // namespace state
