// The option grammar on any arguments (split at NUL bytes), with the
// program's table and every subcommand's: no crash, a wrong line told in one
// line, and what was taken given again as --opt=value is taken the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/options.h"
#include "app/subcommands.h"

namespace {

void Check(const app::CommandSpec& spec, const std::vector<std::string>& args) {
  const auto parsed = app::ParseCommandLine(spec, args);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    if (app::UsageErrorText(spec, *error).find('\n') != app::Prefix(spec).size() + error->size()) std::abort();
    return;
  }
  const auto& line = std::get<app::CommandLine>(parsed);
  if (line.help) return;
  if (line.operands.size() < spec.fewestOperands || line.operands.size() > spec.mostOperands) std::abort();
  std::vector<std::string> again;
  for (const auto& [name, values] : line.options)
    for (const std::string& value : values) again.push_back(value.empty() ? name : name + "=" + value);
  // Operands that could read as options do not come back as them.
  for (const std::string& operand : line.operands)
    if (operand.size() > 1 && operand[0] == '-') std::abort();
  again.insert(again.end(), line.operands.begin(), line.operands.end());
  const auto reparsed = app::ParseCommandLine(spec, again);
  const auto* same = std::get_if<app::CommandLine>(&reparsed);
  if (!same || same->options != line.options || same->operands != line.operands) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\0', start), text.size());
    args.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  Check(app::kProgramCommand, args);
  for (const app::Subcommand& command : app::Subcommands()) Check(*command.spec, args);
  app::Options options;
  if (const auto error = app::ParseOptions(args, options); error && error->find('\n') != std::string::npos) std::abort();
  return 0;
}
