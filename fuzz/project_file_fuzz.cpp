// The project-file reader on any bytes: no crash, every real it takes is a
// value of the program's range, and what it took is written and read back
// unchanged.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#include "state/project_file.h"
#include "state/saved_variables.h"

namespace {

// The file's lines as the reader gets them: split at LF, one CR taken off.
std::vector<std::string> Lines(const uint8_t* data, size_t size) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t k = 0; k < size; ++k) {
    if (data[k] != '\n') {
      line += static_cast<char>(data[k]);
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) {
    if (line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  state::ProjectState p;
  state::MenuFlags flags{};
  state::ReadProjectLines(Lines(data, size), p, flags);
  state::ForEachSaved(p, [](const auto& value, state::Saved) {
    using T = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<T, std::string>)
      Require(value.size() <= state::kMaxTextLength);
    else if constexpr (!std::is_same_v<T, int16_t>)
      Require(std::fabs(value) <= platform::kFloat6Max);
  });

  const std::vector<std::string> written = state::ProjectFileLines(p, flags);
  state::ProjectState again;
  state::MenuFlags againFlags{};
  Require(state::ReadProjectLines(written, again, againFlags).stop == state::ReadOutcome::Stop::kNone);
  Require(state::ProjectFileLines(again, againFlags) == written);
  return 0;
}
