#include "app/subcommand_support.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>

#include "batch/constants.h"
#include "state/saved_variables.h"

namespace app {

const std::string* CommandLine::Last(std::string_view option) const {
  const auto it = options.find(option);
  return it == options.end() || it->second.empty() ? nullptr : &it->second.back();
}

std::string Prefix(const CommandSpec& spec) { return "tavirona " + std::string(spec.name) + ": "; }

int UsageError(const CommandSpec& spec, std::string_view message, std::ostream& err) {
  err << Prefix(spec) << message << "\n\n" << spec.usage;
  return 2;
}

std::optional<CommandLine> ParseCommandLine(const CommandSpec& spec, const std::vector<std::string>& args,
                                            std::ostream& err) {
  CommandLine line;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help") {
      line.help = true;
      continue;
    }
    if (arg.size() < 2 || arg[0] != '-') {
      line.positionals.push_back(arg);
      continue;
    }
    const size_t eq = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    const std::string name = arg.substr(0, eq);
    if (std::find(spec.options.begin(), spec.options.end(), name) == spec.options.end()) {
      UsageError(spec, "unknown option '" + arg + "'", err);
      return std::nullopt;
    }
    if (eq != std::string::npos) {
      line.options[name].push_back(arg.substr(eq + 1));
    } else if (i + 1 < args.size()) {
      line.options[name].push_back(args[++i]);
    } else {
      UsageError(spec, "'" + name + "' needs a value", err);
      return std::nullopt;
    }
  }
  if (line.help) return line;
  if (line.positionals.size() != spec.positionals) {
    UsageError(spec,
               line.positionals.size() < spec.positionals
                   ? "a file is missing"
                   : "one file too many: '" + line.positionals[spec.positionals] + "'",
               err);
    return std::nullopt;
  }
  return line;
}

std::optional<std::string> ReadWholeFile(const CommandSpec& spec, const std::string& path, std::ostream& err) {
  auto fail = [&](const char* reason) {
    err << Prefix(spec) << "cannot read '" << path << "': " << reason << '\n';
    return std::nullopt;
  };
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return fail(std::strerror(errno));
  struct stat info {};
  if (fstat(fileno(file.get()), &info) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return fail("not a regular file");
  std::string content;
  char buffer[65536];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) content.append(buffer, n);
  if (std::ferror(file.get())) return fail(std::strerror(errno));
  return content;
}

Design EmptyDesign() {
  Design design;
  batch::FillConstants(design.state);
  design.state.compensation.cosPhiRequired = 1;
  return design;
}

std::optional<Design> ReadDesign(const CommandSpec& spec, const std::string& path, std::ostream& err) {
  const std::optional<std::string> content = ReadWholeFile(spec, path, err);
  if (!content) return std::nullopt;
  // Lines as the project file's load takes them: LF or CRLF ends, the last
  // line with or without one.
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < content->size()) {
    size_t end = content->find('\n', start);
    if (end == std::string::npos) end = content->size();
    std::string line = content->substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  Design design = EmptyDesign();
  const state::ReadOutcome outcome = state::ReadProjectLines(lines, design.state, design.flags);
  if (outcome.stop == state::ReadOutcome::Stop::kBadNumber)
    err << Prefix(spec) << "warning: '" << path << "' line " << outcome.line
        << " is not a number; it and every value after it read as 0 or empty\n";
  else if (outcome.stop == state::ReadOutcome::Stop::kEndOfFile)
    err << Prefix(spec) << "warning: '" << path << "' ends after line " << outcome.line - 1 << " of "
        << state::kProjectFileLines << "; the values after it read as 0 or empty\n";
  return design;
}

bool CheckProjectPath(const CommandSpec& spec, const std::string& path, std::ostream& err) {
  if (state::ProjectNameOfFile(std::filesystem::path(path).filename().string())) return true;
  UsageError(spec, "'" + path + "' is not a project file NAME.par (NAME of 1 to 8 characters)", err);
  return false;
}

}  // namespace app
