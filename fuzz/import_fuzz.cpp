// Import on any text: no crash; an error told by line and column in a line
// of printable text; and a design it takes writes a project file that reads
// back whole.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "batch/json.h"
#include "batch/project_export.h"
#include "state/project_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = batch::ParseJson(text);
  if (const auto* error = std::get_if<batch::JsonError>(&parsed)) {
    if (error->line < 1 || error->column < 1 || error->reason.empty()) std::abort();
    for (const char c : error->reason)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    return 0;
  }
  for (const batch::Missing missing : {batch::Missing::kRefused, batch::Missing::kKept}) {
    state::ProjectState p;
    state::MenuFlags flags{};
    if (!batch::ImportJson(std::get<batch::JsonDocument>(parsed), p, flags, missing).empty()) continue;
    state::ProjectState again;
    state::MenuFlags againFlags{};
    const std::vector<std::string> lines = state::ProjectFileLines(p, flags);
    if (state::ReadProjectLines(lines, again, againFlags).stop != state::ReadOutcome::Stop::kNone) std::abort();
    if (state::ProjectFileLines(again, againFlags) != lines || againFlags != flags) std::abort();
  }
  return 0;
}
