/*
 * Converts a project and its menu flags to lines of text and back, and finds, lists, reads and
 * writes the files holding them. ProjectFileLines and ReadProjectLines walk the flags and then
 * ForEachSaved; a line carries no name, so this common order alone ties it to its variable.
 * Loading has two steps: ReadProjectFile or ReadProjectText delivers split and checked lines, then
 * ReadProjectLines converts them. Saving and loading by name both go through ExistingProjectFile,
 * so they settle on the same file.
 */
#include "state/project_file.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <utility>

#include "platform/codepage.h"
#include "platform/files.h"
#include "state/saved_variables.h"

namespace state {

namespace {

constexpr std::string_view kZero = " 0.00000000000000E+0000";
constexpr std::string_view kExtension = ".par";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The characters from the first non-blank up to the next blank.
std::string_view NumberToken(std::string_view line) {
  size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  size_t end = start;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  // Anything after the token is ignored, so "12 kg" yields "12". A plus before another sign is
  // left in place, which makes "+-5" fail instead of being read as -5.
  std::string_view token = line.substr(start, end - start);
  // from_chars takes no plus sign.
  if (token.size() > 1 && token[0] == '+' && token[1] != '-' && token[1] != '+') token.remove_prefix(1);
  return token;
}

}  // namespace

std::string FormatFileReal(Float6 value) {
  if (value == 0 || !platform::InFloat6Range(value)) return std::string(kZero);
  char digits[40];
  // "1.70000000000000e+03"; the exponent has at least two digits.
  const auto [end, error] =
      std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::scientific, 14);
  // to_chars writes no terminating NUL, so the length comes from end.
  const std::string_view text(digits, static_cast<size_t>(end - digits));
  const size_t e = text.find('e');
  const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  char out[40];
  // The sign column is written here because the digits come from the absolute value: -0.05 becomes
  // "-5.00000000000000E-0002".
  std::snprintf(out, sizeof out, "%c%.*sE%c%04d", value < 0 ? '-' : ' ', static_cast<int>(e), digits,
                exponent < 0 ? '-' : '+', std::abs(exponent));
  return out;
}

std::optional<Float6> ParseFileReal(std::string_view line) {
  const std::string_view token = NumberToken(line);
  // Only decimal notation: from_chars would also take "inf" and "nan".
  if (token.empty() || token.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return std::nullopt;
  Float6 value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  // Refuses a token that is a number only at its start, such as "1.5e" or "1-2".
  if (end != token.data() + token.size()) return std::nullopt;
  // Too near zero even for a double ("1e-400"): zero, as any value too
  // near it for the program's reals; too far from zero is no value.
  if (error == std::errc::result_out_of_range) {
    // from_chars reports the same error at both ends of the range, so the exponent's sign decides:
    // "1e-400" is 0, "1e400" is no value.
    const size_t e = token.find_first_of("eE");
    return e != std::string_view::npos && token.substr(e + 1).starts_with('-') ? std::optional<Float6>(0)
                                                                              : std::nullopt;
  }
  if (error != std::errc() || !platform::InFloat6Range(value)) return std::nullopt;
  return platform::ReadAsFloat6(value);
}

std::optional<int16_t> ParseFileInteger(std::string_view line) {
  const std::string_view token = NumberToken(line);
  int16_t value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  // "1.5" fails because parsing ends at the point, "40000" because it exceeds 16 bits.
  if (token.empty() || error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

std::vector<std::string> ProjectFileLines(const ProjectState& p, const MenuFlags& flags) {
  std::vector<std::string> lines;
  lines.reserve(kProjectFileLines);
  for (const bool enabled : flags) lines.emplace_back(enabled ? "1" : "0");
  // The member's type alone picks the form of its line; the branches must match those of take in
  // ReadProjectLines.
  ForEachSaved(p, [&](const auto& value, const SavedVariable&) {
    using T = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<T, std::string>)
      lines.push_back(value);
    else if constexpr (std::is_same_v<T, int16_t>)
      lines.push_back(std::to_string(value));
    else
      lines.push_back(FormatFileReal(value));
  });
  return lines;
}

ReadOutcome ReadProjectLines(const std::vector<std::string>& lines, ProjectState& p, MenuFlags& flags) {
  ReadOutcome outcome;
  int number = 0;  // of the line being read, from 1
  // Assigns a value even after a stop, so no saved variable keeps its content from the project
  // held before.
  auto take = [&](auto& value) {
    using T = std::decay_t<decltype(value)>;
    ++number;
    if (outcome.stop == ReadOutcome::Stop::kNone && number > static_cast<int>(lines.size()))
      outcome = {ReadOutcome::Stop::kEndOfFile, number};
    if (outcome.stop != ReadOutcome::Stop::kNone) {
      value = T{};
      return;
    }
    const std::string& line = lines[static_cast<size_t>(number - 1)];
    std::optional<T> read;
    if constexpr (std::is_same_v<T, std::string>)
      read = line.substr(0, kMaxTextLength);
    else if constexpr (std::is_same_v<T, int16_t>)
      read = ParseFileInteger(line);
    else
      read = ParseFileReal(line);
    if (!read) outcome = {ReadOutcome::Stop::kBadNumber, number};
    value = read.value_or(T{});
  };
  // Read through an int16_t because take handles no bool. Any number other than 0 enables the item
  // here, although ProjectTextOf reports values other than 0 and 1.
  for (bool& enabled : flags) {
    int16_t flag = 0;
    take(flag);
    enabled = flag != 0;
  }
  ForEachSaved(p, [&](auto& value, const SavedVariable&) { take(value); });
  // Comes after the walk, and also runs when the reading stopped early.
  TakeOverFromSaved(p.compensation);
  return outcome;
}

bool IsProjectName(std::string_view name) {
  if (name.empty() || name.size() > 8 || name[0] == '.') return false;
  // Bytes above 126 fail whether char is signed or not: as negative values they fall below 32.
  return std::all_of(name.begin(), name.end(), [](char c) { return c >= 32 && c <= 126 && c != '/' && c != '\\'; });
}

std::optional<std::string> ProjectNameOfFile(std::string_view fileName) {
  // The length test must come first, since the subtraction would wrap around for a name shorter
  // than the extension.
  if (fileName.size() < kExtension.size() ||
      !platform::EqualIgnoringCase(fileName.substr(fileName.size() - kExtension.size()), kExtension))
    return std::nullopt;
  const std::string_view name = fileName.substr(0, fileName.size() - kExtension.size());
  if (!IsProjectName(name)) return std::nullopt;
  return std::string(name);
}

std::optional<std::string> ExistingProjectFile(std::string_view name) {
  if (!IsProjectName(name)) return std::nullopt;
  const std::string exact = std::string(name) + std::string(kExtension);
  // The list shows PEC3.par and pec3.PAR as PEC3 and pec3: the name in its
  // own case must open its own file, whatever the case of ".par".
  std::optional<std::string> sameName, other;
  // An exact match ends the search; the weaker matches are only remembered, as a better one may
  // follow. For "pec3" with PEC3.par and pec3.PAR present, pec3.PAR is chosen.
  for (const std::string& file : platform::ListFiles(kExtension)) {
    if (file == exact) return file;
    if (!sameName && ProjectNameOfFile(file) == name) sameName = file;
    if (!other && platform::EqualIgnoringCase(file, exact)) other = file;
  }
  return sameName ? sameName : other;
}

std::vector<std::string> ProjectNames() {
  std::vector<std::string> names;
  // Nothing is sorted here: the order is that of ListFiles, and unique removes only neighbouring
  // duplicates.
  for (const std::string& file : platform::ListFiles(kExtension))
    if (std::optional<std::string> name = ProjectNameOfFile(file)) names.push_back(std::move(*name));
  // Files that differ only in the case of ".par" sort together.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

bool SaveProjectFile(std::string_view name, const ProjectState& p, const MenuFlags& flags) {
  if (!IsProjectName(name)) return false;
  // Typing PEC3 when only pec3.par exists overwrites pec3.par instead of creating a second file.
  const std::string path = ExistingProjectFile(name).value_or(std::string(name) + std::string(kExtension));
  return platform::WriteTextFile(path, ProjectFileLines(p, flags));
}

ProjectText ReadProjectText(const std::string& path) {
  ProjectText text;
  text.file = platform::ReadInputFile(path, kProjectFileLimit);
  const std::string bytes = std::move(text.file.bytes);
  // A moved-from string has unspecified content, so it is emptied explicitly.
  text.file.bytes.clear();
  if (text.file.problem != platform::InputFile::Problem::kNone) return text;
  ProjectText read = ProjectTextOf(bytes);
  // ProjectTextOf returns a fresh ProjectText, so the outcome of reading the file is put back.
  read.file = std::move(text.file);
  return read;
}

ProjectText ProjectTextOf(std::string_view bytes) {
  ProjectText text;
  size_t start = 0;
  while (start < bytes.size() && text.lines.size() < static_cast<size_t>(kProjectFileLines)) {
    // A last line without a line end runs to the end of the bytes. A final '\n' adds no empty
    // line: "a\n" is one line, "a\nb" two.
    const size_t end = std::min(bytes.find('\n', start), bytes.size());
    std::string_view line = bytes.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.find('\0') != std::string_view::npos && !text.notAProjectFile)
      text.notAProjectFile = "line " + std::to_string(text.lines.size() + 1) + " holds a NUL byte";
    text.lines.emplace_back(line);
    start = end + 1;
  }
  if (text.lines.empty() && !text.notAProjectFile) text.notAProjectFile = "it is empty";
  // Checks only the flags that are there: five lines of "1" pass, and ReadProjectLines then
  // reports the missing sixth.
  for (size_t i = 0; i < text.lines.size() && i < std::tuple_size_v<MenuFlags> && !text.notAProjectFile; ++i) {
    const std::optional<int16_t> flag = ParseFileInteger(text.lines[i]);
    if (!flag || (*flag != 0 && *flag != 1))
      text.notAProjectFile = "line " + std::to_string(i + 1) + " is not a main-menu flag (0 or 1)";
  }
  return text;
}

ProjectText ReadProjectFile(std::string_view name) {
  if (const std::optional<std::string> path = ExistingProjectFile(name)) return ReadProjectText(*path);
  // A name that IsProjectName refuses ends here too, reported just like a missing file.
  ProjectText text;
  text.file.problem = platform::InputFile::Problem::kCannotOpen;
  text.file.error = ENOENT;
  return text;
}

}  // namespace state
