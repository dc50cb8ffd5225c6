// Key scripts: the text form in which tests and headless runs give keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScriptStep {
  enum class Kind { Key, Snap } kind;
  int code = 0;  // the ReadKeyCode value of a key
};

struct ScriptError {
  int line = 0;
  std::string token;
  std::string message;
  // "line L: MESSAGE: TOKEN"
  std::string Describe() const;
};

struct KeyScript {
  std::vector<ScriptStep> steps;
  std::optional<ScriptError> error;
};

KeyScript ParseKeyScript(std::string_view text);

// The code of a key name such as "PgDn" or "f10" (any case), or -1.
int KeyNameCode(std::string_view name);

}  // namespace platform
